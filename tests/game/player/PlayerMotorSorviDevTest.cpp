/*
 * Tests how the CustomCondition switch changes stamina recovery on the player motor, on a bare
 * engine without scene data. A table of cases spends stamina, sets a delay, runs simulated time
 * and looks at whether stamina rose. Two separate tests show that the switch does not lift the
 * maximum and that it survives copying a template.
 */
#include "common/ErrorLines.h"
#include "game/player/PlayerMotorSorviDev.h"

#include <gtest/gtest.h>

#include "platform/runtime/Engine.h"

namespace sorvi::game {
namespace {

// One row: the switch, the delay in seconds, how long to run afterwards, and whether stamina must
// have risen by then.
struct RecoveryCase {
    const char* name;
    bool customCondition;
    float delay;
    float afterSeconds;
    bool wantRecovered;
};

class StaminaRecovery : public ::testing::TestWithParam<RecoveryCase> {
protected:
    // Declaration order matters: the log watcher and the motor are both initialised from the
    // engine, so the engine has to come first.
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    PlayerMotorSorviDev& motor = engine.CreateObject("Player").AddComponent<PlayerMotorSorviDev>();
};

TEST_P(StaminaRecovery, CustomConditionSkipsTheDelay) {
    const RecoveryCase& c = GetParam();
    motor.CustomCondition = c.customCondition;
    motor.staminaRecovery = 2.0f;
    engine.StepFrame();
    // ChangeStamina sets the value rather than adding to it, so 50 is the baseline for both checks
    // below. The delay is set after it, so the row's own delay is the one in force.
    motor.ChangeStamina(50.0f);
    motor.SetStaminaRecoveryDelay(c.delay);
    engine.RunSeconds(c.afterSeconds);
    // With a delay of 1 s, 0.5 s of running leaves exactly 50; with 0.2 s the same run gets past
    // the delay. With the switch on, 0.1 s is enough despite a delay of 1 s.
    if (c.wantRecovered) {
        EXPECT_GT(motor.CurrentStamina(), 50.0f);
    } else {
        EXPECT_FLOAT_EQ(motor.CurrentStamina(), 50.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StaminaRecovery,
    ::testing::Values(RecoveryCase{"WaitsOutTheDelay", false, 1.0f, 0.5f, false},
                      RecoveryCase{"RecoversOnceTheDelayIsOver", false, 0.2f, 0.5f, true},
                      RecoveryCase{"CustomConditionRecoversAtOnce", true, 1.0f, 0.1f, true}),
    [](const ::testing::TestParamInfo<RecoveryCase>& info) { return std::string(info.param.name); });

TEST(StaminaRecoveryCap, CustomConditionStillCutsStaminaToTheMaximum) {
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    PlayerMotorSorviDev& motor = engine.CreateObject("Player").AddComponent<PlayerMotorSorviDev>();
    motor.CustomCondition = true;
    motor.staminaRecovery = 30.0f;
    motor.maxStamina = 100.0f;
    // Starting ten below the maximum with a high rate lets recovery reach the limit within the
    // run, so the exact 100 shows the cut.
    motor.currentStamina = 90.0f;
    engine.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(motor.CurrentStamina(), 100.0f);
}

TEST(StaminaRecoveryCap, ACopyOfATemplateKeepsTheSwitch) {
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    runtime::GameObject& original = engine.CreateTemplate("Player");
    // The switch is off the default path of a newly added motor, so it is set on the template
    // before copying; the copy must carry the value over.
    original.AddComponent<PlayerMotorSorviDev>().CustomCondition = true;
    runtime::GameObject& copy = engine.Instantiate(original);
    ASSERT_NE(copy.GetComponent<PlayerMotorSorviDev>(), nullptr);
    EXPECT_TRUE(copy.GetComponent<PlayerMotorSorviDev>()->CustomCondition);
}

}  // namespace
}  // namespace sorvi::game
