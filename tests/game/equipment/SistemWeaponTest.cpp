/*
 * Drives the weapon controller of the equipment scene through draws, holsters, slot changes,
 * button presses and the automatic holster, and checks which objects end up visible. A test sets
 * the slot, the drawn flag or the tool name, calls Begin, and then calls the controller directly
 * or lets time run. HolderRow, ModelRow and IconRow give one digit per slot with slot 0 first, so
 * "010" means that slot 1 is shown. Unusable slots and absent references must end in one error
 * line with the earlier state kept, so those tests clear the log just before the call they check.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EquipmentFixture.h"
#include "common/CaseName.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {
namespace {

using testing::EquipmentTest;

class SistemWeaponTest : public EquipmentTest {};

TEST_F(SistemWeaponTest, PublishesSetsTheFrameRateAndShowsTheSceneSlotBeforeTheFirstFrame) {
    // Both values are checked before Begin is called, so neither may depend on the frames that it
    // starts.
    EXPECT_EQ(SistemWeapon::instance.Value().Get(), weapon);
    EXPECT_EQ(engine.GetTime().TargetFrameRate(), 60);
    // Slot and flag are set ahead of Begin, which must then show slot 1 as drawn: model and icon
    // on, holder off.
    weapon->ID_Weap = 1;
    weapon->pakai = true;
    Begin();
    EXPECT_FALSE(defeat->IsActiveSelf());
    EXPECT_EQ(HolderRow(), "000");
    EXPECT_EQ(ModelRow(), "010");
    EXPECT_EQ(IconRow(), "010");
    errors.ExpectNone();
}

TEST_F(SistemWeaponTest, ASecondLiveControllerDestroysItsOwnObject) {
    runtime::GameObject& second = engine.CreateObject("SecondWeapons");
    // A Ref is held because it turns false once its component is destroyed; a plain reference
    // would dangle by the time of the check.
    runtime::Ref<SistemWeapon> other(&second.AddComponent<SistemWeapon>());
    Begin();
    EXPECT_EQ(SistemWeapon::instance.Value().Get(), weapon);
    EXPECT_FALSE(other) << "destroyed at the end of its first frame";
    errors.ExpectNone();
}

TEST_F(SistemWeaponTest, ADestroyedControllerNoLongerCounts) {
    Begin();
    engine.Destroy(weapon->GetGameObject());
    // The step completes the destruction, so the next controller is made when no live one is left.
    // Without it the new one could count as a second controller and lose its place.
    engine.StepFrame();
    SistemWeapon& next = engine.CreateObject("NextWeapons").AddComponent<SistemWeapon>();
    EXPECT_EQ(SistemWeapon::instance.Value().Get(), &next);
}

TEST_F(SistemWeaponTest, SwapAndDrawShowTheirSlots) {
    Begin();  // slot 0, holstered
    EXPECT_EQ(HolderRow(), "100");
    EXPECT_EQ(IconRow(), "100");

    // Writing the slot number shows nothing by itself; the draw below applies it. Icon 0 is still
    // on from Begin and icon 2 joins it, which gives "101" until SwapWeapon leaves icon 2 alone.
    weapon->ID_Weap = 2;
    weapon->PakaiSenjataOtomatis();
    EXPECT_TRUE(weapon->pakai);
    EXPECT_EQ(HolderRow(), "000");
    EXPECT_EQ(ModelRow(), "001");
    EXPECT_EQ(IconRow(), "101") << "drawing leaves the other slots' icons as they were";

    weapon->SwapWeapon();
    EXPECT_EQ(ModelRow(), "001");
    EXPECT_EQ(IconRow(), "001") << "showing a slot shows only its icon";

    weapon->SimpanSenjataOtomatis();
    EXPECT_FALSE(weapon->pakai);
    EXPECT_EQ(HolderRow(), "001");
    EXPECT_EQ(ModelRow(), "000");
    EXPECT_EQ(IconRow(), "001");
}

TEST_F(SistemWeaponTest, SetMeleeOnlyKeepsTheStateAndRefreshesTheTotals) {
    Begin();
    weapon->ID_Weap = 2;
    weapon->AutoHideKah = true;
    weapon->PakaiSenjataOtomatis();
    hub->Add_Atk = 7;  // a weapon bonus still written: the melee-only switch does not clear it
    weapon->SetMeleeOnly();
    EXPECT_EQ(weapon->ID_Weap, 0);
    EXPECT_FALSE(weapon->AutoHideKah);
    EXPECT_TRUE(weapon->pakai);
    EXPECT_EQ(ModelRow(), "100");
    // The total holds the 7 of Add_Atk plus 10 from its other terms, so it was recomputed after
    // the bonus was written.
    EXPECT_EQ(hub->Total_Atk, 17);
}

TEST_F(SistemWeaponTest, AutoHolsterCountsThreeSecondsFromTheLastDraw) {
    weapon->ID_Weap = 1;
    weapon->AutoHideKah = true;
    Begin();
    weapon->PakaiSenjataOtomatis();
    // Times are compared with this first draw. The second draw comes 2 s later and restarts the
    // three seconds, so the holster is due at 2 + 3 = 5 s.
    const float first = engine.GetTime().Now();
    Run(2.0f);
    ASSERT_TRUE(weapon->pakai);
    weapon->PakaiSenjataOtomatis();
    const float cleared = StepUntil([&] { return !weapon->pakai; });
    EXPECT_NEAR(cleared - first, 5.0f, 0.05f) << "three seconds after the draw at 2.0, not 3.0";
    // The flag falls first and the objects follow a quarter of a second later, so pakai alone does
    // not tell what is on screen during a holster.
    EXPECT_EQ(ModelRow(), "010") << "the model stays in hand while HighBack plays";
    EXPECT_EQ(animator->CurrentStateName(), "HighBack");
    const float switched = StepUntil([&] { return HolderRow() == "010"; });
    EXPECT_NEAR(switched - cleared, 0.25f, 0.02f);
    EXPECT_EQ(ModelRow(), "000");
}

TEST_F(SistemWeaponTest, WithoutAutoHideADrawnWeaponStaysInHand) {
    weapon->ID_Weap = 1;
    Begin();
    weapon->PakaiSenjataOtomatis();
    // Ten seconds is far beyond the three-second holster, so a timer that ignored AutoHideKah
    // would show here.
    Run(10.0f);
    EXPECT_TRUE(weapon->pakai);
    EXPECT_EQ(ModelRow(), "010");
}

// One press of the weapon button: the tool name in the holder, the drawn flag before the press,
// and the animation and flag that must follow.
struct ButtonCase {
    const char* tool;
    bool pakaiBefore;
    const char* state;  // played at the press; empty for none
    bool pakaiAfter;
};

class WeaponButton : public EquipmentTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(WeaponButton, TogglesAfterAQuarterSecondUnlessABowOrRodIsInHand) {
    const ButtonCase& c = GetParam();
    tool->NamaAlat = c.tool;
    weapon->ID_Weap = 1;
    weapon->pakai = c.pakaiBefore;
    Begin();
    // A refused press must leave the animator where it was, so the state is remembered here
    // instead of assuming a name.
    const std::string stateBefore(animator->CurrentStateName());
    weapon->Btn_Senjata();
    // The first character is tested, so an empty state name selects the remembered state as the
    // expected one.
    EXPECT_EQ(animator->CurrentStateName(), *c.state != '\0' ? c.state : stateBefore);
    // The two runs end at 0.2 s and 0.3 s, on either side of the 0.25 s delay.
    Run(0.2f);
    EXPECT_EQ(weapon->pakai, c.pakaiBefore) << "nothing changes before 0.25 s";
    Run(0.1f);
    EXPECT_EQ(weapon->pakai, c.pakaiAfter);
    EXPECT_EQ(ModelRow(), c.pakaiAfter ? "010" : "000");
    EXPECT_EQ(HolderRow(), c.pakaiAfter ? "000" : "010");
}

// "Pancing" is tried both holstered and drawn, because a refused press must not put a drawn weapon
// away either. An empty tool name toggles just as "Pedang" does.
INSTANTIATE_TEST_SUITE_P(
    Tools, WeaponButton,
    ::testing::Values(ButtonCase{"Pedang", false, "HighBack", true},
                      ButtonCase{"Pedang", true, "Kembali", false}, ButtonCase{"", false, "HighBack", true},
                      ButtonCase{"Pancing", false, "", false}, ButtonCase{"Pancing", true, "", true},
                      ButtonCase{"Panah", false, "", false}),
    [](const auto& info) {
        // An empty tool name gets words of its own, so that its case can be told apart in the test
        // list.
        const std::string tool = *info.param.tool ? info.param.tool : "no tool";
        return sorvi::testing::CaseName(tool + (info.param.pakaiBefore ? " in use" : " idle"));
    });

TEST_F(SistemWeaponTest, TwoPressesWithinAQuarterSecondBothToggle) {
    weapon->ID_Weap = 1;
    Begin();
    weapon->Btn_Senjata();
    // The presses come at 0 s and 0.1 s, so the toggles fall at 0.25 s and 0.35 s. The checks at
    // 0.3 s and 0.5 s see the flag after one toggle and after both. Since pakai is still false at
    // the second press, that press plays HighBack too.
    Run(0.1f);
    weapon->Btn_Senjata();
    EXPECT_EQ(animator->CurrentStateName(), "HighBack") << "the state is chosen from pakai at the press";
    Run(0.2f);
    EXPECT_TRUE(weapon->pakai);
    Run(0.2f);
    EXPECT_FALSE(weapon->pakai) << "the weapon ends where it began";
}

// A critical damage total and the number that must reach the damage record for it.
struct RecordCase {
    int32_t totalCritDmg;
    int32_t written;
};

class SetKemampuanSenjata : public EquipmentTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(SetKemampuanSenjata, WritesTheTotalsWithTheCriticalDamageInWholeHundreds) {
    Begin();
    weapon->ID_Weap = 2;
    hub->Total_Atk = 11;
    hub->Total_MAtk = 22;
    hub->Total_CritRate = 33;
    hub->Total_CritDMG = GetParam().totalCritDmg;
    weapon->SetKemampuanSenjata();
    const controller::DamageRecord& record = meleeWeapons[2]->damage;
    EXPECT_EQ(record.damageValue, 11);
    EXPECT_EQ(record.damageValueMax, 22);
    EXPECT_FLOAT_EQ(record.CritRate, 33.0f);
    EXPECT_EQ(record.CritDMG, GetParam().written);
    // Comparing with a default record keeps the test independent of what the default damage is.
    EXPECT_EQ(meleeWeapons[1]->damage.damageValue, controller::DamageRecord{}.damageValue)
        << "only the current slot's record";
}

// The total is divided by 100 and cut toward zero: 250 gives 2, 99 gives 0, and -150 gives -1
// where rounding down would give -2.
INSTANTIATE_TEST_SUITE_P(Totals, SetKemampuanSenjata,
                         ::testing::Values(RecordCase{250, 2}, RecordCase{-150, -1}, RecordCase{99, 0},
                                           RecordCase{100, 1}, RecordCase{0, 0}),
                         [](const auto& info) {
                             return sorvi::testing::CaseName("crit dmg " +
                                                             std::to_string(info.param.totalCritDmg));
                         });

TEST_F(SistemWeaponTest, SetKemampuanSenjataInSlotZeroLeavesEveryRecordAlone) {
    Begin();
    hub->Total_Atk = 99;
    weapon->SetKemampuanSenjata();
    // Slot 0 is a valid slot without a record to write, so the call must be silent as well as
    // harmless. The loop therefore starts at slot 1.
    for (size_t i = 1; i < kSlots; ++i) {
        EXPECT_EQ(meleeWeapons[i]->damage.damageValue, controller::DamageRecord{}.damageValue);
    }
    errors.ExpectNone();
}

TEST_F(SistemWeaponTest, AnInHandModelWithoutAMeleeWeaponIsOneErrorLine) {
    runtime::GameObject& bare = engine.CreateObject("Bare", &player.GetTransform());
    // All three slot arrays grow by one entry, so index 3 passes the range and length checks and
    // the call gets as far as looking for the MeleeWeapon.
    weapon->Weap_Holder.emplace_back(&engine.CreateObject("Holder3"));
    weapon->UI_Weap_Holder.emplace_back(&engine.CreateObject("Icon3"));
    weapon->Weap_Obj.emplace_back(&bare);
    Begin();
    engine.GetLog().Clear();
    weapon->ID_Weap = 3;
    weapon->SetKemampuanSenjata();
    errors.ExpectWith({"has no MeleeWeapon"});
}

// One unusable slot setup: the number written to ID_Weap, an icon entry to take out, and the text
// that the error line must contain.
struct BadSlotCase {
    const char* name;
    int32_t slot;
    size_t dropIcon;  // an icon entry to remove (kSlots for none)
    const char* error;
};

class BadSlots : public EquipmentTest, public ::testing::WithParamInterface<BadSlotCase> {};

TEST_P(BadSlots, AreOneErrorLineAndChangeNothing) {
    Begin();
    // A valid slot is drawn first to give a known picture: model 1 in hand, and icon 1 beside the
    // icon 0 left on by Begin. Each operation below must leave exactly that.
    weapon->ID_Weap = 1;
    weapon->PakaiSenjataOtomatis();
    const BadSlotCase& c = GetParam();
    if (c.dropIcon < kSlots) {
        weapon->UI_Weap_Holder.erase(weapon->UI_Weap_Holder.begin() + static_cast<long>(c.dropIcon));
    }
    weapon->ID_Weap = c.slot;
    SistemWeapon& w = *weapon;
    const std::function<void()> operations[] = {[&w] { w.SwapWeapon(); }, [&w] { w.PakaiSenjataOtomatis(); },
                                                [&w] { w.SimpanSenjataOtomatis(); },
                                                [&w] { w.SetKemampuanSenjata(); }};
    for (const auto& operation : operations) {
        // Clearing inside the loop holds each operation to one line of its own.
        engine.GetLog().Clear();
        operation();
        errors.ExpectWith({c.error});
        // This holds after the holster call too, so the slot has to be checked before the flag is
        // changed.
        EXPECT_TRUE(weapon->pakai);
        EXPECT_EQ(ModelRow(), "010");
        EXPECT_EQ(IconRow(), "110");
    }
}

// In the last case slot 1 itself is in range. The error comes from the icon array, which has two
// entries left while the others have three.
INSTANTIATE_TEST_SUITE_P(
    Designer, BadSlots,
    ::testing::Values(BadSlotCase{"Above", 3, 99, "ignored: index 3 is outside Weap_Holder (length 3)"},
                      BadSlotCase{"Negative", -1, 99, "ignored: index -1 is outside Weap_Holder (length 3)"},
                      BadSlotCase{"ShortArray", 1, 2, "the slot arrays of"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SistemWeaponTest, AMissingModelReferenceIsOneErrorLine) {
    Begin();
    // The gap is at slot 2 while slot 0 is current, so the missing model is reported even though
    // it is not the one to show, and holder 0 stays visible.
    weapon->Weap_Obj[2] = nullptr;
    engine.GetLog().Clear();
    weapon->SwapWeapon();
    errors.ExpectWith({"Weap_Obj 2"});
    EXPECT_EQ(HolderRow(), "100");
}

TEST_F(SistemWeaponTest, MissingAnimatorOrToolHolderAreErrorLines) {
    Begin();
    weapon->anim = nullptr;
    engine.GetLog().Clear();
    weapon->Btn_Senjata();
    Run(0.3f);
    errors.ExpectWith({"anim is not set"});
    EXPECT_TRUE(weapon->pakai) << "the toggle still happens, without its animation";

    engine.Destroy(tool->GetGameObject());
    // After this frame the tool holder is gone and no longer published, which is the condition for
    // the second half.
    engine.StepFrame();
    engine.GetLog().Clear();
    weapon->Btn_Senjata();
    Run(0.3f);
    errors.ExpectWith({"no KondisiAlatSaatIni is published"});
    // The flag was already true from the first half, so an unchanged flag means that this press
    // did not toggle. The animator is still unset, yet just the holder is reported, so the holder
    // is looked up first.
    EXPECT_TRUE(weapon->pakai);
}

}  // namespace
}  // namespace sorvi::game
