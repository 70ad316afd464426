/*
 * Loads a lighting manager from JSON, moves its clock and reads the hour back from the colours and
 * the sun's angle. TimeOfDay runs from 0 to 24, and its share of the day picks the point on every
 * gradient of the preset. TimePreset is the number of seconds one hour takes, 30 in these scenes
 * unless a test changes it. WaktuSekarang and ResetWaktu belong to the class and not to one
 * manager, so tests that rely on an earlier value set it before loading.
 */
#include "game/environment/LightingManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "app/PackageRegistrations.h"
#include "common/DataSceneTest.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {
namespace {

// A manager with a sun and a preset whose gradients run from black at midnight to one colour each at
// the end of the day, so that a colour read back tells the day fraction it was evaluated at.
class Lighting : public sorvi::testing::DataSceneTest {
protected:
    Lighting() {
        app::RegisterPackageWithNeeds(registry, "game_environment");
        // Takes the end colour as JSON text and returns a gradient that starts black. At 8 h a
        // channel that ends at 1 therefore reads 8 / 24, about 0.333.
        auto gradient = [](const char* end) {
            return std::string(R"({"colorKeys": [{"color": [0, 0, 0], "time": 0}, {"color": )") + end +
                   R"(, "time": 1}]})";
        };
        // The ambient gradient ends in red and the fog gradient in blue, so if the two were
        // swapped the channels checked would stay at 0.
        files["assets/Day.json"] = R"({"kind": "lightingpreset", "data": {"AmbientColor": )" +
                                   gradient("[1, 0, 0]") + R"(, "DirectionalColor": )" +
                                   gradient("[0, 1, 0]") + R"(, "FogColor": )" + gradient("[0, 0, 1]") +
                                   R"(, "SkyboxColor": )" + gradient("[1, 1, 0]") + "}}";
        files["assets/Sky.json"] = R"({"kind": "material", "data": {}})";
    }

    // Loads the manager at `hour` with the preset (or none) and the sun (or none); the first frame
    // takes no time.
    void LoadManager(float hour, bool preset = true, bool sun = true) {
        std::string manager = R"({"class": "LightingManager", "TimeOfDay": )" + std::to_string(hour);
        if (preset) {
            // This part and the sun's are added behind TimeOfDay, which is always written, so each
            // can start with its own comma and either can be left out.
            manager += R"(, "Preset": {"asset": "assets/Day.json"})";
        }
        if (sun) {
            manager += R"(, "DirectionalLight": {"object": "Sun", "component": "Light"})";
        }
        manager += "}";
        ASSERT_TRUE(Load(R"([{"name": "Sky", "components": [{"class": "SceneRenderSettings",
                                 "skybox": {"asset": "assets/Sky.json"}}]},
                             {"name": "Sun", "components": [{"class": "Light"}]},
                             {"name": "Manager", "components": [)" +
                             manager + "]}]",
                         0.0f))
            << ::testing::PrintToString(problems.Lines());
    }

    LightingManager& Manager() { return *Object("Manager").GetComponent<LightingManager>(); }
    render::RenderSettings& Settings() { return engine.GetService<render::RenderSettings>(); }
};

TEST_F(Lighting, FifteenSecondsAtThirtyPerHourAdvanceHalfAnHour) {
    LoadManager(8.0f);
    // 15 s at 30 s per hour are 0.5 h, so the clock goes from 8 to 8.5.
    engine.RunSeconds(15.0f);
    EXPECT_NEAR(Manager().TimeOfDay, 8.5f, 1e-3f);
    EXPECT_FLOAT_EQ(LightingManager::WaktuSekarang, Manager().TimeOfDay);
}

