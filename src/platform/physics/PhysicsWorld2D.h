#pragma once
#include <memory>

#include "platform/runtime/Fwd.h"
#include "platform/runtime/Service.h"
#include "platform/runtime/Vector2.h"

namespace sorvi::physics {

namespace detail {
class World2D;
}

// The 2D world of one Engine (`engine.GetService<PhysicsWorld2D>()`), in the plane of world x and y.
// It steps once per fixed step of the engine and then delivers trigger enter, stay and exit, in a
// fixed order, to every live component of both objects.
class PhysicsWorld2D final : public runtime::Service {
public:
    explicit PhysicsWorld2D(runtime::Engine& engine);
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    runtime::Vector2 GetGravity() const;
    void SetGravity(runtime::Vector2 gravity);  // m/s^2, (0, -9.81) by default

    void Step(float seconds);
    size_t BodyCount() const;
    size_t TriggerPairCount() const;

    detail::World2D& Internal() { return *mWorld; }

private:
    std::unique_ptr<detail::World2D> mWorld;
};

}  // namespace sorvi::physics
