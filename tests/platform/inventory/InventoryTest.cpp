/*
 * Pins down the rules for adding, counting, finding and removing items in an inventory and its
 * named collections. Adding goes to the main collection, while counting and removing by definition
 * look through all collections, the main one first. Items of the same definition share a stack
 * unless the definition is unique or the item has values of its own. Refused calls leave the
 * contents as they were and log an error, which the tests check along with the return value.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "InventoryFixture.h"
#include "platform/inventory/Inventory.h"

namespace sorvi::inventory {
namespace {

class InventoryContents : public testing::InventoryTest {
protected:
    Inventory& inv = engine.CreateObject("Player").AddComponent<Inventory>();
};

// "Big Potion" derives from "Potion": what is held of one never counts as the other.
TEST_F(InventoryContents, ExactDefinitionInfoIgnoresDerivedDefinitions) {
    ASSERT_TRUE(inv.AddItem(Items().CreateItem("Big Potion"), 2));
    EXPECT_TRUE(inv.GetItemInfo(Def("Potion")).IsEmpty()) << "a derived item is not an item of its parent";
    // The same question with inherited definitions allowed finds the Big Potion, so the empty
    // answer above comes from exact matching and not from a missing item.
    EXPECT_FALSE(inv.GetItemInfo(Def("Potion"), /*includeInherited=*/true).IsEmpty());
    const ItemInfo big = inv.GetItemInfo(Def("Big Potion"));
    ASSERT_FALSE(big.IsEmpty());
    EXPECT_EQ(big.item->GetName(), "Big Potion");
    EXPECT_EQ(big.amount, 2);
    EXPECT_EQ(big.collection, "Main");
    EXPECT_EQ(big.inventory.Get(), &inv);
}

TEST_F(InventoryContents, AmountsCountOnlyTheExactDefinitionByDefault) {
    inv.AddItem(Items().CreateItem("Potion"), 3);
    inv.AddItem(Items().CreateItem("Big Potion"), 2);
    inv.AddItem(Items().CreateItem("Potion"), 4);
    EXPECT_EQ(inv.GetItemAmount(Def("Potion")), 7)
        << "the two adds of Potion stack; Big Potion is not counted";
    EXPECT_EQ(inv.GetItemAmount(Def("Big Potion")), 2);
    // Adds the derived definition: 7 potions and 2 big potions make 9. With countStacks the same
    // search counts piles instead of pieces and gives 2.
    EXPECT_EQ(inv.GetItemAmount(Def("Potion"), {.includeInherited = true}), 9);
    EXPECT_EQ(inv.GetItemAmount(Def("Potion"), {.includeInherited = true, .countStacks = true}), 2);
    EXPECT_EQ(inv.GetItemAmount(Def("Ring")), 0);
    EXPECT_EQ(inv.MainCollection().Stacks().size(), 2u);
}

TEST_F(InventoryContents, RemoveTakesOnlyTheExactDefinitionAndStopsAtWhatIsHeld) {
    inv.AddItem(Items().CreateItem("Potion"), 3);
    inv.AddItem(Items().CreateItem("Big Potion"), 2);
    // RemoveItem returns how many were really taken. From 3 potions it takes 2; asked for 5 more,
    // it takes the 1 that is left.
    EXPECT_EQ(inv.RemoveItem(Def("Potion"), 2), 2);
    EXPECT_EQ(inv.GetItemAmount(Def("Potion")), 1);
    EXPECT_EQ(inv.RemoveItem(Def("Potion"), 5), 1) << "only what is held goes";
    EXPECT_TRUE(inv.GetItemInfo(Def("Potion")).IsEmpty()) << "an emptied stack goes away";
    EXPECT_EQ(inv.GetItemAmount(Def("Big Potion")), 2) << "derived items are left alone";
    // Asking for 0 when none are held is no error, as the check of the error lines confirms.
    EXPECT_EQ(inv.RemoveItem(Def("Potion"), 0), 0);
    errors.ExpectNone();
}

