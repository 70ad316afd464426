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

// The tween walker: wanders around its creation point by look-at and move tweens, chases the player
// straight (no physics) once its trigger detects the player, attacks for a second whenever its attack
// sensor detects the player while chasing, and wanders again when the trigger loses the player.
class Enemies : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Enemies";

    enum class Data : int32_t { Idle = 0, Walk = 1, Attack = 2, Kaget = 3 };

    runtime::Ref<runtime::GameObject> Obj;          // code: the player while chased
    runtime::Ref<sensor::RangeSensor> Sensor_Area;  // designer: carried, not read
    runtime::Ref<sensor::RangeSensor> Sensor_Atk;   // designer: attack range
    runtime::Ref<sensor::TriggerSensor> Trig;       // designer: detection zone
    runtime::Vector3 Pos_Save;                      // code: world position at creation
    runtime::Vector3 Pos_Target;                    // code: the wander destination
    float En_Speed = 0.0f;                          // designer: wandering, world units per second
    float En_Spd_Follow = 0.0f;                     // designer: chasing, world units per second
    runtime::Ref<render::Animator> anim;            // designer
    Data State = Data::Idle;                        // code

    // Bound to the trigger's detection (true) and loss (false).
    void CheckTrig(bool Visible);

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
