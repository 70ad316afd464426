/*
 * Ties a 2D collider's membership of the 2D world to its enabling, disabling and destruction.
 */
#include "platform/physics/Collider2D.h"

#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/detail/World2D.h"

namespace sorvi::physics {

void Collider2D::OnEnable() {
    GetEngine().GetService<PhysicsWorld2D>().Internal().JoinCollider(*this);
}

void Collider2D::OnDisable() {
    // Without a link there is nothing to leave, as when OnDestroy follows an earlier OnDisable.
    if (IsInWorld()) {
        GetEngine().GetService<PhysicsWorld2D>().Internal().LeaveCollider(*this);
    }
}

void Collider2D::OnDestroy() {
    OnDisable();
}

Rigidbody2D* Collider2D::GetAttachedRigidbody() const {
    const detail::Collider2DEntry* e = mLink.Get();
    // The owner is read without a null test, so an entry must have one while it is linked.
    return e != nullptr ? e->owner->rigidbody : nullptr;
}

}  // namespace sorvi::physics
