/*
 * These tests pin down the quaternion conventions: which way positive angles turn, the order in
 * which products and Euler angles apply, and the ranges read back. They then check the functions
 * that build, compare and interpolate rotations, with zero, opposite and parallel input among the
 * cases. Most rows are judged by what the rotation does to a vector or by the angle between two
 * rotations, since a quaternion and its negation stand for the same rotation and their components
 * may differ.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/runtime/Quaternion.h"

namespace sorvi::runtime {
namespace {

// The default tolerance suits vectors of about unit length. Callers pass a wider one where
// rounding grows, as for angles in degrees: near 90, neighbouring floats are already about 8e-6
// apart.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation to within a thousandth of a degree.
void ExpectSameRotation(Quaternion actual, Quaternion expected, float degrees = 1e-3f) {
    // Comparing by angle makes the check blind to the sign of the quaternion, which a comparison
    // by component would not be.
    EXPECT_LT(Quaternion::Angle(actual, expected), degrees)
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ")";
}

// The dot product with itself is the squared length, which is 1 exactly when the length is 1, so
// no root is needed. A NaN component fails the check as well.
void ExpectUnit(Quaternion q) {
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
}

// Gives the same rotation with all four signs flipped, for testing that a function does not depend
// on which of the two forms it receives.
Quaternion Negated(Quaternion q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

// Difference of two angles in degrees, going round the circle the short way.
float CircularGap(float a, float b) {
    // std::remainder rounds to the nearest multiple of 360, so the result lies within -180 to 180.
    // For 359.5 and 0 it is -0.5, a gap of 0.5 and not 359.5.
    return std::fabs(std::remainder(a - b, 360.0f));
}

// Builds the Euler rotation from three single-axis turns as a reference for Euler. The rightmost
// factor acts first: roll about Forward, then pitch about Right, then yaw about Up.
Quaternion AxisComposition(float x, float y, float z) {
    return Quaternion::AngleAxis(y, Vector3::Up()) * Quaternion::AngleAxis(x, Vector3::Right()) *
           Quaternion::AngleAxis(z, Vector3::Forward());
}

// Fixes the signs the later tests rely on: a positive pitch tips forward down, a positive yaw
// turns it right, and a positive roll lifts right to up. The axis need not have unit length, so
// {0, 3, 0} acts as Up, and a zero axis gives no rotation.
TEST(QuaternionTest, PositiveAnglesFollowTheAxisConventions) {
    struct Case {
        const char* name;
        Quaternion rotation;
        Vector3 in, expected;
    };
    const Case cases[] = {
        {"+90 about X", Quaternion::AngleAxis(90, Vector3::Right()), Vector3::Forward(), Vector3::Down()},
        {"+90 about Y", Quaternion::AngleAxis(90, Vector3::Up()), Vector3::Forward(), Vector3::Right()},
        {"+90 about Z", Quaternion::AngleAxis(90, Vector3::Forward()), Vector3::Right(), Vector3::Up()},
        {"-90 about X", Quaternion::AngleAxis(-90, Vector3::Right()), Vector3::Forward(), Vector3::Up()},
        {"Euler pitch", Quaternion::Euler(90, 0, 0), Vector3::Forward(), Vector3::Down()},
        {"Euler yaw", Quaternion::Euler(0, 90, 0), Vector3::Forward(), Vector3::Right()},
        {"Euler roll", Quaternion::Euler(0, 0, 90), Vector3::Right(), Vector3::Up()},
        {"non-unit axis", Quaternion::AngleAxis(90, {0, 3, 0}), Vector3::Forward(), Vector3::Right()},
        {"half turn", Quaternion::AngleAxis(180, Vector3::Up()), {1, 2, 3}, {-1, 2, -3}},
        {"zero axis", Quaternion::AngleAxis(45, Vector3::Zero()), {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(c.rotation * c.in, c.expected);
    }
}

TEST(QuaternionTest, EulerAppliesRollThenPitchThenYaw) {
    // The rows include angles beyond a full turn, such as 725, which is 5 after two turns, and two
    // rows with pitch at 90, where yaw and roll share an axis.
    const Vector3 angles[] = {{90, 90, 0}, {10, 20, 30}, {-45, 170, 60}, {300, -20, 725}, {90, 30, 40}};
    for (const Vector3& a : angles) {
        SCOPED_TRACE(testing::Message() << a.x << ", " << a.y << ", " << a.z);
        ExpectSameRotation(Quaternion::Euler(a.x, a.y, a.z), AxisComposition(a.x, a.y, a.z));
        ExpectSameRotation(Quaternion::Euler(a), Quaternion::Euler(a.x, a.y, a.z));
    }
}

TEST(QuaternionTest, ProductAppliesTheRightOperandFirst) {
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    // Pitch takes forward down, and yawing leaves down alone; the other order ends up right.
    ExpectNear((yaw * pitch) * Vector3::Forward(), Vector3::Down());
    // Here yaw acts first and takes forward to right, which lies on the pitch axis and so stays.
    // For Up, the pitch in yaw * pitch first takes it to forward, and the yaw then takes that to
    // right.
    ExpectNear((pitch * yaw) * Vector3::Forward(), Vector3::Right());
    ExpectNear((yaw * pitch) * Vector3::Up(), Vector3::Right());
    ExpectNear((pitch * yaw) * Vector3::Up(), Vector3::Forward());

    struct Case {
        Quaternion a, b;
        Vector3 v;
    };
    const Case cases[] = {
        {Quaternion::Euler(10, 20, 30), Quaternion::Euler(-40, 50, 160), {1, 2, 3}},
        {Quaternion::AngleAxis(33, {1, 1, 0}), Quaternion::AngleAxis(-120, {0, 1, 1}), {-4, 0.5f, 2}},
    };
    for (const Case& c : cases) {
        // Rotating by the product must equal rotating by b and then by a. The tolerance is wider
        // because the second vector has length 4.5, which scales the rounding error.
        ExpectNear((c.a * c.b) * c.v, c.a * (c.b * c.v), 1e-4f);
    }
}

TEST(QuaternionTest, EulerAnglesRoundTripIntoTheCanonicalRange) {
    struct Case {
        Vector3 in, expected;
    };
    // Rows past vertical follow the formula: for pitch 120 it gives 180 - 120 = 60, 10 + 180 = 190
    // and 20 + 180 = 200. At pitch 90 the yaw read back is yaw less roll, 30 - 40 = -10, so 350;
    // at 270 it is their sum, 30 + 40 = 70.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{370, 400, 725}, {10, 40, 5}},
        {{-360, 720, -720}, {0, 0, 0}},
        {{0, 359.5f, 0}, {0, 359.5f, 0}},
        {{89.5f, 10, 20}, {89.5f, 10, 20}},
        // pitch past vertical reads back as the equivalent (180 - x, y + 180, z + 180)
        {{120, 10, 20}, {60, 190, 200}},
        {{200, 0, 0}, {340, 180, 180}},
        // at the poles yaw and roll share an axis: all of it is reported as yaw
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 40}, {90, 350, 0}},
        {{450, 0, 0}, {90, 0, 0}},
        {{270, 30, 40}, {270, 70, 0}},
        {{-90, 45, 0}, {270, 45, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")");
        const Vector3 out = Quaternion::Euler(c.in).EulerAngles();
        // A result that should be 0 may come back as just under 360 through rounding, so the gap
        // is measured round the circle.
        EXPECT_LT(CircularGap(out.x, c.expected.x), 2e-3f) << out.x;
        EXPECT_LT(CircularGap(out.y, c.expected.y), 2e-3f) << out.y;
        EXPECT_LT(CircularGap(out.z, c.expected.z), 2e-3f) << out.z;
        ExpectSameRotation(Quaternion::Euler(out), Quaternion::Euler(c.in));
    }
    // The product of a yaw and a pitch reads back as these same two angles, which ties the order
    // of products to that of Euler. Pitch 90 is a pole, so roll must be 0.
    const Vector3 composed = (Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0)).EulerAngles();
    ExpectNear(composed, {90, 90, 0}, 2e-3f);
}

TEST(QuaternionTest, EulerAnglesStayInRangeAndRebuildTheRotation) {
    // The step of 22.5 is exact in float, so the loop lands precisely on the poles at -90, 90, 270
    // and 450. With 33 pitches, 10 yaws and 9 rolls, 2970 rotations are tried.
    for (float x = -180; x <= 540; x += 22.5f) {
        for (float y = -360; y <= 360; y += 75) {
            for (float z = -200; z <= 200; z += 50) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.EulerAngles();
                SCOPED_TRACE(testing::Message()
                             << x << ", " << y << ", " << z << " -> " << e.x << ", " << e.y << ", " << e.z);
                for (float angle : {e.x, e.y, e.z}) {
                    EXPECT_GE(angle, 0.0f);
                    EXPECT_LT(angle, 360.0f);
                    // Negative zero passes the comparison with 0.0f above, so its sign bit is
                    // tested separately.
                    EXPECT_FALSE(std::signbit(angle));
                }
                // Pitch never reads back between 90 and 270; such rotations are reported with yaw
                // and roll turned by 180 instead.
                EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f);
                ExpectSameRotation(Quaternion::Euler(e), q);
            }
        }
    }
}

TEST(QuaternionTest, LookRotationFacesForwardWithUpAsCloseAsPossible) {
    struct Case {
        Vector3 forward, up;
    };
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Up()},
        {Vector3::Right(), Vector3::Up()},
        {{0, 0, -5}, Vector3::Up()},
        {{1, 1, 1}, Vector3::Up()},
        {{-2, -3, 0.5f}, Vector3::Up()},
        {Vector3::Forward(), {1, 1, 0}},  // rolled
        {Vector3::Right(), {0, 2, 2}},    // up not perpendicular: its projection is used
        {{0, 1, 0.01f}, Vector3::Up()},   // nearly parallel, still well defined
        {{0.3f, -0.2f, 0.9f}, {-1, 0.2f, 0.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.forward.x << ", " << c.forward.y << ", " << c.forward.z);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectUnit(q);
        const Vector3 f = c.forward.Normalized();
        // Up can only be met as far as forward allows, so the expected head direction is its part
        // perpendicular to forward. For forward {1, 1, 1} and Up that is {-1/3, 2/3, -1/3} before
        // normalizing.
        const Vector3 u = Vector3::ProjectOnPlane(c.up, f).Normalized();
        ExpectNear(q * Vector3::Forward(), f);
        ExpectNear(q * Vector3::Up(), u);
        // The order of the operands matters: Up cross Forward gives Right in these axes, and
        // swapping them would give left.
        ExpectNear(q * Vector3::Right(), Vector3::Cross(u, f));
    }
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity());
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0));
    // A roll of 180 takes up to down, and the yaw of 180 then turns forward to back without moving
    // down.
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Back(), Vector3::Down()),
                       Quaternion::Euler(0, 180, 180));
}

TEST(QuaternionTest, LookRotationHandlesDegenerateInput) {
    struct Case {
        const char* name;
        Vector3 forward, up;
        Vector3 expectedForward, expectedUp;
    };
    // With no usable up the result is the shortest turn from Forward, so looking straight up tips
    // the head back.
    const Case cases[] = {
        {"zero forward", Vector3::Zero(), Vector3::Up(), Vector3::Forward(), Vector3::Up()},
        {"tiny forward", {0, 0, 1e-6f}, Vector3::Up(), Vector3::Forward(), Vector3::Up()},
        {"forward along up", {0, 3, 0}, Vector3::Up(), Vector3::Up(), Vector3::Back()},
        {"forward against up", Vector3::Down(), Vector3::Up(), Vector3::Down(), Vector3::Forward()},
        {"up along forward", Vector3::Right(), Vector3::Right(), Vector3::Right(), Vector3::Up()},
        {"zero up", Vector3::Right(), Vector3::Zero(), Vector3::Right(), Vector3::Up()},
        {"backward, zero up", Vector3::Back(), Vector3::Zero(), Vector3::Back(), Vector3::Up()},
    };
    // A forward of length 1e-6 counts as zero and gives the identity. For forward straight up, the
    // shortest turn is a pitch of -90, which carries Up to Back; straight down is the opposite
    // pitch and carries Up to Forward.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectUnit(q);
        ExpectNear(q * Vector3::Forward(), c.expectedForward);
        ExpectNear(q * Vector3::Up(), c.expectedUp);
    }
}

TEST(QuaternionTest, FromToRotationIsTheShortestTurn) {
    struct Case {
        Vector3 from, to;
    };
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right()},
        {Vector3::Up(), {1, 1, 0}},
        {{0, 0, 2}, {0, 3, 3}},
        {{1, 2, 3}, {-3, 1, 0.5f}},
        {Vector3::Right(), {4, 0, 0}},
        {{0, 0, 1}, {1e-4f, 0, -1}},
        {Vector3::Forward(), Vector3::Back()},
        {Vector3::Up(), Vector3::Down()},
        {{1, 1, 1}, {-2, -2, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << ", " << c.from.y << ", " << c.from.z << " -> "
                                        << c.to.x << ", " << c.to.y << ", " << c.to.z);
        // The lengths of the inputs do not matter, only their directions. The row with {1e-4f, 0,
        // -1} is almost a reversal, where the turning axis is hard to derive because the two
        // directions nearly line up.
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        ExpectUnit(q);
        ExpectNear(q * c.from.Normalized(), c.to.Normalized());
        // Many rotations carry one direction onto another. Requiring the turn to be no larger than
        // the angle between the vectors singles out the shortest.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(c.from, c.to), 1e-3f);
    }
    // Opposite directions turn about Up when they can, so a reversal is a yaw.
    ExpectNear(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()) * Vector3::Up(),
               Vector3::Up());
    // A reversal of Up cannot turn about Up itself, so the turn is about Right, which therefore
    // stays in place.
    ExpectNear(Quaternion::FromToRotation(Vector3::Up(), Vector3::Down()) * Vector3::Right(),
               Vector3::Right());
    // A zero vector has no direction to turn from or to, so either one being zero gives the
    // identity.
    ExpectSameRotation(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
    ExpectSameRotation(Quaternion::FromToRotation(Vector3::Up(), Vector3::Zero()), Quaternion::Identity());
}

TEST(QuaternionTest, AngleIsTheShortestTurnBetweenRotations) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    struct Case {
        const char* name;
        Quaternion a, b;
        float degrees;
    };
    // A turn of 270 counts as 360 - 270 = 90 the other way. The tiny row needs more than an acos
    // of a float dot product: half of 0.01 degrees is 8.7e-5 radians, whose cosine, 1 - 3.8e-9,
    // rounds to 1 and would give 0.
    const Case cases[] = {
        {"same", q, q, 0.0f},
        {"negated", q, Negated(q), 0.0f},
        {"quarter", Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 90.0f},
        {"half", Quaternion::Identity(), Quaternion::AngleAxis(180, Vector3::Up()), 180.0f},
        {"three quarters is a quarter back", Quaternion::Identity(),
         Quaternion::AngleAxis(270, Vector3::Up()), 90.0f},
        {"between yaws", Quaternion::Euler(0, 30, 0), Quaternion::Euler(0, 75, 0), 45.0f},
        {"offset frame", q, q * Quaternion::AngleAxis(60, {1, 2, 3}), 60.0f},
        {"tiny", Quaternion::Identity(), Quaternion::AngleAxis(0.01f, Vector3::Right()), 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.degrees, 1e-4f);
        // Swapping the arguments must not change the angle, so each row is measured both ways.
        EXPECT_NEAR(Quaternion::Angle(c.b, c.a), c.degrees, 1e-4f);
    }
}

TEST(QuaternionTest, RotateTowardsStopsShortOrReachesExactly) {
    const Quaternion from = Quaternion::Identity();
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    struct Case {
        float maxDegrees;
        Quaternion target;
        Quaternion expected;
    };
    const Case cases[] = {
        {30, to, Quaternion::Euler(0, 30, 0)},
        {89.9f, to, Quaternion::Euler(0, 89.9f, 0)},
        {90, to, to},
        {500, to, to},
        {0, to, from},
        {-10, to, from},                                 // never turns away
        {30, Negated(to), Quaternion::Euler(0, 30, 0)},  // same rotation, still the short way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxDegrees);
        const Quaternion step = Quaternion::RotateTowards(from, c.target, c.maxDegrees);
        ExpectUnit(step);
        ExpectSameRotation(step, c.expected);
        // The step actually taken is the limit held between 0 and the 90 degrees available, so -10
        // gives no movement and 500 stops at the target.
        EXPECT_NEAR(Quaternion::Angle(from, step), std::clamp(c.maxDegrees, 0.0f, 90.0f), 1e-3f);
    }
    // Within reach, even exactly at the remaining angle, the target itself comes back bit for bit.
    const Quaternion far = Quaternion::Euler(20, 130, -40);
    const Quaternion reached = Quaternion::RotateTowards(from, far, Quaternion::Angle(from, far));
    // Exact comparison is intended: an interpolated result could be near the target and still
    // differ in its last bits, which a tolerance would hide.
    EXPECT_EQ(reached.x, far.x);
    EXPECT_EQ(reached.y, far.y);
    EXPECT_EQ(reached.z, far.z);
    EXPECT_EQ(reached.w, far.w);
}

TEST(QuaternionTest, SlerpClampsAndTakesTheShortWay) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    struct Case {
        float t;
        Quaternion target;
        Quaternion expected;
    };
    // Values of t outside 0 to 1 act as the nearer end. With the negated target, a quarter of the
    // short way is 22.5 degrees; the long way of 270 would give 67.5 in the other direction. The
    // last row is so small that a division by the sine of the angle would be close to dividing by
    // zero.
    const Case cases[] = {
        {-1, b, a},
        {0, b, a},
        {0.5f, b, Quaternion::Euler(0, 45, 0)},
        {0.25f, Negated(b), Quaternion::Euler(0, 22.5f, 0)},
        {1, b, b},
        {2, b, b},
        {0.5f, Quaternion::AngleAxis(1e-3f, Vector3::Up()), Quaternion::AngleAxis(5e-4f, Vector3::Up())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const Quaternion q = Quaternion::Slerp(a, c.target, c.t);
        ExpectUnit(q);
        ExpectSameRotation(q, c.expected);
    }
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
    const Quaternion rotations[] = {Quaternion::Euler(10, 20, 30), Quaternion::AngleAxis(170, {1, -1, 2}),
                                    Quaternion::Identity()};
    for (const Quaternion& q : rotations) {
        // The inverse must cancel the rotation from either side, though products in general depend
        // on their order.
        ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::Identity());
        ExpectSameRotation(Quaternion::Inverse(q) * q, Quaternion::Identity());
        ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3}, 1e-5f);
    }
    // The inverse divides by the squared length, so for a w of 2 it is 2 / 4 = 0.5 and not a unit
    // quaternion. An all-zero quaternion has no inverse, and the identity comes back instead.
    const Quaternion scaled = Quaternion::Inverse({0, 0, 0, 2});
    EXPECT_FLOAT_EQ(scaled.w, 0.5f);
    ExpectSameRotation(Quaternion::Inverse({0, 0, 0, 0}), Quaternion::Identity());
}

TEST(QuaternionTest, NormalizedIsUnitOrIdentity) {
    struct Case {
        Quaternion in, expected;
    };
    // {1, 1, 1, 1} has length 2, hence halves. The sign is kept, so w = -3 becomes -1 and not 1,
    // and a length of 5e-6 is treated as zero.
    const Case cases[] = {
        {{0, 2, 0, 0}, {0, 1, 0, 0}},
        {{1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 0.5f}},
        {{0, 0, 0, -3}, {0, 0, 0, -1}},
        {{0, 0, 0, 0}, Quaternion::Identity()},
        {{0, 5e-6f, 0, 0}, Quaternion::Identity()},
    };
    for (const Case& c : cases) {
        const Quaternion n = c.in.Normalized();
        EXPECT_FLOAT_EQ(n.x, c.expected.x);
        EXPECT_FLOAT_EQ(n.y, c.expected.y);
        EXPECT_FLOAT_EQ(n.z, c.expected.z);
        EXPECT_FLOAT_EQ(n.w, c.expected.w);
    }
}

TEST(QuaternionTest, EqualityMeansSameRotation) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(q == Negated(q));
    EXPECT_TRUE(q == Quaternion::Euler(q.EulerAngles()));
    // A full turn has w = cos(180) = -1, the negated identity, with a small rounding error in y.
    // Equality must therefore ignore the sign and allow a tolerance, yet still tell rotations one
    // degree apart, as the next check shows.
    EXPECT_TRUE(Quaternion::AngleAxis(360, Vector3::Up()) == Quaternion::Identity());
    EXPECT_TRUE(q != q * Quaternion::AngleAxis(1, Vector3::Up()));
    EXPECT_TRUE(Quaternion::Euler(0, 90, 0) != Quaternion::Euler(90, 0, 0));
}

}  // namespace
}  // namespace sorvi::runtime