TEST_F(InventoryContents, NegativeAmountsAreRefusedAndZeroDoesNothing) {
    // Adding 0 counts as success although nothing changes, while a negative amount is refused with
    // an error. Callers can pass a computed amount without testing for 0 first.
    EXPECT_TRUE(inv.AddItem(Items().CreateItem("Potion"), 0));
    EXPECT_TRUE(inv.MainCollection().Stacks().empty()) << "adding 0 makes no empty stack";
    errors.ExpectNone();
    EXPECT_FALSE(inv.AddItem(Items().CreateItem("Potion"), -3));
    // The errors are checked step by step; the lists further down name only the lines logged after
    // this point.
    errors.Expect(
        {"Player (Inventory): add of Potion in collection \"Main\" with amount -3; the amount must "
         "not be negative"});
    EXPECT_FALSE(inv.AddItem(nullptr, 1));
    errors.ExpectWith({"without an item"});
    inv.AddItem(Items().CreateItem("Potion"), 2);
    EXPECT_EQ(inv.RemoveItem(Def("Potion"), -1), 0);
    EXPECT_EQ(inv.GetItemAmount(Def("Potion")), 2);
    inv.MainCollection().Clear();
    EXPECT_EQ(inv.GetItemAmount(Def("Potion")), 0);
    errors.Expect({
        "Player (Inventory): remove of Potion in collection \"Main\" with amount -1; the amount must not be "
        "negative",
    });
}

TEST_F(InventoryContents, AStackNeverOverflows) {
    // Starts one below the int32 limit: adding 1 reaches 2147483647 exactly and is allowed, and
    // the next 1 is refused. The amount then stays at the limit; it neither wraps round to a
    // negative number nor loses the stack.
    ASSERT_TRUE(inv.AddItem(Items().CreateItem("Potion"), std::numeric_limits<int32_t>::max() - 1));
    EXPECT_TRUE(inv.AddItem(Items().CreateItem("Potion"), 1));
    EXPECT_FALSE(inv.AddItem(Items().CreateItem("Potion"), 1));
    errors.ExpectWith({"would pass the largest amount"});
    EXPECT_EQ(inv.GetItemAmount(Def("Potion")), std::numeric_limits<int32_t>::max());
}

TEST_F(InventoryContents, UniqueAndPersonalisedItemsKeepTheirOwnStacks) {
    auto ringA = Items().CreateItem("Ring");
    auto ringB = Items().CreateItem("Ring");
    inv.AddItem(ringA, 1);
    inv.AddItem(ringB, 1);
    // ringA is the same item object as before, so its stack grows to 2, while ringB keeps a stack
    // of 1. That gives 3 rings in 2 stacks.
    inv.AddItem(ringA, 1);
    EXPECT_EQ(inv.MainCollection().Stacks().size(), 2u);
    EXPECT_EQ(inv.FindItem(ringA->GetId()).amount, 2);
    EXPECT_EQ(inv.GetItemAmount(Def("Ring")), 3);
    EXPECT_EQ(inv.GetItemAmount(Def("Ring"), {.countStacks = true}), 2);

    auto named = Items().CreateItem("Potion");
    // Gives this potion a value that differs from the 5 in its definition. Merging it into the
    // plain stack would lose the 99, so it must stay apart.
    named->SetAttribute("HealAmount", int32_t{99});
    inv.AddItem(Items().CreateItem("Potion"), 1);
    inv.AddItem(named, 1);
    EXPECT_EQ(inv.FindItem(named->GetId()).amount, 1) << "an item with its own values does not merge";
}

TEST_F(InventoryContents, RemovingAnItemTakesFromItsOwnStack) {
    auto ringA = Items().CreateItem("Ring");
    auto ringB = Items().CreateItem("Ring");
    inv.AddItem(ringA, 1);
    inv.AddItem(ringB, 2);
    // Both rings have the same definition, so the item itself decides which stack shrinks: ringB
    // goes from 2 to 1 and ringA is untouched.
    EXPECT_EQ(inv.MainCollection().RemoveItem(*ringB, 1), 1);
    EXPECT_EQ(inv.FindItem(ringA->GetId()).amount, 1);
    EXPECT_EQ(inv.FindItem(ringB->GetId()).amount, 1);
    // A stackable item removes from the stack it merged into, whichever item object made the stack.
    inv.AddItem(Items().CreateItem("Potion"), 2);
    // The item passed in is a new potion that was never added, so its ID is not in the collection.
    // It still matches the plain potion stack, which drops from 2 to 1.
    EXPECT_EQ(inv.MainCollection().RemoveItem(*Items().CreateItem("Potion"), 1), 1);
    EXPECT_EQ(inv.GetItemAmount(Def("Potion")), 1);
}

