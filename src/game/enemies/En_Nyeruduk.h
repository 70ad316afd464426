#pragma once
#include <cstdint>
#include <string_view>

#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReportedProblems.h"
#include "platform/runtime/Routine.h"
#include "platform/sensor/RangeSensor.h"
#include "platform/sensor/TriggerSensor.h"

namespace sorvi::game {

// The rammer: while the player is in its trigger it stares at the player, winds up, throws itself
// forward with one physics push, and once its body has come to rest is dazed, stares again and charges
// anew.
class En_Nyeruduk : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "En_Nyeruduk";

    enum class Data : int32_t { Idle = 0, Charge = 1, Attack = 2, Idle_A = 3 };

    // Below this squared speed (m²/s²) the body counts as at rest; a sleeping body reads exactly zero.
    static constexpr float kRestSquaredSpeed = 1e-10f;

    runtime::Ref<runtime::GameObject> Obj;          // code: the player while engaged
    runtime::Ref<sensor::TriggerSensor> Trig;       // designer: engagement zone
    runtime::Ref<sensor::RangeSensor> Sensor_Area;  // designer: carried, not read
    float Data_Kecepatan = 0.0f;                    // designer: the charge push, newtons
    bool Locked_Player = false;                     // code: face the player every frame

    // Bound to the trigger's detection (true) and loss (false).
    void Check_Obj(bool on);

    Data State = Data::Idle;  // code; its name is also the animator state played

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    runtime::Routine En_Attack();
    runtime::Routine En_kembali();
    void Play(Data state);

    runtime::Ref<physics::Rigidbody> rb;
    runtime::Ref<render::Animator> anim;
    // The push is waiting for its physics step: until then the body still reads its old velocity.
    bool mPushPending = false;
    runtime::ReportedProblems mReported;
};

}  // namespace sorvi::game
