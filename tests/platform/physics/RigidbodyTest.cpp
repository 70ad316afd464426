/*
 * Checks how a Rigidbody turns forces, drag, gravity, constraints and transform changes into
 * motion, and when it comes to rest. Tests build a body with the fixture's helpers, change its
 * public fields or call its methods, step the world and compare velocity and position with values
 * worked out by hand. Most expected numbers rest on a step of 0.02 s. Some tests step the world
 * directly, while others run whole engine frames to show that those drive the same physics.
 */
#include <cmath>

#include "PhysicsTestKit.h"

namespace sorvi::physics::testing {
namespace {

struct ForceCase {
    const char* name;
    ForceMode mode;
    Vector3 force;
    float mass;
    bool gravity;
    Vector3 expectedChange;  // over one step of 0.02 s
};

// WithParamInterface supplies GetParam, so the same test body runs once per ForceCase on a fixture
// of its own.
class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityByItsModeOverOneStep) {
    const ForceCase& c = GetParam();
    runtime::GameObject& o = Sphere("Ball", {0.0f, 10.0f, 0.0f});
    Rigidbody& rb = Body(o, c.mass);
    rb.useGravity = c.gravity;
    // A starting speed other than zero shows that the force adds to the velocity instead of
    // replacing it.
    rb.SetVelocity({1.0f, 0.0f, 0.0f});
    rb.AddForce(c.force, c.mode);
    Step();
    const Vector3 dv = rb.GetVelocity() - Vector3{1.0f, 0.0f, 0.0f};
    EXPECT_NEAR(dv.x, c.expectedChange.x, 1e-4f);
    EXPECT_NEAR(dv.y, c.expectedChange.y, 1e-4f);
    EXPECT_NEAR(dv.z, c.expectedChange.z, 1e-4f);
    // A force lasts one step only.
    const Vector3 before = rb.GetVelocity();
    Step();
    const Vector3 after = rb.GetVelocity();
    EXPECT_NEAR(after.x, before.x, 1e-4f);
    // With gravity on, the second step still takes 9.81 * 0.02 = 0.1962 from y; a leftover force
    // would show up on top of that.
    EXPECT_NEAR(after.y, before.y + (c.gravity ? -9.81f * 0.02f : 0.0f), 1e-4f);
}

// Force divides by mass and multiplies by time: 10 / 2 * 0.02 = 0.1. Acceleration leaves out the
// mass: 10 * 0.02 = 0.2. Impulse leaves out the time: 10 / 2 = 5. VelocityChange leaves out both,
// so mass 7 has no effect. With gravity, 50 / 5 - 9.81 = 0.19, times 0.02 gives 0.0038.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(
        ForceCase{"Force", ForceMode::Force, {10.0f, 0.0f, 4.0f}, 2.0f, false, {0.1f, 0.0f, 0.04f}},
        ForceCase{"ForceWithGravity",
                  ForceMode::Force,
                  {0.0f, 50.0f, 0.0f},
                  5.0f,
                  true,
                  {0.0f, (10.0f - 9.81f) * 0.02f, 0.0f}},
        ForceCase{
            "Acceleration", ForceMode::Acceleration, {10.0f, 0.0f, 0.0f}, 2.0f, false, {0.2f, 0.0f, 0.0f}},
        ForceCase{"Impulse", ForceMode::Impulse, {10.0f, 0.0f, -3.0f}, 2.0f, false, {5.0f, 0.0f, -1.5f}},
        ForceCase{"VelocityChange",
                  ForceMode::VelocityChange,
                  {10.0f, 2.0f, 0.0f},
                  7.0f,
                  false,
                  {10.0f, 2.0f, 0.0f}}),
    [](const ::testing::TestParamInfo<ForceCase>& info) { return std::string(info.param.name); });

// Each step multiplies the velocity by 1 - drag * step. Starting from 10, drag 5 gives 10 * 0.9 =
// 9, and the shorter step then gives 9 * 0.95 = 8.55.
TEST_F(PhysicsTest, DragScalesVelocityEachStep) {
    Rigidbody& rb = Body(Sphere("Ball", {0.0f, 10.0f, 0.0f}));
    rb.useGravity = false;
    rb.drag = 5.0f;
    rb.SetVelocity({10.0f, 0.0f, 0.0f});
    Step();
    EXPECT_NEAR(rb.GetVelocity().x, 10.0f * (1.0f - 5.0f * 0.02f), 1e-4f);
    const float v = rb.GetVelocity().x;
    World().Step(0.01f);  // a shorter step takes less
    EXPECT_NEAR(rb.GetVelocity().x, v * (1.0f - 5.0f * 0.01f), 1e-4f);
    // Here drag * step is 2, so the plain factor would be -1 and turn the body around; it has to
    // stop at 0 instead.
    rb.drag = 100.0f;  // more than one step can take: the body stops
    Step();
    EXPECT_EQ(rb.GetVelocity().x, 0.0f);
}

