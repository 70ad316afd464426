/*
 * Drives the shared melee behaviour: UpdateAI lowers the timers, refreshes the target, packs the
 * facts into a MeleeAISituation, lets the static Decide choose an action and then carries it out.
 * The run state ties the parts together: blocking holds back attackReady, rolling or a swing makes
 * the AI busy, and chasing records whether the agent has to be stopped. SetBlocking and Roll
 * change that state between decisions, and OnDisable clears the three flags.
 */
#include "platform/controller/MeleeAIBase.h"

#include <cmath>

#include "platform/controller/MeleeManager.h"
#include "platform/render/Animator.h"
#include "platform/render/NavMeshAgent.h"
#include "platform/runtime/Engine.h"

namespace sorvi::controller {

MeleeAIAction MeleeAIBase::Decide(const MeleeAISituation& s) {
    // Written so that a distance that is not a number never counts as near.
    if (!s.hasTarget || !(s.distance <= s.detectionRange)) {
        return MeleeAIAction::Idle;
    }
    // With a detection range of 10 and an attack range of 1.5, a distance of 12 gives Idle, 4
    // gives Chase when not busy, and 1.2 gives Attack when ready and not busy.
    if (s.distance <= s.attackRange) {
        return s.attackReady && !s.busy ? MeleeAIAction::Attack : MeleeAIAction::Hold;
    }
    return s.busy ? MeleeAIAction::Hold : MeleeAIAction::Chase;
}

MeleeManager* MeleeAIBase::Melee() const {
    if (MeleeManager* m = meleeManager.Get()) {
        return m;
    }
    // Covers calls made before Start has filled meleeManager, or after the one it held is gone.
    return mMelee.Get(GetGameObject());
}

bool MeleeAIBase::IsBusy() const {
    const MeleeManager* m = Melee();
    return mRunAI->rolling || (m != nullptr && m->IsAttacking());
}

void MeleeAIBase::Start() {
    AIMotor::Start();
    if (!meleeManager) {
        meleeManager = GetGameObject().GetComponent<MeleeManager>();
    }
    FindTarget();
}

void MeleeAIBase::OnDisable() {
    // The roll's routine ends with the object; its state must not outlive it.
    mRunAI->rolling = false;
    mRunAI->blocking = false;
    mRunAI->chasing = false;
}

void MeleeAIBase::FindTarget() {
    if (mRunAI->target.Get() == nullptr && !targetTag.empty()) {
        mRunAI->target = GetEngine().FindWithTag(targetTag);
    }
}

float MeleeAIBase::DistanceTo(const runtime::GameObject& target) const {
    runtime::Vector3 delta = target.GetTransform().GetPosition() - GetTransform().GetPosition();
    // Height is dropped: a target 3 units off along x, 4 along z and 10 above counts as 5 away.
    delta.y = 0.0f;
    return delta.Magnitude();
}

void MeleeAIBase::UpdateAI() {
    AIMotor::UpdateAI();
    RunAI& run = *mRunAI;
    const float dt = GetEngine().GetTime().DeltaTime();
    if (run.attackCooldown > 0.0f) {
        run.attackCooldown -= dt;
    }
    if (updatePathTime > 0.0f) {
        updatePathTime -= dt;
    }
    if (IsDead() || IsRagdollActive()) {
        return;
    }
    FindTarget();
    runtime::GameObject* target = run.target.Get();
    if (target != nullptr && !target->IsActiveInHierarchy()) {
        // The held reference stays, so a target that becomes active again is taken up without a
        // new search.
        target = nullptr;
    }
    MeleeAISituation situation;
    situation.hasTarget = target != nullptr;
    situation.distance = target != nullptr ? DistanceTo(*target) : 0.0f;
    situation.detectionRange = detectionRange;
    situation.attackRange = attackRange;
    situation.attackReady = run.attackCooldown <= 0.0f && !run.blocking;
    situation.busy = IsBusy();
    run.lastAction = Decide(situation);

    switch (run.lastAction) {
        case MeleeAIAction::Idle:
            if (run.chasing) {
                run.chasing = false;
                Stop();
            }
            break;
        case MeleeAIAction::Chase: {
            render::NavMeshAgent* agent = GetAgent();
            if (agent == nullptr || !agent->IsActiveAndEnabled()) {
                ReportOnce("cannot chase: no enabled NavMeshAgent on this object");
                break;
            }
            // A new chase sets its destination at once, even if time is left over from the
            // previous one.
            if (!run.chasing || updatePathTime <= 0.0f) {
                agent->SetDestination(target->GetTransform().GetPosition());
                updatePathTime = updatePathInterval;
            }
            run.chasing = true;
            break;
        }
        case MeleeAIAction::Attack:
        case MeleeAIAction::Hold: {
            if (run.chasing) {
                run.chasing = false;
                Stop();
            }
            // Decide returns Attack or Hold only when there is a target, so the pointer is not
            // null here.
            TurnTowards(target->GetTransform().GetPosition() - GetTransform().GetPosition(), dt);
            if (run.lastAction == MeleeAIAction::Attack) {
                MeleeManager* melee = Melee();
                if (melee == nullptr) {
                    ReportOnce("cannot attack: no MeleeManager on this object");
                } else if (melee->Attack()) {
                    // The interval starts only when a swing does; a refused attack is tried again
                    // in the next frame that decides Attack.
                    run.attackCooldown = attackInterval;
                }
            }
            break;
        }
    }
}

void MeleeAIBase::SetBlocking(bool blocking) {
    // Only starting a block is refused when dead; ending one still goes through.
    if (blocking && IsDead()) {
        return;
    }
    if (blocking && !mRunAI->blocking) {
        if (render::Animator* a = GetAnimator();
            a != nullptr && !blockState.empty() && a->HasState(blockState)) {
            a->Play(blockState);
        }
    }
    mRunAI->blocking = blocking;
}

void MeleeAIBase::Roll() {
    if (IsDead() || mRunAI->rolling || !GetGameObject().IsActiveInHierarchy()) {
        return;
    }
    mRunAI->rolling = true;
    if (render::Animator* a = GetAnimator(); a != nullptr && !rollState.empty() && a->HasState(rollState)) {
        a->Play(rollState);
    }
    // An infinite or NaN duration becomes 0, so the roll can still end.
    StartRoutine(RollFor(std::isfinite(rollDuration) ? rollDuration : 0.0f));
}

runtime::Routine MeleeAIBase::RollFor(float seconds) {
    const uint64_t roll = ++mRunAI->roll;
    co_await runtime::Seconds(seconds);
    // Should the first roll's routine wake after a second roll has begun, it holds 1 against a
    // counter of 2 and leaves the flag to the newer routine.
    if (mRunAI->roll == roll) {
        mRunAI->rolling = false;
    }
}

}  // namespace sorvi::controller
