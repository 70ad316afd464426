/*
 * Runs one frame with three cameras and checks that just the camera carrying NoFogOnCamera draws
 * with that component's AllowFog. The fog switch lives in the engine's shared RenderSettings, so a
 * change left behind would leak into the next camera. Probes on cameras created before and after
 * the special one catch that. Each pairing of scene and camera setting gets a fresh engine.
 */
#include "game/environment/NoFogOnCamera.h"

#include <gtest/gtest.h>

#include "common/ErrorLines.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {
namespace {

// Notes the fog switch its camera draws with.
class FogProbe final : public runtime::Component {
public:
    void OnPreRender() override { seen = GetEngine().GetService<render::RenderSettings>().fog; }
    bool seen = false;
};

TEST(FogSwitch, OnlyItsOwnCameraDrawsWithItsSetting) {
    const struct {
        bool sceneFog;
        bool allowFog;
    } cases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("scene fog ") + (c.sceneFog ? "on" : "off") + ", camera " +
                     (c.allowFog ? "allows" : "forbids") + " it");
        runtime::Engine engine;
        sorvi::testing::ErrorLines errors{engine.GetLog()};
        auto& settings = engine.GetService<render::RenderSettings>();
        settings.fog = c.sceneFog;
        runtime::GameObject& before = engine.CreateObject("KameraDulu");
        before.AddComponent<render::Camera>();
        auto& probeBefore = before.AddComponent<FogProbe>();
        runtime::GameObject& own = engine.CreateObject("KameraPeta");
        own.AddComponent<render::Camera>();
        auto& noFog = own.AddComponent<NoFogOnCamera>();
        noFog.AllowFog = c.allowFog;
        // Added after NoFogOnCamera, since the check below needs this probe to read the switch
        // with the override already in place.
        auto& probeOwn = own.AddComponent<FogProbe>();
        runtime::GameObject& after = engine.CreateObject("KameraUtama");
        after.AddComponent<render::Camera>();
        auto& probeAfter = after.AddComponent<FogProbe>();

        engine.StepFrame();
        EXPECT_EQ(probeOwn.seen, c.allowFog);
        EXPECT_EQ(probeBefore.seen, c.sceneFog);
        EXPECT_EQ(probeAfter.seen, c.sceneFog) << "put back after its camera drew";
        // FogOn ends up with the scene's value, not the camera's: with scene fog on and AllowFog
        // false it is true.
        EXPECT_EQ(noFog.FogOn, c.sceneFog);
        EXPECT_EQ(settings.fog, c.sceneFog);
    }
}

}  // namespace
}  // namespace sorvi::game
