/*
 * Turns a pause request into a lock on the player's input.
 */
#include "game/interface/SistemPause.h"

#include "platform/controller/PlayerInput.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void SistemPause::btn_pause(bool pause) {
    controller::PlayerInput* input = TpInput.Get();
    if (input == nullptr) {
        GetEngine().GetLog().Error(Describe() + ": btn_pause ignored: TpInput is not set");
        return;
    }
    input->SetLockAllInput(pause);
    // The device is set only on release, after the lock is lifted; pausing leaves the current
    // device alone.
    if (!pause) {
        input->SetInputDevice(controller::InputDevice::MouseKeyboard);
    }
}

}  // namespace sorvi::game
