/*
 * Checks that a component looks for a named item in an inventory half a second after it starts and
 * fires one of two events with the answer. Each event switches on its own interactable, so the
 * pair of flags shows which one fired. Each case loads the scene, gives the item, then runs time
 * to just before and just past the half second.
 */
#include <gtest/gtest.h>

#include <string>

#include "LootFixture.h"

namespace sorvi::game {
namespace {

using testing::LootDataTest;

struct HeldCase {
    const char* name;
    const char* held;  // given before the check, or null
    // Pasted unescaped into the scene's JSON, so it must not hold quotes or backslashes.
    const char* lookFor;
    bool exists;
    const char* error;  // the database's line for an unknown name, or null
};

class ItemCheck : public LootDataTest, public ::testing::WithParamInterface<HeldCase> {};

// The answer goes to one of two interactables, each switched on by one of the events.
TEST_P(ItemCheck, AnswersOnceHalfASecondAfterItStarts) {
    ASSERT_TRUE(Load(R"([
      {"name": "Player", "components": [{"class": "Inventory"}]},
      {"name": "Ya", "components": [{"class": "Interactable", "interactable": false}]},
      {"name": "Tidak", "components": [{"class": "Interactable", "interactable": false}]},
      {"name": "Pintu", "components": [{"class": "CheckItemExist",
        "Inven": {"object": "Player", "component": "Inventory"}, "NamaItem": ")" +
                     std::string(GetParam().lookFor) + R"(",
        "OnItemExist": [{"object": "Ya", "component": "Interactable", "method": "SetInteractable", "argument": true}],
        "OnItemNotExist": [{"object": "Tidak", "component": "Interactable", "method": "SetInteractable",
                            "argument": true}]}]}])"));
    // Given before any time runs, so the item is in the inventory when the check comes.
    if (GetParam().held != nullptr) {
        Give("Player", GetParam().held, 1);
    }
    auto* yes = Object("Ya").GetComponent<inventory::Interactable>();
    auto* no = Object("Tidak").GetComponent<inventory::Interactable>();
    engine.RunSeconds(0.45f);
    EXPECT_FALSE(yes->interactable || no->interactable) << "not before half a second";
    // The total is now 0.55 s, just past the delay.
    engine.RunSeconds(0.1f);
    // Checking both flags also rules out that both events fired, or neither.
    EXPECT_EQ(yes->interactable, GetParam().exists);
    EXPECT_EQ(no->interactable, !GetParam().exists);
    if (GetParam().error != nullptr) {
        errors.ExpectWith({GetParam().error});
    }
}

// Kunci Emas has Kunci as its parent, yet holding it does not answer a search for Kunci: the
// definition must match exactly. Hantu is not in the database, which gives an error line and still
// fires the event for a missing item.
INSTANTIATE_TEST_SUITE_P(
    Inventory, ItemCheck,
    ::testing::Values(HeldCase{"HeldExactly", "Kunci", "Kunci", true, nullptr},
                      HeldCase{"OnlyADerivedDefinitionDoesNotCount", "Kunci Emas", "Kunci", false, nullptr},
                      HeldCase{"NotHeld", "Ramuan", "Kunci", false, nullptr},
                      HeldCase{"UnknownName", nullptr, "Hantu", false, "no item definition named \"Hantu\""}),
    [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sorvi::game
