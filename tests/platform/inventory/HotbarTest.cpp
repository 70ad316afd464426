/*
 * Checks the Hotbar, a fixed row of slots, each empty or holding an ItemInfo for something in an
 * Inventory. AddItem and RemoveItem change a slot, SlotRecords and RestoreSlots turn the row into
 * plain records and back, and Refresh brings the slots up to date with the inventory. A slot holds
 * a snapshot, so its amount goes stale until Refresh, while its identity is the item itself. Bad
 * indexes and unusable records are refused one by one with a logged line, leaving the rest of the
 * row working.
 */
#include <gtest/gtest.h>

#include "InventoryFixture.h"
#include "platform/inventory/Hotbar.h"
#include "platform/inventory/Inventory.h"

namespace sorvi::inventory {
namespace {

class Hotbars : public testing::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        inv.AddItem(Items().CreateItem("Potion"), 3);
        inv.AddItem(Items().CreateItem("Ring"), 1);
        hotbar.inventory = &inv;
        // These snapshots come after the adds and carry amounts 3 and 1; later changes to the
        // inventory do not reach them.
        potion = inv.GetItemInfo(Def("Potion"));
        ring = inv.GetItemInfo(Def("Ring"));
    }

    Inventory& inv = engine.CreateObject("Player").AddComponent<Inventory>();
    Hotbar& hotbar = engine.CreateObject("Item Hotbar").AddComponent<Hotbar>();
    ItemInfo potion;
    ItemInfo ring;
};

TEST_F(Hotbars, StartsWithEmptySlots) {
    EXPECT_EQ(hotbar.SlotCount(), 8);
    for (int32_t i = 0; i < 8; ++i) {
        // Valid indexes run from 0 to 7.
        EXPECT_TRUE(hotbar.GetItemAt(i).IsEmpty());
    }
    EXPECT_TRUE(hotbar.SlotRecords().empty());
}

TEST_F(Hotbars, AddPutsTheInfoInThatSlotAndReplacesWhatWasThere) {
    EXPECT_TRUE(hotbar.AddItem(potion, 2));
    EXPECT_TRUE(hotbar.GetItemAt(2).SameItem(potion));
    EXPECT_EQ(hotbar.GetItemAt(2).amount, 3);
    EXPECT_TRUE(hotbar.GetItemAt(1).IsEmpty());
    EXPECT_TRUE(hotbar.AddItem(ring, 2));
    EXPECT_TRUE(hotbar.GetItemAt(2).SameItem(ring));
    EXPECT_TRUE(hotbar.AddItem(ItemInfo{}, 2)) << "the empty info empties a slot";
    EXPECT_TRUE(hotbar.GetItemAt(2).IsEmpty());
}

TEST_F(Hotbars, RemoveEmptiesOnlyASlotHoldingThatItem) {
    hotbar.AddItem(potion, 5);
    EXPECT_FALSE(hotbar.RemoveItem(ring, 5)) << "the slot holds another item";
    EXPECT_TRUE(hotbar.GetItemAt(5).SameItem(potion));
    EXPECT_FALSE(hotbar.RemoveItem(potion, 4)) << "slot 4 is empty";
    // The empty info matches no slot, so it cannot be used to clear slot 5; the next removal still
    // finds the potion there.
    EXPECT_FALSE(hotbar.RemoveItem(ItemInfo{}, 5));
    // A fresh info on the same item (another amount) matches: slots compare items, not snapshots.
    ItemInfo later = inv.GetItemInfo(Def("Potion"));
    later.amount = 1;
    EXPECT_TRUE(hotbar.RemoveItem(later, 5));
    EXPECT_TRUE(hotbar.GetItemAt(5).IsEmpty());
    // Removing the wrong item or from an empty slot is an ordinary false, unlike an index outside
    // the row, which logs an error.
    errors.ExpectNone();
}

TEST_F(Hotbars, SlotsOutsideTheRowAreRefusedWithAnError) {
    // -1 and 8 sit just outside the valid range 0 to 7, and 100 is far past it. Each of the three
    // calls must log its own line; GetItemAt has no result to fail with, so it returns the empty
    // info.
    for (int32_t slot : {-1, 8, 100}) {
        EXPECT_FALSE(hotbar.AddItem(potion, slot));
        EXPECT_FALSE(hotbar.RemoveItem(potion, slot));
        EXPECT_TRUE(hotbar.GetItemAt(slot).IsEmpty());
        const std::string at = " ignored: index " + std::to_string(slot) + " is outside the slots (length 8)";
        errors.Expect({"Item Hotbar (Hotbar): AddItem" + at, "Item Hotbar (Hotbar): RemoveItem" + at,
                       "Item Hotbar (Hotbar): GetItemAt" + at});
    }
}

