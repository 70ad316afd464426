#pragma once
#include <string_view>

#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/sensor/RangeSensor.h"

namespace sorvi::game {

// A projectile's push: each time its object becomes active it applies, once, a force (not an
// impulse) of its forward direction times `TembakanSPD` to its rigid body.
class AutoNembak : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "AutoNembak";

    runtime::Ref<physics::Rigidbody> rb;       // run time: the body on this object
    float TembakanSPD = 0.0f;                  // designer: the strength of the push (force units)
    runtime::Ref<sensor::RangeSensor> sensor;  // not read

    // Destroys this projectile's object.
    void Hancur();

    void OnEnable() override;
};

}  // namespace sorvi::game
