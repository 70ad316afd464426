#pragma once
#include <string_view>

#include "platform/physics/Collider.h"

namespace sorvi::physics {

class BoxCollider final : public Collider {
public:
    static constexpr std::string_view kClassName = "BoxCollider";

    runtime::Vector3 size{1.0f, 1.0f, 1.0f};  // edge lengths in metres, before scale (signs ignored)

    detail::ShapeDesc DescribeShape() const override;
};

}  // namespace sorvi::physics
