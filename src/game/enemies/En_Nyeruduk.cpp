/*
 * Runs a charging monster as a cycle of stare, wind-up, charge and recovery. Check_Obj starts it
 * on detection and stops it on loss. En_Attack ends with a push on the rigid body; Update then
 * watches the velocity and, once the body is at rest, starts En_kembali, which finally starts
 * En_Attack again. State, Locked_Player and mPushPending carry the phase between the routines and
 * Update.
 */
#include "game/enemies/En_Nyeruduk.h"

#include "game/enemies/MonsterParts.h"
#include "platform/physics/ForceMode.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {

namespace {
constexpr float kStareSeconds = 1.0f;
constexpr float kWindUpSeconds = 2.0f;
constexpr float kDazedSeconds = 2.0f;
constexpr float kRecoverStareSeconds = 3.0f;

std::string_view StateName(En_Nyeruduk::Data state) {
    switch (state) {
        case En_Nyeruduk::Data::Idle:
            return "Idle";
        case En_Nyeruduk::Data::Charge:
            return "Charge";
        case En_Nyeruduk::Data::Attack:
            return "Attack";
        case En_Nyeruduk::Data::Idle_A:
            return "Idle_A";
    }
    return "Idle";
}
}  // namespace

void En_Nyeruduk::Start() {
    rb = GetComponent<physics::Rigidbody>();
    anim = GetComponent<render::Animator>();
}

void En_Nyeruduk::Play(Data state) {
    PlayState(*this, anim.Get(), StateName(state), mReported);
}

void En_Nyeruduk::Check_Obj(bool on) {
    if (on) {
        // Clears any cycle in progress, so each detection begins again from the stare and two
        // cycles never overlap.
        StopAllRoutines();
        Obj = NearestPlayer(*this, Trig.Get(), "Trig", mReported);
        Locked_Player = true;
        StartRoutine(En_Attack());
        return;
    }
    State = Data::Idle;
    Play(Data::Idle);
    Obj = nullptr;
    // The cycle restarts itself, so it has to be stopped here or it would charge on without a
    // player.
    StopAllRoutines();
}

void En_Nyeruduk::FixedUpdate() {
    // The physics step that follows applies the push.
    mPushPending = false;
}

void En_Nyeruduk::Update() {
    if (!Obj) {
        return;
    }
    if (Locked_Player) {
        GetTransform().LookAt(Obj->GetTransform().GetPosition());
    }
    // Until a physics step has applied the push the body may still be at rest, and the charge
    // would be taken as finished before it began.
    if (State == Data::Attack && !mPushPending) {
        if (!rb) {
            mReported.Report(GetEngine().GetLog(), "rb", [&] {
                return Describe() + ": no Rigidbody on this object; the charge never comes to rest";
            });
            return;
        }
        // Both sides are squared, which spares a square root. En_kembali leaves Attack before its
        // first wait, so the rest is acted on once per charge.
        if (rb->GetVelocity().SqrMagnitude() < kRestSquaredSpeed) {
            StartRoutine(En_kembali());
        }
    }
}

runtime::Routine En_Nyeruduk::En_Attack() {
    GetEngine().GetLog().Write("Akses serang");
    State = Data::Idle;
    Locked_Player = true;
    co_await runtime::Seconds(kStareSeconds);

    State = Data::Charge;
    Play(Data::Charge);
    co_await runtime::Seconds(kWindUpSeconds);

    State = Data::Attack;
    // Update stops turning the monster from here on, so it charges along a fixed heading and the
    // player can step aside.
    Locked_Player = false;
    Play(Data::Attack);
    if (rb) {
        rb->AddForce(GetTransform().Forward() * Data_Kecepatan, physics::ForceMode::Force);
        mPushPending = true;
    }
}

runtime::Routine En_Nyeruduk::En_kembali() {
    State = Data::Idle_A;
    Locked_Player = false;
    Play(Data::Idle_A);
    co_await runtime::Seconds(kDazedSeconds);

    State = Data::Idle;
    Locked_Player = true;
    Play(Data::Idle);
    co_await runtime::Seconds(kRecoverStareSeconds);

    if (rb) {
        // Removes any leftover motion, so the next push starts from rest. From the end of one
        // charge to the next push takes 2 + 3 s here and 1 + 2 s in En_Attack, 8 s in all.
        rb->SetVelocity(runtime::Vector3::Zero());
    }
    StartRoutine(En_Attack());
}

}  // namespace sorvi::game
