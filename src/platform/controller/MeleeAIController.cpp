/*
 * Adds hit handling, a timed guard and ragdoll switching to the chase and attack of the base
 * class. A hit goes through TakeDamage, which lets TryBlockAttack shrink a private copy, passes
 * that copy on to the motor and the received-damage memory, and may then raise the guard. A raised
 * guard is lowered by a routine that shares the counter mGuard with the code that started it.
 */
#include "platform/controller/MeleeAIController.h"

#include <algorithm>
#include <cmath>

#include "platform/controller/HeadTrack.h"
#include "platform/controller/MeleeManager.h"
#include "platform/render/Animator.h"
#include "platform/render/NavMeshAgent.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"

namespace sorvi::controller {

void MeleeAIController::Start() {
    SetReceivedDamage(ReceivedDamage());
    MeleeAIBase::Start();
    auto& parts = AiComponents();
    // Emptied first, so a repeated start keeps no entry for a component that has since gone. A
    // component that is not found gets no entry at all, so a lookup by class name has to cope with
    // a missing key.
    parts.clear();
    runtime::GameObject& self = GetGameObject();
    if (MeleeManager* m = Melee()) {
        parts[std::string(MeleeManager::kClassName)] = runtime::Ref<runtime::Component>(m);
    }
    if (HeadTrack* h = headTrack.Get()) {
        parts[std::string(HeadTrack::kClassName)] = runtime::Ref<runtime::Component>(h);
    }
    if (render::NavMeshAgent* agent = self.GetComponent<render::NavMeshAgent>()) {
        parts[std::string(render::NavMeshAgent::kClassName)] = runtime::Ref<runtime::Component>(agent);
    }
    StartRoutine(AlignDetectionPoint());
}

bool MeleeAIController::TryBlockAttack(DamageRecord& damage) {
    if (!IsBlocking() || damage.ignoreDefense || IsDead()) {
        return false;
    }
    // A share that is not finite takes nothing off, yet the hit still counts as blocked and plays
    // the reaction. With damage 25 and blockDefense 50 the share is 12.5, rounded down to 12, so
    // 13 goes through.
    const float rate = std::isfinite(blockDefense) ? std::clamp(blockDefense, 0.0f, 100.0f) : 0.0f;
    const double taken = std::floor(static_cast<double>(damage.damageValue) * rate / 100.0);
    damage.damageValue = static_cast<int32_t>(static_cast<double>(damage.damageValue) - taken);
    if (render::Animator* a = GetAnimator()) {
        if (AnimatorHasTrigger(blockHitTrigger)) {
            a->SetTrigger(blockHitTrigger);
        } else if (!blockHitState.empty() && a->HasState(blockHitState)) {
            a->Play(blockHitState);
        }
    }
    return true;
}

void MeleeAIController::TakeDamage(const DamageRecord& damage) {
    if (!IsBlocking() && !IsRolling()) {
        ShowDamageNumber(damage);
    }
    DamageRecord taken = damage;
    TryBlockAttack(taken);
    AIMotor::TakeDamage(taken);
    NoteReceivedDamage(taken);
    if (taken.damageValue >= 1) {
        MaybeRaiseGuard();
    }
}

void MeleeAIController::MaybeRaiseGuard() {
    // The motor has already applied the hit, so a killing hit raises no guard. The negated
    // comparison also turns away a blockChance that is not a number.
    if (IsDead() || IsBlocking() || !(blockChance > 0.0f) || !GetGameObject().IsActiveInHierarchy()) {
        return;  // no draw is made
    }
    if (GetEngine().GetRandom().Range(0.0f, 100.0f) >= blockChance) {
        return;
    }
    SetBlocking(true);
    StartRoutine(LowerGuardAfter(std::isfinite(blockDuration) ? blockDuration : 0.0f, ++mGuard));
}

runtime::Routine MeleeAIController::LowerGuardAfter(float seconds, uint64_t guard) {
    co_await runtime::Seconds(seconds);
    // Guard 1 may have ended early and guard 2 gone up before this wait is over; then 1 differs
    // from mGuard and the newer guard keeps its full time.
    if (mGuard == guard) {
        SetBlocking(false);
    }
}

void MeleeAIController::UpdateAI() {
    MeleeAIBase::UpdateAI();
    GetReceivedDamage().Update(GetEngine().GetTime().DeltaTime());
}

void MeleeAIController::DisableAIController() {
    if (disableAgentOnStart) {
        if (render::NavMeshAgent* agent = GetAgent()) {
            agent->SetEnabled(false);
        }
    }
    MeleeAIBase::DisableAIController();
}

void MeleeAIController::ResetRagdoll() {
    MeleeAIBase::ResetRagdoll();
    if (HeadTrack* h = headTrack.Get()) {
        h->SetEnabled(true);
    }
}

void MeleeAIController::EnableRagdoll() {
    MeleeAIBase::EnableRagdoll();
    if (HeadTrack* h = headTrack.Get()) {
        h->SetEnabled(false);
    }
}

void MeleeAIController::CreateSecondaryComponents() {
    // With a manager already present, neither it nor meleeManager is touched, so calling this
    // twice adds no second one.
    if (GetGameObject().GetComponent<MeleeManager>() == nullptr) {
        meleeManager = &GetGameObject().AddComponent<MeleeManager>();
    }
}

}  // namespace sorvi::controller
