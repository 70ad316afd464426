/*
 * Checks how an Equipper shows items by switching scene objects on and off. Equip finds the object
 * below the player whose ItemObject matches the item's definition or its nearest ancestor, hands
 * it the item and activates it; Unequip deactivates it. An ItemReader on these objects writes a
 * line to a shared recorder on each enable and disable, naming the item it can reach at that
 * moment. The recorded lines therefore prove both the order of the switches and that the item is
 * in place while the hooks run.
 */
#include <gtest/gtest.h>

#include "InventoryFixture.h"
#include "common/Recorder.h"
#include "platform/inventory/Equipper.h"
#include "platform/inventory/ItemObject.h"

namespace sorvi::inventory {
namespace {

using Lines = std::vector<std::string>;

// Stands for a binder on an equipped object: records which item it reaches through the item object.
class ItemReader final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "ItemReader";
    // Shared: the engine (and so this component) goes away after the test's own members.
    explicit ItemReader(std::shared_ptr<sorvi::testing::Recorder> recorder)
        : mRecorder(std::move(recorder)) {}
    void OnEnable() override { Add("enable"); }
    void OnDisable() override { Add("disable"); }

private:
    // Builds lines such as "SwordModel enable Iron Sword": object name, hook, item name. The item
    // is looked up anew on each call, so a line shows what the ItemObject holds during that hook,
    // or "none" if there is no ItemObject or it has no item.
    void Add(const char* what) {
        ItemObject* object = GetComponent<ItemObject>();
        // Mixing a shared_ptr with nullptr makes the conditional yield a temporary; binding it to
        // a const reference keeps it alive until the function returns.
        const auto& item = object != nullptr ? object->GetItem() : nullptr;
        mRecorder->Add(GetGameObject().GetName() + " " + what + " " + (item ? item->GetName() : "none"));
    }
    std::shared_ptr<sorvi::testing::Recorder> mRecorder;
};

class Equipping : public testing::InventoryTest {
protected:
    // Builds Player > Hand > SwordModel and AxeModel, with RingModel directly under Player. The
    // sword and the axe share the "Weapon" slot, while the ring's slot is empty, so it competes
    // with nothing. AxeModel shows the definition "Blade", not one named after the axe.
    void SetUp() override {
        InventoryTest::SetUp();
        runtime::GameObject& player = engine.CreateObject("Player");
        equipper = &player.AddComponent<Equipper>();
        runtime::GameObject& hand = engine.CreateObject("Hand", &player.GetTransform());
        sword = &MakeObject("SwordModel", "Sword", "Weapon", hand);
        axe = &MakeObject("AxeModel", "Blade", "Weapon", hand);
        ring = &MakeObject("RingModel", "Ring", "", player);
        // Starts each test with no recorded lines, whatever the setup itself caused.
        rec->Clear();
    }

    runtime::GameObject& MakeObject(const char* name, const char* definition, const char* slot,
                                    runtime::GameObject& parent) {
        runtime::GameObject& o = engine.CreateObject(name, &parent.GetTransform());
        // The object must be inactive before its components are added: an ItemObject makes an item
        // of its own when it wakes, and here definitionName and slot are not yet set.
        o.SetActive(false);
        ItemObject& io = o.AddComponent<ItemObject>();
        io.definitionName = definition;
        io.slot = slot;
        o.AddComponent<ItemReader>(recorder);
        return o;
    }

