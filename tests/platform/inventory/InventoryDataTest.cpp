/*
 * Loads scenes and templates written as JSON and checks that the inventory components come out
 * configured, linked to each other and working. The fixture registers the inventory classes first,
 * because the loader finds classes and fields through that registry. Good scenes are then driven
 * through the loaded components, including the click functions held in the class information.
 * Broken scenes must give no scene at all and a problem line that names the file and the place in
 * it.
 */
#include <gtest/gtest.h>

#include "common/DataSceneTest.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "platform/inventory/CurrencyOwner.h"
#include "platform/inventory/Hotbar.h"
#include "platform/inventory/Interactable.h"
#include "platform/inventory/Interactor.h"
#include "platform/inventory/Inventory.h"
#include "platform/inventory/InventoryReflection.h"
#include "platform/inventory/ItemCollection.h"
#include "platform/inventory/ItemObject.h"
#include "platform/inventory/ItemUser.h"
#include "platform/reflect/ClassInfo.h"
#include "platform/reflect/ContentLibrary.h"
#include "platform/reflect/Registry.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"

namespace sorvi::inventory {
namespace {

class InventoryDataTest : public sorvi::testing::DataSceneTest {
protected:
    InventoryDataTest() { RegisterInventory(registry); }

    // Searches for a part of a line, so callers can leave out the object and component prefix. It
    // looks at the whole log since the engine was made, not only at the newest lines.
    bool LogHas(const std::string& part) {
        for (const auto& line : engine.GetLog().Lines()) {
            if (line.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

// The distances matter: the chest lies 2.5 from the player, inside the interactor's reach of 3,
// while the door at 10 is outside it. The door can therefore be switched off only through the
// chest's bound event, not by the player directly.
const char* kPlayerScene = R"([
  {"name": "Player", "components": [
    {"class": "Inventory", "collectionNames": ["Bag", "Keys"]},
    {"class": "CurrencyOwner", "amounts": [{"currency": "Koin", "amount": 12.5}]},
    {"class": "Equipper"},
    {"class": "ItemUser", "inventory": {"object": "Chest", "component": "Inventory"}},
    {"class": "Hotbar", "slotCount": 3, "inventory": {"object": "Player", "component": "Inventory"}},
    {"class": "Interactor", "reach": 3}],
   "children": [{"name": "Sword", "active": false,
                 "components": [{"class": "ItemObject", "definitionName": "Pedang", "slot": "Weapon"}]}]},
  {"name": "Chest", "transform": {"position": [2.5, 0, 0]}, "components": [
    {"class": "Inventory"},
    {"class": "Interactable", "onInteract": [
      {"object": "Door", "component": "Interactable", "method": "SetInteractable", "argument": false}]}]},
  {"name": "Door", "transform": {"position": [10, 0, 0]}, "components": [{"class": "Interactable"}]}
])";

TEST_F(InventoryDataTest, ConfiguredComponentsBehaveAsLoaded) {
    ASSERT_TRUE(Load(kPlayerScene)) << ::testing::PrintToString(problems.Lines());
    runtime::GameObject& player = Object("Player");

    const Inventory& bag = *player.GetComponent<Inventory>();
    ASSERT_EQ(bag.Collections().size(), 2u);
    EXPECT_EQ(bag.MainCollection().GetName(), "Bag");
    EXPECT_NE(bag.FindCollection("Keys"), nullptr);
    // The configured names replace the default collection "Main"; they are not added to it.
    EXPECT_EQ(bag.FindCollection("Main"), nullptr);

    EXPECT_DOUBLE_EQ(player.GetComponent<CurrencyOwner>()->GetAmount("Koin"), 12.5);

    // The user's explicit reference wins over its own object's inventory; the rest default to its own.
    const ItemUser& user = *player.GetComponent<ItemUser>();
    EXPECT_EQ(user.GetInventory(), Object("Chest").GetComponent<Inventory>());
    EXPECT_EQ(user.GetCurrencyOwner(), player.GetComponent<CurrencyOwner>());

    Hotbar& hotbar = *player.GetComponent<Hotbar>();
    EXPECT_EQ(hotbar.SlotCount(), 3);
    // Three slots mean indices 0 to 2, so 3 is the first one refused. The refusal logs an error,
    // which the check at the end of the test has to list.
    EXPECT_FALSE(hotbar.AddItem(ItemInfo{}, 3));  // outside the loaded row
    EXPECT_EQ(hotbar.inventory.Get(), &bag);

    const ItemObject& sword = *Object("Player/Sword").GetComponent<ItemObject>();
    EXPECT_EQ(sword.definitionName, "Pedang");
    EXPECT_EQ(sword.slot, "Weapon");

    // Pressing the interactor interacts with the chest (in reach 3); the chest's bound event switches
    // the door off, which lies out of reach.
    const reflect::ClassInfo* interactor = registry.FindClass("Interactor");
    ASSERT_NE(interactor, nullptr);
    // click is a callable that may be unset, so the test stops here rather than call an empty one.
    ASSERT_TRUE(interactor->click);
    Interactable& door = *Object("Door").GetComponent<Interactable>();
    EXPECT_TRUE(door.IsInteractable());
    // One press runs the whole chain: the interactor finds the chest, the chest raises its event,
    // and the bound call passes false to the door's SetInteractable.
    EXPECT_TRUE(interactor->click(*player.GetComponent<Interactor>()));
    EXPECT_FALSE(door.IsInteractable());

    // Refused presses say why: the door is switched off; nothing is in reach once the player walks away.
    EXPECT_FALSE(registry.FindClass("Interactable")->click(door));
    EXPECT_TRUE(LogHas("Door (Interactable): press ignored: not interactable now"));
    // This puts the chest about 52.5 away and the door 60, both far beyond the reach of 3.
    player.GetTransform().SetLocalPosition({-50, 0, 0});
    EXPECT_FALSE(interactor->click(*player.GetComponent<Interactor>()));
    EXPECT_TRUE(LogHas("nothing interactable in reach"));
    // Only the hotbar line is listed: the two refused presses are written to the log but are not
    // counted as errors.
    errors.Expect({"Player (Hotbar): AddItem ignored: index 3 is outside the slots (length 3)"});
}

TEST_F(InventoryDataTest, BoundEventOnATemplateCopyCallsTheCopy) {
    // The event names its target by the template's own path, "Pickup/Lid", but the copy in the
    // scene is called "Here". The binding has to be carried over to "Here/Lid", or the call would
    // miss the lid that belongs to the copy.
    files["templates/Pickup.json"] = R"({"name": "Pickup", "components": [
      {"class": "Interactable", "interactable": false,
       "onInteract": [{"object": "Pickup/Lid", "component": "Interactable", "method": "SetInteractable",
                       "argument": false}]}],
      "children": [{"name": "Lid", "components": [{"class": "Interactable"}]}]})";
    ASSERT_TRUE(Load(R"([{"name": "Here", "template": "templates/Pickup.json"}])"))
        << ::testing::PrintToString(problems.Lines());
    Interactable& pickup = *Object("Here").GetComponent<Interactable>();
    const Interactable& lid = *Object("Here/Lid").GetComponent<Interactable>();
    EXPECT_FALSE(pickup.Interact());  // loaded switched off
    EXPECT_TRUE(lid.IsInteractable());
    // A game callback that switches the pickup off does not cut this interaction's bound event short.
    pickup.onInteract.push_back([&pickup] { pickup.SetInteractable(false); });
    pickup.SetInteractable(true);
    // Both effects are checked after this one call: the lid going off proves the bound event ran,
    // and the pickup going off proves the added callback ran.
    EXPECT_TRUE(pickup.Interact());
    EXPECT_FALSE(lid.IsInteractable());
    EXPECT_FALSE(pickup.IsInteractable());
}

struct BrokenCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    // Only the array of objects; the test wraps it into a full scene, which is why the expected
    // pointers start with /objects.
    const char* objects;
    const char* expected;
};

