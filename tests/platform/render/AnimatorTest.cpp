/*
 * Drives an Animator through a real Engine, frame by frame, and checks its current state, clip
 * time, parameters, hooks, events and log lines. The fixture builds one shared definition named
 * Monster; a test may change it or attach behaviours, and then Make puts an animator on an object
 * named Enemy. That order matters, because the default state is entered, hooks included, before
 * Make returns. The small behaviours at the top stand for game code: they record hooks, write
 * parameters, keep a field of their own or ask for another state. Frames last 1/60 s, so frame
 * counts stand for seconds throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/ErrorLines.h"
#include "common/Recorder.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderReflection.h"
#include "platform/runtime/Engine.h"

namespace sorvi::render {
namespace {

using runtime::Engine;
using testing::Recorder;
using Lines = std::vector<std::string>;

// One engine step in seconds. Frame counts below are worked out from it: 30 frames are 0.5 s, 90
// are 1.5 s.
constexpr float kFrame = 1.0f / 60.0f;

// Records its hooks as "<tag>.<Hook> <state>".
class RecordingBehaviour final : public StateBehaviourOf<RecordingBehaviour> {
public:
    // Keeps a pointer, not a copy, so the behaviour copies that animators make write into the same
    // recorder, in the order in which their hooks ran.
    RecordingBehaviour(Recorder& recorder, std::string tag) : mRecorder(&recorder), mTag(std::move(tag)) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& info) override { Add("Enter", info); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& info) override { Add("Update", info); }
    void OnStateExit(Animator&, const AnimatorStateInfo& info) override { Add("Exit", info); }

private:
    // Tag "a" entering Idle gives "a.Enter Idle". The state name comes from the info passed to the
    // hook, so a hook called with the wrong state's info would show up too.
    void Add(const char* hook, const AnimatorStateInfo& info) {
        mRecorder->Add(mTag + "." + hook + " " + std::string(info.name));
    }
    Recorder* mRecorder;
    std::string mTag;
};

// Sets a bool when its state is entered and clears two triggers, as the game's combo states do.
class SetBoolOnEnter final : public StateBehaviourOf<SetBoolOnEnter> {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&) override {
        animator.SetBool("Busy", true);
        animator.ResetTrigger("Combo");
    }
};

// Accumulates the frame time in its own field and mirrors it into a float parameter.
class Timer final : public StateBehaviourOf<Timer> {
public:
    // Belongs to one copy of the behaviour. Were it shared between animators, each of them would
    // add its frames to the same sum.
    float time = 0.0f;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo&) override {
        time += animator.GetEngine().GetTime().DeltaTime();
        animator.SetFloat("Timer", time);
    }
    // Clears both the field and the parameter: the field so that the next entry counts from 0, the
    // parameter because otherwise it would keep its last value while another state plays.
    void OnStateExit(Animator& animator, const AnimatorStateInfo&) override {
        time = 0.0f;
        animator.SetFloat("Timer", 0.0f);
    }
};

// Plays another state as soon as its state is entered.
class Redirect final : public StateBehaviourOf<Redirect> {
public:
    explicit Redirect(std::string to) : mTo(std::move(to)) {}
    // Calls Play while the animator is still in the middle of entering this state, so the request
    // arrives nested inside another switch.
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&) override { animator.Play(mTo); }

private:
    std::string mTo;
};

// Builds one state of a definition. A non-looping state made without next, such as Die, stays
// current after its clip ends; Attack, made with Idle as next, moves on.
AnimatorStateDefinition State(std::string name, float length, bool loop, std::string next = "") {
    AnimatorStateDefinition s;
    // Must come before the next line, which moves name away. "Attack" gives the clip name
    // "Attack_clip", so a test can tell the state's name from the clip's.
    s.clipName = name + "_clip";
    s.name = std::move(name);
    s.clipLength = length;
    s.loop = loop;
    s.nextState = std::move(next);
    return s;
}

// Shared setup. The definition is held by pointer and stays open to changes, so a test edits it
// first and calls Make afterwards.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        RegisterRender(engine.GetService<reflect::Registry>());  // copies go through the fields
        definition->name = "Monster";
        // Idle stands first and is the state an animator starts in when a test sets no
        // defaultState. Flash has a clip of length 0, for the cases where a start and an end fall
        // into the same update.
        definition->states = {State("Idle", 1.0f, true), State("Attack", 0.5f, false, "Idle"),
                              State("Die", 2.0f, false), State("Flash", 0.0f, false, "Idle"),
                              State("Redirect", 1.0f, true)};
        // After name and type come the bool, integer and float defaults, of which the one matching
        // the type counts: Busy starts true, Count at 3 and Timer at 0.25. These differ from zero,
        // so a default that was not applied would be noticed.
        definition->parameters = {{"Busy", AnimatorParameterType::Bool, true, 0, 0.0f},
                                  {"Count", AnimatorParameterType::Int, false, 3, 0.0f},
                                  {"Timer", AnimatorParameterType::Float, false, 0, 0.25f},
                                  {"Combo", AnimatorParameterType::Trigger, false, 0, 0.0f}};
    }

    // Each call creates another object named "Enemy", which is why the expected log lines begin
    // with "Enemy (Animator)". All these animators are given the same definition.
    Animator& Make() {
        auto& object = engine.CreateObject("Enemy");
        return object.AddComponent<Animator>(definition);
    }
    // Appends to the state's list, and hooks later run in that order. The state must exist, as the
    // result of FindState is used directly as an index. Call it before Make, or the animator
    // enters its first state without the behaviour.
    void Attach(std::string_view state, std::shared_ptr<const StateBehaviour> behaviour) {
        definition->states[static_cast<size_t>(definition->FindState(state))].behaviours.push_back(
            std::move(behaviour));
    }

    // Declared first because errors is initialised from its log, and members are initialised in
    // the order of their declaration.
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    std::shared_ptr<AnimatorDefinition> definition = std::make_shared<AnimatorDefinition>();
    Recorder rec;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndPlaySwitchesAtOnce) {
    // Has to be set before Make, since the animator enters its default state as it is attached.
    definition->defaultState = "Die";
    Animator& animator = Make();
    EXPECT_EQ(animator.CurrentStateName(), "Die");
    EXPECT_FLOAT_EQ(animator.CurrentClipLength(), 2.0f);

    animator.Play("Attack");
    EXPECT_EQ(animator.CurrentStateName(), "Attack") << "the switch is immediate";
    EXPECT_EQ(animator.CurrentClipName(), "Attack_clip");
    EXPECT_FLOAT_EQ(animator.CurrentClipLength(), 0.5f) << "read right after the play request";
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.0f);
    errors.ExpectNone();
}

TEST_F(AnimatorTest, UnknownStateWritesOneLineAndChangesNothing) {
    Attach("Idle", std::make_shared<RecordingBehaviour>(rec, "b"));
    Animator& animator = Make();
    // Six frames bring Idle to a normalized time of 0.1. A refused request that wrongly restarted
    // the state would put it back to 0 and be seen below.
    engine.RunFrames(6);
    const float before = animator.NormalizedTime();
    // Drops the enter and update lines recorded so far, so that the recorder shows only what the
    // two refused requests cause.
    rec.Clear();

    animator.Play("Fly");
    animator.CrossFade("Swim", 0.1f);
    errors.Expect({
        "Enemy (Animator): Play(\"Fly\"): no state named \"Fly\" in animator definition \"Monster\"; nothing "
        "changed",
        "Enemy (Animator): CrossFade(\"Swim\"): no state named \"Swim\" in animator definition \"Monster\"; "
        "nothing changed",
    });
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), before);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_TRUE(rec.lines.empty()) << "no hook ran";
}

TEST_F(AnimatorTest, TimeAdvancesInUpdateAndLoopsCount) {
    Animator& animator = Make();
    // The normalized time is not wrapped at the end of a loop: its whole part counts finished
    // cycles, and the fraction is the position in the current one.
    engine.RunFrames(90);  // 1.5 s of a 1 s looping clip
    EXPECT_NEAR(animator.NormalizedTime(), 1.5f, 1e-4f);
    animator.Play("Die");
    engine.RunFrames(300);  // 5 s of a 2 s clip with no next state: it stays, its time runs on
    EXPECT_EQ(animator.CurrentStateName(), "Die");
    EXPECT_NEAR(animator.NormalizedTime(), 2.5f, 1e-3f);
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvance) {
    Animator& animator = Make();
    engine.RunFrames(30);
    animator.SetEnabled(false);
    // These frames must not count. After enabling again the clip goes on from 0.5 instead of
    // restarting, and 30 more frames bring it to 1.0.
    engine.RunFrames(30);
    EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-4f);
    animator.SetEnabled(true);
    engine.RunFrames(30);
    EXPECT_NEAR(animator.NormalizedTime(), 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, ClipEndGoesToTheNextStateCarryingTheRest) {
    Animator& animator = Make();
    animator.Play("Attack");
    // Frame 30 would lie exactly on the end of the clip, where rounding of the summed frame times
    // decides the side. Frames 29 and 31 are clear of it.
    engine.RunFrames(29);  // 29/60 s < 0.5 s
    EXPECT_EQ(animator.CurrentStateName(), "Attack");
    engine.RunFrames(2);  // 31/60 s: ended 1/60 s ago
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    // The time left over after the end is handed to the next state: 31/60 - 30/60 = 1/60 s. Idle
    // lasts 1 s, so its normalized time is the same number.
    EXPECT_NEAR(animator.NormalizedTime(), kFrame, 1e-4f);
}

TEST_F(AnimatorTest, EmptyClipEndsInItsFirstUpdate) {
    Animator& animator = Make();
    animator.Play("Flash");
    // A clip of length 0 reads as time 0 rather than the result of dividing by its length. Flash
    // is still current until the next update, which takes it to Idle.
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.0f);
    engine.StepFrame();
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndKeepTheirType) {
    Animator& animator = Make();
    EXPECT_TRUE(animator.GetBool("Busy"));
    EXPECT_EQ(animator.GetInteger("Count"), 3);
    EXPECT_FLOAT_EQ(animator.GetFloat("Timer"), 0.25f);
    // A trigger has no getter of its own here; it is read through GetBool.
    EXPECT_FALSE(animator.GetBool("Combo"));

    // The values set here are also the ones that the refused calls below must leave alone.
    animator.SetBool("Busy", false);
    animator.SetInteger("Count", -7);
    animator.SetFloat("Timer", 1.5f);
    EXPECT_FALSE(animator.GetBool("Busy"));
    EXPECT_EQ(animator.GetInteger("Count"), -7);
    EXPECT_FLOAT_EQ(animator.GetFloat("Timer"), 1.5f);
    errors.ExpectNone();

    // Pairs a call that must be refused with the exact line it must write.
    struct Bad {
        std::function<void()> call;
        std::string line;
    };
    // The first call names no parameter of the definition, and the others use a setter of the
    // wrong type. Values are not converted: even SetFloat on an integer is refused.
    const std::vector<Bad> bad = {
        {[&] { animator.SetBool("Missing", true); },
         "Enemy (Animator): SetBool(\"Missing\"): no parameter named \"Missing\" in animator definition "
         "\"Monster\""},
        {[&] { animator.SetFloat("Count", 2.0f); },
         "Enemy (Animator): SetFloat(\"Count\"): parameter \"Count\" is of type integer, not float"},
        {[&] { animator.SetTrigger("Busy"); },
         "Enemy (Animator): SetTrigger(\"Busy\"): parameter \"Busy\" is of type bool, not trigger"},
        {[&] { animator.SetInteger("Timer", 1); },
         "Enemy (Animator): SetInteger(\"Timer\"): parameter \"Timer\" is of type float, not integer"},
    };
    for (const Bad& b : bad) {
        // Empties the log so that the next line found there belongs to this call alone. The final
        // Expect still lists all four lines, so errors keeps them apart from what is cleared here.
        engine.GetLog().Clear();
        b.call();
        ASSERT_EQ(engine.GetLog().Lines().size(), 1u) << b.line;
        EXPECT_EQ(engine.GetLog().Lines()[0].text, b.line);
    }
    EXPECT_FALSE(animator.GetBool("Busy"));
    EXPECT_EQ(animator.GetInteger("Count"), -7);
    EXPECT_FLOAT_EQ(animator.GetFloat("Timer"), 1.5f);
    errors.Expect({
        "Enemy (Animator): SetBool(\"Missing\"): no parameter named \"Missing\" in animator definition "
        "\"Monster\"",
        "Enemy (Animator): SetFloat(\"Count\"): parameter \"Count\" is of type integer, not float",
        "Enemy (Animator): SetTrigger(\"Busy\"): parameter \"Busy\" is of type bool, not trigger",
        "Enemy (Animator): SetInteger(\"Timer\"): parameter \"Timer\" is of type float, not integer",
    });
}

// Readings come in the order of the definition, so read[0] is Busy and read[3] is Combo. Each
// carries its type, which tells the reader which of b, i and f holds the value.
TEST_F(AnimatorTest, ReadParametersGivesEveryOneWithItsTypeAndNoLogLine) {
    Animator& animator = Make();
    std::vector<AnimatorParameterReading> read = animator.ReadParameters();  // before it started
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0].name, "Busy");
    EXPECT_TRUE(read[0].b);
    EXPECT_EQ(read[1].type, AnimatorParameterType::Int);
    EXPECT_EQ(read[1].i, 3);
    EXPECT_FLOAT_EQ(read[2].f, 0.25f);

    animator.SetInteger("Count", -2);
    animator.SetFloat("Timer", 4.0f);
    animator.SetTrigger("Combo");
    read = animator.ReadParameters();
    EXPECT_EQ(read[1].i, -2);
    EXPECT_FLOAT_EQ(read[2].f, 4.0f);
    EXPECT_EQ(read[3].type, AnimatorParameterType::Trigger);
    EXPECT_TRUE(read[3].b);
    errors.ExpectNone();

    // An animator without a definition gives an empty list silently, whereas SetBool on such an
    // animator writes a line.
    auto& bare = engine.CreateObject("Empty").AddComponent<Animator>();
    EXPECT_TRUE(bare.ReadParameters().empty());
    errors.ExpectNone();
}

TEST_F(AnimatorTest, TriggerStaysSetUntilReset) {
    Animator& animator = Make();
    animator.SetTrigger("Combo");
    // The fixture's definition has no transitions, so nothing takes the trigger, and the passing
    // of frames alone must not clear it.
    engine.RunFrames(10);
    EXPECT_TRUE(animator.GetBool("Combo"));
    animator.ResetTrigger("Combo");
    EXPECT_FALSE(animator.GetBool("Combo"));
}

TEST_F(AnimatorTest, WithoutADefinitionRequestsAreRefused) {
    // Made by hand, because Make would pass the definition.
    auto& animator = engine.CreateObject("Empty").AddComponent<Animator>();
    animator.Play("Idle");
    animator.SetBool("Busy", true);
    errors.Expect({
        "Empty (Animator): Play(\"Idle\"): no animator definition is set; nothing changed",
        "Empty (Animator): SetBool(\"Busy\"): no animator definition is set",
    });
    EXPECT_EQ(animator.CurrentStateName(), "");
    EXPECT_FLOAT_EQ(animator.CurrentClipLength(), 0.0f);
}

TEST_F(AnimatorTest, BehavioursGetEnterUpdateAndExitInOrder) {
    // Two behaviours on one state show that hooks run in the order of attaching, for exit as well
    // as for enter and update.
    Attach("Idle", std::make_shared<RecordingBehaviour>(rec, "a"));
    Attach("Idle", std::make_shared<RecordingBehaviour>(rec, "b"));
    Attach("Attack", std::make_shared<RecordingBehaviour>(rec, "c"));
    Animator& animator = Make();
    EXPECT_EQ(rec.lines, (Lines{"a.Enter Idle", "b.Enter Idle"}))
        << "the default state is entered when enabled";
    rec.Clear();

    engine.StepFrame();
    EXPECT_EQ(rec.lines, (Lines{"a.Update Idle", "b.Update Idle"}));
    rec.Clear();

    // Play runs the exit hooks of the old state and the enter hooks of the new one before it
    // returns, so the lines are there without another frame.
    animator.Play("Attack");
    EXPECT_EQ(rec.lines, (Lines{"a.Exit Idle", "b.Exit Idle", "c.Enter Attack"})) << "before Play returns";
    rec.Clear();

    engine.RunFrames(31);  // Attack ends at 0.5 s and goes back to Idle
    // Whether the end is reached in frame 30 or 31 depends on rounding, so the number of update
    // lines before it is not fixed. The test finds the exit line and checks its neighbours instead
    // of the whole list.
    const auto exit = std::find(rec.lines.begin(), rec.lines.end(), "c.Exit Attack");
    ASSERT_NE(exit, rec.lines.end());
    EXPECT_EQ(*(exit - 1), "c.Update Attack");
    // Takes the two lines right after the exit: both behaviours of Idle are entered, before any
    // update of Idle is recorded.
    EXPECT_EQ(Lines(exit + 1, exit + 3), (Lines{"a.Enter Idle", "b.Enter Idle"}));
    // The counts rule out a switch made twice, which looking at the neighbours alone would miss.
    EXPECT_EQ(std::count(rec.lines.begin(), rec.lines.end(), "c.Exit Attack"), 1);
    EXPECT_EQ(std::count(rec.lines.begin(), rec.lines.end(), "a.Enter Idle"), 1);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, PlayingTheCurrentStateRestartsIt) {
    Attach("Idle", std::make_shared<RecordingBehaviour>(rec, "a"));
    Animator& animator = Make();
    engine.RunFrames(30);
    rec.Clear();
    // Playing the state that is already current is not ignored. It is left and entered like any
    // other, and its time goes back to 0.
    animator.Play("Idle");
    EXPECT_EQ(rec.lines, (Lines{"a.Exit Idle", "a.Enter Idle"}));
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, BehaviourSetsParametersOfItsAnimator) {
    Attach("Attack", std::make_shared<SetBoolOnEnter>());
    Animator& animator = Make();
    // Busy starts true and Combo unset, which is what the hook leaves behind. Both are turned
    // round first, so that the checks can fail if the hook does not run.
    animator.SetBool("Busy", false);
    animator.SetTrigger("Combo");
    animator.Play("Attack");
    EXPECT_TRUE(animator.GetBool("Busy"));
    EXPECT_FALSE(animator.GetBool("Combo"));
}

// The definition holds one Timer, and each animator runs its own copy. The first is updated for 60
// frames and reads 1.0, the second for 30 and reads 0.5. With a single shared Timer both sets of
// frames would add up to 1.5.
TEST_F(AnimatorTest, EachAnimatorWorksOnItsOwnBehaviourCopies) {
    Attach("Idle", std::make_shared<Timer>());
    Animator& first = Make();
    engine.RunFrames(30);
    Animator& second = Make();
    engine.RunFrames(30);
    EXPECT_NEAR(first.GetFloat("Timer"), 1.0f, 1e-4f);
    EXPECT_NEAR(second.GetFloat("Timer"), 0.5f, 1e-4f) << "the second animator's timer started at 0";
    // Only the first animator leaves Idle, so only its copy is cleared; the second keeps its 0.5.
    first.Play("Die");
    EXPECT_FLOAT_EQ(first.GetFloat("Timer"), 0.0f) << "exit hook cleared it";
    EXPECT_NEAR(second.GetFloat("Timer"), 0.5f, 1e-4f);
}

// Play("Redirect") enters r, then the Redirect behaviour asks for Die. The enter hook of late is
// skipped, yet its exit hook runs, so a behaviour can get OnStateExit without an OnStateEnter
// before it. The exits still come before Die is entered.
TEST_F(AnimatorTest, SwitchFromAnEnterHookEndsInTheNewestState) {
    Attach("Redirect", std::make_shared<RecordingBehaviour>(rec, "r"));
    Attach("Redirect", std::make_shared<Redirect>("Die"));
    Attach("Redirect", std::make_shared<RecordingBehaviour>(rec, "late"));
    Attach("Die", std::make_shared<RecordingBehaviour>(rec, "d"));
    Animator& animator = Make();
    animator.Play("Redirect");
    EXPECT_EQ(animator.CurrentStateName(), "Die");
    EXPECT_EQ(rec.lines, (Lines{"r.Enter Redirect", "r.Exit Redirect", "late.Exit Redirect", "d.Enter Die"}))
        << "hooks after the switching one do not enter a state already left";
}

// The target is current from the moment of the call, and only the blend takes time. The duration
// is in seconds, not a share of the clip: 0.1 s is 6 frames, so 3 frames give 0.05 / 0.1 = 0.5.
TEST_F(AnimatorTest, CrossFadeSwitchesAtOnceAndBlendsOverFixedTime) {
    Animator& animator = Make();
    animator.CrossFade("Die", 0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Die");
    EXPECT_FLOAT_EQ(animator.CurrentClipLength(), 2.0f);
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_FLOAT_EQ(animator.TransitionProgress(), 0.0f);
    engine.RunFrames(3);  // 0.05 s
    EXPECT_NEAR(animator.TransitionProgress(), 0.5f, 1e-4f);
    engine.RunFrames(3);  // 0.1 s: done, whatever the clip's length
    EXPECT_FALSE(animator.IsInTransition());
    // With no fade running the progress reads 1, not 0, so it cannot tell by itself whether a fade
    // took place; IsInTransition does that.
    EXPECT_FLOAT_EQ(animator.TransitionProgress(), 1.0f);
    // The clip has run for the 0.1 s of the fade, and Die is 2 s long, so the normalized time is
    // 0.05.
    EXPECT_NEAR(animator.NormalizedTime(), 0.1f / 2.0f, 1e-4f)
        << "the target played from the start of the fade";

    animator.CrossFade("Idle", 0.0f);
    EXPECT_FALSE(animator.IsInTransition()) << "a fade of no time is a play";
}

TEST_F(AnimatorTest, EventAtTheEndOfAClipCallsItsCallbackOnce) {
    Animator& animator = Make();
    int ended = 0;
    // Event times are normalized: 1.0 on the 2 s clip of Die means 2.0 s. 118 frames are about
    // 1.97 s, just short of it, and 4 more make about 2.03 s.
    animator.AddEvent("Die", 1.0f, [&] { ++ended; });
    animator.Play("Die");
    engine.RunFrames(118);
    EXPECT_EQ(ended, 0);
    engine.RunFrames(4);  // past 2.0 s
    EXPECT_EQ(ended, 1);
    // The time of the ended clip runs on past further multiples of its length, to about 5.4 s, and
    // none of them may count as another end.
    engine.RunFrames(200);
    EXPECT_EQ(ended, 1) << "a clip that does not loop ends once";
    animator.Play("Die");
    engine.RunFrames(122);
    EXPECT_EQ(ended, 2) << "playing it again plays the end again";
}

TEST_F(AnimatorTest, LoopingEventsFireOncePerCycleAndZeroFiresAtTheStart) {
    Animator& animator = Make();
    std::vector<std::string> fired;
    // Idle lasts 1 s, so this event is due at 0.5, 1.5 and 2.5 s. All three lie within the 170
    // frames, about 2.83 s, that the test runs.
    animator.AddEvent("Idle", 0.5f, [&] { fired.push_back("half"); });
    animator.AddEvent("Idle", 0.0f, [&] { fired.push_back("start"); });
    // Restarts Idle, which was already entered in Make before the events were added.
    animator.Play("Idle");
    engine.StepFrame();
    EXPECT_EQ(fired, (Lines{"start"}));
    engine.RunFrames(169);  // 2.83 s in all
    EXPECT_EQ(std::count(fired.begin(), fired.end(), "half"), 3);
    EXPECT_EQ(std::count(fired.begin(), fired.end(), "start"), 3) << "at 0, 1 and 2 s";
}

// Flash has length 0, so its event at 0, its event at 1 and its move to Idle all fall due in one
// update. The first event plays Die, and that must cancel the other two: later stays 0 and Idle is
// not entered.
TEST_F(AnimatorTest, AnEventThatSwitchesStateStopsTheRestOfThatUpdate) {
    Animator& animator = Make();
    int later = 0;
    animator.AddEvent("Flash", 0.0f, [&] { animator.Play("Die"); });
    animator.AddEvent("Flash", 1.0f, [&] { ++later; });
    animator.Play("Flash");
    engine.StepFrame();
    EXPECT_EQ(animator.CurrentStateName(), "Die") << "the event's play wins over the next state";
    EXPECT_EQ(later, 0);
}

TEST_F(AnimatorTest, BadEventsAreRefused) {
    Animator& animator = Make();
    animator.AddEvent("Nowhere", 0.5f, [] {});
    // Both ends of the range are allowed, as other tests add events at 0 and at 1; 1.5 lies
    // outside.
    animator.AddEvent("Idle", 1.5f, [] {});
    errors.Expect({
        "Enemy (Animator): AddEvent(\"Nowhere\", 0.5): no state named \"Nowhere\" in animator definition "
        "\"Monster\"; the event was not added",
        "Enemy (Animator): AddEvent(\"Idle\", 1.5): the normalized time must be from 0 to 1; the event was "
        "not added",
    });
}

// Checking does not stop at the first problem. State 0 has two of them and state 1 repeats its
// name, which gives three lines, and a fourth says that the definition was refused. The animator
// goes on with the old definition and its current state.
TEST_F(AnimatorTest, DefinitionWithProblemsIsRefused) {
    Animator& animator = Make();
    auto broken = std::make_shared<AnimatorDefinition>();
    broken->name = "Broken";
    broken->states = {State("A", -1.0f, false, "Nowhere"), State("A", 1.0f, true)};
    animator.SetDefinition(broken);
    const auto& lines = engine.GetLog().Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text,
              "Enemy (Animator): animator definition \"Broken\": state 0 \"A\": clip length -1 is negative");
    EXPECT_EQ(lines[1].text,
              "Enemy (Animator): animator definition \"Broken\": state 0 \"A\": next state \"Nowhere\" does "
              "not exist");
    EXPECT_EQ(
        lines[2].text,
        "Enemy (Animator): animator definition \"Broken\": state 1 \"A\": another state has the same name");
    EXPECT_EQ(animator.GetDefinition(), definition) << "the old definition stays";
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    errors.Expect({
        "Enemy (Animator): animator definition \"Broken\": state 0 \"A\": clip length -1 is negative",
        "Enemy (Animator): animator definition \"Broken\": state 0 \"A\": next state \"Nowhere\" does not "
        "exist",
        "Enemy (Animator): animator definition \"Broken\": state 1 \"A\": another state has the same name",
        "Enemy (Animator): SetDefinition: the definition was refused; the animator keeps its old one",
    });
}

TEST_F(AnimatorTest, ABrokenDefinitionGivenAtConstructionIsRefusedOnFirstUse) {
    // This definition has no states at all, which is enough to refuse it. There is no earlier
    // definition to fall back on, so GetDefinition gives null.
    auto broken = std::make_shared<AnimatorDefinition>();
    broken->name = "Empty";
    auto& animator = engine.CreateObject("Chest").AddComponent<Animator>(broken);
    EXPECT_EQ(animator.GetDefinition(), nullptr);
    ASSERT_EQ(engine.GetLog().Lines().size(), 2u);
    EXPECT_EQ(engine.GetLog().Lines()[0].text,
              "Chest (Animator): animator definition \"Empty\": it has no states; add at least one");
    // From here on the animator acts like one that never got a definition: Play is refused with
    // that message, and the two frames add no line of their own.
    animator.Play("Open");
    engine.RunFrames(2);
    EXPECT_EQ(animator.CurrentStateName(), "");
    errors.Expect({
        "Chest (Animator): animator definition \"Empty\": it has no states; add at least one",
        "Chest (Animator): the definition was refused; the animator has none",
        "Chest (Animator): Play(\"Open\"): no animator definition is set; nothing changed",
    });
}

TEST_F(AnimatorTest, ADefinitionSetBeforeAttachingIsUsedOnceAttached) {
    auto animator = std::make_unique<Animator>();
    // The component belongs to no object yet, so it cannot enter a state here. The definition is
    // kept, and its default state is entered on attaching.
    animator->SetDefinition(definition);
    // The pointer is moved into the object, so only the returned reference may be used from here
    // on. It is cast back to Animator to reach its methods.
    auto& attached = static_cast<Animator&>(engine.CreateObject("Loaded").AddComponent(
        std::move(animator), runtime::ComponentTypeOf<Animator>()));
    EXPECT_EQ(attached.CurrentStateName(), "Idle");
    errors.ExpectNone();
}

// Idle and Die send each other on from their enter hooks without end. The chain starts inside
// Make, where Idle is entered, and Make returns only because the animator gives up after 64
// rounds. The two states alternate, so an even number of switches ends in Idle again.
TEST_F(AnimatorTest, HooksThatSwitchForeverAreStopped) {
    Attach("Idle", std::make_shared<Redirect>("Die"));
    Attach("Die", std::make_shared<Redirect>("Idle"));
    Animator& animator = Make();
    errors.Expect({
        "Enemy (Animator): state hooks kept switching states (64 rounds); the animator stays in \"Idle\" "
        "without running its hooks",
    });
    engine.RunFrames(2);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

// The copy has its own Timer, which reads 1.0 after 60 frames. Its clip passes 0.5 on the way, so
// fired would be 1 if the event had been copied. It would also rise if the template itself were
// running.
TEST_F(AnimatorTest, ACopyStartsFreshWithoutTheOriginalsEvents) {
    Attach("Idle", std::make_shared<Timer>());
    auto& original = engine.CreateTemplate("Template").AddComponent<Animator>(definition);
    int fired = 0;
    original.AddEvent("Idle", 0.5f, [&] { ++fired; });
    Animator* copy = engine.Instantiate(original.GetGameObject()).GetComponent<Animator>();
    ASSERT_NE(copy, nullptr);
    engine.RunFrames(60);
    EXPECT_EQ(copy->CurrentStateName(), "Idle");
    EXPECT_NEAR(copy->GetFloat("Timer"), 1.0f, 1e-4f);
    EXPECT_EQ(fired, 0);
}

// A state's trigger transitions are checked in the definition's order; the first whose trigger is set
// is taken and resets it, once, however often the trigger was set.
TEST_F(AnimatorTest, TriggerTransitionsTakeTheFirstSetOneAndResetIt) {
    // The parameter and the transitions are added before Make, so that the animator has them from
    // its start.
    definition->parameters.push_back({"Other", AnimatorParameterType::Trigger, false, 0, 0.0f});
    // Each entry gives the state, the trigger and the target.
    definition->transitions = {{"Idle", "Combo", "Attack"},
                               {"Idle", "Other", "Die"},
                               {"Idle", "Combo", "Die"},  // never: the first Combo one wins
                               {"Attack", "Combo", "Die"}};
    Animator& animator = Make();
    engine.StepFrame();
    // Other is set first, yet Combo wins: the order of the transitions decides, not the order of
    // setting.
    animator.SetTrigger("Other");
    animator.SetTrigger("Combo");
    animator.SetTrigger("Combo");
    // Attack has a Combo transition too. If the second SetTrigger were counted, or the trigger not
    // reset when taken, the animator would go on to Die.
    engine.StepFrame();
    EXPECT_EQ(animator.CurrentStateName(), "Attack");
    EXPECT_FALSE(animator.GetBool("Combo"));
    EXPECT_TRUE(animator.GetBool("Other")) << "a trigger of a state left stays set";

    animator.SetTrigger("Combo");
    engine.StepFrame();
    EXPECT_EQ(animator.CurrentStateName(), "Die");
    // Die has no transitions, so nothing takes the trigger, and it stays set over the three
    // frames.
    animator.SetTrigger("Combo");
    engine.RunFrames(3);
    EXPECT_EQ(animator.CurrentStateName(), "Die") << "no transition out of this state";
    EXPECT_TRUE(animator.GetBool("Combo"));
    errors.ExpectNone();
}

// Names the animator resolved (next states, transitions, the states of its events) are resolved again
// against a new definition that orders its states differently.
TEST_F(AnimatorTest, ANewDefinitionIsResolvedByNameAgain) {
    Animator& animator = Make();
    std::vector<std::string> fired;
    animator.AddEvent("Attack", 0.5f, [&] { fired.push_back(std::string(animator.CurrentStateName())); });
    animator.AddEvent("Flash", 0.0f, [&] { fired.push_back("flash"); });  // no such state in the new one
    animator.Play("Attack");
    engine.RunFrames(40);  // the attack's event at 0.25 s, then its end into Idle at 0.5 s
    EXPECT_EQ(fired, (Lines{"Attack"}));
    EXPECT_EQ(animator.CurrentStateName(), "Idle");

    auto other = std::make_shared<AnimatorDefinition>();
    other->name = "Reordered";
    // Attack moves from index 1 to 2, and Idle now stands at 1; Rest takes index 3 from Flash. An
    // event still tied to an old index would fire in the wrong state.
    other->states = {State("Die", 2.0f, false), State("Idle", 1.0f, true),
                     State("Attack", 0.5f, false, "Die"), State("Rest", 0.0f, false, "Idle")};
    other->parameters = {{"Combo", AnimatorParameterType::Trigger, false, 0, 0.0f}};
    other->transitions = {{"Idle", "Combo", "Attack"}};
    animator.SetDefinition(other);
    fired.clear();
    animator.Play("Idle");  // where Attack was; Rest stands where Flash was
    // 40 frames are about 0.67 s, so Idle passes its middle, where the attack's event would fire
    // if it were still tied to index 1.
    engine.RunFrames(40);
    // Rest has length 0 and would at once fire an event left over from Flash at index 3. Its next
    // state, Idle, is found by name in the new definition.
    animator.Play("Rest");
    engine.StepFrame();
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    animator.SetTrigger("Combo");
    engine.StepFrame();
    EXPECT_EQ(animator.CurrentStateName(), "Attack");
    // The event was added under the old definition and still fires at 0.25 s of Attack. At 0.5 s
    // the clip ends, now into Die instead of Idle.
    engine.RunFrames(40);
    EXPECT_EQ(fired, (Lines{"Attack"}));
    EXPECT_EQ(animator.CurrentStateName(), "Die") << "the new definition's next state";
    errors.ExpectNone();
}

}  // namespace
}  // namespace sorvi::render
