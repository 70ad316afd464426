/*
 * Describes the sphere with its unscaled centre and radius; the object's scale is not applied
 * here.
 */
#include "platform/physics/SphereCollider.h"

namespace sorvi::physics {

detail::ShapeDesc SphereCollider::DescribeShape() const {
    detail::ShapeDesc d;
    d.kind = detail::ShapeKind::Sphere;
    d.center = center;
    d.radius = radius;
    d.trigger = isTrigger;
    return d;
}

}  // namespace sorvi::physics
