/*
 * Drops bodies of different collider shapes onto a floor and checks the height at which they
 * settle, which shows the size the physics gave them. A table of cases supplies the shape, the
 * scale and the expected pivot height to one parameterised test. A separate test edits colliders
 * and scales while the engine runs and reads the resulting trigger and collision events, so it
 * covers rebuilding as well as the first build.
 */
#include <functional>

#include "PhysicsTestKit.h"

namespace sorvi::physics::testing {
namespace {

struct ShapeCase {
    const char* name;
    // Adds the collider to an object that is already placed and scaled; the test adds the body
    // afterwards.
    std::function<void(runtime::GameObject&)> build;
    Vector3 scale;
    float restingY;  // the pivot's height once the body lies still on the floor at y = 0
};

class ColliderShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ColliderShapeTest, EachShapeRestsOnTheFloorAtItsScaledSize) {
    const ShapeCase& c = GetParam();
    Floor();
    runtime::GameObject& o = Object("Shape", {0.0f, 4.0f, 0.0f});
    o.GetTransform().SetLocalScale(c.scale);
    c.build(o);
    Rigidbody& rb = Body(o);
    rb.constraints = RigidbodyConstraints::FreezeRotation;  // lands as it was built
    engine.RunSeconds(4.0f);
    EXPECT_NEAR(o.GetTransform().GetPosition().y, c.restingY, 0.03f);
    // An exact zero, not a near check: the body must have come fully to rest within the four
    // seconds.
    EXPECT_EQ(rb.GetVelocity(), Vector3::Zero());
}

// Expected heights follow from half the scaled height. The default box is 1 high, so a y scale of
// 3 gives 1.5; the default capsule is 2 high, so a y scale of 2 gives 2. The sphere has one
// radius, and the largest axis decides it: 0.5 * 2 = 1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderShapeTest,
    ::testing::Values(ShapeCase{"Box",
                                [](runtime::GameObject& o) {
                                    o.AddComponent<BoxCollider>().size = {1.0f, 2.0f, 1.0f};
                                },
                                {1.0f, 1.0f, 1.0f},
                                1.0f},
                      ShapeCase{"ScaledBox",
                                [](runtime::GameObject& o) { o.AddComponent<BoxCollider>(); },
                                {1.0f, 3.0f, 1.0f},
                                1.5f},
                      ShapeCase{"NegativeSizeReadsAsItsMagnitude",
                                [](runtime::GameObject& o) {
                                    // The sign is dropped: a size of -2 gives a half height of 1,
                                    // the same as in the plain box case.
                                    o.AddComponent<BoxCollider>().size = {1.0f, -2.0f, 1.0f};
                                },
                                {1.0f, 1.0f, 1.0f},
                                1.0f},
                      ShapeCase{"OffsetBox",
                                [](runtime::GameObject& o) {
                                    BoxCollider& b = o.AddComponent<BoxCollider>();
                                    // The box's centre sits 1 above the pivot and its bottom 0.5
                                    // below that centre, so the pivot ends at -0.5, under the
                                    // floor's surface.
                                    b.center = {0.0f, 1.0f, 0.0f};
                                },
                                {1.0f, 1.0f, 1.0f},
                                -0.5f},
                      ShapeCase{"SphereScaledByItsLargestAxis",
                                [](runtime::GameObject& o) { o.AddComponent<SphereCollider>(); },
                                {2.0f, 1.0f, 1.0f},
                                1.0f},
                      ShapeCase{"UprightCapsule",
                                [](runtime::GameObject& o) { o.AddComponent<CapsuleCollider>(); },
                                {1.0f, 1.0f, 1.0f},
                                1.0f},
                      ShapeCase{"CapsuleAlongX",
                                [](runtime::GameObject& o) {
                                    CapsuleCollider& c = o.AddComponent<CapsuleCollider>();
                                    // Direction 0 lays the capsule along x, so only its radius of
                                    // 0.3 separates the pivot from the floor.
                                    c.direction = 0;
                                    c.radius = 0.3f;
                                },
                                {1.0f, 1.0f, 1.0f},
                                0.3f},
                      ShapeCase{"TallScaledCapsule",
                                [](runtime::GameObject& o) { o.AddComponent<CapsuleCollider>(); },
                                {1.0f, 2.0f, 1.0f},
                                2.0f}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ChangingAColliderOrItsScaleRebuildsItAtTheNextStep) {
    runtime::GameObject& zone = TriggerBox("Zone", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    runtime::GameObject& ball = Sphere("Ball", {3.0f, 0.0f, 0.0f});
    Rigidbody& rb = Body(ball);
    // Without gravity the ball stays at x = 3, so the events below come from the edits alone.
    rb.useGravity = false;
    Listen(zone);
    engine.RunFrames(3);
    EXPECT_EQ(Count("Zone.TriggerEnter:Ball"), 0u);
    zone.GetTransform().SetLocalScale({6.0f, 1.0f, 1.0f});  // now reaches x = 3
    engine.RunFrames(3);
    EXPECT_EQ(Count("Zone.TriggerEnter:Ball"), 1u);
    zone.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    engine.RunFrames(3);
    EXPECT_EQ(Count("Zone.TriggerExit:Ball"), 1u);
    // The zone is back to one unit wide, but a radius of 3 around x = 3 now reaches x = 0, inside
    // it.
    ball.GetComponent<SphereCollider>()->radius = 3.0f;
    engine.RunFrames(3);
    EXPECT_EQ(Count("Zone.TriggerEnter:Ball"), 2u);
    zone.GetComponent<BoxCollider>()->isTrigger = false;  // now a static solid: a trigger pair ends
    engine.RunFrames(3);
    EXPECT_EQ(Count("Zone.TriggerExit:Ball"), 2u);
    EXPECT_EQ(Count("Zone.CollisionEnter:Ball"), 1u);
}

}  // namespace
}  // namespace sorvi::physics::testing