TEST_F(Hotbars, RecordsListOccupiedSlotsInAscendingOrder) {
    hotbar.AddItem(ring, 3);
    hotbar.AddItem(potion, 0);
    const std::vector<HotbarSlotRecord> records = hotbar.SlotRecords();
    ASSERT_EQ(records.size(), 2u);
    // The fields are item id, amount, slot index and collection: the potion is 3 pieces in slot 0,
    // the ring 1 piece in slot 3, although the ring was added first.
    EXPECT_EQ(records[0], (HotbarSlotRecord{potion.item->GetId(), 3, 0, "Main"}));
    EXPECT_EQ(records[1], (HotbarSlotRecord{ring.item->GetId(), 1, 3, "Main"}));
}

TEST_F(Hotbars, RestorePutsRecordsBackByItemId) {
    hotbar.AddItem(ring, 3);
    hotbar.AddItem(potion, 0);
    const auto records = hotbar.SlotRecords();
    Hotbar& other = engine.CreateObject("ItemHotbarKonti").AddComponent<Hotbar>();
    other.inventory = &inv;
    other.AddItem(ring, 7);  // replaced by the restore
    // The result counts the records placed. Restoring replaces the whole row, so the ring in slot
    // 7, which no record mentions, is gone afterwards.
    EXPECT_EQ(other.RestoreSlots(records), 2);
    EXPECT_EQ(other.SlotRecords(), records);
    EXPECT_TRUE(other.GetItemAt(7).IsEmpty());
    // A record carries no inventory; the restored info gets the one the hotbar points at.
    EXPECT_EQ(other.GetItemAt(0).inventory.Get(), &inv);
}

TEST_F(Hotbars, RestoreSkipsRecordsThatCannotBePlaced) {
    const uint32_t id = potion.item->GetId();
    const std::vector<HotbarSlotRecord> records = {
        {id, 3, 1, "Main"},      // placed
        {id, 3, 1, "Main"},      // the slot is given twice
        {id, 3, 9, "Main"},      // outside the row
        {id, 3, 2, "Bag"},       // no such collection
        {424242, 1, 4, "Main"},  // no such item
    };
    // One of the five records is placed; a bad one does not stop those after it. The expected
    // lines spell the potion's id as 1, so they depend on the id that the first item created in
    // SetUp gets.
    EXPECT_EQ(hotbar.RestoreSlots(records), 1);
    errors.Expect({
        "Item Hotbar (Hotbar): saved slot 1 (item 1 in \"Main\") not restored: the slot is given twice",
        "Item Hotbar (Hotbar): saved slot 9 (item 1 in \"Main\") not restored: the slot is outside the row",
        "Item Hotbar (Hotbar): saved slot 2 (item 1 in \"Bag\") not restored: the inventory has no such "
        "collection",
    });
    // This line is looked up in the log instead of among the errors, because a missing item is
    // reported as a warning.
    EXPECT_TRUE(engine.GetLog().Contains(
        "Item Hotbar (Hotbar): saved slot 4 (item 424242 in \"Main\") not restored: the "
        "collection no longer holds that item"))
        << "an item used up after the save is only a warning";
    EXPECT_TRUE(hotbar.GetItemAt(1).SameItem(potion));

    Hotbar& orphan = engine.CreateObject("Loose").AddComponent<Hotbar>();
    // Without an inventory no record can be resolved, so even the valid first one fails and there
    // are as many errors as records, five.
    EXPECT_EQ(orphan.RestoreSlots(records), 0);
    errors.ExpectWith(std::vector<std::string>(records.size(), "not restored: the hotbar has no inventory"));
}

