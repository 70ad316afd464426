// The step passes over what did not move since it last looked (a sleeping body, a static collider
// whose transform kept its pose): every change to such an object must still reach the next step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestKit.h"
#include "platform/runtime/detail/PoseStore.h"

namespace sorvi::physics::testing {
namespace {

constexpr int kIgnoredLayer = 3;

// A ball asleep on a floor, and a trigger zone held away from it by a parent.
class SettledScene : public PhysicsTest {
protected:
    SettledScene() {
        Floor();
        Body(ball);
        World().IgnoreLayerCollision(0, kIgnoredLayer);
        zone.GetTransform().SetParent(&holder.GetTransform());
        for (int i = 0; i < 400 && !ball.GetComponent<Rigidbody>()->IsSleeping(); ++i) {
            Step();
        }
        Step(3);  // a few steps with everything at rest
        Listen(ball);
        Listen(zone);
    }

public:
    // For the changes below, which run outside the fixture.
    void StepOnce() { Step(); }
    void Forget() { lines.clear(); }
    runtime::detail::PoseStore& Poses() { return engine.GetPoseStore(); }

protected:
    runtime::GameObject& ball = Sphere("Ball", {0.0f, 0.5f, 0.0f});
    runtime::GameObject& holder = Object("Holder", {6.0f, 0.5f, 0.0f});
    runtime::GameObject& zone = TriggerBox("Zone", {6.0f, 0.5f, 0.0f}, {0.4f, 0.4f, 0.4f});
};

TEST_F(SettledScene, TheBallSleepsAndKeepsItsContactWithTheFloor) {
    ASSERT_TRUE(ball.GetComponent<Rigidbody>()->IsSleeping());
    Step(2);
    EXPECT_EQ(lines, (std::vector<std::string>{"Ball.CollisionStay:Floor", "Ball.CollisionStay:Floor"}));
}

struct Change {
    const char* name;
    std::function<void(SettledScene& scene, runtime::GameObject& ball, runtime::GameObject& holder,
                       runtime::GameObject& zone)>
        apply;
    const char* expected;  // a line the next step delivers
};

class EveryChange : public SettledScene, public ::testing::WithParamInterface<Change> {};

TEST_P(EveryChange, ReachesTheNextStep) {
    GetParam().apply(*this, ball, holder, zone);
    Step();
    EXPECT_EQ(Count(GetParam().expected), 1u) << ::testing::PrintToString(lines);
}

void MoveZoneOntoBall(runtime::GameObject&, runtime::GameObject& holder, runtime::GameObject&) {
    holder.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
}

INSTANTIATE_TEST_SUITE_P(
    SettledScene, EveryChange,
    ::testing::Values(
        Change{"parent_of_a_static_trigger_moved",
               [](SettledScene&, runtime::GameObject& b, runtime::GameObject& h, runtime::GameObject& z) {
                   MoveZoneOntoBall(b, h, z);
               },
               "Zone.TriggerEnter:Ball"},
        Change{"parent_pose_written_into_the_store",
               [](SettledScene& s, runtime::GameObject&, runtime::GameObject& h, runtime::GameObject&) {
                   const runtime::detail::PoseSlot& pose = h.GetTransform().PoseStorage();
                   pose.position->x = 0.0f;
                   s.Poses().NoteWrite(pose.index);
               },
               "Zone.TriggerEnter:Ball"},
        Change{"unparented_trigger_pose_written_into_the_store",
               [](SettledScene& s, runtime::GameObject&, runtime::GameObject&, runtime::GameObject& z) {
                   z.GetTransform().SetParent(nullptr);
                   s.StepOnce();
                   const runtime::detail::PoseSlot& pose = z.GetTransform().PoseStorage();
                   pose.position->x = 0.0f;
                   s.Poses().NoteWrite(pose.index);
               },
               "Zone.TriggerEnter:Ball"},
        Change{"parent_of_a_static_trigger_scaled",
               [](SettledScene&, runtime::GameObject&, runtime::GameObject& h, runtime::GameObject&) {
                   h.GetTransform().SetLocalScale({32.0f, 32.0f, 32.0f});  // the zone grows over the ball
               },
               "Zone.TriggerEnter:Ball"},
        Change{"sleeping_ball_grown",
               [](SettledScene&, runtime::GameObject& b, runtime::GameObject& h, runtime::GameObject&) {
                   h.GetTransform().SetPosition({-4.5f, 0.5f, 0.0f});
                   b.GetComponent<SphereCollider>()->radius = 5.0f;
               },
               "Zone.TriggerEnter:Ball"},
        Change{"sleeping_ball_scaled",
               [](SettledScene&, runtime::GameObject& b, runtime::GameObject&, runtime::GameObject&) {
                   b.GetTransform().SetLocalScale({13.0f, 13.0f, 13.0f});
               },
               "Zone.TriggerEnter:Ball"},
        Change{"sleeping_ball_moved_onto_the_zone",
               [](SettledScene&, runtime::GameObject& b, runtime::GameObject&, runtime::GameObject&) {
                   b.GetTransform().SetPosition({6.0f, 0.5f, 0.0f});
               },
               "Zone.TriggerEnter:Ball"},
        Change{"sleeping_ball_put_on_an_ignored_layer",
               [](SettledScene&, runtime::GameObject& b, runtime::GameObject&, runtime::GameObject&) {
                   b.SetLayer(kIgnoredLayer);
               },
               "Ball.CollisionExit:Floor"},
        Change{"sleeping_ball_made_kinematic",
               [](SettledScene&, runtime::GameObject& b, runtime::GameObject&, runtime::GameObject&) {
                   b.GetComponent<Rigidbody>()->isKinematic = true;  // a kinematic body does not meet static
               },
               "Ball.CollisionExit:Floor"},
        Change{"sleeping_ball_collider_enabled_again",
               [](SettledScene& s, runtime::GameObject& b, runtime::GameObject&, runtime::GameObject&) {
                   b.GetComponent<SphereCollider>()->SetEnabled(false);
                   s.StepOnce();
                   s.Forget();
                   b.GetComponent<SphereCollider>()->SetEnabled(true);
               },
               "Ball.CollisionEnter:Floor"},
        Change{"zone_enabled_again_over_the_ball",
               [](SettledScene& s, runtime::GameObject& b, runtime::GameObject& h, runtime::GameObject& z) {
                   z.GetComponent<BoxCollider>()->SetEnabled(false);
                   s.StepOnce();
                   MoveZoneOntoBall(b, h, z);
                   s.StepOnce();
                   z.GetComponent<BoxCollider>()->SetEnabled(true);
               },
               "Zone.TriggerEnter:Ball"}),
    [](const auto& info) { return std::string(info.param.name); });

// A transform moved and set back before the step is where it was: the ball is not woken.
TEST_F(SettledScene, APoseSetBackBeforeTheStepLeavesTheBallAsleep) {
    runtime::Transform& t = ball.GetTransform();
    const Vector3 at = t.GetPosition();
    t.SetPosition(at + Vector3{3.0f, 0.0f, 0.0f});
    t.SetPosition(at);
    Step();
    EXPECT_TRUE(ball.GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_EQ(lines, (std::vector<std::string>{"Ball.CollisionStay:Floor"}));
}

// A sleeping body woken by a neighbour that hits it moves again, and its transform follows.
TEST_F(SettledScene, ABallWokenByANeighbourMovesItsTransform) {
    runtime::GameObject& other = Sphere("Other", {-3.0f, 0.5f, 0.0f});
    Body(other).SetVelocity({8.0f, 0.0f, 0.0f});
    Step(30);
    EXPECT_EQ(Count("Ball.CollisionEnter:Other"), 1u);
    EXPECT_GT(ball.GetTransform().GetPosition().x, 0.1f);
}

// A kinematic body that stood still for a while and is then moved by its transform meets the zone.
TEST_F(SettledScene, AKinematicBodyMovedAfterStandingStillIsFollowed) {
    runtime::GameObject& mover = Sphere("Mover", {3.0f, 0.5f, 0.0f}, 0.2f);
    Body(mover).isKinematic = true;
    Step(5);
    mover.GetTransform().SetPosition({6.0f, 0.5f, 0.0f});
    Step();
    EXPECT_EQ(Count("Zone.TriggerEnter:Mover"), 1u) << ::testing::PrintToString(lines);
}

}  // namespace
}  // namespace sorvi::physics::testing
