#pragma once

#include <string>
#include <string_view>

#include "platform/controller/InputDevice.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Vector3.h"

namespace sorvi::controller {

class PlayerMotor;

// Reads the player's input each frame and drives the motor and the melee manager on the same object.
//
// Movement: with the Mobile device, from the virtual axes `horizontalAxis` and `verticalAxis` (see
// input::VirtualAxes); with the others, from the keys (W/A/S/D and the arrows). The two values are
// turned into a direction on the ground plane relative to the main camera (its forward and right,
// flattened), or to the world axes without a main camera. Attack: `attackKey` going down, or
// Attack() from an interface button. While all input is locked nothing moves and nothing attacks.
//
// With `detectInputDevice` the device follows the input last used, checked before each read: a touch
// joystick held off its centre selects Mobile, a movement key held selects MouseKeyboard, and with
// neither the device stays as it is.
class PlayerInput : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "PlayerInput";
    static constexpr int kExecutionOrder = -50;  // ahead of the motor's Update

    InputDevice inputDevice = InputDevice::MouseKeyboard;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string attackKey = "Mouse0";
    bool detectInputDevice = false;

    // Locks (true) or unlocks all of the player's input; locking also stops the motor at once.
    void SetLockAllInput(bool locked);
    bool IsLocked() const { return mLocked; }
    void SetInputDevice(InputDevice device) { inputDevice = device; }

    // The attack button: starts a melee attack (MeleeManager::Attack on this object) unless input is
    // locked or the motor on this object is dead.
    void Attack();

    // The raw horizontal and vertical values read this frame, each in [-1, 1] (zero while locked).
    float Horizontal() const { return mHorizontal; }
    float Vertical() const { return mVertical; }

    // Reports an attackKey that runtime::Input does not know (it would never go down).
    void Start() override;
    void Update() override;

private:
    PlayerMotor* Motor() const;
    void DetectDevice();
    void ReadMovement();

    bool mLocked = false;
    float mHorizontal = 0.0f;
    float mVertical = 0.0f;
};

}  // namespace sorvi::controller
