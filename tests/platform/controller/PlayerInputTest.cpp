/*
 * Checks how the player's input component turns keys, virtual axes and the camera's heading into
 * the motor's move input, and when it starts a melee swing. Tests queue raw input or update axes,
 * step one or more frames, and read the result from the motor, the transform or the swing count.
 * The table tests build a new engine for each case; the others share the fixture's player, which
 * carries a motor and an input component. Locking, death, a missing melee manager and an unknown
 * attack key are covered as conditions under which nothing is done.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ErrorLines.h"
#include "platform/controller/InputDevice.h"
#include "platform/controller/MeleeManager.h"
#include "platform/controller/PlayerInput.h"
#include "platform/controller/PlayerMotor.h"
#include "platform/input/VirtualAxes.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Transform.h"

namespace sorvi::controller {
namespace {

using runtime::Vector3;

constexpr float kStep = 0.02f;

class PlayerInputTest : public ::testing::Test {
protected:
    // At 1 unit/s the distance walked equals the time stepped.
    PlayerInputTest() { motor.moveSpeed = 1.0f; }

    // A held key stays down over later frames until it is released, so one call is enough for a
    // test that steps several times.
    void Hold(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            engine.GetInput().QueueKeyHeld(key, true);
        }
    }

    // A main camera turned by the given Euler angles.
    void AddCamera(Vector3 euler) {
        runtime::GameObject& camera = engine.CreateObject("Camera");
        camera.SetTag("MainCamera");
        camera.GetTransform().SetEulerAngles(euler);
        camera.AddComponent<render::Camera>();
    }

    // Compares by component with a tolerance, since camera rotation and shortening to length 1
    // leave small rounding errors. The text names the table case that failed.
    static void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
    }

    // The order of these members matters: the log watcher, the player and its components are all
    // made from the engine, so it must be constructed first and destroyed last.
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    runtime::GameObject& player = engine.CreateObject("Player");
    PlayerMotor& motor = player.AddComponent<PlayerMotor>();
    PlayerInput& input = player.AddComponent<PlayerInput>();
};

// One row: the device in use, the keys held, the values of both axes, and the movement they should
// give.
struct SourceCase {
    const char* name;
    InputDevice device;
    std::vector<std::string> keys;
    float axisH;
    float axisV;
    Vector3 expected;  // the motor's move input, without a camera
};

// Axes and keys are both present in every case: only the device decides which one counts.
TEST_F(PlayerInputTest, MovementComesFromTheAxesOnlyWithTheMobileDevice) {
    // Diagonal keys give (-1, -1), whose length 1.414 is cut to 1, hence 0.7071 on each axis. The
    // axis pair (0.5, -0.25) is shorter than 1 and passes unchanged. A and RightArrow cancel
    // because letters and arrows feed the same direction.
    const SourceCase cases[] = {
        {"mobile reads the axes", InputDevice::Mobile, {"W"}, 0.5f, -0.25f, {0.5f, 0, -0.25f}},
        {"mobile cuts axes to [-1, 1]", InputDevice::Mobile, {}, 3.0f, 0.0f, {1, 0, 0}},
        {"keyboard reads W", InputDevice::MouseKeyboard, {"W"}, 0.5f, 0.5f, {0, 0, 1}},
        {"keyboard reads S and A",
         InputDevice::MouseKeyboard,
         {"S", "A"},
         0,
         0,
         {-0.7071068f, 0, -0.7071068f}},
        {"keyboard reads the arrows",
         InputDevice::MouseKeyboard,
         {"RightArrow", "DownArrow"},
         0,
         0,
         {0.7071068f, 0, -0.7071068f}},
        {"opposite keys cancel", InputDevice::MouseKeyboard, {"A", "RightArrow"}, 1, 1, {0, 0, 0}},
        {"the gamepad device reads the keys", InputDevice::Joystick, {"D"}, 0, 1, {1, 0, 0}},
    };
    for (const SourceCase& c : cases) {
        // A new engine per case, so that keys held and axes set by one row don't leak into the
        // next.
        runtime::Engine e;
        runtime::GameObject& p = e.CreateObject("P");
        PlayerMotor& m = p.AddComponent<PlayerMotor>();
        PlayerInput& in = p.AddComponent<PlayerInput>();
        in.SetInputDevice(c.device);
        auto& axes = e.GetService<input::VirtualAxes>();
        axes.GetOrCreateAxis("Horizontal").Update(c.axisH);
        axes.GetOrCreateAxis("Vertical").Update(c.axisV);
        for (const std::string& key : c.keys) {
            e.GetInput().QueueKeyHeld(key, true);
        }
        e.StepFrame(kStep);
        ExpectNear(m.MoveInput(), c.expected, c.name);
    }
}

TEST_F(PlayerInputTest, MobileWithoutRegisteredAxesStandsStill) {
    // The axes were never created here. They have to count as 0, without a log line in each frame.
    input.SetInputDevice(InputDevice::Mobile);
    engine.StepFrame(kStep);
    EXPECT_EQ(motor.MoveInput(), Vector3::Zero());
    EXPECT_EQ(engine.GetLog().Lines().size(), 0u);
}

TEST_F(PlayerInputTest, MovementFollowsTheMainCamerasFlattenedView) {
    struct CameraCase {
        const char* name;
        Vector3 euler;
        float h;
        float v;
        Vector3 expected;
    };
    // A yaw of 90 turns forward to +x and right to -z; the pitch is dropped so that looking down
    // doesn't slow the walk. At 180 both directions flip, and (1, 1) becomes (-1, -1), cut to
    // length 1. Straight down, the forward direction has no horizontal part left, so the camera's
    // up direction, here +z, takes its place.
    const CameraCase cases[] = {
        {"turned right, pitched down: up is +x", {30, 90, 0}, 0, 1, {1, 0, 0}},
        {"turned right: right is -z", {30, 90, 0}, 1, 0, {0, 0, -1}},
        {"turned around", {10, 180, 0}, 1, 1, {-0.7071068f, 0, -0.7071068f}},
        {"looking straight down keeps its screen-up", {90, 0, 0}, 0, 1, {0, 0, 1}},
    };
    for (const CameraCase& c : cases) {
        runtime::Engine e;
        runtime::GameObject& camera = e.CreateObject("Camera");
        camera.SetTag("MainCamera");
        camera.GetTransform().SetEulerAngles(c.euler);
        camera.AddComponent<render::Camera>();
        runtime::GameObject& p = e.CreateObject("P");
        PlayerMotor& m = p.AddComponent<PlayerMotor>();
        // The mobile device is chosen so that the axis values below can stand for exact directions
        // without keys.
        p.AddComponent<PlayerInput>().SetInputDevice(InputDevice::Mobile);
        auto& axes = e.GetService<input::VirtualAxes>();
        axes.GetOrCreateAxis("Horizontal").Update(c.h);
        axes.GetOrCreateAxis("Vertical").Update(c.v);
        e.StepFrame(kStep);
        ExpectNear(m.MoveInput(), c.expected, c.name);
    }
}

TEST_F(PlayerInputTest, TheMotorWalksWhereTheInputPoints) {
    AddCamera({20, 90, 0});
    Hold({"W"});
    // Yaw 90 makes W point to +x, and 2 frames × 0.02 s × 1 unit/s gives 0.04. The camera's pitch
    // of 20 must not show in the distance.
    engine.StepFrame(kStep);
    engine.StepFrame(kStep);
    ExpectNear(player.GetTransform().GetPosition(), {0.04f, 0, 0}, "two frames at 1 unit/s towards +x");
}

TEST_F(PlayerInputTest, DetectionFollowsTheInputLastUsed) {
    // One row: whether detection is on, the device before, the raw input of one frame, and the
    // device expected after it.
    struct DetectCase {
        const char* name;
        bool detect;
        InputDevice before;
        runtime::Vector2 stick;
        std::vector<std::string> keys;
        InputDevice after;
    };
    const DetectCase cases[] = {
        {"a held stick selects mobile", true, InputDevice::MouseKeyboard, {0.3f, 0}, {}, InputDevice::Mobile},
        {"the stick wins over a held key",
         true,
         InputDevice::MouseKeyboard,
         {0, -1},
         {"W"},
         InputDevice::Mobile},
        {"a movement key selects the keyboard",
         true,
         InputDevice::Mobile,
         {},
         {"LeftArrow"},
         InputDevice::MouseKeyboard},
        {"another key is no movement", true, InputDevice::Mobile, {}, {"Space"}, InputDevice::Mobile},
        {"without either the device stays", true, InputDevice::Joystick, {}, {}, InputDevice::Joystick},
        {"without detection nothing switches",
         false,
         InputDevice::MouseKeyboard,
         {1, 0},
         {},
         InputDevice::MouseKeyboard},
    };
    for (const DetectCase& c : cases) {
        runtime::Engine e;
        runtime::GameObject& p = e.CreateObject("P");
        PlayerMotor& m = p.AddComponent<PlayerMotor>();
        PlayerInput& in = p.AddComponent<PlayerInput>();
        in.detectInputDevice = c.detect;
        in.SetInputDevice(c.before);
        // Set apart from the stick values on purpose: the stick only selects the device, and the
        // movement then comes from this axis as 0.5.
        e.GetService<input::VirtualAxes>().GetOrCreateAxis("Horizontal").Update(0.5f);
        e.GetInput().QueueJoystick(c.stick);
        for (const std::string& key : c.keys) {
            e.GetInput().QueueKeyHeld(key, true);
        }
        e.StepFrame(kStep);
        EXPECT_EQ(in.inputDevice, c.after) << c.name;
        // Also holds for the row that starts on mobile and stays there, since its axis is read in
        // that frame as well.
        if (c.after == InputDevice::Mobile) {
            ExpectNear(m.MoveInput(), {0.5f, 0, 0}, c.name);  // read from the axes in the same frame
        }
    }
}

TEST_F(PlayerInputTest, LockedInputDetectsNothing) {
    // The stick would select the mobile device if the lock did not come first; the device keeps
    // its default.
    input.detectInputDevice = true;
    input.SetLockAllInput(true);
    engine.GetInput().QueueJoystick({1, 0});
    engine.StepFrame(kStep);
    EXPECT_EQ(input.inputDevice, InputDevice::MouseKeyboard);
}

TEST_F(PlayerInputTest, LockedInputMovesNothingUntilUnlocked) {
    Hold({"W"});
    engine.StepFrame(kStep);
    // Taken after one walking frame. The check that it is above 0 shows the key works, so standing
    // still later can only come from the lock.
    const Vector3 before = player.GetTransform().GetPosition();
    ASSERT_GT(before.z, 0.0f);

    input.SetLockAllInput(true);
    EXPECT_TRUE(input.IsLocked());
    EXPECT_EQ(motor.MoveInput(), Vector3::Zero());  // stopped at once, not at the next frame
    engine.StepFrame(kStep);
    engine.StepFrame(kStep);
    // Compared exactly, with no tolerance, because a locked player's position must not be touched
    // at all.
    EXPECT_EQ(player.GetTransform().GetPosition(), before);
    EXPECT_EQ(input.Vertical(), 0.0f);

    input.SetLockAllInput(false);
    // W has been held the whole time, so walking resumes on the next frame without a new press.
    engine.StepFrame(kStep);
    EXPECT_GT(player.GetTransform().GetPosition().z, before.z);
    EXPECT_EQ(input.Vertical(), 1.0f);
}

TEST_F(PlayerInputTest, TheAttackKeyAndAttackSwingTheMeleeManagerUnlessLockedOrDead) {
    MeleeManager& melee = player.AddComponent<MeleeManager>();
    // A swing of 0.04 s is over well within the 5 × 0.02 s = 0.1 s that settle steps. Without that
    // pause, a second attack could meet a swing still running and the counts would no longer tell
    // why.
    melee.attackDuration = 0.04f;
    melee.hitWindowStart = 0.0f;
    melee.hitWindowEnd = 0.02f;
    auto settle = [&] {
        for (int i = 0; i < 5; ++i) {
            engine.StepFrame(kStep);
        }
    };

    // The attack key is left at its default here, which is the left mouse button.
    engine.GetInput().QueueKeyDown("Mouse0");
    engine.StepFrame(kStep);
    EXPECT_EQ(melee.SwingCount(), 1u);
    settle();

    input.Attack();
    EXPECT_EQ(melee.SwingCount(), 2u);
    settle();

    // Both ways to attack are tried under the lock. The frames in settle use up the queued press
    // while still locked, so it can't fire after unlocking.
    input.SetLockAllInput(true);
    input.Attack();
    engine.GetInput().QueueKeyDown("Mouse0");
    settle();
    EXPECT_EQ(melee.SwingCount(), 2u);

    input.SetLockAllInput(false);
    // Health 0 kills the motor. With the lock already released, death alone has to hold back both
    // kinds of attack.
    motor.ChangeHealth(0.0f);
    input.Attack();
    engine.GetInput().QueueKeyDown("Mouse0");
    settle();
    EXPECT_EQ(melee.SwingCount(), 2u);
}

TEST_F(PlayerInputTest, AttackWithoutAMeleeManagerDoesNothing) {
    // Neither the key nor the direct call may log anything when the player has no melee manager.
    engine.GetInput().QueueKeyDown("Mouse0");
    engine.StepFrame(kStep);
    input.Attack();
    EXPECT_EQ(engine.GetLog().Lines().size(), 0u);
}

TEST_F(PlayerInputTest, AnUnknownAttackKeyIsReported) {
    runtime::GameObject& p = engine.CreateObject("Other");
    // The key name is changed after the component was added but before its first frame, and that
    // is still early enough for the check to see it.
    p.AddComponent<PlayerInput>().attackKey = "Mouse7";
    engine.StepFrame(kStep);
    // Exactly one line: the fixture's own player, with a valid key, reports nothing.
    ASSERT_EQ(engine.GetLog().Lines().size(), 1u);
    EXPECT_EQ(engine.GetLog().Lines()[0].text,
              "Other (PlayerInput): attackKey 'Mouse7' is not a known key; the attack key does nothing");
    errors.Expect(
        {"Other (PlayerInput): attackKey 'Mouse7' is not a known key; the attack key does nothing"});
}

}  // namespace
}  // namespace sorvi::controller
