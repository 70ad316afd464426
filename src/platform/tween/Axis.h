#pragma once
#include <cstdint>

namespace sorvi::tween {

// One component of a position or scale.
enum class Axis : uint8_t { X, Y, Z };

// Whether a position tween works on the world position or the position relative to the parent.
enum class Space : uint8_t { World, Local };

}  // namespace sorvi::tween
