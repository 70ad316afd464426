/*
 * Tests two registries that make inventory actions from factories stored under a name: one for
 * actions on an item, one for dropping an item on a slot. Small sample actions work on a real
 * inventory and hotbar, so success shows in item amounts and slot contents. An item action is
 * asked whether it can run before it is invoked, while mistakes such as a taken or unknown name
 * return false and log an error.
 */
#include <gtest/gtest.h>

#include "InventoryFixture.h"
#include "platform/inventory/DropActionRegistry.h"
#include "platform/inventory/Hotbar.h"
#include "platform/inventory/Inventory.h"
#include "platform/inventory/ItemActionRegistry.h"
#include "platform/inventory/ItemUser.h"

namespace sorvi::inventory {
namespace {

// Eats one of the item from its inventory's main collection, if the user has an inventory.
class EatOne final : public ItemAction {
public:
    // "Consume" is the name for display; the registry finds the action by the name given to
    // Register, here "EatOne".
    EatOne() : ItemAction("Consume") {}
    bool CanInvoke(const ItemInfo& info, ItemUser& user) const override {
        // Invoke uses the item and inventory in info without testing them, so this check has to
        // come first, as TryInvoke does.
        return !info.IsEmpty() && user.GetInventory() != nullptr;
    }
    void Invoke(const ItemInfo& info, ItemUser&) override {
        info.inventory->MainCollection().RemoveItem(*info.item, 1);
    }
};

// Swaps the dragged slot with the drop slot on the hotbar named "Item Hotbar".
class SwapSlots final : public DropAction {
public:
    explicit SwapSlots(runtime::Engine& engine) : mEngine(engine) {}
    void Drop(const DropHandler& handler) override {
        Hotbar* hotbar = Hotbar::Find(mEngine, "Item Hotbar");
        const int32_t d = handler.DropIndex();
        // Both slots are emptied before either is filled, so neither item meets a slot that is
        // still taken. With the potion in 1 and the ring in 4, the potion ends in 4 and the ring
        // in 1.
        hotbar->RemoveItem(handler.sourceItemInfo, handler.sourceIndex);
        hotbar->RemoveItem(handler.destinationItemInfo, d);
        hotbar->AddItem(handler.sourceItemInfo, d);
        hotbar->AddItem(handler.destinationItemInfo, handler.sourceIndex);
    }

private:
    runtime::Engine& mEngine;
};

class Actions : public testing::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        inv.AddItem(Items().CreateItem("Potion"), 2);
        inv.AddItem(Items().CreateItem("Ring"), 1);
    }

    runtime::GameObject& player = engine.CreateObject("Player");
    Inventory& inv = player.AddComponent<Inventory>();
    ItemUser& user = player.AddComponent<ItemUser>();
    ItemActionRegistry& itemActions = engine.GetService<ItemActionRegistry>();
    DropActionRegistry& dropActions = engine.GetService<DropActionRegistry>();
};

TEST_F(Actions, ItemActionsAreMadeByNameAndAskedBeforeInvoking) {
    ASSERT_TRUE(itemActions.Register("EatOne", [](runtime::Engine&) { return std::make_unique<EatOne>(); }));
    EXPECT_TRUE(itemActions.Has("EatOne"));
    EXPECT_EQ(itemActions.Create("EatOne")->DisplayName(), "Consume");
    EXPECT_EQ(user.GetInventory(), &inv) << "the user's own inventory by default";

    // One of the two potions is eaten. The refused call below must leave the other, so the amount
    // stays at 1.
    EXPECT_TRUE(itemActions.TryInvoke("EatOne", inv.GetItemInfo(Def("Potion")), user));
    EXPECT_EQ(inv.GetItemAmount(Def("Potion")), 1);
    EXPECT_FALSE(itemActions.TryInvoke("EatOne", ItemInfo{}, user)) << "its can-invoke test says no";
    EXPECT_EQ(inv.GetItemAmount(Def("Potion")), 1);
}

TEST_F(Actions, RegistrationMistakesAndUnknownNamesAreErrors) {
    auto factory = [](runtime::Engine&) { return std::make_unique<EatOne>(); };
    ASSERT_TRUE(itemActions.Register("EatOne", factory));
    // A name can be registered once; neither this attempt nor the null factory below adds an
    // entry, so Names still lists a single "EatOne".
    EXPECT_FALSE(itemActions.Register("EatOne", factory));
    errors.ExpectWith({"item action \"EatOne\" not registered: the name is taken"});
    EXPECT_FALSE(itemActions.Register("Nothing", nullptr));
    EXPECT_FALSE(itemActions.TryInvoke("Missing", inv.GetItemInfo(Def("Potion")), user));
    errors.Expect({"inventory: item action \"Nothing\" not registered: it has no factory",
                   "inventory: no item action named \"Missing\""});
    EXPECT_EQ(itemActions.Names(), (std::vector<std::string>{"EatOne"}));

    EXPECT_FALSE(dropActions.Drop("Missing", DropHandler{}));
    errors.ExpectWith({"no drop action named \"Missing\""});
}

TEST_F(Actions, DropActionsGetTheDropHandler) {
    ASSERT_TRUE(
        dropActions.Register("SwapSlots", [](runtime::Engine& e) { return std::make_unique<SwapSlots>(e); }));
    // The object's name matters: SwapSlots looks the hotbar up as "Item Hotbar".
    Hotbar& hotbar = engine.CreateObject("Item Hotbar").AddComponent<Hotbar>();
    const ItemInfo potion = inv.GetItemInfo(Def("Potion"));
    const ItemInfo ring = inv.GetItemInfo(Def("Ring"));
    hotbar.AddItem(potion, 1);
    hotbar.AddItem(ring, 4);

    // In order: the dragged item, the slot it came from, the item in the drop slot, and the data
    // holding that slot's index.
    DropHandler drop{potion, 1, ring, DropSlotEventData{4}};
    EXPECT_EQ(drop.DropIndex(), 4);
    ASSERT_TRUE(dropActions.Drop("SwapSlots", drop));
    EXPECT_TRUE(hotbar.GetItemAt(4).SameItem(potion));
    EXPECT_TRUE(hotbar.GetItemAt(1).SameItem(ring));

    const DropHandler nowhere{ring, 1, ItemInfo{}, std::nullopt};
    EXPECT_EQ(nowhere.DropIndex(), -1) << "no drop-slot data";
}

}  // namespace
}  // namespace sorvi::inventory
