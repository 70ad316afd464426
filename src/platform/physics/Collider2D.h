#pragma once
#include "platform/physics/detail/ShapeDesc.h"
#include "platform/physics/detail/WorldLink.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Vector2.h"

namespace sorvi::physics {

class Rigidbody2D;
namespace detail {
struct Collider2DEntry;
class World2D;
}  // namespace detail

// Base of the 2D colliders, which work in the plane of the objects' world x and y. Part of the
// object's Rigidbody2D when it has one, static otherwise. Designer fields are read at the start of
// every 2D step.
class Collider2D : public runtime::Component {
public:
    bool isTrigger = false;   // reports trigger contacts (OnTriggerEnter2D/Stay2D/Exit2D) and never pushes
    runtime::Vector2 offset;  // local to the object, scaled with it

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Rigidbody2D* GetAttachedRigidbody() const;
    bool IsInWorld() const { return mLink.Get() != nullptr; }
    virtual detail::ShapeDesc DescribeShape() const = 0;
    // The world's record of this collider (internal to the package).
    detail::Collider2DEntry* WorldEntry() const { return mLink.Get(); }

protected:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;

private:
    friend class detail::World2D;
    detail::WorldLink<detail::Collider2DEntry> mLink;
};

}  // namespace sorvi::physics
