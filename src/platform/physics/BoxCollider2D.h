#pragma once
#include <string_view>

#include "platform/physics/Collider2D.h"

namespace sorvi::physics {

class BoxCollider2D final : public Collider2D {
public:
    static constexpr std::string_view kClassName = "BoxCollider2D";

    runtime::Vector2 size{1.0f, 1.0f};  // edge lengths in metres, before scale (signs ignored)

    detail::ShapeDesc DescribeShape() const override;
};

}  // namespace sorvi::physics
