#include "platform/runtime/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace sorvi::runtime {
namespace {

// The float types store the results; the intermediate trigonometry runs in double so that long
// chains (matrix to quaternion, Euler decomposition) don't accumulate float rounding.
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

// cos(pitch) below this counts as looking straight up or down, where yaw and roll turn about the same
// axis. It sits well above the noise of a float quaternion built at exactly +-90 degrees (~1e-7) and
// snapping pitch to the pole costs under 2e-4 degrees.
constexpr double kPoleCos = 3e-6;

struct D3 {
    double x, y, z;
};

D3 ToD3(Vector3 v) {
    return {v.x, v.y, v.z};
}
double Dot3(D3 a, D3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
double Length3(D3 v) {
    return std::sqrt(Dot3(v, v));
}
D3 Cross3(D3 a, D3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
D3 Scaled3(D3 v, double s) {
    return {v.x * s, v.y * s, v.z * s};
}

// Normalises in double before rounding to float. The caller guarantees a non-zero input.
Quaternion MakeUnit(double x, double y, double z, double w) {
    const double n = std::sqrt(x * x + y * y + z * z + w * w);
    return {static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n),
            static_cast<float>(w / n)};
}

// Rotation whose columns are the orthonormal basis right, up, forward (images of X, Y, Z).
Quaternion FromBasis(D3 r, D3 u, D3 f) {
    const double trace = r.x + u.y + f.z;
    // Divide by the largest of 4w^2, 4x^2, 4y^2, 4z^2 to stay away from cancellation.
    if (trace > 0.0) {
        const double s = 2.0 * std::sqrt(trace + 1.0);
        return MakeUnit((u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25 * s);
    }
    if (r.x > u.y && r.x > f.z) {
        const double s = 2.0 * std::sqrt(1.0 + r.x - u.y - f.z);
        return MakeUnit(0.25 * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s);
    }
    if (u.y > f.z) {
        const double s = 2.0 * std::sqrt(1.0 + u.y - r.x - f.z);
        return MakeUnit((u.x + r.y) / s, 0.25 * s, (f.y + u.z) / s, (f.x - r.z) / s);
    }
    const double s = 2.0 * std::sqrt(1.0 + f.z - r.x - u.y);
    return MakeUnit((f.x + r.z) / s, (f.y + u.z) / s, 0.25 * s, (r.y - u.x) / s);
}

float Wrap360(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d < 0.0) {
        d += 360.0;
    }
    float f = static_cast<float>(d);
    // Rounding to float can land on 360 itself; also folds -0 into +0.
    if (f >= 360.0f || f == 0.0f) {
        f = 0.0f;
    }
    return f;
}

Quaternion SlerpUnclamped(Quaternion qa, Quaternion qb, double t) {
    const double an = std::sqrt(static_cast<double>(Quaternion::Dot(qa, qa)));
    const double bn = std::sqrt(static_cast<double>(Quaternion::Dot(qb, qb)));
    double a[4] = {qa.x / an, qa.y / an, qa.z / an, qa.w / an};
    double b[4] = {qb.x / bn, qb.y / bn, qb.z / bn, qb.w / bn};
    // b and -b are the same rotation; take the one on a's side for the short way round.
    if (a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3] < 0.0) {
        for (double& c : b) {
            c = -c;
        }
    }
    double diff = 0.0;
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) {
        diff += (a[i] - b[i]) * (a[i] - b[i]);
        sum += (a[i] + b[i]) * (a[i] + b[i]);
    }
    // Arc between the two unit 4-vectors, accurate even when they nearly coincide.
    const double theta = 2.0 * std::atan2(std::sqrt(diff), std::sqrt(sum));
    double wa = 1.0 - t;
    double wb = t;
    if (theta > 1e-9) {
        const double s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return MakeUnit(wa * a[0] + wb * b[0], wa * a[1] + wb * b[1], wa * a[2] + wb * b[2],
                    wa * a[3] + wb * b[3]);
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const D3 a = ToD3(axis);
    const double length = Length3(a);
    if (length < Vector3::kEpsilon) {
        return Identity();
    }
    const double half = 0.5 * degrees * kDegToRad;
    const double s = std::sin(half) / length;
    return {static_cast<float>(a.x * s), static_cast<float>(a.y * s), static_cast<float>(a.z * s),
            static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // Closed form of Y(yaw) * X(pitch) * Z(roll) on half angles.
    const double hx = 0.5 * x * kDegToRad;
    const double hy = 0.5 * y * kDegToRad;
    const double hz = 0.5 * z * kDegToRad;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const D3 f0 = ToD3(forward);
    const double fn = Length3(f0);
    if (fn < Vector3::kEpsilon) {
        return Identity();
    }
    const D3 f = Scaled3(f0, 1.0 / fn);
    const D3 u = ToD3(up);
    const double un = Length3(u);
    const D3 r0 = Cross3(u, f);
    const double rn = Length3(r0);
    // When up is zero or parallel to forward every roll is equally close to it. Fall back to the
    // shortest turn from Forward: it keeps the result continuous with a level look, e.g. looking
    // straight Up gives up = Back and straight Down gives up = Forward.
    if (un < Vector3::kEpsilon || rn <= 1e-6 * un) {
        return FromToRotation(Vector3::Forward(), forward);
    }
    const D3 r = Scaled3(r0, 1.0 / rn);
    return FromBasis(r, Cross3(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const D3 a = ToD3(from);
    const D3 b = ToD3(to);
    const double la = Length3(a);
    const double lb = Length3(b);
    if (la < Vector3::kEpsilon || lb < Vector3::kEpsilon) {
        return Identity();
    }
    const double lengths = la * lb;
    // Half-way quaternion (a x b, |a||b| + a.b); valid without normalising a and b first.
    const D3 c = Cross3(a, b);
    const double w = lengths + Dot3(a, b);
    if (std::sqrt(Dot3(c, c) + w * w) > 1e-9 * lengths) {
        return MakeUnit(c.x, c.y, c.z, w);
    }
    // Opposite directions: half turn about an axis perpendicular to from. Prefer Up, so that
    // Forward -> Back is a yaw; a vertical from uses Right instead.
    const D3 n = Scaled3(a, 1.0 / la);
    D3 axis = {-n.x * n.y, 1.0 - n.y * n.y, -n.z * n.y};  // Up minus its component along n
    if (Length3(axis) < 1e-3) {
        axis = {1.0 - n.x * n.x, -n.y * n.x, -n.z * n.x};  // Right minus its component along n
    }
    return MakeUnit(axis.x, axis.y, axis.z, 0.0);
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (n == 0.0f) {
        return Identity();
    }
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // Angle of a^-1 * b from its own half angle; atan2 keeps small angles exact where acos of the dot
    // product would not.
    const double ax = -a.x, ay = -a.y, az = -a.z, aw = a.w;
    const double rx = aw * b.x + ax * b.w + ay * b.z - az * b.y;
    const double ry = aw * b.y - ax * b.z + ay * b.w + az * b.x;
    const double rz = aw * b.z + ax * b.y - ay * b.x + az * b.w;
    const double rw = aw * b.w - ax * b.x - ay * b.y - az * b.z;
    const double half = std::atan2(std::sqrt(rx * rx + ry * ry + rz * rz), std::fabs(rw));
    return static_cast<float>(2.0 * half * kRadToDeg);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, std::clamp(static_cast<double>(t), 0.0, 1.0));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    const float step = std::max(maxDegrees, 0.0f);
    if (angle <= step) {
        return to;
    }
    return SlerpUnclamped(from, to, static_cast<double>(step) / angle);
}

Quaternion Quaternion::Normalized() const {
    const double n = std::sqrt(static_cast<double>(Dot(*this, *this)));
    if (n < Vector3::kEpsilon) {
        return Identity();
    }
    return MakeUnit(x, y, z, w);
}

Vector3 Quaternion::EulerAngles() const {
    const double n = std::sqrt(static_cast<double>(Dot(*this, *this)));
    if (n < Vector3::kEpsilon) {
        return Vector3::Zero();
    }
    const double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    // Entries of the rotation matrix M = Y(yaw) X(pitch) Z(roll), where
    // m12 = -sin(pitch), (m02, m22) = cos(pitch) (sin, cos)(yaw), (m10, m11) = cos(pitch) (sin, cos)(roll).
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double cosPitch = std::hypot(m10, m11);
    if (cosPitch < kPoleCos) {
        // At the pole only yaw - roll (pitch +90) or yaw + roll (pitch -90) is defined; all of it
        // goes to yaw, read from the first column: (m00, m20) = (cos, -sin)(yaw) once roll is 0.
        const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        const double m20 = 2.0 * (qx * qz - qw * qy);
        const double pitch = m12 < 0.0 ? 90.0 : -90.0;
        return {Wrap360(pitch), Wrap360(std::atan2(-m20, m00) * kRadToDeg), 0.0f};
    }
    return {Wrap360(std::atan2(-m12, cosPitch) * kRadToDeg), Wrap360(std::atan2(m02, m22) * kRadToDeg),
            Wrap360(std::atan2(m10, m11) * kRadToDeg)};
}

}  // namespace sorvi::runtime
