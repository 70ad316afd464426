#pragma once
// Forward declarations of the tween package, to keep headers cheap to include.

namespace sorvi::tween {
class Tween;
class Tweens;
}  // namespace sorvi::tween
