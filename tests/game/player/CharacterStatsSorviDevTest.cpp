/*
 * Pins down how the stats hub publishes itself, loads the row for its level, adds weapon and
 * equipment bonuses to it and pushes the resulting maxima to the player's motor. A test that needs
 * a starting state writes the hub and motor fields first and then calls StartHub(), because the
 * hub binds the player and reads its level in the first frame. Tests that change bonuses later
 * call a method that recomputes the totals before they look at them. Experience gains run through
 * a table of cases, and the tests of bad input also compare the reported error lines.
 */
#include "game/player/CharacterStatsSorviDev.h"

#include <gtest/gtest.h>

#include <vector>

#include "HubFixture.h"

namespace sorvi::game {
namespace {

using testing::HubTest;

// --- Publication and start ------------------------------------------------------------------------

TEST_F(HubTest, TheFirstLiveHubIsPublishedAndASecondIsNeitherPublishedNorRemoved) {
    // This holds before any frame has run, so the hub publishes itself when the component is added
    // and not when it starts.
    EXPECT_EQ(CharacterStatsSorviDev::instance.Value().Get(), &hub);
    CharacterStatsSorviDev& second = engine.CreateObject("Stats 2").AddComponent<CharacterStatsSorviDev>();
    StartHub();
    EXPECT_EQ(CharacterStatsSorviDev::instance.Value().Get(), &hub);
    EXPECT_FALSE(second.IsMarkedForDestruction());
    EXPECT_FALSE(second.GetGameObject().IsMarkedForDestruction());
    // The second hub still starts, on empty tables.
    errors.ExpectWith(
        {"Stats 2 (CharacterStatsSorviDev): level entry ignored: index 0 is outside D_ATK (length 0)",
         "D_MATK", "D_CRITRATE", "D_CRITDMG", "MaxHP", "MaxMana"});
}

// The published slot has to be empty again before another hub can take it. A frame runs between
// Destroy and the check, and the replacement is published as soon as it is added.
TEST_F(HubTest, AHubDestroyedWithItsSceneNoLongerCountsForTheNextOne) {
    StartHub();
    engine.Destroy(hub.GetGameObject());
    engine.StepFrame();
    EXPECT_FALSE(CharacterStatsSorviDev::instance.Value());
    CharacterStatsSorviDev& next = engine.CreateObject("Stats 2").AddComponent<CharacterStatsSorviDev>();
    EXPECT_EQ(CharacterStatsSorviDev::instance.Value().Get(), &next);
}

// Level index 1 selects the second entry of each table, hence 20, 25, 6 and 60. The same row of
// MaxHP holds 600, yet DataMaxHP ends at 100, because the totals start from a fixed 100 and
// overwrite the copied value.
TEST_F(HubTest, StartBindsThePlayerAndItsOwnerLoadsTheLevelAndPushesTheTotals) {
    hub.IDLevelSekarang = 1;  // as the player-stats saver restores it before the first frame
    motor.currentHealth = 40.0f;
    StartHub();
    EXPECT_EQ(hub.Player.Get(), &motor);
    EXPECT_EQ(hub.Owner.Get(), &owner);
    EXPECT_EQ(hub.Atk, 20);
    EXPECT_EQ(hub.MAtk, 25);
    EXPECT_EQ(hub.CritRate, 6);
    EXPECT_EQ(hub.CritDMG, 60);
    EXPECT_EQ(hub.DataMaxHP, 100) << "the MaxHP table is copied, then replaced by the totals";
    EXPECT_EQ(hub.DataMaxMana, 100);
    EXPECT_EQ(motor.MaxHealth(), 100);
    EXPECT_FLOAT_EQ(motor.MaxStamina(), 100.0f);
    EXPECT_FLOAT_EQ(motor.CurrentHealth(), 40.0f) << "the totals change no current value";
}

// The inactive player leaves the hub nothing to bind. Both the bind and the push to the motor are
// reported, while the hub's own totals are still computed from level 0, so a missing motor does
// not stop the calculation.
TEST_F(HubTest, StartWithoutAPlayerMotorIsReportedAndTheTotalsStillFollow) {
    player.SetActive(false);
    StartHub();
    errors.Expect(
        {"Stats (CharacterStatsSorviDev): the scene has no active PlayerMotor to bind as Player",
         "Stats (CharacterStatsSorviDev): TotalData needs Player, the player's motor, which is not bound"});
    EXPECT_EQ(hub.Total_Atk, 10);
    EXPECT_EQ(hub.DataMaxHP, 100);
}

// --- Start refill (SetPertamaKali) ----------------------------------------------------------------

TEST_F(HubTest, WithTheRefillFlagHealthAndStaminaAreFull0Point3SecondsAfterStartAndTheFlagIsClear) {
    // The flag is static, not a field of this hub, and must be set before the first frame for the
    // start to see it.
    CharacterStatsSorviDev::IsiDarah = true;
    hub.ItemTambahan[0].Add_On_HP = 50;
    hub.ItemTambahan[0].Add_On_MP = 20;
    motor.currentHealth = 12.0f;
    motor.currentStamina = 3.5f;
    const double start = engine.GetTime().NowPrecise();
    StartHub();
    // Stops just short of 0.3 s, so a refill that came early would fail in here. The run of 0.05 s
    // that follows carries the clock past the delay. The refill then uses the maxima with
    // equipment included: 100 + 50 health and 100 + 20 stamina.
    while (engine.GetTime().NowPrecise() - start < 0.29) {
        engine.StepFrame();
        ASSERT_FLOAT_EQ(motor.CurrentHealth(), 12.0f) << "at " << engine.GetTime().NowPrecise() - start;
        ASSERT_TRUE(CharacterStatsSorviDev::IsiDarah.Value());
    }
    engine.RunSeconds(0.05f);
    EXPECT_FLOAT_EQ(motor.CurrentHealth(), 150.0f);
    EXPECT_FLOAT_EQ(motor.CurrentStamina(), 120.0f);
    EXPECT_FALSE(CharacterStatsSorviDev::IsiDarah.Value());
}

TEST_F(HubTest, WithoutTheRefillFlagTheStartChangesNoCurrentValue) {
    motor.currentHealth = 12.0f;
    motor.currentStamina = 3.5f;
    StartHub();
    engine.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(motor.CurrentHealth(), 12.0f);
    EXPECT_FLOAT_EQ(motor.CurrentStamina(), 3.5f);
}

// --- Totals ---------------------------------------------------------------------------------------

TEST_F(HubTest, WithoutEquipmentTheTotalsAreTheLevelValuesAndBothMaximaAre100AtEveryLevel) {
    StartHub();
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(hub.IDLevelSekarang, level);
        EXPECT_EQ(hub.Total_Atk, hub.D_ATK[level]);
        EXPECT_EQ(hub.Total_MAtk, hub.D_MATK[level]);
        EXPECT_EQ(hub.Total_CritRate, hub.D_CRITRATE[level]);
        EXPECT_EQ(hub.Total_CritDMG, hub.D_CRITDMG[level]);
        EXPECT_EQ(hub.DataMaxHP, 100);
        EXPECT_EQ(hub.DataMaxMana, 100);
        EXPECT_EQ(motor.MaxHealth(), 100);
        EXPECT_FLOAT_EQ(motor.MaxStamina(), 100.0f);
        // Each threshold is 100 and the experience starts at 0, so this gain meets it exactly and
        // moves the hub one row on for the next pass. After the last row it has no further level
        // to reach.
        hub.FungsiTambahEXP(100);
    }
}

TEST_F(HubTest, ARingOf50GivesAMaximumHealthOf150AndLeavesTheCurrentHealth) {
    motor.currentHealth = 80.0f;
    StartHub();
    hub.ItemTambahan[2].Add_On_HP = 50;
    hub.TotalData();
    EXPECT_EQ(hub.DataMaxHP, 150);
    EXPECT_EQ(motor.MaxHealth(), 150);
    EXPECT_FLOAT_EQ(motor.CurrentHealth(), 80.0f);
    hub.ItemTambahan[2].Add_On_HP = 0;  // unequipped
    // Recomputes the totals as well, which is why the maximum falls back to 100 without a call to
    // TotalData().
    hub.TanpaSenjata();
    EXPECT_EQ(hub.DataMaxHP, 100);
}

TEST_F(HubTest, TotalsSumTheWeaponTheLevelAndEveryCategory) {
    StartHub();
    hub.Add_Atk = 3;
    hub.Add_MAtk = 4;
    hub.Add_CritRate = 10;
    hub.Add_CritDMG = -80;
    // After the name the values are health, mana, attack, magic attack, critical rate and critical
    // damage, as the sums below show. Category 1 keeps its defaults and adds nothing.
    hub.ItemTambahan[0] = {"Ring", 5, 6, 1, 2, 3, 4};
    hub.ItemTambahan[2] = {"Amulet", -200, 10, 100, 200, 300, 400};
    hub.TotalData();
    EXPECT_EQ(hub.Total_Atk, 3 + 10 + 1 + 100);
    EXPECT_EQ(hub.Total_MAtk, 4 + 15 + 2 + 200);
    EXPECT_EQ(hub.Total_CritRate, 10 + 5 + 3 + 300);
    EXPECT_EQ(hub.Total_CritDMG, -80 + 50 + 4 + 400);
    EXPECT_EQ(hub.DataMaxHP, 100 + 5 - 200);
    EXPECT_EQ(hub.DataMaxMana, 100 + 6 + 10);
    // The hub keeps the raw sum of 100 + 5 - 200 = -95 in DataMaxHP; only the motor's copy is
    // limited.
    EXPECT_EQ(motor.MaxHealth(), 0) << "the motor makes a negative maximum 0";
}

TEST_F(HubTest, TotalsWrapAroundInsteadOfOverflowing) {
    StartHub();
    hub.Add_Atk = 2147483647;
    hub.TotalData();
    // 2147483647 plus the level's 10 passes the largest 32-bit value: the first step lands on
    // -2147483648 and the other nine give -2147483639.
    EXPECT_EQ(hub.Total_Atk, -2147483647 - 1 + 9);
}

// --- Experience -----------------------------------------------------------------------------------

struct ExperienceCase {
    // One row of the table: the level and experience restored before the start, the gains applied
    // in order after it, and the state expected at the end.
    const char* name;
    int32_t level;
    int32_t exp;
    std::vector<int32_t> gains;
    int32_t wantLevel;
    int32_t wantExp;
};

class Experience : public HubTest, public ::testing::WithParamInterface<ExperienceCase> {};

// A call adds the gain, then subtracts the threshold and moves up one level if the sum reaches it.
// With 90 and a gain of 250 the sum is 340, which leaves 240 at level 1; a further gain of 0
// repeats the check and leaves 140 at level 2. On the last row the experience just accumulates.
TEST_P(Experience, LevelsAtMostOnceACallAndKeepsTheSurplus) {
    const ExperienceCase& c = GetParam();
    hub.IDLevelSekarang = c.level;
    hub.EXPNow = c.exp;
    StartHub();
    for (int32_t gain : c.gains) {
        hub.FungsiTambahEXP(gain);
    }
    EXPECT_EQ(hub.IDLevelSekarang, c.wantLevel);
    EXPECT_EQ(hub.EXPNow, c.wantExp);
    EXPECT_EQ(hub.Total_Atk, hub.D_ATK[static_cast<size_t>(c.wantLevel)]) << "the level's values are loaded";
    errors.ExpectNone();
}

INSTANTIATE_TEST_SUITE_P(
    Table, Experience,
    ::testing::Values(ExperienceCase{"OneLevelOnly", 0, 90, {250}, 1, 240},
                      ExperienceCase{"SurplusLevelledByAGainOfZero", 0, 90, {250, 0}, 2, 140},
                      ExperienceCase{"ExactlyTheThreshold", 0, 0, {100}, 1, 0},
                      ExperienceCase{"JustBelow", 0, 0, {99}, 0, 99},
                      ExperienceCase{"NegativeLowersWithoutBound", 1, 10, {-50, -1000}, 1, -1040},
                      ExperienceCase{"LastRowIsNotPassed", 2, 0, {100, 500}, 2, 600},
                      ExperienceCase{"SurplusStopsAtTheLastRow", 0, 0, {350, 0, 0, 0}, 2, 150}),
    [](const ::testing::TestParamInfo<ExperienceCase>& info) { return std::string(info.param.name); });

// The bonus is written without a call to TotalData(), so the total of 20 + 2 shows that the
// level-up itself recomputes with the current equipment.
TEST_F(HubTest, ALevelUpPushesTheNewTotalsAndChangesNoCurrentValue) {
    motor.currentHealth = 33.0f;
    StartHub();
    hub.ItemTambahan[1].Add_On_ATK = 2;
    hub.FungsiTambahEXP(100);
    EXPECT_EQ(hub.Atk, 20);
    EXPECT_EQ(hub.Total_Atk, 22);
    EXPECT_FLOAT_EQ(motor.CurrentHealth(), 33.0f);
}

// Only D_CRITDMG is cut to two rows, which makes index 1 the last level. The second gain therefore
// stays as 100 experience, and no table is read beyond its end.
TEST_F(HubTest, TablesOfDifferentLengthsNeverLevelPastTheShortest) {
    hub.D_CRITDMG = {50, 60};
    StartHub();
    hub.FungsiTambahEXP(100);
    hub.FungsiTambahEXP(100);
    EXPECT_EQ(hub.IDLevelSekarang, 1);
    EXPECT_EQ(hub.EXPNow, 100);
    errors.ExpectNone();
}

TEST_F(HubTest, ALevelIndexOutsideTheTablesIsReportedAndReadsNothing) {
    hub.IDLevelSekarang = 7;  // a save of a build with more levels
    hub.EXPNow = 5;
    StartHub();
    errors.Expect(
        {"Stats (CharacterStatsSorviDev): level entry ignored: index 7 is outside D_ATK (length 3)",
         "Stats (CharacterStatsSorviDev): level entry ignored: index 7 is outside D_MATK (length 3)",
         "Stats (CharacterStatsSorviDev): level entry ignored: index 7 is outside D_CRITRATE (length 3)",
         "Stats (CharacterStatsSorviDev): level entry ignored: index 7 is outside D_CRITDMG (length 3)",
         "Stats (CharacterStatsSorviDev): level entry ignored: index 7 is outside MaxHP (length 3)",
         "Stats (CharacterStatsSorviDev): level entry ignored: index 7 is outside MaxMana (length 3)"});
    EXPECT_EQ(hub.Atk, 0) << "left unchanged";
    // The gain is still added, 5 + 1000 = 1005, although the threshold cannot be read; the level
    // stays at 7.
    hub.FungsiTambahEXP(1000);
    errors.Expect(
        {"Stats (CharacterStatsSorviDev): level entry ignored: index 7 is outside TargetXP (length 3)"});
    EXPECT_EQ(hub.IDLevelSekarang, 7);
    EXPECT_EQ(hub.EXPNow, 1005);
}

// These two paths can leave the experience above the threshold: 95 becomes 105 and then 115 at
// level 0. The level check runs only in FungsiTambahEXP, so a gain of 0 catches up and leaves 115
// - 100 = 15.
TEST_F(HubTest, TheDebugKeyAndSaveDataSekarangAdd10WithoutALevelCheck) {
    hub.EXPNow = 95;
    StartHub();
    engine.GetInput().QueueKeyDown("Alpha5");
    engine.StepFrame();
    EXPECT_EQ(hub.EXPNow, 105);
    EXPECT_EQ(hub.IDLevelSekarang, 0);
    engine.StepFrame();
    EXPECT_EQ(hub.EXPNow, 105) << "only the frame in which the key went down";
    hub.SaveDataSekarang();
    EXPECT_EQ(hub.EXPNow, 115);
    EXPECT_EQ(hub.IDLevelSekarang, 0);
    hub.FungsiTambahEXP(0);
    EXPECT_EQ(hub.IDLevelSekarang, 1);
    EXPECT_EQ(hub.EXPNow, 15);
}

}  // namespace
}  // namespace sorvi::game
