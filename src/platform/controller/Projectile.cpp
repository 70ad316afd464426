/*
 * Turns the first accepted contact of a shot into one damage delivery. Trigger and collision
 * callbacks both lead to Hit, which filters the struck object and leaves the shot armed when it
 * rejects one. The mHit flag is set on an accepted contact and cleared on enabling, while the
 * lifetime routine runs beside it and is stopped on disabling.
 */
#include "platform/controller/Projectile.h"

#include <cmath>

#include "platform/controller/HitDelivery.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/TextForm.h"
#include "platform/runtime/Transform.h"

namespace sorvi::controller {

void Projectile::OnEnable() {
    mHit = false;
    // Tested before the sign because positive infinity would pass the check for above 0 and start
    // a wait that never ends.
    if (!std::isfinite(lifeTime)) {
        GetEngine().GetLog().Error(Describe() + ": lifeTime " + runtime::FloatText(lifeTime) +
                                   " is not a number; the shot lives until it hits");
    } else if (lifeTime > 0.0f) {
        StartRoutine(Expire(lifeTime));
    }
}

void Projectile::OnDisable() {
    StopAllRoutines();
}

runtime::Routine Projectile::Expire(float seconds) {
    co_await runtime::Seconds(seconds);
    GetEngine().Destroy(GetGameObject());
}

void Projectile::OnTriggerEnter(physics::Collider& other) {
    Hit(other, nullptr);
}

void Projectile::OnCollisionEnter(const physics::Collision& collision) {
    if (collision.collider != nullptr) {
        Hit(*collision.collider, &collision);
    }
}

void Projectile::Hit(physics::Collider& other, const physics::Collision* collision) {
    if (mHit) {
        return;
    }
    runtime::GameObject& struck = other.GetGameObject();
    // A shot built from several objects may touch its own colliders; returning before mHit is set
    // keeps it able to hit something else.
    if (IsInHierarchyOf(struck, GetGameObject())) {
        return;
    }
    if (runtime::Transform* sender = damage.sender.Get();
        sender != nullptr && IsInHierarchyOf(struck, sender->GetGameObject())) {
        return;
    }
    const HitTarget target = FindHitTarget(other);
    if (!HasTargetTag(targetTags, target ? *target.ownerObject : struck)) {
        return;
    }
    // Set before delivery, so a further contact raised while the damage is handled returns at the
    // top.
    mHit = true;
    if (target) {
        const runtime::Vector3 position = HitPosition(target, collision);
        DeliverCopy(GetEngine(), target, damage, [this, &target, position](DamageRecord& copy) {
            if (copy.sender.Get() == nullptr) {
                copy.sender = &GetTransform();
            }
            copy.receiver = &target.ownerObject->GetTransform();
            copy.hitPosition = position;
        });
    }
    if (destroyOnHit) {
        GetEngine().Destroy(GetGameObject());
    }
}

}  // namespace sorvi::controller
