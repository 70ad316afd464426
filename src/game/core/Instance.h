#pragma once
#include <string>

#include "platform/runtime/Engine.h"

namespace sorvi::game {

// Managers publish themselves in their class's `instance` field at creation (Awake) and everyone else
// reaches them through it. The rule for a second manager of the same class differs per class; these are
// the three the game uses. A manager destroyed with its scene no longer counts as published.
enum class Publication {
    Replace,           // a later manager replaces an earlier one
    KeepFirst,         // a live published one stays; the newcomer is neither published nor removed
    KeepFirstDestroy,  // a live published one stays; the newcomer destroys its whole scene object
};

// Publishes `self` in T::instance by `rule`; true when `self` is the published one afterwards.
template <class T>
bool Publish(T& self, Publication rule) {
    T* published = T::instance.Value().Get();
    if (rule != Publication::Replace && published != nullptr && published != &self) {
        if (rule == Publication::KeepFirstDestroy) {
            self.GetEngine().Destroy(self.GetGameObject());
        }
        return false;
    }
    T::instance = runtime::Ref<T>(&self);
    return true;
}

// Whether `self` is the manager published in T::instance.
template <class T>
bool IsPublished(const T& self) {
    return T::instance.Value().Get() == &self;
}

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
