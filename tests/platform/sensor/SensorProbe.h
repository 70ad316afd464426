/*
 * Turns what a sensor reports into strings, so that tests can compare events and detections with
 * plain lists of names.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/sensor/Sensor.h"

namespace sorvi::testing {

// Records a sensor's events as "+Name" (detected) and "-Name" / "-destroyed" (lost).
struct SensorEvents {
    std::vector<std::string> lines;

    // The handlers keep a pointer to this recorder, so it must not move or die while the sensor
    // can still raise events.
    void Attach(sensor::Sensor& s) {
        s.onDetected.push_back([this](runtime::GameObject& o) { lines.push_back("+" + o.GetName()); });
        s.onLostDetection.push_back([this](runtime::GameObject* o) {
            lines.push_back(o != nullptr ? "-" + o->GetName() : "-destroyed");
        });
    }
    // Leaves the list empty, so each call returns only what came since the last.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

inline std::vector<std::string> Names(const std::vector<runtime::GameObject*>& objects) {
    std::vector<std::string> out;
    for (const runtime::GameObject* o : objects) {
        out.push_back(o->GetName());
    }
    return out;
}

}  // namespace sorvi::testing
