#pragma once
#include <string_view>

#include "platform/physics/Collider2D.h"

namespace sorvi::physics {

class CircleCollider2D final : public Collider2D {
public:
    static constexpr std::string_view kClassName = "CircleCollider2D";

    float radius = 0.5f;  // metres, scaled by the larger of the object's x and y scale

    detail::ShapeDesc DescribeShape() const override;
};

}  // namespace sorvi::physics
