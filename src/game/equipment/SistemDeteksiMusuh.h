#pragma once
#include <string_view>

#include "platform/runtime/ClassField.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/sensor/RangeSensor.h"

namespace sorvi::game {

// The enemy sensor around the player: turns the player toward the nearest detected object on request
// and keeps its object upright (only a heading stays). The tool in hand sets its reach.
class SistemDeteksiMusuh : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SistemDeteksiMusuh";
    // The reach when the tool asks for the standard one, in world units.
    static constexpr float kStandardRange = 4.0f;

    // The published sensor; a later one replaces an earlier one.
    static inline runtime::ClassField<runtime::Ref<SistemDeteksiMusuh>> instance;

    // The sensor's reach: 4 when `CekStandar`, otherwise `range`.
    void SetSensorRange(bool CekStandar, float range);
    // Over 0.1 s, turns this object to look at the nearest detected object; nothing when none is.
    void CheckMusuh();

    // The range sensor on this object, found before the first frame.
    sensor::RangeSensor* GetSensor() const { return sensor.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // The sensor, or null with one error line naming `operation`.
    sensor::RangeSensor* Sensor(const char* operation);

    runtime::Ref<sensor::RangeSensor> sensor;
};

}  // namespace sorvi::game
