/*
 * Describes the circle by offset and radius, with the centre's z at zero and no size set.
 */
#include "platform/physics/CircleCollider2D.h"

namespace sorvi::physics {

detail::ShapeDesc CircleCollider2D::DescribeShape() const {
    detail::ShapeDesc d;
    d.kind = detail::ShapeKind::Circle2D;
    d.center = {offset.x, offset.y, 0.0f};
    d.radius = radius;
    d.trigger = isTrigger;
    return d;
}

}  // namespace sorvi::physics
