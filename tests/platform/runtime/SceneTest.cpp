/*
 * Drives an Engine frame by frame and checks scene loading, object lookup, layers and the
 * application settings through the engine's public calls. The fixture registers three scenes whose
 * builders each put one Probe on one root object, so the Recorder holds the components' callbacks
 * in the order they ran. A test asks for a load, calls StepFrame to let it take effect, then
 * compares the recorded lines and the active scene. Tests that provoke error lines end by handing
 * the expected ones to the ErrorLines member.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/ErrorLines.h"
#include "common/Recorder.h"
#include "platform/runtime/Engine.h"

namespace sorvi::runtime {
namespace {

using testing::Probe;
using testing::Recorder;
using Lines = std::vector<std::string>;

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The inner lambda copies the name pointer and outlives SetUp, since the engine calls it
        // at load time. A capture by reference would dangle as soon as the builder returned.
        auto builder = [this](const char* name) {
            return [this, name](Scene& s) {
                s.CreateObject(std::string(name) + "Root").AddComponent<Probe>(rec, name);
            };
        };
        // The position in this list is the build index: menu 0, loading 1, Map1 2. Map1's builder
        // uses the name "map", so its object is mapRoot and its lines begin with "map.".
        engine.GetScenes().SetBuildList(
            {{"menu", builder("menu")}, {"loading", builder("loading")}, {"Map1", builder("map")}});
    }

    // Members are destroyed in reverse order, so the recorder outlives the engine and the probes
    // in it, which write to it from their callbacks.
    Recorder rec;
    Engine engine;
    // Needs the engine's log, so it has to be declared after the engine.
    sorvi::testing::ErrorLines errors{engine.GetLog()};
};

TEST_F(SceneTest, LoadByNameReplacesTheSceneAtTheStartOfTheNextFrame) {
    engine.GetScenes().LoadScene("menu");
    engine.StepFrame();
    // Drops the lines from loading the menu, so that the comparison below covers the swap alone.
    rec.Clear();
    engine.GetScenes().LoadScene("Map1");
    // LoadScene only asks for the load; the old scene stays active until the next StepFrame.
    EXPECT_EQ(engine.GetScenes().GetActiveScene().GetName(), "menu");
    engine.StepFrame();
    // The old scene is torn down completely before the new one's first Awake, and Start still runs
    // in that same frame.
    EXPECT_EQ(rec.lines,
              (Lines{"menu.OnDisable", "menu.OnDestroy", "map.Awake", "map.OnEnable", "map.Start"}));
    EXPECT_EQ(engine.GetScenes().GetActiveScene().GetName(), "Map1");
    EXPECT_EQ(engine.GetScenes().GetActiveScene().GetBuildIndex(), 2);
    EXPECT_EQ(engine.Find("menuRoot"), nullptr);
    EXPECT_NE(engine.Find("mapRoot"), nullptr);
}

TEST_F(SceneTest, UnknownSceneWritesAnErrorAndChangesNothing) {
    engine.GetScenes().LoadScene("menu");
    engine.StepFrame();
    engine.GetScenes().LoadScene("Nowhere");
    // With three scenes the valid indices are 0 to 2, so 7 and -1 miss on either side. The
    // background variant tells its caller by returning null.
    engine.GetScenes().LoadScene(7);
    EXPECT_EQ(engine.GetScenes().LoadSceneAsync(-1), nullptr);
    engine.StepFrame();
    EXPECT_EQ(engine.GetScenes().GetActiveScene().GetName(), "menu");
    EXPECT_TRUE(engine.GetLog().Contains("Scene 'Nowhere' couldn't be loaded: it is not in the build list"));
    EXPECT_TRUE(
        engine.GetLog().Contains("Scene with build index 7 couldn't be loaded: the build list has 3 scenes"));
    // Also covers the line for index -1, which the two checks above leave out.
    errors.Expect({
        "Scene 'Nowhere' couldn't be loaded: it is not in the build list",
        "Scene with build index 7 couldn't be loaded: the build list has 3 scenes",
        "Scene with build index -1 couldn't be loaded: the build list has 3 scenes",
    });
}

TEST_F(SceneTest, BackgroundLoadReportsProgressThenReplacesAllScenes) {
    engine.GetScenes().LoadScene("loading");
    engine.StepFrame();
    GameObject& keeper = engine.CreateObject("Keeper");
    engine.DontDestroyOnLoad(keeper);

    std::shared_ptr<const AsyncLoad> load = engine.GetScenes().LoadSceneAsync(2);
    ASSERT_NE(load, nullptr);
    // Both lists take a sample before the first step, so they end up one entry longer than the
    // number of frames stepped: five entries for four frames.
    std::vector<float> progress{load->Progress()};  // the frame in which the load began
    std::vector<bool> done{load->IsDone()};
    while (!load->IsDone()) {
        engine.StepFrame();
        progress.push_back(load->Progress());
        done.push_back(load->IsDone());
    }
    // 0.9 comes twice: the third frame reaches it with the load still unfinished, and the fourth
    // swaps the scenes and sets IsDone while the progress stays at 0.9.
    EXPECT_THAT(progress, ::testing::Pointwise(::testing::FloatNear(1e-6f),
                                               std::vector<float>{0.0f, 0.3f, 0.6f, 0.9f, 0.9f}));
    EXPECT_EQ(progress[3], 0.9f) << "0.9 exactly, so that a bar divided by 0.9 is full";
    EXPECT_EQ(done, (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(engine.GetScenes().GetActiveScene().GetName(), "Map1");
    EXPECT_EQ(engine.Find("loadingRoot"), nullptr);
    EXPECT_EQ(engine.Find("Keeper"), &keeper) << "objects kept alive survive the load";
}

TEST_F(SceneTest, SceneLoadedListenersRunAfterAwakeAndOnEnableBeforeStart) {
    engine.GetScenes().AddSceneLoadedListener([this](Scene& s) { rec.Add("loaded " + s.GetName()); });
    engine.GetScenes().LoadScene("Map1");
    engine.StepFrame();
    // The listener and the probe write to the same recorder, which is what makes their relative
    // order visible.
    EXPECT_EQ(rec.lines, (Lines{"map.Awake", "map.OnEnable", "loaded Map1", "map.Start"}));
}

TEST_F(SceneTest, KeepingAliveWorksForRootsOnly) {
    GameObject& root = engine.CreateObject("Root");
    GameObject& child = engine.CreateObject("Child", &root.GetTransform());
    // The refused call only logs; the child stays under its parent, as the path lookup after the
    // load confirms.
    engine.DontDestroyOnLoad(child);
    EXPECT_TRUE(
        engine.GetLog().Contains("Root/Child: only root objects can be kept alive across scene loads"));
    engine.DontDestroyOnLoad(root);
    EXPECT_EQ(&child.GetScene(), &engine.GetKeptAliveScene()) << "the subtree goes with its root";
    engine.GetScenes().LoadScene("menu");
    engine.StepFrame();
    EXPECT_NE(engine.Find("Root/Child"), nullptr);
    errors.Expect({"Root/Child: only root objects can be kept alive across scene loads"});
}

TEST_F(SceneTest, FindByTagNameAndType) {
    GameObject& a = engine.CreateObject("Enemy A");
    a.SetTag("Enemy");
    GameObject& b = engine.CreateObject("Enemy B");
    b.SetTag("Enemy");
    GameObject& hidden = engine.CreateObject("Enemy C");
    hidden.SetTag("Enemy");
    // Carries the same tag as the other two, so only its inactive state can keep it out of the
    // results.
    hidden.SetActive(false);
    b.AddComponent<Probe>(rec, "b");
    engine.CreateObject("Canvas");
    GameObject& button = engine.CreateObject("Btn_Senjata", &engine.Find("Canvas")->GetTransform());

    // With several matches the first one created is returned.
    EXPECT_EQ(engine.FindWithTag("Enemy"), &a);
    EXPECT_EQ(engine.FindObjectsWithTag("Enemy"), (std::vector<GameObject*>{&a, &b}))
        << "inactive objects are not found";
    EXPECT_EQ(engine.FindWithTag("Water"), nullptr);
    EXPECT_EQ(engine.Find("Canvas/Btn_Senjata"), &button);
    // A bare name also finds an object below the root, while a name with slashes is followed as a
    // path from a root object.
    EXPECT_EQ(engine.Find("Btn_Senjata"), &button);
    EXPECT_EQ(engine.Find("Canvas/Nothing"), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Probe>(), b.GetComponent<Probe>());
    EXPECT_EQ(button.Path(), "Canvas/Btn_Senjata");
}

TEST_F(SceneTest, LayersOutsideTheRangeAreRefused) {
    GameObject& o = engine.CreateObject("O");
    o.SetLayer(2);
    o.SetLayer(32);
    o.SetLayer(-1);
    // The refused calls leave the earlier value in place instead of clamping it to 0 or 31.
    EXPECT_EQ(o.GetLayer(), 2);
    EXPECT_EQ(engine.GetLog().Count("O: layer 32 is outside 0..31"), 1u);
    errors.Expect({
        "O: layer 32 is outside 0..31",
        "O: layer -1 is outside 0..31",
    });
}

}  // namespace
}  // namespace sorvi::runtime

namespace sorvi::runtime {
namespace {

// The platform comes from the settings given to the constructor, so both engines can live in one
// process and report different names.
TEST(ApplicationTest, PlatformNameFollowsTheSetting) {
    Engine desktop;
    EXPECT_EQ(desktop.GetApplication().Platform(), "Linux");
    EXPECT_FALSE(desktop.GetApplication().IsAndroid());
    EngineSettings phone;
    phone.actAsAndroid = true;
    Engine android(phone);
    EXPECT_EQ(android.GetApplication().Platform(), "Android");
    android.GetApplication().OpenUrl("https://example.org/sorvi");
    EXPECT_EQ(android.GetApplication().OpenedUrls(), (std::vector<std::string>{"https://example.org/sorvi"}));
}

}  // namespace
}  // namespace sorvi::runtime
