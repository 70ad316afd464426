/*
 * Takes the chest "Peti" by calling AmbilItem and checks what reaches the player's inventory, the
 * sound, the treasure counter and the scene. The chest first draws how many items to give and then
 * draws a name for each one. Tests that need known items queue those draws beforehand, while the
 * others compare the sum of both possible items. The chest is removed with the next frame, so its
 * fields are read before ChestGone is called.
 */
#include "game/dungeon/SorviDevItemRandomDrop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DungeonFixture.h"
#include "game/dungeon/DungeonSystem.h"

namespace sorvi::game {
namespace {

using testing::DungeonDataTest;

// Both arguments are the inside of a JSON array of value and weight pairs, without brackets, so an
// empty string makes an empty list.
std::string Chest(const std::string& counts, const std::string& names) {
    return R"({"name": "Peti", "tag": "Treasure", "components": [{"class": "SorviDevItemRandomDrop",
        "NamaItemNya": [)" +
           names + R"(], "_GachaRate": [)" + counts + R"(], "ClipAmbil": {"asset": "assets/Ambil.json"}}]})";
}

// Two names of equal weight: a draw of 0 picks "Batu Rubi" and a draw of 1 picks "Ramuan".
const char* kNames = R"({"value": "Batu Rubi", "weight": 1}, {"value": "Ramuan", "weight": 1})";

class Chests : public DungeonDataTest {
protected:
    // The reference is good until the next frame, when a taken chest is destroyed. The chest must
    // exist, as the component pointer is followed unchecked.
    SorviDevItemRandomDrop& Take() {
        auto& chest = *Object("Peti").GetComponent<SorviDevItemRandomDrop>();
        chest.AmbilItem();
        return chest;
    }
    // Steps a frame itself, since AmbilItem leaves the chest in place until then. Calling it
    // therefore also moves the clock.
    bool ChestGone() {
        engine.StepFrame();
        return engine.GetLoadedScene().FindPath("Peti") == nullptr;
    }
    const DungeonSystem& Run() { return *Object("Dungeon").GetComponent<DungeonSystem>(); }
};

TEST_F(Chests, ACountOfThreeGivesThreeItemsOneAtATime) {
    LoadScene(std::string(kPlayer) + ", " + kSound + ", " + RunObjects() + ", " +
              Chest(R"({"value": 3, "weight": 1})", kNames));
    // The first 0 picks the count of 3. The remaining 0, 1, 0 pick "Batu Rubi", "Ramuan" and "Batu
    // Rubi", so two and one are held, and namaitem keeps the last name.
    for (double draw : {0, 0, 1, 0}) {
        engine.GetRandom().QueueDraw(draw);
    }
    SorviDevItemRandomDrop& chest = Take();
    EXPECT_EQ(chest.data, 3);
    EXPECT_EQ(chest.namaitem, "Batu Rubi");
    EXPECT_EQ(Held("Batu Rubi"), 2) << "each pick adds one";
    EXPECT_EQ(Held("Ramuan"), 1);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Ambil"}));
    EXPECT_EQ(Run().CurrentTreasure, 1);
    EXPECT_TRUE(ChestGone());
}

struct SceneCase {
    const char* name;
    const char* scene;
    int32_t counted;
};

const SceneCase kSceneCases[] = {{"InTheDungeon", "DungeonRevaz", 1}, {"Elsewhere", "Map1", 0}};

class ChestScenes : public Chests, public ::testing::WithParamInterface<SceneCase> {};

// No draws are queued, so which names come out is open, but the two amounts must add up to the
// count of 2. The scene name alone decides whether the treasure is counted.
TEST_P(ChestScenes, AChestCountsOnceOnlyInTheDungeonWhateverItGave) {
    const SceneCase& c = GetParam();
    LoadScene(std::string(kPlayer) + ", " + kSound + ", " + RunObjects() + ", " +
                  Chest(R"({"value": 2, "weight": 1})", kNames),
              c.scene);
    Take();
    EXPECT_EQ(Held("Batu Rubi") + Held("Ramuan"), 2);
    EXPECT_EQ(Run().CurrentTreasure, c.counted);
    // A chest must not raise the crate or monster counters.
    EXPECT_EQ(Run().CurrentBox + Run().CurrentEnemy, 0);
    EXPECT_TRUE(ChestGone());
}

INSTANTIATE_TEST_SUITE_P(Scenes, ChestScenes, ::testing::ValuesIn(kSceneCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Chests, AChestTakenOutsideTheDungeonNeedsNoRunManager) {
    LoadScene(std::string(kPlayer) + ", " + kSound + ", " + Chest(R"({"value": 1, "weight": 1})", kNames),
              "Map1");
    Take();
    EXPECT_EQ(Held("Batu Rubi") + Held("Ramuan"), 1);
    EXPECT_TRUE(ChestGone());
}

struct EmptyCase {
    const char* name;
    const char* counts;
    const char* names;
    std::vector<std::string> errors;
};

// A count of 0, a negative count and an empty count list give nothing without an error. A positive
// count with no name of positive weight is reported, once rather than three times for the count of
// 3.
const EmptyCase kEmptyCases[] = {
    {"CountZero", R"({"value": 0, "weight": 1})", kNames, {}},
    {"CountNegative", R"({"value": -2, "weight": 1})", kNames, {}},
    {"NoCountToPick", "", kNames, {}},
    {"NoNameToPick",
     R"({"value": 3, "weight": 1})",
     R"({"value": "Ramuan", "weight": 0})",
     {"Peti (SorviDevItemRandomDrop): AmbilItem gives nothing: NamaItemNya has nothing to pick"}},
};

class EmptyChests : public Chests, public ::testing::WithParamInterface<EmptyCase> {};

// Giving nothing is not a failure to take the chest: it still counts as one treasure and
// disappears, so an empty chest cannot be taken again.
TEST_P(EmptyChests, GiveNothingAndAreStillCountedAndRemoved) {
    const EmptyCase& c = GetParam();
    LoadScene(std::string(kPlayer) + ", " + kSound + ", " + RunObjects() + ", " + Chest(c.counts, c.names));
    Take();
    errors.Expect(c.errors);
    EXPECT_EQ(Held("Batu Rubi") + Held("Ramuan"), 0);
    EXPECT_EQ(Run().CurrentTreasure, 1);
    EXPECT_TRUE(ChestGone());
}

INSTANTIATE_TEST_SUITE_P(Picks, EmptyChests, ::testing::ValuesIn(kEmptyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving out kPlayer leaves out the hub. AmbilItem must then stop before its first effect, so
// there is no sound, no count and no removal, and the chest is not lost to the player.
TEST_F(Chests, WithoutAHubTheChestStaysUntouched) {
    LoadScene(std::string(kSound) + ", " + RunObjects() + ", " +
              Chest(R"({"value": 1, "weight": 1})", kNames));
    Take();
    errors.Expect(
        {"Peti (SorviDevItemRandomDrop): AmbilItem ignored: no CharacterStatsSorviDev is published"});
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(Run().CurrentTreasure, 0);
    EXPECT_FALSE(ChestGone());
}

}  // namespace
}  // namespace sorvi::game
