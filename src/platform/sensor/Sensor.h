#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/BoundEvent.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace sorvi::sensor {

// What the range and trigger sensors share: the detection filter, the detected objects ordered by
// distance from the sensor, the queries and the two events. A sensor never detects its own object or
// the objects under it. A disabled sensor detects nothing: disabling forgets the detections without
// events, and enabling starts afresh.
class Sensor : public runtime::Component {
public:
    using DetectedHandler = std::function<void(runtime::GameObject& object)>;
    // `object` is nullptr when the object was destroyed since the sensor last saw it.
    using LostHandler = std::function<void(runtime::GameObject* object)>;

    // Designer values: the detection filter. An object passes when its tag is one of `detectTags`
    // (an empty list lets every tag through) and its layer's bit is set in `detectLayers`.
    std::vector<std::string> detectTags;
    uint32_t detectLayers = 0xFFFFFFFFu;

    // Raised for each object as it becomes detected, nearest first, and as it stops being detected.
    // Handlers may call the sensor's queries; they see the detections after the change.
    std::vector<DetectedHandler> onDetected;
    std::vector<LostHandler> onLostDetection;
    // Designer: the bindings a scene file gives (its "onDetected" / "onLostDetection"), called after the
    // handlers above, once per object. A bool method is bound with argument true on detection and
    // false on loss; the loader takes the argument as written.
    reflect::BoundEvent detectedEvent;
    reflect::BoundEvent lostDetectionEvent;

    bool PassesFilter(const runtime::GameObject& object) const;

    // The detected objects, nearest first, as of the sensor's last update (distances between world
    // positions, measured when it last updated: see each sensor).
    std::vector<runtime::GameObject*> GetDetectedByDistance() const;
    // The nearest detected object, or nullptr.
    runtime::GameObject* GetNearest() const;
    // The nearest detected object with this tag, or nullptr.
    runtime::GameObject* GetNearestWithTag(std::string_view tag) const;
    bool IsDetected(const runtime::GameObject& object) const;
    bool IsDetected(const runtime::GameObject* object) const {
        return object != nullptr && IsDetected(*object);
    }
    // Whether anything is detected.
    bool HasDetections() const;
    size_t DetectedCount() const;

protected:
    Sensor() = default;

    // Own object or under it.
    bool IsOwnTree(const runtime::GameObject& object) const;
    void RaiseDetected(runtime::GameObject& object);
    void RaiseLost(runtime::GameObject* object);

    // The detections as each sensor keeps them, nearest first: slot i holds an object, or nullptr when
    // that object has been destroyed since the sensor last updated.
    virtual size_t SlotCount() const = 0;
    virtual runtime::GameObject* SlotAt(size_t index) const = 0;
};

}  // namespace sorvi::sensor
