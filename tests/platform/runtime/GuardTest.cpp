/*
 * Checks that an exception from code the engine calls becomes one error line naming its source,
 * and that the frame still completes. A table of cases arranges a failure in each kind of
 * callback, and one test runs the whole table twice, with a standard exception and with a thrown
 * int. Further tests call the guard functions directly and cover programmer errors, which first go
 * to the assert hook and then travel as a ProgrammerError: a guarded callback turns it into a log
 * line, while elsewhere it reaches the caller.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/AssertTrap.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Guard.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Transform.h"

namespace sorvi::runtime {
namespace {

using Lines = std::vector<std::string>;

// How a faulty callback throws: a standard exception, or something that is not one.
enum class Style { Standard, Other };

[[noreturn]] void Throw(Style style) {
    if (style == Style::Standard) {
        throw std::runtime_error("boom");
    }
    // An int is not derived from std::exception, so a handler for that type alone would let it
    // through.
    throw 7;
}

// Throws from the one hook it is told to; the other hooks do nothing.
class Faulty final : public Component {
public:
    static constexpr std::string_view kClassName = "Faulty";

    Faulty(std::string hook, Style style) : mHook(std::move(hook)), mStyle(style) {}

    void Awake() override { MaybeThrow("Awake"); }
    void OnEnable() override { MaybeThrow("OnEnable"); }
    void Start() override { MaybeThrow("Start"); }
    void Update() override {
        MaybeThrow("Update");
        // No hook passes "listener" to MaybeThrow, so this component throws nothing itself and
        // only invokes its event. The owner's description and "onClick" become the start of the
        // error line.
        if (mHook == "listener") {
            event.Invoke(GetEngine().GetLog(), Describe(), "onClick");
        }
    }
    void LateUpdate() override { MaybeThrow("LateUpdate"); }
    void FixedUpdate() override { MaybeThrow("FixedUpdate"); }
    void OnDisable() override { MaybeThrow("OnDisable"); }
    void OnDestroy() override { MaybeThrow("OnDestroy"); }
    void OnApplicationQuit() override { MaybeThrow("OnApplicationQuit"); }

    // The throw comes after the wait, so it happens when the engine resumes the routine and not in
    // the call that started it. Kind 0 resumes among the timed routines, any other kind at the end
    // of the frame.
    Routine FailAfter(int kind) {
        if (kind == 0) {
            co_await NextFrame();
        } else {
            co_await EndOfFrame();
        }
        Throw(mStyle);
    }

    // Public so that a case can add its throwing listener from outside.
    Event<> event;

private:
    void MaybeThrow(const char* hook) {
        if (mHook == hook) {
            Throw(mStyle);
        }
    }

    std::string mHook;
    Style mStyle;
};

struct Case {
    const char* name;
    // Sets up an engine so that the callback throws in its next frame.
    std::function<void(Engine&, Style)> arrange;
    // The error line, without the exception's own text.
    const char* line;
};

Faulty& MakeFaulty(Engine& engine, std::string hook, Style style) {
    return engine.CreateObject("F").AddComponent<Faulty>(std::move(hook), style);
}

void ThrowingSystem(Engine& engine, Phase phase, Style style) {
    // The style is captured by value because the system outlives this call.
    engine.AddSystem(phase, 0, "Faulty", [style] { Throw(style); });
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"Awake in a scene load",
         [](Engine& e, Style s) {
             // Awake runs inside AddComponent, so adding the component directly would fail during
             // the arranging. The scene builder puts it off until the load is carried out in the
             // frame under test; the OnEnable case does the same.
             e.GetScenes().SetBuildList(
                 {{"S", [s](Scene& scene) { scene.CreateObject("F").AddComponent<Faulty>("Awake", s); }}});
             e.GetScenes().LoadScene("S");
         },
         "F (Faulty): Awake failed: "},
        {"OnEnable in a scene load",
         [](Engine& e, Style s) {
             e.GetScenes().SetBuildList(
                 {{"S", [s](Scene& scene) { scene.CreateObject("F").AddComponent<Faulty>("OnEnable", s); }}});
             e.GetScenes().LoadScene("S");
         },
         "F (Faulty): OnEnable failed: "},
        {"Start", [](Engine& e, Style s) { MakeFaulty(e, "Start", s); }, "F (Faulty): Start failed: "},
        {"Update", [](Engine& e, Style s) { MakeFaulty(e, "Update", s); }, "F (Faulty): Update failed: "},
        {"LateUpdate", [](Engine& e, Style s) { MakeFaulty(e, "LateUpdate", s); },
         "F (Faulty): LateUpdate failed: "},
        {"FixedUpdate", [](Engine& e, Style s) { MakeFaulty(e, "FixedUpdate", s); },
         "F (Faulty): FixedUpdate failed: "},
        {"OnDisable", [](Engine& e, Style s) { e.Destroy(MakeFaulty(e, "OnDisable", s).GetGameObject()); },
         "F (Faulty): OnDisable failed: "},
        {"OnDestroy", [](Engine& e, Style s) { e.Destroy(MakeFaulty(e, "OnDestroy", s).GetGameObject()); },
         "F (Faulty): OnDestroy failed: "},
        {"OnApplicationQuit",
         [](Engine& e, Style s) {
             MakeFaulty(e, "OnApplicationQuit", s);
             // Quit is asked for from the frame's Input phase, so that the quit hook runs within
             // the frame being checked.
             e.AddSystem(Phase::Input, 0, "Quitter", [&e] { e.GetApplication().Quit(); });
         },
         "F (Faulty): OnApplicationQuit failed: "},
        {"a timed routine",
         [](Engine& e, Style s) {
             Faulty& f = MakeFaulty(e, "", s);
             f.StartRoutine(f.FailAfter(0));
         },
         "F (Faulty): a timed routine failed: "},
        {"a routine at the end of the frame",
         [](Engine& e, Style s) {
             Faulty& f = MakeFaulty(e, "", s);
             // The error line says "a timed routine" for this kind too; the two cases differ in
             // the place where the routine is resumed.
             f.StartRoutine(f.FailAfter(1));
         },
         "F (Faulty): a timed routine failed: "},
        {"a delayed call",
         [](Engine& e, Style s) { MakeFaulty(e, "", s).CallAfter(0.0f, [s] { Throw(s); }); },
         "F (Faulty): a delayed call failed: "},
        {"end-of-frame work", [](Engine& e, Style s) { e.AtEndOfFrame("Save slot 0", [s] { Throw(s); }); },
         "Save slot 0: end-of-frame work failed: "},
        {"an Input system", [](Engine& e, Style s) { ThrowingSystem(e, Phase::Input, s); },
         "Faulty: Input system failed: "},
        {"a FixedStep system", [](Engine& e, Style s) { ThrowingSystem(e, Phase::FixedStep, s); },
         "Faulty: FixedStep system failed: "},
        {"a Tweens system", [](Engine& e, Style s) { ThrowingSystem(e, Phase::Tweens, s); },
         "Faulty: Tweens system failed: "},
        {"a Draw system", [](Engine& e, Style s) { ThrowingSystem(e, Phase::Draw, s); },
         "Faulty: Draw system failed: "},
        {"a scene builder",
         [](Engine& e, Style s) {
             e.GetScenes().SetBuildList({{"S", [s](Scene& scene) {
                                              // An object exists before the throw, so the build
                                              // fails halfway and not at its start.
                                              scene.CreateObject("Half");
                                              Throw(s);
                                          }}});
             e.GetScenes().LoadScene("S");
         },
         "Scene 'S': building failed: "},
        {"a scene-loaded listener",
         [](Engine& e, Style s) {
             // A scene with a null builder still loads and calls the listeners, which leaves the
             // listener as the only thing that can fail.
             e.GetScenes().SetBuildList({{"S", nullptr}});
             e.GetScenes().AddSceneLoadedListener([s](Scene&) { Throw(s); });
             e.GetScenes().LoadScene("S");
         },
         "Scene 'S': a scene-loaded listener failed: "},
        {"an event listener",
         [](Engine& e, Style s) { MakeFaulty(e, "listener", s).event.AddListener([s] { Throw(s); }); },
         "F (Faulty): onClick listener failed: "},
    };
    return cases;
}

TEST(GuardTest, AnyExceptionOfAnyCallbackIsOneErrorLineAndTheFrameCompletes) {
    for (const Style style : {Style::Standard, Style::Other}) {
        // A standard exception adds its own what() text to the line; anything else gets this fixed
        // wording.
        const std::string what =
            style == Style::Standard ? "boom" : "an exception that is not a std::exception";
        for (const Case& c : Cases()) {
            SCOPED_TRACE(std::string(c.name) + (style == Style::Standard ? ", std::exception" : ", an int"));
            Engine engine;
            c.arrange(engine, style);
            GameObject& doomed = engine.CreateObject("Doomed");
            const Ref<GameObject> doomedRef(doomed);
            // Destroyed before the frame but removed only in its end work, so the handle reads as
            // none afterwards only if the failure did not cut the frame short.
            engine.Destroy(doomed);
            // Drops what the arranging may have logged; the exact comparison below then covers
            // this frame alone.
            engine.GetLog().Clear();

            // The default 1/60 s is shorter than a fixed step of 0.02 s, so the FixedUpdate and
            // FixedStep cases would not be called with it.
            engine.StepFrame(0.02f);  // one fixed step too

            EXPECT_EQ(engine.GetLog().Texts(), (Lines{c.line + what}));
            EXPECT_FALSE(engine.InFrame());
            EXPECT_FALSE(doomedRef) << "the frame's destructions ran";
            EXPECT_EQ(engine.GetTime().FrameCount(), 1);
            EXPECT_FLOAT_EQ(engine.GetTime().Now(), 0.02f);
            // The log is not compared after this step, because a callback such as Update throws
            // again in it.
            engine.StepFrame();
            EXPECT_EQ(engine.GetTime().FrameCount(), 2) << "the engine steps on";
        }
    }
}

TEST(GuardTest, AFailedSceneBuildLeavesTheSceneEmpty) {
    Engine engine;
    // The object made before the throw must be removed again, while the scene stays the active one
    // under its name.
    engine.GetScenes().SetBuildList({{"S", [](Scene& scene) {
                                          scene.CreateObject("Half");
                                          throw std::runtime_error("no floor");
                                      }}});
    engine.GetScenes().LoadScene("S");
    engine.StepFrame();
    EXPECT_TRUE(engine.GetLoadedScene().Objects().empty());
    EXPECT_EQ(engine.GetScenes().GetActiveScene().GetName(), "S");
}

TEST(GuardTest, GuardedReportsTheCallbackAndTellsWhetherItReturned) {
    Log log;
    EXPECT_TRUE(Guarded(log, "Tweens", "a completion callback", [] {}));
    EXPECT_FALSE(Guarded(log, "Tweens", "a completion callback", [] { throw std::logic_error("late"); }));
    bool named = false;
    // Takes a function for the name instead of a finished string, which spares callers the cost of
    // building it when nothing fails.
    EXPECT_TRUE(GuardedNamed(
        log,
        [&] {
            named = true;
            return std::string("never");
        },
        [] {}));
    EXPECT_FALSE(named) << "the name is built only for a failure";
    EXPECT_FALSE(GuardedNamed(
        log, [] { return std::string("Quest 'q1': a reward"); }, [] { throw 1; }));
    EXPECT_EQ(log.Texts(), (Lines{"Tweens: a completion callback failed: late",
                                  "Quest 'q1': a reward failed: an exception that is not a std::exception"}));
}

// Dereferences a handle that reads as none, or asks for a child that is not there.
class Careless final : public Component {
public:
    static constexpr std::string_view kClassName = "Careless";
    explicit Careless(int mistake) : mMistake(mistake) {}
    void Update() override {
        // Counted before the mistake, since the exception leaves Update at once; the total
        // therefore tells how often the engine called it.
        ++updates;
        if (mMistake == 0) {
            Ref<GameObject> gone;
            gone->SetActive(false);
        } else {
            // The object has no children, so index 3 is out of range.
            GetTransform().GetChild(3);
        }
    }
    int updates = 0;

private:
    int mMistake;
};

TEST(GuardTest, AProgrammerErrorCallsTheAssertHookAndFailsOnlyItsCallback) {
    struct Mistake {
        int kind;
        const char* message;
    };
    for (const Mistake& m : {Mistake{0, "a Ref that reads as none was dereferenced"},
                             Mistake{1, "a child index is out of range"}}) {
        SCOPED_TRACE(m.message);
        testing::AssertTrap trap;
        Engine engine;
        Careless& careless = engine.CreateObject("C").AddComponent<Careless>(m.kind);
        engine.RunFrames(2);
        // Two frames give two messages: the hook hears each failure, and the exception that
        // follows ends that Update alone.
        EXPECT_EQ(trap.Messages(), (Lines{m.message, m.message}));
        EXPECT_EQ(careless.updates, 2) << "the next frame calls it again";
        EXPECT_EQ(engine.GetLog().Texts(),
                  (Lines(2, std::string("C (Careless): Update failed: programmer error: ") + m.message)));
        EXPECT_EQ(engine.GetTime().FrameCount(), 2);
    }
}

TEST(GuardTest, AnAssertOutsideAnyCallbackThrowsToItsCaller) {
    testing::AssertTrap trap;
    const Ref<Transform> none;
    // No engine or guard stands between the assert and this line, so the exception arrives here
    // directly, after the hook has been told.
    EXPECT_THROW((void)*none, ProgrammerError);
    EXPECT_EQ(trap.Messages(), (Lines{"a Ref that reads as none was dereferenced"}));
}

// Lets a hook without captures reach the test's local vector. It must point to a live vector for
// as long as that hook is installed.
std::vector<std::string>* gSeen = nullptr;

TEST(GuardTest, TheAssertHookIsReplaceableAndGivesBackThePreviousOne) {
    std::vector<std::string> seen;
    gSeen = &seen;
    const AssertHook previous =
        SetAssertHook([](const AssertInfo& info) { gSeen->push_back(AssertText(info)); });
    int two = 2;  // not const: a constant would need no capture
    // 2 == 3 is false, so the macro calls the hook with the details and then throws, even though
    // this hook returns normally.
    const auto check = [two] { SORVI_ASSERT(two == 3, "arithmetic is off"); };
    EXPECT_THROW(check(), ProgrammerError);
    // Put back before the local vector ends, because the test's hook writes through gSeen.
    SetAssertHook(previous);
    ASSERT_EQ(seen.size(), 1u);
    // The text starts with the source position and ends with the message and the failed condition
    // in brackets. The line number between them is left unchecked, so moving the code does not
    // break the test.
    EXPECT_NE(seen[0].find("GuardTest.cpp:"), std::string::npos);
    EXPECT_NE(seen[0].find(": arithmetic is off (two == 3)"), std::string::npos) << seen[0];
    gSeen = nullptr;
}

}  // namespace
}  // namespace sorvi::runtime
