/*
 * Forwards the public 2D physics calls to detail::World2D and registers the fixed-step system that
 * drives Step.
 */
#include "platform/physics/PhysicsWorld2D.h"

#include "platform/physics/detail/World2D.h"

namespace sorvi::physics {

// The delta time is read inside the lambda at each run, not captured once at construction.
PhysicsWorld2D::PhysicsWorld2D(runtime::Engine& engine) : mWorld(std::make_unique<detail::World2D>(engine)) {
    engine.AddSystem(runtime::Phase::FixedStep, runtime::system_priority::kPhysics2D, "Physics 2D",
                     [this, &engine] { Step(engine.GetTime().FixedDeltaTime()); });
}

// unique_ptr needs the complete World2D here to delete it.
PhysicsWorld2D::~PhysicsWorld2D() = default;

runtime::Vector2 PhysicsWorld2D::GetGravity() const {
    return mWorld->GetGravity();
}

void PhysicsWorld2D::SetGravity(runtime::Vector2 gravity) {
    mWorld->SetGravity(gravity);
}

void PhysicsWorld2D::Step(float seconds) {
    mWorld->Step(seconds);
}

size_t PhysicsWorld2D::BodyCount() const {
    return mWorld->BodyCount();
}

size_t PhysicsWorld2D::TriggerPairCount() const {
    return mWorld->PairCount();
}

}  // namespace sorvi::physics
