/*
 * Keeps the list of enabled joysticks and hands them all the same raw deflection, read once per
 * input phase. The constructor hooks FeedAll into the engine, and joysticks add and remove
 * themselves.
 */
#include "platform/input/TouchJoysticks.h"

#include <algorithm>

#include "platform/input/TouchJoystick.h"
#include "platform/runtime/Engine.h"

namespace sorvi::input {

TouchJoysticks::TouchJoysticks(runtime::Engine& engine) : mEngine(engine) {
    mEngine.AddSystem(runtime::Phase::Input, runtime::system_priority::kJoysticks, "Joysticks",
                      [this] { FeedAll(); });
}

void TouchJoysticks::Add(TouchJoystick& joystick) {
    // Adding twice leaves one entry, moved to the end.
    Remove(joystick);
    mJoysticks.emplace_back(joystick);
}

void TouchJoysticks::Remove(const TouchJoystick& joystick) {
    std::erase_if(mJoysticks, [&](const runtime::Ref<TouchJoystick>& j) { return j.Get() == &joystick; });
}

void TouchJoysticks::FeedAll() {
    // References whose joystick is gone are dropped first, because the loop below dereferences
    // each entry unchecked.
    std::erase_if(mJoysticks, [](const runtime::Ref<TouchJoystick>& j) { return !j; });
    const runtime::Vector2 raw = mEngine.GetInput().Joystick();
    for (const auto& joystick : mJoysticks) {
        joystick->Feed(raw);
    }
}

}  // namespace sorvi::input
