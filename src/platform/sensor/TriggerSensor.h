#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sensor/Sensor.h"

namespace sorvi::sensor {

// Detects the objects whose colliders touch a trigger collider on the sensor's object, as the physics
// package reports the contacts (OnTriggerEnter / OnTriggerExit). An object with several colliders is
// one detection until its last collider has left. Detections follow at once when a contact begins or
// ends, and once a frame in Update (ahead of ordinary components) the sensor drops objects that were
// destroyed or deactivated, applies filter changes and re-sorts by distance.
class TriggerSensor final : public Sensor {
public:
    static constexpr std::string_view kClassName = "TriggerSensor";
    static constexpr int kExecutionOrder = -100;

    TriggerSensor() = default;

    // One collider of `object` began / stopped touching the trigger (the physics hooks call these).
    // The physics package reports contacts only to enabled components, so a disabled sensor forgets
    // its contacts; objects already inside when it is enabled again count from their next contact.
    void ContactBegan(runtime::GameObject& object);
    void ContactEnded(runtime::GameObject& object);
    // Objects (by collider) touching the trigger now, whether they pass the filter or not.
    size_t ContactCount() const { return mContacts.size(); }

    void OnTriggerEnter(physics::Collider& other) override;
    void OnTriggerExit(physics::Collider& other) override;

    void Update() override { Refresh(); }
    void OnDisable() override;

protected:
    size_t SlotCount() const override { return mDetected.size(); }
    runtime::GameObject* SlotAt(size_t index) const override { return mDetected[index].Get(); }

private:
    struct Contact {
        runtime::Ref<runtime::GameObject> object;
        int colliders = 0;
    };
    // Recomputes the detections from the contacts and raises the events of the difference.
    void Refresh();

    std::vector<Contact> mContacts;
    std::vector<runtime::Ref<runtime::GameObject>> mDetected;  // nearest first
    // Scratch of one refresh (squared distance, object), kept so that a steady refresh allocates
    // nothing.
    std::vector<std::pair<float, runtime::GameObject*>> mNow;
    bool mRefreshing = false;
};

}  // namespace sorvi::sensor
