/*
 * Presses a key in a small engine and watches whether an animation action starts its clip, in
 * which order it sets its flags, raises onPlay and cross-fades, and how the play ends. Rig builds
 * the player with motor, input, animator and action, and runs the first frame so that the action
 * has found its controller before a test begins. Input is queued and takes effect in the next
 * StepFrame, so results are read after a step. The controller's custom-action flag is the shared
 * state: it blocks a new play and is set while one runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "common/ErrorLines.h"
#include "platform/controller/GenericAnimationAction.h"
#include "platform/controller/PlayerInput.h"
#include "platform/controller/PlayerMotor.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorDefinition.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Input.h"

namespace sorvi::controller {
namespace {

// Frame counts in the tests rest on this length: 20 steps are 0.4 s, still inside the 0.5 s "Wave"
// clip.
constexpr float kStep = 0.02f;

// A game's gate: counts the firings and plays nothing itself.
class GatedAction final : public GenericAnimationAction {
public:
    static constexpr std::string_view kClassName = "GatedAction";
    int triggered = 0;

protected:
    // Does not call the base version, so the conditions are still checked but no flag, event or
    // cross-fade follows.
    void TriggerAnimation() override { ++triggered; }
};

// A player with a motor, an input component and an animator: "Idle" loops; "Wave" lasts 0.5 s and
// goes back to "Idle"; "Pose" loops.
template <class Action>
struct Rig {
    // The members below are already built when this body runs. The definition, the clip name and
    // the listener are set before the first frame, because that frame runs Start.
    Rig() {
        auto definition = std::make_shared<render::AnimatorDefinition>();
        definition->name = "Player";
        definition->states.push_back({"Idle", "idle", 1.0f, true, "", {}});
        // The fields in order are state name, clip, length in seconds, looping, and the state to
        // go to when the clip ends. The loop flag is false here, so the state is left after 0.5 s.
        definition->states.push_back({"Wave", "wave", 0.5f, false, "Idle", {}});
        definition->states.push_back({"Pose", "pose", 1.0f, true, "", {}});
        animator.SetDefinition(definition);
        action.animationClip = "Wave";
        // Captures this, so a Rig has to stay at the address where it was built; copying or moving
        // one would leave the listener counting in the old object.
        action.onPlay.AddListener([this] { ++plays; });
        engine.StepFrame(kStep);  // Start: the action finds its controller
    }

    // No test on the Rig sets actionInput, so this relies on "E" being the action's default key.
    void PressE() {
        engine.GetInput().QueueKeyDown("E");
        engine.StepFrame(kStep);
    }

    // Must stay the first member: the members after it are made from the engine or refer to
    // objects it holds, and C++ initialises them in the order of declaration.
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    runtime::GameObject& player = engine.CreateObject("Player");
    PlayerMotor& motor = player.AddComponent<PlayerMotor>();
    PlayerInput& input = player.AddComponent<PlayerInput>();
    render::Animator& animator = player.AddComponent<render::Animator>();
    Action& action = player.AddComponent<Action>();
    int plays = 0;
};

// With all flags false the press meets every condition. The refusing cases turn on one flag
// apiece, so a failure points at a single condition.
struct FireCase {
    const char* name;
    bool playing = false;       // already playing (the animator is in the clip's state)
    bool customAction = false;  // the controller is in a custom action
    bool emptyClip = false;
    bool keyEarlier = false;  // the key went down a frame before, and is still held
    bool noKey = false;
    bool locked = false;
    bool fires = false;
};

TEST(GenericAnimationActionTest, FiresOnlyWhenEveryConditionHolds) {
    const FireCase cases[] = {
        {.name = "every condition holds", .fires = true},
        {.name = "already playing", .playing = true},
        {.name = "the controller is in a custom action", .customAction = true},
        {.name = "the clip name is empty", .emptyClip = true},
        {.name = "the key went down in an earlier frame", .keyEarlier = true},
        {.name = "no key", .noKey = true},
        {.name = "input is locked", .locked = true},
    };
    for (const FireCase& c : cases) {
        // A fresh rig for each case keeps flags, held keys and the play count from leaking into
        // the next one.
        Rig<GenericAnimationAction> rig;
        if (c.playing) {
            // Both halves are needed. With isPlaying set but the animator in another state, the
            // action would take the play as ended and clear the flag.
            rig.animator.Play("Wave");
            rig.action.isPlaying = true;
        }
        // The keyEarlier case starts busy too, so that the frame in which the key goes down cannot
        // fire.
        rig.motor.SetInCustomAction(c.customAction || c.keyEarlier);
        if (c.emptyClip) {
            rig.action.animationClip.clear();
        }
        rig.input.SetLockAllInput(c.locked);
        if (c.keyEarlier) {
            rig.engine.GetInput().QueueKeyHeld("E", true);
            rig.PressE();                        // goes down while the controller is busy ...
            rig.motor.SetInCustomAction(false);  // ... and is only held when it is free
            // In this frame the controller is free and the key is held but not newly pressed, so
            // an action that tested for a held key would wrongly fire.
            rig.engine.StepFrame(kStep);
        } else if (c.noKey) {
            rig.engine.StepFrame(kStep);
        } else {
            rig.PressE();
        }
        EXPECT_EQ(rig.plays, c.fires ? 1 : 0) << c.name;
        // The animator is in "Wave" in two situations: the press fired, or the case had put it
        // there beforehand.
        EXPECT_EQ(rig.animator.CurrentStateName() == "Wave", c.fires || c.playing) << c.name;
    }
}

TEST(GenericAnimationActionTest, PlayingSetsTheFlagsFiresOnPlayAndCrossFadesOverFixedTime) {
    Rig<GenericAnimationAction> rig;
    bool flagSetFirst = false;
    std::string stateWhenPlayed;
    // Records what is visible from inside onPlay, since the order of flag, event and cross-fade
    // can't be told once the frame is over.
    rig.action.onPlay.AddListener([&] {
        flagSetFirst = rig.action.triggerOnce;
        stateWhenPlayed = std::string(rig.animator.CurrentStateName());
    });
    rig.PressE();
    EXPECT_EQ(rig.plays, 1);
    EXPECT_TRUE(flagSetFirst);           // triggerOnce, then onPlay ...
    EXPECT_EQ(stateWhenPlayed, "Idle");  // ... then the cross-fade
    EXPECT_TRUE(rig.action.triggerOnce);
    EXPECT_TRUE(rig.action.isPlaying);
    EXPECT_TRUE(rig.motor.IsInCustomAction());
    // The animator already names the new state while the fade towards it is still running.
    EXPECT_EQ(rig.animator.CurrentStateName(), "Wave");
    EXPECT_TRUE(rig.animator.IsInTransition());

    rig.engine.StepFrame(0.04f);
    EXPECT_NEAR(rig.animator.TransitionProgress(), 0.4f, 1e-4f);  // 0.04 s of the 0.1 s fade
    // Brings the fade to 0.11 s, just past its 0.1 s.
    rig.engine.StepFrame(0.07f);
    EXPECT_FALSE(rig.animator.IsInTransition());

    rig.PressE();  // playing: a second press does nothing
    EXPECT_EQ(rig.plays, 1);
}

TEST(GenericAnimationActionTest, ThePlayEndsWhenTheAnimatorLeavesTheClipsState) {
    Rig<GenericAnimationAction> rig;
    rig.PressE();
    for (int i = 0; i < 20; ++i) {  // 0.4 s of the 0.5 s clip
        rig.engine.StepFrame(kStep);
    }
    EXPECT_TRUE(rig.action.isPlaying);
    EXPECT_TRUE(rig.motor.IsInCustomAction());
    // Ten more steps make 0.6 s since the press, past the clip's 0.5 s, so the animator has
    // returned to "Idle" and the action has noticed.
    for (int i = 0; i < 10; ++i) {
        rig.engine.StepFrame(kStep);
    }
    EXPECT_EQ(rig.animator.CurrentStateName(), "Idle");
    EXPECT_FALSE(rig.action.isPlaying);
    EXPECT_FALSE(rig.action.triggerOnce);
    EXPECT_FALSE(rig.motor.IsInCustomAction());

    rig.PressE();  // free again
    EXPECT_EQ(rig.plays, 2);
}

TEST(GenericAnimationActionTest, AnotherStatePlayedOverTheClipEndsThePlay) {
    Rig<GenericAnimationAction> rig;
    rig.PressE();
    // Leaves "Wave" without waiting for its end. The action learns of it in the next frame and
    // must release the controller, or the player would stay locked in the custom action.
    rig.animator.Play("Pose");
    rig.engine.StepFrame(kStep);
    EXPECT_FALSE(rig.action.isPlaying);
    EXPECT_FALSE(rig.motor.IsInCustomAction());
}

TEST(GenericAnimationActionTest, ASubclassOverridingTriggerAnimationReplacesThePlay) {
    Rig<GatedAction> rig;
    rig.PressE();
    EXPECT_EQ(rig.action.triggered, 1);
    EXPECT_EQ(rig.plays, 0);
    EXPECT_FALSE(rig.action.isPlaying);
    EXPECT_FALSE(rig.action.triggerOnce);
    EXPECT_EQ(rig.animator.CurrentStateName(), "Idle");

    // Called directly, without a key press, and it still raises onPlay and cross-fades.
    rig.action.PlayAnimation();  // the gate plays through the package's own operation
    EXPECT_EQ(rig.plays, 1);
    EXPECT_EQ(rig.animator.CurrentStateName(), "Wave");
}

// onPlay is raised before the cross-fade is tried, so the count goes to 1 although the fade fails.
// The failure must then leave isPlaying and the controller's flag off, because no state exists
// whose end could clear them.
TEST(GenericAnimationActionTest, AClipTheAnimatorLacksStartsNoPlay) {
    Rig<GenericAnimationAction> rig;
    rig.action.animationClip = "Dance";
    rig.PressE();
    EXPECT_EQ(rig.plays, 1);             // the press was taken ...
    EXPECT_FALSE(rig.action.isPlaying);  // ... but nothing plays and the controller stays free
    EXPECT_FALSE(rig.motor.IsInCustomAction());
    EXPECT_EQ(rig.animator.CurrentStateName(), "Idle");
    rig.errors.Expect({
        // the animator names the unknown state
        "Player (Animator): CrossFade(\"Dance\"): no state named \"Dance\" in animator definition "
        "\"Player\"; nothing changed",
    });
}

// Built without Rig, as the object must lack a PlayerMotor. It has two faults at once, and both
// are reported in the first frame, so the first one found doesn't hide the second.
TEST(GenericAnimationActionTest, WithoutAControllerItReportsAndNeverFires) {
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    runtime::GameObject& o = engine.CreateObject("Emote");
    GenericAnimationAction& action = o.AddComponent<GenericAnimationAction>();
    action.animationClip = "Wave";
    action.actionInput = "Q9";
    engine.StepFrame(kStep);
    // Must stop the test on a wrong count, because the lines are indexed right after.
    ASSERT_EQ(engine.GetLog().Lines().size(), 2u);
    EXPECT_EQ(
        engine.GetLog().Lines()[0].text,
        "Emote (GenericAnimationAction): no controller (a PlayerMotor on this object or set in the data); "
        "the action never fires");
    EXPECT_EQ(engine.GetLog().Lines()[1].text,
              "Emote (GenericAnimationAction): actionInput 'Q9' is not a known key; the action never fires");
    engine.GetInput().QueueKeyDown("E");
    engine.StepFrame(kStep);
    EXPECT_FALSE(action.isPlaying);
    errors.Expect({
        "Emote (GenericAnimationAction): no controller (a PlayerMotor on this object or set in the data); "
        "the action never fires",
        "Emote (GenericAnimationAction): actionInput 'Q9' is not a known key; the action never fires",
    });
}

}  // namespace
}  // namespace sorvi::controller
