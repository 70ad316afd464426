#pragma once
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace sorvi::controller {
class PlayerInput;
}

namespace sorvi::game {

// Locks the player's controls while the pause panel is open. Only the input is locked: game time,
// routines, tweens and every other object run on.
class SistemPause : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SistemPause";

    runtime::Ref<controller::PlayerInput> TpInput;  // designer: the player's input

    // Bound to the pause controls: true locks all of the player's input; false unlocks it and puts the
    // controller on the mouse-and-keyboard input device.
    void btn_pause(bool pause);
};

}  // namespace sorvi::game
