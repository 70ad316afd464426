#pragma once

#include <algorithm>
#include <cmath>

#include "platform/runtime/Vector2.h"

namespace sorvi::runtime {

// Left-handed axes: X right, Y up, Z forward.
struct Vector3 {
    // Below this magnitude a vector has no usable direction.
    static constexpr float kEpsilon = 1e-5f;

    float x;
    float y;
    float z;

    constexpr Vector3() : x(0.0f), y(0.0f), z(0.0f) {}
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const {
        const float m = Magnitude();
        return m < kEpsilon ? Zero() : *this / m;
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Same formula in either handedness; here Cross(Up, Forward) == Right.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (b - a).Magnitude(); }

    // Unsigned, in degrees, 0..180. atan2 of |cross| and dot rather than acos of a clamped cosine: acos
    // throws away most of the precision near 0 and 180 degrees, atan2 stays accurate and can't go NaN.
    static float Angle(Vector3 from, Vector3 to) {
        const Vector3 a = from.Normalized();
        const Vector3 b = to.Normalized();
        if (a == Zero() || b == Zero()) {
            return 0.0f;
        }
        constexpr float kRadToDeg = 57.295779513f;
        return std::atan2(Cross(a, b).Magnitude(), Dot(a, b)) * kRadToDeg;
    }

    // Removes the planeNormal component; planeNormal need not be unit length.
    static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
        const float sqr = planeNormal.SqrMagnitude();
        if (sqr < kEpsilon * kEpsilon) {
            return vector;
        }
        return vector - planeNormal * (Dot(vector, planeNormal) / sqr);
    }

    // Weighted form rather than a + (b - a) * t so that t = 0 and t = 1 return the endpoints exactly.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a * (1.0f - t) + b * t; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
    }

    // A negative maxDelta is treated as zero: this never moves away from the target.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        const Vector3 delta = target - current;
        const float distance = delta.Magnitude();
        if (distance <= maxDelta || distance == 0.0f) {
            return target;
        }
        return maxDelta <= 0.0f ? current : current + delta * (maxDelta / distance);
    }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
    friend constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
    friend constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

// Vector2 lies in the XY plane.
constexpr Vector3 ToVector3(Vector2 v) {
    return {v.x, v.y, 0.0f};
}
constexpr Vector2 ToVector2(Vector3 v) {
    return {v.x, v.y};
}

}  // namespace sorvi::runtime
