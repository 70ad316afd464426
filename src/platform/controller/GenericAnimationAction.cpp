/*
 * Starts an animator state on a key press and watches for its end. LateUpdate first ends a play
 * whose state has been left, then tests the firing conditions and calls TriggerAnimation, which by
 * default runs PlayAnimation. The isPlaying flag and the motor's custom-action flag are raised
 * together once the state is entered and lowered together in EndIfLeft, so other actions of this
 * type on the same motor are held back meanwhile.
 */
#include "platform/controller/GenericAnimationAction.h"

#include "platform/controller/PlayerInput.h"
#include "platform/controller/PlayerMotor.h"
#include "platform/render/Animator.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Input.h"

namespace sorvi::controller {

void GenericAnimationAction::PlayAnimation() {
    runtime::Engine& engine = GetEngine();
    triggerOnce = true;
    // Both events go out before the controller and animator are looked up, so listeners hear of
    // the call even when no clip can start.
    onPlay.Invoke(engine.GetLog(), Describe(), "play");
    onPlayBindings.Invoke(engine);
    PlayerMotor* motor = controller.Get();
    render::Animator* animator = motor != nullptr ? motor->GetAnimator() : nullptr;
    if (animator == nullptr) {
        engine.GetLog().Error(Describe() + ": cannot play '" + animationClip + "': " +
                              (motor == nullptr ? "no controller" : "the controller has no animator"));
        return;
    }
    animator->CrossFade(animationClip, crossFadeSeconds);
    // An unknown state leaves the animator where it was (it writes the error line): no play starts.
    if (animator->CurrentStateName() == animationClip) {
        isPlaying = true;
        motor->SetInCustomAction(true);
    }
}

bool GenericAnimationAction::CanFire() const {
    const PlayerMotor* motor = controller.Get();
    if (isPlaying || motor == nullptr || motor->IsInCustomAction() || animationClip.empty()) {
        return false;
    }
    if (const PlayerInput* input = motor->GetComponent<PlayerInput>();
        input != nullptr && input->IsLocked()) {
        return false;
    }
    return GetEngine().GetInput().GetKeyDown(actionInput);
}

void GenericAnimationAction::Start() {
    // A controller set in the data wins; the search covers this object only.
    if (controller.Get() == nullptr) {
        controller = GetComponent<PlayerMotor>();
    }
    runtime::Log& log = GetEngine().GetLog();
    if (controller.Get() == nullptr) {
        log.Error(Describe() +
                  ": no controller (a PlayerMotor on this object or set in the data); the action "
                  "never fires");
    }
    if (!runtime::Input::IsKnownKey(actionInput)) {
        log.Error(Describe() + ": actionInput '" + actionInput +
                  "' is not a known key; the action never fires");
    }
}

void GenericAnimationAction::LateUpdate() {
    // Ending comes first, so a key press in the very frame the state is left can start the next
    // play.
    EndIfLeft();
    if (CanFire()) {
        TriggerAnimation();
    }
}

void GenericAnimationAction::EndIfLeft() {
    if (!isPlaying) {
        return;
    }
    PlayerMotor* motor = controller.Get();
    const render::Animator* animator = motor != nullptr ? motor->GetAnimator() : nullptr;
    if (animator != nullptr && animator->CurrentStateName() == animationClip) {
        return;
    }
    // Cleared even when the motor is gone, so the action cannot stay stuck as playing.
    isPlaying = false;
    triggerOnce = false;
    if (motor != nullptr) {
        motor->SetInCustomAction(false);
    }
}

}  // namespace sorvi::controller
