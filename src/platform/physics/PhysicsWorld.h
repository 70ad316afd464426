#pragma once
#include <cstdint>
#include <memory>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Vector3.h"

namespace sorvi::physics {

class Collider;
class Rigidbody;
namespace detail {
class World3D;
}

// The 3D world of one Engine (`engine.GetService<PhysicsWorld>()`). It steps once per fixed step of the
// engine (after FixedUpdate) and then delivers the contacts of that step, in a fixed order, to every
// live component of both objects: trigger and collision enter, stay and exit.
class PhysicsWorld final : public runtime::Service {
public:
    static constexpr int kLayerCount = 32;

    explicit PhysicsWorld(runtime::Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    runtime::Vector3 GetGravity() const;
    // m/s^2, (0, -9.81, 0) by default.
    void SetGravity(runtime::Vector3 gravity);

    // Objects on layers a and b (0..31, either order) pass through each other and report no contacts
    // while ignored. Takes effect at the next step. A layer outside 0..31 is refused with an error line.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // One step of `seconds`, then its contact events. The engine's fixed-step system calls this.
    void Step(float seconds);

    // Counts for tests and tools: simulated bodies, and contact pairs touching after the last step.
    size_t BodyCount() const;
    size_t ContactPairCount() const;

    // Used by the components.
    detail::World3D& Internal() { return *mWorld; }

private:
    std::unique_ptr<detail::World3D> mWorld;
};

}  // namespace sorvi::physics
