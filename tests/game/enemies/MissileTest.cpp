/*
 * Steps a homing missile through engine frames and checks how far it turns, how it flies and when
 * it disappears. The fixture hangs a range sensor on the missile and tags the player so that the
 * sensor can detect it. To get a lock, a test places the player, runs a frame, pulses the sensor
 * and only then calls Detect(true), which takes the target from what the sensor has found. The
 * frames after that show the turning, while Detect(false) drops the target and ends the missile.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/ErrorLines.h"
#include "game/enemies/Missile.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Transform.h"
#include "platform/sensor/RangeSensor.h"

namespace sorvi::game {
namespace {

class MissileTest : public ::testing::Test {
protected:
    MissileTest() {
        player.SetTag("Player");
        area.detectTags = {"Player"};
        area.SetRange(50.0f);
        body.useGravity = false;
        // With gravity off and physics rotation frozen, a measured turn comes from the missile's
        // own steering.
        body.constraints = physics::RigidbodyConstraints::FreezeRotation;
        missile.Spd = 4.0f;
        missile.Spd_Rotasi = 90.0f;
        missile.SensorArea = &area;
    }

    // The result is the size of the turn only; it does not tell left from right.
    float TurnedDegrees(runtime::Quaternion from) const {
        return runtime::Quaternion::Angle(from, missileObject.GetTransform().GetRotation());
    }

    // Members are built in this order and destroyed in reverse: the log reader and the object
    // references below all need the engine to exist first, and each component needs its object.
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    runtime::GameObject& player = engine.CreateObject("Player");
    runtime::GameObject& missileObject = engine.CreateObject("Missile");
    runtime::GameObject& areaObject = engine.CreateObject("Area", &missileObject.GetTransform());
    sensor::RangeSensor& area = areaObject.AddComponent<sensor::RangeSensor>();
    physics::SphereCollider& shape = missileObject.AddComponent<physics::SphereCollider>();
    physics::Rigidbody& body = missileObject.AddComponent<physics::Rigidbody>();
    Missile& missile = missileObject.AddComponent<Missile>();
};

// A locked missile facing +z with the player `angle` degrees to its right: the turn in one frame.
struct TurnCase {
    const char* name;
    float rate;    // degrees per second
    float frame;   // seconds
    float angle;   // degrees between the heading and the player
    float turned;  // degrees
};

class MissileTurnTest : public MissileTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(MissileTurnTest, TurnsByAtMostTheRateTimesTheFrameTime) {
    const TurnCase& c = GetParam();
    missile.Spd_Rotasi = c.rate;
    missile.Spd = 0.0f;  // turning on the spot keeps the angle to the player exact
    // This frame runs before there is a lock, and the starting rotation is read later, so it adds
    // nothing to the measured turn.
    engine.StepFrame(c.frame);
    // The player goes on a circle of radius 20 around the missile: 0 degrees would be (0, 0, 20),
    // 90 degrees is (20, 0, 0).
    const float radians = c.angle * 3.14159265f / 180.0f;
    player.GetTransform().SetPosition(
        runtime::Vector3(20.0f * std::sin(radians), 0.0f, 20.0f * std::cos(radians)));
    area.Pulse();
    missile.Detect(true);
    // Stops here if there is no target, because the row with rate 0 would otherwise pass without
    // testing a locked missile.
    ASSERT_EQ(missile.Target.Get(), &player);
    const runtime::Quaternion before = missileObject.GetTransform().GetRotation();
    engine.StepFrame(c.frame);
    EXPECT_NEAR(TurnedDegrees(before), c.turned, 0.05f);
    EXPECT_NEAR(missileObject.GetTransform().Up().y, 1.0f, 1e-4f) << "a level turn keeps it upright";
}

// The expected turn is the smaller of rate times frame time and the remaining angle: 90 * 0.1 = 9
// of 90 degrees, but only 5 when the player is 5 degrees away, so the missile does not overshoot.
INSTANTIATE_TEST_SUITE_P(Turns, MissileTurnTest,
                         ::testing::Values(TurnCase{"Rate90Frame0_1Turns9", 90.0f, 0.1f, 90.0f, 9.0f},
                                           TurnCase{"Rate90Frame0_1Reaches5", 90.0f, 0.1f, 5.0f, 5.0f},
                                           TurnCase{"Rate30Frame0_5Turns15", 30.0f, 0.5f, 120.0f, 15.0f},
                                           TurnCase{"Rate0DoesNotTurn", 0.0f, 0.1f, 90.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<TurnCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MissileTest, TheLookRotationKeepsTheMissilesOwnUp) {
    missileObject.GetTransform().SetEulerAngles(runtime::Vector3(0.0f, 0.0f, 45.0f));  // rolled
    player.GetTransform().SetPosition(runtime::Vector3(0.0f, 0.0f, 20.0f));            // dead ahead
    engine.StepFrame();
    area.Pulse();
    missile.Detect(true);
    const runtime::Quaternion before = missileObject.GetTransform().GetRotation();
    // At 90 degrees per second this frame allows a turn of 45 degrees, just enough to remove the
    // whole roll if the look rotation used the world's up.
    engine.StepFrame(0.5f);
    EXPECT_NEAR(TurnedDegrees(before), 0.0f, 0.01f) << "a world-up look would undo the roll";
}

TEST_F(MissileTest, UnlockedOrWithoutATargetItFliesStraightAtItsSpeed) {
    missileObject.GetTransform().SetEulerAngles(runtime::Vector3(0.0f, 90.0f, 0.0f));
    player.GetTransform().SetPosition(runtime::Vector3(0.0f, 0.0f, 20.0f));
    engine.StepFrame();
    // The sensor is never pulsed here, so Target stays empty in both passes. The player stands off
    // to the side at +z, where a wrong turn would show up as movement in z.
    for (bool locked : {false, true}) {
        missile.Locked = locked;  // locked with no target: the turn is skipped
        const runtime::Vector3 start = missileObject.GetTransform().GetPosition();
        for (int frame = 0; frame < 30; ++frame) {
            engine.StepFrame(0.02f);
        }
        const runtime::Vector3 moved = missileObject.GetTransform().GetPosition() - start;
        // A yaw of 90 degrees makes +x the heading, and 30 frames of 0.02 s are 0.6 s, so the path
        // is 2.4 long. The tolerance of 0.1 is a little more than one frame's travel of 0.08.
        EXPECT_NEAR(moved.x, 4.0f * 0.6f, 0.1f) << locked;
        EXPECT_NEAR(moved.z, 0.0f, 1e-4f) << locked;
    }
}

TEST_F(MissileTest, LosingTheLockDestroysIt) {
    player.GetTransform().SetPosition(runtime::Vector3(0.0f, 0.0f, 20.0f));
    engine.StepFrame();
    area.Pulse();
    missile.Detect(true);
    EXPECT_TRUE(missile.Locked);
    // The Ref turns false once the object is destroyed. The fixture's plain references cannot show
    // that, so after the last frame only the Ref is asked.
    runtime::Ref<runtime::GameObject> alive(&missileObject);
    missile.Detect(false);
    EXPECT_FALSE(missile.Locked);
    EXPECT_EQ(missile.Target.Get(), nullptr);
    engine.StepFrame();
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace sorvi::game
