#pragma once
#include <string_view>

#include "platform/physics/Collider.h"

namespace sorvi::physics {

class SphereCollider final : public Collider {
public:
    static constexpr std::string_view kClassName = "SphereCollider";

    float radius = 0.5f;  // metres, scaled by the largest axis of the object's scale

    detail::ShapeDesc DescribeShape() const override;
};

}  // namespace sorvi::physics
