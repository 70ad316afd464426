// A tween that moves, turns or scales a parent moves its children's world poses with it, frame by
// frame and when completed at once, whichever kind writes the pose (straight into the pose storage or
// through the transform).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TweenFixture.h"
#include "common/ComposedPose.h"

namespace sorvi::tween::testing {
namespace {

using runtime::Transform;
using sorvi::testing::ExpectFreshWorldPose;

struct Kind {
    const char* name;
    // Makes the tween under test on the given transform. Each entry lasts 2 seconds, so after the
    // three frames of the test (0.75 seconds) the tween is still running and Complete has
    // something left to do.
    std::function<Tween(Tweens&, Transform&)> make;
};

class TweenedParent : public TweenTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(TweenedParent, MovesTheWorldPoseOfItsChildren) {
    Transform& parent = NewTransform("Parent");
    parent.SetPosition({1, 0, 0});
    Transform& child = engine.CreateObject("Child", &parent).GetTransform();
    child.SetLocalPosition({0, 1, 2});
    Transform& grandchild = engine.CreateObject("Grandchild", &child).GetTransform();
    // Puts the grandchild at (1, 1, 2) relative to the parent, off all three axes. The child alone
    // has x 0, so scaling the parent along x would not move it.
    grandchild.SetLocalPosition({1, 0, 0});
    Tween t = GetParam().make(tweens, parent);
    const runtime::Vector3 before = grandchild.GetPosition();
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        // Both levels are checked after each frame, because a change that reached only the direct
        // child would show up at the grandchild.
        ExpectFreshWorldPose(child, "frame " + std::to_string(frame));
        ExpectFreshWorldPose(grandchild, "frame " + std::to_string(frame));
    }
    // Without this check, a tween that did nothing at all would pass the pose checks above.
    EXPECT_FALSE(grandchild.GetPosition() == before) << "the tween moved nothing";
    // Writes the end pose outside a frame, so the grandchild has to follow without another step.
    t.Complete();
    ExpectFreshWorldPose(grandchild, "completed");
}

INSTANTIATE_TEST_SUITE_P(
    TweenMovesChildren, TweenedParent,
    ::testing::Values(
        Kind{"MoveLocal",
             [](Tweens& w, Transform& t) {
                 return w.MoveLocal(t, {4, 0, 0}, 2.0f);
             }},
        Kind{"MoveAxisLocal",
             [](Tweens& w, Transform& t) { return w.MoveAxis(t, Axis::Y, 3.0f, 2.0f, Space::Local); }},
        Kind{"Move",
             [](Tweens& w, Transform& t) {
                 return w.Move(t, {0, 0, 5}, 2.0f);
             }},
        Kind{"MoveAxis",
             [](Tweens& w, Transform& t) { return w.MoveAxis(t, Axis::Z, 3.0f, 2.0f, Space::World); }},
        Kind{"Scale",
             [](Tweens& w, Transform& t) {
                 return w.Scale(t, {2, 3, 4}, 2.0f);
             }},
        Kind{"ScaleAxis", [](Tweens& w, Transform& t) { return w.ScaleAxis(t, Axis::X, 3.0f, 2.0f); }},
        Kind{"RotateLocal",
             [](Tweens& w, Transform& t) {
                 return w.RotateLocal(t, {0, 90, 0}, 2.0f);
             }},
        Kind{"Rotate",
             [](Tweens& w, Transform& t) {
                 return w.Rotate(t, {30, 0, 0}, 2.0f);
             }},
        Kind{"LookAt",
             [](Tweens& w, Transform& t) {
                 // The parent stands at (1, 0, 0), so the point lies straight along +x and the
                 // turn is 90 degrees.
                 return w.LookAt(t, {5, 0, 0}, 2.0f);
             }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sorvi::tween::testing
