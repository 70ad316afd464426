/*
 * Checks that a hotbar's slots can be written to a save record and put back. The saver shares an
 * object with its Hotbar, whose slots refer to items held in the player's Inventory.
 * SerializeSaveData turns the occupied slots into a list of entries, which the tests rebuild
 * through the saver's Layout to inspect, and DeserializeAndLoadSaveData fills the slots from such
 * a record. The object stays inactive until the saver's key is set.
 */
#include <gtest/gtest.h>

#include "InventoryFixture.h"
#include "platform/inventory/HotbarSaver.h"
#include "platform/inventory/IDAmountIndexSaveData.h"
#include "platform/inventory/Inventory.h"
#include "platform/save/RecordCodec.h"
#include "platform/save/SaveManager.h"

namespace sorvi::inventory {
namespace {

// Returns the same object, so a member initializer can deactivate it before later initializers add
// components to it.
runtime::GameObject& Inactive(runtime::GameObject& object) {
    object.SetActive(false);
    return object;
}

class HotbarSavers : public testing::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        inv.AddItem(Items().CreateItem("Potion"), 3);
        inv.AddItem(Items().CreateItem("Ring"), 1);
        hotbar.inventory = &inv;
        saver.key = "hotbar";
        hotbarObject.SetActive(true);  // registers with its key, as a loaded scene would
        // The infos are taken after the items are added, so they carry the held amounts: 3 potions
        // and 1 ring.
        potion = inv.GetItemInfo(Def("Potion"));
        ring = inv.GetItemInfo(Def("Ring"));
    }

    Inventory& inv = engine.CreateObject("Player").AddComponent<Inventory>();
    // The next two members add their components to this object, so it must stay declared before
    // them.
    runtime::GameObject& hotbarObject = Inactive(engine.CreateObject("Item Hotbar"));
    Hotbar& hotbar = hotbarObject.AddComponent<Hotbar>();
    HotbarSaver& saver = hotbarObject.AddComponent<HotbarSaver>();
    ItemInfo potion;
    ItemInfo ring;
};

TEST_F(HotbarSavers, WritesOneEntryPerOccupiedSlotInAscendingOrder) {
    hotbar.AddItem(ring, 3);
    hotbar.AddItem(potion, 0);
    const save::RebuildResult rebuilt = save::RebuildRecord(saver.SerializeSaveData(), HotbarSaver::Layout());
    ASSERT_TRUE(rebuilt.record) << rebuilt.error;
    const save::RecordList& entries = rebuilt.record->GetList("ItemIDAmounts");
    ASSERT_EQ(entries.size(), 2u);
    // The ring went into slot 3 first and the potion into slot 0 second, yet the potion comes
    // first: entries follow the slot index, not the order of adding.
    const IDAmountIndexSaveData first = IDAmountIndexSaveData::FromRecord(entries[0]);
    const IDAmountIndexSaveData second = IDAmountIndexSaveData::FromRecord(entries[1]);
    EXPECT_EQ(first.ID, potion.item->GetId());
    EXPECT_EQ(first.Amount, 3);
    EXPECT_EQ(first.Index, 0);
    EXPECT_EQ(first.Collection, "Main");
    EXPECT_EQ(second.Index, 3);
    EXPECT_EQ(entries[0].Fields()[0].name, "ID") << "fields in the record's order";
    EXPECT_EQ(entries[0].Fields()[3].name, "Collection");
}

TEST_F(HotbarSavers, AnEmptyHotbarStoresAnEmptyList) {
    const save::RebuildResult rebuilt = save::RebuildRecord(saver.SerializeSaveData(), HotbarSaver::Layout());
    ASSERT_TRUE(rebuilt.record) << rebuilt.error;
    EXPECT_TRUE(rebuilt.record->GetList("ItemIDAmounts").empty());
}

TEST_F(HotbarSavers, RestorePutsTheSlotsBackThroughTheSaveManager) {
    hotbar.AddItem(ring, 3);
    hotbar.AddItem(potion, 0);
    auto& manager = engine.GetService<save::SaveManager>();
    ASSERT_TRUE(manager.Store(saver));
    const std::string* record = manager.FindRecord(saver.FullKey());
    ASSERT_NE(record, nullptr);
    // The full key joins the object's name, the class name and the key field with underscores, so
    // a change to any of them makes an older record unfindable.
    EXPECT_EQ(saver.FullKey(), "Item Hotbar_HotbarSaver_hotbar");

    const auto before = hotbar.SlotRecords();
    // Both slots are emptied first, so the final comparison can hold only if the record itself
    // refills them.
    hotbar.ClearSlot(0);
    hotbar.ClearSlot(3);
    saver.DeserializeAndLoadSaveData(*record);
    EXPECT_EQ(hotbar.SlotRecords(), before);
}

TEST_F(HotbarSavers, ARecordThatDoesNotRebuildChangesNothing) {
    hotbar.AddItem(potion, 2);
    const auto before = hotbar.SlotRecords();
    // An int32 stands where the list belongs. The slots must stay as they were, so the refusal has
    // to come before any slot is cleared.
    saver.DeserializeAndLoadSaveData(R"({"ItemIDAmounts": {"type": "int32", "value": 3}})");
    EXPECT_EQ(hotbar.SlotRecords(), before);
}

}  // namespace
}  // namespace sorvi::inventory
