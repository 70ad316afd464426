#pragma once

#include <string>
#include <string_view>

#include "platform/reflect/BoundEvent.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Ref.h"

namespace sorvi::controller {

class PlayerMotor;

// Plays an animation of the player when its input key goes down (emotes, skills).
//
// The check runs each frame after the updates (LateUpdate): the action fires only if it is not
// already playing, its controller is not in a custom action, `animationClip` is not empty and
// `actionInput` went down in this frame (and the player's input is not locked). Firing calls
// TriggerAnimation(), which a game may override (a skill gate); the package's version plays.
// While it plays, `isPlaying` is set and the controller is in a custom action; both end in the first
// check after the animator has left the clip's state.
class GenericAnimationAction : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "GenericAnimationAction";

    std::string actionInput = "E";         // key name, as runtime::Input knows them
    std::string animationClip;             // the animator state to cross-fade to
    float crossFadeSeconds = 0.1f;         // fixed time
    bool isPlaying = false;                // run time
    bool triggerOnce = false;              // run time: set by each play, cleared when the play ends
    runtime::Ref<PlayerMotor> controller;  // found on this object when not set
    reflect::BoundEvent onPlayBindings;    // designer-bound
    runtime::Event<> onPlay;               // run-time listeners

    // Plays at once: triggerOnce set, the on-play event fired, the controller's animator
    // cross-faded to `animationClip` over `crossFadeSeconds` of fixed time.
    void PlayAnimation();

    // The firing conditions above, for this frame.
    bool CanFire() const;

    void Start() override;
    void LateUpdate() override;

protected:
    // Called when the action fires.
    virtual void TriggerAnimation() { PlayAnimation(); }

private:
    void EndIfLeft();
};

}  // namespace sorvi::controller