    std::shared_ptr<sorvi::testing::Recorder> recorder = std::make_shared<sorvi::testing::Recorder>();
    // Initialized from recorder, so it has to be declared after it.
    sorvi::testing::Recorder* rec = recorder.get();
    Equipper* equipper = nullptr;
    runtime::GameObject* sword = nullptr;
    runtime::GameObject* axe = nullptr;
    runtime::GameObject* ring = nullptr;
};

TEST_F(Equipping, EquipActivatesTheObjectWithTheItemInReachAndUnequipDeactivatesIt) {
    auto item = Items().CreateItem("Sword");
    ASSERT_TRUE(equipper->Equip(item));
    EXPECT_TRUE(sword->IsActiveSelf());
    EXPECT_TRUE(equipper->IsEquipped(*item));
    EXPECT_EQ(sword->GetComponent<ItemObject>()->GetItem(), item);
    ASSERT_TRUE(equipper->Unequip(*item));
    EXPECT_FALSE(sword->IsActiveSelf());
    EXPECT_FALSE(equipper->IsEquipped(*item));
    // The enable line already names the item, so Equip must set it on the ItemObject before
    // activating the object; on the way out the object must go inactive before the item is taken
    // away.
    EXPECT_EQ(rec->lines, (Lines{"SwordModel enable Sword", "SwordModel disable Sword"}))
        << "the disable hooks can still read the item";
    EXPECT_FALSE(equipper->Unequip(*item)) << "not equipped any more";
}

TEST_F(Equipping, ADerivedItemUsesTheObjectOfItsNearestAncestor) {
    // "Iron Sword" has no object of its own; "Sword" is its parent, "Blade" its grandparent.
    auto iron = Items().CreateItem("Iron Sword");
    EXPECT_EQ(equipper->FindItemObject(iron->GetDefinition()), sword->GetComponent<ItemObject>());
    ASSERT_TRUE(equipper->Equip(iron));
    // The object made for "Sword" reports "Iron Sword": its components see the equipped item, not
    // the definition the object was found by.
    EXPECT_EQ(rec->lines, (Lines{"SwordModel enable Iron Sword"}));
}

TEST_F(Equipping, ASlotHoldsOneItem) {
    auto s = Items().CreateItem("Sword");
    auto b = Items().CreateItem("Blade");
    auto r = Items().CreateItem("Ring");
    equipper->Equip(s);
    equipper->Equip(r);
    equipper->Equip(b);
    EXPECT_FALSE(sword->IsActiveSelf()) << "the blade took the weapon slot";
    EXPECT_TRUE(axe->IsActiveSelf());
    EXPECT_TRUE(ring->IsActiveSelf()) << "no slot: left alone";
    // Equipping gives s, then s and r; the blade pushes out s and is appended, leaving r and b in
    // the order they were equipped.
    EXPECT_EQ(equipper->EquippedItems(), (std::vector<std::shared_ptr<Item>>{r, b}));
    // The old holder of the slot is disabled before the new one is enabled, so two weapons are not
    // active at once.
    EXPECT_EQ(rec->lines, (Lines{"SwordModel enable Sword", "RingModel enable Ring",
                                 "SwordModel disable Sword", "AxeModel enable Blade"}));
}

TEST_F(Equipping, ANewItemOnTheSameObjectIsSeenByItsComponents) {
    auto first = Items().CreateItem("Ring");
    auto second = Items().CreateItem("Ring");
    equipper->Equip(first);
    equipper->Equip(first);  // already equipped: nothing happens
    equipper->Equip(second);
    // Both items are named "Ring", so the names cannot tell them apart. The count does: one enable
    // for the first item, nothing for its repeat, then a disable and an enable for the second.
    // Without that off and on, components that read the item in OnEnable would keep the old one.
    EXPECT_EQ(rec->lines,
              (Lines{"RingModel enable Ring", "RingModel disable Ring", "RingModel enable Ring"}));
    EXPECT_FALSE(equipper->IsEquipped(*first));
    EXPECT_EQ(ring->GetComponent<ItemObject>()->GetItem(), second);
}

TEST_F(Equipping, AnObjectLeftActiveInTheSceneIsSwitchedOffAndOn) {
    ring->SetActive(true);  // wakes up making a Ring of its own
    const auto own = ring->GetComponent<ItemObject>()->GetItem();
    ASSERT_NE(own, nullptr);
    // Drops the line from the ring waking by itself, leaving just what Equip causes.
    rec->Clear();
    auto item = Items().CreateItem("Ring");
    equipper->Equip(item);
    // Activating an object that is already active would run no enable hook, so Equip has to
    // deactivate it first for its components to see the new item.
    EXPECT_EQ(rec->lines, (Lines{"RingModel disable Ring", "RingModel enable Ring"}));
    EXPECT_EQ(ring->GetComponent<ItemObject>()->GetItem(), item);
}

TEST_F(Equipping, UnequipAllDeactivatesEverything) {
    equipper->Equip(Items().CreateItem("Sword"));
    equipper->Equip(Items().CreateItem("Ring"));
    equipper->UnequipAll();
    EXPECT_FALSE(sword->IsActiveSelf());
    EXPECT_FALSE(ring->IsActiveSelf());
    EXPECT_TRUE(equipper->EquippedItems().empty());
}

TEST_F(Equipping, NothingToShowItOnIsAnError) {
    // The setup has no object for "Potion". Both refusals return false with an error, and no
    // object is switched.
    EXPECT_FALSE(equipper->Equip(Items().CreateItem("Potion")));
    errors.ExpectWith({"Player (Equipper): no object with an ItemObject for \"Potion\" below Player"});
    EXPECT_FALSE(equipper->Equip(nullptr));
    errors.ExpectWith({"equip without an item"});
    EXPECT_TRUE(rec->lines.empty());
}

TEST_F(Equipping, ADestroyedObjectIsNoLongerEquipped) {
    auto item = Items().CreateItem("Ring");
    equipper->Equip(item);
    engine.Destroy(*ring);
    // The equipper is asked again after a frame step. IsEquipped and Unequip just answer false for
    // the lost object; the one error line expected below comes from Equip.
    engine.StepFrame();
    EXPECT_FALSE(equipper->IsEquipped(*item));
    EXPECT_FALSE(equipper->Unequip(*item));
    EXPECT_FALSE(equipper->Equip(item)) << "its object is gone";
    errors.Expect({
        "Player (Equipper): no object with an ItemObject for \"Ring\" below Player; cannot equip it",
    });
}

TEST_F(Equipping, AnItemObjectWithoutAnItemMakesOneOfItsDefinition) {
    runtime::GameObject& stats = engine.CreateObject("Stats");
    stats.SetActive(false);
    ItemObject& io = stats.AddComponent<ItemObject>();
    io.definitionName = "Iron Sword";
    EXPECT_EQ(io.GetItem(), nullptr) << "made when the object wakes";
    stats.SetActive(true);
    ASSERT_NE(io.GetItem(), nullptr);
    // The item is an "Iron Sword", and the value 30 is set on its grandparent "Blade", so the
    // ItemObject's read follows the item's whole lookup.
    EXPECT_EQ(io.GetInt("OnlyGrand"), 30);
    EXPECT_FALSE(io.GetInt("Nope").has_value());

    // The source is active and already holds an item. The copy must not share it, or a change to
    // one object's item would show on the other.
    runtime::GameObject& copy = engine.Instantiate(stats);
    ItemObject* copied = copy.GetComponent<ItemObject>();
    ASSERT_NE(copied->GetItem(), nullptr);
    EXPECT_NE(copied->GetItem()->GetId(), io.GetItem()->GetId()) << "a copy makes its own item";
}

}  // namespace
}  // namespace sorvi::inventory
