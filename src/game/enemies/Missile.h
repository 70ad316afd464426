#pragma once
#include <string_view>

#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/sensor/RangeSensor.h"

namespace sorvi::game {

// A homing projectile: flies at constant speed along its own forward and, once locked on, turns
// towards the player by a limited rate; giving up the lock destroys it.
class Missile : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Missile";

    float Spd = 0.0f;                              // designer: world units per second
    float Spd_Rotasi = 0.0f;                       // designer: degrees per second
    bool Locked = false;                           // code: homing is on
    runtime::Ref<runtime::GameObject> Target;      // code: the player while locked
    runtime::Ref<sensor::RangeSensor> SensorArea;  // designer: lock-on zone
    runtime::Ref<sensor::RangeSensor> SensorOff;   // designer: carried, not read

    // Bound to the sensors' events: true locks on to the nearest detected player, false gives up and
    // destroys the missile.
    void Detect(bool on);

    void Start() override;
    void Update() override;

private:
    runtime::Ref<physics::Rigidbody> rb;
};

}  // namespace sorvi::game