const BrokenCase kBroken[] = {
    {"AmountNotANumber",
     R"([{"name": "P", "components": [{"class": "CurrencyOwner", "amounts": [{"currency": "Koin", "amount": "x"}]}]}])",
     "c/scenes/S.json: /objects/0/components/0/amounts/0/amount: expected a number, found a string"},
    {"UnknownField", R"([{"name": "P", "components": [{"class": "Interactor", "reech": 2}]}])",
     "c/scenes/S.json: /objects/0/components/0/reech: unknown field 'reech' of class Interactor (did you "
     "mean "
     "reach?); it has: "
     "reach"},
    {"SlotCountNotAnInteger", R"([{"name": "P", "components": [{"class": "Hotbar", "slotCount": 2.5}]}])",
     "c/scenes/S.json: /objects/0/components/0/slotCount: expected an integer, found a float"},
};

// The base fixture is already a googletest Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class InventoryBrokenDataTest : public InventoryDataTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(InventoryBrokenDataTest, IsRefusedWithFileAndPointer) {
    files["scenes/S.json"] = std::string(R"({"scene": "S", "objects": )") + GetParam().objects + "}";
    EXPECT_EQ(content.LoadScene("scenes/S.json", problems), nullptr);
    // The expected text holds the path down to the single value. For example,
    // /objects/0/components/0/slotCount is the slotCount of the first component of the first
    // object, where 2.5 is refused and not rounded.
    EXPECT_TRUE(HasProblem(GetParam().expected)) << ::testing::PrintToString(problems.Lines());
}

INSTANTIATE_TEST_SUITE_P(Cases, InventoryBrokenDataTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sorvi::inventory
