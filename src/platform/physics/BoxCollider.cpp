/*
 * Describes the box by its centre and full edge lengths; no scale is applied here.
 */
#include "platform/physics/BoxCollider.h"

namespace sorvi::physics {

detail::ShapeDesc BoxCollider::DescribeShape() const {
    detail::ShapeDesc d;
    d.kind = detail::ShapeKind::Box;
    d.center = center;
    d.size = size;
    d.trigger = isTrigger;
    return d;
}

}  // namespace sorvi::physics
