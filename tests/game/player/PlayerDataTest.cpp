/*
 * Checks the player components through the reflection registry, as a scene would use them. The
 * fixture registers the needed modules first, then a test loads a JSON scene in which the hub
 * refers to components on the Player object, and reads the linked and computed values back. Other
 * tests use only the registry: they look up members by name, call one through its method entry, or
 * compare two registered classes. Registration has to come before loading or lookup, because both
 * resolve classes by their names.
 */
#include <gtest/gtest.h>

#include "common/DataSceneTest.h"
#include "game/player/CharacterStatsSorviDev.h"
#include "game/player/PlayerMotorSorviDev.h"
#include "game/player/PlayerReflection.h"
#include "game/player/TextStatusSorviDev.h"
#include "platform/controller/ControllerReflection.h"
#include "platform/controller/PlayerMotor.h"
#include "platform/inventory/CurrencyOwner.h"
#include "platform/inventory/Inventory.h"
#include "platform/inventory/InventoryReflection.h"
#include "platform/reflect/ClassInfo.h"
#include "platform/render/RenderReflection.h"
#include "platform/render/Text.h"

namespace sorvi::game {
namespace {

class PlayerDataTest : public sorvi::testing::DataSceneTest {
protected:
    // The scene names classes from all of these modules, such as Inventory, Text and the hub, so
    // they are registered before a test calls Load. The controller module is left out here; the
    // one test that needs its motor adds it.
    PlayerDataTest() {
        inventory::RegisterInventory(registry);
        render::RegisterRender(registry);
        RegisterPlayer(registry);
    }
};

// The player, the hub and a status text as a scene configures them.
const char* kScene = R"([
  {"name": "Player", "tag": "Player", "components": [
    {"class": "PlayerMotorSorviDev", "maxHealth": 100, "currentHealth": 64, "maxStamina": 100,
     "currentStamina": 100, "staminaRecovery": 0, "moveSpeed": 4, "rotationSpeed": 720,
     "hitState": "Hit", "deathState": "Die", "onDead": [], "onReceiveDamage": [], "CustomCondition": true},
    {"class": "CurrencyOwner"},
    {"class": "Inventory"}]},
  {"name": "Stats", "components": [
    {"class": "CharacterStatsSorviDev",
     "inven": {"object": "Player", "component": "Inventory"},
     "D_ATK": [10, 14], "D_MATK": [20, 26], "D_CRITRATE": [5, 5], "D_CRITDMG": [50, 55],
     "MaxHP": [100, 100], "MaxMana": [100, 100], "TargetXP": [100, 250],
     "SavePos": [1.5, 0, -2],
     "ItemTambahan": [{"NamaEquip": "Senjata"}, {"NamaEquip": "Cincin", "Add_On_HP": 50, "Add_On_ATK": 2}]}]},
  {"name": "Label", "components": [{"class": "Text"}, {"class": "TextStatusSorviDev", "Pilihan": "ATK"}]}
])";

TEST_F(PlayerDataTest, TheConfiguredHubMotorAndTextWorkAsLoaded) {
    // Stops the test here on failure and prints the loader's problem lines, since everything below
    // dereferences objects from the scene.
    ASSERT_TRUE(Load(kScene)) << ::testing::PrintToString(problems.Lines());
    auto* motor = Object("Player").GetComponent<PlayerMotorSorviDev>();
    ASSERT_NE(motor, nullptr);
    EXPECT_TRUE(motor->CustomCondition);
    auto* hub = Object("Stats").GetComponent<CharacterStatsSorviDev>();
    ASSERT_NE(hub, nullptr);
    // The hub also publishes itself through a static handle, which has to refer to the very
    // component the scene created.
    EXPECT_EQ(CharacterStatsSorviDev::instance.Value().Get(), hub);
    // The scene sets only inven on the hub; Player and Owner are not in its data, so the hub has
    // to find them itself.
    EXPECT_EQ(hub->Player.Get(), motor);
    EXPECT_EQ(hub->Owner.Get(), Object("Player").GetComponent<inventory::CurrencyOwner>());
    EXPECT_EQ(hub->inven.Get(), Object("Player").GetComponent<inventory::Inventory>());
    EXPECT_FLOAT_EQ(hub->SavePos.x, 1.5f);
    // At level index 0 the attack is the first D_ATK entry plus the equipment bonus: 10 + 2 = 12.
    // Maximum health works the same way, 100 + 50 = 150, and is passed on to the motor.
    EXPECT_EQ(hub->Total_Atk, 12);
    EXPECT_EQ(hub->DataMaxHP, 150);
    EXPECT_EQ(motor->MaxHealth(), 150);
    // Raising the maximum from 100 to 150 must not refill or rescale the health the scene
    // configured.
    EXPECT_FLOAT_EQ(motor->CurrentHealth(), 64.0f);
    engine.StepFrame();
    // The label needs one frame to be written. It joins physical and magic attack: 12 from above,
    // and the first D_MATK entry, 20, which no item raises.
    EXPECT_EQ(Object("Label").GetComponent<render::Text>()->text, "12-20");
}

