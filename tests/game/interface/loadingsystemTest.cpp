/*
 * Runs the loading screen from start to replacement and checks its bar, its target and its closing
 * log line. The screen takes its target from the static loadingsystem::IDScene, starts a
 * background load and copies the progress to the bar every frame until the new scene replaces it.
 * A target must therefore be set before the screen starts, and it carries over to later moves.
 */
#include "game/interface/loadingsystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "SceneFlowFixture.h"
#include "platform/render/Image.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {
namespace {

class LoadingScreen : public SceneFlowFixture {
protected:
    // The bar's fill, frame by frame, while the loading screen is the loaded scene.
    std::vector<float> FillsUntilReplaced() {
        std::vector<float> fills;
        // The fill is read before the step, so the first entry shows the bar as it was on entry.
        // The limit of 20 ends the loop if the load never finishes.
        for (int frame = 0; frame < 20 && SceneName() == "loading"; ++frame) {
            fills.push_back(Object("Loading/Bar").GetComponent<render::Image>()->fillAmount);
            engine.StepFrame();
        }
        return fills;
    }
};

TEST_F(LoadingScreen, WithNoTargetSetItLoadsTheOverworldFillingTheBar) {
    Start(1);
    // The field is static, so this holds only if no earlier test's value is left in it.
    EXPECT_EQ(loadingsystem::IDScene, 2);
    // Progress 0, 0.3, 0.6, then 0.9 shows full before the load reports done.
    const std::vector<float> fills = FillsUntilReplaced();
    ASSERT_EQ(fills.size(), 4u);
    EXPECT_FLOAT_EQ(fills[0], 0.0f);
    // The fill is the progress divided by 0.9: 0.3 / 0.9 is 1/3, 0.6 / 0.9 is 2/3 and 0.9 / 0.9 is
    // 1.
    EXPECT_NEAR(fills[1], 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(fills[2], 2.0f / 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(fills[3], 1.0f);
    EXPECT_EQ(SceneName(), "Map1");
    // The screen went with its scene: its routine never reaches "berhasil".
    engine.RunSeconds(2.0f);
    EXPECT_FALSE(engine.GetLog().Contains("berhasil"));
}

TEST_F(LoadingScreen, ATargetSetOnceStaysForEveryLaterMove) {
    Start(0);
    loadingsystem::IDScene = 0;
    // The second round shows that the first load did not reset the target.
    for (int move = 0; move < 2; ++move) {
        engine.GetScenes().LoadScene("loading");
        engine.StepFrame();
        FillsUntilReplaced();
        EXPECT_EQ(SceneName(), "menu") << move;
    }
    EXPECT_EQ(loadingsystem::IDScene, 0);
}

TEST_F(LoadingScreen, KeptAliveItSaysBerhasilOneSecondAfterTheLoad) {
    Start(1);
    // Keeping the screen alive lets its routine go on after Map1 has replaced the loading scene.
    engine.DontDestroyOnLoad(Object("Loading"));
    engine.RunFrames(4);
    ASSERT_EQ(SceneName(), "Map1");
    engine.RunSeconds(0.9f);
    EXPECT_FALSE(engine.GetLog().Contains("berhasil"));
    engine.RunSeconds(0.2f);
    EXPECT_EQ(engine.GetLog().Count("berhasil"), 1u);
}

TEST_F(LoadingScreen, WithoutABarItSaysSoAndStillLoads) {
    // This becomes the bar reference in the scene's text, so it has to come before Start.
    SetLoadingScreen("null");
    Start(1);
    errors.Expect({"Loading (loadingsystem): Img is not set; the progress is not shown"});
    engine.RunFrames(4);
    EXPECT_EQ(SceneName(), "Map1");
}

TEST_F(LoadingScreen, ATargetOutsideTheBuildListIsTheSceneManagersErrorAndNoMove) {
    loadingsystem::IDScene = 7;
    Start(1);
    errors.Expect({"Scene with build index 7 couldn't be loaded: the build list has 3 scenes"});
    // One frame more than a successful load takes, so still being on the loading screen means that
    // no move is coming.
    engine.RunFrames(5);
    EXPECT_EQ(SceneName(), "loading");
}

}  // namespace
}  // namespace sorvi::game