TEST_F(PhysicsTest, GravityPullsAndCanBeSwitchedOff) {
    Rigidbody& rb = Body(Sphere("Ball", {0.0f, 10.0f, 0.0f}));
    Step(10);
    // Ten steps of 0.02 s make 0.2 s, so the speed is about -1.962.
    EXPECT_NEAR(rb.GetVelocity().y, -9.81f * 0.2f, 1e-3f);
    EXPECT_LT(rb.GetTransform().GetPosition().y, 10.0f);
    rb.useGravity = false;
    const float vy = rb.GetVelocity().y;
    Step(10);
    EXPECT_NEAR(rb.GetVelocity().y, vy, 1e-5f);
}

TEST_F(PhysicsTest, PushedAlongAFloorItSlowsStopsAndReadsExactlyZero) {
    Floor();
    runtime::GameObject& box = Object("Crate", {0.0f, 0.5f, 0.0f});
    box.AddComponent<BoxCollider>();
    Rigidbody& rb = Body(box, 10.0f);
    Step(25);  // settle on the floor
    rb.AddForce({4.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    // Read before any step: a VelocityChange shows in GetVelocity at once.
    float speed = rb.GetVelocity().Magnitude();
    EXPECT_GT(speed, 3.5f);
    for (int i = 0; i < 20; ++i) {
        Step();
        const float now = rb.GetVelocity().Magnitude();
        EXPECT_LE(now, speed + 1e-4f) << "step " << i;
        speed = now;
    }
    engine.RunSeconds(5.0f);  // through frames: the engine's fixed steps drive the world
    // Compared exactly, not nearly: a resting body must report true zeros rather than a small
    // leftover drift.
    EXPECT_EQ(rb.GetVelocity(), Vector3::Zero());
    EXPECT_EQ(rb.GetAngularVelocity(), Vector3::Zero());
    EXPECT_TRUE(rb.IsSleeping());
    const float x = box.GetTransform().GetPosition().x;
    EXPECT_GT(x, 0.3f);
    // Once asleep, the crate must not creep, so another second has to leave x identical.
    engine.RunSeconds(1.0f);
    EXPECT_EQ(box.GetTransform().GetPosition().x, x);
}

TEST_F(PhysicsTest, AFrozenBodyStopsWhereItIsAndFallsAgainWhenFreed) {
    Rigidbody& rb = Body(Sphere("Hook", {0.0f, 20.0f, 0.0f}));
    rb.SetVelocity({3.0f, 2.0f, 0.0f});
    Step(10);
    rb.constraints = RigidbodyConstraints::FreezeAll;
    // The freeze is checked after one step, and the position held from then on is the one compared
    // below.
    Step();
    const Vector3 held = rb.GetTransform().GetPosition();
    EXPECT_EQ(rb.GetVelocity(), Vector3::Zero());
    Step(150);  // long enough to fall asleep too
    EXPECT_EQ(rb.GetTransform().GetPosition(), held);
    EXPECT_EQ(rb.GetVelocity(), Vector3::Zero());
    // Clearing the constraints must be enough to set the body moving again, since the test makes
    // no WakeUp call.
    rb.constraints = RigidbodyConstraints::None;
    Step(10);
    // Falling from rest for 0.2 s gives a speed near -1.96 and a drop of roughly 0.2, well past
    // both limits.
    EXPECT_LT(rb.GetTransform().GetPosition().y, held.y - 0.05f);
    EXPECT_LT(rb.GetVelocity().y, -1.0f);
}

TEST_F(PhysicsTest, FrozenAxesIgnoreSetVelocityAndForces) {
    Rigidbody& rb = Body(Sphere("Ball", {0.0f, 20.0f, 0.0f}));
    rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    rb.SetVelocity({2.0f, 5.0f, 0.0f});
    // No step has run yet, so the frozen axis is already dropped when the velocity is set.
    EXPECT_EQ(rb.GetVelocity().y, 0.0f);
    rb.AddForce({0.0f, 100.0f, 0.0f}, ForceMode::Impulse);
    Step(5);
    EXPECT_EQ(rb.GetTransform().GetPosition().y, 20.0f);
    EXPECT_NEAR(rb.GetTransform().GetPosition().x, 2.0f * 0.1f, 1e-4f);
}

TEST_F(PhysicsTest, SettingADynamicBodysTransformMovesIt) {
    Rigidbody& rb = Body(Sphere("Ball", {0.0f, 10.0f, 0.0f}));
    rb.useGravity = false;
    Step(2);
    rb.GetTransform().SetPosition({5.0f, 3.0f, -2.0f});
    Step();
    // Without gravity or velocity the step adds nothing, so the position written to the transform
    // must come back exactly.
    EXPECT_EQ(rb.GetTransform().GetPosition(), (Vector3{5.0f, 3.0f, -2.0f}));
    rb.SetPosition({1.0f, 1.0f, 1.0f});
    rb.SetVelocity({1.0f, 0.0f, 0.0f});
    Step();
    // One step at speed 1 adds 0.02 to the x of 1 set through the body.
    EXPECT_NEAR(rb.GetTransform().GetPosition().x, 1.02f, 1e-5f);
}

TEST_F(PhysicsTest, AKinematicBodyFollowsItsTransformAndPushes) {
    Floor();
    runtime::GameObject& pusher = Object("Pusher", {-2.0f, 0.5f, 0.0f});
    pusher.AddComponent<BoxCollider>();
    Rigidbody& kin = Body(pusher);
    kin.isKinematic = true;
    runtime::GameObject& crate = Object("Crate", {0.0f, 0.5f, 0.0f});
    crate.AddComponent<BoxCollider>();
    Rigidbody& rb = Body(crate);
    Step(10);
    for (int i = 0; i < 50; ++i) {
        // Fifty moves of 0.04 carry the pusher from -2 to 0, and 0.04 per 0.02 s is the speed of 2
        // expected below.
        pusher.GetTransform().Translate({0.04f, 0.0f, 0.0f});
        Step();
    }
    EXPECT_NEAR(pusher.GetTransform().GetPosition().x, 0.0f, 1e-4f);  // never moved by the world
    EXPECT_NEAR(kin.GetVelocity().x, 2.0f, 1e-3f);                    // the speed of its last move
    EXPECT_GT(crate.GetTransform().GetPosition().x, 0.9f);            // pushed ahead of it
    rb.AddForce({100.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    kin.AddForce({100.0f, 0.0f, 0.0f}, ForceMode::Impulse);  // ignored
    Step();
    EXPECT_NEAR(pusher.GetTransform().GetPosition().x, 0.0f, 1e-4f);
    EXPECT_EQ(kin.GetVelocity(), Vector3::Zero());  // it did not move in that step
}

TEST_F(PhysicsTest, ABadMassIsReportedOnceAndTheBodyKeepsItsMass) {
    Rigidbody& rb = Body(Sphere("Ball", {0.0f, 10.0f, 0.0f}), 2.0f);
    rb.useGravity = false;
    Step();
    rb.mass = -3.0f;
    // Three steps with the same bad mass must still leave a single report in the log.
    Step(3);
    EXPECT_EQ(
        engine.GetLog().Count("Ball (Rigidbody): mass -3 must be a number above 0; the body keeps mass 2"),
        1u);
    rb.AddForce({4.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    // The impulse is divided by the kept mass: 4 / 2 = 2. The rejected -3 would have sent the ball
    // backwards.
    EXPECT_NEAR(rb.GetVelocity().x, 2.0f, 1e-5f);
    errors.Expect({"Ball (Rigidbody): mass -3 must be a number above 0; the body keeps mass 2"});
}

TEST_F(PhysicsTest, VelocityIsKeptWhileTheBodyIsOutOfTheWorld) {
    runtime::GameObject& o = Sphere("Ball", {0.0f, 10.0f, 0.0f});
    Rigidbody& rb = Body(o);
    rb.useGravity = false;
    rb.SetVelocity({1.0f, 0.0f, 0.0f});
    o.SetActive(false);
    EXPECT_FALSE(rb.IsInWorld());
    EXPECT_EQ(World().BodyCount(), 0u);
    // Applied while the body is out of the world, this must be added to the kept velocity, giving
    // (1, 0, 2) after the return.
    rb.AddForce({0.0f, 0.0f, 2.0f}, ForceMode::VelocityChange);
    o.SetActive(true);
    Step();
    EXPECT_NEAR(rb.GetVelocity().x, 1.0f, 1e-5f);
    EXPECT_NEAR(rb.GetVelocity().z, 2.0f, 1e-5f);
}

TEST_F(PhysicsTest, ABodyDroppedOnTheFloorComesToRestAtExactlyZero) {
    Floor();
    runtime::GameObject& o = Object("Pill", {0.0f, 3.0f, 0.0f});
    o.AddComponent<CapsuleCollider>();
    Rigidbody& rb = Body(o);
    engine.RunSeconds(6.0f);
    EXPECT_TRUE(rb.IsSleeping());
    EXPECT_EQ(rb.GetVelocity(), Vector3::Zero());
    EXPECT_NEAR(o.GetTransform().GetPosition().y, 1.0f, 0.05f);  // standing on its end
    rb.WakeUp();
    rb.AddForce({0.0f, 5.0f, 0.0f}, ForceMode::VelocityChange);
    Step();
    // The upward 5 loses about 0.2 to gravity in one step, leaving roughly 4.8.
    EXPECT_GT(rb.GetVelocity().y, 4.0f);
}

TEST_F(PhysicsTest, ACapsuleDirectionOutsideTheAxesIsReported) {
    runtime::GameObject& o = Object("Pill", {0.0f, 3.0f, 0.0f});
    CapsuleCollider& c = o.AddComponent<CapsuleCollider>();
    c.direction = 5;
    // The direction is set after the component was added, and the report is looked for once a step
    // has run.
    Step();
    EXPECT_TRUE(engine.GetLog().Contains(
        "Pill (CapsuleCollider): direction 5 is not an axis (0 X, 1 Y, 2 Z); Y is used"));
    errors.Expect({"Pill (CapsuleCollider): direction 5 is not an axis (0 X, 1 Y, 2 Z); Y is used"});
}

}  // namespace
}  // namespace sorvi::physics::testing
