/*
 * Alternates between wandering and chasing, with Obj deciding which half of Update runs. While Obj
 * is null, Patrol idles, picks a destination and sets Walk; Update then drives the agent there and
 * starts the next Patrol on arrival. CheckTrig switches to the chase, where Update keeps steering
 * at the player and En_Attack holds the spider for a second before returning to Charge. State
 * tells Update when a routine is in control.
 */
#include "game/enemies/En_Spider.h"

#include <string>

#include "game/enemies/MonsterParts.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/Tweens.h"

namespace sorvi::game {

namespace {
constexpr float kAttackSeconds = 1.0f;
constexpr float kPlanSeconds = 0.05f;  // between choosing a destination and walking to it
}  // namespace

void En_Spider::Awake() {
    Pos_Save = GetTransform().GetPosition();
}

void En_Spider::Start() {
    StartRoutine(Patrol());
}

render::NavMeshAgent* En_Spider::Agent() {
    if (!Nav) {
        mReported.Report(GetEngine().GetLog(), "Nav",
                         [&] { return Describe() + ": Nav is not set; that step is skipped"; });
        return nullptr;
    }
    mReported.Forget("Nav");
    return Nav.Get();
}

void En_Spider::CheckTrig(bool Visible) {
    if (Visible) {
        // A repeated detection must not restart a running chase, because StopAllRoutines below
        // would cut off an attack in progress.
        if (Obj) {
            return;
        }
        // A Patrol still waiting would otherwise resume during the chase and set Walk, while
        // Update steers at the player only in Charge.
        StopAllRoutines();
        GetEngine().GetService<tween::Tweens>().Kill(GetTransform());
        Obj = NearestPlayer(*this, Trig.Get(), "Trig", mReported);
        PlayState(*this, anim.Get(), "Charge", mReported);
        State = Data::Charge;
        return;
    }
    // A loss without a player changes nothing, so a running patrol is not doubled.
    if (Obj) {
        Obj = nullptr;
        State = Data::Idle;
        if (render::NavMeshAgent* agent = Agent()) {
            agent->SetEnabled(false);
        }
        StartRoutine(Patrol());
    }
}

void En_Spider::Update() {
    if (!Obj) {
        if (State != Data::Walk) {
            return;
        }
        render::NavMeshAgent* agent = Agent();
        if (agent == nullptr) {
            return;
        }
        agent->speed = En_Speed;
        agent->SetDestination(Pos_Target);
        // Being near is not enough: the path search must be finished, and the agent must have no
        // path left or stand still, so the next idle does not begin while it is still moving.
        if (!agent->PathPending() && agent->RemainingDistance() <= agent->stoppingDistance &&
            (!agent->HasPath() || agent->Velocity().SqrMagnitude() == 0.0f)) {
            StartRoutine(Patrol());
        }
        return;
    }
    if (State != Data::Charge) {
        return;
    }
    if (render::NavMeshAgent* agent = Agent()) {
        agent->speed = En_Spd_Follow;
        agent->SetDestination(Obj->GetTransform().GetPosition());
    }
    if (Detects(*this, Sensor_Atk.Get(), "Sensor_Atk", Obj.Get(), mReported)) {
        StartRoutine(En_Attack());
    }
}

runtime::Routine En_Spider::Patrol() {
    runtime::Engine& engine = GetEngine();
    if (render::NavMeshAgent* agent = Agent()) {
        agent->SetEnabled(true);
    }
    PlayState(*this, anim.Get(), "Idle", mReported);
    State = Data::Idle;
    co_await runtime::Seconds(engine.GetRandom().Range(1.0f, 2.0f));

    Pos_Target = NewWanderDestination(engine.GetRandom(), Pos_Save);
    co_await runtime::Seconds(kPlanSeconds);

    PlayState(*this, anim.Get(), "Walk", mReported);
    State = Data::Walk;
}

runtime::Routine En_Spider::En_Attack() {
    if (render::NavMeshAgent* agent = Agent()) {
        // Holds through the attack because Update leaves the speed alone outside Charge.
        agent->speed = 0.0f;
    }
    PlayState(*this, anim.Get(), "Attack", mReported);
    State = Data::Attack;
    co_await runtime::Seconds(kAttackSeconds);
    if (render::NavMeshAgent* agent = Agent()) {
        agent->speed = En_Spd_Follow;
        agent->SetEnabled(true);
    }
    PlayState(*this, anim.Get(), "Charge", mReported);
    State = Data::Charge;
}

}  // namespace sorvi::game
