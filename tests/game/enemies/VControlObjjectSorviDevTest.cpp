/*
 * Hits, kills and switches a training dummy and checks its health, its events, its damage memory
 * and the components it turns on and off. The fixture puts the player and the dummy on one engine
 * and steps a frame before the test body runs. Damage goes in through TakeDamage, which lowers the
 * health, raises onReceiveDamage and keeps the record in a memory that runs out. Two counters fed
 * by the events show how often each one fired.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "common/CaseName.h"
#include "common/ErrorLines.h"
#include "game/enemies/VControlObjjectSorviDev.h"
#include "platform/controller/DamageRecord.h"
#include "platform/controller/HeadTrack.h"
#include "platform/render/NavMeshAgent.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {
namespace {

// A training dummy with an agent and a head-track, next to the player.
class DummyTest : public ::testing::Test {
protected:
    // Positions, health and listeners are set before the first frame, so the components start up
    // with them. The listeners write to the counters of this fixture and are valid only as long as
    // it lives.
    DummyTest() {
        player.SetTag("Player");
        player.GetTransform().SetPosition(runtime::Vector3(1.0f, 0.0f, 1.0f));
        dummy.GetTransform().SetPosition(runtime::Vector3(5.0f, 0.0f, 5.0f));
        prop.maxHealth = 100;
        prop.currentHealth = 100;
        prop.onReceiveDamage.AddListener([this](const controller::DamageRecord&) { ++hits; });
        prop.onDead.AddListener([this] { ++deaths; });
        engine.StepFrame();
    }

    // The order of these members matters: the log reader and all the references below are
    // initialised from the engine, so it must be declared first. It is then also destroyed last.
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    runtime::GameObject& player = engine.CreateObject("Player");
    runtime::GameObject& dummy = engine.CreateObject("Boneka");
    render::NavMeshAgent& agent = dummy.AddComponent<render::NavMeshAgent>();
    controller::HeadTrack& head = dummy.AddComponent<controller::HeadTrack>();
    VControlObjjectSorviDev& prop = dummy.AddComponent<VControlObjjectSorviDev>();
    int hits = 0;
    int deaths = 0;
};

// One hit on a known health. The health afterwards is healthBefore minus value, so a value of -5
// at 90 gives 95.
struct HitCase {
    const char* name;
    int32_t healthBefore;
    int32_t value;
    int32_t healthAfter;
    bool remembered;  // kept in the damage memory, and the path time back to 0
    // How often onReceiveDamage fires: once for a value above 0, not at all for zero or a negative
    // one.
    int hits;
};

class DummyHits : public DummyTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(DummyHits, TheMotorTakesTheHitThenTheMemoryKeepsIt) {
    const HitCase& c = GetParam();
    prop.ChangeHealth(c.healthBefore);
    // Any value other than 0 would do; it makes the reset by a remembered hit visible, and shows
    // that the other hits leave the time alone.
    prop.updatePathTime = 5.0f;
    prop.TakeDamage(controller::DamageRecord::FromValue(c.value));
    EXPECT_EQ(prop.currentHealth, c.healthAfter);
    EXPECT_EQ(hits, c.hits);
    EXPECT_EQ(prop.GetReceivedDamage().IsValid(), c.remembered);
    EXPECT_EQ(prop.GetReceivedDamage().LastValue(), c.remembered ? c.value : 0);
    EXPECT_FLOAT_EQ(prop.updatePathTime, c.remembered ? 0.0f : 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Values, DummyHits,
                         ::testing::Values(HitCase{"a hit of twelve", 100, 12, 88, true, 1},
                                           HitCase{"a hit of one", 100, 1, 99, true, 1},
                                           HitCase{"a hit of zero", 100, 0, 100, false, 0},
                                           HitCase{"a negative hit heals", 90, -5, 95, false, 0}),
                         [](const auto& info) { return sorvi::testing::CaseName(info.param.name); });

// The second hit adds to the tally and starts the two seconds anew. At 1.9 s after it the first
// hit is 3.4 s old and the memory still holds; at 2.1 s it is empty.
TEST_F(DummyTest, TheMemoryLastsTwoSecondsAfterTheLastHit) {
    prop.TakeDamage(controller::DamageRecord::FromValue(10));
    engine.RunSeconds(1.5f);
    prop.TakeDamage(controller::DamageRecord::FromValue(5));
    EXPECT_EQ(prop.GetReceivedDamage().Tally(), 15);
    engine.RunSeconds(1.9f);
    EXPECT_TRUE(prop.GetReceivedDamage().IsValid());
    engine.RunSeconds(0.2f);
    EXPECT_FALSE(prop.GetReceivedDamage().IsValid());
}

// The health goes 100, 40, 0: the second hit would lead to -20 but stops at 0 and raises onDead.
// The third one finds the dummy dead and raises neither event, so hits stays at 2.
TEST_F(DummyTest, ItDiesOnceAndTakesNoMoreHits) {
    prop.TakeDamage(controller::DamageRecord::FromValue(60));
    prop.TakeDamage(controller::DamageRecord::FromValue(60));
    prop.TakeDamage(controller::DamageRecord::FromValue(60));
    EXPECT_TRUE(prop.IsDead());
    EXPECT_EQ(prop.currentHealth, 0);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(deaths, 1);
    EXPECT_NE(engine.Find("Boneka"), nullptr) << "the body stays";
}

TEST_F(DummyTest, ItNeverMovesLooksOrGathersParts) {
    engine.RunSeconds(2.0f);
    // The hit falls between two waits, so that the dummy is watched both when left alone and after
    // being provoked.
    prop.TakeDamage(controller::DamageRecord::FromValue(10));
    engine.RunSeconds(1.0f);
    EXPECT_TRUE(prop.AiComponents().empty());
    EXPECT_FALSE(agent.HasPath());
    const runtime::Vector3 at = dummy.GetTransform().GetPosition();
    EXPECT_FLOAT_EQ(at.x, 5.0f);
    EXPECT_FLOAT_EQ(at.z, 5.0f);
    EXPECT_EQ(prop.RunningRoutineCount(), 0u) << "the detection point is not aligned";
}

TEST_F(DummyTest, DisablingTheAIDisablesTheAgentOnlyWhenAsked) {
    prop.DisableAIController();
    EXPECT_TRUE(agent.IsEnabled());
    EXPECT_FALSE(prop.IsAIControllerEnabled());
    prop.EnableAIController();
    // The flag is set after the start and still counts, because DisableAIController reads it when
    // called. The AI is enabled again first, so that the second call has something to switch off.
    prop.disableAgentOnStart = true;
    prop.DisableAIController();
    EXPECT_FALSE(agent.IsEnabled());
}

TEST_F(DummyTest, TheRagdollSwitchesTheHeadTrackOffAndBack) {
    prop.EnableRagdoll();
    EXPECT_TRUE(prop.IsRagdollActive());
    EXPECT_FALSE(head.IsEnabled());
    prop.ResetRagdoll();
    EXPECT_FALSE(prop.IsRagdollActive());
    EXPECT_TRUE(head.IsEnabled());
}

TEST_F(DummyTest, WithoutAHeadTrackTheRagdollStillWorks) {
    engine.Destroy(head);
    // The frame lets the destruction finish before the ragdoll is used. From here on the fixture's
    // head reference must not be touched.
    engine.StepFrame();
    prop.EnableRagdoll();
    prop.ResetRagdoll();
    EXPECT_FALSE(prop.IsRagdollActive());
}

}  // namespace
}  // namespace sorvi::game