TEST_F(Hotbars, RefreshFollowsTheInventory) {
    hotbar.AddItem(potion, 0);
    hotbar.AddItem(ring, 1);
    // This is a second potion item, yet it stacks with the first: 3 + 2 = 5 under the same
    // definition. Removing the one ring leaves none, so its slot has nothing left to show.
    inv.AddItem(Items().CreateItem("Potion"), 2);
    inv.RemoveItem(Def("Ring"), 1);
    EXPECT_EQ(hotbar.GetItemAt(0).amount, 3) << "slots keep what they were given until refreshed";
    hotbar.Refresh();
    EXPECT_EQ(hotbar.GetItemAt(0).amount, 5);
    EXPECT_TRUE(hotbar.GetItemAt(1).IsEmpty()) << "the ring is no longer held";
    EXPECT_EQ(hotbar.SlotRecords().size(), 1u);
}

TEST_F(Hotbars, FoundByTheirObjectsName) {
    EXPECT_EQ(Hotbar::Find(engine, "Item Hotbar"), &hotbar);
    EXPECT_EQ(Hotbar::Find(engine, "Nowhere"), nullptr);
    errors.ExpectWith({"no hotbar on a scene object named \"Nowhere\""});
}

TEST_F(Hotbars, ACopiedHotbarPointsAtTheCopiedInventory) {
    runtime::GameObject& original = engine.CreateTemplate("Bar");
    Inventory& own = original.AddComponent<Inventory>();
    original.AddComponent<Hotbar>().inventory = &own;
    // The first hotbar points at an inventory inside the template, the second at one outside it.
    // Instantiating must redirect the first to the copy's own inventory, or the copied bar would
    // show the template's items.
    original.AddComponent<Hotbar>().inventory = &inv;  // outside the copied tree: kept
    runtime::GameObject& copy = engine.Instantiate(original);
    const auto bars = copy.GetComponents<Hotbar>();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0]->inventory.Get(), copy.GetComponent<Inventory>());
    EXPECT_EQ(bars[1]->inventory.Get(), &inv);
    EXPECT_TRUE(bars[0]->GetItemAt(0).IsEmpty()) << "a copy starts empty";
}

TEST_F(Hotbars, SlotCountIsDesignerSet) {
    Hotbar& small = engine.CreateObject("Small").AddComponent<Hotbar>();
    // Set before the row is first used, since the row is built once. With a count of 2 the valid
    // indexes are 0 and 1, so index 2 is refused.
    small.slotCount = 2;
    EXPECT_EQ(small.SlotCount(), 2);
    EXPECT_FALSE(small.AddItem(potion, 2));
    Hotbar& none = engine.CreateObject("None").AddComponent<Hotbar>();
    none.slotCount = -4;
    // A negative count gives an empty row without an error; the one line expected below belongs to
    // the small bar.
    EXPECT_EQ(none.SlotCount(), 0);
    errors.Expect({"Small (Hotbar): AddItem ignored: index 2 is outside the slots (length 2)"});
}

// The count sizes the row's memory, so it has a bound: past it the row has no slots, with one error
// line naming the hotbar and the count, however the count was set.
TEST_F(Hotbars, SlotCountPastTheBoundGivesNoSlotsAndOneError) {
    struct Case {
        int32_t count;
        int32_t slots;
        bool refused;
    };
    // The cases are the largest count allowed, the first one past it, and the largest int32_t,
    // which must be refused before any memory is sized from it.
    const Case cases[] = {{Hotbar::kMaxSlots, Hotbar::kMaxSlots, false},
                          {Hotbar::kMaxSlots + 1, 0, true},
                          {2147483647, 0, true}};
    for (const Case& c : cases) {
        // The log is compared as a whole below, so lines from an earlier case must not remain in
        // it.
        engine.GetLog().Clear();
        Hotbar& bar = engine.CreateObject("Wide").AddComponent<Hotbar>();
        bar.slotCount = c.count;
        EXPECT_EQ(bar.SlotCount(), c.slots) << c.count;
        // Asking again must give the same count without a second error line; the comparison with a
        // one-line log below would catch a repeat.
        EXPECT_EQ(bar.SlotCount(), c.slots) << "built once: " << c.count;
        if (c.refused) {
            EXPECT_EQ(
                engine.GetLog().Texts(),
                (std::vector<std::string>{"Wide (Hotbar): slotCount " + std::to_string(c.count) +
                                          " is more than the 256 slots a hotbar can have; the row has no "
                                          "slots"}));
            errors.Expect({"Wide (Hotbar): slotCount " + std::to_string(c.count) +
                           " is more than the 256 slots a hotbar can have; the row has no slots"});
        } else {
            EXPECT_TRUE(engine.GetLog().Lines().empty()) << c.count;
        }
    }
}

}  // namespace
}  // namespace sorvi::inventory
