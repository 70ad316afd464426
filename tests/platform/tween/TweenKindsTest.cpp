// What each kind of tween animates, and how it reaches its end.
#include <gtest/gtest.h>

#include <ostream>

#include "TweenFixture.h"
#include "platform/runtime/Quaternion.h"

namespace sorvi::tween::testing {
namespace {

using runtime::Quaternion;
using runtime::Vector3;

TEST_F(TweenTest, MoveTweensTheWorldPositionUnderAMovedParent) {
    runtime::Transform& parent = NewTransform("Parent");
    parent.SetPosition({10, 0, 0});
    runtime::Transform& child = engine.CreateObject("Child", &parent).GetTransform();
    // The end is a world position. The child starts at world (10, 0, 0) because of its parent, so
    // half way is (11, 1, 0), and the end (12, 2, 0) is (2, 2, 0) relative to the parent.
    tweens.Move(child, {12, 2, 0}, 1.0f).SetEase(Ease::Linear);
    Step(2);
    ExpectNear(child.GetPosition(), {11, 1, 0});
    Step(2);
    ExpectNear(child.GetPosition(), {12, 2, 0});
    ExpectNear(child.GetLocalPosition(), {2, 2, 0});
}

TEST_F(TweenTest, MoveLocalTweensThePositionRelativeToTheParent) {
    runtime::Transform& parent = NewTransform("Parent");
    parent.SetPosition({10, 0, 0});
    runtime::Transform& child = engine.CreateObject("Child", &parent).GetTransform();
    // No easing is set, so only the end is checked: values on the way would depend on the default
    // easing.
    tweens.MoveLocal(child, {0, 0, 4}, 1.0f);
    Step(4);
    ExpectNear(child.GetLocalPosition(), {0, 0, 4});
    ExpectNear(child.GetPosition(), {10, 0, 4});
}

TEST_F(TweenTest, OneAxisMovesLeaveTheOtherAxesAlone) {
    runtime::Transform& parent = NewTransform("Parent");
    parent.SetPosition({0, 5, 0});
    runtime::Transform& child = engine.CreateObject("Child", &parent).GetTransform();
    // The two tweens use different spaces on purpose. The parent is raised by 5, so local y 0.4 is
    // world y 5.4, while x is the same in both spaces.
    tweens.MoveLocalY(child, 0.4f, 1.0f).SetEase(Ease::OutSine);
    tweens.MoveAxis(child, Axis::X, 3.0f, 1.0f, Space::World).SetEase(Ease::Linear);
    Step(2);
    // Moves z while both tweens run. A tween that wrote back the whole position it read at its
    // start would undo this and fail the checks below.
    child.SetLocalPosition({child.GetLocalPosition().x, child.GetLocalPosition().y, 7.0f});  // z is nobody's
    Step(2);
    ExpectNear(child.GetLocalPosition(), {3.0f, 0.4f, 7.0f});
    ExpectNear(child.GetPosition(), {3.0f, 5.4f, 7.0f});
}

TEST_F(TweenTest, ScaleTweensTheLocalScaleToAVectorOrOneAxis) {
    runtime::Transform& a = NewTransform("A");
    runtime::Transform& b = NewTransform("B");
    a.SetLocalScale({0, 0, 0});
    tweens.Scale(a, {1, 1, 1}, 0.5f).SetEase(Ease::OutBack);
    tweens.ScaleAxis(b, Axis::Y, 3.0f, 1.0f).SetEase(Ease::Linear);
    // One frame is half of the 0.5 second tween on a, but only a quarter of the one second tween
    // on b.
    Step();
    // Half way through OutBack overshoots: 1.0877 of the way.
    ExpectNear(a.GetLocalScale(), {1.087697f, 1.087697f, 1.087697f});
    // Brings b to exactly one second. The tween on a ended two frames earlier, so this also shows
    // that a stays at its end scale.
    Step(3);
    ExpectNear(a.GetLocalScale(), {1, 1, 1});
    ExpectNear(b.GetLocalScale(), {1, 3, 1});
}

struct RotateCase {
    const char* name;
    Vector3 startEuler;
    Vector3 endEuler;
    Ease ease;
    // Can be more than the whole turn when the easing overshoots, as the 119.6 degrees of a 110
    // degree turn below.
    float halfwayDegreesFromStart;  // the turn after half the duration
    Vector3 halfwayEuler;           // where that leaves it
};

void PrintTo(const RotateCase& c, std::ostream* os) {
    *os << c.name;
}

class RotateTurns : public TweenTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateTurns, TakeTheShortestWayAndLandOnTheEndAngles) {
    const RotateCase& c = GetParam();
    runtime::Transform& t = NewTransform();
    t.SetLocalEulerAngles(c.startEuler);
    // Kept before the first frame, since the halfway turn is measured from here.
    const Quaternion start = t.GetLocalRotation();
    tweens.RotateLocal(t, c.endEuler, 1.0f).SetEase(c.ease);
    Step(2);
    // The angle tells how far the object has turned but not which way; the comparison with
    // halfwayEuler settles the direction.
    EXPECT_NEAR(Quaternion::Angle(start, t.GetLocalRotation()), c.halfwayDegreesFromStart, 1e-2f);
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(c.halfwayEuler), t.GetLocalRotation()), 1e-2f);
    Step(2);
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(c.endEuler), t.GetLocalRotation()), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RotateTurns,
    ::testing::Values(
        // 350 to 10 turns 20 degrees through 0, not 340 degrees through 180.
        RotateCase{"YawAcrossZero", {0, 350, 0}, {0, 10, 0}, Ease::Linear, 10.0f, {0, 0, 0}},
        RotateCase{"YawAcrossZeroDownwards", {0, 10, 0}, {0, -10, 0}, Ease::Linear, 10.0f, {0, 0, 0}},
        // A door leaf: OutBack overshoots along the same turn (1.0877 x 110 degrees half way).
        RotateCase{"DoorLeafOutBack", {0, 0, 0}, {0, -110, 0}, Ease::OutBack, 119.6467f, {0, -119.6467f, 0}},
        RotateCase{"RollOnATiltedObject", {30, 40, 0}, {30, 40, 60}, Ease::Linear, 30.0f, {30, 40, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, RotateTweensTheWorldRotationUnderARotatedParent) {
    runtime::Transform& parent = NewTransform("Parent");
    parent.SetEulerAngles({0, 90, 0});
    runtime::Transform& child = engine.CreateObject("Child", &parent).GetTransform();
    // The child starts with the parent's yaw of 90, so the world yaw runs from 90 to 180 and
    // passes 135 half way. At the end the local yaw is 180 - 90 = 90.
    tweens.Rotate(child, {0, 180, 0}, 1.0f).SetEase(Ease::Linear);
    Step(2);
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(0, 135, 0), child.GetRotation()), 1e-2f);
    Step(2);
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(0, 180, 0), child.GetRotation()), 1e-2f);
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(0, 90, 0), child.GetLocalRotation()), 1e-2f);
}

