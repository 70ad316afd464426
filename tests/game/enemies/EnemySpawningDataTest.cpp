/*
 * Loads small scenes from JSON text and checks that the enemy components can be set up from data
 * alone. The fixture registers the classes first, Load then builds the objects or collects
 * problems, and the tests look at the resulting components. Board stands at the receiving end of
 * the events, so that a binding made by name can be seen to work.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/PackageRegistrations.h"
#include "common/DataSceneTest.h"
#include "game/enemies/SpawnerMusuh.h"
#include "game/enemies/VControlObjjectSorviDev.h"
#include "platform/controller/DamageRecord.h"
#include "platform/reflect/ClassBuilder.h"

namespace sorvi::game {
namespace {

// Counts the calls that reach it. The scene data finds its methods by the names registered in the
// fixture, so those strings must match the ones in the JSON.
class Board final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Board";
    int hits = 0;
    int deaths = 0;
    void Hit() { ++hits; }
    void Dead() { ++deaths; }
};

class EnemySpawningDataTest : public sorvi::testing::DataSceneTest {
protected:
    EnemySpawningDataTest() {
        app::RegisterPackageWithNeeds(registry, "game_enemies");
        registry.Class<Board>().Method("Hit", &Board::Hit).Method("Dead", &Board::Dead);
    }
};

TEST_F(EnemySpawningDataTest, TheDummyReadsTheMotorsFieldsAndEvents) {
    ASSERT_TRUE(Load(R"([
      {"name": "Board", "components": [{"class": "Board"}]},
      {"name": "Boneka", "components": [{"class": "VControlObjjectSorviDev", "maxHealth": 20,
        "currentHealth": 20, "disableAgentOnStart": true,
        "onReceiveDamage": [{"object": "Board", "component": "Board", "method": "Hit"}],
        "onDead": [{"object": "Board", "component": "Board", "method": "Dead"}]}]}])"))
        << ::testing::PrintToString(problems.Lines());
    auto* prop = Object("Boneka").GetComponent<VControlObjjectSorviDev>();
    const Board* board = Object("Board").GetComponent<Board>();
    EXPECT_TRUE(prop->disableAgentOnStart);
    // The first hit leaves 20 - 15 = 5 health and the second exceeds it, so the killing blow
    // raises both events: two hits, one death.
    prop->TakeDamage(controller::DamageRecord::FromValue(15));
    prop->TakeDamage(controller::DamageRecord::FromValue(15));
    EXPECT_EQ(board->hits, 2);
    EXPECT_EQ(board->deaths, 1);
}

TEST_F(EnemySpawningDataTest, TheDummyRefusesTheChaseSettings) {
    EXPECT_FALSE(Load(R"([{"name": "Boneka", "components": [
      {"class": "VControlObjjectSorviDev", "detectionRange": 5}]}])"));
    const auto& lines = problems.Lines();
    // Looks for the quoted key alone, so the rest of the message may be reworded freely.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("'detectionRange'") != std::string::npos;
    })) << ::testing::PrintToString(lines);
}

TEST_F(EnemySpawningDataTest, TheSpawnerSwitchesTheGroupItNames) {
    // BatasMusuh equals the number of entries in ObjectMusuh, so the expected outcome does not
    // hang on any choice among them.
    ASSERT_TRUE(Load(R"([
      {"name": "Grup", "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]},
      {"name": "Spawner", "tag": "Spawner", "components": [{"class": "SpawnerMusuh", "NamaObject": "Grup",
        "BatasMusuh": 3, "ObjectMusuh": [{"object": "Grup/A"}, {"object": "Grup/B"}, {"object": "Grup/C"}]}]}])"))
        << ::testing::PrintToString(problems.Lines());
    const auto* spawner = Object("Spawner").GetComponent<SpawnerMusuh>();
    EXPECT_EQ(spawner->DataAcak.size(), 3u);
    for (const char* path : {"Grup/A", "Grup/B", "Grup/C"}) {
        EXPECT_TRUE(Object(path).IsActiveSelf()) << path;
    }
}

}  // namespace
}  // namespace sorvi::game
