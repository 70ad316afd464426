/*
 * Describes the capsule before scale; direction is passed on as it stands, even outside 0 to 2.
 */
#include "platform/physics/CapsuleCollider.h"

namespace sorvi::physics {

detail::ShapeDesc CapsuleCollider::DescribeShape() const {
    detail::ShapeDesc d;
    d.kind = detail::ShapeKind::Capsule;
    d.center = center;
    d.radius = radius;
    d.height = height;
    d.direction = direction;
    d.trigger = isTrigger;
    return d;
}

}  // namespace sorvi::physics
