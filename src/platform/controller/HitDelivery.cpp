/*
 * Resolves what a struck collider hits and delivers the damage record to it. FindHitTarget comes
 * first; its result can then be checked for tag and hierarchy, given a position by HitPosition,
 * and passed to DeliverCopy, which copies, adjusts and hands over the record. The functions keep
 * no state of their own between calls.
 */
#include "platform/controller/HitDelivery.h"

#include <algorithm>

#include "platform/controller/DamageReceiver.h"
#include "platform/controller/DamageRules.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace sorvi::controller {

namespace {
// Damageable is a plain interface, so this casts across to Component; the reference form throws
// std::bad_cast for a Damageable that is not one.
runtime::GameObject& ObjectOf(Damageable& damageable) {
    // Every Damageable the pipeline finds was found among an object's components.
    return dynamic_cast<runtime::Component&>(damageable).GetGameObject();
}
}  // namespace

HitTarget FindHitTarget(const physics::Collider& struck) {
    HitTarget target;
    for (const runtime::Transform* t = &struck.GetTransform(); t != nullptr; t = t->GetParent()) {
        runtime::GameObject& object = t->GetGameObject();
        auto* receiver = object.GetComponent<DamageReceiver>();
        if (receiver != nullptr && receiver->IsActiveAndEnabled()) {
            Damageable* owner = receiver->Owner();
            if (owner == nullptr) {
                // An ownerless receiver ends the search: the parents are not tried and the hit has
                // no target.
                return {};
            }
            target.damageable = receiver;
            target.object = &object;
            target.owner = owner;
            target.ownerObject = &ObjectOf(*owner);
            return target;
        }
        // Also reached when the receiver is disabled, so the object's own Damageable is tried
        // before its parent.
        if (Damageable* own = FindOwnDamageable(object)) {
            target.damageable = own;
            target.object = &object;
            target.owner = own;
            target.ownerObject = &object;
            return target;
        }
    }
    return target;
}

bool HasTargetTag(const std::vector<std::string>& tags, const runtime::GameObject& object) {
    return tags.empty() || std::find(tags.begin(), tags.end(), object.GetTag()) != tags.end();
}

bool IsInHierarchyOf(const runtime::GameObject& object, const runtime::GameObject& root) {
    return &object == &root || object.GetTransform().IsChildOf(root.GetTransform());
}

runtime::Vector3 HitPosition(const HitTarget& target, const physics::Collision* collision) {
    if (collision != nullptr && !collision->contacts.empty()) {
        return collision->contacts.front().point;
    }
    return target.object != nullptr ? target.object->GetTransform().GetPosition() : runtime::Vector3{};
}

DamageRecord DeliverCopy(runtime::Engine& engine, const HitTarget& target, const DamageRecord& source,
                         const std::function<void(DamageRecord&)>& prepare) {
    DamageRecord copy = engine.GetService<DamageRules>().Copy(source);
    // The adjustments go onto the finished copy, so a game's copy rule cannot overwrite them and
    // the source stays as it was.
    if (prepare) {
        prepare(copy);
    }
    if (target.damageable != nullptr) {
        target.damageable->TakeDamage(copy);
    }
    return copy;
}

}  // namespace sorvi::controller
