// Poses the physics step writes back move the world poses of the bodies' children, read between steps
// (when they are cached) or not.
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "common/ComposedPose.h"

namespace sorvi::physics::testing {
namespace {

using sorvi::testing::ExpectFreshWorldPose;

TEST_F(PhysicsTest, AMovedBodyCarriesTheWorldPoseOfItsChildren) {
    runtime::GameObject& ball = Sphere("Ball", {0.0f, 10.0f, 0.0f});
    Rigidbody& rb = Body(ball);
    rb.SetAngularVelocity({0.0f, 3.0f, 0.0f});
    rb.SetVelocity({1.0f, 0.0f, 0.0f});
    runtime::Transform& child = engine.CreateObject("Child", &ball.GetTransform()).GetTransform();
    child.SetLocalPosition({0.0f, 0.0f, 1.0f});
    runtime::Transform& grandchild = engine.CreateObject("Grandchild", &child).GetTransform();
    grandchild.SetLocalPosition({0.0f, 1.0f, 0.0f});
    const runtime::Vector3 start = grandchild.GetPosition();
    for (int step = 0; step < 5; ++step) {
        Step();
        ExpectFreshWorldPose(grandchild, "step " + std::to_string(step));
    }
    Step(5);  // unread in between
    ExpectFreshWorldPose(child, "after unread steps");
    ExpectFreshWorldPose(grandchild, "after unread steps");
    EXPECT_LT(grandchild.GetPosition().y, start.y);
}

}  // namespace
}  // namespace sorvi::physics::testing
