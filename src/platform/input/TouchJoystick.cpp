/*
 * Shapes raw stick deflection into two axis values, and joins or leaves the engine's shared
 * joystick list as the component is enabled or disabled.
 */
#include "platform/input/TouchJoystick.h"

#include <algorithm>
#include <cmath>

#include "platform/input/TouchJoysticks.h"
#include "platform/runtime/Engine.h"

namespace sorvi::input {

float TouchJoystick::Shape(float raw, bool snap) const {
    if (!std::isfinite(raw)) {
        return 0.0f;
    }
    const float v = std::clamp(raw, -1.0f, 1.0f);
    // Inclusive, so a centred stick stops here even with a dead zone of 0 and snapping cannot turn
    // it into -1.
    if (std::fabs(v) <= deadZone) {
        return 0.0f;
    }
    return snap ? (v > 0.0f ? 1.0f : -1.0f) : v;
}

void TouchJoystick::Feed(runtime::Vector2 raw) {
    mHorizontal = Shape(raw.x, snapHorizontal);
    mVertical = Shape(raw.y, snapVertical);
}

void TouchJoystick::OnEnable() {
    GetEngine().GetService<TouchJoysticks>().Add(*this);
    Feed(GetEngine().GetInput().Joystick());
}

void TouchJoystick::OnDisable() {
    GetEngine().GetService<TouchJoysticks>().Remove(*this);
}

}  // namespace sorvi::input
