#pragma once

#include <cmath>

#include "platform/runtime/Vector3.h"

namespace sorvi::runtime {

// Rotation as a unit quaternion. Angles are in degrees. Euler angles apply Z (roll) first, then X
// (pitch), then Y (yaw): +90 about X turns Forward to Down, +90 about Y turns Forward to Right.
struct Quaternion {
    float x;
    float y;
    float z;
    float w;

    constexpr Quaternion() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {}; }

    // Identity when axis is (near) zero; axis need not be unit length.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // == AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // Shortest rotation taking the direction of from to that of to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Identity for a zero quaternion, which has no inverse.
    static Quaternion Inverse(Quaternion q);
    // Angle in degrees, 0..180, of the rotation taking a to b.
    static float Angle(Quaternion a, Quaternion b);
    // Shortest-path spherical interpolation, t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegrees (negative counts as 0); returns to once within reach.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

    // Identity when the magnitude is below 1e-5.
    Quaternion Normalized() const;
    // (pitch, yaw, roll) in degrees, each in [0, 360); pitch is in [0, 90] or [270, 360).
    Vector3 EulerAngles() const;

    // (a * b) applied to v == a applied to (b applied to v).
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }

    // q v q^-1, expanded so it costs two cross products.
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }

    // Same rotation, within float noise; q and -q are the same rotation.
    friend bool operator==(Quaternion a, Quaternion b) { return std::fabs(Dot(a, b)) > 1.0f - 1e-6f; }
};

}  // namespace sorvi::runtime
