/*
 * Tests the melee enemy in layers: the pure decision function, then a live controller with an
 * agent and a melee manager, then a full fight through physics and hit boxes. On each frame the
 * controller turns target distance, readiness and busyness into an action, which drives the path
 * or a swing; damage goes through blocking before it reaches health and events. The fixtures
 * create the objects and set the fields in their constructors, and time passes just when a test
 * steps the engine. Position, swing count, health and recorded events show the outcome.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/ErrorLines.h"
#include "platform/controller/HeadTrack.h"
#include "platform/controller/HitBox.h"
#include "platform/controller/MeleeAIController.h"
#include "platform/controller/MeleeManager.h"
#include "platform/controller/MeleeWeapon.h"
#include "platform/controller/PlayerMotor.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/NavMeshAgent.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"

namespace sorvi::controller {
namespace {

// The game's side of the number hook: remembers each number it was asked to show.
class NumberedMeleeAI : public MeleeAIController {
public:
    static constexpr std::string_view kClassName = "NumberedMeleeAI";
    std::vector<int32_t> numbers;

protected:
    // Replaces the display of the number, so the tests can see whether the hook was called and
    // with which value.
    void ShowDamageNumber(const DamageRecord& damage) override { numbers.push_back(damage.damageValue); }
};

// Decide is called without an enemy or engine, so each row is a complete input. The values in
// order are: has a target, distance, detection range, attack range, ready to attack, busy.
TEST(MeleeAIDecisionTest, PicksTheActionFromRangeReadinessAndBusiness) {
    struct Case {
        const char* name;
        MeleeAISituation s;
        MeleeAIAction expected;
    };
    // Comparisons with a NaN are false, so a check written as "distance > range means too far"
    // would let it through to an attack. The last row demands that such a distance counts as far.
    const float nan = std::nanf("");
    // Both ranges include their edge: 10.0 against 10.0 chases, and 1.5 against 1.5 attacks. Being
    // busy turns a chase or an attack into Hold, while being unready stops the attack alone.
    const Case cases[] = {
        {"NoTarget", {false, 1.0f, 10.0f, 1.5f, true, false}, MeleeAIAction::Idle},
        {"BeyondDetection", {true, 10.5f, 10.0f, 1.5f, true, false}, MeleeAIAction::Idle},
        {"AtDetectionEdgeChases", {true, 10.0f, 10.0f, 1.5f, true, false}, MeleeAIAction::Chase},
        {"BetweenRangesChases", {true, 5.0f, 10.0f, 1.5f, false, false}, MeleeAIAction::Chase},
        {"BusyBetweenRangesHolds", {true, 5.0f, 10.0f, 1.5f, true, true}, MeleeAIAction::Hold},
        {"AtAttackEdgeAttacks", {true, 1.5f, 10.0f, 1.5f, true, false}, MeleeAIAction::Attack},
        {"InRangeNotReadyHolds", {true, 1.0f, 10.0f, 1.5f, false, false}, MeleeAIAction::Hold},
        {"InRangeBusyHolds", {true, 1.0f, 10.0f, 1.5f, true, true}, MeleeAIAction::Hold},
        {"NotANumberIsFar", {true, nan, 10.0f, 1.5f, true, false}, MeleeAIAction::Idle},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MeleeAIBase::Decide(c.s), c.expected) << c.name;
    }
}

class MeleeAIControllerTest : public ::testing::Test {
protected:
    // The player gets its tag before the first frame, because the enemy looks for its target by
    // tag and is expected to have it right after that frame. The player stands 8 units away,
    // inside detection but outside attack range.
    MeleeAIControllerTest() {
        player.SetTag("Player");
        player.GetTransform().SetPosition({8, 0, 0});
        ai.attackInterval = 1.0f;
        ai.onReceiveDamage.AddListener([this](const DamageRecord& d) { events.push_back(d.damageValue); });
        engine.StepFrame();
    }

    // Measured flat on the ground: the height difference is dropped, so it doesn't count towards
    // the range.
    float Distance() const {
        runtime::Vector3 d = player.GetTransform().GetPosition() - enemy.GetTransform().GetPosition();
        d.y = 0.0f;
        return d.Magnitude();
    }

    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    runtime::GameObject& player = engine.CreateObject("Player");
    runtime::GameObject& enemy = engine.CreateObject("Orc");
    render::NavMeshAgent& agent = enemy.AddComponent<render::NavMeshAgent>();
    MeleeManager& melee = enemy.AddComponent<MeleeManager>();
    NumberedMeleeAI& ai = enemy.AddComponent<NumberedMeleeAI>();
    std::vector<int32_t> events;
};

// Follows one chase to its end: the distance shrinks without a swing, then the enemy stops in
// range and swings once per interval.
TEST_F(MeleeAIControllerTest, ChasesThePlayerInsideDetectionRangeAndAttacksInRange) {
    EXPECT_EQ(ai.Target(), &player);
    EXPECT_EQ(ai.LastAction(), MeleeAIAction::Chase);
    const float start = Distance();
    engine.RunSeconds(0.5f);
    EXPECT_LT(Distance(), start);
    EXPECT_EQ(melee.SwingCount(), 0u);

    // The frame limit ends the loop even if no swing ever comes, and the assertion after it then
    // reports the failure.
    for (int frame = 0; frame < 600 && melee.SwingCount() == 0; ++frame) {
        engine.StepFrame();
    }
    ASSERT_EQ(melee.SwingCount(), 1u);
    EXPECT_LE(Distance(), ai.attackRange);
    EXPECT_FALSE(agent.HasPath());  // stopped to swing
    // One swing per attack interval while the player stays in range.
    engine.RunSeconds(2.5f);
    // With an interval of 1 s the swings fall at about 0, 1 and 2 s, so 2.5 s after the first
    // there are three.
    EXPECT_EQ(melee.SwingCount(), 3u);
    EXPECT_NEAR(enemy.GetTransform().Forward().x, 1.0f, 1e-2f);  // faces the player
}

TEST_F(MeleeAIControllerTest, StandsStillOutsideDetectionRangeAndStopsAChaseWhenThePlayerLeaves) {
    engine.RunSeconds(0.3f);
    ASSERT_TRUE(agent.HasPath());
    // At 40 units the player is out of detection range. One frame must be enough to drop the path,
    // or the enemy would walk on to the old destination.
    player.GetTransform().SetPosition({40, 0, 0});
    engine.StepFrame();
    EXPECT_EQ(ai.LastAction(), MeleeAIAction::Idle);
    EXPECT_FALSE(agent.HasPath());
    const runtime::Vector3 at = enemy.GetTransform().GetPosition();
    engine.RunSeconds(1.0f);
    EXPECT_EQ(enemy.GetTransform().GetPosition(), at);
    EXPECT_EQ(melee.SwingCount(), 0u);
}

TEST_F(MeleeAIControllerTest, FollowsAMovingPlayerEveryPathInterval) {
    engine.RunSeconds(0.3f);
    // Moves the target without telling the enemy, so the new destination can come only from the
    // controller's periodic path update.
    player.GetTransform().SetPosition({0, 0, 8});
    engine.RunSeconds(0.3f);  // longer than updatePathInterval
    EXPECT_EQ(agent.GetDestination(), (runtime::Vector3{0, 0, 8}));
}

// Two incomplete enemies fail in different ways: Bare, 4 units from the player, wants to chase
// without an agent, and Armless, 1 unit away, wants to attack without a melee manager.
TEST_F(MeleeAIControllerTest, WithoutAnAgentOrAMeleeManagerItSaysSoOnceAndStaysPut) {
    runtime::GameObject& bare = engine.CreateObject("Bare");
    bare.GetTransform().SetPosition({4, 0, 0});
    bare.AddComponent<MeleeAIController>();
    runtime::GameObject& armless = engine.CreateObject("Armless");
    armless.GetTransform().SetPosition({8, 0, 1});  // in range of the player at once
    armless.AddComponent<MeleeAIController>();
    engine.RunSeconds(1.0f);
    const auto& log = engine.GetLog();
    // The condition lasts the whole second, yet the message may appear once; a report per frame
    // would flood the log.
    EXPECT_EQ(log.Count("Bare (MeleeAIController): cannot chase: no enabled NavMeshAgent on this object"),
              1u);
    EXPECT_EQ(log.Count("Armless (MeleeAIController): cannot attack: no MeleeManager on this object"), 1u);
    EXPECT_EQ(bare.GetTransform().GetPosition(), (runtime::Vector3{4, 0, 0}));
    errors.Expect({
        "Bare (MeleeAIController): cannot chase: no enabled NavMeshAgent on this object",
        "Armless (MeleeAIController): cannot attack: no MeleeManager on this object",
    });
}

// The enemy starts with 100 health, so health is what remains of that after the one hit. An empty
// events list means that the damage event was not raised at all.
struct ReceptionCase {
    const char* name;
    bool blocking;
    bool rolling;
    bool ignoreDefense;
    float blockDefense;
    int32_t value;
    std::vector<int32_t> numbers;  // what the hook was shown
    int32_t health;
    std::vector<int32_t> events;  // the values the damage event carried
};

// The blocked share is cut to a whole number and then subtracted. At 50 %, a hit of 15 has 7
// blocked and 8 taken, leaving 92, and a hit of 1 has nothing blocked. The number is shown just
// when the enemy neither blocks nor rolls, even if the hit ignores defense.
const ReceptionCase kReceptions[] = {
    {"Plain", false, false, false, 50, 20, {20}, 80, {20}},
    {"BlockingHalves", true, false, false, 50, 20, {}, 90, {10}},
    {"BlockingRoundsTheTakenPartDown", true, false, false, 50, 15, {}, 92, {8}},
    {"BlockingKeepsAOne", true, false, false, 50, 1, {}, 99, {1}},
    {"FullBlockRaisesNothing", true, false, false, 100, 20, {}, 100, {}},
    {"IgnoreDefensePassesTheBlock", true, false, true, 50, 20, {}, 80, {20}},
    {"RollingStillTakesTheHit", false, true, false, 50, 20, {}, 80, {20}},
    {"ZeroShowsAZero", false, false, false, 50, 0, {0}, 100, {}},
};

class MeleeAIReceptionTest : public MeleeAIControllerTest,
                             public ::testing::WithParamInterface<ReceptionCase> {};

// Sets up the defense first, then sends a single hit. The damage event carries the value after
// blocking, while the number hook sees the record's own value.
TEST_P(MeleeAIReceptionTest, NumberThenBlockThenDamage) {
    const ReceptionCase& c = GetParam();
    ai.blockDefense = c.blockDefense;
    ai.SetBlocking(c.blocking);
    if (c.rolling) {
        ai.Roll();
    }
    DamageRecord hit = DamageRecord::FromValue(c.value);
    hit.ignoreDefense = c.ignoreDefense;
    ai.TakeDamage(hit);
    EXPECT_EQ(ai.numbers, c.numbers);
    EXPECT_EQ(ai.CurrentHealth(), c.health);
    EXPECT_EQ(events, c.events);
}

INSTANTIATE_TEST_SUITE_P(Cases, MeleeAIReceptionTest, ::testing::ValuesIn(kReceptions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeleeAIControllerTest, AHitIsRememberedForTwoSecondsAndResetsThePathTimer) {
    engine.RunSeconds(0.1f);
    // Makes sure that the timer has run, since otherwise the reset to zero below would prove
    // nothing.
    ASSERT_GT(ai.updatePathTime, 0.0f);
    ai.TakeDamage(DamageRecord::FromValue(12));
    EXPECT_FLOAT_EQ(ai.updatePathTime, 0.0f);
    EXPECT_TRUE(ai.GetReceivedDamage().IsValid());
    EXPECT_EQ(ai.GetReceivedDamage().LastValue(), 12);
    // The waits end at 1.9 s and 2.1 s, on either side of the two seconds for which a hit is
    // remembered.
    engine.RunSeconds(1.9f);
    EXPECT_TRUE(ai.GetReceivedDamage().IsValid());
    engine.RunSeconds(0.2f);
    EXPECT_FALSE(ai.GetReceivedDamage().IsValid());

    ai.TakeDamage(DamageRecord::FromValue(0));  // below 1: not remembered
    EXPECT_FALSE(ai.GetReceivedDamage().IsValid());
}

TEST_F(MeleeAIControllerTest, RollEndsAfterItsDurationAndWithTheObject) {
    ai.rollDuration = 0.5f;
    ai.Roll();
    EXPECT_TRUE(ai.IsRolling());
    EXPECT_TRUE(ai.IsBusy());
    // Checked at 0.4 s and 0.6 s, around the duration of 0.5 s.
    engine.RunSeconds(0.4f);
    EXPECT_TRUE(ai.IsRolling());
    engine.RunSeconds(0.2f);
    EXPECT_FALSE(ai.IsRolling());

    ai.Roll();
    ai.SetBlocking(true);
    // Switching the object off must clear the roll and the guard. Otherwise the enemy would come
    // back stuck in a state whose timed end was lost with the deactivation.
    enemy.SetActive(false);
    enemy.SetActive(true);
    EXPECT_FALSE(ai.IsRolling());
    EXPECT_FALSE(ai.IsBlocking());
}

// Blocking must not reach Decide as busy, because a busy enemy holds between the ranges and would
// not close the 8 units. Once in range it holds, and lowering the guard allows a swing in the very
// next frame.
TEST_F(MeleeAIControllerTest, BlockingStopsAttacksButNotTheChase) {
    ai.SetBlocking(true);
    engine.RunSeconds(4.0f);
    EXPECT_LE(Distance(), ai.attackRange);
    EXPECT_EQ(melee.SwingCount(), 0u);
    EXPECT_EQ(ai.LastAction(), MeleeAIAction::Hold);
    ai.SetBlocking(false);
    engine.StepFrame();
    EXPECT_EQ(melee.SwingCount(), 1u);
}

TEST_F(MeleeAIControllerTest, AHitRaisesTheGuardByChanceForItsDuration) {
    struct Case {
        const char* name;
        float chance;
        bool draws;  // a draw is queued and taken
        float draw;
        bool guards;
    };
    // The guard goes up if the draw is strictly below the chance: 39.9 against 40 raises it, 40
    // does not, and neither does a draw of 100 against a chance of 100. A chance of zero takes no
    // draw.
    const Case cases[] = {
        {"NoChanceNoDraw", 0.0f, false, 0.0f, false},
        {"DrawBelowTheChance", 40.0f, true, 39.9f, true},
        {"DrawAtTheChance", 40.0f, true, 40.0f, false},
        {"CertainButForAHundred", 100.0f, true, 100.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ai.SetBlocking(false);
        engine.RunSeconds(1.1f);  // any earlier guard is down
        ai.blockChance = c.chance;
        ai.blockDuration = 0.5f;
        if (c.draws) {
            engine.GetRandom().QueueDraw(c.draw);
        }
        ai.TakeDamage(DamageRecord::FromValue(10));
        // An empty queue shows that the queued draw was really used up by this hit.
        EXPECT_EQ(engine.GetRandom().QueuedDraws(), 0u);
        EXPECT_EQ(ai.IsBlocking(), c.guards);
    }

    // A raised guard takes the next hit's block reduction, and drops after its duration.
    ai.SetBlocking(false);
    ai.blockChance = 100.0f;
    ai.blockDuration = 0.5f;
    // The four cases above cost 10 health each, so the health is put back to make the numbers
    // below start from 100.
    ai.currentHealth = 100;
    engine.GetRandom().QueueDraw(0.0f);
    ai.TakeDamage(DamageRecord::FromValue(10));
    ASSERT_TRUE(ai.IsBlocking());
    ai.TakeDamage(DamageRecord::FromValue(20));  // blocked at 50 %: no new draw while blocking
    // The first hit lands before the guard is up and costs the full 10, leaving 90. The second is
    // halved from 20 to 10, leaving 80.
    EXPECT_EQ(ai.currentHealth, 80);
    engine.RunSeconds(0.6f);
    EXPECT_FALSE(ai.IsBlocking());
}

TEST_F(MeleeAIControllerTest, TheDeadNeitherChaseNorAttack) {
    // Far more than the enemy's health, so it dies at 8 units from the player, a distance at which
    // a living one would chase.
    ai.TakeDamage(DamageRecord::FromValue(1000));
    const runtime::Vector3 at = enemy.GetTransform().GetPosition();
    engine.RunSeconds(3.0f);
    EXPECT_EQ(enemy.GetTransform().GetPosition(), at);
    EXPECT_EQ(melee.SwingCount(), 0u);
}

// Head tracking goes off with the ragdoll and comes back with the reset. Disabling the controller
// leaves the agent running unless disableAgentOnStart is set, so the same call is made with the
// flag off and then on.
TEST_F(MeleeAIControllerTest, HeadTrackFollowsTheRagdollAndTheAgentTheDisabling) {
    HeadTrack& track = enemy.AddComponent<HeadTrack>();
    ai.headTrack = &track;
    ai.EnableRagdoll();
    EXPECT_FALSE(track.IsEnabled());
    ai.ResetRagdoll();
    EXPECT_TRUE(track.IsEnabled());

    ai.DisableAIController();
    EXPECT_TRUE(agent.IsEnabled());
    ai.disableAgentOnStart = true;
    ai.DisableAIController();
    EXPECT_FALSE(agent.IsEnabled());
}

TEST_F(MeleeAIControllerTest, HeadTrackTurnsTheHeadOnlyWithinItsAngleAndRestsWhenOff) {
    runtime::GameObject& head = engine.CreateObject("Head", &enemy.GetTransform());
    head.GetTransform().SetLocalPosition({0, 1.6f, 0});
    HeadTrack& track = enemy.AddComponent<HeadTrack>();
    track.head = &head;
    track.target = &player;
    // Aims at the same height as the head, 1.6, so the direction is level and the angles below are
    // purely sideways.
    track.targetOffset = {0, 1.6f, 0};
    track.turnSpeed = 100000.0f;  // at once
    track.maxAngle = 60.0f;
    // A live controller would turn the body towards the player, and the angle between body and
    // target would no longer be the one set here.
    ai.DisableAIController();                      // the body stays facing +z
    player.GetTransform().SetPosition({3, 0, 3});  // 45 degrees to the right
    engine.StepFrame();
    EXPECT_TRUE(track.IsTracking());
    EXPECT_NEAR(runtime::Vector3::Angle(head.GetTransform().Forward(), {1, 0, 1}), 0.0f, 0.5f);

    // The direction (3, 0, -3) is 135 degrees from +z, beyond maxAngle of 60, so the head returns
    // to facing forward instead of stopping at the limit.
    player.GetTransform().SetPosition({3, 0, -3});  // behind: beyond 60 degrees
    engine.StepFrame();
    EXPECT_FALSE(track.IsTracking());
    EXPECT_NEAR(runtime::Vector3::Angle(head.GetTransform().Forward(), {0, 0, 1}), 0.0f, 0.5f);

    player.GetTransform().SetPosition({3, 0, 3});
    engine.StepFrame();
    // No frame follows, so the disabling itself must put the head back to rest.
    track.SetEnabled(false);
    EXPECT_NEAR(runtime::Vector3::Angle(head.GetTransform().Forward(), {0, 0, 1}), 0.0f, 0.5f);
}

// Uses a second enemy because the fixture's one has already run its Start. The new one's fields
// are set before the next frame, in which Start reads them.
TEST_F(MeleeAIControllerTest, StartGathersTheAIComponentsAndAlignsTheDetectionPoint) {
    runtime::GameObject& other = engine.CreateObject("Bat");
    other.AddComponent<render::NavMeshAgent>();
    MeleeManager& otherMelee = other.AddComponent<MeleeManager>();
    runtime::GameObject& eyes = engine.CreateObject("Eyes", &other.GetTransform());
    runtime::GameObject& head = engine.CreateObject("Head", &other.GetTransform());
    head.GetTransform().SetLocalPosition({0, 1.7f, 0.2f});
    auto& bat = other.AddComponent<MeleeAIController>();
    bat.targetTag = "Nobody";  // stays where it is
    bat.detectionPoint = &eyes;
    bat.detectionPointReference = &head;
    engine.StepFrame();
    EXPECT_EQ(bat.AiComponents().at("MeleeManager").Get(), &otherMelee);
    EXPECT_NE(bat.AiComponents().at("NavMeshAgent").Get(), nullptr);
    // A component that the object lacks gets no entry at all, rather than an entry holding null.
    EXPECT_EQ(bat.AiComponents().count("HeadTrack"), 0u);
    EXPECT_EQ(eyes.GetTransform().GetPosition(), (runtime::Vector3{0, 1.7f, 0.2f}));

    // Moves the reference after Start; the detection point must follow within 0.15 s, so the
    // alignment is repeated and not done just once.
    head.GetTransform().SetLocalPosition({0, 1.0f, 0});
    engine.RunSeconds(0.15f);
    EXPECT_EQ(eyes.GetTransform().GetPosition(), (runtime::Vector3{0, 1.0f, 0}));
}

// No frame is stepped, so the method itself must add the manager and fill the reference. The
// second call has to find the existing manager, or the object would end up with two.
TEST_F(MeleeAIControllerTest, CreateSecondaryComponentsAddsTheMeleeManagerOnce) {
    runtime::GameObject& other = engine.CreateObject("Bat");
    auto& bat = other.AddComponent<MeleeAIController>();
    bat.CreateSecondaryComponents();
    bat.CreateSecondaryComponents();
    EXPECT_EQ(other.GetComponents<MeleeManager>().size(), 1u);
    EXPECT_EQ(bat.meleeManager.Get(), other.GetComponent<MeleeManager>());
}

// The source is dead, was blocking and remembers a hit. None of this running state may pass to the
// copy, while the configured fields do.
TEST_F(MeleeAIControllerTest, ACopyOfALiveEnemyStartsFresh) {
    ai.SetBlocking(true);
    ai.TakeDamage(DamageRecord::FromValue(1000));
    runtime::GameObject& copy = engine.Instantiate(enemy);
    auto* copied = copy.GetComponent<MeleeAIController>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->IsDead());
    EXPECT_FALSE(copied->IsBlocking());
    EXPECT_FALSE(copied->GetReceivedDamage().IsValid());
    EXPECT_EQ(copied->attackInterval, 1.0f);  // designer data is kept
}

// The whole fight through the real physics and hit pipeline: the enemy walks up to the player and its
// sword's hit box delivers its record to the player's motor; the player's sword hits back.
class MeleeAIFightTest : public ::testing::Test {
protected:
    // The two start 6 units apart on the z axis, and the hero is turned by 180 degrees to face the
    // orc, since the blades reach out only in front of their owners.
    MeleeAIFightTest() {
        hero.SetTag("Player");
        hero.GetTransform().SetPosition({0, 0, 6});
        hero.GetTransform().SetEulerAngles({0, 180, 0});  // faces the orc
        hero.AddComponent<physics::Rigidbody>().isKinematic = true;
        hero.AddComponent<physics::BoxCollider>().size = {0.5f, 2.0f, 0.5f};
        orc.AddComponent<physics::Rigidbody>().isKinematic = true;
        orc.AddComponent<physics::BoxCollider>().size = {0.5f, 2.0f, 0.5f};
        orc.AddComponent<render::NavMeshAgent>();
        orcMelee.SetRightWeapon(&Sword(orc, 25));
        heroMelee.SetRightWeapon(&Sword(hero, 30));
        ai.attackInterval = 1.0f;
        ai.onDead.AddListener([this] { ++orcDeaths; });
        heroMotor.maxHealth = 1000;  // survives the orc's swings while it swings back
        heroMotor.currentHealth = 1000.0f;
    }

    // Builds the weapon as two objects, a sword below the owner and a blade below the sword. The
    // damage is set on the sword, while the trigger box and HitBox sit on the blade, so a hit has
    // to find its way from the blade up to the weapon.
    MeleeWeapon& Sword(runtime::GameObject& owner, int32_t damage) {
        runtime::GameObject& weapon = engine.CreateObject("Sword", &owner.GetTransform());
        runtime::GameObject& blade = engine.CreateObject("Blade", &weapon.GetTransform());
        blade.GetTransform().SetLocalPosition({0, 0, 1.25f});  // reaches from 0.5 to 2 in front
        auto& box = blade.AddComponent<physics::BoxCollider>();
        box.isTrigger = true;
        box.size = {1.0f, 1.0f, 1.5f};
        blade.AddComponent<HitBox>();
        MeleeWeapon& w = weapon.AddComponent<MeleeWeapon>();
        w.damage.damageValue = damage;
        return w;
    }

    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    runtime::GameObject& hero = engine.CreateObject("Hero");
    PlayerMotor& heroMotor = hero.AddComponent<PlayerMotor>();
    MeleeManager& heroMelee = hero.AddComponent<MeleeManager>();
    runtime::GameObject& orc = engine.CreateObject("Orc");
    MeleeManager& orcMelee = orc.AddComponent<MeleeManager>();
    MeleeAIController& ai = orc.AddComponent<MeleeAIController>();
    int orcDeaths = 0;
};

TEST_F(MeleeAIFightTest, TheEnemyWalksUpHitsThePlayerAndDiesOfTheReply) {
    // Runs until the first hit lands, with a limit of 600 frames so that a fight that never starts
    // fails in the checks below instead of hanging.
    for (int frame = 0; frame < 600 && heroMotor.CurrentHealth() == 1000.0f; ++frame) {
        engine.StepFrame();
    }
    EXPECT_FLOAT_EQ(heroMotor.CurrentHealth(), 975.0f);
    EXPECT_EQ(orcMelee.SwingCount(), 1u);
    // With an interval of 1 s, a wait of 1.2 s holds exactly one further swing of 25, taking the
    // hero from 975 to 950.
    engine.RunSeconds(1.2f);  // one more swing, one more hit
    EXPECT_FLOAT_EQ(heroMotor.CurrentHealth(), 950.0f);

    // The player swings back until the orc falls: 100 health, 30 a hit.
    for (int swing = 0; swing < 4; ++swing) {
        // Three hits of 30 leave the orc at 10, so the fourth kills it, and health stops at 0
        // instead of going to -20. The wait of 0.7 s lets a swing finish, since the next Attack
        // must be accepted.
        ASSERT_TRUE(heroMelee.Attack());
        engine.RunSeconds(0.7f);
    }
    EXPECT_TRUE(ai.IsDead());
    EXPECT_EQ(ai.CurrentHealth(), 0);
    EXPECT_EQ(orcDeaths, 1);
    // Taken after the death, as the orc could go on swinging during the hero's four attacks and
    // the total up to here is not fixed.
    const uint64_t swings = orcMelee.SwingCount();
    engine.RunSeconds(2.0f);
    EXPECT_EQ(orcMelee.SwingCount(), swings);  // the dead do not swing
}

}  // namespace
}  // namespace sorvi::controller