TEST_F(Lighting, TheGradientsAtTheDayFractionLightTheSceneAndTheSun) {
    LoadManager(8.0f);
    // A frame of no length works out the lighting without moving the clock, so the values belong
    // to exactly 8 h.
    engine.StepFrame(0.0f);  // t = 1/3
    const float t = 1.0f / 3.0f;
    EXPECT_NEAR(Settings().ambientLight.r, t, 1e-5f);
    EXPECT_NEAR(Settings().fogColor.b, t, 1e-5f);
    EXPECT_NEAR(Settings().skybox->GetColor("_Tint").g, t, 1e-5f);
    auto* sun = Object("Sun").GetComponent<render::Light>();
    EXPECT_NEAR(sun->color.g, t, 1e-5f);
    const runtime::Vector3 euler = sun->GetTransform().GetLocalEulerAngles();
    EXPECT_NEAR(euler.x, 30.0f, 1e-3f);  // t * 360 - 90
    EXPECT_NEAR(euler.y, 170.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
}

TEST_F(Lighting, PassingMidnightWrapsTheClockAndTheLighting) {
    LoadManager(23.99f);
    engine.StepFrame(0.0f);
    EXPECT_NEAR(Settings().ambientLight.r, 23.99f / 24.0f, 1e-4f);  // t near 1
    // These 0.6 s lead to 24.01, which must wrap to 0.01 rather than stop at 24 or start at
    // exactly 0. The ambient red drops from nearly 1 to nearly 0 with it.
    engine.StepFrame(30.0f * 0.02f);                                // 0.02 h on
    EXPECT_NEAR(Manager().TimeOfDay, 0.01f, 1e-3f);
    EXPECT_GT(Manager().TimeOfDay, 0.0f);
    EXPECT_NEAR(Settings().ambientLight.r, 0.01f / 24.0f, 1e-4f);  // t near 0
}

TEST_F(Lighting, WithoutAPresetNothingMoves) {
    // A value other than the 8 h of the scene, so that a manager that wrote its clock here in
    // spite of the missing preset would be noticed.
    LightingManager::WaktuSekarang = 3.0f;
    const runtime::Color ambient = Settings().ambientLight;
    LoadManager(8.0f, /*preset=*/false);
    engine.RunSeconds(30.0f);
    EXPECT_FLOAT_EQ(Manager().TimeOfDay, 8.0f);
    EXPECT_FLOAT_EQ(LightingManager::WaktuSekarang, 3.0f);
    EXPECT_EQ(Settings().ambientLight.r, ambient.r);
}

TEST_F(Lighting, AnHourOfNoLengthStopsTheClockWithOneLine) {
    // NaN is in the list because it is neither above nor below 0: a check for zero or less would
    // let it through, while a check for above 0 turns it away.
    for (const float length : {0.0f, -30.0f, std::numeric_limits<float>::quiet_NaN()}) {
        LoadManager(8.0f);
        Manager().TimePreset = length;
        engine.RunSeconds(2.0f);
        errors.ExpectWith({"Manager (LightingManager): the clock stands still: TimePreset must be above 0"});
        EXPECT_FLOAT_EQ(Manager().TimeOfDay, 8.0f) << length;
        EXPECT_FLOAT_EQ(LightingManager::WaktuSekarang, 8.0f) << "the lighting follows the clock as it is";
        // Only the length is put right, on the same manager, so the clock must go on from the 8 h
        // where it stood.
        Manager().TimePreset = 30.0f;
        engine.RunSeconds(15.0f);
        EXPECT_NEAR(Manager().TimeOfDay, 8.5f, 1e-2f) << "a valid length runs the clock again";
    }
}

TEST_F(Lighting, WithoutASunOnlyTheSunIsLeftOut) {
    LoadManager(6.0f, /*preset=*/true, /*sun=*/false);
    engine.StepFrame(0.0f);
    // 6 h are a quarter of the day. The scene is lit as usual even though the manager has no light
    // to turn.
    EXPECT_FLOAT_EQ(Settings().ambientLight.r, 0.25f);
    EXPECT_EQ(Object("Sun").GetComponent<render::Light>()->color.g, 1.0f);  // untouched white
}

TEST_F(Lighting, TheResetFlagStartsTheNextManagerAtSixAndIsCleared) {
    // Set before loading, because the manager looks at it while starting up. It wins over the 20 h
    // of the scene and is then cleared, so that a later manager keeps its own hour.
    LightingManager::ResetWaktu = true;
    LoadManager(20.0f);
    EXPECT_FLOAT_EQ(Manager().TimeOfDay, 6.0f);
    EXPECT_FALSE(LightingManager::ResetWaktu);
    EXPECT_EQ(LightingManager::instance.Value().Get(), &Manager());
}

TEST_F(Lighting, AForcedTimeIsTheClockFromThen) {
    LoadManager(8.0f);
    Manager().ForceGantiWaktu(18.25f);
    // The frame carries the forced hour over into WaktuSekarang; having no length, it adds nothing
    // to the 18.25.
    engine.StepFrame(0.0f);
    EXPECT_FLOAT_EQ(LightingManager::WaktuSekarang, 18.25f);
}

}  // namespace
}  // namespace sorvi::game
