#include "platform/runtime/Application.h"

namespace sorvi::runtime {

void Application::Quit() {
    if (mOnQuit) {
        mOnQuit();
    } else {
        mQuitRequested = true;
    }
}

}  // namespace sorvi::runtime