TEST_F(TweenTest, LookAtEndsFacingThePointWithWorldUp) {
    runtime::Transform& t = NewTransform();
    t.SetPosition({1, 0, 1});
    t.SetEulerAngles({0, 200, 0});
    const Vector3 point{4, 3, 5};
    // The duration is shorter than one frame of 0.25 seconds, so a single step ends the tween.
    tweens.LookAt(t, point, 0.1f);
    Step();
    // The offset is (3, 3, 4), so the object has to pitch as well as yaw. That gives the roll
    // checks below something to catch.
    const Vector3 facing = (point - Vector3{1, 0, 1}).Normalized();
    ExpectNear(t.Forward(), facing);
    EXPECT_NEAR(t.Right().y, 0.0f, 1e-5f);  // no roll: up stays as close to world up as it can
    EXPECT_GT(t.Up().y, 0.0f);
}

TEST_F(TweenTest, LookAtTurnsSteadilyAndAtItsOwnPositionKeepsItsRotation) {
    runtime::Transform& t = NewTransform("Turner");
    // A new transform faces along +z and the point lies along +x, which makes a 90 degree yaw.
    // Half of it faces evenly between the two axes.
    tweens.LookAt(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Step(2);
    ExpectNear(t.Forward(), Vector3{1, 0, 1}.Normalized());  // half of the 90 degree turn
    runtime::Transform& still = NewTransform("Still");
    still.SetPosition({2, 2, 2});
    still.SetEulerAngles({0, 45, 0});
    // The point is the object's own position, so there is no direction to turn to, and the yaw of
    // 45 must survive the full half second.
    tweens.LookAt(still, {2, 2, 2}, 0.5f);
    Step(2);
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(0, 45, 0), still.GetRotation()), 1e-3f);
}

