/*
 * Turns physics contacts into a first hit and timed repeats. An enter callback either opens a
 * record for the struck owner and hits at once, or adds the collider to the record already there;
 * an exit callback takes it out, and the record goes with its last collider. FixedUpdate ages the
 * records and sends repeats through the same Deliver step. The record list is the shared state,
 * and disabling the component empties it.
 */
#include "platform/controller/ContactDamage.h"

#include <algorithm>
#include <cmath>

#include "platform/controller/Damageable.h"
#include "platform/controller/HitDelivery.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace sorvi::controller {

namespace {
// Repeats count up by whole physics steps; this absorbs the float error of adding them up.
constexpr double kIntervalTolerance = 1e-6;
}  // namespace

void ContactDamage::OnTriggerEnter(physics::Collider& other) {
    Began(other, nullptr);
}

void ContactDamage::OnTriggerExit(physics::Collider& other) {
    Ended(other);
}

void ContactDamage::OnCollisionEnter(const physics::Collision& collision) {
    if (collision.collider != nullptr) {
        Began(*collision.collider, &collision);
    }
}

void ContactDamage::OnCollisionExit(const physics::Collision& collision) {
    if (collision.collider != nullptr) {
        Ended(*collision.collider);
    }
}

void ContactDamage::OnDisable() {
    mTouching.clear();
}

void ContactDamage::Began(physics::Collider& other, const physics::Collision* collision) {
    if (IsInHierarchyOf(other.GetGameObject(), GetGameObject())) {
        return;
    }
    const HitTarget target = FindHitTarget(other);
    if (!target || !HasTargetTag(targetTags, *target.ownerObject)) {
        return;
    }
    auto* owner = dynamic_cast<runtime::Component*>(target.owner);
    for (Touch& touch : mTouching) {
        if (touch.owner.Get() == owner) {
            touch.colliders.emplace_back(&other);
            return;  // already touching through another collider
        }
    }
    // The local copy is delivered, not the list element: a hit that disables this component clears
    // mTouching, which would leave a reference into the list dangling.
    Touch touch;
    touch.target = dynamic_cast<runtime::Component*>(target.damageable);
    touch.owner = owner;
    touch.colliders.emplace_back(&other);
    mTouching.push_back(touch);
    const runtime::Vector3 position = HitPosition(target, collision);
    Deliver(touch, &position);
}

void ContactDamage::Ended(const physics::Collider& other) {
    for (auto it = mTouching.begin(); it != mTouching.end(); ++it) {
        auto& colliders = it->colliders;
        auto found =
            std::find_if(colliders.begin(), colliders.end(),
                         [&other](const runtime::Ref<physics::Collider>& c) { return c.Get() == &other; });
        if (found != colliders.end()) {
            colliders.erase(found);
            if (colliders.empty()) {
                mTouching.erase(it);
            }
            return;
        }
    }
}

void ContactDamage::FixedUpdate() {
    // Forget targets that are gone, or whose colliders all are.
    std::erase_if(mTouching, [](Touch& touch) {
        // Dead colliders go first so that the emptiness test below sees only live ones; a
        // destroyed collider therefore cannot keep a contact going.
        std::erase_if(touch.colliders,
                      [](const runtime::Ref<physics::Collider>& c) { return c.Get() == nullptr; });
        return touch.target.Get() == nullptr || touch.owner.Get() == nullptr || touch.colliders.empty();
    });
    // The pruning above still runs for a contact that hurts only once. A NaN or infinite interval
    // counts as no repeats.
    if (!std::isfinite(damageInterval) || damageInterval <= 0.0f) {
        return;
    }
    const double step = GetEngine().GetTime().FixedDeltaTime();
    std::vector<Touch> due;
    for (Touch& touch : mTouching) {
        touch.sinceLast += step;
        if (touch.sinceLast + kIntervalTolerance >= damageInterval) {
            // Subtracting instead of zeroing carries the overshoot, so the average rate holds.
            // With steps of 0.02 and an interval of 0.05, the third step reaches 0.06 and leaves
            // 0.01, and the next hit falls on the fifth step.
            touch.sinceLast -= damageInterval;
            due.push_back(touch);
        }
    }
    // Delivering may disable this component (which forgets every contact): each copy is checked first.
    for (const Touch& touch : due) {
        if (!IsActiveAndEnabled()) {
            break;
        }
        Deliver(touch, nullptr);
    }
}

void ContactDamage::Deliver(const Touch& touch, const runtime::Vector3* hitPosition) {
    runtime::Component* receiving = touch.target.Get();
    runtime::Component* owner = touch.owner.Get();
    // Checked at each delivery because an earlier hit in the same step may have removed or
    // disabled this target. A repeat dropped here is not made up later, since its interval is
    // already subtracted.
    if (receiving == nullptr || owner == nullptr || !receiving->IsActiveAndEnabled()) {
        return;
    }
    HitTarget target;
    target.damageable = dynamic_cast<Damageable*>(receiving);
    target.object = &receiving->GetGameObject();
    target.owner = dynamic_cast<Damageable*>(owner);
    target.ownerObject = &owner->GetGameObject();
    const runtime::Vector3 position = hitPosition != nullptr ? *hitPosition : HitPosition(target, nullptr);
    DeliverCopy(GetEngine(), target, damage, [this, &target, position](DamageRecord& copy) {
        // A sender set on `damage` wins; otherwise this object is named, on the copy only.
        if (copy.sender.Get() == nullptr) {
            copy.sender = &GetTransform();
        }
        copy.receiver = &target.ownerObject->GetTransform();
        copy.hitPosition = position;
    });
}

}  // namespace sorvi::controller
