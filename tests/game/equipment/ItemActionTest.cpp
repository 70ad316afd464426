/*
 * Invokes the equipment item actions by their registered names on items held by the player, as an
 * inventory interface would. The fixture registers the actions, adds two particle effects and
 * stocks the inventory before it runs the first frame. Tests then compare amounts, health,
 * stamina, play counts and slot icons, and the error cases expect one log line.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EquipmentFixture.h"
#include "game/equipment/EquipmentReflection.h"
#include "game/equipment/SistemHeal.h"
#include "platform/inventory/ItemActionRegistry.h"
#include "platform/reflect/Registry.h"
#include "platform/render/ParticleSystem.h"

namespace sorvi::game {
namespace {

// The inventory interface's view: actions by registered name, invoked on an item information.
class ItemActionTest : public testing::EquipmentTest {
protected:
    ItemActionTest() {
        // Actions are created and invoked by name, so they must be registered before any test
        // calls Invoke or Create.
        RegisterEquipment(engine.GetService<reflect::Registry>());
        runtime::GameObject& effects = engine.CreateObject("HealEffects");
        heal = &effects.AddComponent<SistemHeal>();
        // Two effects make 0 and 1 the valid effect numbers. Potion uses 0, Tonic uses 1, and Odd
        // Potion's 5 lies outside.
        for (int i = 0; i < 2; ++i) {
            particles[i] = &engine.CreateObject("Heal" + std::to_string(i), &effects.GetTransform())
                                .AddComponent<render::ParticleSystem>();
            heal->Partikel.emplace_back(particles[i]);
        }
        // Two potions, so that one is left after use and a test can tell a reduced stack from a
        // removed one.
        inventory->AddItem(items.CreateItem("Potion"), 2);
        inventory->AddItem(items.CreateItem("Tonic"), 1);
        inventory->AddItem(items.CreateItem("Odd Potion"), 1);
        // The first frame may write to the log, and some tests count lines there, so the log is
        // emptied once start-up is over.
        Begin();
        engine.GetLog().Clear();
    }

    // The definition is dereferenced without a check, so the name must exist in kItems.
    inventory::ItemInfo Held(const char* definition) {
        return inventory->GetItemInfo(*items.FindDefinition(definition));
    }
    int32_t Count(const char* definition) {
        return inventory->GetItemAmount(*items.FindDefinition(definition));
    }
    // The tests for bad items ignore the result and judge by the error line and the unchanged
    // state.
    bool Invoke(const char* action, const inventory::ItemInfo& info) {
        return engine.GetService<inventory::ItemActionRegistry>().TryInvoke(action, info, *user);
    }

    SistemHeal* heal = nullptr;
    render::ParticleSystem* particles[2] = {};
};

TEST_F(ItemActionTest, BothActionsAreNamedConsumeAndAlwaysInvocable) {
    const auto& registry = engine.GetService<inventory::ItemActionRegistry>();
    for (const char* name : {"ItemHealingSorviDev", "CheckSenjata"}) {
        std::unique_ptr<inventory::ItemAction> action = registry.Create(name);
        ASSERT_NE(action, nullptr) << name;
        EXPECT_EQ(action->DisplayName(), "Consume");
        // Even an empty item information, with no item in it, counts as invocable; missing data is
        // reported when the action runs.
        EXPECT_TRUE(action->CanInvoke(inventory::ItemInfo{}, *user));
    }
}

TEST_F(ItemActionTest, APotionIsConsumedHealsAndPlaysItsEffect) {
    // ChangeHealth sets the value rather than adding to it. From 40 the potion's HealAmount of 30
    // leads to 70, and its StaminaAmount of 0 leaves stamina at 100.
    motor->ChangeHealth(40.0f);
    ASSERT_TRUE(Invoke("ItemHealingSorviDev", Held("Potion")));
    EXPECT_EQ(Count("Potion"), 1);
    EXPECT_FLOAT_EQ(motor->CurrentHealth(), 70.0f);
    EXPECT_FLOAT_EQ(motor->CurrentStamina(), 100.0f);
    EXPECT_EQ(particles[0]->PlayCount(), 1);
    EXPECT_EQ(particles[1]->PlayCount(), 0);
    errors.ExpectNone();
}

TEST_F(ItemActionTest, ATonicAddsStaminaToTheWholeCurrentStamina) {
    // The fraction is dropped before adding: 37.9 becomes 37, and 37 + 25 gives 62, not 62.9.
    motor->ChangeStamina(37.9f);
    ASSERT_TRUE(Invoke("ItemHealingSorviDev", Held("Tonic")));
    EXPECT_EQ(Count("Tonic"), 0);
    EXPECT_FLOAT_EQ(motor->CurrentStamina(), 62.0f);
    EXPECT_EQ(particles[1]->PlayCount(), 1);
}

TEST_F(ItemActionTest, AnEffectNumberOutsideTheEffectsIsOneErrorLineAndConsumesNothing) {
    // The effect number has to be checked before anything is changed: health stays at 40 and the
    // item is still there. Healing or consuming first would break both expectations.
    motor->ChangeHealth(40.0f);
    Invoke("ItemHealingSorviDev", Held("Odd Potion"));
    errors.ExpectWith({"ItemHealingSorviDev ignored: index 5 is outside Partikel (length 2)"});
    EXPECT_EQ(Count("Odd Potion"), 1);
    EXPECT_FLOAT_EQ(motor->CurrentHealth(), 40.0f);
}

TEST_F(ItemActionTest, AnItemWithoutTheHealAttributesIsOneErrorLine) {
    inventory->AddItem(items.CreateItem("Plain Thing"), 1);
    Invoke("ItemHealingSorviDev", Held("Plain Thing"));
    errors.ExpectWith({"has no integer attribute \"HealAmount\""});
    EXPECT_EQ(Count("Plain Thing"), 1);
}

TEST_F(ItemActionTest, AnItemHeldByNoInventoryIsOneErrorLine) {
    // Built by hand, so the item exists but was not added to an inventory that it could be taken
    // from.
    inventory::ItemInfo loose;
    loose.item = items.CreateItem("Potion");
    loose.amount = 1;
    Invoke("ItemHealingSorviDev", loose);
    errors.ExpectWith({"is held by no inventory"});
}

TEST_F(ItemActionTest, FungsiPartikelOutsideTheEffectsIsOneErrorLine) {
    // Index 2 equals the length and is the first one refused, while 1 is the last valid one. A
    // refused call does not stop the next from playing.
    heal->FungsiPartikel(2);
    errors.ExpectWith({"FungsiPartikel(2) ignored: index 2 is outside Partikel (length 2)"});
    heal->FungsiPartikel(1);
    EXPECT_EQ(particles[1]->PlayCount(), 1);
}

TEST_F(ItemActionTest, CheckSenjataShowsTheSlotForWeaponNumberZeroOnly) {
    weapon->ID_Weap = 2;
    weapon->PakaiSenjataOtomatis();  // icons of slots 0 and 2 shown
    inventory->AddItem(items.CreateItem("Bow Item"), 1);
    // Bow Item has IDSenjata 3. The action still writes its log line, but the icons keep the "101"
    // set up above.
    Invoke("CheckSenjata", Held("Bow Item"));
    EXPECT_EQ(engine.GetLog().Count("Senjata"), 1u);
    EXPECT_EQ(IconRow(), "101") << "a weapon number other than 0 changes nothing";

    inventory->AddItem(items.CreateItem("Sword"), 1);
    // Sword has IDSenjata 0, so the row is redrawn for the current ID_Weap of 2: the icon of slot
    // 0 goes out and slot 2 stays, giving "001". The log count of 2 includes the line from the
    // bow.
    Invoke("CheckSenjata", Held("Sword"));
    EXPECT_EQ(engine.GetLog().Count("Senjata"), 2u);
    EXPECT_EQ(IconRow(), "001");
    EXPECT_EQ(ModelRow(), "001");
}

TEST_F(ItemActionTest, CheckSenjataOnAnItemWithoutIDSenjataIsOneErrorLine) {
    inventory->AddItem(items.CreateItem("Ring"), 1);
    Invoke("CheckSenjata", Held("Ring"));
    errors.ExpectWith({"has no integer attribute \"IDSenjata\""});
    // The missing attribute must stop the action before it writes its own log line.
    EXPECT_EQ(engine.GetLog().Count("Senjata"), 0u);
}

}  // namespace
}  // namespace sorvi::game
