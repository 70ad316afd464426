#pragma once
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/Vector2.h"

namespace sorvi::input {

// The on-screen stick. Headless, its deflection comes from the engine's Input (`Input::QueueJoystick`,
// the `joystick X Y` scenario command): every enabled joystick takes it in the input phase of each
// frame, so everything that runs later in the frame reads this frame's values.
class TouchJoystick final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "TouchJoystick";

    TouchJoystick() = default;

    // Designer values.
    // Deflections with a magnitude at or below this read as 0 on that axis (0..1).
    float deadZone = 0.0f;
    // Snapped axes read only -1, 0 or 1: the sign of a deflection beyond the dead zone.
    bool snapHorizontal = false;
    bool snapVertical = false;

    // Current values, each in [-1, 1].
    float Horizontal() const { return mHorizontal; }
    float Vertical() const { return mVertical; }

    // Takes a raw deflection (each axis clamped to [-1, 1], then the dead zone and snapping applied).
    void Feed(runtime::Vector2 raw);

    void OnEnable() override;
    void OnDisable() override;

private:
    float Shape(float raw, bool snap) const;

    float mHorizontal = 0.0f;
    float mVertical = 0.0f;
};

}  // namespace sorvi::input
