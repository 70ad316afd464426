/*
 * Turns keys or virtual axes into a camera-relative direction for the motor, and a key press into
 * a melee attack. Update picks the device, reads movement and then looks at the attack key, in
 * that order. The lock flag stops all of this, and Attack checks it again because it can also be
 * called from outside Update.
 */
#include "platform/controller/PlayerInput.h"

#include <algorithm>
#include <cmath>

#include "platform/controller/MeleeManager.h"
#include "platform/controller/PlayerMotor.h"
#include "platform/input/VirtualAxes.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Transform.h"

namespace sorvi::controller {

namespace {
// The value of two opposing keys: +1, -1, or 0 when neither or both are held.
float KeyAxis(const runtime::Input& input, const char* plus, const char* plusArrow, const char* minus,
              const char* minusArrow) {
    // Two keys for the same direction count once, so W with UpArrow still gives 1.
    const bool up = input.GetKey(plus) || input.GetKey(plusArrow);
    const bool down = input.GetKey(minus) || input.GetKey(minusArrow);
    return static_cast<float>(up) - static_cast<float>(down);
}

bool MovementKeyHeld(const runtime::Input& input) {
    for (const char* key : {"W", "A", "S", "D", "UpArrow", "LeftArrow", "DownArrow", "RightArrow"}) {
        if (input.GetKey(key)) {
            return true;
        }
    }
    return false;
}

float Clamped(float value) {
    // A value that is not finite becomes 0, since clamping alone would let one that is not a
    // number through to the motor.
    return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

// The vector on the ground plane, of length 1, or zero when it has (nearly) none there.
runtime::Vector3 Flattened(runtime::Vector3 v) {
    v.y = 0.0f;
    // The limit is on the squared length, so anything shorter than 0.0001 counts as zero instead
    // of being blown up to a full-length direction.
    return v.SqrMagnitude() < 1e-8f ? runtime::Vector3::Zero() : v.Normalized();
}
}  // namespace

void PlayerInput::SetLockAllInput(bool locked) {
    mLocked = locked;
    // Update returns early while locked, so without this the last values would stay and the motor
    // would keep its last direction. Unlocking restores nothing; the next Update reads afresh.
    if (locked) {
        mHorizontal = 0.0f;
        mVertical = 0.0f;
        if (PlayerMotor* motor = Motor()) {
            motor->SetMoveInput(runtime::Vector3::Zero());
        }
    }
}

void PlayerInput::Attack() {
    const PlayerMotor* motor = Motor();
    // A missing motor does not prevent an attack; only a dead one does.
    if (mLocked || (motor != nullptr && motor->IsDead())) {
        return;
    }
    if (MeleeManager* melee = GetComponent<MeleeManager>()) {
        (void)melee->Attack();
    }
}

PlayerMotor* PlayerInput::Motor() const {
    return GetComponent<PlayerMotor>();
}

void PlayerInput::Start() {
    if (!runtime::Input::IsKnownKey(attackKey)) {
        GetEngine().GetLog().Error(Describe() + ": attackKey '" + attackKey +
                                   "' is not a known key; the attack key does nothing");
    }
}

void PlayerInput::Update() {
    if (mLocked) {
        return;
    }
    // Done before the read, so a change of device already counts in this frame.
    if (detectInputDevice) {
        DetectDevice();
    }
    ReadMovement();
    if (GetEngine().GetInput().GetKeyDown(attackKey)) {
        Attack();
    }
}

void PlayerInput::DetectDevice() {
    const runtime::Input& input = GetEngine().GetInput();
    // The joystick is asked first and wins when a movement key is held as well.
    if (input.Joystick().SqrMagnitude() > 0.0f) {
        inputDevice = InputDevice::Mobile;
    } else if (MovementKeyHeld(input)) {
        inputDevice = InputDevice::MouseKeyboard;
    }
}

void PlayerInput::ReadMovement() {
    runtime::Engine& engine = GetEngine();
    if (inputDevice == InputDevice::Mobile) {
        const input::VirtualAxes& axes = engine.GetService<input::VirtualAxes>();
        mHorizontal = Clamped(axes.GetAxisValue(horizontalAxis));
        mVertical = Clamped(axes.GetAxisValue(verticalAxis));
    } else {
        const runtime::Input& keys = engine.GetInput();
        mHorizontal = KeyAxis(keys, "D", "RightArrow", "A", "LeftArrow");
        mVertical = KeyAxis(keys, "W", "UpArrow", "S", "DownArrow");
    }

    runtime::Vector3 forward = runtime::Vector3::Forward();
    runtime::Vector3 right = runtime::Vector3::Right();
    if (const render::Camera* camera = render::Camera::Main(engine)) {
        const runtime::Transform& view = camera->GetTransform();
        runtime::Vector3 viewForward = Flattened(view.Forward());
        // Flattened returns an exact zero, so the comparison needs no tolerance.
        if (viewForward == runtime::Vector3::Zero()) {
            viewForward = Flattened(view.Up());  // looking straight down: screen-up is forward
        }
        if (viewForward != runtime::Vector3::Zero()) {
            forward = viewForward;
            // Up (0, 1, 0) crossed with forward (0, 0, 1) gives right (1, 0, 0). Both inputs have
            // length 1 and stand at right angles, so the result needs no normalizing.
            right = runtime::Vector3::Cross(runtime::Vector3::Up(), forward);
        }
    }
    if (PlayerMotor* motor = Motor()) {
        // Sent even when it is zero, which is what stops the motor once the keys are released. W
        // and D together give a length of about 1.41, which SetMoveInput brings back to 1.
        motor->SetMoveInput(forward * mVertical + right * mHorizontal);
    }
}

}  // namespace sorvi::controller
