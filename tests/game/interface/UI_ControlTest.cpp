/*
 * Plays a menu scene's canvas through its button handlers and checks what each one leaves behind:
 * the sound played, the animator state, the static scene targets, the log and the loaded scene. An
 * animated move stores the scene name, plays the closing state and loads when that ends, while a
 * restart loads on the next frame and a direct move loads in the background over several frames.
 * Because loads and destruction happen while frames run, the tests step the engine between the
 * call and the check.
 */
#include "game/interface/UI_Control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFlowFixture.h"
#include "game/interface/loadingsystem.h"
#include "platform/render/Animator.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {
namespace {

class TransitionCanvas : public SceneFlowFixture {
protected:
    // Build index 0 is the scene named menu, which holds the canvas.
    TransitionCanvas() { Start(0); }

    // Looked up anew on each call, so after a load it reaches the new scene's canvas and not a
    // destroyed one.
    UI_Control& Canvas() { return *Object("Canvas").GetComponent<UI_Control>(); }
    std::string State() {
        return std::string(Object("Canvas").GetComponent<render::Animator>()->CurrentStateName());
    }
};

TEST_F(TransitionCanvas, AMoveShowsTheCanvasClicksAndLeavesWhenTheClosingAnimationEnds) {
    // Hidden first, so the test shows that the move itself activates the canvas.
    Object("Canvas").SetActive(false);
    Canvas().Btn_Pindah("loading");
    EXPECT_TRUE(Object("Canvas").IsActiveInHierarchy());
    EXPECT_EQ(Played(), (std::vector<std::string>{"Klik"}));
    EXPECT_EQ(UI_Control::Scene_Name.Value(), "loading");
    EXPECT_EQ(State(), "end");
    // At 0.45 s the closing state is still running; the next 0.1 s crosses its end, so the load
    // falls between 0.45 s and 0.55 s.
    engine.RunSeconds(0.45f);
    EXPECT_EQ(SceneName(), "menu");
    engine.RunSeconds(0.1f);  // the animation ends, WhereToMove asks, the next frame loads
    EXPECT_EQ(SceneName(), "loading");
}

TEST_F(TransitionCanvas, BothTargetSettersSetTheLoadingScreensBuildIndex) {
    // Both setters write the same static field, which outlives the canvas and its scene. The
    // different values show that each setter took effect.
    Canvas().Set_Pindah_ID_Scene(0);
    EXPECT_EQ(loadingsystem::IDScene, 0);
    Canvas().SetIDScene(2);
    EXPECT_EQ(loadingsystem::IDScene, 2);
    EXPECT_TRUE(Played().empty());
}

TEST_F(TransitionCanvas, RestartReloadsTheActiveSceneByNameWithoutTheClosingAnimation) {
    // A leftover target shows that the restart overwrites it with the active scene's name.
    UI_Control::Scene_Name = "Map1";
    Canvas().Btn_Restart();
    EXPECT_EQ(UI_Control::Scene_Name.Value(), "menu");
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(Played(), (std::vector<std::string>{"Klik"}));
    engine.StepFrame();
    EXPECT_EQ(SceneName(), "menu");
    // The scene is called menu before and after, so the animator's time is what tells a rebuilt
    // canvas from the old one.
    EXPECT_EQ(Object("Canvas").GetComponent<render::Animator>()->NormalizedTime(), 1.0f / 60.0f)
        << "a fresh canvas";
}

TEST_F(TransitionCanvas, ADirectMoveLoadsInTheBackgroundWithoutTheLoadingScreen) {
    Canvas().Btn_Pindah_Langsung_Khusus(2);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Klik"}));
    // The background load needs four frames: after three the menu is still loaded, and the fourth
    // switches to build index 2, Map1.
    engine.RunFrames(3);
    EXPECT_EQ(SceneName(), "menu");
    engine.StepFrame();
    EXPECT_EQ(SceneName(), "Map1");
    engine.RunSeconds(1.0f);
    EXPECT_FALSE(engine.GetLog().Contains("berhasil")) << "the canvas went with its scene";
}

TEST_F(TransitionCanvas, ADirectMoveOfAKeptCanvasSaysBerhasilATenthOfASecondLater) {
    // This reference stays usable after the load only because the canvas is kept alive on the next
    // line.
    UI_Control& canvas = Canvas();
    engine.DontDestroyOnLoad(canvas.GetGameObject());
    canvas.Btn_Pindah_Langsung_Khusus(2);
    engine.RunFrames(4);
    ASSERT_EQ(SceneName(), "Map1");
    // 0.08 s is short of the tenth of a second and 0.13 s is past it; the count then shows that
    // the line came once.
    engine.RunSeconds(0.08f);
    EXPECT_FALSE(engine.GetLog().Contains("berhasil"));
    engine.RunSeconds(0.05f);
    EXPECT_EQ(engine.GetLog().Count("berhasil"), 1u);
}

TEST_F(TransitionCanvas, ExitQuitsOnlyOnAndroidAndClicksEverywhere) {
    Canvas().Btn_ExitGame();
    EXPECT_FALSE(engine.GetApplication().QuitRequested());
    engine.GetApplication().SetActAsAndroid(true);
    Canvas().Btn_ExitGame();
    EXPECT_TRUE(engine.GetApplication().QuitRequested());
    EXPECT_EQ(Played(), (std::vector<std::string>{"Klik", "Klik"}));
}

TEST_F(TransitionCanvas, AWebAddressIsOpenedAndAnythingElseRefused) {
    Canvas().Btn_Url("https://example.com/sorvi");
    // The refused address still clicks, so two sounds are played but one address is opened.
    Canvas().Btn_Url("file:///etc/passwd");
    errors.Expect(
        {"Application: not opening \"file:///etc/passwd\": only http and https addresses are opened"});
    EXPECT_EQ(engine.GetApplication().OpenedUrls(), (std::vector<std::string>{"https://example.com/sorvi"}));
    EXPECT_EQ(Played(), (std::vector<std::string>{"Klik", "Klik"}));
}

TEST_F(TransitionCanvas, ClosingHidesTheCanvasAndDestroyingRemovesIt) {
    Canvas().close();
    EXPECT_FALSE(Object("Canvas").IsActiveInHierarchy());
    EXPECT_EQ(Played(), (std::vector<std::string>{"Klik"}));
    // The hidden canvas can still be found and called. Destruction needs the frame below to take
    // effect.
    Canvas().Destroyed();
    engine.StepFrame();
    EXPECT_EQ(engine.GetLoadedScene().FindPath("Canvas"), nullptr);
}

TEST_F(TransitionCanvas, SoundsAndAdvertsGoThroughTheirManagers) {
    Canvas().CustomSuara(1);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Koin"}));
    Canvas().Iklan();
    EXPECT_TRUE(engine.GetLog().Contains("Advert: interstitial shown"));
}

TEST_F(TransitionCanvas, WithoutTheManagersEachCallIsOneErrorLine) {
    // Both were kept alive when they woke.
    engine.Destroy(*engine.GetKeptAliveScene().FindPath("Suara"));
    engine.Destroy(*engine.GetKeptAliveScene().FindPath("Ads"));
    engine.StepFrame();
    Canvas().CustomSuara(0);
    Canvas().Iklan();
    errors.Expect({"Canvas (UI_Control): CustomSuara ignored: no KumpulanSuara is published",
                   "Canvas (UI_Control): Iklan ignored: no SorviDevAdsManager is published"});
}

}  // namespace
}  // namespace sorvi::game
