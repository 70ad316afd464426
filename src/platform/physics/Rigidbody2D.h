#pragma once
#include <string_view>

#include "platform/physics/ForceMode.h"
#include "platform/physics/detail/WorldLink.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Vector2.h"

namespace sorvi::physics {

namespace detail {
struct Object2DEntry;
class World2D;
}  // namespace detail

// A dynamic 2D body made of the 2D colliders on its object. It moves the object's world x, y and its
// turn about z after every 2D step; setting the transform teleports it. Designer fields are applied at
// the start of every 2D step and before any call below.
class Rigidbody2D final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Rigidbody2D";

    float mass = 1.0f;          // kg, above 0 (anything else is refused with an error line)
    float gravityScale = 1.0f;  // times the 2D world's gravity

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    runtime::Vector2 GetVelocity() const;  // m/s
    void SetVelocity(runtime::Vector2 velocity);
    // Force in newtons spread over the next step, or an impulse in newton-seconds at once. Wakes the body.
    void AddForce(runtime::Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    bool IsSleeping() const;
    bool IsInWorld() const { return mLink.Get() != nullptr; }

private:
    friend class detail::World2D;
    detail::WorldLink<detail::Object2DEntry> mLink;
    runtime::Vector2 mVelocity;  // kept while outside the world
};

}  // namespace sorvi::physics
