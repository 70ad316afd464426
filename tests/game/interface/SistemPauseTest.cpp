/*
 * Pausing here locks the player's input and nothing else: game time and tweens go on, and
 * unpausing unlocks the input and switches it to mouse and keyboard. A pause comes either from a
 * direct call or from a panel whose enable and disable events call the same method with true and
 * false. The tests read the lock from the player's input and its effect from the motor's move.
 */
#include "game/interface/SistemPause.h"

#include <gtest/gtest.h>

#include <string>

#include "PanelsFixture.h"
#include "platform/controller/InputDevice.h"
#include "platform/controller/PlayerInput.h"
#include "platform/controller/PlayerMotor.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "platform/tween/Tweens.h"

namespace sorvi::game {
namespace {

using controller::InputDevice;

// The player, the pause system bound to its input, and a hidden pause panel whose showing pauses and
// whose hiding unpauses.
class Pause : public PanelsFixture {
protected:
    Pause() {
        // The panel starts inactive, so its enable event does not fire during loading and each
        // test begins unpaused.
        LoadOrFail(R"([
            {"name": "Player", "components": [{"class": "PlayerMotor", "moveSpeed": 1},
                                              {"class": "PlayerInput"}]},
            {"name": "Sistem", "components": [{"class": "SistemPause",
                "TpInput": {"object": "Player", "component": "PlayerInput"}}]},
            {"name": "PanelPause", "active": false, "components": [{"class": "UI_CheckPause",
                "OnEnables": [{"object": "Sistem", "component": "SistemPause", "method": "btn_pause",
                               "argument": true}],
                "OnDisables": [{"object": "Sistem", "component": "SistemPause", "method": "btn_pause",
                                "argument": false}]}]}])");
    }
    controller::PlayerInput& Input() { return *Object("Player").GetComponent<controller::PlayerInput>(); }
    controller::PlayerMotor& Motor() { return *Object("Player").GetComponent<controller::PlayerMotor>(); }
    SistemPause& System() { return *Object("Sistem").GetComponent<SistemPause>(); }
};

TEST_F(Pause, ThePanelLocksTheInputWhileShownAndAMoveKeyDoesNothing) {
    // The key goes down before the panel is shown and is never released, so the move at the end
    // comes from this same press.
    engine.GetInput().QueueKeyHeld("W", true);
    Object("PanelPause").SetActive(true);
    // No frame lies between showing the panel and this check: the event has to run within
    // SetActive.
    EXPECT_TRUE(Input().IsLocked());
    engine.RunFrames(3);
    EXPECT_EQ(Motor().MoveInput(), runtime::Vector3::Zero());
    Object("PanelPause").SetActive(false);
    EXPECT_FALSE(Input().IsLocked());
    // Unlocking alone does not move the player; a frame must pass for the held key to be read
    // again.
    engine.StepFrame();
    EXPECT_EQ(Motor().MoveInput(), (runtime::Vector3{0, 0, 1})) << "the held key counts again";
}

TEST_F(Pause, GameTimeAndTweensRunOnWhilePaused) {
    System().btn_pause(true);
    auto& tweens = engine.GetService<tween::Tweens>();
    // The tween takes 0.5 seconds and the test runs for 1, so it must have arrived at x = 1. If
    // pausing stopped time, the object would still be at its start.
    tweens.MoveLocal(Object("Sistem").GetTransform(), {1, 0, 0}, 0.5f);
    const float before = engine.GetTime().Now();
    engine.RunSeconds(1.0f);
    EXPECT_NEAR(engine.GetTime().Now() - before, 1.0f, 1e-3f);
    EXPECT_EQ(Object("Sistem").GetTransform().GetLocalPosition(), (runtime::Vector3{1, 0, 0}));
    EXPECT_TRUE(Input().IsLocked());
}

TEST_F(Pause, UnpausingLeavesTheMouseAndKeyboardDeviceWhateverItWas) {
    struct Case {
        InputDevice before;
        bool pausedFirst;
    };
    // The last case unpauses without a pause before it and still ends on mouse and keyboard, so
    // the switch does not depend on a remembered device. The cases share one scene, and each sets
    // its own starting device.
    for (const Case& c : {Case{InputDevice::MouseKeyboard, true}, Case{InputDevice::Mobile, true},
                          Case{InputDevice::Joystick, true}, Case{InputDevice::Mobile, false}}) {
        Input().SetInputDevice(c.before);
        if (c.pausedFirst) {
            System().btn_pause(true);
            EXPECT_EQ(Input().inputDevice, c.before) << "pausing leaves the device alone";
        }
        System().btn_pause(false);
        EXPECT_EQ(Input().inputDevice, InputDevice::MouseKeyboard) << static_cast<int>(c.before);
        EXPECT_FALSE(Input().IsLocked());
    }
}

TEST_F(Pause, WithoutItsInputThePauseIsOneErrorLine) {
    // Clears only the pause system's reference. The player itself stays in the scene, so the test
    // can still see that its input was not locked.
    System().TpInput = {};
    System().btn_pause(true);
    errors.Expect({"Sistem (SistemPause): btn_pause ignored: TpInput is not set"});
    EXPECT_FALSE(Input().IsLocked());
}

}  // namespace
}  // namespace sorvi::game
