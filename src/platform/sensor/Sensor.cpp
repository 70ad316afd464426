/*
 * Holds the filter, the queries and the event raising that concrete sensors share. The queries
 * read detections only through SlotCount and SlotAt, so each sensor chooses its own storage but
 * must keep its slots nearest first. A slot turns null once its object is destroyed, and the
 * queries pass over such slots. Sensors call RaiseLost and RaiseDetected after updating their
 * slots, so that handlers query the new state.
 */
#include "platform/sensor/Sensor.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Guard.h"
#include "platform/runtime/Transform.h"

namespace sorvi::sensor {

bool Sensor::PassesFilter(const runtime::GameObject& object) const {
    const int layer = object.GetLayer();
    // The range test comes first because shifting a 32-bit mask by a negative amount or by 32 and
    // more is undefined. With detectLayers 0x5, layers 0 and 2 pass and layer 1 does not.
    if (layer < 0 || layer > 31 || ((detectLayers >> layer) & 1u) == 0) {
        return false;
    }
    if (detectTags.empty()) {
        return true;
    }
    return std::find(detectTags.begin(), detectTags.end(), object.GetTag()) != detectTags.end();
}

bool Sensor::IsOwnTree(const runtime::GameObject& object) const {
    const runtime::Transform& own = GetTransform();
    const runtime::Transform& other = object.GetTransform();
    return &other == &own || other.IsChildOf(own);
}

std::vector<runtime::GameObject*> Sensor::GetDetectedByDistance() const {
    std::vector<runtime::GameObject*> out;
    const size_t n = SlotCount();
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        // Skipping null slots can make the result shorter than SlotCount.
        if (runtime::GameObject* o = SlotAt(i)) {
            out.push_back(o);
        }
    }
    return out;
}

runtime::GameObject* Sensor::GetNearest() const {
    const size_t n = SlotCount();
    for (size_t i = 0; i < n; ++i) {
        // Slots run nearest first, so the first live one is the answer and no distance is measured
        // here.
        if (runtime::GameObject* o = SlotAt(i)) {
            return o;
        }
    }
    return nullptr;
}

runtime::GameObject* Sensor::GetNearestWithTag(std::string_view tag) const {
    const size_t n = SlotCount();
    for (size_t i = 0; i < n; ++i) {
        if (runtime::GameObject* o = SlotAt(i); o != nullptr && o->CompareTag(tag)) {
            return o;
        }
    }
    return nullptr;
}

bool Sensor::IsDetected(const runtime::GameObject& object) const {
    const size_t n = SlotCount();
    for (size_t i = 0; i < n; ++i) {
        // A null slot never equals the address of a real object, so it needs no separate test.
        if (SlotAt(i) == &object) {
            return true;
        }
    }
    return false;
}

bool Sensor::HasDetections() const {
    return GetNearest() != nullptr;
}

size_t Sensor::DetectedCount() const {
    size_t count = 0;
    const size_t n = SlotCount();
    for (size_t i = 0; i < n; ++i) {
        count += SlotAt(i) != nullptr ? 1 : 0;
    }
    return count;
}

void Sensor::RaiseDetected(runtime::GameObject& object) {
    // Handlers added by a handler run from the next change on.
    const size_t n = onDetected.size();
    // The second bound is checked again on each turn because a handler may shrink the list during
    // the loop.
    for (size_t i = 0; i < n && i < onDetected.size(); ++i) {
        runtime::Guarded(GetEngine().GetLog(), *this, "a detection handler", [&] {
            // A copy: the handler may replace the list it sits in.
            if (const DetectedHandler handler = onDetected[i]) {
                handler(object);
            }
        });
    }
    detectedEvent.Invoke(GetEngine());
}

void Sensor::RaiseLost(runtime::GameObject* object) {
    const size_t n = onLostDetection.size();
    for (size_t i = 0; i < n && i < onLostDetection.size(); ++i) {
        runtime::Guarded(GetEngine().GetLog(), *this, "a lost-detection handler", [&] {
            // Copied for the same reason as in RaiseDetected; an empty std::function is skipped,
            // since calling one throws.
            if (const LostHandler handler = onLostDetection[i]) {
                handler(object);
            }
        });
    }
    lostDetectionEvent.Invoke(GetEngine());
}

}  // namespace sorvi::sensor
