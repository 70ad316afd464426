/*
 * Drives a walking agent through a real engine frame by frame and checks its motion and its log. A
 * parameterised walk runs the same 10-unit trip with several speeds, accelerations and stopping
 * distances, while the single tests cover braking at speed zero, turning, resetting, idling and
 * disabling. Each test builds its own engine, adds the agent to an object, gives it a destination
 * and then steps frames, because position and velocity are read back only after the engine has
 * updated the agent. Resetting and disabling are the exceptions: their effect on velocity and path
 * is checked before another frame runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/ErrorLines.h"
#include "platform/render/NavMeshAgent.h"
#include "platform/runtime/Engine.h"

namespace sorvi::render {
namespace {

using runtime::Engine;
using runtime::Vector3;

// Must equal the time one StepFrame advances, since the acceleration bound below is computed from
// it: at 8 units/s² a frame may change the speed by about 0.133.
constexpr float kFrame = 1.0f / 60.0f;

// One row of the parameterised walk; the name becomes the test's suffix, so it has to be unique
// and made of characters GoogleTest accepts there.
struct Walk {
    const char* name;
    float speed;
    float acceleration;
    float stoppingDistance;
};

class NavMeshAgentWalkTest : public ::testing::TestWithParam<Walk> {};

// Walks 10 units and checks every frame: never faster than `speed`, never changing speed by more than
// acceleration × frame time, and at rest with a velocity of exactly zero at the end.
TEST_P(NavMeshAgentWalkTest, ArrivesAndComesToRestWithExactlyZeroVelocity) {
    const Walk walk = GetParam();
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& object = engine.CreateObject("Spider");
    object.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    auto& agent = object.AddComponent<NavMeshAgent>();
    agent.speed = walk.speed;
    agent.acceleration = walk.acceleration;
    agent.stoppingDistance = walk.stoppingDistance;
    // The ground distance is sqrt(6² + 8²) = 10; the target's height of 5 against the agent's 2
    // does not count.
    ASSERT_TRUE(agent.SetDestination({6.0f, 5.0f, 8.0f}));  // 10 units away over the ground
    EXPECT_TRUE(agent.HasPath());
    EXPECT_FALSE(agent.PathPending());
    EXPECT_FLOAT_EQ(agent.RemainingDistance(), 10.0f);

    float previousSpeed = 0.0f;
    bool movedInsideStoppingDistance = false;
    int frames = 0;
    // The cap of 2000 frames, about 33 seconds, turns a walk that never arrives into a failed
    // assertion after the loop instead of a hanging test.
    for (; frames < 2000 && agent.HasPath(); ++frames) {
        engine.StepFrame();
        const float v = agent.Velocity().Magnitude();
        EXPECT_LE(v, walk.speed + 1e-4f);
        // 2 % for the rounding of the braking curve's last steps.
        EXPECT_LE(std::fabs(v - previousSpeed), walk.acceleration * kFrame * 1.02f) << "frame " << frames;
        EXPECT_FLOAT_EQ(agent.Velocity().y, 0.0f);
        // Records that the agent is still moving inside the stopping distance, which shows that
        // braking is not finished at its edge. The flag is read only for walks with a stopping
        // distance above zero.
        if (v > 0.0f && agent.RemainingDistance() <= walk.stoppingDistance) {
            movedInsideStoppingDistance = true;
        }
        previousSpeed = v;
    }
    ASSERT_FALSE(agent.HasPath()) << "still walking after " << frames << " frames";
    // Compared exactly, not within a tolerance: a tiny leftover velocity would count as still
    // moving.
    EXPECT_EQ(agent.Velocity(), Vector3::Zero());
    EXPECT_LE(agent.RemainingDistance(), walk.stoppingDistance + 1e-4f);
    EXPECT_FLOAT_EQ(object.GetTransform().GetPosition().y, 2.0f) << "the agent keeps its height";
    // Without a stopping distance the agent must land exactly on the target's x and z, again
    // keeping its own height of 2.
    if (walk.stoppingDistance == 0.0f) {
        EXPECT_EQ(object.GetTransform().GetPosition(), Vector3(6.0f, 2.0f, 8.0f));
    } else {
        EXPECT_TRUE(movedInsideStoppingDistance) << "it enters the stopping distance still braking";
    }

    const Vector3 rest = object.GetTransform().GetPosition();
    engine.RunFrames(10);
    EXPECT_EQ(object.GetTransform().GetPosition(), rest) << "at rest it stays";
    EXPECT_EQ(agent.Velocity(), Vector3::Zero());
}

// SlowStart never reaches its speed of 4: at 1 unit/s² over 10 units it peaks near sqrt(10), about
// 3.16, halfway, and brakes from there. The rows therefore cover walks with and without a stretch
// at full speed.
INSTANTIATE_TEST_SUITE_P(Walks, NavMeshAgentWalkTest,
                         ::testing::Values(Walk{"Defaults", 3.5f, 8.0f, 0.0f},
                                           Walk{"SlowStart", 4.0f, 1.0f, 0.0f},
                                           Walk{"StopsShort", 3.5f, 8.0f, 2.0f},
                                           Walk{"FastAndLongStop", 20.0f, 5.0f, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshAgentTest, SpeedZeroBrakesToRestButKeepsThePath) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& agent = engine.CreateObject("Spider").AddComponent<NavMeshAgent>();
    agent.SetDestination({0.0f, 0.0f, 50.0f});
    engine.RunFrames(60);
    ASSERT_GT(agent.Velocity().Magnitude(), 3.0f);
    // Changing the speed in mid-walk leaves the destination alone: the agent slows to zero within
    // the next second but still has a path and most of the 50 units ahead.
    agent.speed = 0.0f;
    engine.RunFrames(60);
    EXPECT_EQ(agent.Velocity(), Vector3::Zero());
    EXPECT_TRUE(agent.HasPath());
    EXPECT_GT(agent.RemainingDistance(), 40.0f);
}

TEST(NavMeshAgentTest, ANewDestinationTurnsTheWalk) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& object = engine.CreateObject("Spider");
    auto& agent = object.AddComponent<NavMeshAgent>();
    agent.SetDestination({0.0f, 0.0f, 50.0f});
    engine.RunFrames(30);
    // The target takes the agent's current z, so the new direction is purely along negative x. A z
    // velocity of zero after one frame then shows that no forward motion is carried into the turn.
    agent.SetDestination({-50.0f, 0.0f, object.GetTransform().GetPosition().z});
    engine.StepFrame();
    EXPECT_LT(agent.Velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(agent.Velocity().z, 0.0f);
}

TEST(NavMeshAgentTest, ResetPathStopsAtOnceAndStaysEnabled) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& object = engine.CreateObject("Spider");
    auto& agent = object.AddComponent<NavMeshAgent>();
    agent.SetDestination({0.0f, 0.0f, 50.0f});
    engine.RunFrames(30);
    ASSERT_GT(agent.Velocity().Magnitude(), 1.0f);
    // Velocity and path are checked with no frame in between, so the reset has to clear both
    // itself rather than leave them to the next update.
    agent.ResetPath();
    EXPECT_EQ(agent.Velocity(), Vector3::Zero());
    EXPECT_FALSE(agent.HasPath());
    const Vector3 stoppedAt = object.GetTransform().GetPosition();
    engine.RunFrames(10);
    EXPECT_EQ(object.GetTransform().GetPosition(), stoppedAt);
    EXPECT_TRUE(agent.SetDestination({5.0f, 0.0f, 0.0f})) << "still enabled";
}

TEST(NavMeshAgentTest, WithoutADestinationNothingMoves) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& object = engine.CreateObject("Spider");
    auto& agent = object.AddComponent<NavMeshAgent>();
    engine.RunFrames(10);
    EXPECT_FALSE(agent.HasPath());
    // With no destination the remaining distance is infinite, not zero, so a check such as
    // "remaining <= stopping distance" cannot mistake an idle agent for one that has arrived.
    EXPECT_EQ(agent.RemainingDistance(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(agent.GetDestination(), object.GetTransform().GetPosition());
    EXPECT_EQ(agent.Velocity(), Vector3::Zero());
}

TEST(NavMeshAgentTest, DisablingStopsAndDisabledAgentsRefuseDestinations) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& object = engine.CreateObject("Spider");
    auto& agent = object.AddComponent<NavMeshAgent>();
    agent.SetDestination({0.0f, 0.0f, 50.0f});
    engine.RunFrames(30);
    agent.SetEnabled(false);
    EXPECT_EQ(agent.Velocity(), Vector3::Zero());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), std::numeric_limits<float>::infinity())
        << "the destination is dropped";

    const Vector3 stopped = object.GetTransform().GetPosition();
    // Every refused call returns false, yet the five together add one log line, which keeps a
    // script that retries each frame from flooding the log.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(agent.SetDestination({0.0f, 0.0f, 60.0f}));
    }
    engine.RunFrames(10);
    EXPECT_EQ(object.GetTransform().GetPosition(), stopped);
    ASSERT_EQ(engine.GetLog().Lines().size(), 1u) << "repeated refusals are logged once";
    EXPECT_EQ(engine.GetLog().Lines()[0].text,
              "Spider (NavMeshAgent): SetDestination(0.0, 0.0, 60.0): the agent is disabled; enable it first "
              "(further refusals are not logged until it is enabled)");

    // Enabling again accepts destinations and also rearms the message, so the next disabled period
    // logs its own first refusal.
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.SetDestination({0.0f, 0.0f, 60.0f}));
    agent.SetEnabled(false);
    agent.SetDestination({0.0f, 0.0f, 60.0f});
    EXPECT_EQ(engine.GetLog().Lines().size(), 2u) << "a new disabled period logs again";
    // The same text is listed twice, once for each disabled period.
    errors.Expect({
        "Spider (NavMeshAgent): SetDestination(0.0, 0.0, 60.0): the agent is disabled; enable it first "
        "(further refusals are not logged until it is enabled)",
        "Spider (NavMeshAgent): SetDestination(0.0, 0.0, 60.0): the agent is disabled; enable it first "
        "(further refusals are not logged until it is enabled)",
    });
}

}  // namespace
}  // namespace sorvi::render
