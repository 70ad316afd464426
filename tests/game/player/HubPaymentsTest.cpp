/*
 * Covers what other systems do to the player through the hub: paying gold, moving items, changing
 * health and stamina, reading an item's attributes and handing out quest rewards. Each operation
 * is called on a started hub, and its effect is read back from the motor, the currency owner, the
 * inventory or the save database. Tests of a missing partner remove it before the first frame or
 * clear the reference, then expect an error line and no crash. The gold tests attach a real
 * database in a temporary directory, since paying gold also writes the save; the other tests run
 * without one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "HubFixture.h"
#include "common/CaseName.h"
#include "game/player/CharacterStatsSorviDev.h"
#include "game/player/PlayerReflection.h"
#include "platform/inventory/InventorySaver.h"
#include "platform/inventory/ItemObject.h"
#include "platform/quest/MessageSystem.h"
#include "platform/quest/QuestSystem.h"
#include "platform/reflect/Registry.h"
#include "platform/save/SaveManager.h"
#include "platform/storage/Database.h"
#include "platform/storage/StorageService.h"
#include "platform/storage/TempDir.h"

namespace sorvi::game {
namespace {

using testing::HubTest;

// --- Gold ---------------------------------------------------------------------------------------

class Gold : public HubTest {
protected:
    // The database is attached before any test pays gold, because the payment writes slot 0 at
    // once. The saver component is what puts the player's inventory into that slot.
    Gold() {
        database = storage::Database::OpenInDirectory(dir.Path(), engine.GetLog());
        engine.GetService<storage::StorageService>().Attach(database);
        player.AddComponent<inventory::InventorySaver>();  // registers as "Player_InventorySaver_"
    }
    // Reads the slot from the database and not from the save manager's memory, so an entry found
    // here has really been written. ReadGroup must also succeed for a slot that holds nothing yet,
    // where the map stays empty.
    std::map<std::string, std::string> Slot0() {
        std::map<std::string, std::string> data;
        EXPECT_TRUE(database->ReadGroup(save::SaveManager::SlotGroup(0), data).Ok());
        return data;
    }

    sorvi::testing::TempDir dir;
    std::shared_ptr<storage::Database> database;
};

// Gold is held twice, as a currency and as a coin item, and both must grow by the same amount. The
// save has to come after the payment: written earlier, the stored inventory would not contain the
// coins.
TEST_F(Gold, PaysTheCurrencyAndTheCoinItemThenWritesTheInventorySave) {
    StartHub();
    ASSERT_TRUE(Slot0().empty());
    hub.FungsiTambahGold(25);
    EXPECT_DOUBLE_EQ(owner.GetAmount("Sorvi Coin"), 25.0);
    EXPECT_EQ(inventory.GetItemAmount(Def("Sorvi Coin")), 25);
    const auto slot = Slot0();
    ASSERT_EQ(slot.count("Player_InventorySaver_"), 1u);
    EXPECT_NE(slot.at("Player_InventorySaver_").find("\"Sorvi Coin\""), std::string::npos)
        << "the stored inventory already holds the coins: " << slot.at("Player_InventorySaver_");
    hub.FungsiTambahGold(5);
    EXPECT_DOUBLE_EQ(owner.GetAmount("Sorvi Coin"), 30.0);
    EXPECT_EQ(inventory.GetItemAmount(Def("Sorvi Coin")), 30);
    EXPECT_DOUBLE_EQ(owner.GetAmount("Gem"), 0.0);
}

TEST_F(Gold, WithoutACurrencyOwnerTheItemAndTheSaveStillHappen) {
    // Removed before the first frame, so the start finds no owner to bind and hub.Owner stays
    // empty.
    engine.Destroy(owner);
    StartHub();
    ASSERT_FALSE(hub.Owner);
    hub.FungsiTambahGold(7);
    errors.Expect({"Stats (CharacterStatsSorviDev): FungsiTambahGold(7) has no currency Owner to pay"});
    EXPECT_EQ(inventory.GetItemAmount(Def("Sorvi Coin")), 7);
    EXPECT_EQ(Slot0().count("Player_InventorySaver_"), 1u);
}

// --- Items --------------------------------------------------------------------------------------

TEST_F(HubTest, ItemsGoInAndOutByDefinitionNameAndAreCounted) {
    StartHub();
    hub.FungsiTambahItem("Potion", 3);
    EXPECT_EQ(hub.CheckItemExist("Potion"), 3);
    hub.FungsiKurangItem("Potion", 2);
    EXPECT_EQ(hub.CheckItemExist("Potion"), 1);
    // Asks for five while one is left. The count stops at 0 and no error is reported, so taking
    // too many is a valid call.
    hub.FungsiKurangItem("Potion", 5);
    EXPECT_EQ(hub.CheckItemExist("Potion"), 0);
    EXPECT_EQ(hub.CheckItemExist("Ring"), 0) << "never held";
    errors.ExpectNone();
    EXPECT_EQ(engine.GetService<save::SaveManager>().SlotData().size(), 0u) << "items alone save nothing";
}

TEST_F(HubTest, NamesWithoutADefinitionAreReportedAndChangeNothing) {
    StartHub();
    hub.FungsiTambahItem("Potion", 2);
    hub.FungsiTambahItem("Elixir", 2);
    hub.FungsiKurangItem("Elixir", 1);
    EXPECT_EQ(hub.CheckItemExist("Elixir"), 0);
    // One line each for the add, the removal and the count, in which the unknown name comes back
    // as 0.
    errors.Expect(std::vector<std::string>(3, "inventory: no item definition named \"Elixir\""));
    EXPECT_EQ(inventory.GetItemAmount(Def("Potion")), 2);
}

// The inventory is a reference set on the hub, not something the start looks up on the player:
// with inven cleared, the player's own inventory is not used in its place.
TEST_F(HubTest, WithoutAnInventoryTheItemOperationsAreReported) {
    hub.inven = nullptr;
    StartHub();
    hub.FungsiTambahItem("Potion", 1);
    errors.Expect({"Stats (CharacterStatsSorviDev): FungsiTambahItem needs inven, which is not set"});
    EXPECT_EQ(hub.CheckItemExist("Potion"), 0);
    errors.ExpectWith({"CheckItemExist needs inven"});
    hub.FungsiKurangItem("Potion", 1);
    errors.ExpectWith({"FungsiKurangItem needs inven"});
}

// --- Health and stamina -------------------------------------------------------------------------

struct StaminaCase {
    float current;
    int32_t add;
    float want;
};

class AddStamina : public HubTest, public ::testing::WithParamInterface<StaminaCase> {};

// The current value is cut to a whole number before the addition: 37.9 becomes 37 and then 47, not
// 47.9. Adding 0 therefore still turns 0.5 into 0. The result is held between 0 and the maximum of
// 100, so 99 + 10 gives 100 and 20 - 30 gives 0.
TEST_P(AddStamina, DropsTheFractionThenAddsWithinTheMaximum) {
    StartHub();
    motor.currentStamina = GetParam().current;
    hub.PlayerTambahStamina(GetParam().add);
    EXPECT_FLOAT_EQ(motor.CurrentStamina(), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Table, AddStamina,
                         ::testing::Values(StaminaCase{37.9f, 10, 47.0f}, StaminaCase{99.5f, 10, 100.0f},
                                           StaminaCase{0.5f, 0, 0.0f}, StaminaCase{20.7f, -30, 0.0f}),
                         [](const auto& info) {
                             // The text contains dots, spaces and perhaps a minus sign, which
                             // GoogleTest does not accept in a parameter name, so it goes through
                             // CaseName first.
                             return sorvi::testing::CaseName(::testing::PrintToString(info.param.current) +
                                                             " plus " + std::to_string(info.param.add));
                         });

TEST_F(HubTest, AddedHealthIsClampedAndReachingZeroKills) {
    motor.currentHealth = 50.0f;
    StartHub();
    hub.PlayerTambahDarah(30);
    EXPECT_FLOAT_EQ(motor.CurrentHealth(), 80.0f);
    hub.PlayerTambahDarah(500);
    EXPECT_FLOAT_EQ(motor.CurrentHealth(), 100.0f);
    EXPECT_FALSE(motor.IsDead());
    hub.PlayerTambahDarah(-1000);
    EXPECT_FLOAT_EQ(motor.CurrentHealth(), 0.0f);
    EXPECT_TRUE(motor.IsDead());
}

// The equipment bonus is set before the start, so the maximum is already 150 when the delayed
// value of 500 arrives and is clamped to it.
TEST_F(HubTest, ADelayedHealthSetTakesEffectAt0Point2SecondsAndNotBefore) {
    motor.currentHealth = 10.0f;
    hub.ItemTambahan[0].Add_On_HP = 50;
    StartHub();
    const double start = engine.GetTime().NowPrecise();
    hub.SetDarahPlayer(500);
    // Checks each frame up to 0.19 s, so a set that came too early fails here. The 0.03 s that
    // follow take the clock beyond the delay of 0.2 s.
    while (engine.GetTime().NowPrecise() - start < 0.19) {
        engine.StepFrame();
        ASSERT_FLOAT_EQ(motor.CurrentHealth(), 10.0f) << "at " << engine.GetTime().NowPrecise() - start;
    }
    engine.RunSeconds(0.03f);
    EXPECT_FLOAT_EQ(motor.CurrentHealth(), 150.0f) << "clamped to the maximum";
}

TEST_F(HubTest, TwoDelayedSetsBothTakeEffectInTheOrderOfTheirWaits) {
    StartHub();
    hub.SetStaminaPlayer(40);
    engine.RunSeconds(0.1f);
    hub.SetStaminaPlayer(70);
    engine.RunSeconds(0.12f);
    EXPECT_FLOAT_EQ(motor.CurrentStamina(), 40.0f);
    engine.RunSeconds(0.1f);
    EXPECT_FLOAT_EQ(motor.CurrentStamina(), 70.0f);
    hub.SetStaminaPlayer(-5);
    engine.RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(motor.CurrentStamina(), 0.0f);
}

TEST_F(HubTest, HealthAndStaminaOperationsWithoutAMotorAreReported) {
    engine.Destroy(player);
    StartHub();
    hub.PlayerTambahDarah(5);
    errors.ExpectWith({"PlayerTambahDarah needs Player"});
    hub.SetStaminaPlayer(5);
    // Runs past the 0.2 s delay before the check, so a report made only when the wait ends is
    // caught as well.
    engine.RunSeconds(0.3f);
    errors.ExpectWith({"SetStaminaPlayer needs Player"});
}

// --- AmbilData ----------------------------------------------------------------------------------

TEST_F(HubTest, AmbilDataReadsTheItemsAttributeIncludingItsCategorys) {
    auto& object = engine.CreateObject("Stat item").AddComponent<inventory::ItemObject>();
    object.SetItem(engine.GetService<inventory::ItemDatabaseService>().CreateItem("Pedang"));
    hub.PlayerObject = runtime::Ref<inventory::ItemObject>(&object);
    StartHub();
    EXPECT_EQ(hub.AmbilData("Attack"), 7);
    EXPECT_EQ(hub.AmbilData("IDKategori"), 1) << "from the category";
    errors.ExpectNone();
}

// A result of 0 alone cannot be told from an attribute whose value is 0; the error line makes the
// difference. An attribute of the wrong type, an object that holds no item and a missing object
// are each reported too.
TEST_F(HubTest, AmbilDataOfAMissingAttributeOrItemIsZeroWithAnErrorLine) {
    auto& object = engine.CreateObject("Stat item").AddComponent<inventory::ItemObject>();
    object.SetItem(engine.GetService<inventory::ItemDatabaseService>().CreateItem("Pedang"));
    hub.PlayerObject = runtime::Ref<inventory::ItemObject>(&object);
    StartHub();
    EXPECT_EQ(hub.AmbilData("MAtk"), 0);
    errors.ExpectWith({"AmbilData(\"MAtk\")"});
    EXPECT_EQ(hub.AmbilData("AutoHide"), 0) << "a bool is not an integer";
    errors.ExpectWith({"AmbilData(\"AutoHide\")"});
    object.SetItem(nullptr);
    EXPECT_EQ(hub.AmbilData("Attack"), 0);
    errors.ExpectWith({"holds no item"});
    hub.PlayerObject = nullptr;
    EXPECT_EQ(hub.AmbilData("Attack"), 0);
    errors.ExpectWith({"needs PlayerObject"});
}

// --- Quest rewards ------------------------------------------------------------------------------

TEST_F(HubTest, TheQuestRewardActionsPayThroughTheHub) {
    RegisterPlayer(engine.GetService<reflect::Registry>());
    StartHub();
    quest::QuestDefinition quest;
    quest.id = "slime";
    // A target count of 1 lets the single message sent below complete the quest and pay both
    // rewards.
    quest.counters.push_back({"kill", std::nullopt, 1});
    // The amount loses its fraction, so 12.75 pays 12. The named currency is ignored: the hub pays
    // Sorvi Coin, as currency and as item.
    quest.rewards.push_back({quest::RewardKind::AddCurrency, "Gem", 12.75, "Chest", "", ""});
    quest.rewards.push_back({quest::RewardKind::AddItem, "Potion", 2.0, "", "Bank", "Bag"});
    ASSERT_TRUE(engine.GetService<quest::QuestSystem>().Add({quest}));
    engine.GetService<quest::MessageSystem>().Send("kill");
    EXPECT_DOUBLE_EQ(owner.GetAmount("Sorvi Coin"), 12.0)
        << "gold is paid whatever currency the action names";
    EXPECT_DOUBLE_EQ(owner.GetAmount("Gem"), 0.0);
    EXPECT_EQ(inventory.GetItemAmount(Def("Sorvi Coin")), 12);
    EXPECT_EQ(hub.CheckItemExist("Potion"), 2) << "into the hub's inventory, whatever the action names";
    // The gold payment tries to save and this fixture has no database attached. The failed write
    // is reported, but the coins and potions already given stay.
    errors.Expect({"Save slot 0 was not written: no save database is open"});
}

TEST_F(HubTest, AQuestRewardWithoutAHubOrWithAnAmountOutOfRangeIsNotPaid) {
    RegisterPlayer(engine.GetService<reflect::Registry>());
    StartHub();
    quest::QuestDefinition quest;
    quest.id = "huge";
    quest.counters.push_back({"kill", std::nullopt, 1});
    // 1e12 is far above 2147483647, the largest 32-bit amount. The reward is refused as a whole
    // instead of being clamped or wrapped.
    quest.rewards.push_back({quest::RewardKind::AddCurrency, "Sorvi Coin", 1e12, "", "", ""});
    ASSERT_TRUE(engine.GetService<quest::QuestSystem>().Add({quest}));
    engine.GetService<quest::MessageSystem>().Send("kill");
    errors.Expect(
        {"quest reward (add currency \"Sorvi Coin\"): the amount 1000000000000.000000 is not a 32-bit "
         "whole amount; the reward is not paid"});
    EXPECT_DOUBLE_EQ(owner.GetAmount("Sorvi Coin"), 0.0);

    engine.Destroy(hub.GetGameObject());
    engine.StepFrame();
    // The same definition is reused under a new id, and its counter still waits for the same
    // message. Only one error line is expected afterwards, so the finished quest does not try to
    // pay again.
    quest.id = "later";
    quest.rewards = {{quest::RewardKind::AddItem, "Potion", 1.0, "", "", ""}};
    ASSERT_TRUE(engine.GetService<quest::QuestSystem>().Add({quest}));
    engine.GetService<quest::MessageSystem>().Send("kill");
    errors.Expect({"quest reward (add item \"Potion\") ignored: no CharacterStatsSorviDev is published"});
    // The player and its inventory still exist, but item rewards reach them only through the
    // published hub, so nothing is added.
    EXPECT_EQ(inventory.GetItemAmount(Def("Potion")), 0);
}

}  // namespace
}  // namespace sorvi::game
