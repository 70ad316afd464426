#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/controller/DamageRecord.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace sorvi::controller {

class Damageable;

// Hurts what touches its object's colliders (spikes, fire, a monster's body): when a contact with a
// target begins (collision or trigger enter), one copy of `damage` is delivered to the target, and
// then one more every `damageInterval` seconds of physics steps while any of the target's colliders
// stays in contact. A target touching with several colliders counts once. `damageInterval` 0 or less
// hurts once per contact. Objects whose tag is not in `targetTags` (when it is not empty) are not
// hurt; neither is this object or anything below it.
class ContactDamage : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "ContactDamage";

    DamageRecord damage;
    float damageInterval = 1.0f;  // seconds
    std::vector<std::string> targetTags;

    ContactDamage() = default;

    // Targets in contact now.
    size_t TouchingCount() const { return mTouching.size(); }

    void FixedUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter(physics::Collider& other) override;
    void OnTriggerExit(physics::Collider& other) override;
    void OnCollisionEnter(const physics::Collision& collision) override;
    void OnCollisionExit(const physics::Collision& collision) override;

private:
    struct Touch {
        runtime::Ref<runtime::Component> target;  // the Damageable that receives the copies
        runtime::Ref<runtime::Component> owner;   // the one that takes the last copy: the target's identity
        std::vector<runtime::Ref<physics::Collider>> colliders;
        double sinceLast = 0.0;  // seconds of physics steps since the last copy
    };

    void Began(physics::Collider& other, const physics::Collision* collision);
    void Ended(const physics::Collider& other);
    void Deliver(const Touch& touch, const runtime::Vector3* hitPosition);

    std::vector<Touch> mTouching;
};

}  // namespace sorvi::controller
