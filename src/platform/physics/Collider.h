#pragma once
#include <string_view>

#include "platform/physics/detail/ShapeDesc.h"
#include "platform/physics/detail/WorldLink.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Vector3.h"

namespace sorvi::physics {

class Rigidbody;
namespace detail {
struct ColliderEntry;
class World3D;
}  // namespace detail

// Base of the 3D colliders. A collider on an object with an enabled Rigidbody is part of that body;
// without one it is static and follows its transform. Designer fields are plain public members: the
// world reads them at the start of every physics step (and when the collider joins).
class Collider : public runtime::Component {
public:
    // The name a reference to any collider reads as ("reference to Collider"); data names the
    // concrete class of the component it points at.
    static constexpr std::string_view kClassName = "Collider";

    bool isTrigger = false;   // reports trigger contacts and never pushes
    runtime::Vector3 center;  // local to the object, scaled with it

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The Rigidbody this collider is part of, or nullptr while it is static or outside the world.
    Rigidbody* GetAttachedRigidbody() const;
    // Joined to the 3D world (enabled on an active object).
    bool IsInWorld() const { return mLink.Get() != nullptr; }

    // The shape as the designer set it, before scale.
    virtual detail::ShapeDesc DescribeShape() const = 0;

    // The world's record of this collider (internal to the package).
    detail::ColliderEntry* WorldEntry() const { return mLink.Get(); }

protected:
    Collider() = default;
    Collider(const Collider&) = default;

private:
    friend class detail::World3D;
    detail::WorldLink<detail::ColliderEntry> mLink;
};

}  // namespace sorvi::physics
