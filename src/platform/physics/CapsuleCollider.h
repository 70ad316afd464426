#pragma once
#include <string_view>

#include "platform/physics/Collider.h"

namespace sorvi::physics {

// A cylinder with hemispherical ends along one local axis.
class CapsuleCollider final : public Collider {
public:
    static constexpr std::string_view kClassName = "CapsuleCollider";

    float radius = 0.5f;  // metres, scaled by the larger scale of the two cross axes
    float height = 2.0f;  // metres end to end, at least twice the radius (shorter reads as a sphere)
    int direction = 1;    // the axis: 0 X, 1 Y, 2 Z; anything else is refused with an error line

    detail::ShapeDesc DescribeShape() const override;
};

}  // namespace sorvi::physics
