/*
 * Draws from seeded generators and checks the bounds, the repeatability and the queue of forced
 * draws. The range tests loop many times, since one draw could satisfy a wrong bound by luck. Each
 * test seeds its own generator, so a run that fails does so again with the same numbers.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Random.h"

namespace sorvi::runtime {
namespace {

TEST(RandomTest, IntegerRangeIncludesTheLowerAndExcludesTheUpperBound) {
    Random r(7);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(10, 20);
        ASSERT_GE(v, 10);
        ASSERT_LT(v, 20);
        sawLow = sawLow || v == 10;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(r.Range(5, 5), 5) << "equal bounds give the lower bound";
    for (int i = 0; i < 200; ++i) {
        // Swapped bounds are put in order first: the smaller one, -3, can be drawn and the larger
        // one, 3, cannot.
        const int v = r.Range(3, -3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
    }
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    Random r(1);
    // Each starts at the opposite end, so the first draw already replaces it.
    float lo = 1.0f;
    float hi = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, PointsInsideTheUnitSphere) {
    Random r(3);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_LE(r.InsideUnitSphere().SqrMagnitude(), 1.0f);
    }
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42);
    Random b(42);
    Random c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int va = a.Range(0, 1000);
        ASSERT_EQ(va, b.Range(0, 1000));
        differs = differs || va != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, QueuedDrawsComeFirstInOrder) {
    Random r(0);
    // A queued number is the result itself, not a fraction of the range: 15 comes back as 15 from
    // 10 to 20.
    r.QueueDraw(15);
    r.QueueDraw(0.25);
    r.QueueDraw(99.9);
    r.QueueInsideUnitSphere({0, 1, 0});
    EXPECT_EQ(r.Range(5, 5), 5) << "a forced result takes no queued draw";
    EXPECT_EQ(r.Range(10, 20), 15);
    EXPECT_FLOAT_EQ(r.Value(), 0.25f);
    EXPECT_EQ(r.Range(0, 200), 99) << "an integer draw truncates toward zero";
    EXPECT_EQ(r.InsideUnitSphere(), (Vector3{0, 1, 0}));
    EXPECT_EQ(r.QueuedDraws(), 0u);
}

}  // namespace
}  // namespace sorvi::runtime
