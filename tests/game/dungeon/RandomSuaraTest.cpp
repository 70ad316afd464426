/*
 * Loads a small scene from JSON text, calls SuaraHit or SuaraMati on the object "Benda" directly,
 * and reads back the clips played, the log and the counters of the DungeonSystem. Random draws are
 * queued before the call that uses them, so the clip a hit picks is known in advance. The death
 * tests vary the tag and the scene name, because both decide what is counted, while the death clip
 * is expected in every case.
 */
#include "game/dungeon/RandomSuara.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DungeonFixture.h"
#include "game/dungeon/DungeonSystem.h"

namespace sorvi::game {
namespace {

using testing::DungeonDataTest;

std::string Carrier(const char* tag) {
    return std::string(R"({"name": "Benda", "tag": ")") + tag + R"(", "components": [{"class": "RandomSuara",
        "Suara_Hit": [{"asset": "assets/Pukul1.json"}, {"asset": "assets/Pukul2.json"}],
        "Suara_Mati": {"asset": "assets/Mati.json"}}]})";
}

// Here box and enemy are the counter values expected after one death, and logged tells whether the
// tag is expected as the sole log line.
struct DeathCase {
    const char* name;
    const char* scene;
    const char* tag;
    int32_t box, enemy;
    bool logged;
};

// The scene name is compared with its case, so "dungeonrevaz" counts nothing. A chest is logged
// but raises no counter here: its treasure is counted when AmbilItem of SorviDevItemRandomDrop
// takes it.
const DeathCase kDeathCases[] = {
    {"CrateInTheDungeon", "DungeonRevaz", "Barrel", 1, 0, true},
    {"MonsterInTheDungeon", "DungeonRevaz", "Enemy", 0, 1, true},
    {"ChestInTheDungeon", "DungeonRevaz", "Treasure", 0, 0, true},
    {"UntaggedInTheDungeon", "DungeonRevaz", "Untagged", 0, 0, true},
    {"CrateElsewhere", "Map1", "Barrel", 0, 0, false},
    {"MonsterInASceneOfAnotherCase", "dungeonrevaz", "Enemy", 0, 0, false},
};

class DeathSound : public DungeonDataTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathSound, CountsByTagOnlyInTheDungeonAndAlwaysPlaysTheDeathClip) {
    const DeathCase& c = GetParam();
    LoadScene(Carrier(c.tag) + ", " + kSound + ", " + RunObjects(), c.scene);
    // Lines written while loading would break the exact comparison of the log below.
    engine.GetLog().Clear();
    Object("Benda").GetComponent<RandomSuara>()->SuaraMati();
    const DungeonSystem& run = *Object("Dungeon").GetComponent<DungeonSystem>();
    EXPECT_EQ(run.CurrentBox, c.box);
    EXPECT_EQ(run.CurrentEnemy, c.enemy);
    EXPECT_EQ(run.CurrentTreasure, 0);
    std::vector<std::string> lines;
    // Lines of every kind are collected, so an unexpected error line fails the comparison as well.
    for (const runtime::LogLine& line : engine.GetLog().Lines()) {
        lines.push_back(line.text);
    }
    EXPECT_EQ(lines, c.logged ? std::vector<std::string>{c.tag} : std::vector<std::string>{});
    EXPECT_EQ(Played(), (std::vector<std::string>{"Mati"}));
}

INSTANTIATE_TEST_SUITE_P(Tags, DeathSound, ::testing::ValuesIn(kDeathCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DungeonDataTest, DeathSoundsOutsideTheDungeonNeedNoRunManager) {
    LoadScene(Carrier("Enemy") + ", " + kSound, "Map1");
    Object("Benda").GetComponent<RandomSuara>()->SuaraMati();
    EXPECT_EQ(Played(), (std::vector<std::string>{"Mati"}));
}

// The scene has no RunObjects, so the count has nowhere to go. That costs one error line but must
// not stop the death clip.
TEST_F(DungeonDataTest, AMonsterDyingInADungeonWithoutARunManagerIsOneErrorLine) {
    LoadScene(Carrier("Enemy") + ", " + kSound);
    Object("Benda").GetComponent<RandomSuara>()->SuaraMati();
    errors.Expect(
        {"Benda (RandomSuara): SuaraMati counting \"Enemy\" ignored: no DungeonSystem is published"});
    EXPECT_EQ(Played(), (std::vector<std::string>{"Mati"})) << "the sound still plays";
}

TEST_F(DungeonDataTest, AHitPlaysAClipDrawnUniformly) {
    LoadScene(Carrier("Enemy") + ", " + kSound);
    auto* sounds = Object("Benda").GetComponent<RandomSuara>();
    // The draws are used in the order queued: 1 picks entry 1, "Pukul2", and then 0 picks entry 0,
    // "Pukul1".
    engine.GetRandom().QueueDraw(1);
    engine.GetRandom().QueueDraw(0);
    sounds->SuaraHit();
    sounds->SuaraHit();
    EXPECT_EQ(Played(), (std::vector<std::string>{"Pukul2", "Pukul1"}));

    sounds->Suara_Hit.clear();
    sounds->SuaraHit();
    errors.Expect({"Benda (RandomSuara): SuaraHit ignored: Suara_Hit holds no clip"});
    // Still the two clips from the hits above: a hit with an empty list adds none.
    EXPECT_EQ(Played().size(), 2u);
}

}  // namespace
}  // namespace sorvi::game
