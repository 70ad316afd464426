/*
 * Takes an enemy through its life: enabling, being hit, dying and being removed. Damage goes in
 * through the AI controller, and the stats component answers with a delayed push or, when health
 * runs out, with loot, rewards and a delayed removal. Most tests run one frame after building the
 * enemy so that its start-up is done before they act. The last part binds the simple controller's
 * own death handler instead, which pays from the controller's fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "common/CaseName.h"

namespace sorvi::game {
namespace {

using testing::Enemy;
using testing::EnemyParts;
using testing::EnemyTest;

// --- Enable: health, name plate, position --------------------------------------------------------

class EnableStep : public EnemyTest, public ::testing::WithParamInterface<bool> {};

// Runs for both controller kinds, since the stats component has to fill in health and name plate
// the same way for either.
TEST_P(EnableStep, GivesTheControllerDataHPAtEveryEnableAndWritesTheNamePlate) {
    Enemy e = MakeEnemy({.simple = GetParam()});
    engine.StepFrame();
    EXPECT_EQ(e.ai->MaxHealth(), 50);
    EXPECT_EQ(e.ai->CurrentHealth(), 50);
    EXPECT_EQ(e.plate->text, "Lvl. 4 Goblin");
    EXPECT_EQ(e.stats->Player.Get(), &player);

    e.ai->TakeDamage(Hit(20));
    ASSERT_EQ(e.ai->CurrentHealth(), 30);
    // Current health is 30 of 50 when DataHP changes, so 70 of 70 after the next enable shows that
    // both values are set again from DataHP and nothing of the old state is kept.
    e.stats->DataHP = 70;
    e.object->SetActive(false);
    e.object->SetActive(true);  // as the spawner does when it picks which enemies appear
    EXPECT_EQ(e.ai->MaxHealth(), 70);
    EXPECT_EQ(e.ai->CurrentHealth(), 70);
}

INSTANTIATE_TEST_SUITE_P(Controllers, EnableStep, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Simple" : "Full");
                         });

TEST_F(EnemyTest, NamePlateTextKeepsTheLevelInDecimalAndOneBlank) {
    EXPECT_EQ(NamePlateText(4, "Goblin"), "Lvl. 4 Goblin");
    // An empty name still leaves the blank after the level.
    EXPECT_EQ(NamePlateText(-12, ""), "Lvl. -12 ");
    // The largest 32-bit level is written in full, without digit grouping.
    EXPECT_EQ(NamePlateText(2147483647, "Raja Orc"), "Lvl. 2147483647 Raja Orc");
}

TEST_F(EnemyTest, WithoutAControllerTheRestOfTheEnableStepStillRuns) {
    Enemy e = MakeEnemy({.controller = false});
    engine.StepFrame();
    EXPECT_EQ(e.plate->text, "Lvl. 4 Goblin");
    EXPECT_EQ(e.stats->Player.Get(), &player);
    // A missing controller is accepted silently when enabling, unlike the missing parts that death
    // reports.
    errors.ExpectNone();
}

TEST_F(EnemyTest, KembaliPosisiAawalReturnsToThePositionBeforeTheFirstFrame) {
    Enemy e = MakeEnemy({}, {1.0f, 0.0f, 5.0f});
    engine.StepFrame();
    EXPECT_EQ(e.stats->SavePosition, (runtime::Vector3{1.0f, 0.0f, 5.0f}));
    e.object->GetTransform().SetPosition({4.0f, 0.0f, 2.0f});  // it chased the player
    e.object->SetActive(false);
    e.object->SetActive(true);  // enabled again somewhere else: not a new SavePosition
    // A third place, so the return can be told apart both from staying put and from going back to
    // where the enemy was enabled again.
    e.object->GetTransform().SetPosition({6.0f, 0.0f, 0.0f});
    e.stats->KembaliPosisiAawal();
    EXPECT_EQ(e.object->GetTransform().GetPosition(), (runtime::Vector3{1.0f, 0.0f, 5.0f}));
}

// --- Hit reaction ----------------------------------------------------------------------------------

TEST_F(EnemyTest, TwoHitsApartStopTheBodyTwiceAndPushItOnceAfterTheSecond) {
    Enemy e = MakeEnemy();
    engine.StepFrame();
    const runtime::Vector3 push{3.0f, 0.0f, 0.0f};  // the player's forward (+x) × EffectKnock

    // The body gets a speed first because stopping a body at rest would show nothing.
    e.body->SetVelocity({0.0f, 0.0f, 2.0f});
    e.ai->TakeDamage(Hit(5));
    EXPECT_EQ(e.body->GetVelocity(), runtime::Vector3::Zero());
    for (int i = 0; i < 3; ++i) {
        engine.StepFrame(0.01f);  // 0.03 s
    }
    e.body->SetVelocity({0.0f, 0.0f, 2.0f});
    // The push is due 0.05 s after a hit. This second hit at 0.03 s restarts the wait, moving the
    // push from 0.05 s to 0.08 s on the clock of the first hit.
    e.ai->TakeDamage(Hit(5));
    EXPECT_EQ(e.body->GetVelocity(), runtime::Vector3::Zero());
    for (int i = 0; i < 3; ++i) {
        engine.StepFrame(0.01f);  // 0.06 s after the first hit: its push was cancelled
    }
    EXPECT_EQ(e.body->GetVelocity(), runtime::Vector3::Zero());
    // Four more frames make 0.07 s since the second hit, so its push has happened.
    for (int i = 0; i < 4; ++i) {
        engine.StepFrame(0.01f);  // past 0.05 s after the second
    }
    EXPECT_LT((e.body->GetVelocity() - push).Magnitude(), 1e-5f);
    engine.RunSeconds(0.2f);
    EXPECT_LT((e.body->GetVelocity() - push).Magnitude(), 1e-5f) << "pushed once";
    // Both hits cost health, 50 - 5 - 5 = 40, although they share one push.
    EXPECT_EQ(e.ai->CurrentHealth(), 40);
}

TEST_F(EnemyTest, WithoutARigidBodyTheHitReactionMovesNothing) {
    Enemy e = MakeEnemy();
    // Removing the body is not enough by itself: the stats component keeps the one it found when
    // enabled, hence the switch off and on below.
    engine.Destroy(*e.body);
    engine.StepFrame();
    e.object->SetActive(false);
    e.object->SetActive(true);  // the body is looked up again at enable
    ASSERT_EQ(e.stats->Body(), nullptr);
    e.ai->TakeDamage(Hit(5));
    engine.RunSeconds(0.1f);
    EXPECT_EQ(e.ai->CurrentHealth(), 45);
    errors.ExpectNone();
}

// --- Death -----------------------------------------------------------------------------------------

struct Reward {
    const char* name;
    int32_t exp;
    int32_t gold;
};

class DeathStep : public EnemyTest, public ::testing::WithParamInterface<Reward> {};

// Damage equal to the full 50 health kills within the TakeDamage call, so loot, animation and
// rewards are checked before another frame runs. The gold must arrive both in the owner's amount
// and in the inventory.
TEST_P(DeathStep, RollsTheLootPlaysDiePaysThroughTheHubAndRemovesTheBodyTwoSecondsLater) {
    Enemy e = MakeEnemy();
    e.stats->Data_EXP = GetParam().exp;
    e.stats->Data_Gold = GetParam().gold;
    engine.StepFrame();
    e.ai->TakeDamage(Hit(50));

    EXPECT_EQ(Copies("Koin").size(), 1u);
    EXPECT_EQ(engine.GetLog().Count("spawn item"), 1u);
    EXPECT_EQ(e.animator->CurrentStateName(), "Die");
    EXPECT_EQ(hub.EXPNow, GetParam().exp);
    EXPECT_DOUBLE_EQ(owner.GetAmount("Sorvi Coin"), GetParam().gold);
    EXPECT_EQ(inventory.GetItemAmount(Def("Sorvi Coin")), GetParam().gold);
    EXPECT_FALSE(e.agent->IsEnabled());
    // Once dying, the stats component no longer holds the body, which is why later hits cannot
    // move it.
    EXPECT_EQ(e.stats->Body(), nullptr);

    // The checks at 1.9 s and 2.05 s enclose the two-second delay from both sides.
    engine.RunSeconds(1.9f);
    EXPECT_EQ(engine.FindWithTag("Enemy"), e.object);
    engine.RunSeconds(0.15f);
    EXPECT_EQ(engine.FindWithTag("Enemy"), nullptr);
    errors.ExpectNone();
}

// The second row shows that zero experience does not hold back the gold or the loot.
INSTANTIATE_TEST_SUITE_P(Rewards, DeathStep,
                         ::testing::Values(Reward{"Paid", 30, 12},
                                           Reward{"NoExperienceStillGoldAndLoot", 0, 12}),
                         [](const ::testing::TestParamInfo<Reward>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(EnemyTest, AHitWhileDyingStartsTheRoutineButMovesNothingAndDoesNotCancelTheRemoval) {
    Enemy e = MakeEnemy();
    engine.StepFrame();
    e.ai->TakeDamage(Hit(50));
    engine.RunSeconds(0.5f);
    e.body->SetVelocity({0.0f, 0.0f, 1.0f});
    e.stats->TerkenaDMG();  // as a hit bound to it would
    // The routine does start; it just finds no body to stop or push, so the speed set above
    // survives the 0.05 s wait.
    EXPECT_EQ(e.stats->RunningRoutineCount(), 1u);
    engine.RunSeconds(0.1f);
    EXPECT_EQ(e.body->GetVelocity(), (runtime::Vector3{0.0f, 0.0f, 1.0f}));
    e.stats->StopAllRoutines();
    // 0.5 + 0.1 + 1.45 = 2.05 s since death. The removal is not one of the component's routines,
    // so stopping them does not save the object.
    engine.RunSeconds(1.45f);
    EXPECT_EQ(engine.FindWithTag("Enemy"), nullptr) << "stopping routines leaves the delayed removal";
}

// MusuhMati pays for every call: two calls give 2 * 30 experience and 2 * 12 gold. Calling it once
// per death is up to whoever binds it.
TEST_F(EnemyTest, EachDeathCallPaysAndRollsAgain) {
    Enemy e = MakeEnemy();
    engine.StepFrame();
    e.stats->MusuhMati();
    e.stats->MusuhMati();
    EXPECT_EQ(Copies("Koin").size(), 2u);
    EXPECT_EQ(hub.EXPNow, 60);
    EXPECT_DOUBLE_EQ(owner.GetAmount("Sorvi Coin"), 24.0);
}

// One part left out of the enemy, the error line this causes and the number of loot copies still
// expected, which is 0 only when the loot component itself is missing.
struct MissingPart {
    const char* name;
    EnemyParts parts;
    const char* error;
    size_t coins;
};

class DeathWithoutAPart : public EnemyTest, public ::testing::WithParamInterface<MissingPart> {};

// Each death step checks for its own part, so one gap costs one line and that step only; the
// default 30 experience, 12 gold and the removal still come through.
TEST_P(DeathWithoutAPart, WritesOneLineNamingTheEnemyAndRunsTheRest) {
    Enemy e = MakeEnemy(GetParam().parts);
    engine.StepFrame();
    e.ai->TakeDamage(Hit(50));
    errors.Expect({GetParam().error});
    EXPECT_EQ(Copies("Koin").size(), GetParam().coins);
    EXPECT_EQ(hub.EXPNow, 30);
    EXPECT_DOUBLE_EQ(owner.GetAmount("Sorvi Coin"), 12.0);
    engine.RunSeconds(2.05f);
    EXPECT_EQ(engine.FindWithTag("Enemy"), nullptr);
}

// A row names only the part it leaves out; the other parts keep their defaults and are present.
INSTANTIATE_TEST_SUITE_P(
    DesignerErrors, DeathWithoutAPart,
    ::testing::Values(
        MissingPart{"NoLootDrop",
                    {.loot = false},
                    "Goblin (Musuh_Stats): MusuhMati drops no loot: the object has no Loot_Drop",
                    0},
        MissingPart{"NoDieState",
                    {.dieState = false},
                    "Goblin (Musuh_Stats): MusuhMati plays no \"Die\": its Animator has no state \"Die\"",
                    1},
        MissingPart{"NoAgent",
                    {.agent = false},
                    "Goblin (Musuh_Stats): MusuhMati stops no agent: the object has no NavMeshAgent",
                    1}),
    [](const ::testing::TestParamInfo<MissingPart>& info) { return std::string(info.param.name); });

// --- The simple controller's own death handler -----------------------------------------------------

TEST_F(EnemyTest, SimpleControllersDeathHandlerPaysItsOwnRewardsWithoutAnimationOrAgent) {
    Enemy e = MakeEnemy({}, {0.0f, 0.0f, 5.0f}, /*bindSimpleDeath=*/true);
    // A cast to a reference throws if the controller is of another type, so the test fails here
    // instead of going on with a bad pointer.
    auto& simple = dynamic_cast<SimpleMeleeAIControllerSorviDev&>(*e.ai);
    // These amounts differ from the stats component's 30 and 12, so the totals below show which of
    // the two paid.
    simple.Data_EXP = 40;
    simple.Data_Gold = 7;
    engine.StepFrame();
    e.ai->TakeDamage(Hit(50));
    EXPECT_EQ(Copies("Koin").size(), 1u);
    EXPECT_EQ(hub.EXPNow, 40);
    EXPECT_DOUBLE_EQ(owner.GetAmount("Sorvi Coin"), 7.0);
    EXPECT_TRUE(engine.GetLog().Contains("Misuh Mati"));
    // This handler neither plays the animation nor switches off the agent, but it keeps the same
    // two-second delay before removal.
    EXPECT_NE(e.animator->CurrentStateName(), "Die");
    EXPECT_TRUE(e.agent->IsEnabled());
    engine.RunSeconds(1.9f);
    EXPECT_EQ(engine.FindWithTag("Enemy"), e.object);
    engine.RunSeconds(0.15f);
    EXPECT_EQ(engine.FindWithTag("Enemy"), nullptr);
}

TEST_F(EnemyTest, SimpleControllersDeathHandlerWithoutLootDropStillPaysAndRemoves) {
    Enemy e = MakeEnemy({.loot = false}, {0.0f, 0.0f, 5.0f}, /*bindSimpleDeath=*/true);
    engine.StepFrame();
    e.ai->TakeDamage(Hit(50));
    // The line names the controller, not Musuh_Stats, as the component that found no loot.
    errors.Expect(
        {"Goblin (SimpleMeleeAIControllerSorviDev): MusuhMati drops no loot: the object has no Loot_Drop"});
    EXPECT_EQ(hub.EXPNow, 30);
    EXPECT_TRUE(engine.GetLog().Contains("Misuh Mati"));
    engine.RunSeconds(2.05f);
    EXPECT_EQ(engine.FindWithTag("Enemy"), nullptr);
}

}  // namespace
}  // namespace sorvi::game
