#include "game/interface/loadingsystem.h"

#include <algorithm>

#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneManager.h"

namespace sorvi::game {

namespace {
constexpr float kLoadedProgress = 0.9f;  // a background load reports this once it is ready
constexpr float kDoneWait = 1.0f;        // seconds between the load's end and "berhasil"
}  // namespace

void loadingsystem::Start() {
    LoadLevel();
}

void loadingsystem::LoadLevel() {
    StartRoutine(Load());
}

runtime::Routine loadingsystem::Load() {
    const auto load = GetEngine().GetScenes().LoadSceneAsync(IDScene);
    if (!load) {
        co_return;  // the scene manager wrote the error line
    }
    if (!Img) {
        GetEngine().GetLog().Error(Describe() + ": Img is not set; the progress is not shown");
    }
    while (!load->IsDone()) {
        if (render::Image* img = Img.Get()) {
            img->SetFillAmount(std::clamp(load->Progress() / kLoadedProgress, 0.0f, 1.0f));
        }
        co_await runtime::NextFrame();
    }
    // The loaded scene has replaced the loading screen by now, so this runs only when this object
    // was kept alive across the load.
    co_await runtime::Seconds(kDoneWait);
    GetEngine().GetLog().Write("berhasil");
}

}  // namespace sorvi::game
