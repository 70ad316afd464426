/*
 * Tests shooting and aiming, each on a small scene built in code. The shooting half fires copies
 * of a projectile template through the object pool and checks their position, direction, speed and
 * removal. The aiming half puts a range sensor next to the aiming component, places two tagged
 * targets, and checks the reach, the timed turn and the errors. Both fixtures step one frame
 * before the test body, and further frames bring in physics, tweens and sensor results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/CaseName.h"
#include "common/ErrorLines.h"
#include "game/equipment/AutoNembak.h"
#include "game/equipment/SistemDeteksiMusuh.h"
#include "game/equipment/SistemTembak.h"
#include "platform/inventory/ObjectPool.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Engine.h"
#include "platform/sensor/RangeSensor.h"
#include "platform/tween/Tweens.h"

namespace sorvi::game {
namespace {

class ShootingTest : public ::testing::Test {
protected:
    ShootingTest() {
        arrow.AddComponent<physics::SphereCollider>();
        // Without gravity the push is the one influence on the projectile, so a test can expect a
        // vertical speed of 0.
        arrow.AddComponent<physics::Rigidbody>().useGravity = false;
        arrow.AddComponent<AutoNembak>().TembakanSPD = 50.0f;
        // The player is not rotated, so the spawn point lies at (10, 0, 0) + (0, 1, 2) = (10, 1,
        // 2) in the world. Its yaw of 90 degrees turns forward from +z to +x.
        player.GetTransform().SetPosition(runtime::Vector3(10.0f, 0.0f, 0.0f));
        spawn.GetTransform().SetLocalPosition(runtime::Vector3(0.0f, 1.0f, 2.0f));
        spawn.GetTransform().SetLocalEulerAngles(runtime::Vector3(0.0f, 90.0f, 0.0f));
        shooter.m_Projectile = &arrow;
        shooter.m_ProjectileSpawnPoint = &spawn.GetTransform();
        engine.StepFrame();
    }

    // Null until something has been fired: the template has the same name but is not found by this
    // search.
    runtime::GameObject* Shot() { return engine.Find("Arrow"); }

    // The members below are built from the engine in declaration order, so it has to come first.
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    runtime::GameObject& arrow = engine.CreateTemplate("Arrow");
    runtime::GameObject& player = engine.CreateObject("Player");
    runtime::GameObject& spawn = engine.CreateObject("Spawn", &player.GetTransform());
    SistemTembak& shooter = player.AddComponent<SistemTembak>();
};

TEST_F(ShootingTest, AShotStartsAtTheSpawnPointDetachedAndIsPushedForward) {
    shooter.Shoot();
    runtime::GameObject* shot = Shot();
    ASSERT_NE(shot, nullptr);
    // With no parent, the shot does not follow the player's later movement.
    EXPECT_EQ(shot->GetTransform().GetParent(), nullptr);
    const runtime::Vector3 at = shot->GetTransform().GetPosition();
    EXPECT_NEAR(at.x, 10.0f, 1e-4f);
    EXPECT_NEAR(at.y, 1.0f, 1e-4f);
    EXPECT_NEAR(at.z, 2.0f, 1e-4f);
    const runtime::Vector3 forward = shot->GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
    // The pool counts copies per template, so the template is passed here, not the shot.
    EXPECT_EQ(engine.GetService<inventory::ObjectPool>().InUseCount(arrow), 1u);

    engine.StepFrame();
    const runtime::Vector3 v = shot->GetComponent<physics::Rigidbody>()->GetVelocity();
    EXPECT_GT(v.x, 0.0f);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
    // A force F acting for one step adds F / mass * step to the speed, and the mass is left at its
    // default. With a step of 0.02 s that would be 50 * 0.02 = 1, where an impulse would give 50
    // at once.
    EXPECT_NEAR(v.x, 50.0f * engine.GetTime().FixedDeltaTime(), 1e-3f)
        << "a force over one step, not an impulse";
    errors.ExpectNone();
}

TEST_F(ShootingTest, HancurRemovesTheProjectile) {
    shooter.Shoot();
    // A Ref turns false once its object is destroyed, whereas the raw pointer from Shot() would
    // dangle after the frame.
    runtime::Ref<runtime::GameObject> shot(Shot());
    shot->GetComponent<AutoNembak>()->Hancur();
    engine.StepFrame();
    EXPECT_FALSE(shot);
    // The pool must not hand out the destroyed copy again.
    shooter.Shoot();
    EXPECT_NE(Shot(), nullptr) << "the pool makes a new copy";
}

TEST_F(ShootingTest, AMissingTemplateOrSpawnPointIsOneErrorLine) {
    shooter.m_ProjectileSpawnPoint = nullptr;
    shooter.Shoot();
    errors.Expect({"Player (SistemTembak): Shoot ignored: m_ProjectileSpawnPoint is not set"});
    EXPECT_EQ(Shot(), nullptr);
}

class AimTest : public ::testing::Test {
protected:
    AimTest() {
        sensor.detectTags = {"Enemy"};
        near.SetTag("Enemy");
        far.SetTag("Enemy");
        // The targets are 3 and 3.5 units away in different directions, +x and -z, so the player's
        // final heading shows which one was chosen.
        near.GetTransform().SetPosition(runtime::Vector3(3.0f, 0.0f, 0.0f));
        far.GetTransform().SetPosition(runtime::Vector3(0.0f, 0.0f, -3.5f));
        // Gives the sensor a frame with the targets in place before a test asks for the nearest.
        engine.StepFrame();
    }

    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    runtime::GameObject& player = engine.CreateObject("Player");
    sensor::RangeSensor& sensor = player.AddComponent<sensor::RangeSensor>();
    SistemDeteksiMusuh& aim = player.AddComponent<SistemDeteksiMusuh>();
    runtime::GameObject& near = engine.CreateObject("Near");
    runtime::GameObject& far = engine.CreateObject("Far");
};

TEST_F(AimTest, PublishesAndFindsItsSensor) {
    EXPECT_EQ(SistemDeteksiMusuh::instance.Value().Get(), &aim);
    EXPECT_EQ(aim.GetSensor(), &sensor);
}

// With standard set, range is ignored and reach is 4; otherwise reach equals range.
struct RangeCase {
    bool standard;
    float range;
    float reach;
};

class SensorRanges : public AimTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(SensorRanges, StandardMeansFour) {
    aim.SetSensorRange(GetParam().standard, GetParam().range);
    EXPECT_FLOAT_EQ(sensor.GetRange(), GetParam().reach);
}

INSTANTIATE_TEST_SUITE_P(Reach, SensorRanges,
                         ::testing::Values(RangeCase{true, 9.0f, 4.0f}, RangeCase{false, 9.0f, 9.0f},
                                           RangeCase{true, 0.0f, 4.0f}, RangeCase{false, 12.0f, 12.0f}),
                         [](const auto& info) {
                             // Test names must be unique, and 9 occurs twice, so the name carries
                             // the flag as well. The cast drops fractions: own ranges of 9 and 9.5
                             // would clash.
                             return sorvi::testing::CaseName(
                                 (info.param.standard ? "standard range " : "own range ") +
                                 std::to_string(static_cast<int>(info.param.range)));
                         });

TEST_F(AimTest, CheckMusuhTurnsTowardTheNearestOverATenthOfASecond) {
    // The player starts out facing +z, where forward.x is 0. One frame later the turn must be
    // unfinished, and after another 0.15 s, longer than the turn itself, it must point at the near
    // target on +x.
    aim.CheckMusuh();
    engine.StepFrame();
    const runtime::Vector3 early = player.GetTransform().Forward();
    EXPECT_LT(early.x, 0.99f) << "still turning";
    engine.RunSeconds(0.15f);
    const runtime::Vector3 forward = player.GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-3f);
}

TEST_F(AimTest, CheckMusuhWithNothingInReachDoesNotTurn) {
    near.GetTransform().SetPosition(runtime::Vector3(30.0f, 0.0f, 0.0f));
    far.GetTransform().SetPosition(runtime::Vector3(0.0f, 0.0f, -30.0f));
    // The sensor needs a frame to notice that both targets have moved out of reach; before that it
    // could still report them.
    engine.StepFrame();
    aim.CheckMusuh();
    // Checked straight after the call, so a turn that was started and later finished could not
    // slip through.
    EXPECT_EQ(engine.GetService<tween::Tweens>().RunningCount(), 0u);
    engine.RunSeconds(0.2f);
    EXPECT_NEAR(player.GetTransform().Forward().z, 1.0f, 1e-5f);
}

TEST_F(AimTest, TheSensorKeepsItsObjectUpright) {
    player.GetTransform().SetEulerAngles(runtime::Vector3(30.0f, 45.0f, 10.0f));
    // Read back before the frame, so the comparison is with the heading the engine reports. The
    // frame must clear the pitch of 30 and the roll of 10 but leave the yaw alone.
    const float heading = player.GetTransform().GetEulerAngles().y;
    engine.StepFrame();
    const runtime::Vector3 e = player.GetTransform().GetEulerAngles();
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);
    EXPECT_NEAR(e.y, heading, 1e-3f);
}

// Builds its own engine because the AimTest fixture adds a sensor. Two requests give two lines,
// each naming the object, the component and the refused call.
TEST(AimWithoutSensor, IsOneErrorLinePerRequest) {
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    SistemDeteksiMusuh& aim = engine.CreateObject("Player").AddComponent<SistemDeteksiMusuh>();
    engine.StepFrame();
    aim.SetSensorRange(false, 9.0f);
    aim.CheckMusuh();
    errors.Expect({"Player (SistemDeteksiMusuh): SetSensorRange ignored: no RangeSensor on this object",
                   "Player (SistemDeteksiMusuh): CheckMusuh ignored: no RangeSensor on this object"});
}

}  // namespace
}  // namespace sorvi::game