TEST_F(InventoryContents, NamedCollectionsMainFirst) {
    Inventory& chest = engine.CreateObject("Chest").AddComponent<Inventory>();
    // Set before the collections are first used. The first name becomes the main collection, and
    // the repeated "Bag" is logged and dropped, which leaves two.
    chest.collectionNames = {"Bag", "Equipment", "Bag"};
    EXPECT_EQ(chest.MainCollection().GetName(), "Bag");
    EXPECT_EQ(chest.Collections().size(), 2u);
    errors.ExpectWith({"the collection name \"Bag\" appears twice"});
    ItemCollection* equipment = chest.FindCollection("Equipment");
    ASSERT_NE(equipment, nullptr);
    EXPECT_EQ(chest.FindCollection("Nope"), nullptr);

    equipment->AddItem(Items().CreateItem("Potion"), 2);
    chest.AddItem(Items().CreateItem("Potion"), 1);
    EXPECT_EQ(chest.MainCollection().GetItemAmount(Def("Potion")), 1);
    EXPECT_EQ(chest.GetItemAmount(Def("Potion")), 3) << "queries look at every collection";
    EXPECT_EQ(chest.GetItemInfo(Def("Potion")).collection, "Bag") << "the main collection first";
    // Takes 1 from Bag, which empties it, and then 1 of the 2 in Equipment.
    EXPECT_EQ(chest.RemoveItem(Def("Potion"), 2), 2);
    EXPECT_EQ(chest.MainCollection().GetItemAmount(Def("Potion")), 0) << "removal drains the main one first";
    EXPECT_EQ(equipment->GetItemAmount(Def("Potion")), 1);
}

TEST_F(InventoryContents, ItemIdsAreUniqueAndFindable) {
    std::set<uint32_t> ids;
    for (int i = 0; i < 100; ++i) {
        // Rings are unique by definition, so the hundred adds cannot merge. The inventory keeps
        // every item alive, which the lookups by ID below rely on.
        auto item = Items().CreateItem("Ring");
        EXPECT_NE(item->GetId(), 0u);
        ids.insert(item->GetId());
        inv.AddItem(item, 1);
    }
    EXPECT_EQ(ids.size(), 100u);
    const uint32_t id = *ids.begin();
    EXPECT_EQ(inv.FindItem(id).item->GetId(), id);
    // The database service and the inventory must return the very same object, not two items with
    // equal IDs.
    EXPECT_EQ(Items().FindItem(id).get(), inv.FindItem(id).item.get());
    EXPECT_TRUE(inv.FindItem(999999).IsEmpty());
}

TEST_F(InventoryContents, ItemsRemadeUnderASavedIdKeepItAndFreshIdsSkipIt) {
    auto restored = Items().CreateItemWithId("Sword", 500);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetId(), 500u);
    EXPECT_EQ(Items().CreateItemWithId("Sword", 500), nullptr) << "a live item has that ID";
    EXPECT_EQ(Items().CreateItemWithId("Sword", 0), nullptr);
    // Fresh IDs continue above 500, so a new item cannot run into a restored one later.
    EXPECT_GT(Items().CreateItem("Sword")->GetId(), 500u);
    // This was the last owner of the item. The service must not keep it alive itself, or ID 500
    // would never become free.
    restored.reset();
    EXPECT_NE(Items().CreateItemWithId("Sword", 500), nullptr) << "an ID is free again once its item is gone";
    errors.Expect({
        "inventory: cannot make a Sword with ID 500; a live item has that ID",
        "inventory: cannot make a Sword with ID 0; 0 is not an item ID",
    });
}

TEST_F(InventoryContents, ItemsOutliveAReloadOfTheDatabase) {
    inv.AddItem(Items().CreateItem("Potion"), 2);
    // Replaces all definitions while the inventory still holds an item made from the old ones.
    // Def() now returns the new Potion, so counting by address would find 0.
    ASSERT_TRUE(Items().Load(testing::FixturePath("items.json")));
    // The held item keeps its old definition alive; the new database's one is the same by name.
    EXPECT_EQ(inv.GetItemAmount(Def("Potion")), 2);
    EXPECT_EQ(inv.MainCollection().Stacks()[0].item->GetInt("HealAmount"), 5);
    // Made from the new definition, yet it joins the stack made from the old one, so merging
    // compares definitions by name as well.
    inv.AddItem(Items().CreateItem("Potion"), 1);
    EXPECT_EQ(inv.MainCollection().Stacks().size(), 1u);
}

TEST_F(InventoryContents, ACopiedInventoryHasTheCollectionsButNotTheItems) {
    runtime::GameObject& original = engine.CreateTemplate("Chest");
    Inventory& chest = original.AddComponent<Inventory>();
    chest.collectionNames = {"Loot", "Keys"};
    // The original holds a potion before it is copied, so the 0 in the copy shows that items are
    // left behind. The collection names are carried over and give the copy its own two
    // collections.
    chest.AddItem(Items().CreateItem("Potion"), 1);
    Inventory* copy = engine.Instantiate(original).GetComponent<Inventory>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Collections().size(), 2u);
    EXPECT_EQ(copy->GetItemAmount(Def("Potion")), 0);
}

}  // namespace
}  // namespace sorvi::inventory
