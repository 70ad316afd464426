/*
 * Joins the collider to the 3D world when enabled and takes it out when disabled or destroyed,
 * with mLink as the sign of membership.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/World3D.h"

namespace sorvi::physics {

void Collider::OnEnable() {
    GetEngine().GetService<PhysicsWorld>().Internal().JoinCollider(*this);
}

void Collider::OnDisable() {
    // OnDestroy also comes through here, so a collider that holds no link is not removed again.
    if (IsInWorld()) {
        GetEngine().GetService<PhysicsWorld>().Internal().LeaveCollider(*this);
    }
}

void Collider::OnDestroy() {
    OnDisable();
}

Rigidbody* Collider::GetAttachedRigidbody() const {
    const detail::ColliderEntry* e = mLink.Get();
    return (e != nullptr && e->body != nullptr) ? e->body->rigidbody : nullptr;
}

}  // namespace sorvi::physics