// A float owned by a component, as an image's fill amount is.
class Gauge final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "TweenTestGauge";
    float fill = 1.0f;
};

TEST_F(TweenTest, TweenFloatReadsAndWritesThroughTheGetterAndSetter) {
    Gauge& gauge = NewTransform().GetGameObject().AddComponent<Gauge>();
    // The gauge goes from 1 to 0 in 5 seconds. One frame is 0.25 / 5 = 0.05 of the way, which
    // leaves 0.95, and 20 frames reach the end.
    tweens
        .TweenFloat(
            gauge, [&] { return gauge.fill; }, [&](float v) { gauge.fill = v; }, 0.0f, 5.0f)
        .SetEase(Ease::Linear);
    Step();
    EXPECT_FLOAT_EQ(gauge.fill, 0.95f);
    Step(19);
    EXPECT_EQ(gauge.fill, 0.0f);  // lands exactly on the end value
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweenTest, TweenFloatWithoutASetterIsRefused) {
    Gauge& gauge = NewTransform().GetGameObject().AddComponent<Gauge>();
    // The call still returns a handle, but an inactive one, and nothing is added to the running
    // tweens.
    Tween handle = tweens.TweenFloat(
        gauge, [&] { return gauge.fill; }, nullptr, 0.0f, 1.0f);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(tweens.RunningCount(), 0u);
    // The message names the target by its object name and the component's kClassName.
    EXPECT_TRUE(LogHas("TweenFloat on Target (TweenTestGauge): the getter and the setter must both be set"));
    errors.Expect({
        "Tweens: TweenFloat on Target (TweenTestGauge): the getter and the setter must both be set; no tween "
        "was made",
    });
}

TEST_F(TweenTest, ABadDurationIsReportedAndJumpsToTheEnd) {
    runtime::Transform& t = NewTransform("Crate");
    bool completed = false;
    // Unlike a missing setter, a bad duration does not refuse the tween. The report is expected
    // before any frame has run, while the end position and the callback are checked after the next
    // one.
    tweens.Move(t, {0, 3, 0}, -1.0f).OnComplete([&] { completed = true; });
    EXPECT_TRUE(LogHas("Tweens: Move on Crate (Transform): the duration -1 is not a number of seconds >= 0"));
    Step();
    ExpectNear(t.GetPosition(), {0, 3, 0});
    EXPECT_TRUE(completed);
    errors.Expect({
        "Tweens: Move on Crate (Transform): the duration -1 is not a number of seconds >= 0; the tween jumps "
        "to its end",
    });
}

TEST_F(TweenTest, AZeroDurationEndsAtItsFirstAdvance) {
    runtime::Transform& t = NewTransform();
    // Zero is a legal duration, so in contrast to the negative one it must leave the log empty.
    Tween handle = tweens.Scale(t, {2, 2, 2}, 0.0f);
    Step();
    ExpectNear(t.GetLocalScale(), {2, 2, 2});
    EXPECT_FALSE(handle.IsActive());
    EXPECT_TRUE(engine.GetLog().Lines().empty());
}

}  // namespace
}  // namespace sorvi::tween::testing
