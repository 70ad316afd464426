/*
 * Checks the arithmetic, interpolation and geometry of the vector and colour types. Vector2,
 * Vector3 and Vector4 share one set of typed tests: Dim turns an array of four floats into the
 * vector under test and back, so a single table serves all three and the parts a vector lacks fall
 * away. Cross product, angle and plane projection are tested for Vector3 alone, and Color has its
 * own tests at the end.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/runtime/Color.h"
#include "platform/runtime/Vector2.h"
#include "platform/runtime/Vector3.h"
#include "platform/runtime/Vector4.h"

namespace sorvi::runtime {
namespace {

using Parts = std::array<float, 4>;

// Lets one typed suite drive all three vector types; unused trailing parts are zero.
template <class V>
struct Dim;
// Make ignores the parts past kCount and Get fills them with zeros, so a test can write four
// values whichever vector it runs for.
template <>
struct Dim<Vector2> {
    static constexpr int kCount = 2;
    static Vector2 Make(Parts p) { return {p[0], p[1]}; }
    static Parts Get(Vector2 v) { return {v.x, v.y, 0.0f, 0.0f}; }
};
template <>
struct Dim<Vector3> {
    static constexpr int kCount = 3;
    static Vector3 Make(Parts p) { return {p[0], p[1], p[2]}; }
    static Parts Get(Vector3 v) { return {v.x, v.y, v.z, 0.0f}; }
};
template <>
struct Dim<Vector4> {
    static constexpr int kCount = 4;
    static Vector4 Make(Parts p) { return {p[0], p[1], p[2], p[3]}; }
    static Parts Get(Vector4 v) { return {v.x, v.y, v.z, v.w}; }
};

// Compares only the first kCount parts, so a table may hold values in the others that a shorter
// vector never sees.
template <class V>
void ExpectNear(V actual, Parts expected, float tolerance = 1e-5f) {
    const Parts got = Dim<V>::Get(actual);
    for (int i = 0; i < Dim<V>::kCount; ++i) {
        EXPECT_NEAR(got[i], expected[i], tolerance) << "component " << i;
    }
}

template <class V>
class VectorTypes : public ::testing::Test {};
using AllVectors = ::testing::Types<Vector2, Vector3, Vector4>;
// Runs each TYPED_TEST below once per vector type.
TYPED_TEST_SUITE(VectorTypes, AllVectors);

TYPED_TEST(VectorTypes, ArithmeticWorksPerComponent) {
    using D = Dim<TypeParam>;
    const TypeParam a = D::Make({1, 2, 3, 4});
    // Ten times a, which the expectations below build on: b - a is 9a, and b / 10 is a exactly.
    const TypeParam b = D::Make({10, 20, 30, 40});
    EXPECT_EQ(a + b, D::Make({11, 22, 33, 44}));
    EXPECT_EQ(b - a, D::Make({9, 18, 27, 36}));
    EXPECT_EQ(-a, D::Make({-1, -2, -3, -4}));
    EXPECT_EQ(a * 2.0f, D::Make({2, 4, 6, 8}));
    EXPECT_EQ(2.0f * a, D::Make({2, 4, 6, 8}));
    EXPECT_EQ(b / 10.0f, a);
    EXPECT_EQ(TypeParam::Scale(a, b), D::Make({10, 40, 90, 160}));
    EXPECT_NE(a, b);

    // Summed over the parts the type really has, so the expected value differs by type: 50 for
    // Vector2, 140 for Vector3 and 300 for Vector4.
    float dot = 0.0f;
    for (int i = 0; i < D::kCount; ++i) {
        dot += D::Get(a)[i] * D::Get(b)[i];
    }
    EXPECT_FLOAT_EQ(TypeParam::Dot(a, b), dot);
    // As b is 10a, the dot product is ten times a's squared length: 50 / 10 = 5 for Vector2, which
    // is 1 + 4.
    EXPECT_FLOAT_EQ(a.SqrMagnitude(), dot / 10.0f);
    EXPECT_FLOAT_EQ(a.Magnitude(), std::sqrt(dot / 10.0f));
    // The difference is 9a, so the distance is nine times the length of a.
    EXPECT_FLOAT_EQ(TypeParam::Distance(a, b), std::sqrt(dot / 10.0f) * 9.0f);
}

TYPED_TEST(VectorTypes, NormalizedIsUnitOrZero) {
    using D = Dim<TypeParam>;
    struct Case {
        Parts in;
        Parts expected;
    };
    // Very short vectors become zero instead of being divided by a tiny length; the cases place
    // the limit between 6e-6 and 2e-5. All non-zero inputs sit in the first two parts, so each
    // type sees the same length, such as 5 for (3, 4).
    const Case cases[] = {
        {{3, 4, 0, 0}, {0.6f, 0.8f, 0, 0}}, {{0, -250, 0, 0}, {0, -1, 0, 0}},
        {{2e-5f, 0, 0, 0}, {1, 0, 0, 0}},  // just above the threshold still has a direction
        {{6e-6f, 0, 0, 0}, {0, 0, 0, 0}},   {{0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in[0] << ", " << c.in[1]);
        ExpectNear(D::Make(c.in).Normalized(), c.expected);
    }
}

TYPED_TEST(VectorTypes, LerpClampsAndLerpUnclampedExtrapolates) {
    using D = Dim<TypeParam>;
    const TypeParam a = D::Make({1, -2, 3, 4});
    const TypeParam b = D::Make({5, 2, -1, 8});
    struct Case {
        float t;
        Parts clamped;
        Parts unclamped;
    };
    // Each part changes by 4 in one direction or the other, so the first one is 1 + 4t: 2 at t =
    // 0.25, and -3 at t = -1 when unclamped. Clamped, any t below 0 gives a and any t above 1
    // gives b.
    const Case cases[] = {
        {-1.0f, {1, -2, 3, 4}, {-3, -6, 7, 0}}, {0.0f, {1, -2, 3, 4}, {1, -2, 3, 4}},
        {0.25f, {2, -1, 2, 5}, {2, -1, 2, 5}},  {1.0f, {5, 2, -1, 8}, {5, 2, -1, 8}},
        {2.0f, {5, 2, -1, 8}, {9, 6, -5, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectNear(TypeParam::Lerp(a, b, c.t), c.clamped);
        ExpectNear(TypeParam::LerpUnclamped(a, b, c.t), c.unclamped);
    }
    // The endpoints come back bit-exact, not merely close.
    const TypeParam p = D::Make({0.1f, 0.7f, -0.3f, 1e6f});
    // Parts of very different sizes, since computing p + (q - p) * t in floats can miss q by a
    // rounding error at t = 1.
    const TypeParam q = D::Make({0.2f, -0.9f, 3e-4f, -7.0f});
    EXPECT_EQ(TypeParam::Lerp(p, q, 0.0f), p);
    EXPECT_EQ(TypeParam::Lerp(p, q, 1.0f), q);
}

TYPED_TEST(VectorTypes, MoveTowardsStepsAtMostMaxDelta) {
    using D = Dim<TypeParam>;
    const TypeParam from = D::Make({1, 1, 0, 0});
    // The offset is (3, 4), so a step of 1 covers a fifth of the way: 1 + 0.6 on X and 1 + 0.8 on
    // Y.
    const TypeParam to = D::Make({4, 5, 0, 0});  // 5 away
    struct Case {
        float maxDelta;
        Parts expected;
    };
    // A step that reaches or passes the target ends on it. Zero and negative steps stay at the
    // start, so a negative one does not move away from the target.
    const Case cases[] = {
        {1.0f, {1.6f, 1.8f, 0, 0}}, {4.99f, {3.994f, 4.992f, 0, 0}},
        {5.0f, {4, 5, 0, 0}},       {100.0f, {4, 5, 0, 0}},
        {0.0f, {1, 1, 0, 0}},       {-3.0f, {1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxDelta);
        ExpectNear(TypeParam::MoveTowards(from, to, c.maxDelta), c.expected);
    }
    EXPECT_EQ(TypeParam::MoveTowards(from, to, 5.0f), to);
    // The distance is zero here, and dividing by it would give NaN instead of the target.
    EXPECT_EQ(TypeParam::MoveTowards(to, to, 0.0f), to);
}

// Takes the expected value as a Vector3, where the templated helper takes Parts.
void ExpectNear3(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Vector3Test, CrossFollowsTheLeftHandedAxes) {
    struct Case {
        Vector3 a, b, expected;
    };
    // Swapping the operands flips the sign: Up x Forward is Right, but Forward x Up is Left. For
    // (1, 2, 3) and (4, 5, 6) the first part is 2 * 6 - 3 * 5 = -3, and parallel vectors give
    // zero.
    const Case cases[] = {
        {Vector3::Up(), Vector3::Forward(), Vector3::Right()},
        {Vector3::Forward(), Vector3::Right(), Vector3::Up()},
        {Vector3::Right(), Vector3::Up(), Vector3::Forward()},
        {Vector3::Forward(), Vector3::Up(), Vector3::Left()},
        {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
        {{1, 2, 3}, {2, 4, 6}, Vector3::Zero()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Vector3::Cross(c.a, c.b), c.expected);
    }
}

TEST(Vector3Test, AngleIsUnsignedDegreesAndStaysAccurateNearTheEnds) {
    constexpr float kRadToDeg = 57.2957795f;
    struct Case {
        Vector3 from, to;
        float degrees;
    };
    // The first two cases swap the operands and still expect +90, so the angle carries no sign. A
    // vector as short as 5e-6 counts as having no direction.
    const Case cases[] = {
        {Vector3::Right(), Vector3::Up(), 90.0f},
        {Vector3::Up(), Vector3::Right(), 90.0f},
        {Vector3::Forward(), {3, 0, 3}, 45.0f},
        {Vector3::Forward(), Vector3::Back(), 180.0f},
        {{2, 3, 4}, {20, 30, 40}, 0.0f},
        // cos of these rounds to exactly +-1 in float; the angle must not collapse to 0 or 180
        {{1, 0, 0}, {1, 1e-4f, 0}, 1e-4f * kRadToDeg},
        {{1, 0, 0}, {-1, 1e-4f, 0}, 180.0f - 1e-4f * kRadToDeg},
        // no direction: 0 rather than NaN
        {Vector3::Zero(), Vector3::Up(), 0.0f},
        {Vector3::Up(), {0, 5e-6f, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // The tolerance lies far below the tilt of about 0.0057 degrees, so a result collapsed to
        // 0 or 180 would fail. It is still about two float steps wide near 180.
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 3e-5f);
    }
}

TEST(Vector3Test, ProjectOnPlaneRemovesTheNormalComponent) {
    struct Case {
        Vector3 v, normal, expected;
    };
    // The part along the normal is subtracted: for (2, 0, 0) and (1, 1, 0) the dot product 2 over
    // the squared length 2 is 1, which leaves (2, 0, 0) - (1, 1, 0) = (1, -1, 0).
    const Case cases[] = {
        {{1, 2, 3}, Vector3::Up(), {1, 0, 3}},
        {{1, 2, 3}, {0, -5, 0}, {1, 0, 3}},  // length and sign of the normal don't matter
        {{2, 0, 0}, {1, 1, 0}, {1, -1, 0}},
        {{0, 4, 0}, Vector3::Up(), Vector3::Zero()},
        {{1, 2, 3}, Vector3::Zero(), {1, 2, 3}},  // no plane: unchanged
    };
    for (const Case& c : cases) {
        ExpectNear3(Vector3::ProjectOnPlane(c.v, c.normal), c.expected);
    }
}

TEST(Vector3Test, ConvertsToAndFromVector2InTheXYPlane) {
    // Going up to three parts sets Z to 0 and coming back drops it, so the 7 below is lost.
    EXPECT_EQ(ToVector3(Vector2(1.5f, -2.0f)), Vector3(1.5f, -2.0f, 0.0f));
    EXPECT_EQ(ToVector2(Vector3(1.5f, -2.0f, 7.0f)), Vector2(1.5f, -2.0f));
}

TEST(ColorTest, DefaultsToOpaqueBlack) {
    // The default alpha is 1, which sets it apart from Color::Clear.
    EXPECT_EQ(Color(), Color::Black());
}

TEST(ColorTest, ArithmeticWorksPerChannel) {
    const Color c(0.5f, 0.25f, 1.0f, 0.75f);
    EXPECT_EQ(c + Color(0.5f, 0.25f, 0.0f, 0.25f), Color(1.0f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(c - Color(0.5f, 0.25f, 1.0f, 0.5f), Color(0.0f, 0.0f, 0.0f, 0.25f));
    // Alpha is scaled along with the other channels, and nothing is clamped to 1: blue reaches
    // 2.0.
    EXPECT_EQ(c * 2.0f, Color(1.0f, 0.5f, 2.0f, 1.5f));
    EXPECT_EQ(2.0f * c, c * 2.0f);
    // Colours multiply channel by channel, so yellow keeps red, green and alpha and removes blue.
    EXPECT_EQ(c * Color::Yellow(), Color(0.5f, 0.25f, 0.0f, 0.75f));
    EXPECT_NE(Color::Clear(), Color::Black());
}

TEST(ColorTest, LerpClampsT) {
    struct Case {
        float t;
        Color expected;
    };
    // At t = 0.25 red falls from 1 to 0.75 while blue rises to 0.25. These values are exact in
    // float, so plain equality works.
    const Case cases[] = {
        {-1.0f, Color::Red()}, {0.0f, Color::Red()},  {0.25f, {0.75f, 0.0f, 0.25f, 1.0f}},
        {1.0f, Color::Blue()}, {3.0f, Color::Blue()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Color::Lerp(Color::Red(), Color::Blue(), c.t), c.expected) << "t = " << c.t;
    }
    // Alpha is interpolated like the other channels, so halfway from clear to white is half
    // transparent.
    EXPECT_EQ(Color::Lerp(Color::Clear(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
}

}  // namespace
}  // namespace sorvi::runtime
