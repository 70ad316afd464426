/*
 * Moves the enemy by tweens while wandering and by per-frame steps while chasing. Patrol idles,
 * walks and starts its successor; a detection stops that chain and hands movement to Update, which
 * En_Attack pauses by leaving Walk for a second. Walk serves both modes, so Update also checks
 * Obj.
 */
#include "game/enemies/Enemies.h"

#include "game/enemies/MonsterParts.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/Tweens.h"

namespace sorvi::game {

namespace {
constexpr float kAttackSeconds = 1.0f;
}  // namespace

void Enemies::Awake() {
    Pos_Save = GetTransform().GetPosition();
}

void Enemies::Start() {
    StartPatrol();
}

void Enemies::CheckTrig(bool Visible) {
    if (Visible) {
        if (Obj) {
            return;
        }
        StopAllRoutines();
        // The walk's tweens belong to the Tweens service, not to the routine; one left running
        // would fight ChaseStep over the position.
        GetEngine().GetService<tween::Tweens>().Kill(GetTransform());
        Obj = NearestPlayer(*this, Trig.Get(), "Trig", mReported);
        State = Data::Walk;
        return;
    }
    if (Obj) {
        Obj = nullptr;
        State = Data::Idle;
        StartPatrol();
    }
}

void Enemies::Update() {
    if (!Obj || State != Data::Walk) {
        return;
    }
    ChaseStep(GetTransform(), Obj->GetTransform(), En_Spd_Follow, GetEngine().GetTime().DeltaTime());
    if (Detects(*this, Sensor_Atk.Get(), "Sensor_Atk", Obj.Get(), mReported)) {
        StartRoutine(En_Attack());
    }
}

void Enemies::StartPatrol() {
    StartRoutine(Patrol());
}

runtime::Routine Enemies::Patrol() {
    runtime::Engine& engine = GetEngine();
    PlayState(*this, anim.Get(), "Idle", mReported);
    State = Data::Idle;
    co_await runtime::Seconds(engine.GetRandom().Range(1.0f, 2.0f));

    PlayState(*this, anim.Get(), "Walk", mReported);
    State = Data::Walk;
    Pos_Target = NewWanderDestination(engine.GetRandom(), Pos_Save);
    if (UsableSpeed(*this, En_Speed, "En_Speed", mReported)) {
        const float d = StartTweenWalk(GetTransform(), Pos_Target, En_Speed);
        // Waits out the move tween: 6 units at 2 units per second take 3 seconds.
        co_await runtime::Seconds(d / En_Speed);
    } else {
        co_await runtime::Seconds(0.0f);
    }

    // Reached only when the routine runs to its end, so StopAllRoutines also breaks the chain.
    StartPatrol();
}

runtime::Routine Enemies::En_Attack() {
    PlayState(*this, anim.Get(), "Attack", mReported);
    State = Data::Attack;
    co_await runtime::Seconds(kAttackSeconds);
    PlayState(*this, anim.Get(), "Walk", mReported);
    State = Data::Walk;
}

}  // namespace sorvi::game
