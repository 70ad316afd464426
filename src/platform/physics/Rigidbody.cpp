/*
 * Ties a component to its Bullet body and sends reads and writes to whichever of the two holds the
 * state. Enabling asks World3D to join the body and disabling to let it go; while joined, mLink
 * yields a BodyEntry and calls act on Bullet. Without an entry, mVelocity and mAngularVelocity
 * hold the motion instead. Velocity setters and AddForce run SyncBody on a joined body before they
 * touch it, so edited designer fields already count.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/World3D.h"
#include "platform/runtime/Transform.h"

namespace sorvi::physics {

using runtime::Vector3;

namespace {
btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// Zeroes the frozen world axes of a linear velocity or, with `rotation`, an angular one:
// FreezePositionY turns (1, 2, 3) into (1, 0, 3).
Vector3 Freeze(Vector3 v, RigidbodyConstraints c, bool rotation) {
    using RC = RigidbodyConstraints;
    const RC x = rotation ? RC::FreezeRotationX : RC::FreezePositionX;
    const RC y = rotation ? RC::FreezeRotationY : RC::FreezePositionY;
    const RC z = rotation ? RC::FreezeRotationZ : RC::FreezePositionZ;
    return {HasAll(c, x) ? 0.0f : v.x, HasAll(c, y) ? 0.0f : v.y, HasAll(c, z) ? 0.0f : v.z};
}
}  // namespace

void Rigidbody::OnEnable() {
    GetEngine().GetService<PhysicsWorld>().Internal().JoinBody(*this);
}

void Rigidbody::OnDisable() {
    // Tested because OnDestroy also comes through here, possibly after the body has already left.
    if (IsInWorld()) {
        GetEngine().GetService<PhysicsWorld>().Internal().LeaveBody(*this);
    }
}

void Rigidbody::OnDestroy() {
    OnDisable();
}

Vector3 Rigidbody::GetVelocity() const {
    const detail::BodyEntry* e = mLink.Get();
    if (e == nullptr) {
        // The stored velocity is hidden, not cleared, so it reads again once isKinematic is turned
        // off.
        return isKinematic ? Vector3() : mVelocity;
    }
    if (!e->kinematic && !e->body->isActive()) {
        return Vector3();  // asleep: at rest, exactly
    }
    return FromBt(e->body->getLinearVelocity());
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    detail::BodyEntry* e = mLink.Get();
    if (e == nullptr) {
        mVelocity = Freeze(velocity, constraints, false);
        return;
    }
    // Must come before the checks below: e->kinematic and e->constraints would otherwise miss
    // fields edited since the last step.
    GetEngine().GetService<PhysicsWorld>().Internal().SyncBody(*e);
    if (e->kinematic) {
        return;
    }
    e->body->setLinearVelocity(ToBt(Freeze(velocity, e->constraints, false)));
    // Bullet does not move a sleeping body, so a new velocity needs the wake-up to take effect.
    e->body->activate(true);
}

Vector3 Rigidbody::GetAngularVelocity() const {
    const detail::BodyEntry* e = mLink.Get();
    if (e == nullptr) {
        return isKinematic ? Vector3() : mAngularVelocity;
    }
    if (!e->kinematic && !e->body->isActive()) {
        return Vector3();
    }
    return FromBt(e->body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
    detail::BodyEntry* e = mLink.Get();
    if (e == nullptr) {
        mAngularVelocity = Freeze(angularVelocity, constraints, true);
        return;
    }
    GetEngine().GetService<PhysicsWorld>().Internal().SyncBody(*e);
    if (e->kinematic) {
        return;
    }
    e->body->setAngularVelocity(ToBt(Freeze(angularVelocity, e->constraints, true)));
    e->body->activate(true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    detail::BodyEntry* e = mLink.Get();
    if (e == nullptr) {
        // Outside the world only the immediate modes have something to change.
        if (!isKinematic && mode == ForceMode::VelocityChange) {
            mVelocity = Freeze(mVelocity + force, constraints, false);
        } else if (!isKinematic && mode == ForceMode::Impulse && mass > 0.0f) {
            // 6 N s on 2 kg adds 3 m/s; the mass test above keeps zero out of the division.
            mVelocity = Freeze(mVelocity + force / mass, constraints, false);
        }
        return;
    }
    GetEngine().GetService<PhysicsWorld>().Internal().SyncBody(*e);
    if (e->kinematic) {
        return;
    }
    btRigidBody& body = *e->body;
    // Bullet applies the linear factor (the frozen axes) inside each of these.
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides the force by the mass, so multiplying first cancels it: 3 m/s^2 on 2
            // kg goes in as 6 N.
            body.applyCentralForce(ToBt(force * e->mass));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            // setLinearVelocity takes its vector as given, so the linear factor is multiplied in
            // here; an axis with factor 0 gains nothing.
            body.setLinearVelocity(body.getLinearVelocity() + ToBt(force) * body.getLinearFactor());
            break;
    }
    body.activate(true);
}

bool Rigidbody::IsSleeping() const {
    const detail::BodyEntry* e = mLink.Get();
    // A kinematic body, or one outside the world, never counts as sleeping.
    return e != nullptr && !e->kinematic && !e->body->isActive();
}

void Rigidbody::Sleep() {
    detail::BodyEntry* e = mLink.Get();
    if (e == nullptr || e->kinematic) {
        return;
    }
    // Cleared first, because Bullet keeps the velocities of a sleeping body and it would move off
    // with them on waking.
    e->body->setLinearVelocity(btVector3(0, 0, 0));
    e->body->setAngularVelocity(btVector3(0, 0, 0));
    e->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (detail::BodyEntry* e = mLink.Get(); e != nullptr && !e->kinematic) {
        e->body->activate(true);
    }
}

void Rigidbody::SetPosition(Vector3 position) {
    GetTransform().SetPosition(position);
    if (detail::BodyEntry* e = mLink.Get()) {
        btTransform pose = e->body->getWorldTransform();
        // Read back from the transform, so the entry and the body get the position the transform
        // really reports.
        e->writtenPosition = GetTransform().GetPosition();
        pose.setOrigin(ToBt(e->writtenPosition));
        e->body->setWorldTransform(pose);
        // Bullet interpolates from this second pose; left behind, the jump could be taken for
        // motion.
        e->body->setInterpolationWorldTransform(pose);
        e->body->activate(true);
    }
}

void Rigidbody::SetRotation(runtime::Quaternion rotation) {
    GetTransform().SetRotation(rotation);
    if (detail::BodyEntry* e = mLink.Get()) {
        // Starting from the current pose keeps the body's origin, as only the rotation is
        // replaced.
        btTransform pose = e->body->getWorldTransform();
        e->writtenRotation = GetTransform().GetRotation();
        const runtime::Quaternion q = e->writtenRotation;
        pose.setRotation(btQuaternion(q.x, q.y, q.z, q.w));
        e->body->setWorldTransform(pose);
        e->body->setInterpolationWorldTransform(pose);
        e->body->activate(true);
    }
}

}  // namespace sorvi::physics
