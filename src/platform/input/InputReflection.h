#pragma once

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::input {

// Declares TouchJoystick with its dead zone and snapping settings.
void RegisterInput(reflect::Registry& registry);

}  // namespace sorvi::input
