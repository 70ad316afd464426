#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/AnimationCurve.h"
#include "platform/render/Gradient.h"

namespace sorvi::render {
namespace {

using runtime::Color;

struct CurveCase {
    float t;
    float expected;
};

TEST(AnimationCurveTest, HermiteSegmentsWithHeldEnds) {
    // 0 -> 1 over [0, 1] with flat tangents (smoothstep), then 1 -> 3 over [1, 3] with slope 1 at both ends.
    AnimationCurve curve;
    curve.keys = {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 1.0f}, {3.0f, 3.0f, 1.0f, 0.0f}};
    const CurveCase cases[] = {
        {-1.0f, 0.0f},                    // before the first key: its value
        {0.0f, 0.0f},                     // at the first key
        {0.25f, 0.15625f},                // 3 s^2 - 2 s^3
        {0.5f, 0.5f},      {1.0f, 1.0f},  // at a middle key
        {2.0f, 2.0f},                     // slope 1 at both ends of [1, 3] is the straight line
        {3.0f, 3.0f},                     // at the last key
        {7.0f, 3.0f},                     // after the last key: its value
    };
    for (const CurveCase& c : cases) {
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-6f) << "t = " << c.t;
    }
}

TEST(AnimationCurveTest, TangentsShapeTheSegment) {
    // One segment 0 -> 0 with out-tangent 1 and in-tangent -1: a bump of h10 + (-1) h11 = s - s^2.
    AnimationCurve curve;
    curve.keys = {{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 0.0f, -1.0f, 0.0f}};
    // span 2: value = 2 * (h10 * 1 + h11 * -1) = 2 (s - s^2)
    EXPECT_NEAR(curve.Evaluate(1.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 2.0f * (0.25f - 0.0625f), 1e-6f);
}

TEST(AnimationCurveTest, OrderOfListingAndEdgeShapes) {
    AnimationCurve unsorted;
    unsorted.keys = {{1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
    EXPECT_NEAR(unsorted.Evaluate(0.25f), 0.25f, 1e-6f);
    EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(0.5f), 0.0f) << "an empty curve reads 0";
    AnimationCurve single;
    single.keys = {{0.5f, 4.0f, 0.0f, 0.0f}};
    EXPECT_FLOAT_EQ(single.Evaluate(0.0f), 4.0f);
    EXPECT_FLOAT_EQ(single.Evaluate(1.0f), 4.0f);
    AnimationCurve step;
    step.keys = {{0.0f, 0.0f, 0.0f, 0.0f},
                 {0.5f, 0.0f, 0.0f, 0.0f},
                 {0.5f, 1.0f, 0.0f, 0.0f},
                 {1.0f, 1.0f, 0.0f, 0.0f}};
    EXPECT_FLOAT_EQ(step.Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(0.5001f), 1.0f) << "two keys at one time make a jump";
}

void ExpectColor(Color actual, Color expected, float t) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f) << "t = " << t;
    EXPECT_NEAR(actual.g, expected.g, 1e-6f) << "t = " << t;
    EXPECT_NEAR(actual.b, expected.b, 1e-6f) << "t = " << t;
    EXPECT_NEAR(actual.a, expected.a, 1e-6f) << "t = " << t;
}

TEST(GradientTest, BlendsColourAndAlphaKeysSeparately) {
    Gradient g;
    g.colorKeys = {{Color(0.0f, 0.0f, 0.0f, 0.3f), 0.25f}, {Color(1.0f, 0.5f, 0.0f), 0.75f}};
    g.alphaKeys = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    struct Case {
        float t;
        Color expected;
    };
    const Case cases[] = {
        {-0.5f, {0.0f, 0.0f, 0.0f, 1.0f}},  // clamped to 0
        {0.0f, {0.0f, 0.0f, 0.0f, 1.0f}},  // before the first colour key: held; the key's own alpha is unused
        {0.25f, {0.0f, 0.0f, 0.0f, 0.75f}},
        {0.5f, {0.5f, 0.25f, 0.0f, 0.5f}},  // halfway between the colour keys
        {0.75f, {1.0f, 0.5f, 0.0f, 0.25f}},
        {1.0f, {1.0f, 0.5f, 0.0f, 0.0f}},  // after the last colour key: held
        {2.0f, {1.0f, 0.5f, 0.0f, 0.0f}},  // clamped to 1
    };
    for (const Case& c : cases) {
        ExpectColor(g.Evaluate(c.t), c.expected, c.t);
    }
}

TEST(GradientTest, UnlistedKeysAndAnyOrder) {
    Gradient empty;
    ExpectColor(empty.Evaluate(0.3f), Color::White(), 0.3f);
    Gradient unsorted;
    unsorted.colorKeys = {{Color::Blue(), 1.0f}, {Color::Red(), 0.0f}};
    ExpectColor(unsorted.Evaluate(0.25f), Color(0.75f, 0.0f, 0.25f, 1.0f), 0.25f);
}

}  // namespace
}  // namespace sorvi::render
