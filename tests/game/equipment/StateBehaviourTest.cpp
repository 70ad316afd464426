/*
 * Checks two behaviours attached to animator states: one writes a bool and clears triggers when
 * its state is entered, the other counts the time spent in its state into a float. The first
 * fixture builds the animator definition in code. The registration test and the data fixture then
 * show that both classes can be made by name and filled from an animator file. Results are read
 * through the animator's parameters, which is how the behaviours act on the rest of the game.
 */
#include <gtest/gtest.h>

#include "common/DataSceneTest.h"

#include <memory>

#include "common/ErrorLines.h"
#include "game/equipment/BoolOperator1.h"
#include "game/equipment/EquipmentReflection.h"
#include "game/equipment/ResetTimer.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderReflection.h"
#include "platform/render/StateBehaviourCatalog.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {
namespace {

class StateBehaviourTest : public ::testing::Test {
protected:
    StateBehaviourTest() {
        auto definition = std::make_shared<render::AnimatorDefinition>();
        definition->name = "Fighter";
        // Adds a one-second looping state. The behaviour may be null, as for Idle, and is then
        // left out so that the list holds no empty pointer.
        auto state = [&](const char* name, std::shared_ptr<const render::StateBehaviour> behaviour) {
            render::AnimatorStateDefinition s;
            s.name = name;
            s.clipName = name;
            s.clipLength = 1.0f;
            s.loop = true;
            if (behaviour) {
                s.behaviours.push_back(std::move(behaviour));
            }
            definition->states.push_back(s);
        };
        auto attack = std::make_shared<BoolOperator1>();
        attack->boolName = "isAttacking";
        attack->status = true;
        auto charge = std::make_shared<ResetTimer>();
        charge->timerName = "chargeTime";
        state("Idle", nullptr);
        state("Attack", attack);
        state("Charge", charge);
        // "combo" and "roll" are declared although no behaviour field names them, because
        // BoolOperator1 resets these two by fixed names.
        definition->parameters = {{"isAttacking", render::AnimatorParameterType::Bool},
                                  {"combo", render::AnimatorParameterType::Trigger},
                                  {"roll", render::AnimatorParameterType::Trigger},
                                  {"chargeTime", render::AnimatorParameterType::Float}};
        animator = &engine.CreateObject("Fighter").AddComponent<render::Animator>(definition);
        engine.StepFrame();
    }

    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    render::Animator* animator = nullptr;
};

TEST_F(StateBehaviourTest, BoolOperator1SetsItsBoolAndResetsComboAndRollOnEnter) {
    // Both triggers are set beforehand; otherwise the checks for false would pass without any
    // reset.
    animator->SetTrigger("combo");
    animator->SetTrigger("roll");
    animator->Play("Attack");
    // No frame is stepped after Play, so entering the state must run the behaviour at once.
    EXPECT_TRUE(animator->GetBool("isAttacking"));
    EXPECT_FALSE(animator->GetBool("combo"));
    EXPECT_FALSE(animator->GetBool("roll"));
    animator->SetTrigger("combo");
    // Attack is still the current state during these frames, so a reset made on each update would
    // clear the trigger.
    engine.RunFrames(5);
    EXPECT_TRUE(animator->GetBool("combo")) << "only entering resets";
}

TEST_F(StateBehaviourTest, ResetTimerCountsTheStateTimeAndZeroesItOnExit) {
    animator->Play("Charge");
    engine.RunSeconds(0.5f);
    // The tolerance is a little over one frame of 1/60 s, which allows for the frame where the run
    // stops.
    EXPECT_NEAR(animator->GetFloat("chargeTime"), 0.5f, 0.02f);
    animator->Play("Idle");
    // Again without a frame in between: leaving the state zeroes the timer inside Play.
    EXPECT_FLOAT_EQ(animator->GetFloat("chargeTime"), 0.0f);
    animator->Play("Charge");
    engine.StepFrame();
    // Had the old 0.5 s survived the exit, the value would be about 0.517 and not one frame's
    // length.
    EXPECT_NEAR(animator->GetFloat("chargeTime"), 1.0f / 60.0f, 1e-4f) << "a new visit counts from 0";
}

TEST(EquipmentRegistration, NamesTheStateBehaviours) {
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    // The classes are registered through the reflection registry but looked up in the state
    // behaviour catalog, so one call has to fill both.
    RegisterEquipment(engine.GetService<reflect::Registry>());
    const auto& catalog = engine.GetService<render::StateBehaviourCatalog>();
    // The made object is a temporary that lives until the end of this statement, so its pointer is
    // compared with null and not kept.
    EXPECT_NE(dynamic_cast<BoolOperator1*>(catalog.Make("BoolOperator1").get()), nullptr);
    EXPECT_NE(dynamic_cast<ResetTimer*>(catalog.Make("ResetTimer").get()), nullptr);
}

class BehaviourDataTest : public sorvi::testing::DataSceneTest {
protected:
    // Both registrations come before a test can call Load, since the loader has to know the
    // Animator class and the behaviour classes by name.
    BehaviourDataTest() {
        RegisterEquipment(registry);
        render::RegisterRender(registry);
    }
};

TEST_F(BehaviourDataTest, AnimatorFilesSetTheBehavioursFields) {
    // The file is stored under the path that the scene names, so it has to be there before Load.
    // The fields "boolName", "status" and "timerName" must reach the behaviours, or the parameter
    // checks below fail.
    files["assets/Player.json"] = R"({"kind": "animator", "data": {
        "states": [{"name": "Idle"},
                   {"name": "Attack", "behaviours": [{"class": "BoolOperator1", "boolName": "isAttacking",
                                                      "status": true}]},
                   {"name": "Charge", "behaviours": [{"class": "ResetTimer", "timerName": "chargeTime"}]}],
        "parameters": [{"name": "isAttacking", "type": "Bool"}, {"name": "chargeTime", "type": "Float"},
                       {"name": "combo", "type": "Trigger"}, {"name": "roll", "type": "Trigger"}]}})";
    ASSERT_TRUE(Load(R"([{"name": "Player", "components": [
        {"class": "Animator", "definition": {"asset": "assets/Player.json"}}]}])"))
        << ::testing::PrintToString(problems.Lines());
    auto* animator = Object("Player").GetComponent<render::Animator>();
    engine.StepFrame();
    animator->SetTrigger("combo");
    animator->Play("Attack");
    EXPECT_TRUE(animator->GetBool("isAttacking"));
    EXPECT_FALSE(animator->GetBool("combo"));
    animator->Play("Charge");
    engine.StepFrame();
    // One frame after entering Charge, so the timer named in the file holds the length of that
    // frame.
    EXPECT_NEAR(animator->GetFloat("chargeTime"), 1.0f / 60.0f, 1e-4f);
}

}  // namespace
}  // namespace sorvi::game
