#pragma once
#include <string>

#include "platform/runtime/Engine.h"

namespace sorvi::game {

// The live manager published in T::instance, or null with one error line "<who> ignored: no <T> is
// published" (a scene without that manager is a designer error, never a crash).
template <class T>
T* Published(runtime::Engine& engine, const std::string& who) {
    T* published = T::instance.Value().Get();
    if (published == nullptr) {
        engine.GetLog().Error(who + " ignored: no " + std::string(T::kClassName) + " is published");
    }
    return published;
}

}  // namespace sorvi::game
