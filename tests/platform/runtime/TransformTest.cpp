/*
 * Checks how a child's pose combines with its parent's, and how re-parenting, looking at a point,
 * Euler angles and path lookup behave. The fixture puts Child under Parent in one engine; a test
 * sets a world or local value on one of them and reads the other kind back. Poses are compared
 * with a small tolerance, because rotations bring rounding errors.
 */
#include <gtest/gtest.h>

#include "common/ErrorLines.h"
#include "platform/runtime/Engine.h"

namespace sorvi::runtime {
namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    // The members depend on each other from top to bottom: the log and both objects need the
    // engine, and the child needs its parent's transform. The references stay valid as long as the
    // engine keeps the objects.
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    Transform& parent = engine.CreateObject("Parent").GetTransform();
    Transform& child = engine.CreateObject("Child", &parent).GetTransform();
};

TEST_F(TransformTest, WorldPoseComposesTranslateRotateScaleUpTheChain) {
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});  // one unit forward of the parent, scaled by 2, turned to +X
    ExpectNear(child.GetPosition(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    // Setting a world position works back through the parent: the offset of 5 upwards is divided
    // by the parent's scale of 2, giving 2.5, and a turn about Y leaves it pointing up.
    child.SetPosition({10, 5, 0});
    ExpectNear(child.GetLocalPosition(), {0, 2.5f, 0});
    ExpectNear(child.GetLossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, SetParentKeepsOrKeepsNotTheWorldPose) {
    parent.SetPosition({5, 0, 0});
    Transform& other = engine.CreateObject("Other").GetTransform();
    other.SetPosition({1, 1, 1});

    // With true the world pose is kept and the local one recomputed: 1 - 5 = -4 on X.
    other.SetParent(&parent, true);
    ExpectNear(other.GetPosition(), {1, 1, 1});
    ExpectNear(other.GetLocalPosition(), {-4, 1, 1});

    other.SetParent(nullptr, false);
    ExpectNear(other.GetPosition(), {-4, 1, 1});  // the local pose was kept
    // Only Child is left, so leaving a parent also removes the transform from that parent's list.
    EXPECT_EQ(parent.ChildCount(), 1u);
}

TEST_F(TransformTest, ParentingUnderADescendantIsRefused) {
    // Accepting this would close a loop, and walks up the chain would never reach a root. The call
    // logs and leaves the parent a root.
    parent.SetParent(&child);
    EXPECT_EQ(parent.GetParent(), nullptr);
    EXPECT_TRUE(engine.GetLog().Contains("Parent: cannot be parented under its own descendant Parent/Child"));
    errors.Expect({"Parent: cannot be parented under its own descendant Parent/Child"});
}

TEST_F(TransformTest, LookAtTurnsForwardToThePointWithUpKeptUp) {
    parent.SetPosition({0, 0, 0});
    parent.LookAt({3, 0, 0});
    ExpectNear(parent.Forward(), {1, 0, 0});
    ExpectNear(parent.Up(), {0, 1, 0});
    ExpectNear(parent.GetEulerAngles(), {0, 90, 0});
    parent.LookAt({0, 0, 0});  // its own position: nothing to look at
    // The direction from the previous LookAt is kept, since a zero offset gives none.
    ExpectNear(parent.Forward(), {1, 0, 0});
}

TEST_F(TransformTest, EulerAxisConventions) {
    // A positive turn about X tips forward downwards, and a positive turn about Y swings it
    // towards +X.
    parent.SetEulerAngles({90, 0, 0});
    ExpectNear(parent.Forward(), {0, -1, 0});
    parent.SetEulerAngles({0, 90, 0});
    ExpectNear(parent.Forward(), {1, 0, 0});
    parent.SetEulerAngles({0, -90, 0});
    ExpectNear(parent.GetEulerAngles(), {0, 270, 0});  // angles read back in [0, 360)
}

TEST_F(TransformTest, FindByPathAndChildOrder) {
    Transform& grandchild = engine.CreateObject("Grand", &child).GetTransform();
    // The path starts below the transform it is called on, so Parent's own name is not part of it.
    // A step without a match gives null.
    EXPECT_EQ(parent.Find("Child/Grand"), &grandchild);
    EXPECT_EQ(parent.Find("Child/None"), nullptr);
    EXPECT_EQ(&parent.GetChild(0), &child);
    EXPECT_TRUE(grandchild.IsChildOf(parent));
    EXPECT_EQ(&grandchild.GetRoot(), &parent);
}

}  // namespace
}  // namespace sorvi::runtime
