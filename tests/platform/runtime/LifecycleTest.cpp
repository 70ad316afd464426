/*
 * These tests drive an Engine through object creation, activation, copying, destruction, quitting
 * and failing hooks, and check which component hooks run and in what order. Most attach Probe or
 * FrameProbe components that write "name.Hook" lines into the fixture's shared Recorder, then
 * compare the whole list, so an extra, missing or misplaced call fails the test. Some hooks run
 * inside the call that causes them, others wait for StepFrame; a test therefore clears the
 * recorder after its setup when only later lines matter.
 */
#include <gtest/gtest.h>

#include "common/ErrorLines.h"
#include "common/Recorder.h"
#include "platform/runtime/ClassField.h"
#include "platform/runtime/Engine.h"

namespace sorvi::runtime {
namespace {

using testing::FrameProbe;
using testing::Probe;
using testing::Recorder;
using Lines = std::vector<std::string>;

// Runs before the others within a phase.
class EarlyProbe final : public Probe {
public:
    static constexpr std::string_view kClassName = "EarlyProbe";
    static constexpr int kExecutionOrder = -100;
    using Probe::Probe;
};

// Fails on each Update it receives, so a test can see how the engine contains an exception thrown
// by a component.
class Thrower final : public Component {
public:
    static constexpr std::string_view kClassName = "Thrower";
    void Update() override { throw std::runtime_error("boom"); }
};

// Class-wide fields as game classes declare them.
struct Manager {
    // Both fields are static and so outlive each test's engine. The initial 2 is the value the
    // last test expects back after it has stored 7.
    static inline ClassField<int> IDScene{2};
    static inline ClassField<Ref<GameObject>> instance;
};

class LifecycleTest : public ::testing::Test {
protected:
    Recorder rec;  // outlives the engine, whose teardown still records OnDestroy
    Engine engine;
    // Declared after the engine because it is built from the engine's log. Members are destroyed
    // in reverse order, so it also goes while that log still exists.
    sorvi::testing::ErrorLines errors{engine.GetLog()};
};

TEST_F(LifecycleTest, SceneLoadRunsEveryAwakeBeforeAnyOnEnableThenStartInTheFirstFrame) {
    // The builder is only stored here and runs inside the later StepFrame, so what it captures
    // must still be alive then; it reaches the recorder through the fixture.
    engine.GetScenes().SetBuildList({{"Map", [this](Scene& scene) {
                                          GameObject& a = scene.CreateObject("A");
                                          a.AddComponent<Probe>(rec, "a1");
                                          a.AddComponent<Probe>(rec, "a2");
                                          GameObject& b = scene.CreateObject("B", &a.GetTransform());
                                          b.AddComponent<Probe>(rec, "b");
                                          // Execution priority comes before creation order.
                                          scene.CreateObject("Saver").AddComponent<EarlyProbe>(rec, "saver");
                                          EXPECT_TRUE(rec.lines.empty())
                                              << "no hook runs while the scene is built";
                                      }}});
    engine.GetScenes().LoadScene("Map");
    EXPECT_TRUE(rec.lines.empty()) << "a load by name completes at the start of the next frame";
    engine.StepFrame();
    // The saver is created last, but its order of -100 beats the probes, which keep creation order
    // among themselves. The priority applies within a phase only: saver.OnEnable still waits for
    // b.Awake, the last Awake.
    EXPECT_EQ(rec.lines,
              (Lines{"saver.Awake", "a1.Awake", "a2.Awake", "b.Awake", "saver.OnEnable", "a1.OnEnable",
                     "a2.OnEnable", "b.OnEnable", "saver.Start", "a1.Start", "a2.Start", "b.Start"}));
    EXPECT_EQ(engine.GetScenes().GetActiveScene().GetName(), "Map");
    // Build indexes count from 0, and "Map" is the only entry in the list.
    EXPECT_EQ(engine.GetScenes().GetActiveScene().GetBuildIndex(), 0);
}

TEST_F(LifecycleTest, AddComponentOnActiveObjectRunsAwakeAndOnEnableAtOnce) {
    GameObject& o = engine.CreateObject("O");
    o.AddComponent<Probe>(rec, "p");
    // No frame has been stepped, so both lines come from within AddComponent. Start is absent
    // because it waits for a frame.
    EXPECT_EQ(rec.lines, (Lines{"p.Awake", "p.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnlyWhenFirstActivated) {
    GameObject& o = engine.CreateObject("O");
    // Deactivated before the component is added; on an active object AddComponent would run Awake
    // at once.
    o.SetActive(false);
    o.AddComponent<Probe>(rec, "p");
    engine.StepFrame();
    EXPECT_TRUE(rec.lines.empty());
    o.SetActive(true);
    EXPECT_EQ(rec.lines, (Lines{"p.Awake", "p.OnEnable"}));
    rec.Clear();
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(rec.lines, (Lines{"p.OnDisable", "p.OnEnable"})) << "Awake runs once";
    engine.StepFrame();
    // The one frame stepped so far ran while the object was inactive and started nothing, so Start
    // is still owed after two activations.
    EXPECT_EQ(rec.lines.back(), "p.Start");
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndReactivatingRestoresIt) {
    GameObject& parent = engine.CreateObject("P");
    GameObject& child = engine.CreateObject("C", &parent.GetTransform());
    parent.AddComponent<Probe>(rec, "p");
    child.AddComponent<Probe>(rec, "c");
    // This clears the child's own flag while its parent is still active, so the parent's
    // deactivation finds nothing left to disable in the child.
    child.SetActive(false);
    rec.Clear();

    parent.SetActive(false);
    EXPECT_EQ(rec.lines, (Lines{"p.OnDisable"})) << "the already inactive child is not disabled again";
    EXPECT_FALSE(child.IsActiveInHierarchy());
    // Sets only the child's own flag, as the parent still holds it inactive. That flag is why
    // c.OnEnable follows p.OnEnable once the parent returns.
    child.SetActive(true);
    EXPECT_FALSE(child.IsActiveInHierarchy())
        << "a child of an inactive parent stays inactive in the hierarchy";
    rec.Clear();
    parent.SetActive(true);
    EXPECT_EQ(rec.lines, (Lines{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesWithItsObjectButIsNotEnabled) {
    GameObject& o = engine.CreateObject("O");
    o.SetActive(false);
    Probe& p = o.AddComponent<Probe>(rec, "p");
    // Disabled while the object is inactive, before Awake has run. Activation then gives Awake
    // alone, which shows that Awake depends on the object and OnEnable on the component as well.
    p.SetEnabled(false);
    o.SetActive(true);
    EXPECT_EQ(rec.lines, (Lines{"p.Awake"}));
    engine.StepFrame();
    EXPECT_EQ(rec.lines, (Lines{"p.Awake"})) << "a disabled component does not start";
    p.SetEnabled(true);
    engine.StepFrame();
    EXPECT_EQ(rec.lines, (Lines{"p.Awake", "p.OnEnable", "p.Start"}));
}

TEST_F(LifecycleTest, StartRunsBeforeTheFirstUpdateAlsoForAnObjectCopiedDuringUpdate) {
    GameObject& tmpl = engine.CreateTemplate("Spawned");
    tmpl.AddComponent<FrameProbe>(rec, "copy");
    EXPECT_TRUE(rec.lines.empty()) << "templates never run";

    // Copies the template from inside its own Update, in the middle of a frame. The flag limits it
    // to one copy; without it the second frame would record a further copy's Awake and OnEnable.
    class Spawner final : public Component {
    public:
        explicit Spawner(GameObject& t) : mTemplate(t) {}
        void Update() override {
            if (!mDone) {
                mDone = true;
                GetEngine().Instantiate(*mTemplate);
            }
        }

    private:
        Ref<GameObject> mTemplate;
        bool mDone = false;
    };
    engine.CreateObject("Spawner").AddComponent<Spawner>(tmpl);
    engine.StepFrame();
    EXPECT_EQ(rec.lines, (Lines{"copy.Awake", "copy.OnEnable"})) << "no Update in the frame it was copied";
    rec.Clear();
    engine.StepFrame();
    // Stops the test here if too little was recorded, since the next check indexes the list.
    ASSERT_GE(rec.lines.size(), 2u);
    EXPECT_EQ(rec.lines[0], "copy.Start");
    EXPECT_EQ(std::count(rec.lines.begin(), rec.lines.end(), "copy.Update"), 1);
}

TEST_F(LifecycleTest, CopyRunsEveryAwakeThenEveryOnEnableDuringTheCopy) {
    GameObject& tmpl = engine.CreateTemplate("T");
    tmpl.AddComponent<Probe>(rec, "root");
    GameObject& child = engine.CreateTemplate("Child", &tmpl.GetTransform());
    child.AddComponent<Probe>(rec, "child");
    GameObject& copy = engine.Instantiate(tmpl, {1, 2, 3}, Quaternion::Euler(0, 90, 0));
    // Parent and child are grouped by phase, not by object: child.Awake comes before
    // root.OnEnable, so an OnEnable can rely on the whole copied subtree being awake.
    EXPECT_EQ(rec.lines, (Lines{"root.Awake", "child.Awake", "root.OnEnable", "child.OnEnable"}));
    EXPECT_EQ(copy.GetName(), "T");
    EXPECT_EQ(copy.GetTransform().GetPosition(), (Vector3{1, 2, 3}));
    ASSERT_EQ(copy.GetTransform().ChildCount(), 1u);
    // Different component addresses show that the copied child has a Probe of its own and does not
    // point back at the template's.
    EXPECT_NE(copy.GetTransform().GetChild(0).GetGameObject().GetComponent<Probe>(),
              child.GetComponent<Probe>());
}

TEST_F(LifecycleTest, DestroyRunsOnDisableThenOnDestroyAtTheEndOfTheFrame) {
    GameObject& parent = engine.CreateObject("P");
    parent.AddComponent<Probe>(rec, "p");
    GameObject& child = engine.CreateObject("C", &parent.GetTransform());
    child.AddComponent<FrameProbe>(rec, "c");
    // Lets the Start calls happen first, so that the list compared below holds only the lines of
    // the frame that destroys the subtree.
    engine.StepFrame();
    rec.Clear();

    Ref<GameObject> childRef(child);
    engine.Destroy(parent);
    EXPECT_TRUE(childRef) << "still there until the end of the frame";
    engine.StepFrame();
    // The child still finishes its frame, then the subtree goes: all OnDisable, then all OnDestroy.
    EXPECT_EQ(rec.lines, (Lines{"c.FixedUpdate", "c.Update", "c.LateUpdate", "p.OnDisable", "c.OnDisable",
                                "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine.Find("C"), nullptr);
}

TEST_F(LifecycleTest, DestroyAfterADelayHappensInTheFirstFrameTheDelayHasPassed) {
    GameObject& o = engine.CreateObject("O");
    o.AddComponent<Probe>(rec, "o");
    Ref<GameObject> ref(o);
    // No frame has run yet, so the delay counts from time 0. The 30 frames end at 29/60 = 0.483 s,
    // short of the delay; the 31st is at 30/60 = 0.5 s, and reaching the delay exactly is enough.
    engine.Destroy(o, 0.5f);
    engine.RunFrames(30);  // frames at 0 .. 29/60
    EXPECT_TRUE(ref);
    engine.StepFrame();  // the frame at 0.5 s
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    GameObject& o = engine.CreateObject("O");
    Probe& p = o.AddComponent<Probe>(rec, "p");
    Ref<Probe> ref(p);
    engine.Destroy(p);
    engine.StepFrame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(rec.lines, (Lines{"p.Awake", "p.OnEnable", "p.Start", "p.OnDisable", "p.OnDestroy"}))
        << "it still starts in the frame it was destroyed in";
}

TEST_F(LifecycleTest, QuitCallsOnApplicationQuitOnLiveComponentsOnly) {
    engine.CreateObject("A").AddComponent<Probe>(rec, "a");
    GameObject& off = engine.CreateObject("B");
    off.AddComponent<Probe>(rec, "b");
    // The OnDisable this records is cleared below. Component b has been awake, yet it gets no quit
    // call because its object is inactive.
    off.SetActive(false);
    rec.Clear();
    engine.GetApplication().Quit();
    EXPECT_EQ(rec.lines, (Lines{"a.OnApplicationQuit"}));
    EXPECT_TRUE(engine.GetApplication().QuitRequested());
    engine.RunFrames(5);
    EXPECT_EQ(engine.GetTime().FrameCount(), 0) << "the main loop stops once quit";
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    // The thrower is created before the probe, so in creation order its failure comes first and
    // p.Update is recorded only if the frame survives it.
    engine.CreateObject("T").AddComponent<Thrower>();
    engine.CreateObject("P").AddComponent<FrameProbe>(rec, "p");
    engine.StepFrame();
    // The log line is built from the object name, the component's kClassName, the hook and the
    // exception's what() text.
    EXPECT_TRUE(engine.GetLog().Contains("T (Thrower): Update failed: boom"));
    EXPECT_NE(std::find(rec.lines.begin(), rec.lines.end(), "p.Update"), rec.lines.end());
    errors.Expect({"T (Thrower): Update failed: boom"});
}

TEST_F(LifecycleTest, ClassFieldsGoBackToTheirProgramStartValuesWithANewEngine) {
    Manager::IDScene = 7;
    Manager::instance = Ref<GameObject>(engine.CreateObject("I"));
    EXPECT_EQ(Manager::IDScene.Value(), 7);
    EXPECT_TRUE(Manager::instance);
    {
        // The fixture's engine and its object "I" are still alive here. The reference is empty
        // because constructing a second Engine reset the field, not because its object was
        // destroyed.
        Engine restarted;
        EXPECT_EQ(Manager::IDScene.Value(), 2);
        EXPECT_FALSE(Manager::instance);
    }
}

}  // namespace
}  // namespace sorvi::runtime
