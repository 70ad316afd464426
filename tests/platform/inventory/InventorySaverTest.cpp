/*
 * Checks that an inventory can be written to a text record and rebuilt from it, with the same item
 * IDs, amounts, collections and equipped marks. A restart or a change of scene is played by a
 * second engine, which shares nothing with the first except the record and the item file. The item
 * database has to be loaded into each engine before a record is restored there, because records
 * name definitions and do not contain them. Some records are written by hand to cover entries that
 * cannot be rebuilt.
 */
#include <gtest/gtest.h>

#include "InventoryFixture.h"
#include "platform/inventory/Equipper.h"
#include "platform/inventory/InventorySaver.h"
#include "platform/inventory/ItemCollection.h"
#include "platform/inventory/ItemObject.h"

namespace sorvi::inventory {
namespace {

class InventorySavers : public testing::InventoryTest {
protected:
    // Member initialisers run after the base constructor has registered the classes but before
    // SetUp loads the item database. The inventory is therefore created while no definitions exist
    // yet, and items can be added only in the test bodies.
    Inventory& inv = engine.CreateObject("Player").AddComponent<Inventory>();
    InventorySaver& saver = inv.GetGameObject().AddComponent<InventorySaver>();
};

TEST_F(InventorySavers, ARestartedProgramGetsTheSameItemsUnderTheSameIds) {
    inv.AddItem(Items().CreateItem("Potion"), 3);
    inv.AddItem(Items().CreateItem("Ring"), 1);
    // The IDs are read back from the inventory, since the items passed to AddItem are temporaries
    // that the test does not keep.
    const uint32_t potionId = inv.GetItemInfo(Def("Potion")).item->GetId();
    const uint32_t ringId = inv.GetItemInfo(Def("Ring")).item->GetId();
    const std::string record = saver.SerializeSaveData();

    runtime::Engine restarted;  // a new program with the same item file
    ASSERT_TRUE(restarted.GetService<ItemDatabaseService>().Load(testing::FixturePath("items.json")));
    Inventory& again = restarted.CreateObject("Player").AddComponent<Inventory>();
    InventorySaver& restorer = again.GetGameObject().AddComponent<InventorySaver>();
    restorer.DeserializeAndLoadSaveData(record);

    const ItemDatabaseService& items = restarted.GetService<ItemDatabaseService>();
    const ItemInfo potion = again.GetItemInfo(*items.FindDefinition("Potion"));
    // Stops the test if nothing was restored, because the next lines go through the item pointer.
    ASSERT_FALSE(potion.IsEmpty());
    EXPECT_EQ(potion.item->GetId(), potionId);
    EXPECT_EQ(potion.amount, 3);
    EXPECT_EQ(again.GetItemInfo(*items.FindDefinition("Ring")).item->GetId(), ringId);
    // The new engine has its own ID source, which did not hand out the restored IDs. Restoring
    // must make it skip them, or two different items could share one ID.
    EXPECT_NE(
        restarted.GetService<ItemDatabaseService>().CreateItem(*items.FindDefinition("Potion"))->GetId(),
        potionId)
        << "fresh IDs never repeat a restored one";
}

TEST_F(InventorySavers, RestoreReplacesTheContentsAndSkipsWhatCannotBeRemade) {
    inv.AddItem(Items().CreateItem("Potion"), 2);
    inv.AddItem(Items().CreateItem("Ring"), 1);
    // Of the three entries only the first can be rebuilt: 901 names a definition the database
    // lacks, and 902 names the collection "Bag" while this inventory has only "Main". A bad entry
    // is logged and skipped without stopping the others.
    saver.DeserializeAndLoadSaveData(R"({"Items": {"type": "list", "value": [
        {"ID": {"type": "uint32", "value": 900}, "Definition": {"type": "string", "value": "Potion"},
         "Amount": {"type": "int32", "value": 5}, "Collection": {"type": "string", "value": "Main"}},
        {"ID": {"type": "uint32", "value": 901}, "Definition": {"type": "string", "value": "Unknown"},
         "Amount": {"type": "int32", "value": 1}, "Collection": {"type": "string", "value": "Main"}},
        {"ID": {"type": "uint32", "value": 902}, "Definition": {"type": "string", "value": "Ring"},
         "Amount": {"type": "int32", "value": 1}, "Collection": {"type": "string", "value": "Bag"}}]}})");
    // The result is 5 and not 2 + 5 = 7, so the old potions were removed before the saved ones
    // were added.
    EXPECT_EQ(inv.GetItemAmount(Def("Potion")), 5);
    EXPECT_EQ(inv.GetItemAmount(Def("Ring")), 0) << "the old contents went; the ring's collection is unknown";
    errors.Expect(
        {"inventory: no item definition named \"Unknown\"",
         "Player (InventorySaver): saved collection 'Bag' is not in the inventory; its items are skipped"});
}

