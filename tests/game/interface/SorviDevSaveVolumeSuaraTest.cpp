/*
 * Carries the volumes of a list of audio sources from one scene to the next through stored
 * settings. The keeper applies stored values when its scene loads and writes the current ones when
 * it goes, be it by a scene change or by quitting. The keys are made from positions in the list,
 * so scenes that are to share volumes must list matching sources in the same order.
 */
#include "game/interface/SorviDevSaveVolumeSuara.h"

#include <gtest/gtest.h>

#include <string>

#include "PanelsFixture.h"
#include "platform/render/AudioSource.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Engine.h"
#include "platform/storage/StoredSettings.h"

namespace sorvi::game {
namespace {

// Two scenes alike: the music (volume 0.8) and the effects source (1), and the volume keeper listing
// them in that order.
class StoredVolumes : public PanelsFixture {
protected:
    // The list is a complete JSON array, brackets included, which lets a test put a null in it.
    static std::string Scene(const std::string& name, const std::string& list) {
        return R"({"scene": ")" + name + R"(", "objects": [
            {"name": "Musik", "components": [{"class": "AudioSource", "volume": 0.8}]},
            {"name": "Efek", "components": [{"class": "AudioSource"}]},
            {"name": "Simpan", "components": [{"class": "SorviDevSaveVolumeSuara", "Source": )" +
               list + "}]}]}";
    }
    // With the default list Musik has index 0 and Efek index 1. Settings that a test wants applied
    // must be stored before this call, because the keeper reads them during the load.
    void Start(const std::string& list = R"([{"object": "Musik", "component": "AudioSource"},
                                              {"object": "Efek", "component": "AudioSource"}])") {
        files["scenes/S.json"] = Scene("S", list);
        files["scenes/T.json"] = Scene("T", list);
        files["build.json"] = R"({"scenes": ["scenes/S.json", "scenes/T.json"]})";
        ASSERT_TRUE(content.LoadBuildList("build.json", problems) && content.InstallBuildList())
            << ::testing::PrintToString(problems.Lines());
        engine.GetScenes().LoadScene(0);
        engine.StepFrame();
    }
    // Within this one frame the old keeper stores its volumes and the new one applies them. The
    // other order would hand the new scene outdated values.
    void ChangeScene() {
        engine.GetScenes().LoadScene(1);
        engine.StepFrame();
    }
    render::AudioSource& Source(const std::string& path) {
        return *Object(path).GetComponent<render::AudioSource>();
    }
    storage::StoredSettings& Settings() { return engine.GetService<storage::StoredSettings>(); }
};

TEST(StoredVolumeKeys, AreMusikFollowedByTheIndexInDecimal) {
    struct Case {
        size_t index;
        const char* key;
    };
    // The indices 10 and 123 show that the number is written in full, and 0 to 9 that it is not
    // padded.
    for (const Case& c : {Case{0, "musik0"}, Case{1, "musik1"}, Case{9, "musik9"}, Case{10, "musik10"},
                          Case{123, "musik123"}}) {
        EXPECT_EQ(SorviDevSaveVolumeSuara::Key(c.index), c.key);
    }
}

TEST_F(StoredVolumes, AFirstRunKeepsTheSceneVolumesAndTheSceneChangeStoresThem) {
    Start();
    EXPECT_FLOAT_EQ(Source("Musik").GetVolume(), 0.8f);
    // Loading does not write the scene's own volumes as defaults.
    EXPECT_FALSE(Settings().HasKey("musik0"));
    Source("Musik").SetVolume(0.25f);
    EXPECT_FALSE(Settings().HasKey("musik0")) << "stored only when the keeper goes";
    ChangeScene();
    EXPECT_EQ(Settings().GetFloat("musik0"), 0.25f);
    // Efek was never changed, yet its volume is stored too: the keeper writes its listed sources
    // whether or not they changed.
    EXPECT_EQ(Settings().GetFloat("musik1"), 1.0f);
    EXPECT_FALSE(Settings().HasKey("musik2"));
    // This is the second scene's own source, which its data sets to 0.8, so 0.25 can only come
    // from the settings.
    EXPECT_FLOAT_EQ(Source("Musik").GetVolume(), 0.25f) << "the next scene's keeper applies them";
    EXPECT_FLOAT_EQ(Source("Efek").GetVolume(), 1.0f);
}

TEST_F(StoredVolumes, QuittingStoresTheVolumes) {
    Start();
    Source("Efek").SetVolume(0.5f);
    // No frame is stepped afterwards, so the storing has to happen within Quit itself.
    engine.GetApplication().Quit();
    EXPECT_EQ(Settings().GetFloat("musik1"), 0.5f);
}

TEST_F(StoredVolumes, OnlyKeysThatHoldAFloatAreApplied) {
    Settings().SetFloat("musik1", 0.1f);
    // The key exists but holds text, so asking only whether it exists would not be enough. Musik
    // keeps its 0.8 while the next entry is still applied.
    Settings().SetString("musik0", "loud");
    Start();
    EXPECT_FLOAT_EQ(Source("Musik").GetVolume(), 0.8f);
    EXPECT_FLOAT_EQ(Source("Efek").GetVolume(), 0.1f);
}

TEST_F(StoredVolumes, AnEntryThatIsNotSetKeepsItsStoredValueAndTheOthersStillStore) {
    Settings().SetFloat("musik0", 0.6f);
    // The null keeps its place in the list, so Efek stays at index 1 and its key is still musik1.
    Start(R"([null, {"object": "Efek", "component": "AudioSource"}])");
    errors.Expect(
        {"Simpan (SorviDevSaveVolumeSuara): applying the stored volumes: Source[0] is not set; "
         "musik0 is not applied"});
    Source("Efek").SetVolume(0.3f);
    Object("Simpan").GetComponent<SorviDevSaveVolumeSuara>()->SaveDataMusik();
    // Saving skips the unset entry and leaves the earlier value alone instead of overwriting it
    // with a default.
    EXPECT_EQ(Settings().GetFloat("musik0"), 0.6f);
    EXPECT_EQ(Settings().GetFloat("musik1"), 0.3f);
}

}  // namespace
}  // namespace sorvi::game
