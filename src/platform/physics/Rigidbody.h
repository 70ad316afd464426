#pragma once
#include <string_view>

#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidbodyConstraints.h"
#include "platform/physics/detail/WorldLink.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Vector3.h"

namespace sorvi::physics {

namespace detail {
struct BodyEntry;
class World3D;
}  // namespace detail

// A simulated body made of the colliders on its object. Dynamic bodies write their pose to the
// transform after every physics step; kinematic ones follow their transform (moved by tweens, agents or
// teleports) and push dynamic bodies. The designer fields are plain public members, applied at the
// start of every physics step and before any call below that needs them.
class Rigidbody final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Rigidbody";

    float mass = 1.0f;          // kg, above 0 (anything else is refused with an error line)
    float drag = 0.0f;          // 1/s: each step scales velocity by max(0, 1 - drag * dt)
    float angularDrag = 0.05f;  // 1/s, the same for angular velocity
    bool useGravity = true;
    bool isKinematic = false;  // follows its transform; forces and set velocities are ignored
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // m/s. Exactly zero while the body sleeps; a kinematic body reads the speed of its last move.
    runtime::Vector3 GetVelocity() const;
    // Frozen axes stay at zero. Wakes the body.
    void SetVelocity(runtime::Vector3 velocity);
    // rad/s about each world axis.
    runtime::Vector3 GetAngularVelocity() const;
    void SetAngularVelocity(runtime::Vector3 angularVelocity);
    // See ForceMode for units. Ignored on a kinematic body. Wakes the body.
    void AddForce(runtime::Vector3 force, ForceMode mode = ForceMode::Force);

    // A body that has stayed nearly still for a while sleeps: it stops moving, reads zero velocity
    // and wakes when touched, pushed or moved.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // Teleports the object and its body (world space); velocity is kept.
    void SetPosition(runtime::Vector3 position);
    void SetRotation(runtime::Quaternion rotation);

    bool IsInWorld() const { return mLink.Get() != nullptr; }

private:
    friend class detail::World3D;
    detail::WorldLink<detail::BodyEntry> mLink;
    // Kept while the body is outside the world, and carried into it when it joins.
    runtime::Vector3 mVelocity;
    runtime::Vector3 mAngularVelocity;
};

}  // namespace sorvi::physics
