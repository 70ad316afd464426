/*
 * Checks that an object closes on its target in x and z by speed times frame time of the remaining
 * gap, held between none and all of it, while its height stays the one taken at the start. The
 * scenes are loaded from JSON, and Load already runs the first frame, so a position read straight
 * after it has moved one step. Each later StepFrame adds another.
 */
#include "game/interface/FollowXZ.h"

#include <gtest/gtest.h>

#include <string>

#include "app/PackageRegistrations.h"
#include "common/CaseName.h"
#include "common/DataSceneTest.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {
namespace {

using runtime::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Registers the package before a test loads its scene, so that the FollowXZ class named in the
// JSON can be created.
class Follower : public sorvi::testing::DataSceneTest {
protected:
    Follower() { app::RegisterPackageWithNeeds(registry, "game_interface"); }

    // A target at (10, 7, -20) and a follower at (0, 1, 0).
    bool LoadFollower(float speed, float frameTime) {
        // Target and follower differ in height, 7 against 1, so a follower that also took over the
        // target's y would fail the comparison.
        return Load(R"([{"name": "Target", "transform": {"position": [10, 7, -20]}},
            {"name": "Marker", "transform": {"position": [0, 1, 0]}, "components": [{"class": "FollowXZ",
             "CharPos": {"object": "Target", "component": "Transform"}, "FollowSpeed": )" +
                        std::to_string(speed) + "}]}]",
                    frameTime);
    }

    Vector3 Marker() { return Object("Marker").GetTransform().GetPosition(); }
};

struct StepCase {
    const char* name;
    float speed;
    float frameTime;
    Vector3 after;  // after the first frame
};

class FollowStepTest : public Follower, public ::testing::WithParamInterface<StepCase> {};

// At 5 per second and 0.02 s the share is 0.1, so (0, 1, 0) moves to (1, 1, -2) on the way to x 10
// and z -20. At 0.5 s the share would be 2.5 and is held at 1; a negative speed is held at 0.
TEST_P(FollowStepTest, EachFrameClosesSpeedTimesFrameTimeOfTheGapAtTheKeptHeight) {
    const StepCase& c = GetParam();
    ASSERT_TRUE(LoadFollower(c.speed, c.frameTime)) << ::testing::PrintToString(problems.Lines());
    ExpectNear(Marker(), c.after, c.name);
}

// The case names are sentences, while gtest allows only letters, digits and underscores in a test
// name, hence CaseName.
INSTANTIATE_TEST_SUITE_P(
    Steps, FollowStepTest,
    ::testing::Values(StepCase{"5 per second at 50 frames per second closes a tenth", 5, 0.02f, {1, 1, -2}},
                      StepCase{
                          "a fifth of a second at 5 per second lands on the target", 5, 0.2f, {10, 1, -20}},
                      StepCase{"a longer frame does not overshoot", 5, 0.5f, {10, 1, -20}},
                      StepCase{"no speed stays", 0, 0.02f, {0, 1, 0}},
                      StepCase{"a negative speed stays", -3, 0.02f, {0, 1, 0}}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return sorvi::testing::CaseName(info.param.name); });

TEST_F(Follower, ATenthAFrameApproachesGeometrically) {
    ASSERT_TRUE(LoadFollower(5, 0.02f));
    // The second step: 9 and -18 are left after the first, and a tenth of them added to 1 and -2
    // gives 1.9 and -3.8.
    engine.StepFrame(0.02f);
    ExpectNear(Marker(), {1.9f, 1, -3.8f}, "a tenth of what was left");
}

TEST_F(Follower, TheHeightTakenAtStartIsKeptWhateverTheTargetsAndOthersDo) {
    // The base at 2 and the marker's local 0.5 make a world height of 2.5. A speed of 100 closes
    // the whole gap in any frame of 0.01 s or longer, so each frame lands on the target.
    ASSERT_TRUE(Load(R"([{"name": "Target", "transform": {"position": [4, -3, 0]}},
        {"name": "Base", "transform": {"position": [0, 2, 0]}, "children": [{"name": "Marker",
          "transform": {"position": [0, 0.5, 0]}, "components": [{"class": "FollowXZ",
          "CharPos": {"object": "Target", "component": "Transform"}, "FollowSpeed": 100}]}]}])"));
    runtime::Transform& marker = Object("Base/Marker").GetTransform();
    EXPECT_FLOAT_EQ(marker.GetComponent<FollowXZ>()->SaveY, 2.5f) << "the world height";
    ExpectNear(marker.GetPosition(), {4, 2.5f, 0}, "on the target's x and z");

    Object("Target").GetTransform().SetPosition({-1, 50, 1});
    // Moves the marker off its height from outside; the next frame writes the kept 2.5 over the 9.
    marker.SetPosition({0, 9, 0});
    engine.StepFrame();
    ExpectNear(marker.GetPosition(), {-1, 2.5f, 1}, "back at the kept height");
}

TEST_F(Follower, WithoutATargetItReportsOnceAndStays) {
    ASSERT_TRUE(Load(R"([{"name": "Marker", "transform": {"position": [1, 2, 3]},
        "components": [{"class": "FollowXZ", "FollowSpeed": 5}]}])"));
    // With the frame run by Load this makes three frames without a target, yet a single error line
    // is expected.
    engine.StepFrame();
    engine.StepFrame();
    ExpectNear(Object("Marker").GetTransform().GetPosition(), {1, 2, 3}, "unmoved");
    errors.Expect({"Marker (FollowXZ): no CharPos to follow; the object stays"});
}

}  // namespace
}  // namespace sorvi::game
