#pragma once

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::sensor {

// Declares RangeSensor and TriggerSensor: the detection filter, the bound detection events and, for the
// range sensor, its range and Pulse().
void RegisterSensor(reflect::Registry& registry);

}  // namespace sorvi::sensor
