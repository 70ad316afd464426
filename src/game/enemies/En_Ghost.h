#pragma once
#include <cstdint>
#include <string_view>

#include "platform/render/Animator.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReportedProblems.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Vector3.h"
#include "platform/sensor/RangeSensor.h"
#include "platform/sensor/TriggerSensor.h"

namespace sorvi::game {

// The caster: wanders and chases as the tween walker does; in attack range it shoots a bullet at the
// player, or, with the player in its close-range zone, plays a close attack; it keeps facing the player
// from its first attack until it wanders again.
class En_Ghost : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "En_Ghost";

    enum class Data : int32_t { Idle = 0, Walk = 1, Attack = 2, Attack1 = 3, Kaget = 4, Attack3 = 5 };

    runtime::Ref<runtime::GameObject> Obj;               // code: the player while chased
    runtime::Ref<runtime::GameObject> Obj_Bullet;        // designer: bullet template, with a rigid body
    runtime::Ref<runtime::Transform> T_Bullet_Spawn;     // designer: the muzzle point
    runtime::Ref<sensor::RangeSensor> Sensor_Area;       // designer: carried, not read
    runtime::Ref<sensor::RangeSensor> Sensor_Atk;        // designer: attack range
    runtime::Ref<sensor::RangeSensor> Sensor_Atk_Melee;  // designer: close-range zone
    runtime::Ref<sensor::TriggerSensor> Trig;            // designer: detection zone
    runtime::Vector3 Pos_Save;                           // code: world position at creation
    runtime::Vector3 Pos_Target;                         // code: the wander destination
    float En_Speed = 0.0f;                               // designer: wandering, world units per second
    float En_Spd_Follow = 0.0f;                          // designer: chasing, world units per second
    bool Atk_Melee = false;                              // code: the player is in the close-range zone
    runtime::Ref<render::Animator> anim;                 // designer
    Data State = Data::Idle;                             // code
    bool Player_Lock = false;                            // code: keep turning towards the player

    // Bound to the trigger's detection (true) and loss (false).
    void CheckTrig(bool Visible);
    // Bound to the close-range zone's detection (true) and loss (false).
    void Check_Melee(bool on);
    // Fires one bullet, pushed by `spd`, turning towards `target` (the player). Without a target no
    // bullet is made: an attack still running after the player was lost shoots at nothing.
    void SpawnPeluru(float spd, const runtime::Transform* target);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Starts a new wandering routine; the routine ends by starting the next one.
    void StartPatrol();
    runtime::Routine Patrol();
    runtime::Routine En_Attack();

    runtime::ReportedProblems mReported;
};

}  // namespace sorvi::game
