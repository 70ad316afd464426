/*
 * Adds up the seconds spent in an animator state and copies the sum into a float parameter on each
 * update.
 */
#include "game/equipment/ResetTimer.h"

#include "platform/render/Animator.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void ResetTimer::OnStateUpdate(render::Animator& animator, const render::AnimatorStateInfo&) {
    time = time + animator.GetEngine().GetTime().DeltaTime();
    animator.SetFloat(timerName, time);
}

void ResetTimer::OnStateExit(render::Animator& animator, const render::AnimatorStateInfo&) {
    // Without this, the next visit would continue from the old sum.
    time = 0.0f;
    animator.SetFloat(timerName, 0.0f);
}

}  // namespace sorvi::game
