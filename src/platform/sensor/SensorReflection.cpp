/*
 * Publishes the two sensor classes to the reflection registry, so that their fields and methods
 * can be reached by name. The shared fields are declared once through a template, and the range
 * sensor then chains its own onto the returned builder.
 */
#include "platform/sensor/SensorReflection.h"

#include "platform/reflect/Registry.h"
#include "platform/sensor/RangeSensor.h"
#include "platform/sensor/TriggerSensor.h"

namespace sorvi::sensor {

namespace {
// The fields both sensors share.
template <class T>
reflect::ClassBuilder<T> RegisterShared(reflect::Registry& registry) {
    reflect::ClassBuilder<T> builder = registry.Class<T>();
    // The names "onDetected" and "onLostDetection" map to the bound events, not to the C++ handler
    // lists of the same names.
    builder.Field("detectTags", &Sensor::detectTags)
        .Field("detectLayers", &Sensor::detectLayers)
        .Field("onDetected", &Sensor::detectedEvent)
        .Field("onLostDetection", &Sensor::lostDetectionEvent);
    return builder;
}
}  // namespace

void RegisterSensor(reflect::Registry& registry) {
    RegisterShared<RangeSensor>(registry)
        .Field("range", &RangeSensor::range)
        .Method("SetRange", &RangeSensor::SetRange)
        .Method("Pulse", &RangeSensor::Pulse);
    RegisterShared<TriggerSensor>(registry);
}

}  // namespace sorvi::sensor
