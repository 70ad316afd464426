/*
 * Plays clips from a table through a player that is reached by a static instance and outlives its
 * scene. The tests write clip, scene and build list files into the fixture's file table, load
 * scene 0 and call the player through the instance. The audio service records each play, and the
 * tests compare that record in order. The first player keeps the instance when another scene
 * brings its own, so its table stays the one in use.
 */
#include "game/interface/KumpulanSuara.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PackageRegistrations.h"
#include "common/DataSceneTest.h"
#include "platform/render/AudioService.h"

namespace sorvi::game {
namespace {

// A player with clips "Klik", "Lempar" and "Air", in a scene that a second scene follows.
class SoundPlayer : public sorvi::testing::DataSceneTest {
protected:
    SoundPlayer() {
        app::RegisterPackageWithNeeds(registry, "game_interface");
        // "Lain" is kept out of the first player's table, so a play of it would reveal that the
        // second player's table was used.
        for (const char* clip : {"Klik", "Lempar", "Air", "Lain"}) {
            files[std::string("assets/") + clip + ".json"] =
                R"({"kind": "audioclip", "data": {"length": 1}})";
        }
    }

    // The clips arrive as bare array entries without brackets. The audio source is found on the
    // same object by name.
    static std::string PlayerObject(const std::string& name, const std::string& clips) {
        return R"({"name": ")" + name + R"(", "components": [{"class": "AudioSource"},
            {"class": "KumpulanSuara", "source": {"object": ")" +
               name + R"(", "component": "AudioSource"}, "clips": [)" + clips + "]}]}";
    }

    // Loads scene 0 with `first` and installs `second` as scene 1.
    void LoadTwoScenes(const std::string& first, const std::string& second) {
        files["scenes/S.json"] = R"({"scene": "S", "objects": [)" + first + "]}";
        files["scenes/T.json"] = R"({"scene": "T", "objects": [)" + second + "]}";
        files["build.json"] = R"({"scenes": ["scenes/S.json", "scenes/T.json"]})";
        // A failed assertion here leaves only this helper, not the calling test, which would then
        // go on without a scene.
        ASSERT_TRUE(content.LoadBuildList("build.json", problems))
            << ::testing::PrintToString(problems.Lines());
        ASSERT_TRUE(content.InstallBuildList());
        engine.GetScenes().LoadScene(0);
        engine.StepFrame();
    }

    // Gives the plays in recorded order as "clip from source", so one comparison checks clip,
    // emitter and order.
    std::vector<std::string> Played() {
        std::vector<std::string> clips;
        for (const render::SoundPlay& play : engine.GetService<render::AudioService>().Plays()) {
            clips.push_back(play.clip + " from " + play.source);
        }
        return clips;
    }
};

// Left without brackets so that a test can append further entries, such as a null.
const char* kClips =
    R"({"asset": "assets/Klik.json"}, {"asset": "assets/Lempar.json"}, {"asset": "assets/Air.json"})";

TEST_F(SoundPlayer, PlaysByNumberAndByClipAsOverlappingOneShots) {
    LoadTwoScenes(PlayerObject("Suara", kClips), "");
    KumpulanSuara* player = KumpulanSuara::instance.Value().Get();
    ASSERT_NE(player, nullptr);
    // Numbers count from zero, so 2 is Air and 0 is Klik. The calls run against the table's order,
    // which shows that the record follows the calls.
    player->PanggilSuara(2);
    player->PanggilSuara(0);
    player->PlaySuara(player->clips[1]);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Air from Suara", "Klik from Suara", "Lempar from Suara"}));
    for (const render::SoundPlay& play : engine.GetService<render::AudioService>().Plays()) {
        EXPECT_TRUE(play.oneShot) << "effects overlap: none cuts another off";
    }
}

TEST_F(SoundPlayer, TheFirstPlayerSurvivesLoadsAndALaterOneRemovesItself) {
    LoadTwoScenes(PlayerObject("Suara", kClips), PlayerObject("Suara2", R"({"asset": "assets/Lain.json"})"));
    KumpulanSuara* first = KumpulanSuara::instance.Value().Get();
    engine.GetScenes().LoadScene(1);
    engine.StepFrame();
    // The second frame gives the newcomer's destruction time to take effect before the lookup
    // below.
    engine.StepFrame();
    EXPECT_EQ(KumpulanSuara::instance.Value().Get(), first);
    EXPECT_EQ(engine.GetLoadedScene().FindPath("Suara2"), nullptr) << "the newcomer destroys its own object";
    // The survivor has moved out of the loaded scene, so it has to be looked for among the
    // kept-alive objects.
    EXPECT_NE(engine.GetKeptAliveScene().FindPath("Suara"), nullptr);
    // Number 0 is valid in both tables, Klik in the first and Lain in the second, so the clip name
    // identifies the table.
    KumpulanSuara::instance->PanggilSuara(0);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Klik from Suara"})) << "the first player's table is used";
}

TEST_F(SoundPlayer, ANumberOutsideTheTableOrAnEmptyEntryIsOneErrorLine) {
    // The appended null makes the table four long: number 3 lies inside it but holds no clip,
    // which is a different error from a number outside.
    LoadTwoScenes(PlayerObject("Suara", std::string(kClips) + ", null"), "");
    struct Case {
        int id;
        const char* line;
    };
    const Case cases[] = {
        {6, "Suara (KumpulanSuara): PanggilSuara(6) ignored: index 6 is outside clips (length 4)"},
        {-1, "Suara (KumpulanSuara): PanggilSuara(-1) ignored: index -1 is outside clips (length 4)"},
        {3, "Suara (KumpulanSuara): PanggilSuara(3) ignored: clips 3 of Suara (KumpulanSuara) is not set"},
    };
    for (const Case& c : cases) {
        KumpulanSuara::instance->PanggilSuara(c.id);
        // Checked after each call, so that each message is tied to the number that caused it.
        errors.Expect({c.line});
    }
    EXPECT_TRUE(Played().empty());
}

}  // namespace
}  // namespace sorvi::game
