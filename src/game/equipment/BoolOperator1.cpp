/*
 * Writes one configured bool and clears two triggers when an animator enters the state.
 */
#include "game/equipment/BoolOperator1.h"

#include "platform/render/Animator.h"

namespace sorvi::game {

void BoolOperator1::OnStateEnter(render::Animator& animator, const render::AnimatorStateInfo&) {
    animator.SetBool(boolName, status);
    animator.ResetTrigger("combo");
    animator.ResetTrigger("roll");
}

}  // namespace sorvi::game
