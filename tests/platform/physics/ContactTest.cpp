/*
 * Tests the contact events that colliders send to components on their objects: enter, stay and
 * exit, for triggers and for solid collisions. A typical test builds a small scene, adds listeners
 * that append text lines such as "Zone.TriggerEnter:Ball" to a shared list, runs the engine for
 * some frames or seconds and then counts those lines. The scenes change layers, parents, bodies
 * and active states during a contact to see when it ends or begins again. Other tests cover hooks
 * that throw, deactivate their partner or call back into the physics world. The last one runs a
 * whole scene twice to check that the order of events repeats.
 */
#include <algorithm>
#include <stdexcept>

#include "PhysicsTestKit.h"

namespace sorvi::physics::testing {
namespace {

// Gives the size of the list when the line is absent, so a missing line would compare as later
// than a present one. Callers therefore check the counts as well before they trust an order.
size_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

TEST_F(PhysicsTest, AThrownSphereLandingOnWaterGivesOneCollisionEnterOnBothSides) {
    runtime::GameObject& water = Object("Pond", {6.0f, -0.5f, 0.0f});
    water.SetTag("Water");
    // The pond spans x = 2 to 10 with its top at y = 0. The ball starts at x = 0, so it reaches
    // the water only if the throw carries it there.
    water.AddComponent<BoxCollider>().size = {8.0f, 1.0f, 8.0f};
    runtime::GameObject& ball = Sphere("Bait", {0.0f, 1.0f, 0.0f}, 0.2f);
    Rigidbody& rb = Body(ball, 0.5f);
    ContactLog& baitLog = Listen(ball);
    Listen(water);
    engine.StepFrame();
    rb.AddForce({1.5f, 2.0f, 0.0f}, ForceMode::Impulse);  // the throw
    rb.AddForce({0.0f, 0.0f, 10.0f}, ForceMode::Force);   // and a side push for one step
    engine.RunSeconds(4.0f);
    EXPECT_EQ(Count("Bait.CollisionEnter:Pond"), 1u);
    EXPECT_EQ(Count("Pond.CollisionEnter:Bait"), 1u);
    // The ball stays on the water once it has landed, so stays pile up and no exit may appear.
    EXPECT_EQ(Count("Bait.CollisionExit:Pond"), 0u);
    EXPECT_GT(Count("Bait.CollisionStay:Pond"), 10u);
    const Collision& hit = baitLog.lastCollision;
    ASSERT_NE(hit.gameObject, nullptr);
    EXPECT_TRUE(hit.gameObject->CompareTag("Water"));
    // The pond has a collider but no Rigidbody, so the collision names its object and leaves the
    // body null.
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f);  // from the water towards the bait
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_LT(hit.relativeVelocity.y, -1.0f);  // the bait was falling onto it
    EXPECT_GT(ball.GetTransform().GetPosition().x, 2.0f);
    // Only the single side push acts along z, so this small drift shows that the force was
    // applied.
    EXPECT_GT(ball.GetTransform().GetPosition().z, 0.05f);
}

TEST_F(PhysicsTest, ATriggerReportsOneEnterStaysWhileOverlappingAndOneExit) {
    // The zone covers y = -1 to 1. The ball starts above it and has to leave through the bottom,
    // which gives one full enter, stay and exit sequence.
    runtime::GameObject& zone = TriggerBox("Zone", {0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 4.0f});
    runtime::GameObject& ball = Sphere("Ball", {0.0f, 4.0f, 0.0f});
    Body(ball);
    Listen(zone);
    Listen(ball);
    engine.RunSeconds(2.0f);  // falls through the zone, nothing stops it
    EXPECT_EQ(Count("Zone.TriggerEnter:Ball"), 1u);
    EXPECT_EQ(Count("Ball.TriggerEnter:Zone"), 1u);
    EXPECT_EQ(Count("Zone.TriggerExit:Ball"), 1u);
    EXPECT_EQ(Count("Ball.TriggerExit:Zone"), 1u);
    EXPECT_GE(Count("Zone.TriggerStay:Ball"), 3u);
    EXPECT_EQ(Count("Zone.CollisionEnter:Ball"), 0u);
    const size_t enter = IndexOf(lines, "Zone.TriggerEnter:Ball");
    const size_t stay = IndexOf(lines, "Zone.TriggerStay:Ball");
    const size_t exit = IndexOf(lines, "Zone.TriggerExit:Ball");
    EXPECT_LT(enter, stay);
    EXPECT_LT(stay, exit);
    EXPECT_LT(ball.GetTransform().GetPosition().y, -3.0f);  // a trigger never pushes
}

// Throws from its contact hooks: a standard exception on entering, something else on leaving.
class Spiky : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Spiky";
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("thorn"); }
    // Throws an int, which a handler for std::exception does not catch, so the dispatch needs a
    // catch for everything else too.
    void OnTriggerExit(Collider&) override { throw 3; }
};

