#include "game/equipment/SistemDeteksiMusuh.h"

#include <string>
#include <vector>

#include "game/core/Instance.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/Tweens.h"

namespace sorvi::game {

namespace {
constexpr float kLookSeconds = 0.1f;
}  // namespace

void SistemDeteksiMusuh::Awake() {
    Publish(*this, Publication::Replace);
}

void SistemDeteksiMusuh::Start() {
    sensor = GetComponent<sensor::RangeSensor>();
}

sensor::RangeSensor* SistemDeteksiMusuh::Sensor(const char* operation) {
    if (!sensor) {
        // Called before the first frame (a tool object active at load): look it up now.
        sensor = GetComponent<sensor::RangeSensor>();
    }
    if (!sensor) {
        GetEngine().GetLog().Error(Describe() + ": " + operation + " ignored: no RangeSensor on this object");
    }
    return sensor.Get();
}

void SistemDeteksiMusuh::SetSensorRange(bool CekStandar, float range) {
    if (sensor::RangeSensor* found = Sensor("SetSensorRange")) {
        found->SetRange(CekStandar ? kStandardRange : range);
    }
}

void SistemDeteksiMusuh::CheckMusuh() {
    sensor::RangeSensor* found = Sensor("CheckMusuh");
    if (found == nullptr) {
        return;
    }
    // The nearest one still alive: an object destroyed since the sensor's last update reads null.
    for (runtime::GameObject* object : found->GetDetectedByDistance()) {
        if (object != nullptr) {
            GetEngine().GetService<tween::Tweens>().LookAt(
                GetTransform(), object->GetTransform().GetPosition(), kLookSeconds);
            return;
        }
    }
}

void SistemDeteksiMusuh::Update() {
    runtime::Transform& transform = GetTransform();
    transform.SetEulerAngles(runtime::Vector3(0.0f, transform.GetEulerAngles().y, 0.0f));
}

}  // namespace sorvi::game