TEST_F(PlayerDataTest, AnUnknownStatusChoiceIsRefusedWithItsPlace) {
    EXPECT_FALSE(Load(R"([{"name": "Label", "components": [{"class": "Text"},
                          {"class": "TextStatusSorviDev", "Pilihan": "Mana"}]}])"));
    // Only the refusal and the presence of some problem line are checked, not the wording of that
    // line.
    EXPECT_FALSE(problems.Lines().empty());
}

TEST_F(PlayerDataTest, TheHubsDesignerBoundOperationsCanBeCalledByName) {
    ASSERT_TRUE(Load(kScene)) << ::testing::PrintToString(problems.Lines());
    const reflect::ClassInfo* info = registry.FindClass("CharacterStatsSorviDev");
    ASSERT_NE(info, nullptr);
    // Each operation is looked up by its string, so renaming one in the class without keeping its
    // registered name fails here and prints the name concerned.
    for (const char* name :
         {"GetData", "SaveDataSekarang", "FungsiTambahEXP", "FungsiTambahGold", "TanpaSenjata", "TotalData",
          "PlayerTambahDarah", "PlayerTambahStamina", "SetDarahPlayer", "SetStaminaPlayer"}) {
        EXPECT_NE(info->FindMethod(name), nullptr) << name;
    }
    auto& hub = *Object("Stats").GetComponent<CharacterStatsSorviDev>();
    const reflect::MethodInfo* gain = info->FindMethod("FungsiTambahEXP");
    ASSERT_NE(gain, nullptr);
    // The argument kind is checked before the call, because Invoke receives a type-erased Arg and
    // the int32_t below has to match it.
    ASSERT_EQ(gain->SingleArg(), reflect::ArgType::Int);
    // The first level costs 100, so 130 points raise the level index from 0 to 1 and leave 30,
    // short of the 250 for the next. The totals follow at once: the second D_ATK entry plus the
    // item gives 14 + 2 = 16.
    gain->Invoke(hub, reflect::Arg(int32_t{130}));
    EXPECT_EQ(hub.IDLevelSekarang, 1);
    EXPECT_EQ(hub.EXPNow, 30);
    EXPECT_EQ(hub.Total_Atk, 16);
    EXPECT_NE(info->FindStatic("IsiDarah"), nullptr);
    EXPECT_NE(info->FindStatic("instance"), nullptr);
}

TEST_F(PlayerDataTest, TheGamesMotorOffersEveryFieldAndMethodOfThePackagesMotorAndItsSwitch) {
    controller::RegisterController(registry);
    const reflect::ClassInfo* package = registry.FindClass("PlayerMotor");
    const reflect::ClassInfo* game = registry.FindClass("PlayerMotorSorviDev");
    ASSERT_NE(package, nullptr);
    ASSERT_NE(game, nullptr);
    // Scene data addresses fields by name, so a field the package's motor offers must also be
    // found on the game's motor.
    for (const reflect::FieldInfo& field : package->fields) {
        EXPECT_NE(game->FindField(field.name), nullptr) << field.name;
    }
    for (const reflect::MethodInfo& method : package->methods) {
        EXPECT_NE(game->FindMethod(method.name), nullptr) << method.name;
    }
    EXPECT_NE(game->FindField("CustomCondition"), nullptr);
    // Exactly one more field than the package's motor: together with the loop above this shows
    // that the switch is the sole addition. Methods have no such count, so the game's motor may
    // offer more of them.
    EXPECT_EQ(game->fields.size(), package->fields.size() + 1);
}

}  // namespace
}  // namespace sorvi::game
