/*
 * Tests an enemy's melee AI on a single goblin: how it takes, dodges or ignores a hit, how it dies
 * and is removed, and how it chases and attacks. Hits go in through TakeDamage and are judged by
 * the recorded numbers, health, event counts and rolling state. Random draws are queued
 * beforehand, so the test decides each dodge, and the draws left over show whether the controller
 * asked for one at all. The goblin has no target by default; the chase tests add a player, an
 * agent and a matching tag.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/ErrorLines.h"
#include "platform/controller/MeleeManager.h"
#include "platform/controller/SimpleMeleeAIController.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorDefinition.h"
#include "platform/render/NavMeshAgent.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"

namespace sorvi::controller {
namespace {

// Records each number the controller would show, so a test can tell a hit that showed one from a
// hit that did not.
class NumberedSimpleAI : public SimpleMeleeAIController {
public:
    static constexpr std::string_view kClassName = "NumberedSimpleAI";
    std::vector<int32_t> numbers;

protected:
    void ShowDamageNumber(const DamageRecord& damage) override { numbers.push_back(damage.damageValue); }
};

// Tests compare the animator's current state with "Roll" and "Attack", so these names must match
// the states played for a dodge and a swing.
std::shared_ptr<render::AnimatorDefinition> Moves() {
    auto d = std::make_shared<render::AnimatorDefinition>();
    d->name = "Goblin";
    for (const char* name : {"Idle", "Roll", "Attack"}) {
        render::AnimatorStateDefinition state;
        state.name = name;
        state.clipLength = 1.0f;
        state.loop = true;
        d->states.push_back(state);
    }
    return d;
}

class SimpleMeleeAIControllerTest : public ::testing::Test {
protected:
    SimpleMeleeAIControllerTest() {
        ai.targetTag = "Nobody";  // stands still unless a test gives it a target
        ai.onReceiveDamage.AddListener([this](const DamageRecord&) { ++events; });
        ai.onDead.AddListener([this] { ++deaths; });
        // One frame passes before each test, so the components have started by the time a test
        // uses them.
        engine.StepFrame();
    }

    // Members are built in this order and the later ones use the earlier: errors needs the
    // engine's log, and the components need the goblin. The constructor body then adds its
    // listeners to the finished ai.
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    runtime::GameObject& enemy = engine.CreateObject("Goblin");
    render::Animator& animator = enemy.AddComponent<render::Animator>(Moves());
    MeleeManager& melee = enemy.AddComponent<MeleeManager>();
    NumberedSimpleAI& ai = enemy.AddComponent<NumberedSimpleAI>();
    int events = 0;
    int deaths = 0;
};

TEST_F(SimpleMeleeAIControllerTest, ChanceToRollDrawsOnceFromZeroToHundred) {
    struct Case {
        float chance;
        std::vector<double> draws;  // queued
        bool expected;
        size_t left;  // draws still queued afterwards
    };
    const Case cases[] = {
        {0.0f, {1.0}, false, 1},  // no chance: nothing drawn
        {-5.0f, {1.0}, false, 1},   {30.0f, {29.99}, true, 0},
        {30.0f, {30.0}, false, 0},                                // strictly below the chance
        {100.0f, {99.99}, true, 0}, {100.0f, {100.0}, false, 0},  // the one draw a chance of 100 misses
    };
    for (const Case& c : cases) {
        // A case that draws nothing leaves its value in the queue, which would spoil the next
        // case's draw and count.
        engine.GetRandom().ClearQueue();
        for (double d : c.draws) {
            engine.GetRandom().QueueDraw(d);
        }
        ai.rollChance = c.chance;
        EXPECT_EQ(ai.ChanceToRoll(), c.expected) << c.chance << " " << c.draws[0];
        EXPECT_EQ(engine.GetRandom().QueuedDraws(), c.left) << c.chance;
    }
}

// One hit of 20 damage: the goblin's state before it and the outcome expected. The flag drew tells
// whether the queued draw is used up, which separates a failed dodge from a hit that allowed no
// dodge.
struct SimpleReceptionCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    float rollChance;
    double draw;  // queued for the chance-to-roll test
    bool rolling;
    bool blocking;
    bool attacking;
    bool animatorOff;
    int32_t startHealth;
    bool ignoreDefense;
    // Expected:
    bool drew;
    std::vector<int32_t> numbers;
    int32_t health;
    int events;
    bool rollingAfter;
};

// Several rows pair a chance of 100 with a draw of 0, which would dodge if asked. Their drew is
// false, so an earlier check must have settled the hit. The two rows with a chance of 40 do ask: a
// draw of 10 dodges and health stays at 100, a draw of 60 fails and health falls to 80.
const SimpleReceptionCase kSimpleReceptions[] = {
    {"Plain", 0, 50, false, false, false, false, 100, false, false, {20}, 80, 1, false},
    {"DodgedIgnoresEverything", 40, 10, false, false, false, false, 100, false, true, {}, 100, 0, true},
    {"FailedDodgeTakesTheHit", 40, 60, false, false, false, false, 100, false, true, {20}, 80, 1, false},
    {"IgnoreDefenseCannotBeDodged", 100, 0, false, false, false, false, 100, true, false, {20}, 80, 1, false},
    {"BusySwingingCannotDodge", 100, 0, false, false, true, false, 100, false, false, {20}, 80, 1, false},
    {"RollingIgnoresEverything", 100, 0, true, false, false, false, 100, false, false, {}, 100, 0, true},
    {"ZeroHealthIgnoresEverything", 100, 0, false, false, false, false, 0, false, false, {}, 0, 0, false},
    {"AnimatorOffIgnoresEverything", 100, 0, false, false, false, true, 100, false, false, {}, 100, 0, false},
    {"BlockingShowsNoNumberButTakesAll",
     0,
     50,
     false,
     true,
     false,
     false,
     100,
     false,
     false,
     {},
     80,
     1,
     false},
};

class SimpleMeleeAIReceptionTest : public SimpleMeleeAIControllerTest,
                                   public ::testing::WithParamInterface<SimpleReceptionCase> {};

TEST_P(SimpleMeleeAIReceptionTest, FollowsItsReceptionOrder) {
    const SimpleReceptionCase& c = GetParam();
    ai.rollChance = c.rollChance;
    ai.ChangeHealth(c.startHealth);
    // Cleared after the health is set, so that only events and deaths from the hit itself are
    // counted, whatever the setup raised.
    events = 0;
    deaths = 0;
    if (c.rolling) {
        ai.Roll();
    }
    ai.SetBlocking(c.blocking);
    if (c.attacking) {
        // Without a running swing the busy row would prove nothing, so a refused attack ends the
        // test here.
        ASSERT_TRUE(melee.Attack());
    }
    if (c.animatorOff) {
        animator.SetEnabled(false);
    }
    engine.GetRandom().QueueDraw(c.draw);
    DamageRecord hit = DamageRecord::FromValue(20);
    hit.ignoreDefense = c.ignoreDefense;
    ai.TakeDamage(hit);
    // Exactly one draw was queued: none left means a dodge was tried, one left means it was not.
    EXPECT_EQ(engine.GetRandom().QueuedDraws(), c.drew ? 0u : 1u);
    EXPECT_EQ(ai.numbers, c.numbers);
    EXPECT_EQ(ai.CurrentHealth(), c.health);
    EXPECT_EQ(events, c.events);
    // No row kills: 20 off 100 leaves 80, and the row that starts at zero health must not report a
    // death for this hit.
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(ai.IsRolling(), c.rollingAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, SimpleMeleeAIReceptionTest, ::testing::ValuesIn(kSimpleReceptions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimpleMeleeAIControllerTest, ADodgePlaysTheRollAndTheNextHitLandsOnceItIsOver) {
    ai.rollChance = 50.0f;
    ai.rollDuration = 0.5f;
    // A draw of 0 is below the chance of 50, so the first hit is dodged.
    engine.GetRandom().QueueDraw(0.0);
    ai.TakeDamage(DamageRecord::FromValue(20));
    EXPECT_EQ(animator.CurrentStateName(), "Roll");
    ai.TakeDamage(DamageRecord::FromValue(20));  // mid-roll: ignored, nothing drawn
    EXPECT_EQ(ai.CurrentHealth(), 100);
    // Longer than the roll of 0.5 s, so the next hit can land; the draw of 99 then makes its dodge
    // fail.
    engine.RunSeconds(0.6f);
    engine.GetRandom().QueueDraw(99.0);
    ai.TakeDamage(DamageRecord::FromValue(20));
    EXPECT_EQ(ai.CurrentHealth(), 80);
    EXPECT_EQ(ai.numbers, (std::vector<int32_t>{20}));
}

TEST_F(SimpleMeleeAIControllerTest, DeathFiresOnceAndTheDeadIgnoreLaterHits) {
    // Takes all 100 health at once. This fatal hit still raises its event and its number; the
    // second one finds the health at zero and adds neither.
    ai.TakeDamage(DamageRecord::FromValue(100));
    ai.TakeDamage(DamageRecord::FromValue(100));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(ai.numbers.size(), 1u);
}

TEST_F(SimpleMeleeAIControllerTest, MusuhMatiDestroysTheObjectTwoSecondsLater) {
    runtime::Ref<runtime::GameObject> handle(enemy);
    ai.MusuhMati();
    ai.StopAllRoutines();  // the delay is not a routine: stopping routines keeps it
    // The checks at 1.9 s and 2.1 s enclose the delay of two seconds.
    engine.RunSeconds(1.9f);
    EXPECT_TRUE(handle);
    engine.RunSeconds(0.2f);
    EXPECT_FALSE(handle);
}

TEST_F(SimpleMeleeAIControllerTest, DestroyedRemovesTheObjectAtTheEndOfTheFrame) {
    runtime::Ref<runtime::GameObject> handle(enemy);
    ai.Destroyed();
    EXPECT_TRUE(handle);
    engine.StepFrame();
    EXPECT_FALSE(handle);
}

TEST_F(SimpleMeleeAIControllerTest, ChasesAndAttacksLikeTheFullController) {
    runtime::GameObject& player = engine.CreateObject("Player");
    player.SetTag("Player");
    player.GetTransform().SetPosition({0, 0, 5});
    enemy.AddComponent<render::NavMeshAgent>();
    ai.targetTag = "Player";
    // Stops at the first swing. The limit of 600 frames turns an enemy that never attacks into a
    // failed check instead of an endless loop.
    for (int frame = 0; frame < 600 && melee.SwingCount() == 0; ++frame) {
        engine.StepFrame();
    }
    EXPECT_EQ(melee.SwingCount(), 1u);
    EXPECT_GT(enemy.GetTransform().GetPosition().z, 3.0f);
    EXPECT_EQ(animator.CurrentStateName(), "Attack");
}

// The agent and the melee manager are looked up once and again only when the object's components
// change: parts added after the first look-up are found, and removed ones are never used again.
TEST_F(SimpleMeleeAIControllerTest, FindsPartsAddedAfterItStartedAndDropsRemovedOnes) {
    runtime::GameObject& player = engine.CreateObject("Player");
    player.SetTag("Player");
    player.GetTransform().SetPosition({0, 0, 5});
    runtime::GameObject& bare = engine.CreateObject("Kobold");
    NumberedSimpleAI& kobold = bare.AddComponent<NumberedSimpleAI>();
    kobold.targetTag = "Player";
    engine.RunFrames(5);
    // With a target but no agent, the kobold reports the lack and stays at z = 0.
    errors.ExpectWith({"cannot chase: no enabled NavMeshAgent"});
    EXPECT_EQ(bare.GetTransform().GetPosition().z, 0.0f);

    auto& agent = bare.AddComponent<render::NavMeshAgent>();
    // The agent alone brings it into reach, where it chooses to attack and then reports the
    // missing manager.
    for (int frame = 0; frame < 600 && kobold.LastAction() != MeleeAIAction::Attack; ++frame) {
        engine.StepFrame();
    }
    ASSERT_EQ(kobold.LastAction(), MeleeAIAction::Attack);
    errors.ExpectWith({"cannot attack: no MeleeManager"});

    auto& manager = bare.AddComponent<MeleeManager>();
    engine.StepFrame();
    EXPECT_EQ(manager.SwingCount(), 1u);
    EXPECT_EQ(kobold.GetAgent(), &agent);

    engine.Destroy(manager);
    engine.Destroy(agent);
    // The step lets both removals take effect before the controller is asked for its parts again.
    engine.StepFrame();
    EXPECT_EQ(kobold.GetAgent(), nullptr);
    EXPECT_FALSE(kobold.IsBusy());
    player.GetTransform().SetPosition({0, 0, 9});  // out of reach again: it would chase
    engine.RunFrames(120);
    // Chase is still what it decides, but without an agent nothing moves it, so it stays short of
    // 5 while the player stands at 9.
    EXPECT_EQ(kobold.LastAction(), MeleeAIAction::Chase);
    EXPECT_LT(bare.GetTransform().GetPosition().z, 5.0f);
    errors.ExpectNone();  // each report is written once
}

}  // namespace
}  // namespace sorvi::controller