TEST_F(InventorySavers, ARecordThatDoesNotRebuildChangesNothing) {
    inv.AddItem(Items().CreateItem("Potion"), 2);
    // "Items" is an int32 here where a list is needed. The record is refused before the inventory
    // is cleared, so a bad save does not cost the player the 2 potions held.
    saver.DeserializeAndLoadSaveData(R"({"Items": {"type": "int32", "value": 1}})");
    EXPECT_EQ(inv.GetItemAmount(Def("Potion")), 2);
}

// A player whose model can show a sword (and, when asked, a ring), as in the overworld.
class EquippedSavers : public testing::InventoryTest {
protected:
    // Plain pointers to components of one engine, which must outlive this struct. equipper stays
    // null for a character made without one, so it needs a check before use.
    struct Character {
        Inventory* inventory = nullptr;
        InventorySaver* saver = nullptr;
        Equipper* equipper = nullptr;
    };

    // Takes the engine as an argument because the tests build characters in several engines, not
    // just the fixture's own.
    static Character MakeCharacter(runtime::Engine& e, bool withEquipper, bool withRing) {
        runtime::GameObject& player = e.CreateObject("Player");
        Character c{&player.AddComponent<Inventory>(), &player.AddComponent<InventorySaver>(), nullptr};
        if (!withEquipper) {
            return c;
        }
        c.equipper = &player.AddComponent<Equipper>();
        for (const char* definition : {"Sword", "Ring"}) {
            // Compares the text through string_view; comparing the two const char pointers
            // directly would compare addresses.
            if (std::string_view(definition) == "Ring" && !withRing) {
                continue;
            }
            runtime::GameObject& model =
                e.CreateObject(std::string(definition) + "Model", &player.GetTransform());
            // Models start hidden, so an active model later on can only be the work of equipping.
            model.SetActive(false);
            model.AddComponent<ItemObject>().definitionName = definition;
        }
        return c;
    }

    // The record the character's saver stores.
    std::string Record(Character& from) { return from.saver->SerializeSaveData(); }

    // Looks the definition up in the database of the inventory's own engine, so the same call
    // works for each engine in a test. The name must exist there, as the result is dereferenced at
    // once.
    std::shared_ptr<Item> Stack(Inventory& inv, std::string_view definition) {
        return inv.GetItemInfo(*inv.GetEngine().GetService<ItemDatabaseService>().FindDefinition(definition))
            .item;
    }
};