TEST_F(PhysicsTest, AContactHookThatThrowsIsOneErrorLineAndTheOtherReceiversStillHearIt) {
    runtime::GameObject& zone = TriggerBox("Zone", {0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 4.0f});
    zone.AddComponent<Spiky>();
    Listen(zone);  // after the throwing one on the same object
    runtime::GameObject& ball = Sphere("Ball", {0.0f, 4.0f, 0.0f});
    Body(ball);
    engine.RunSeconds(2.0f);
    EXPECT_EQ(Count("Zone.TriggerEnter:Ball"), 1u);
    EXPECT_EQ(Count("Zone.TriggerExit:Ball"), 1u);
    // The first line carries the text of the exception. An int has no such text, so the second
    // uses fixed wording. Both name the object, the component and the hook.
    errors.Expect({"Zone (Spiky): OnTriggerEnter failed: thorn",
                   "Zone (Spiky): OnTriggerExit failed: an exception that is not a std::exception"});
    // The clock still reaches the full two seconds, so the exceptions did not cut the run short.
    EXPECT_NEAR(engine.GetTime().Now(), 2.0f, 1e-4f);
}

struct LayerCase {
    const char* name;
    int layerA;
    int layerB;
    // True when the spheres should go through each other without a contact.
    bool passThrough;
};

class LayerTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

// The spheres start 4 apart and fly at each other at 2 units per second. Unhindered, A goes from x
// = -2 to x = 2 in two seconds, past the 1.5 that is checked; if they collide, A stays left of x =
// 0.
TEST_P(LayerTest, LayerTwoIgnoresLayerTwoWhileOtherLayersCollide) {
    const LayerCase& c = GetParam();
    World().IgnoreLayerCollision(2, 2, true);
    runtime::GameObject& a = Sphere("A", {-2.0f, 5.0f, 0.0f});
    runtime::GameObject& b = Sphere("B", {2.0f, 5.0f, 0.0f});
    a.SetLayer(c.layerA);
    b.SetLayer(c.layerB);
    Rigidbody& ra = Body(a);
    Rigidbody& rb = Body(b);
    // Gravity is off for both so that they meet head-on at the same height.
    ra.useGravity = false;
    rb.useGravity = false;
    ra.SetVelocity({2.0f, 0.0f, 0.0f});
    rb.SetVelocity({-2.0f, 0.0f, 0.0f});
    Listen(a);
    engine.RunSeconds(2.0f);
    if (c.passThrough) {
        EXPECT_GT(a.GetTransform().GetPosition().x, 1.5f);
        EXPECT_EQ(Count("A.CollisionEnter:B"), 0u);
    } else {
        EXPECT_LT(a.GetTransform().GetPosition().x, 0.0f);
        EXPECT_EQ(Count("A.CollisionEnter:B"), 1u);
    }
}

