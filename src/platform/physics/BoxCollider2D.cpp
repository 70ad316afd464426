/*
 * Describes the flat box in the shared 3D form, with z left at zero throughout.
 */
#include "platform/physics/BoxCollider2D.h"

namespace sorvi::physics {

detail::ShapeDesc BoxCollider2D::DescribeShape() const {
    detail::ShapeDesc d;
    d.kind = detail::ShapeKind::Box2D;
    d.center = {offset.x, offset.y, 0.0f};
    d.size = {size.x, size.y, 0.0f};
    d.trigger = isTrigger;
    return d;
}

}  // namespace sorvi::physics
