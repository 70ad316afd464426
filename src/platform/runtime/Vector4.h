/*
 * Four-component float vector arithmetic in which w is treated just like x, y and z, with no
 * perspective divide. Everything works on values and returns a new vector, so no call changes its
 * operands. Length-based helpers build on SqrMagnitude, and the interpolation helpers on the
 * operators at the end.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace sorvi::runtime {

struct Vector4 {
    // Below this magnitude a vector has no usable direction.
    static constexpr float kEpsilon = 1e-5f;

    float x;
    float y;
    float z;
    float w;

    constexpr Vector4() : x(0.0f), y(0.0f), z(0.0f), w(0.0f) {}
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector4 Normalized() const {
        const float m = Magnitude();
        // The zero vector stands for "no direction"; the early test also keeps a zero length out
        // of the division.
        return m < kEpsilon ? Vector4() : *this / m;
    }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static float Distance(Vector4 a, Vector4 b) { return (b - a).Magnitude(); }

    // Weighted form rather than a + (b - a) * t so that t = 0 and t = 1 return the endpoints exactly.
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a * (1.0f - t) + b * t; }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        // With t = 1.5 this returns b, where LerpUnclamped would carry on past it.
        return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
    }

    // A negative maxDelta is treated as zero: this never moves away from the target.
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDelta) {
        const Vector4 delta = target - current;
        const float distance = delta.Magnitude();
        // Returning target itself, not a computed point, lets repeated steps land on it exactly,
        // without overshoot or rounding residue.
        if (distance <= maxDelta || distance == 0.0f) {
            return target;
        }
        // Distance 10 and maxDelta 4 scale delta by 0.4, a step of length 4.
        return maxDelta <= 0.0f ? current : current + delta * (maxDelta / distance);
    }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(Vector4 v) { return {-v.x, -v.y, -v.z, -v.w}; }
    friend constexpr Vector4 operator*(Vector4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
    friend constexpr Vector4 operator*(float s, Vector4 v) { return v * s; }
    friend constexpr Vector4 operator/(Vector4 v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
    // Exact comparison without tolerance: a NaN component makes a vector unequal even to itself.
    friend constexpr bool operator==(Vector4 a, Vector4 b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

}  // namespace sorvi::runtime
