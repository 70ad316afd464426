#pragma once
#include "platform/runtime/Vector3.h"

namespace sorvi::physics::detail {

enum class ShapeKind { Box, Sphere, Capsule, Box2D, Circle2D };

// What a collider asks of its world, before the object's scale is applied.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    runtime::Vector3 center;  // local to the object
    runtime::Vector3 size;    // box edges
    float radius = 0.0f;      // sphere, capsule, circle
    float height = 0.0f;      // capsule, end to end
    int direction = 1;        // capsule axis: 0 X, 1 Y, 2 Z
    bool trigger = false;

    friend bool operator==(const ShapeDesc&, const ShapeDesc&) = default;
};

}  // namespace sorvi::physics::detail
