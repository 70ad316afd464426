/*
 * Turns a shake request into one animator trigger, so the motion itself lives in the animator's
 * setup.
 */
#include "game/enemies/CameraShake.h"

#include "platform/render/Animator.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void CameraShake::ShakeCamera() {
    if (render::Animator* animator = CamerShakeAnimator.Get()) {
        animator->SetTrigger("CameraShakeTrigger");
    } else {
        GetEngine().GetLog().Error(Describe() + ": ShakeCamera ignored: CamerShakeAnimator is not set");
    }
}

}  // namespace sorvi::game
