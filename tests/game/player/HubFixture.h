#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/ErrorLines.h"
#include "game/player/CharacterStatsSorviDev.h"
#include "game/player/PlayerMotorSorviDev.h"
#include "platform/inventory/CurrencyOwner.h"
#include "platform/inventory/Inventory.h"
#include "platform/inventory/ItemDatabaseService.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game::testing {

// Items of the tests: the coin (as currency and item), a potion, a ring and a sword whose attributes
// come partly from its category.
inline constexpr std::string_view kItems = R"({
  "categories": [
    { "name": "Equipment", "attributes": { "IDKategori": { "type": "int", "value": 1 } } }
  ],
  "definitions": [
    { "name": "Sorvi Coin" },
    { "name": "Potion", "attributes": { "HealAmount": { "type": "int", "value": 30 } } },
    { "name": "Ring", "category": "Equipment", "attributes": { "HP": { "type": "int", "value": 50 } } },
    { "name": "Pedang", "category": "Equipment",
      "attributes": { "Attack": { "type": "int", "value": 7 }, "AutoHide": { "type": "bool", "value": true } } }
  ],
  "currencies": [ { "name": "Sorvi Coin" }, { "name": "Gem" } ]
})";

// The player (motor, currency owner, inventory) and a hub with three levels, before its first frame:
// a test adjusts the fields, then calls StartHub().
class HubTest : public ::testing::Test {
protected:
    HubTest() {
        EXPECT_TRUE(engine.GetService<inventory::ItemDatabaseService>().LoadText(kItems, "items.json"));
        motor.staminaRecovery = 0.0f;  // keeps stamina where the tests put it
        hub.inven = runtime::Ref<inventory::Inventory>(&inventory);
        hub.D_ATK = {10, 20, 30};
        hub.D_MATK = {15, 25, 35};
        hub.D_CRITRATE = {5, 6, 7};
        hub.D_CRITDMG = {50, 60, 70};
        hub.MaxHP = {500, 600, 700};
        hub.MaxMana = {300, 400, 500};
        hub.TargetXP = {100, 100, 100};
        hub.ItemTambahan.resize(3);
    }

    // Runs the first frame: the hub binds, loads its level and pushes the totals.
    void StartHub() { engine.StepFrame(); }

    const inventory::ItemDefinition& Def(std::string_view name) {
        const inventory::ItemDefinition* d =
            engine.GetService<inventory::ItemDatabaseService>().FindDefinition(name);
        EXPECT_NE(d, nullptr) << name;
        return *d;
    }

    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    runtime::GameObject& player = engine.CreateObject("Player");
    PlayerMotorSorviDev& motor = player.AddComponent<PlayerMotorSorviDev>();
    inventory::CurrencyOwner& owner = player.AddComponent<inventory::CurrencyOwner>();
    inventory::Inventory& inventory = player.AddComponent<inventory::Inventory>();
    CharacterStatsSorviDev& hub = engine.CreateObject("Stats").AddComponent<CharacterStatsSorviDev>();
};

}  // namespace sorvi::game::testing
