/*
 * Drives a monster that wanders until its trigger detects a player, then chases and attacks.
 * Patrol and En_Attack are routines that set State across their waits, while Update reads State
 * each frame to move, aim and start attacks. Obj is the switch between the two modes: CheckTrig
 * sets and clears it, and Update does nothing while it is empty.
 */
#include "game/enemies/En_Ghost.h"

#include <string>

#include "game/enemies/MonsterParts.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/TextForm.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/Tweens.h"

namespace sorvi::game {

namespace {
constexpr float kBulletTurnSeconds = 0.5f;
constexpr float kRestSeconds = 1.0f;
constexpr float kMinShotForce = 500.0f;
constexpr float kMaxShotForce = 700.0f;
}  // namespace

void En_Ghost::Awake() {
    // Taken before any movement; Patrol passes this point, not the current position, to each
    // choice of destination.
    Pos_Save = GetTransform().GetPosition();
}

void En_Ghost::Start() {
    StartPatrol();
}

void En_Ghost::CheckTrig(bool Visible) {
    if (Visible) {
        // A repeated detection must not pass, or it would stop an attack that is under way.
        if (Obj) {
            return;
        }
        StopAllRoutines();
        // Stopping the routine does not stop the walk tween it started; left alive, the tween
        // would pull against the chase steps.
        GetEngine().GetService<tween::Tweens>().Kill(GetTransform());
        Obj = NearestPlayer(*this, Trig.Get(), "Trig", mReported);
        State = Data::Walk;
        return;
    }
    if (Obj) {
        Obj = nullptr;
        State = Data::Idle;
        Player_Lock = false;
        StartPatrol();
    }
}

void En_Ghost::Check_Melee(bool on) {
    Atk_Melee = on;
}

void En_Ghost::Update() {
    if (!Obj) {
        return;
    }
    const float deltaTime = GetEngine().GetTime().DeltaTime();
    runtime::Transform& self = GetTransform();
    if (State == Data::Walk) {
        ChaseStep(self, Obj->GetTransform(), En_Spd_Follow, deltaTime);
        // En_Attack leaves Walk before its first wait and returns to it as its last step, so this
        // test cannot start a second attack during the first.
        if (Detects(*this, Sensor_Atk.Get(), "Sensor_Atk", Obj.Get(), mReported)) {
            StopAllRoutines();
            StartRoutine(En_Attack());
        }
    }
    // The attack may have ended the chase above; these hold in every state while the player is set.
    if (!Obj) {
        return;
    }
    const runtime::Vector3 player = Obj->GetTransform().GetPosition();
    if (Player_Lock) {
        self.LookAt(player);
    }
    if (Atk_Melee) {
        // The step is scaled by frame time: at speed 3 and a 0.02 s frame it is at most 0.06
        // units, and MoveTowards does not overshoot the player.
        self.SetPosition(
            runtime::Vector3::MoveTowards(self.GetPosition(), player, En_Spd_Follow * deltaTime));
    }
}

void En_Ghost::SpawnPeluru(float spd, const runtime::Transform* target) {
    if (target == nullptr) {
        return;
    }
    FireBullet(*this, Obj_Bullet.Get(), T_Bullet_Spawn.Get(), GetTransform().GetRotation(),
               target->GetPosition(), kBulletTurnSeconds, spd);
}

void En_Ghost::StartPatrol() {
    StartRoutine(Patrol());
}

runtime::Routine En_Ghost::Patrol() {
    runtime::Engine& engine = GetEngine();
    PlayState(*this, anim.Get(), "Idle", mReported);
    State = Data::Idle;
    Player_Lock = false;
    co_await runtime::Seconds(engine.GetRandom().Range(1.0f, 2.0f));

    PlayState(*this, anim.Get(), "Walk", mReported);
    State = Data::Walk;
    Pos_Target = NewWanderDestination(engine.GetRandom(), Pos_Save);
    if (UsableSpeed(*this, En_Speed, "En_Speed", mReported)) {
        const float d = StartTweenWalk(GetTransform(), Pos_Target, En_Speed);
        engine.GetLog().Write("Waktu " + runtime::FloatText(d * 0.5f));
        // Waits out the walk from its distance: 6 units at speed 2 take 3 s. The speed was checked
        // above, so this does not divide by zero.
        co_await runtime::Seconds(d / En_Speed);
    } else {
        // With no usable speed there is no walk; the idle wait that opens the next round still
        // keeps the rounds apart.
        co_await runtime::Seconds(0.0f);
    }

    StartPatrol();
}

runtime::Routine En_Ghost::En_Attack() {
    runtime::Engine& engine = GetEngine();
    // Gives 0, 1 or 2. Below, 0 and 1 choose Attack and 2 chooses Attack1, so two ranged attacks
    // in three are Attack; the close attack ignores the draw.
    const int r = engine.GetRandom().Range(0, 3);
    engine.GetLog().Write(std::to_string(r));
    Player_Lock = true;

    if (Atk_Melee) {
        PlayState(*this, anim.Get(), "Attack3", mReported);
        State = Data::Attack3;
        co_await runtime::Seconds(PlayingClipLength(anim.Get()));
    } else {
        if (r <= 1) {
            PlayState(*this, anim.Get(), "Attack", mReported);
            State = Data::Attack;
        } else {
            PlayState(*this, anim.Get(), "Attack1", mReported);
            State = Data::Attack1;
        }
        const float length = PlayingClipLength(anim.Get());
        // The bullet leaves a fifth of the way into the clip: for 1.5 s, 0.3 s before the shot and
        // 1.2 s after it. The length is read once so both waits belong to the same clip.
        co_await runtime::Seconds(length * 20.0f / 100.0f);
        // The player may have left during the wind-up: then there is nothing to aim at, no draw and no
        // bullet.
        if (Obj) {
            SpawnPeluru(engine.GetRandom().Range(kMinShotForce, kMaxShotForce), &Obj->GetTransform());
        }
        co_await runtime::Seconds(length * 80.0f / 100.0f);
    }

    PlayState(*this, anim.Get(), "Idle", mReported);
    State = Data::Idle;
    co_await runtime::Seconds(kRestSeconds);
    PlayState(*this, anim.Get(), "Walk", mReported);
    // Walk is what lets Update chase and test the attack range again.
    State = Data::Walk;
}

}  // namespace sorvi::game
