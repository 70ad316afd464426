#pragma once

#include <algorithm>
#include <cmath>

namespace sorvi::runtime {

struct Vector2 {
    // Below this magnitude a vector has no usable direction.
    static constexpr float kEpsilon = 1e-5f;

    float x;
    float y;

    constexpr Vector2() : x(0.0f), y(0.0f) {}
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector2 Normalized() const {
        const float m = Magnitude();
        return m < kEpsilon ? Vector2() : *this / m;
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(Vector2 a, Vector2 b) { return (b - a).Magnitude(); }

    // Weighted form rather than a + (b - a) * t so that t = 0 and t = 1 return the endpoints exactly.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a * (1.0f - t) + b * t; }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
    }

    // A negative maxDelta is treated as zero: this never moves away from the target.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        const Vector2 delta = target - current;
        const float distance = delta.Magnitude();
        if (distance <= maxDelta || distance == 0.0f) {
            return target;
        }
        return maxDelta <= 0.0f ? current : current + delta * (maxDelta / distance);
    }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
    friend constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
    friend constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
};

}  // namespace sorvi::runtime