TEST_F(EquippedSavers, WhatWasEquippedIsEquippedAgainAfterARestart) {
    Character here = MakeCharacter(engine, true, true);
    here.inventory->AddItem(Items().CreateItem("Sword"), 1);
    here.inventory->AddItem(Items().CreateItem("Ring"), 1);
    here.inventory->AddItem(Items().CreateItem("Potion"), 2);
    // Only the sword is equipped. The ring has a model too but stays in the pack, so the restore
    // has to tell the two apart.
    ASSERT_TRUE(here.equipper->Equip(Stack(*here.inventory, "Sword")));
    const std::string record = Record(here);
    // Matches the exact compact form, without spaces, in which the saver writes the mark.
    EXPECT_NE(record.find(R"("Equipped":{"type":"bool","value":true})"), std::string::npos) << record;

    runtime::Engine restarted;
    ASSERT_TRUE(restarted.GetService<ItemDatabaseService>().Load(testing::FixturePath("items.json")));
    Character again = MakeCharacter(restarted, true, true);
    again.saver->DeserializeAndLoadSaveData(record);
    EXPECT_TRUE(again.equipper->IsEquipped(*Stack(*again.inventory, "Sword")));
    EXPECT_FALSE(again.equipper->IsEquipped(*Stack(*again.inventory, "Ring"))) << "it was in the pack only";
    const auto& items = restarted.GetService<ItemDatabaseService>();
    EXPECT_TRUE(
        again.equipper->FindItemObject(*items.FindDefinition("Sword"))->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(
        again.equipper->FindItemObject(*items.FindDefinition("Ring"))->GetGameObject().IsActiveSelf());
}

// A scene whose character cannot show an item (no equipper at all, or no model for that item) keeps
// the item's mark, so its next save does not take the item off for the scene after it.
TEST_F(EquippedSavers, ACharacterThatCannotShowAnItemKeepsItsMarkForTheNextSave) {
    struct Case {
        const char* name;
        bool withEquipper;
        bool withRing;
    };
    // In the first case the dungeon character can show neither item; in the second it can show the
    // sword but not the ring. Both items must still be marked as equipped when the record from the
    // dungeon is loaded at home.
    for (const Case c : {Case{"no equipper", false, false}, Case{"no model for the ring", true, false}}) {
        SCOPED_TRACE(c.name);
        runtime::Engine overworld;
        ASSERT_TRUE(overworld.GetService<ItemDatabaseService>().Load(testing::FixturePath("items.json")));
        Character first = MakeCharacter(overworld, true, true);
        first.inventory->AddItem(overworld.GetService<ItemDatabaseService>().CreateItem("Sword"), 1);
        first.inventory->AddItem(overworld.GetService<ItemDatabaseService>().CreateItem("Ring"), 1);
        ASSERT_TRUE(first.equipper->Equip(Stack(*first.inventory, "Sword")));
        ASSERT_TRUE(first.equipper->Equip(Stack(*first.inventory, "Ring")));

        runtime::Engine dungeon;
        ASSERT_TRUE(dungeon.GetService<ItemDatabaseService>().Load(testing::FixturePath("items.json")));
        Character there = MakeCharacter(dungeon, c.withEquipper, c.withRing);
        // The record passes through three engines: written in the overworld, loaded and written
        // again in the dungeon, then loaded at home.
        there.saver->DeserializeAndLoadSaveData(Record(first));
        if (there.equipper != nullptr) {
            EXPECT_TRUE(there.equipper->IsEquipped(*Stack(*there.inventory, "Sword")));
            // The ring is not equipped here, yet its mark must survive. The next record can
            // therefore not be built from the equipper's state alone.
            EXPECT_FALSE(there.equipper->IsEquipped(*Stack(*there.inventory, "Ring")));
        }
        const std::string record = Record(there);

        runtime::Engine back;
        ASSERT_TRUE(back.GetService<ItemDatabaseService>().Load(testing::FixturePath("items.json")));
        // Home has an equipper and both models, so an item missing there means its mark was lost
        // on the way.
        Character home = MakeCharacter(back, true, true);
        home.saver->DeserializeAndLoadSaveData(record);
        EXPECT_TRUE(home.equipper->IsEquipped(*Stack(*home.inventory, "Sword")));
        EXPECT_TRUE(home.equipper->IsEquipped(*Stack(*home.inventory, "Ring")));
    }
}

TEST_F(EquippedSavers, ARecordWrittenBeforeTheEquippedMarkRestoresWithNothingEquipped) {
    Character c = MakeCharacter(engine, true, true);
    // The entry has no "Equipped" field. That counts as not equipped and does not make the record
    // fail, so older records stay loadable.
    c.saver->DeserializeAndLoadSaveData(R"({"Items": {"type": "list", "value": [
        {"ID": {"type": "uint32", "value": 900}, "Definition": {"type": "string", "value": "Sword"},
         "Amount": {"type": "int32", "value": 1}, "Collection": {"type": "string", "value": "Main"}}]}})");
    ASSERT_NE(Stack(*c.inventory, "Sword"), nullptr);
    EXPECT_EQ(Stack(*c.inventory, "Sword")->GetId(), 900u);
    EXPECT_FALSE(c.equipper->IsEquipped(*Stack(*c.inventory, "Sword")));
    // The next save writes the mark out as false, so the record has the field from then on.
    EXPECT_NE(Record(c).find(R"("Equipped":{"type":"bool","value":false})"), std::string::npos);
}

}  // namespace
}  // namespace sorvi::inventory