// Only the pair (2, 2) is ignored. The mixed case shows that one sphere on layer 2 is not enough,
// and the pair on layer 5 shows that sharing a layer does not by itself prevent a collision.
INSTANTIATE_TEST_SUITE_P(
    Layers, LayerTest,
    ::testing::Values(LayerCase{"BothOnTwo", 2, 2, true}, LayerCase{"TwoAndZero", 2, 0, false},
                      LayerCase{"BothOnZero", 0, 0, false}, LayerCase{"BothOnFive", 5, 5, false}),
    [](const ::testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TheLayerMatrixIsSymmetricAndRefusesLayersOutsideTheRange) {
    // Leaving out the third argument means ignore; the calls with false switch the pair on again.
    World().IgnoreLayerCollision(3, 7);
    EXPECT_TRUE(World().GetIgnoreLayerCollision(7, 3));
    EXPECT_FALSE(World().GetIgnoreLayerCollision(3, 3));
    World().IgnoreLayerCollision(7, 3, false);
    EXPECT_FALSE(World().GetIgnoreLayerCollision(3, 7));
    // Layers run from 0 to 31, so 32 is the first value past the end. The call logs an error and
    // changes nothing, and the getter answers false for that pair.
    World().IgnoreLayerCollision(2, 32);
    EXPECT_TRUE(engine.GetLog().Contains(
        "PhysicsWorld.IgnoreLayerCollision: layers 2 and 32 must both be 0..31; nothing was changed"));
    EXPECT_FALSE(World().GetIgnoreLayerCollision(2, 32));
    errors.Expect({
        "PhysicsWorld.IgnoreLayerCollision: layers 2 and 32 must both be 0..31; nothing was changed",
    });
}

TEST_F(PhysicsTest, ChangingALayerMidContactEndsTheContact) {
    World().IgnoreLayerCollision(2, 0);
    Floor();
    // The ball starts at its resting height, so the contact exists early in the first half second.
    runtime::GameObject& ball = Sphere("Ball", {0.0f, 0.5f, 0.0f});
    Body(ball);
    Listen(ball);
    engine.RunSeconds(0.5f);
    EXPECT_EQ(Count("Ball.CollisionEnter:Floor"), 1u);
    // The floor is on layer 0, so the move to layer 2 makes the pair an ignored one. The contact
    // must end with an exit, and the ball must lose its support.
    ball.SetLayer(2);
    engine.RunSeconds(0.5f);
    EXPECT_EQ(Count("Ball.CollisionExit:Floor"), 1u);
    EXPECT_LT(ball.GetTransform().GetPosition().y, -0.2f);  // fell through
}

struct CarryCase {
    const char* name;
    bool movingTrigger;  // the kinematic box is the trigger, or it meets a static trigger zone
};

class KinematicCarryTest : public PhysicsTest, public ::testing::WithParamInterface<CarryCase> {};

// The mover travels 4 units per second from x = -5, and both boxes are one unit wide. They overlap
// while the mover is between x = -1 and x = 1, about half a second.
TEST_P(KinematicCarryTest, AKinematicBoxMovedEachFrameCarriesItsTrigger) {
    runtime::GameObject& mover = Object("Mover", {-5.0f, 0.0f, 0.0f});
    BoxCollider& box = mover.AddComponent<BoxCollider>();
    box.isTrigger = GetParam().movingTrigger;
    // The kinematic body is what lets this pair report, since two colliders without a body give no
    // events. It also leaves the movement to the transform.
    Body(mover).isKinematic = true;
    runtime::GameObject& target = Object("Target", {0.0f, 0.0f, 0.0f});
    target.AddComponent<BoxCollider>().isTrigger = !GetParam().movingTrigger;
    Listen(mover);
    Listen(target);
    // What a tween does: sets the transform once a frame, after the fixed steps.
    runtime::Ref<runtime::GameObject> ref(mover);
    engine.AddSystem(runtime::Phase::Tweens, 0, "Test", [ref, this] {
        // The system stays registered in the engine, so it checks that the object still exists
        // before it moves it.
        if (ref) {
            ref->GetTransform().Translate({4.0f * engine.GetTime().DeltaTime(), 0.0f, 0.0f});
        }
    });
    engine.RunSeconds(1.0f);
    // After one second the mover is at x = -5 + 4 = -1, where the edges of the boxes are level at
    // -0.5 but do not overlap yet.
    EXPECT_EQ(Count("Mover.TriggerEnter:Target"), 0u);
    engine.RunSeconds(1.5f);  // now at x = 5: it has crossed the target
    EXPECT_EQ(Count("Mover.TriggerEnter:Target"), 1u);
    EXPECT_EQ(Count("Target.TriggerEnter:Mover"), 1u);
    EXPECT_EQ(Count("Mover.TriggerExit:Target"), 1u);
    EXPECT_EQ(Count("Target.TriggerExit:Mover"), 1u);
    EXPECT_GE(Count("Target.TriggerStay:Mover"), 5u);
    EXPECT_NEAR(mover.GetTransform().GetPosition().x, 5.0f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KinematicCarryTest,
                         ::testing::Values(CarryCase{"MovingTrigger", true},
                                           CarryCase{"StaticTriggerZone", false}),
                         [](const ::testing::TestParamInfo<CarryCase>& info) {
                             return std::string(info.param.name);
                         });

// The zone covers x = -1 to 1 and the wall x = 0 to 1, so they do overlap. The silence comes from
// neither of them having a body.
TEST_F(PhysicsTest, TwoStaticCollidersNeverReport) {
    runtime::GameObject& zone = TriggerBox("Zone", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    runtime::GameObject& wall = Object("Wall", {0.5f, 0.0f, 0.0f});
    wall.AddComponent<BoxCollider>();
    Listen(zone);
    Listen(wall);
    engine.RunFrames(10);
    EXPECT_TRUE(lines.empty());
}

TEST_F(PhysicsTest, ABodyAsleepInsideATriggerStaysInItUntilTheZoneMovesAway) {
    Floor();
    runtime::GameObject& zone = TriggerBox("Zone", {0.0f, 1.0f, 0.0f}, {3.0f, 2.0f, 3.0f});
    runtime::GameObject& crate = Object("Crate", {0.0f, 0.5f, 0.0f});
    crate.AddComponent<BoxCollider>();
    Rigidbody& rb = Body(crate);
    Listen(zone);
    engine.RunSeconds(5.0f);
    // Confirms that the body really sleeps, without which the missing exit below would say nothing
    // about sleeping bodies.
    EXPECT_TRUE(rb.IsSleeping());
    EXPECT_EQ(Count("Zone.TriggerEnter:Crate"), 1u);
    EXPECT_EQ(Count("Zone.TriggerExit:Crate"), 0u);
    zone.GetTransform().SetPosition({10.0f, 1.0f, 0.0f});  // a teleport of a static collider
    engine.RunFrames(2);
    EXPECT_EQ(Count("Zone.TriggerExit:Crate"), 1u);
    zone.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    engine.RunFrames(2);
    // The zone returns over a crate that has not moved, and this counts as a second contact.
    EXPECT_EQ(Count("Zone.TriggerEnter:Crate"), 2u);
}

TEST_F(PhysicsTest, ADestroyedPartnerGivesAnExitAndGetsNothingMore) {
    Floor();
    runtime::GameObject& zone = TriggerBox("Zone", {0.0f, 1.0f, 0.0f}, {3.0f, 2.0f, 3.0f});
    runtime::GameObject& crate = Object("Crate", {0.0f, 0.5f, 0.0f});
    crate.AddComponent<BoxCollider>();
    Body(crate);
    Listen(zone);
    Listen(crate);
    engine.RunFrames(5);
    ASSERT_EQ(Count("Zone.TriggerEnter:Crate"), 1u);
    engine.Destroy(crate);
    engine.StepFrame();  // destroyed at the end of this frame
    EXPECT_EQ(Count("Zone.TriggerExit:Crate"), 1u);
    // The crate's own listener goes with the crate, so only the zone's side hears the exit.
    EXPECT_EQ(Count("Crate.TriggerExit:Zone"), 0u);
    // The zone and the floor are both static, so they had no contact that could end.
    EXPECT_EQ(Count("Zone.CollisionExit:Floor"), 0u);
    const size_t before = lines.size();
    engine.RunFrames(5);
    EXPECT_EQ(lines.size(), before);
    // The crate had the only body, so the world must be empty of bodies now.
    EXPECT_EQ(World().BodyCount(), 0u);
}

// Deactivates whatever enters its trigger.
class Swallow : public runtime::Component {
public:
    // Changes the world in the middle of contact dispatch, before the partner's listeners have had
    // their turn.
    void OnTriggerEnter(Collider& other) override { other.GetGameObject().SetActive(false); }
};

TEST_F(PhysicsTest, AHookThatDeactivatesItsPartnerEndsTheContactAtOnce) {
    runtime::GameObject& zone = TriggerBox("Zone", {0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 4.0f});
    zone.AddComponent<Swallow>();
    runtime::GameObject& ball = Sphere("Ball", {0.0f, 2.0f, 0.0f});
    Body(ball);
    Listen(zone);
    Listen(ball);
    engine.RunSeconds(1.0f);
    EXPECT_FALSE(ball.IsActiveSelf());
    // The zone hears the whole enter, then the exit; the ball, gone before its turn, hears nothing.
    EXPECT_EQ(Count("Zone.TriggerEnter:Ball"), 1u);
    EXPECT_EQ(Count("Zone.TriggerExit:Ball"), 1u);
    EXPECT_LT(IndexOf(lines, "Zone.TriggerEnter:Ball"), IndexOf(lines, "Zone.TriggerExit:Ball"));
    EXPECT_EQ(Count("Ball.TriggerEnter:Zone"), 0u);
    EXPECT_EQ(Count("Zone.TriggerStay:Ball"), 0u);
    // The zone swallows the ball again on this new contact, so the ball ends up inactive and the
    // exit count rises to two.
    ball.SetActive(true);  // back inside: a new contact
    engine.RunFrames(3);
    EXPECT_FALSE(ball.IsActiveSelf());
    EXPECT_EQ(Count("Zone.TriggerExit:Ball"), 2u);
}

TEST_F(PhysicsTest, AFloorThatLeavesEndsTheCollisionOfWhatRestsOnIt) {
    runtime::GameObject& floor = Floor();
    runtime::GameObject& ball = Sphere("Ball", {0.0f, 0.5f, 0.0f});
    Body(ball);
    Listen(ball);
    ContactLog& floorLog = Listen(floor);
    engine.RunFrames(10);
    ASSERT_EQ(Count("Ball.CollisionEnter:Floor"), 1u);
    // Only the floor's listener is destroyed. The floor keeps its collider, so the ball's side of
    // the contact goes on as before.
    engine.Destroy(floorLog);  // a destroyed listener hears nothing more
    engine.StepFrame();
    floor.SetActive(false);
    // No frame runs between the deactivation and this check, so the exit has to be sent from
    // within SetActive.
    EXPECT_EQ(Count("Ball.CollisionExit:Floor"), 1u);
    // Remembers the count so that the end of the test can show that it no longer grows, although
    // the ball touches the floor again.
    const size_t floorLines = Count("Floor.CollisionStay:Ball");
    floor.SetActive(true);  // no step has run: the ball is still where it was, and touches again
    engine.RunFrames(5);
    EXPECT_EQ(Count("Ball.CollisionEnter:Floor"), 2u);
    EXPECT_EQ(Count("Floor.CollisionStay:Ball"), floorLines);
}

// Records which of its own colliders each collision enter came through.
class PartLog : public runtime::Component {
public:
    // One collision can bring several contact points, so the same collider may be listed more than
    // once; the test only asks whether a part is present.
    void OnCollisionEnter(const Collision& c) override {
        for (const ContactPoint& p : c.contacts) {
            parts.push_back(p.thisCollider);
        }
    }
    // Plain pointers to colliders that belong to the object; they are compared by address and not
    // owned.
    std::vector<Collider*> parts;
};

// The box and the small sphere sit one unit to either side of the pivot and reach equally far
// down, so the body can rest level on both. The larger sphere is a trigger on the same body.
TEST_F(PhysicsTest, ABodyOfSeveralCollidersReportsEachPartAndItsTriggerRidesAlong) {
    Floor();
    runtime::GameObject& bell = Object("Bell", {0.0f, 3.0f, 0.0f});
    BoxCollider& left = bell.AddComponent<BoxCollider>();
    left.center = {-1.0f, 0.0f, 0.0f};
    SphereCollider& right = bell.AddComponent<SphereCollider>();
    right.center = {1.0f, 0.0f, 0.0f};
    SphereCollider& sense = bell.AddComponent<SphereCollider>();
    sense.radius = 1.5f;
    sense.isTrigger = true;
    Body(bell, 2.0f);
    PartLog& parts = bell.AddComponent<PartLog>();
    Listen(bell);
    engine.RunSeconds(0.3f);
    // The trigger's lowest point starts at 3 - 1.5 = 1.5 above the floor, too far to fall in 0.3
    // seconds.
    EXPECT_EQ(Count("Bell.TriggerEnter:Floor"), 0u);
    engine.RunSeconds(2.0f);
    EXPECT_EQ(Count("Bell.TriggerEnter:Floor"), 1u);    // the trigger fell with the body
    EXPECT_EQ(Count("Bell.CollisionEnter:Floor"), 2u);  // one per solid part
    EXPECT_NE(std::find(parts.parts.begin(), parts.parts.end(), &left), parts.parts.end());
    EXPECT_NE(std::find(parts.parts.begin(), parts.parts.end(), &right), parts.parts.end());
    // The trigger overlaps the floor as well, but it must not appear among the parts of a solid
    // collision.
    EXPECT_EQ(std::find(parts.parts.begin(), parts.parts.end(), &sense), parts.parts.end());
    EXPECT_NEAR(bell.GetTransform().GetPosition().y, 0.5f, 0.05f);  // resting on both parts
    EXPECT_EQ(sense.GetAttachedRigidbody(), bell.GetComponent<Rigidbody>());
}

// Tries to step the world from inside a contact hook.
class Restepper : public runtime::Component {
public:
    // Runs while the world is already inside a step, which is the nested call that must be
    // refused.
    void OnTriggerEnter(Collider&) override { GetEngine().GetService<PhysicsWorld>().Step(0.02f); }
};

TEST_F(PhysicsTest, WrongCallsAreRefusedWithAnErrorLine) {
    runtime::GameObject& zone = TriggerBox("Zone", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
    zone.AddComponent<Restepper>();
    // The ball starts inside the zone, so the first step already fires the hook that calls Step
    // again.
    runtime::GameObject& ball = Sphere("Ball", {0.0f, 0.0f, 0.0f});
    Body(ball);
    // The object already has a body, so this second one is kept out of the world, and the body
    // count stays at 1.
    Rigidbody& second = ball.AddComponent<Rigidbody>();
    EXPECT_FALSE(second.IsInWorld());
    EXPECT_TRUE(engine.GetLog().Contains(
        "Ball (Rigidbody): the object already has a Rigidbody in the world; this one is ignored"));
    // The outer step completes; only the nested call from the hook is turned away with an error
    // line.
    Step();
    EXPECT_TRUE(engine.GetLog().Contains(
        "PhysicsWorld.Step: called from a contact hook; the world steps once per fixed step"));
    EXPECT_EQ(World().BodyCount(), 1u);
    errors.Expect({
        "Ball (Rigidbody): the object already has a Rigidbody in the world; this one is ignored",
        "PhysicsWorld.Step: called from a contact hook; the world steps once per fixed step",
    });
}

TEST_F(PhysicsTest, AChildTriggerOfABodyNeverMeetsThatBodyButMeetsOthers) {
    runtime::GameObject& player = Sphere("Player", {0.0f, 0.0f, 0.0f});
    Rigidbody& rb = Body(player);
    rb.useGravity = false;
    runtime::GameObject& blade = engine.CreateObject("Blade", &player.GetTransform());
    // At x = 0.8 the unit box begins at 0.3, inside the player's sphere. Only belonging to the
    // same body keeps the two from reporting a contact.
    blade.GetTransform().SetLocalPosition({0.8f, 0.0f, 0.0f});
    BoxCollider& edge = blade.AddComponent<BoxCollider>();
    edge.isTrigger = true;
    Listen(blade);
    runtime::GameObject& wall = Object("Wall", {6.0f, 0.0f, 0.0f});
    wall.AddComponent<BoxCollider>();  // static: met through the blade's parent body
    engine.RunFrames(5);
    EXPECT_TRUE(lines.empty());
    rb.SetVelocity({4.0f, 0.0f, 0.0f});
    // The blade's front starts at x = 1.3 and the wall begins at 5.5. At 4 units per second the
    // gap of 4.2 closes in about 1.05 seconds, inside this run.
    engine.RunSeconds(1.5f);
    EXPECT_EQ(Count("Blade.TriggerEnter:Wall"), 1u);
    EXPECT_EQ(Count("Blade.TriggerEnter:Player"), 0u);
}

// The nearest parent body of a collider is looked up again when the tree or the bodies change: a
// trigger that comes under a moving body, by a new parent or by its parent gaining a body, meets what
// that body carries it into (and never the body itself).
struct ParentBodyCase {
    const char* name;
    bool reparent;  // true: moved under a body; false: its parent gets a body
};
class ParentBodyTest : public PhysicsTest, public ::testing::WithParamInterface<ParentBodyCase> {};

TEST_P(ParentBodyTest, ATriggerThatComesUnderABodyMeetsWhatTheBodyCarriesItInto) {
    runtime::GameObject& player = Sphere("Player", {0.0f, 0.0f, 0.0f});
    runtime::GameObject& blade =
        engine.CreateObject("Blade", GetParam().reparent ? nullptr : &player.GetTransform());
    // In the reparenting case the blade waits 10 units away along z; in the other it already sits
    // in its final place under a player that has no body yet.
    blade.GetTransform().SetLocalPosition(
        {0.8f, 0.0f, GetParam().reparent ? 10.0f : 0.0f});  // apart at first
    blade.AddComponent<BoxCollider>().isTrigger = true;
    Listen(blade);
    runtime::GameObject& wall = Object("Wall", {6.0f, 0.0f, 0.0f});
    wall.AddComponent<BoxCollider>();
    // A pointer, because the two cases create the body at different moments: before the blade is
    // moved, or after some frames without any body.
    Rigidbody* rb = nullptr;
    if (GetParam().reparent) {
        rb = &Body(player);
        rb->useGravity = false;
        engine.RunFrames(5);
        blade.GetTransform().SetParent(&player.GetTransform());
        // Set after the new parent, because a local position is relative to the parent the object
        // has at that time.
        blade.GetTransform().SetLocalPosition({0.8f, 0.0f, 0.0f});
    } else {
        engine.RunFrames(5);
        rb = &Body(player);
        rb->useGravity = false;
    }
    engine.RunFrames(5);
    EXPECT_TRUE(lines.empty());  // it never meets the player, nor (static) the wall
    rb->SetVelocity({4.0f, 0.0f, 0.0f});
    engine.RunSeconds(1.5f);
    EXPECT_EQ(Count("Blade.TriggerEnter:Wall"), 1u);
    EXPECT_EQ(Count("Blade.TriggerEnter:Player"), 0u);
}
INSTANTIATE_TEST_SUITE_P(Physics, ParentBodyTest,
                         ::testing::Values(ParentBodyCase{"Reparented", true},
                                           ParentBodyCase{"ParentGainsBody", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CopiesMadeDuringFramesJoinTheWorld) {
    Floor();
    runtime::GameObject& tmpl = engine.CreateTemplate("Coin");
    tmpl.AddComponent<SphereCollider>().radius = 0.25f;
    tmpl.AddComponent<Rigidbody>().mass = 0.1f;
    // The copy's listener writes to the same list as the fixture's other listeners, under the
    // copied name "Coin".
    tmpl.AddComponent<ContactLog>(lines);
    // The template has a Rigidbody, but it does not count as a body in the world; only the copy
    // made from it does.
    EXPECT_EQ(World().BodyCount(), 0u);
    engine.RunFrames(3);
    runtime::GameObject& copy = engine.Instantiate(tmpl, {0.0f, 2.0f, 0.0f}, runtime::Quaternion());
    Rigidbody* rb = copy.GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    // Checked before another frame runs: the copy joins the world during Instantiate.
    EXPECT_TRUE(rb->IsInWorld());
    EXPECT_FLOAT_EQ(rb->mass, 0.1f);
    EXPECT_EQ(World().BodyCount(), 1u);
    engine.RunSeconds(2.0f);
    EXPECT_EQ(Count("Coin.CollisionEnter:Floor"), 1u);
    EXPECT_NEAR(copy.GetTransform().GetPosition().y, 0.25f, 0.03f);
}

TEST_F(PhysicsTest, LiftingABodyOffTheFloorEndsItsCollision) {
    Floor();
    runtime::GameObject& ball = Sphere("Ball", {0.0f, 0.5f, 0.0f});
    Rigidbody& rb = Body(ball);
    Listen(ball);
    engine.RunFrames(10);
    rb.SetVelocity({0.0f, 6.0f, 0.0f});
    engine.RunFrames(10);
    // Still one enter after the lift, so the contact did not flicker between ending and beginning
    // while the ball left.
    EXPECT_EQ(Count("Ball.CollisionEnter:Floor"), 1u);
    EXPECT_EQ(Count("Ball.CollisionExit:Floor"), 1u);
}

TEST_F(PhysicsTest, AddingARigidbodyToAStaticColliderMakesItFall) {
    runtime::GameObject& crate = Object("Crate", {0.0f, 5.0f, 0.0f});
    Collider& box = crate.AddComponent<BoxCollider>();
    EXPECT_EQ(box.GetAttachedRigidbody(), nullptr);
    engine.RunFrames(5);
    // An exact comparison is right here: without a body nothing may move the crate, not even
    // slightly.
    EXPECT_EQ(crate.GetTransform().GetPosition().y, 5.0f);
    Rigidbody& rb = Body(crate);
    EXPECT_EQ(box.GetAttachedRigidbody(), &rb);
    engine.RunSeconds(0.5f);
    EXPECT_LT(crate.GetTransform().GetPosition().y, 4.0f);
    // Destroys just the component. The crate and its collider remain, and the collider turns
    // static again where the fall left it.
    engine.Destroy(rb);
    engine.StepFrame();
    EXPECT_EQ(box.GetAttachedRigidbody(), nullptr);
    const float y = crate.GetTransform().GetPosition().y;
    engine.RunFrames(5);
    EXPECT_EQ(crate.GetTransform().GetPosition().y, y);
}

// Each run builds its own engine and list instead of using the fixture's, so no state carries over
// from one run to the next.
TEST_F(PhysicsTest, ContactsArriveInTheSameOrderEveryRun) {
    auto run = [] {
        runtime::Engine e;
        std::vector<std::string> out;
        runtime::GameObject& floor = e.CreateObject("Floor");
        floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<BoxCollider>().size = {20.0f, 1.0f, 20.0f};
        floor.AddComponent<ContactLog>(out);
        for (int i = 0; i < 6; ++i) {
            runtime::GameObject& o = e.CreateObject("S" + std::to_string(i));
            // Builds a leaning stack: even spheres at x = 0, odd ones at x = 0.3, each 1.1 above
            // the last, so S5 starts at (0.3, 6.5, 0). The offset makes them tumble and produce
            // many contacts whose order could differ.
            o.GetTransform().SetPosition(
                {0.3f * static_cast<float>(i % 2), 1.0f + 1.1f * static_cast<float>(i), 0.0f});
            o.AddComponent<SphereCollider>();
            o.AddComponent<Rigidbody>();
            o.AddComponent<ContactLog>(out);
        }
        e.RunSeconds(3.0f);
        // Adds the top sphere's final position as text, so the comparison covers the motion as
        // well as the events.
        out.push_back(runtime::VectorText(e.Find("S5")->GetTransform().GetPosition()));
        return out;
    };
    const auto first = run();
    // Guards against an empty match: two runs with hardly any events would be equal without
    // proving anything.
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace sorvi::physics::testing
