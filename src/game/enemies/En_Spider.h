#pragma once
#include <cstdint>
#include <string_view>

#include "platform/render/Animator.h"
#include "platform/render/NavMeshAgent.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReportedProblems.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Vector3.h"
#include "platform/sensor/RangeSensor.h"
#include "platform/sensor/TriggerSensor.h"

namespace sorvi::game {

// The navigation walker: its agent walks it to wander destinations around its creation point; once
// its trigger detects the player it charges at the player with the agent and attacks for a second
// whenever its attack sensor detects the player.
class En_Spider : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "En_Spider";

    enum class Data : int32_t { Idle = 0, Walk = 1, Attack = 2, Attack1 = 3, Charge = 4 };

    runtime::Ref<runtime::GameObject> Obj;          // code: the player while chased
    runtime::Ref<sensor::RangeSensor> Sensor_Area;  // designer: carried, not read
    runtime::Ref<sensor::RangeSensor> Sensor_Atk;   // designer: attack range
    runtime::Ref<sensor::TriggerSensor> Trig;       // designer: detection zone
    runtime::Vector3 Pos_Save;                      // code: world position at creation
    runtime::Vector3 Pos_Target;                    // code: the wander destination
    float En_Speed = 0.0f;                          // designer: wandering, world units per second
    float En_Spd_Follow = 0.0f;                     // designer: chasing, world units per second
    runtime::Ref<render::NavMeshAgent> Nav;         // designer
    runtime::Ref<render::Animator> anim;            // designer
    Data State = Data::Idle;                        // code

    // Bound to the trigger's detection (true) and loss (false).
    void CheckTrig(bool Visible);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    runtime::Routine Patrol();
    runtime::Routine En_Attack();
    // The agent, or null with one error line (once until it is set).
    render::NavMeshAgent* Agent();

    runtime::ReportedProblems mReported;
};

}  // namespace sorvi::game
