/*
 * Follows a coin from the throw to the player's inventory. The dropper throws a copy of the
 * template, whose arming component switches on the collider and the interactable after a delay,
 * and AmbilItem gives the item through the published statistics hub and removes the coin. The
 * tests call AmbilItem directly, so they do not depend on the arming.
 */
#include <gtest/gtest.h>

#include <string>

#include "LootFixture.h"
#include "game/loot/Loot_Drop.h"
#include "game/loot/SorviDevAmbilItemCustom.h"
#include "platform/physics/SphereCollider.h"

namespace sorvi::game {
namespace {

using testing::LootDataTest;

// A player with an inventory and the statistics hub that pays into it, and a dropper of one coin.
const char* kScene = R"([
  {"name": "Player", "tag": "Player", "components": [{"class": "PlayerMotor"}, {"class": "Inventory"}]},
  {"name": "Sistem", "components": [{"class": "CharacterStatsSorviDev",
    "inven": {"object": "Player", "component": "Inventory"},
    "D_ATK": [1], "D_MATK": [2], "D_CRITRATE": [0], "D_CRITDMG": [0], "MaxHP": [100], "MaxMana": [100],
    "TargetXP": [100]}]},
  {"name": "Goblin", "components": [{"class": "Loot_Drop", "_GachaRate": [{"value": 1, "weight": 1}],
    "_prefabsList": [{"value": {"template": "templates/Koin.json"}, "weight": 1}]}]}
])";

class Pickup : public LootDataTest {
protected:
    // The definition is dereferenced unchecked, so the name must be one that the fixture loads.
    int32_t Held(const char* item) {
        auto& items = engine.GetService<inventory::ItemDatabaseService>();
        return Object("Player").GetComponent<inventory::Inventory>()->GetItemAmount(
            *items.FindDefinition(item));
    }
    // Needs a loaded Goblin and a throw that succeeded, since back() on an empty list is
    // undefined.
    runtime::GameObject& Throw() {
        Object("Goblin").GetComponent<Loot_Drop>()->SpawnRandom();
        return *Copies("Koin").back();
    }
};

TEST_F(Pickup, AThrownPickupIsArmedOnlyAfterItsDelay) {
    ASSERT_TRUE(Load(kScene));
    runtime::GameObject& coin = Throw();
    auto* collider = coin.GetComponent<physics::SphereCollider>();
    auto* interactable = coin.GetComponent<inventory::Interactable>();
    // The template waits 1 s: 0.9 s is too early, and 0.15 s more reaches 1.05 s.
    engine.RunSeconds(0.9f);
    EXPECT_FALSE(collider->IsEnabled());
    EXPECT_FALSE(interactable->IsInteractable());
    engine.RunSeconds(0.15f);
    EXPECT_TRUE(collider->IsEnabled());
    EXPECT_TRUE(interactable->IsInteractable());

    // Each enable arms it again after the delay.
    coin.SetActive(false);
    // The first arming left both switched on. Resetting them while the coin is inactive makes the
    // second wait visible.
    collider->SetEnabled(false);
    interactable->SetInteractable(false);
    // The delay starts again in full from here, not from the original throw.
    coin.SetActive(true);
    engine.RunSeconds(0.9f);
    EXPECT_FALSE(interactable->IsInteractable());
    engine.RunSeconds(0.15f);
    EXPECT_TRUE(interactable->IsInteractable());
}

TEST_F(Pickup, TakingItGivesOneItemThroughTheHubAndRemovesIt) {
    ASSERT_TRUE(Load(kScene));
    runtime::GameObject& coin = Throw();
    coin.GetComponent<SorviDevAmbilItemCustom>()->AmbilItem();
    EXPECT_EQ(Held("Ramuan"), 1);
    // The item is counted before this frame, which completes the coin's removal.
    engine.StepFrame();
    EXPECT_TRUE(Copies("Koin").empty());
}

TEST_F(Pickup, WithoutAHubNothingIsGivenAndThePickupStays) {
    ASSERT_TRUE(Load(R"([{"name": "Goblin", "components": [{"class": "Loot_Drop",
        "_GachaRate": [{"value": 1, "weight": 1}],
        "_prefabsList": [{"value": {"template": "templates/Koin.json"}, "weight": 1}]}]}])"));
    // This scene has neither a hub nor a player, and the coin must not be used up when nobody can
    // receive the item.
    Throw().GetComponent<SorviDevAmbilItemCustom>()->AmbilItem();
    errors.Expect(
        {"Koin (SorviDevAmbilItemCustom): AmbilItem ignored: no CharacterStatsSorviDev is published"});
    // Removal would take effect during a frame, so the coin is counted only after one has run.
    engine.StepFrame();
    EXPECT_EQ(Copies("Koin").size(), 1u);
}

TEST_F(Pickup, AnArmingWithoutItsColliderStillMakesThePickupInteractable) {
    // Replaces the fixture's template before the scene loads: no collider, no Col reference and a
    // shorter delay of 0.5 s.
    files["templates/Koin.json"] =
        R"({"name": "Koin", "components": [{"class": "Rigidbody", "useGravity": false},
        {"class": "Interactable", "interactable": false}, {"class": "Drop_Aktif", "waktu": 0.5}]})";
    ASSERT_TRUE(Load(kScene));
    runtime::GameObject& coin = Throw();
    // Just past the 0.5 s delay. The missing collider is reported then, and the interactable is
    // still switched on.
    engine.RunSeconds(0.55f);
    errors.Expect({"Koin (Drop_Aktif): Col is not set; no collider is switched on"});
    EXPECT_TRUE(coin.GetComponent<inventory::Interactable>()->IsInteractable());
}

}  // namespace
}  // namespace sorvi::game
