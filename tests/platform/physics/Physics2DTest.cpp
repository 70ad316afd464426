/*
 * Checks 2D bodies and trigger zones: enter, stay and exit events, forces and impulses, sleeping,
 * hiding and showing, and a refused mass. Zone and Marker build the two partners, and events are
 * counted by strings of the form receiver.Event:other, so the object names are part of what is
 * expected. Tests of events let the engine run for frames or seconds; where the effect of a single
 * step is computed, the 2D world is stepped directly by dt.
 */
#include "PhysicsTestKit.h"

namespace sorvi::physics::testing {
namespace {

// Pushes its body up while `push` is set, as the reel-in game's button does.
class Pusher : public runtime::Component {
public:
    // A force acts for one step only, so it is added again on each fixed update.
    void FixedUpdate() override {
        if (push) {
            GetComponent<Rigidbody2D>()->AddForce({0.0f, force}, ForceMode2D::Force);
        }
    }
    bool push = true;
    // Must exceed the marker's weight, 9.81 N at the default 1 kg, or it would never rise.
    float force = 20.0f;
};

class Physics2DTest : public PhysicsTest {
protected:
    PhysicsWorld2D& World2D() { return engine.GetService<PhysicsWorld2D>(); }

    // The zone has no Rigidbody2D, so tests move it through its transform. It reaches 1 to each
    // side of the position and 0.5 above and below.
    runtime::GameObject& Zone(Vector3 position) {
        runtime::GameObject& zone = Object("PaddleTarget", position);
        BoxCollider2D& box = zone.AddComponent<BoxCollider2D>();
        box.size = {2.0f, 1.0f};
        box.isTrigger = true;
        return zone;
    }
    // The collider is added before the body, and AHiddenBodyKeepsItsVelocityWhenShownAgain relies
    // on that order.
    runtime::GameObject& Marker(Vector3 position) {
        runtime::GameObject& marker = Object("Marker", position);
        marker.AddComponent<CircleCollider2D>().radius = 0.2f;
        marker.AddComponent<Rigidbody2D>();
        return marker;
    }
};

TEST_F(Physics2DTest, AMarkerPushedUpIntoATriggerZoneEntersStaysAndLeaves) {
    runtime::GameObject& zone = Zone({0.0f, 2.0f, 5.0f});
    runtime::GameObject& marker = Marker({0.0f, 0.0f, 5.0f});
    marker.AddComponent<Pusher>();
    Listen(zone);
    Listen(marker);
    // Net 10.19 m/s^2 up: about 0.55 s to reach the zone's lower edge at 1.3 (with the radius).
    engine.RunSeconds(0.4f);
    // Risen by about 0.5 * 10.19 * 0.4^2 = 0.8, still short of 1.3.
    EXPECT_EQ(Count("PaddleTarget.TriggerEnter2D:Marker"), 0u);
    engine.RunSeconds(0.3f);
    // At 0.7 s the marker is near y = 2.5, inside the zone.
    EXPECT_EQ(Count("PaddleTarget.TriggerEnter2D:Marker"), 1u);
    EXPECT_EQ(Count("Marker.TriggerEnter2D:PaddleTarget"), 1u);
    EXPECT_EQ(marker.GetTransform().GetPosition().z, 5.0f);  // 2D moves x and y only
    engine.RunSeconds(1.0f);  // still pushed: it rises through the zone and out of its top
    EXPECT_GE(Count("PaddleTarget.TriggerStay2D:Marker"), 3u);
    EXPECT_GE(Count("Marker.TriggerStay2D:PaddleTarget"), 3u);
    EXPECT_EQ(Count("PaddleTarget.TriggerEnter2D:Marker"), 1u);
    EXPECT_EQ(Count("PaddleTarget.TriggerExit2D:Marker"), 1u);
    EXPECT_EQ(Count("Marker.TriggerExit2D:PaddleTarget"), 1u);
    // Zone centre 2 + half height 0.5 + marker radius 0.2: above this nothing overlaps.
    EXPECT_GT(marker.GetTransform().GetPosition().y, 2.7f);
}

TEST_F(Physics2DTest, ForcesAndImpulsesFollowMassAndGravityScale) {
    runtime::GameObject& marker = Marker({0.0f, 0.0f, 0.0f});
    Rigidbody2D& rb = *marker.GetComponent<Rigidbody2D>();
    rb.mass = 2.0f;
    rb.gravityScale = 0.0f;
    rb.AddForce({4.0f, 0.0f}, ForceMode2D::Impulse);
    // An impulse changes the velocity at once, without a step: 4 / 2 kg = 2.
    EXPECT_NEAR(rb.GetVelocity().x, 2.0f, 1e-5f);
    rb.AddForce({0.0f, 100.0f}, ForceMode2D::Force);
    World2D().Step(dt);
    EXPECT_NEAR(rb.GetVelocity().y, 100.0f / 2.0f * dt, 1e-4f);
    rb.gravityScale = 2.0f;
    // Starts again from rest, so the next reading holds gravity alone; it also shows that the 100
    // N did not carry over into a second step.
    rb.SetVelocity({0.0f, 0.0f});
    World2D().Step(dt);
    EXPECT_NEAR(rb.GetVelocity().y, -9.81f * 2.0f * dt, 1e-4f);
}

TEST_F(Physics2DTest, AZoneMovedOntoASleepingBodyWakesItAndReports) {
    runtime::GameObject& marker = Marker({0.0f, 0.0f, 0.0f});
    Rigidbody2D& rb = *marker.GetComponent<Rigidbody2D>();
    rb.gravityScale = 0.0f;
    runtime::GameObject& zone = Zone({10.0f, 0.0f, 0.0f});
    Listen(zone);
    engine.RunSeconds(1.5f);
    // Without a sleeping body the move below would not test waking, hence the ASSERT.
    ASSERT_TRUE(rb.IsSleeping());
    zone.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    engine.RunFrames(2);
    EXPECT_EQ(Count("PaddleTarget.TriggerEnter2D:Marker"), 1u);
    engine.RunSeconds(1.5f);
    ASSERT_TRUE(rb.IsSleeping());
    zone.GetTransform().SetPosition({-10.0f, 0.0f, 0.0f});
    engine.RunFrames(2);
    EXPECT_EQ(Count("PaddleTarget.TriggerExit2D:Marker"), 1u);
}

TEST_F(Physics2DTest, ADeactivatedPartnerGivesAnExitAndATeleportMovesTheBody) {
    runtime::GameObject& zone = Zone({0.0f, 0.0f, 0.0f});
    runtime::GameObject& marker = Marker({0.0f, 0.0f, 0.0f});
    marker.GetComponent<Rigidbody2D>()->gravityScale = 0.0f;
    Listen(zone);
    engine.RunFrames(3);
    EXPECT_EQ(Count("PaddleTarget.TriggerEnter2D:Marker"), 1u);
    marker.SetActive(false);
    // Read without running a frame: the exit is reported during SetActive itself.
    EXPECT_EQ(Count("PaddleTarget.TriggerExit2D:Marker"), 1u);
    EXPECT_EQ(World2D().TriggerPairCount(), 0u);
    marker.SetActive(true);
    // Moved before the next frame, so the body must rejoin at the new place; rejoining at the
    // origin would count a second enter.
    marker.GetTransform().SetPosition({7.0f, 1.0f, 0.0f});
    engine.RunFrames(3);
    EXPECT_EQ(Count("PaddleTarget.TriggerEnter2D:Marker"), 1u);
    EXPECT_NEAR(marker.GetTransform().GetPosition().x, 7.0f, 1e-5f);
    EXPECT_NEAR(marker.GetTransform().GetPosition().y, 1.0f, 1e-5f);
}

// The marker's collider joins before its body (it was added first): the body must not take the
// colliders' static body's zero velocity as its own when it joins again.
TEST_F(Physics2DTest, AHiddenBodyKeepsItsVelocityWhenShownAgain) {
    runtime::GameObject& marker = Marker({0.0f, 0.0f, 0.0f});
    Rigidbody2D& rb = *marker.GetComponent<Rigidbody2D>();
    rb.gravityScale = 0.0f;
    rb.SetVelocity({0.0f, 1.5f});
    engine.RunFrames(3);
    marker.SetActive(false);
    EXPECT_FLOAT_EQ(rb.GetVelocity().y, 1.5f);
    // A velocity set while hidden must replace the one kept from before.
    rb.SetVelocity({0.0f, 2.0f});
    marker.SetActive(true);
    EXPECT_FLOAT_EQ(rb.GetVelocity().y, 2.0f);
    // Taken here because the first three frames have already moved the marker.
    const float y = marker.GetTransform().GetPosition().y;
    World2D().Step(dt);
    EXPECT_NEAR(marker.GetTransform().GetPosition().y - y, 2.0f * dt, 1e-5f);
}

TEST_F(Physics2DTest, ABadMassIsReportedOnce) {
    runtime::GameObject& marker = Marker({0.0f, 0.0f, 0.0f});
    Rigidbody2D& rb = *marker.GetComponent<Rigidbody2D>();
    rb.mass = 0.0f;
    // Several frames give the bad mass the chance to be reported more than once.
    engine.RunFrames(3);
    rb.AddForce({3.0f, 0.0f}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb.GetVelocity().x, 3.0f, 1e-5f);  // still the default 1 kg
    EXPECT_EQ(engine.GetLog().Count(
                  "Marker (Rigidbody2D): mass 0 must be a number above 0; the body keeps its mass"),
              1u);
    errors.Expect({"Marker (Rigidbody2D): mass 0 must be a number above 0; the body keeps its mass"});
}

}  // namespace
}  // namespace sorvi::physics::testing
