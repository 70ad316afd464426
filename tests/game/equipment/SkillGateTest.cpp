/*
 * Checks the animation action that a key press starts when it is tied to a skill. A press first
 * consults the skill's cool-down; if the skill is free, the clip plays, the weapon is drawn, the
 * cool-down starts and stamina may be charged. The tests read the result from the animator, motor,
 * weapon controller and skills of the shared scene. MainAnimasi and CustomStamina are also called
 * directly, which skips the key and the check.
 */
#include <gtest/gtest.h>

#include <string>

#include "SkillFixture.h"
#include "game/equipment/GenericAnimationActionSorviDev.h"

namespace sorvi::game {
namespace {

class SkillGateTest : public testing::SkillTest {
protected:
    // Ties the gate to skill 0, which is A, with both skill flags on. Tests that need another
    // setup overwrite these fields before they press.
    SkillGateTest() {
        gate = &player.AddComponent<GenericAnimationActionSorviDev>();
        gate->actionInput = "Q";
        gate->animationClip = "Skill1";
        gate->AnimasiSkill = true;
        gate->CheckSkill = true;
        gate->IDSkil = 0;
        motor->staminaRecovery = 0.0f;  // keeps the stamina where the gate leaves it
    }

    void Press() {
        // The key is queued first because the frame step is what reads it.
        engine.GetInput().QueueKeyDown("Q");
        engine.StepFrame();
    }

    GenericAnimationActionSorviDev* gate = nullptr;
};

// A clip name with the stamina and recovery delay expected after one press.
struct GateCase {
    const char* clip;
    float stamina;  // after the press
    float delay;    // recovery delay right after the press
};

class SkillGateClips : public SkillGateTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(SkillGateClips, PlaysDrawsTheWeaponStartsTheCoolDownAndChargesOnlySkill1) {
    gate->animationClip = GetParam().clip;
    weapon->ID_Weap = 1;
    Begin();
    Press();
    EXPECT_EQ(animator->CurrentStateName(), GetParam().clip);
    EXPECT_TRUE(gate->isPlaying);
    EXPECT_FLOAT_EQ(motor->CurrentStamina(), GetParam().stamina);
    EXPECT_FLOAT_EQ(motor->StaminaRecoveryDelay(), GetParam().delay);
    EXPECT_TRUE(weapon->pakai);
    EXPECT_EQ(ModelRow(), "010");
    EXPECT_TRUE(a.skill->SkillTerpakai);
    EXPECT_FALSE(b.skill->SkillTerpakai);
}

// Stamina starts at 100, so Skill1 costs 30 and sets a delay of 2 s, while Skill2 leaves both
// values as they were.
INSTANTIATE_TEST_SUITE_P(Clips, SkillGateClips,
                         ::testing::Values(GateCase{"Skill1", 70.0f, 2.0f}, GateCase{"Skill2", 100.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.clip); });

TEST_F(SkillGateTest, ACoolingSkillLogsSkillColldownAndPlaysNothing) {
    Begin();
    skills->BtnSkillCD(0);
    // Using the skill drew the weapon. It is put away again so that the last check can show that
    // the refused press did not draw it.
    weapon->SimpanSenjataOtomatis();
    Press();
    EXPECT_EQ(engine.GetLog().Count("Skill Colldown"), 1u);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(gate->isPlaying);
    EXPECT_FLOAT_EQ(motor->CurrentStamina(), 100.0f);
    EXPECT_FALSE(weapon->pakai);
}

TEST_F(SkillGateTest, WithoutTheSkillFlagsTheActionOnlyPlays) {
    // Each round turns off one flag and keeps the other, so neither flag alone may bring in the
    // check, the cost or the draw.
    for (auto flags : {std::pair{false, true}, std::pair{true, false}}) {
        gate->AnimasiSkill = flags.first;
        gate->CheckSkill = flags.second;
        a.skill->SkillTerpakai = true;  // a check would refuse
        Begin();
        Press();
        EXPECT_EQ(animator->CurrentStateName(), "Skill1");
        EXPECT_FLOAT_EQ(motor->CurrentStamina(), 100.0f);
        EXPECT_FALSE(weapon->pakai);
        EXPECT_EQ(engine.GetLog().Count("Skill Colldown"), 0u);
        Run(1.5f);  // the clip ends
        // Back to Idle, so that the Skill1 check of the second round cannot pass on the state left
        // by the first.
        animator->Play("Idle");
        engine.StepFrame();
    }
}

TEST_F(SkillGateTest, MainAnimasiPlaysAtOnceWithoutCheckOrCost) {
    Begin();
    // The skill is marked as cooling, which would refuse a key press; the direct call plays the
    // clip all the same.
    a.skill->SkillTerpakai = true;
    gate->MainAnimasi();
    EXPECT_EQ(animator->CurrentStateName(), "Skill1");
    EXPECT_TRUE(gate->triggerOnce);
    EXPECT_TRUE(engine.GetLog().Contains("Terpencet"));
    EXPECT_FLOAT_EQ(motor->CurrentStamina(), 100.0f);
    EXPECT_FALSE(weapon->pakai);
}

TEST_F(SkillGateTest, CustomStaminaSetsTheDelayAndNeverGoesBelowZero) {
    Begin();
    // The cost exceeds the full bar: 100 - 130 would be -30, and the result must stop at 0.
    gate->CustomStamina(130.0f, 3.5f);
    EXPECT_FLOAT_EQ(motor->CurrentStamina(), 0.0f);
    EXPECT_FLOAT_EQ(motor->StaminaRecoveryDelay(), 3.5f);
}

TEST_F(SkillGateTest, AnUnknownSkillNumberIsOneErrorLineAndPlaysNothing) {
    // The list holds two skills, so 7 is out of range, and the press must end before it plays or
    // charges anything.
    gate->IDSkil = 7;
    Begin();
    engine.GetLog().Clear();
    Press();
    errors.ExpectWith({"the skill gate ignored: index 7 is outside Skill (length 2)"});
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(motor->CurrentStamina(), 100.0f);
}

}  // namespace
}  // namespace sorvi::game
