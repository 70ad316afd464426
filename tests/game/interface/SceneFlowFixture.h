#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PackageRegistrations.h"
#include "common/DataSceneTest.h"
#include "platform/render/AudioService.h"

namespace sorvi::game {

// The game's three scenes in miniature: 0 "menu" with the sound player, the advert manager and the
// transition canvas (its closing animation "end" lasts 0.5 s and calls WhereToMove), 1 "loading"
// with the loading screen and its bar, 2 "Map1" with one object.
class SceneFlowFixture : public sorvi::testing::DataSceneTest {
protected:
    SceneFlowFixture() {
        app::RegisterPackageWithNeeds(registry, "game_interface");
        files["assets/Klik.json"] = R"({"kind": "audioclip", "data": {"length": 0.1}})";
        files["assets/Koin.json"] = R"({"kind": "audioclip", "data": {"length": 0.1}})";
        files["assets/Canvas.json"] = R"({"kind": "animator", "data": {"states": [
            {"name": "Idle", "length": 1, "loop": true}, {"name": "end", "length": 0.5}]}})";
        files["scenes/menu.json"] = R"({"scene": "menu", "objects": [
            {"name": "Suara", "components": [{"class": "AudioSource"}, {"class": "KumpulanSuara",
                "source": {"object": "Suara", "component": "AudioSource"},
                "clips": [{"asset": "assets/Klik.json"}, {"asset": "assets/Koin.json"}]}]},
            {"name": "Ads", "components": [{"class": "SorviDevAdsManager"}]},
            {"name": "Canvas", "components": [
                {"class": "Animator", "definition": {"asset": "assets/Canvas.json"}},
                {"class": "UI_Control"},
                {"class": "AnimatorEvent", "state": "end", "normalizedTime": 1, "onEvent": [
                    {"object": "Canvas", "component": "UI_Control", "method": "WhereToMove"}]}]}]})";
        SetLoadingScreen(R"({"object": "Loading/Bar", "component": "Image"})");
        files["scenes/Map1.json"] = R"({"scene": "Map1", "objects": [{"name": "World"}]})";
        files["build.json"] =
            R"({"scenes": ["scenes/menu.json", "scenes/loading.json", "scenes/Map1.json"]})";
    }

    // The loading screen's Img (a reference, or null).
    void SetLoadingScreen(const std::string& img) {
        files["scenes/loading.json"] = R"({"scene": "loading", "objects": [{"name": "Loading",
            "components": [{"class": "loadingsystem", "Img": )" +
                                       img + R"(}], "children": [{"name": "Bar", "components": [
            {"class": "Image", "fillAmount": 0}]}]}]})";
    }

    // Installs the build list and loads scene `index` (one frame).
    void Start(int index = 0) {
        ASSERT_TRUE(content.LoadBuildList("build.json", problems) && content.InstallBuildList())
            << ::testing::PrintToString(problems.Lines());
        engine.GetScenes().LoadScene(index);
        engine.StepFrame();
    }

    std::string SceneName() { return engine.GetLoadedScene().GetName(); }

    std::vector<std::string> Played() {
        std::vector<std::string> clips;
        for (const render::SoundPlay& play : engine.GetService<render::AudioService>().Plays()) {
            clips.push_back(play.clip);
        }
        return clips;
    }
};

}  // namespace sorvi::game
