/*
 * Ties a component to its Box2D body through mLink: World2D joins it on enable and lets it go on
 * disable. Velocity and force calls act on the body while there is one, and mVelocity holds the
 * motion otherwise.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/detail/World2D.h"

namespace sorvi::physics {

using runtime::Vector2;

void Rigidbody2D::OnEnable() {
    GetEngine().GetService<PhysicsWorld2D>().Internal().JoinBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (IsInWorld()) {
        GetEngine().GetService<PhysicsWorld2D>().Internal().LeaveBody(*this);
    }
}

void Rigidbody2D::OnDestroy() {
    OnDisable();
}

Vector2 Rigidbody2D::GetVelocity() const {
    const detail::Object2DEntry* e = mLink.Get();
    // An entry may have no body, so both are tested before use.
    if (e == nullptr || e->body == nullptr) {
        return mVelocity;
    }
    const b2Vec2 v = e->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    detail::Object2DEntry* e = mLink.Get();
    if (e == nullptr || e->body == nullptr) {
        mVelocity = velocity;
        return;
    }
    e->body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
    // Box2D wakes a body by itself only for a nonzero velocity; this covers zero too.
    e->body->SetAwake(true);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    detail::Object2DEntry* e = mLink.Get();
    if (e == nullptr || e->body == nullptr) {
        // Without a body, an impulse of 6 N s on 2 kg adds 3 m/s at once, while a Force has no
        // step to act over and is dropped.
        if (mode == ForceMode2D::Impulse && mass > 0.0f) {
            mVelocity = mVelocity + force / mass;
        }
        return;
    }
    GetEngine().GetService<PhysicsWorld2D>().Internal().SyncBody(*e);
    if (mode == ForceMode2D::Force) {
        e->body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    } else {
        e->body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    }
}

bool Rigidbody2D::IsSleeping() const {
    const detail::Object2DEntry* e = mLink.Get();
    return e != nullptr && e->body != nullptr && !e->body->IsAwake();
}

}  // namespace sorvi::physics
