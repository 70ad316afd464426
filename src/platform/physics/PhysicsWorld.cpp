/*
 * Forwards the public 3D physics calls to detail::World3D, checks layer numbers before they reach
 * it, and registers the fixed-step system that drives Step.
 */
#include "platform/physics/PhysicsWorld.h"

#include <string>

#include "platform/physics/detail/World3D.h"

namespace sorvi::physics {

namespace {
bool ValidLayer(int layer) {
    return layer >= 0 && layer < PhysicsWorld::kLayerCount;
}
}  // namespace

// The system's lambda holds `this` and a reference to the engine, so both must outlive the last
// fixed step that runs it.
PhysicsWorld::PhysicsWorld(runtime::Engine& engine) : mWorld(std::make_unique<detail::World3D>(engine)) {
    engine.AddSystem(runtime::Phase::FixedStep, runtime::system_priority::kPhysics3D, "Physics",
                     [this, &engine] { Step(engine.GetTime().FixedDeltaTime()); });
}

// Defined here because unique_ptr needs the complete World3D to delete it.
PhysicsWorld::~PhysicsWorld() = default;

runtime::Vector3 PhysicsWorld::GetGravity() const {
    return mWorld->gravity;
}

void PhysicsWorld::SetGravity(runtime::Vector3 gravity) {
    mWorld->SetGravity(gravity);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // One bad layer refuses the whole call: (3, 32) leaves layer 3 unchanged too.
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        mWorld->engine.GetLog().Error("PhysicsWorld.IgnoreLayerCollision: layers " + std::to_string(layerA) +
                                      " and " + std::to_string(layerB) +
                                      " must both be 0..31; nothing was changed");
        return;
    }
    mWorld->IgnoreLayers(layerA, layerB, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // An invalid layer reads as not ignored, without an error line.
    return ValidLayer(layerA) && ValidLayer(layerB) && mWorld->LayersIgnored(layerA, layerB);
}

void PhysicsWorld::Step(float seconds) {
    mWorld->Step(seconds);
}

size_t PhysicsWorld::BodyCount() const {
    return mWorld->BodyCount();
}

size_t PhysicsWorld::ContactPairCount() const {
    return mWorld->PairCount();
}

}  // namespace sorvi::physics
