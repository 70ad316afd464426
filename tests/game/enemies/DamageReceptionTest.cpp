/*
 * Hits enemies through TakeDamage and compares two results that are settled separately: the
 * floating damage number made by the spawner, and the health taken by the controller. A dodge
 * stops both, a block hides the number but still costs health, and a missing spawner costs the
 * number alone. The enemies start with 50 health, from which the expected values are worked out.
 * One frame is stepped after an enemy is made and before it is hit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "game/enemies/DamageNumber.h"
#include "platform/render/TextMesh.h"

namespace sorvi::game {
namespace {

using testing::Enemy;
using testing::EnemyParts;
using testing::EnemyTest;

// The texts of the live damage numbers, in creation order.
std::vector<std::string> NumberTexts(runtime::Engine& engine) {
    std::vector<std::string> out;
    // Searches root objects alone, which is enough while the numbers are spawned without a parent.
    // A number whose teks is not set is left out.
    for (runtime::GameObject* o : engine.GetLoadedScene().RootObjects()) {
        if (const TextDMG* number = o->GetComponent<TextDMG>(); number != nullptr && number->teks) {
            out.push_back(number->teks->text);
        }
    }
    return out;
}

// The text comes from the value and the critical flag alone. Zero and negative values are written
// as they are, neither hidden nor clamped.
TEST(DamageNumberText, IsTheValueInDecimalWithCriticalInFront) {
    struct Case {
        int32_t value;
        bool critical;
        const char* text;
    };
    for (const Case& c : {Case{37, false, "37"}, Case{37, true, "CRITICAL 37"}, Case{0, false, "0"},
                          Case{-5, true, "CRITICAL -5"}}) {
        controller::DamageRecord record = controller::DamageRecord::FromValue(c.value);
        record.CritActive = c.critical;
        EXPECT_EQ(DamageNumberText(record), c.text) << c.value;
    }
}

// The parameter picks the controller: true for the simple one, false for the full one. Both must
// show the same number and lose the same health.
class Reception : public EnemyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Reception, AHitShowsItsNumberAtTheEnemyTurnedLikeTheSpawnerAndCostsHealth) {
    // The spawner at 45 degrees and the enemy at 180 differ, so the angle read from the copy shows
    // whose rotation it took.
    spawner.GetTransform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    Enemy e = MakeEnemy({.simple = GetParam()}, {2.0f, 0.0f, 5.0f});
    e.object->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    engine.StepFrame();
    e.ai->TakeDamage(Hit(37, /*critical=*/true));
    EXPECT_EQ(NumberTexts(engine), std::vector<std::string>{"CRITICAL 37"});
    // 50 - 37 = 13: the critical flag changes the text but does not multiply the value again.
    EXPECT_EQ(e.ai->CurrentHealth(), 13);
    runtime::GameObject* copy = Copies("DamageNumber").at(0);
    EXPECT_EQ(copy->GetTransform().GetPosition(), (runtime::Vector3{2.0f, 0.0f, 5.0f}));
    EXPECT_NEAR(copy->GetTransform().GetEulerAngles().y, 45.0f, 1e-3f) << "the spawner's rotation";
}

INSTANTIATE_TEST_SUITE_P(Controllers, Reception, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Simple" : "Full");
                         });

// Two hits in one frame must neither merge nor replace one another.
TEST_F(EnemyTest, TwoHitsInOneFrameMakeTwoNumbersEachWithItsOwnDrift) {
    Enemy e = MakeEnemy();
    engine.StepFrame();
    e.ai->TakeDamage(Hit(5));
    e.ai->TakeDamage(Hit(6));
    EXPECT_EQ(NumberTexts(engine), (std::vector<std::string>{"5", "6"}));
    // Both numbers start at the same enemy, so they need time to drift apart, but not so much that
    // they are gone before they are counted.
    engine.RunSeconds(0.4f);
    const std::vector<runtime::GameObject*> numbers = Copies("DamageNumber");
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_NE(numbers[0]->GetTransform().GetPosition(), numbers[1]->GetTransform().GetPosition());
}

TEST_F(EnemyTest, ADodgeOnTheSimpleControllerShowsNothingAndCostsNothing) {
    Enemy e = MakeEnemy();
    // A cast to a reference throws if MakeEnemy built another kind of controller, so a changed
    // default fails here at once.
    auto& simple = dynamic_cast<controller::SimpleMeleeAIController&>(*e.ai);
    simple.rollChance = 50.0f;
    engine.StepFrame();
    // The roll happens when the draw is below rollChance, and 10 is below 50.
    engine.GetRandom().QueueDraw(10.0);  // below the chance: it rolls away
    e.ai->TakeDamage(Hit(20));
    EXPECT_TRUE(NumberTexts(engine).empty());
    EXPECT_EQ(e.ai->CurrentHealth(), 50);
    EXPECT_TRUE(simple.IsRolling());
}

TEST_F(EnemyTest, ABlockedHitShowsNoNumberButStillGoesThroughTheControllersDamage) {
    Enemy e = MakeEnemy({.simple = false});
    auto& full = dynamic_cast<controller::MeleeAIController&>(*e.ai);
    full.blockDefense = 50.0f;
    engine.StepFrame();
    full.SetBlocking(true);
    e.ai->TakeDamage(Hit(20));
    EXPECT_TRUE(NumberTexts(engine).empty());
    // A blockDefense of 50 is a percentage: 20 loses half, 10 reaches the health, and 50 - 10
    // leaves 40.
    EXPECT_EQ(e.ai->CurrentHealth(), 40);  // half of 20 blocked
    full.SetBlocking(false);
    e.ai->TakeDamage(Hit(20));
    EXPECT_EQ(NumberTexts(engine), std::vector<std::string>{"20"}) << "the value before any block";
}

TEST_F(EnemyTest, WithoutASpawnerAHitShowsNoNumberWritesOneLineAndStillCounts) {
    Enemy e = MakeEnemy();
    engine.Destroy(spawner.GetGameObject());
    // The frame lets the destruction take effect, so the spawner is no longer published when the
    // hit lands.
    engine.StepFrame();
    e.ai->TakeDamage(Hit(20));
    errors.Expect(
        {"Goblin (SimpleMeleeAIControllerSorviDev): the damage number ignored: no SistemSpawnObject "
         "is published"});
    // The full 20 is taken, 50 - 20 = 30, because the number is display and must not hold back the
    // damage.
    EXPECT_EQ(e.ai->CurrentHealth(), 30);
    EXPECT_EQ(e.stats->RunningRoutineCount(), 1u) << "the hit reaction still runs";
}

TEST_F(EnemyTest, ASpawnerWithoutItsTemplateWritesOneLine) {
    // Element 0 is the template for damage numbers, so with an empty list the call has nothing to
    // copy.
    spawner.SpawnObject.clear();
    spawner.SpawnTextDMG("9", {0.0f, 0.0f, 0.0f});
    errors.Expect(
        {"Spawner (SistemSpawnObject): SpawnTextDMG(\"9\") shows nothing: SpawnObject has no element 0"});
}

}  // namespace
}  // namespace sorvi::game
