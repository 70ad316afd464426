/*
 * Checks the rule that turns a weapon's damage record into the copy that is dealt, with a base, a
 * critical and a skill bonus taken from the published hub's totals. The fixture starts the hub and
 * writes the totals directly, and queued draws replace the random numbers so that each result can
 * be calculated by hand. Early tests call the rule itself; the later ones go through the
 * controller's copy hook and through a hit on a body part. Without a hub the copy stays plain,
 * which is tested both after a hub is destroyed and in an engine that never had one.
 */
#include "common/ErrorLines.h"
#include "game/player/DamageRoll.h"

#include <gtest/gtest.h>

#include <set>

#include "HubFixture.h"
#include "game/player/PlayerReflection.h"
#include "platform/controller/DamageReceiver.h"
#include "platform/controller/DamageRules.h"
#include "platform/reflect/Registry.h"

namespace sorvi::game {
namespace {

// The hub has to run its first frame before the totals are set, because that frame computes them
// from the level and would overwrite these numbers. No test here calls TotalData() afterwards, so
// the values given to SetTotals stay in force.
class DamageRoll : public testing::HubTest {
protected:
    DamageRoll() {
        StartHub();
        SetTotals(10, 20, 0, 0);
    }
    void SetTotals(int32_t atk, int32_t matk, int32_t critRate, int32_t critDmg) {
        hub.Total_Atk = atk;
        hub.Total_MAtk = matk;
        hub.Total_CritRate = critRate;
        hub.Total_CritDMG = critDmg;
    }
    // Calls the rule directly, without the controller's hook, so these tests do not depend on the
    // hook being installed.
    controller::DamageRecord Copy(const controller::DamageRecord& source) {
        return RollDamageCopy(engine, source);
    }
    runtime::Random& Rng() { return engine.GetRandom(); }
};

// Attack is the lower bound and magic attack the excluded upper bound, so 10 and 20 give 10 to 19.
// A critical rate of 0 keeps the damage equal to the drawn base. With 2000 draws over ten values,
// one that never appears points to a wrong range rather than to chance.
TEST_F(DamageRoll, ARandomBaseIsDrawnFromAttackUpToButNotIncludingMaximumAttack) {
    controller::DamageRecord source;
    source.RandomDamage = true;
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const controller::DamageRecord copy = Copy(source);
        ASSERT_GE(copy.damageValue, 10);
        ASSERT_LE(copy.damageValue, 19);
        ASSERT_FALSE(copy.CritActive);
        ASSERT_EQ(copy.rand, copy.damageValue);
        ASSERT_EQ(copy.HasilDMG, copy.damageValue);
        seen.insert(copy.damageValue);
    }
    EXPECT_EQ(seen.size(), 10u) << "every value of the range comes up";
}

// One row of the table: the source record's settings, the hub's totals, the draws to queue, and
// the expected fields of the copy. wantHasil is the damage before the skill bonus, wantBase the
// damage before the critical, and wantRand stays 0 when no range draw is made.
struct RollCase {
    const char* name;
    bool randomDamage;
    int32_t sourceDamage;
    int32_t atk, matk, critRate, critDmg;
    double intDraw;   // queued for the range draw (only drawn with randomDamage)
    double critDraw;  // queued for the critical draw
    bool skill;
    float skillValue;
    int32_t wantDamage, wantHasil, wantBase, wantRand;
    bool wantCrit;
};

class Roll : public DamageRoll, public ::testing::WithParamInterface<RollCase> {};

TEST_P(Roll, FollowsTheCopyRule) {
    const RollCase& c = GetParam();
    SetTotals(c.atk, c.matk, c.critRate, c.critDmg);
    controller::DamageRecord source;
    source.RandomDamage = c.randomDamage;
    source.damageValue = c.sourceDamage;
    source.SkillDMG = c.skill;
    source.SkillDMGValue = c.skillValue;
    // The range draw is taken first. Queued for a fixed base it would be used as the critical draw
    // instead, and the real one would be left over.
    if (c.randomDamage) {
        Rng().QueueDraw(c.intDraw);
    }
    Rng().QueueDraw(c.critDraw);
    const controller::DamageRecord copy = Copy(source);
    EXPECT_EQ(Rng().QueuedDraws(), 0u) << "one range draw when rolled, then one critical draw";
    EXPECT_EQ(copy.damageValue, c.wantDamage);
    EXPECT_EQ(copy.HasilDMG, c.wantHasil);
    EXPECT_EQ(copy.DataRandomDMG, c.wantBase);
    EXPECT_EQ(copy.rand, c.wantRand);
    EXPECT_EQ(copy.CritActive, c.wantCrit);
    EXPECT_EQ(copy.SkillDMG, c.skill);
    EXPECT_EQ(copy.RandomDamage, c.randomDamage);
}

// A critical happens when the draw is below the rate, so a draw of 50 at a rate of 50 misses. It
// gives twice the base plus the critical damage as a percentage of the base, without the fraction:
// 33 at 10 % is 66 + 3 = 69. A skill value of 0.5 then adds half of that, 69 + 34.5, cut to 103.
// Negative critical damage takes away: 80 - 60 = 20 for a base of 40.
INSTANTIATE_TEST_SUITE_P(
    Table, Roll,
    ::testing::Values(
        //      name                 rnd    src atk mat  cr   cd   int   crit   skill  sv    dmg  has  base
        //      rand crit
        RollCase{"LowEndOfTheRange", true, 99, 10, 20, 0, 0, 10.0, 0.0, false, 0.0f, 10, 10, 10, 10, false},
        RollCase{"HighEndOfTheRange", true, 99, 10, 20, 0, 0, 19.0, 50.0, false, 0.0f, 19, 19, 19, 19, false},
        RollCase{"FixedBaseAlwaysCrits", false, 40, 0, 0, 100, 0, 0, 99.9, false, 0.0f, 80, 80, 40, 0, true},
        RollCase{"ADrawOfExactly100NeverCrits", false, 40, 0, 0, 100, 0, 0, 100.0, false, 0.0f, 40, 40, 40, 0,
                 false},
        RollCase{"CriticalDamageOf10", false, 33, 0, 0, 50, 10, 0, 49.99, false, 0.0f, 69, 69, 33, 0, true},
        RollCase{"CriticalDamageOf50", true, 0, 40, 41, 50, 50, 40.0, 0.0, false, 0.0f, 100, 100, 40, 40,
                 true},
        RollCase{"ADrawAtTheRateIsNoCritical", false, 33, 0, 0, 50, 10, 0, 50.0, false, 0.0f, 33, 33, 33, 0,
                 false},
        RollCase{"RateZeroNeverCrits", false, 33, 0, 0, 0, 10, 0, 0.0, false, 0.0f, 33, 33, 33, 0, false},
        RollCase{"NegativeCriticalDamage", false, 40, 0, 0, 100, -150, 0, 0.0, false, 0.0f, 20, 20, 40, 0,
                 true},
        RollCase{"SkillBonusOnACritical", false, 33, 0, 0, 100, 10, 0, 1.0, true, 0.5f, 103, 69, 33, 0, true},
        RollCase{"SkillBonusWithoutACritical", false, 69, 0, 0, 0, 0, 0, 1.0, true, 0.5f, 103, 69, 69, 0,
                 false},
        RollCase{"SkillOffIgnoresTheValue", false, 69, 0, 0, 0, 0, 0, 1.0, false, 0.5f, 69, 69, 69, 0,
                 false}),
    [](const ::testing::TestParamInfo<RollCase>& info) { return std::string(info.param.name); });

// An empty range is not drawn from. If it were, the single queued value would go to the range and
// not to the critical, where 100 misses the rate of 0.
TEST_F(DamageRoll, EqualBoundsGiveTheAttackWithoutARangeDraw) {
    SetTotals(25, 25, 0, 0);
    controller::DamageRecord source;
    source.RandomDamage = true;
    Rng().QueueDraw(100.0);  // the critical draw
    EXPECT_EQ(Copy(source).damageValue, 25);
    EXPECT_EQ(Rng().QueuedDraws(), 0u);
}

// The first copy turns 69 into 103 and does not carry the skill value on. SkillDMG stays true in
// the second copy, but the value it multiplies by is 0, so a record can be copied again on its way
// to the target without growing.
TEST_F(DamageRoll, ACopyOfACopyAddsNoSecondSkillBonus) {
    controller::DamageRecord source;
    source.damageValue = 69;
    source.SkillDMG = true;
    source.SkillDMGValue = 0.5f;
    Rng().QueueDraw(100.0);
    const controller::DamageRecord first = Copy(source);
    ASSERT_EQ(first.damageValue, 103);
    Rng().QueueDraw(100.0);
    const controller::DamageRecord second = Copy(first);
    EXPECT_EQ(second.damageValue, 103);
    EXPECT_TRUE(second.SkillDMG);
    EXPECT_FLOAT_EQ(second.SkillDMGValue, 0.0f);
}

// Each source field gets a value unlike its default, so a field that is dropped can be told from
// one that is carried over. The record's own critical rate and damage have no say, because the
// rule reads the hub's totals, and the old roll results are replaced by those of this copy.
TEST_F(DamageRoll, CopiesTheControllersSettingsAndKeepsTheRestAtItsDefaults) {
    runtime::Transform& sender = engine.CreateObject("Sender").GetTransform();
    runtime::Transform& receiver = engine.CreateObject("Receiver").GetTransform();
    controller::DamageRecord source;
    source.damageValue = 12;
    source.damageValueMax = 99;
    source.CritRate = 77.0f;
    source.CritDMG = 300;
    source.SkillDMGValue = 0.25f;
    source.staminaBlockCost = 9.0f;
    source.staminaRecoveryDelay = 2.5f;
    source.ignoreDefense = true;
    source.activeRagdoll = true;
    source.senselessTime = 1.5f;
    source.sender = runtime::Ref<runtime::Transform>(&sender);
    source.receiver = runtime::Ref<runtime::Transform>(&receiver);
    source.hitPosition = {1.0f, 2.0f, 3.0f};
    source.hitReaction = false;
    source.recoilID = 4;
    source.reactionID = 5;
    source.damageType = "fire";
    source.force = {0.0f, 9.0f, 0.0f};
    source.rand = 55;
    source.DataRandomDMG = 66;
    source.CritActive = true;
    source.HasilDMG = 88;
    Rng().QueueDraw(100.0);
    const controller::DamageRecord copy = Copy(source);
    EXPECT_EQ(copy.damageValue, 12);
    EXPECT_FLOAT_EQ(copy.staminaBlockCost, 9.0f);
    EXPECT_FLOAT_EQ(copy.staminaRecoveryDelay, 2.5f);
    EXPECT_TRUE(copy.ignoreDefense);
    EXPECT_TRUE(copy.activeRagdoll);
    EXPECT_FLOAT_EQ(copy.senselessTime, 1.5f);
    EXPECT_EQ(copy.sender.Get(), &sender);
    EXPECT_EQ(copy.receiver.Get(), &receiver);
    EXPECT_FLOAT_EQ(copy.hitPosition.y, 2.0f);
    EXPECT_EQ(copy.recoilID, 4);
    EXPECT_EQ(copy.reactionID, 5);
    EXPECT_EQ(copy.damageType, "fire");
    EXPECT_FLOAT_EQ(copy.force.y, 9.0f);
    const controller::DamageRecord fresh;
    EXPECT_EQ(copy.damageValueMax, fresh.damageValueMax);
    EXPECT_FLOAT_EQ(copy.CritRate, fresh.CritRate);
    EXPECT_EQ(copy.CritDMG, fresh.CritDMG);
    EXPECT_FLOAT_EQ(copy.SkillDMGValue, fresh.SkillDMGValue);
    // The source says false, so the copy does not take this setting over.
    EXPECT_TRUE(copy.hitReaction);
    EXPECT_EQ(copy.rand, 0) << "not rolled";
    EXPECT_EQ(copy.DataRandomDMG, 12);
    EXPECT_FALSE(copy.CritActive);
    EXPECT_EQ(copy.HasilDMG, 12);
}

TEST_F(DamageRoll, CriticalArithmeticWrapsInsteadOfOverflowing) {
    SetTotals(0, 0, 100, 0);
    controller::DamageRecord source;
    source.damageValue = 2000000000;
    Rng().QueueDraw(0.0);
    // Twice 2000000000 is 4000000000, which wraps to -294967296 as a signed 32-bit value.
    EXPECT_EQ(Copy(source).damageValue, static_cast<int32_t>(4000000000u));
}

// RandomDamage is ignored here and the base of 31 comes through unchanged. The plain copy also
// keeps CritRate, which a rolled copy resets to its default.
TEST_F(DamageRoll, WithoutAHubTheCopyIsPlainAndTheProblemIsReported) {
    engine.Destroy(hub.GetGameObject());
    engine.StepFrame();
    controller::DamageRecord source;
    source.RandomDamage = true;
    source.damageValue = 31;
    source.CritRate = 5.0f;
    const controller::DamageRecord copy = Copy(source);
    EXPECT_EQ(copy.damageValue, 31);
    EXPECT_FLOAT_EQ(copy.CritRate, 5.0f);
    errors.Expect({"damage roll ignored: no CharacterStatsSorviDev is published"});
}

TEST_F(DamageRoll, TheFirstPublishedHubInstallsTheRuleAsTheControllersCopyHook) {
    auto& rules = engine.GetService<controller::DamageRules>();
    ASSERT_TRUE(rules.HasCopyRule()) << "the fixture's hub published itself";
    SetTotals(0, 0, 100, 50);
    controller::DamageRecord enemyHit;  // an enemy's weapon: a fixed base, the player's critical
    enemyHit.damageValue = 40;
    Rng().QueueDraw(10.0);
    // Goes through the service and not the fixture's Copy(), so the result of 2 * 40 + 20 shows
    // that the installed hook is this rule.
    const controller::DamageRecord copy = rules.Copy(enemyHit);
    EXPECT_EQ(copy.damageValue, 100);
    EXPECT_TRUE(copy.CritActive);
}

// Uses no fixture, since HubTest always creates a hub. Registering the player types alone must
// neither install the hook nor write a line to the log.
TEST(DamageRollWithoutHub, ScenesThatNeverHadAHubKeepThePlainCopies) {
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    RegisterPlayer(engine.GetService<reflect::Registry>());
    EXPECT_FALSE(engine.GetService<controller::DamageRules>().HasCopyRule());
    EXPECT_TRUE(engine.GetLog().Lines().empty());
}

// Follows a hit from end to end: the receiver on the child object passes it to the motor on its
// parent, and the damage rolled on the way is what the motor loses. The 17 lies within the range
// of 10 to 19, so the loss is 34 + 17 = 51 and 949 health is left.
TEST_F(DamageRoll, AHitForwardedByABodyPartReachesTheTargetRolledByTheRule) {
    RegisterPlayer(engine.GetService<reflect::Registry>());
    SetTotals(10, 20, 30, 100);
    runtime::GameObject& enemy = engine.CreateObject("Enemy");
    PlayerMotorSorviDev& body = enemy.AddComponent<PlayerMotorSorviDev>();
    body.maxHealth = 1000;
    body.currentHealth = 1000.0f;
    auto& head =
        engine.CreateObject("Head", &enemy.GetTransform()).AddComponent<controller::DamageReceiver>();
    controller::DamageRecord swing;
    swing.RandomDamage = true;
    Rng().QueueDraw(17.0);  // the range draw
    Rng().QueueDraw(29.5);  // the critical draw, below the rate of 30
    head.TakeDamage(swing);
    EXPECT_FLOAT_EQ(body.CurrentHealth(), 1000.0f - (2 * 17 + 17)) << "a critical of 100 % on a base of 17";
}

}  // namespace
}  // namespace sorvi::game
