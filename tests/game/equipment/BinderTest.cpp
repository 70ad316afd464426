/*
 * Equips items through the inventory and follows their effect on the character. SetSenjataByID
 * selects a weapon slot and adds the weapon's bonuses, SetItemEquipable fills one category of
 * ItemTambahan, and SetMeleeWeapon makes a shown model the right-hand weapon. The two item binders
 * act one frame after equipping but clear at once on unequipping, so tests step a frame between
 * the two. SetUpObjects or Begin has to run before anything is equipped or drawn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EquipmentFixture.h"
#include "common/CaseName.h"
#include "game/equipment/SetItemEquipable.h"
#include "game/equipment/SetMeleeWeapon.h"
#include "game/equipment/SetSenjataByID.h"
#include "platform/inventory/ItemObject.h"

namespace sorvi::game {
namespace {

// Equipped items' scene objects under the player, each with its binder, equipped through the
// inventory system's equipper.
class BinderTest : public testing::EquipmentTest {
protected:
    template <class Binder>
    runtime::GameObject& MakeItemObject(const char* definition) {
        // The name and the parent matter: a test below finds the ring's object by the path
        // "Player/Ring Object".
        runtime::GameObject& o =
            engine.CreateObject(std::string(definition) + " Object", &player.GetTransform());
        // Hidden before the components are added, so that adding the binder does not enable it
        // yet.
        o.SetActive(false);
        o.AddComponent<inventory::ItemObject>().definitionName = definition;
        o.AddComponent<Binder>();
        return o;
    }

    // Returns the item it created, because unequipping needs that same instance and not another of
    // the same definition.
    std::shared_ptr<inventory::Item> Equip(const char* definition) {
        std::shared_ptr<inventory::Item> item = items.CreateItem(definition);
        EXPECT_TRUE(equipper->Equip(item)) << definition;
        return item;
    }

    void SetUpObjects() {
        for (const char* name : {"Sword", "Auto Sword", "Far Sword", "Plain Thing"}) {
            MakeItemObject<SetSenjataByID>(name);
        }
        for (const char* name : {"Ring", "Other Ring", "Far Ring"}) {
            MakeItemObject<SetItemEquipable>(name);
        }
        Begin();
        // Drops what the setup logged, so tests can count lines from the equipping onwards.
        engine.GetLog().Clear();
    }
};

TEST_F(BinderTest, ASwordBindsOneFrameAfterItIsEquipped) {
    SetUpObjects();
    Equip("Sword");
    EXPECT_EQ(weapon->ID_Weap, 0) << "nothing before the next frame";
    EXPECT_EQ(hub->Add_Atk, 0);
    engine.StepFrame();
    EXPECT_EQ(weapon->ID_Weap, 2);
    EXPECT_FALSE(weapon->AutoHideKah);
    EXPECT_TRUE(weapon->pakai) << "a weapon that does not put itself away is drawn at once";
    // One digit for each slot, so "001" means that slot 2 alone is shown.
    EXPECT_EQ(ModelRow(), "001");
    EXPECT_EQ(IconRow(), "001");
    EXPECT_EQ(hub->Add_Atk, 10);
    EXPECT_EQ(hub->Add_MAtk, 20);
    EXPECT_EQ(hub->Add_CritRate, 5);
    EXPECT_EQ(hub->Add_CritDMG, 150);
    // The character's own attack of 10 plus the sword's 10. The melee weapon's damage record takes
    // this total and not the bonus alone.
    EXPECT_EQ(hub->Total_Atk, 20);
    const controller::DamageRecord& record = meleeWeapons[2]->damage;
    EXPECT_EQ(record.damageValue, hub->Total_Atk);
    EXPECT_EQ(record.damageValueMax, 40);
    EXPECT_FLOAT_EQ(record.CritRate, 5.0f);
    EXPECT_EQ(record.CritDMG, 1);
    EXPECT_EQ(engine.GetLog().Lines().size(), 0u) << LogText();
}

TEST_F(BinderTest, UnequippingTheSwordZeroesItsBonusesAndKeepsTheSlot) {
    SetUpObjects();
    std::shared_ptr<inventory::Item> sword = Equip("Sword");
    engine.StepFrame();
    // No frame is stepped after this: the bonuses must be gone when Unequip returns.
    equipper->Unequip(*sword);
    EXPECT_EQ(hub->Add_Atk, 0);
    EXPECT_EQ(hub->Add_MAtk, 0);
    EXPECT_EQ(hub->Add_CritRate, 0);
    EXPECT_EQ(hub->Add_CritDMG, 0);
    EXPECT_EQ(hub->Total_Atk, 10);
    EXPECT_EQ(weapon->ID_Weap, 2);
    EXPECT_EQ(ModelRow(), "001");
    EXPECT_EQ(meleeWeapons[2]->damage.damageValue, 20) << "the record stays until the next bind";
}

TEST_F(BinderTest, AnAutoHideSwordIsNotDrawnAndHolstersThreeSecondsAfterADraw) {
    SetUpObjects();
    Equip("Auto Sword");
    engine.StepFrame();
    EXPECT_EQ(weapon->ID_Weap, 1);
    EXPECT_TRUE(weapon->AutoHideKah);
    EXPECT_FALSE(weapon->pakai);
    EXPECT_EQ(HolderRow(), "010");
    weapon->PakaiSenjataOtomatis();
    // The two runs bracket the 3 s mark at 2.9 and 3.1, so the test does not depend on the exact
    // frame in which the weapon is put away.
    Run(2.9f);
    EXPECT_TRUE(weapon->pakai);
    Run(0.2f);
    EXPECT_FALSE(weapon->pakai);
}

TEST_F(BinderTest, EquippedAndUnequippedInOneFrameNeverWritesBonuses) {
    SetUpObjects();
    std::shared_ptr<inventory::Item> sword = Equip("Sword");
    equipper->Unequip(*sword);
    std::shared_ptr<inventory::Item> ring = Equip("Ring");
    equipper->Unequip(*ring);
    // Enough frames for a bind still pending from either item to show itself.
    engine.RunFrames(3);
    EXPECT_EQ(weapon->ID_Weap, 0);
    EXPECT_EQ(hub->Add_Atk, 0);
    EXPECT_EQ(hub->ItemTambahan[1].Add_On_HP, 0);
    EXPECT_EQ(motor->MaxHealth(), 100);
    EXPECT_FALSE(engine.GetLog().Contains("Disable")) << "the ring never bound";
}

TEST_F(BinderTest, ARingFillsItsCategoryAndUnequippingClearsIt) {
    SetUpObjects();
    // A value below both the old maximum of 100 and the new one of 150, so that a refill or a
    // scaling of the health would be noticed.
    motor->ChangeHealth(80.0f);
    std::shared_ptr<inventory::Item> ring = Equip("Ring");
    engine.StepFrame();
    // A reference into the hub, so the checks after unequipping read the cleared values through
    // it.
    const ItemEquipableAdd& entry = hub->ItemTambahan[1];
    EXPECT_EQ(entry.Add_On_ATK, 3);
    EXPECT_EQ(entry.Add_On_MATK, 4);
    EXPECT_EQ(entry.Add_On_CritRate, 5);
    EXPECT_EQ(entry.Add_On_CritDMG, 6);
    EXPECT_EQ(entry.Add_On_HP, 50);
    EXPECT_EQ(entry.Add_On_MP, 7);
    EXPECT_EQ(hub->DataMaxHP, 150);
    EXPECT_EQ(motor->MaxHealth(), 150);
    EXPECT_FLOAT_EQ(motor->CurrentHealth(), 80.0f) << "the current health stays";
    EXPECT_EQ(hub->Total_Atk, 13);
    EXPECT_TRUE(weapon->pakai) << "the binder draws a weapon that does not put itself away";

    // Put away by hand first, so the last check shows that unbinding draws the weapon as well.
    weapon->SimpanSenjataOtomatis();
    equipper->Unequip(*ring);
    EXPECT_EQ(entry.Add_On_HP, 0);
    EXPECT_EQ(entry.Add_On_ATK, 0);
    EXPECT_EQ(motor->MaxHealth(), 100);
    EXPECT_EQ(engine.GetLog().Count("Disable"), 1u);
    EXPECT_TRUE(weapon->pakai);
}

// Both rings use category 1, and the entry does not remember whose values it holds. The maximum
// goes from 150 to 120 with the second ring. Unequipping the first then clears the second's 20,
// though the second is still equipped.
TEST_F(BinderTest, OneCategoryHoldsOneItemAndUnbindingEitherClearsIt) {
    SetUpObjects();
    std::shared_ptr<inventory::Item> ring = Equip("Ring");
    engine.StepFrame();
    std::shared_ptr<inventory::Item> other = Equip("Other Ring");
    engine.StepFrame();
    EXPECT_EQ(hub->ItemTambahan[1].Add_On_HP, 20) << "the second item overwrites the first";
    EXPECT_EQ(hub->DataMaxHP, 120);
    equipper->Unequip(*ring);
    EXPECT_EQ(hub->ItemTambahan[1].Add_On_HP, 0);
    EXPECT_EQ(hub->DataMaxHP, 100);
}

TEST_F(BinderTest, ADestroyedEquipmentObjectClearsOnDisableAndOnDestroy) {
    SetUpObjects();
    Equip("Ring");
    engine.StepFrame();
    weapon->AutoHideKah = true;  // no draws from here on
    engine.Destroy(*engine.Find("Player/Ring Object"));
    engine.StepFrame();
    EXPECT_EQ(hub->ItemTambahan[1].Add_On_HP, 0);
    EXPECT_EQ(motor->MaxHealth(), 100);
    const std::vector<std::string> texts = engine.GetLog().Texts();
    // Guards the index below, which would wrap around on a log of fewer than two lines.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], "Disable");
    EXPECT_EQ(texts.back(), "TerHancur");
}

struct BadItem {
    const char* definition;
    const char* error;
};

class BadItems : public BinderTest, public ::testing::WithParamInterface<BadItem> {};

// A rejected item must leave no partial effect: neither the slot, the drawn state, the bonuses nor
// the maximum health may move.
TEST_P(BadItems, AreOneErrorLineAndNoEffect) {
    SetUpObjects();
    Equip(GetParam().definition);
    engine.StepFrame();
    errors.ExpectWith({GetParam().error});
    EXPECT_EQ(weapon->ID_Weap, 0);
    EXPECT_FALSE(weapon->pakai);
    EXPECT_EQ(hub->Add_Atk, 0);
    EXPECT_EQ(hub->Total_Atk, 10);
    EXPECT_EQ(motor->MaxHealth(), 100);
}

// Both lists have length 3, so the valid indexes are 0 to 2. Far Ring's 3 is the first one past
// the end.
INSTANTIATE_TEST_SUITE_P(
    Designer, BadItems,
    ::testing::Values(BadItem{"Far Sword",
                              "binding the weapon ignored: index 9 is outside Weap_Holder (length 3)"},
                      BadItem{"Plain Thing", "item \"Plain Thing\" has no integer attribute \"IDPedang\""},
                      BadItem{"Far Ring",
                              "binding the equipment ignored: index 3 is outside ItemTambahan of Player "
                              "(CharacterStatsSorviDev) (length 3)"}),
    [](const auto& info) { return sorvi::testing::CaseName(info.param.definition); });

TEST_F(BinderTest, AmbilDataReadsTheBoundItemAndAnswersZeroForAMissingAttribute) {
    // Made before SetUpObjects adds a Sword object of its own, so two exist, and the checks need
    // this first one to be bound.
    runtime::GameObject& sword = MakeItemObject<SetSenjataByID>("Sword");
    SetUpObjects();
    Equip("Sword");
    engine.StepFrame();
    auto* binder = sword.GetComponent<SetSenjataByID>();
    EXPECT_EQ(binder->AmbilData("Attack"), 10);
    EXPECT_EQ(binder->DapatID, 2);
    // The 0 alone cannot be told from an attribute that holds 0; the error line is what marks it
    // as missing.
    EXPECT_EQ(binder->AmbilData("Nothing"), 0);
    errors.ExpectWith({"has no integer attribute \"Nothing\""});
}

// Puts a SetMeleeWeapon on each in-hand model before Begin, so that drawing a weapon, which shows
// its model, also binds it.
class MeleeBinding : public testing::EquipmentTest {
protected:
    MeleeBinding() {
        for (runtime::GameObject* model : models) {
            model->AddComponent<SetMeleeWeapon>();
        }
    }
};

TEST_F(MeleeBinding, TheShownInHandModelBecomesTheRightHandWeapon) {
    Begin();
    weapon->ID_Weap = 2;
    weapon->PakaiSenjataOtomatis();
    EXPECT_EQ(melee->rightWeapon.Get(), meleeWeapons[2]);
    EXPECT_EQ(models[2]->GetComponent<SetMeleeWeapon>()->Weapon.Get(), melee);
    weapon->ID_Weap = 1;
    weapon->PakaiSenjataOtomatis();
    EXPECT_EQ(melee->rightWeapon.Get(), meleeWeapons[1]);
}

TEST_F(MeleeBinding, SlotZeroEmptiesTheRightHand) {
    Begin();
    weapon->ID_Weap = 2;
    weapon->PakaiSenjataOtomatis();
    weapon->SetMeleeOnly();
    EXPECT_EQ(melee->rightWeapon.Get(), nullptr) << "the unarmed attack fights";
    // A melee weapon shown while slot 0 is selected is still not bound.
    models[2]->SetActive(false);
    models[2]->SetActive(true);
    EXPECT_EQ(melee->rightWeapon.Get(), nullptr);
}

TEST_F(MeleeBinding, AModelWithNoManagerAboveIsOneErrorLine) {
    Begin();
    runtime::GameObject& loose = engine.CreateObject("Loose");
    // Hidden while the component is added and the log cleared, so the search for a manager happens
    // when the object is shown and its error line is the one checked.
    loose.SetActive(false);
    loose.AddComponent<SetMeleeWeapon>();
    engine.GetLog().Clear();
    loose.SetActive(true);
    errors.ExpectWith({"no MeleeManager on this object or above it"});
}

}  // namespace
}  // namespace sorvi::game
