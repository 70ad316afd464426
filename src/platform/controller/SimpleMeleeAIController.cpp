/*
 * Puts a dodge chance in front of the inherited damage handling and gives death a delayed removal.
 * TakeDamage either drops the hit, rolls away from it or passes it on to AIMotor.
 */
#include "platform/controller/SimpleMeleeAIController.h"

#include <cmath>

#include "platform/render/Animator.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"

namespace sorvi::controller {

bool SimpleMeleeAIController::ChanceToRoll() {
    // Written as a negated comparison so that a NaN chance also returns here without drawing.
    if (!(rollChance > 0.0f)) {
        return false;
    }
    // With a chance of 25, a draw of 24.9 dodges and 25 does not.
    const float draw = GetEngine().GetRandom().Range(0.0f, 100.0f);
    return draw < rollChance;
}

void SimpleMeleeAIController::TakeDamage(const DamageRecord& damage) {
    const render::Animator* a = GetAnimator();
    if (IsRolling() || CurrentHealth() <= 0 || (a != nullptr && !a->IsEnabled())) {
        return;
    }
    if (!damage.ignoreDefense && !IsBusy() && ChanceToRoll()) {
        Roll();
        return;
    }
    if (!IsBlocking() && !IsRolling()) {
        ShowDamageNumber(damage);
    }
    AIMotor::TakeDamage(damage);
}

void SimpleMeleeAIController::MusuhMati() {
    CallAfter(2.0f, [this] { Destroyed(); });
}

void SimpleMeleeAIController::Destroyed() {
    StopAllRoutines();
    GetEngine().Destroy(GetGameObject());
}

}  // namespace sorvi::controller
