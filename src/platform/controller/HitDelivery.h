#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/controller/DamageRecord.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Vector3.h"

namespace sorvi::physics {
class Collider;
struct Collision;
}  // namespace sorvi::physics

namespace sorvi::controller {

class Damageable;

// The target of a struck collider, as FindHitTarget resolves it.
struct HitTarget {
    // Receives the delivered copy: a DamageReceiver on the struck body part, or the Damageable itself.
    Damageable* damageable = nullptr;
    // `damageable`'s object: where the hit lands when the contact has no point.
    runtime::GameObject* object = nullptr;
    // The Damageable that takes the last copy (a receiver's owner, otherwise `damageable`) and its
    // object. Once-per-swing and tag checks are made on these.
    Damageable* owner = nullptr;
    runtime::GameObject* ownerObject = nullptr;

    explicit operator bool() const { return damageable != nullptr && owner != nullptr; }
};

// Walks from the struck collider's object up through its parents to the first object that carries an
// enabled Damageable; there a DamageReceiver comes before any other Damageable. Empty when nothing up
// the chain takes hits, or when the receiver found has no owner (it writes an error line).
HitTarget FindHitTarget(const physics::Collider& struck);

// True when `tags` is empty or holds the object's tag.
bool HasTargetTag(const std::vector<std::string>& tags, const runtime::GameObject& object);

// True when `object` is `root` or lies below it.
bool IsInHierarchyOf(const runtime::GameObject& object, const runtime::GameObject& root);

// Where a hit lands: the first contact point of `collision` when it has one, otherwise the target's
// world position.
runtime::Vector3 HitPosition(const HitTarget& target, const physics::Collision* collision);

// The shared last step of every hit: makes one copy of `source` through the engine's DamageRules,
// lets `prepare` adjust it (sender, receiver, hit position, a percentage), and delivers it to
// `target.damageable`. Returns the delivered copy.
DamageRecord DeliverCopy(runtime::Engine& engine, const HitTarget& target, const DamageRecord& source,
                         const std::function<void(DamageRecord&)>& prepare);

}  // namespace sorvi::controller
