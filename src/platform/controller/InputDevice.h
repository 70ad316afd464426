#pragma once

namespace sorvi::controller {

// Where the player's input comes from.
enum class InputDevice { MouseKeyboard = 0, Mobile = 1, Joystick = 2 };

}  // namespace sorvi::controller
