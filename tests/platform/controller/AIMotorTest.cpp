/*
 * Tests the AI motor on a small engine scene: health and death, hit reactions through the
 * animator, switching the AI off, stopping and walking with the navigation agent, the ragdoll, and
 * adding or removing the body's components. The fixture creates one enemy, listens to its damage
 * and death events and steps a frame, after which tests call the motor directly and step further
 * frames only where time has to pass. Health is the shared state: it decides whether a hit counts,
 * when death is raised and whether a ragdoll may recover.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/ErrorLines.h"
#include "platform/controller/AIMotor.h"
#include "platform/controller/DamageRecord.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorDefinition.h"
#include "platform/render/NavMeshAgent.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"

namespace sorvi::controller {
namespace {

using render::AnimatorParameterType;

// Builds an animator from names alone; each state loops a clip of one second. The tests list
// "Idle" first and expect the animator to be in it as long as nothing else is played.
std::shared_ptr<render::AnimatorDefinition> Definition(
    std::vector<std::string> states, std::vector<render::AnimatorParameterDefinition> parameters) {
    auto d = std::make_shared<render::AnimatorDefinition>();
    d->name = "Monster";
    for (auto& s : states) {
        render::AnimatorStateDefinition state;
        state.name = s;
        state.clipLength = 1.0f;
        state.loop = true;
        d->states.push_back(state);
    }
    d->parameters = std::move(parameters);
    return d;
}

// Counts what the motor does through its virtual steps and events.
class CountingMotor : public AIMotor {
public:
    static constexpr std::string_view kClassName = "CountingMotor";
    int updates = 0;
    // Counts and then runs the real step, so the tests see the motor's normal behaviour along with
    // the number of calls.
    void UpdateAI() override {
        ++updates;
        AIMotor::UpdateAI();
    }
};

class AIMotorTest : public ::testing::Test {
protected:
    // The listeners are attached before the first frame, so an event raised during start would be
    // recorded too. Components that a test adds later miss this frame, which is why some tests
    // assign the animator by hand and step again.
    AIMotorTest() {
        motor.onReceiveDamage.AddListener(
            [this](const DamageRecord& d) { received.push_back(d.damageValue); });
        motor.onDead.AddListener([this] { ++deaths; });
        engine.StepFrame();
    }

    // The members depend on each other in this order: the log watcher and the enemy need the
    // engine, and the motor needs the enemy.
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    runtime::GameObject& enemy = engine.CreateObject("Orc");
    CountingMotor& motor = enemy.AddComponent<CountingMotor>();
    std::vector<int> received;
    int deaths = 0;
};

TEST_F(AIMotorTest, HealthChangesAreClampedAndANegativeMaximumBecomesZero) {
    struct Case {
        int32_t value;
        int32_t expected;
    };
    for (const Case c : {Case{40, 40}, Case{150, 100}, Case{100, 100}, Case{-5, 0}}) {
        // ChangeHealth sets the value and does not add to it. Going back to 100 first makes each
        // case independent; after the -5 case it also brings the motor back to life.
        motor.ChangeHealth(100);
        motor.ChangeHealth(c.value);
        EXPECT_EQ(motor.CurrentHealth(), c.expected) << c.value;
    }
    motor.ChangeHealth(60);
    motor.SetMaxHealth(-3);
    EXPECT_EQ(motor.MaxHealth(), 0);
    // Lowering the maximum does not touch the current value at once, so health may stand above the
    // maximum for a while: here 60 against 0.
    EXPECT_EQ(motor.CurrentHealth(), 60);  // untouched until the next change
    // With a maximum of 0 the fraction is defined as 0, so no division by zero reaches the caller.
    EXPECT_FLOAT_EQ(motor.HealthFraction(), 0.0f);
}

TEST_F(AIMotorTest, StartPutsADesignerHealthAboveTheMaximumInRange) {
    runtime::GameObject& other = engine.CreateObject("Bat");
    AIMotor& bat = other.AddComponent<AIMotor>();
    // Both fields are written directly, as scene data would do, and so bypass the clamping in
    // ChangeHealth. The first frame after that has to bring 100 down to 30.
    bat.maxHealth = 30;
    bat.currentHealth = 100;
    engine.StepFrame();
    EXPECT_EQ(bat.CurrentHealth(), 30);
}

// One hit: the starting health, the damage and whether a reaction is asked for, followed by the
// expected health, the number of damage events and deaths, and whether the hit trigger is set.
struct HitCase {
    const char* name;
    int32_t startHealth;
    int32_t value;
    bool hitReaction;
    int32_t health;
    int events;
    int deaths;
    bool reaction;
};

// Damage of 0 or less raises no event and no reaction. A negative value heals within the maximum:
// 90 + 20 = 110 becomes 100. A lethal hit still raises the damage event and the reaction as well
// as the death: 20 - 150 is clamped to 0.
const HitCase kHits[] = {
    {"Ordinary", 100, 30, true, 70, 1, 0, true},
    {"ValueOneCounts", 100, 1, true, 99, 1, 0, true},
    {"ZeroRaisesNothing", 100, 0, true, 100, 0, 0, false},
    {"NoReactionStillRaisesTheEvent", 100, 30, false, 70, 1, 0, false},
    {"LethalClampsAtZeroAndDies", 20, 150, true, 0, 1, 1, true},
    {"ExactlyLethal", 30, 30, true, 0, 1, 1, true},
    {"NegativeHealsUpToTheMaximum", 90, -20, true, 100, 0, 0, false},
    {"HugeValueDoesNotOverflow", 50, 2147483647, true, 0, 1, 1, true},
};

class AIMotorHitTest : public AIMotorTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(AIMotorHitTest, LosesHealthReactsAndRaisesItsEvents) {
    const HitCase& c = GetParam();
    render::Animator& animator =
        enemy.AddComponent<render::Animator>(Definition({"Idle"}, {{"Hit", AnimatorParameterType::Trigger}}));
    // The motor had its first frame before this animator existed, so it is handed over explicitly.
    motor.animator = &animator;
    motor.ChangeHealth(c.startHealth);
    DamageRecord hit = DamageRecord::FromValue(c.value);
    hit.hitReaction = c.hitReaction;
    motor.TakeDamage(hit);
    EXPECT_EQ(motor.CurrentHealth(), c.health);
    EXPECT_EQ(static_cast<int>(received.size()), c.events);
    EXPECT_EQ(deaths, c.deaths);
    EXPECT_EQ(motor.IsDead(), c.deaths > 0);
    // A trigger is read here like a bool. No frame is stepped between the hit and this check, so
    // the animator has had no chance to consume it.
    EXPECT_EQ(animator.GetBool("Hit"), c.reaction);
}

INSTANTIATE_TEST_SUITE_P(Cases, AIMotorHitTest, ::testing::ValuesIn(kHits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AIMotorTest, DeathFiresOnceUntilHealthComesBack) {
    motor.TakeDamage(DamageRecord::FromValue(500));
    motor.TakeDamage(DamageRecord::FromValue(500));  // a dead motor takes nothing
    // Setting 0 again on a dead motor must not count as another death.
    motor.ChangeHealth(0);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(received.size(), 1u);

    // Raising health above 0 clears the dead state and arms the death event again, so the exactly
    // lethal hit of 50 below gives the second death.
    motor.ChangeHealth(50);  // brought back (an enemy enabled again at full health)
    EXPECT_FALSE(motor.IsDead());
    motor.TakeDamage(DamageRecord::FromValue(50));
    EXPECT_EQ(deaths, 2);
}

// Four animators differ in whether "Hit" exists as a trigger, as a state, as both or not at all. A
// trigger wins over a state of the same name; the state is played directly only when there is no
// trigger.
TEST_F(AIMotorTest, HitReactionPrefersTheTriggerThenTheStateThenNothing) {
    struct Case {
        const char* name;
        std::vector<std::string> states;
        std::vector<render::AnimatorParameterDefinition> parameters;
        bool triggerSet;
        std::string stateAfter;
    };
    const Case cases[] = {
        {"Trigger", {"Idle", "Hit"}, {{"Hit", AnimatorParameterType::Trigger}}, true, "Idle"},
        {"State", {"Idle", "Hit"}, {}, false, "Hit"},
        // A bool named like the trigger is not a trigger: the state plays.
        {"BoolIsNoTrigger", {"Idle", "Hit"}, {{"Hit", AnimatorParameterType::Bool}}, false, "Hit"},
        {"Neither", {"Idle"}, {}, false, "Idle"},
    };
    for (const Case& c : cases) {
        runtime::GameObject& object = engine.CreateObject(c.name);
        render::Animator& animator =
            object.AddComponent<render::Animator>(Definition(c.states, c.parameters));
        // The animator is not assigned and no frame is stepped, so the motor has to find the
        // animator on its own object.
        AIMotor& m = object.AddComponent<AIMotor>();
        m.TakeDamage(DamageRecord::FromValue(5));
        const bool hasTrigger =
            !c.parameters.empty() && c.parameters[0].type == AnimatorParameterType::Trigger;
        // The trigger is read only where one was defined; the other cases are judged by the state
        // name alone.
        if (hasTrigger) {
            EXPECT_EQ(animator.GetBool("Hit"), c.triggerSet) << c.name;
        }
        EXPECT_EQ(animator.CurrentStateName(), c.stateAfter) << c.name;
    }
    // An animator with neither a trigger nor a state for the hit is a valid setup, so the motor
    // must skip the reaction without logging an error.
    for (const auto& line : engine.GetLog().Lines()) {
        EXPECT_NE(line.kind, runtime::LogKind::Error) << line.text;
    }
}

TEST_F(AIMotorTest, DisabledAIStopsThinkingButStillTakesHits) {
    engine.RunFrames(3);
    const int before = motor.updates;
    // Makes sure that the AI was running at all; otherwise the unchanged count after disabling
    // would prove nothing.
    EXPECT_GT(before, 0);
    motor.DisableAIController();
    engine.RunFrames(3);
    EXPECT_EQ(motor.updates, before);
    motor.TakeDamage(DamageRecord::FromValue(10));
    EXPECT_EQ(motor.CurrentHealth(), 90);
    motor.EnableAIController();
    engine.StepFrame();
    // Exactly one step more: the frames passed while disabled are not made up for.
    EXPECT_EQ(motor.updates, before + 1);
}

TEST_F(AIMotorTest, StopDropsTheAgentsPath) {
    auto& agent = enemy.AddComponent<render::NavMeshAgent>();
    // Gives the new agent a frame before it is asked for a path.
    engine.StepFrame();
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    engine.RunFrames(10);
    // The enemy must really be on its way, or standing still after Stop would not show anything.
    ASSERT_GT(enemy.GetTransform().GetPosition().x, 0.0f);
    motor.Stop();
    EXPECT_FALSE(agent.HasPath());
    // Stop drops the path but leaves the agent enabled, so a new destination can be set without
    // switching it on again.
    EXPECT_TRUE(agent.IsEnabled());
    const runtime::Vector3 stoppedAt = enemy.GetTransform().GetPosition();
    engine.RunFrames(10);
    EXPECT_EQ(enemy.GetTransform().GetPosition(), stoppedAt);
}

TEST_F(AIMotorTest, TheRootMotionStepTurnsTowardsTheWalkAndWritesTheSpeed) {
    auto& agent = enemy.AddComponent<render::NavMeshAgent>();
    render::Animator& animator =
        enemy.AddComponent<render::Animator>(Definition({"Idle"}, {{"Speed", AnimatorParameterType::Float}}));
    motor.animator = &animator;
    // A very high turning speed removes the gradual turn, so the facing can be compared with the
    // walking direction, +x, after a short run.
    motor.rotationSpeed = 100000.0f;  // turn at once
    engine.StepFrame();
    agent.SetDestination({10, 0, 0});
    engine.RunFrames(30);
    EXPECT_GT(animator.GetFloat("Speed"), 0.0f);
    EXPECT_NEAR(enemy.GetTransform().Forward().x, 1.0f, 1e-3f);
    motor.Stop();
    // Stop writes the zero itself; no frame is stepped in between, so the walk animation does not
    // keep the old speed until the next update.
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.0f);
}

// A body with one limb: the root's capsule and kinematic-off body, a limb body that is kinematic
// while the animation drives it.
class AIMotorRagdollTest : public AIMotorTest {
protected:
    // Sets the state of a living, animated body before the motor's next frame: the root body is
    // simulated and the limb follows the animation. The base constructor has already run a frame,
    // so the animator is assigned by hand here.
    AIMotorRagdollTest() {
        body.isKinematic = false;
        limb.isKinematic = true;
        motor.animator = &animator;
        engine.StepFrame();
    }

    render::Animator& animator = enemy.AddComponent<render::Animator>(Definition({"Idle"}, {}));
    render::NavMeshAgent& agent = enemy.AddComponent<render::NavMeshAgent>();
    physics::Rigidbody& body = enemy.AddComponent<physics::Rigidbody>();
    physics::CapsuleCollider& capsule = enemy.AddComponent<physics::CapsuleCollider>();
    // The arm is a child of the enemy, which is how its body counts as a limb and not as the root.
    runtime::GameObject& arm = engine.CreateObject("Arm", &enemy.GetTransform());
    physics::Rigidbody& limb = arm.AddComponent<physics::Rigidbody>();
    physics::SphereCollider& armCollider = arm.AddComponent<physics::SphereCollider>();

    // Checks the whole switch at once, since a half-switched body would have animation and physics
    // working against each other. Root and limb are opposites: in the ragdoll the root turns
    // kinematic and the limb is simulated. The limb's collider stays enabled in both states.
    void ExpectRagdoll(bool on) {
        EXPECT_EQ(motor.IsRagdollActive(), on);
        EXPECT_EQ(animator.IsEnabled(), !on);
        EXPECT_EQ(agent.IsEnabled(), !on);
        EXPECT_EQ(capsule.IsEnabled(), !on);
        EXPECT_EQ(body.isKinematic, on);
        EXPECT_EQ(limb.isKinematic, !on);
        EXPECT_TRUE(armCollider.IsEnabled());
    }
};

TEST_F(AIMotorRagdollTest, EnableAndResetSwitchTheBodyBetweenAnimationAndPhysics) {
    ExpectRagdoll(false);
    motor.EnableRagdoll();
    ExpectRagdoll(true);
    motor.EnableRagdoll();  // again: nothing more
    ExpectRagdoll(true);
    motor.ResetRagdoll();
    ExpectRagdoll(false);
    // Resetting a body that is not in the ragdoll changes nothing, just as enabling twice does
    // not.
    motor.ResetRagdoll();
    ExpectRagdoll(false);
}

TEST_F(AIMotorRagdollTest, ARagdollHitRecoversAfterItsSenselessTimeButTheDeadStayDown) {
    DamageRecord hit = DamageRecord::FromValue(10);
    hit.activeRagdoll = true;
    // After 0.4 s the 0.5 s are not over and the body is still down; another 0.2 s passes the
    // limit and the motor resets the ragdoll by itself.
    hit.senselessTime = 0.5f;
    motor.TakeDamage(hit);
    ExpectRagdoll(true);
    engine.RunSeconds(0.4f);
    EXPECT_TRUE(motor.IsRagdollActive());
    engine.RunSeconds(0.2f);
    ExpectRagdoll(false);

    motor.TakeDamage(hit);
    // The second hit kills while the ragdoll is active. A full second is twice the senseless time,
    // so a timer that ignored death would have stood the body up again.
    motor.TakeDamage(DamageRecord::FromValue(1000));
    engine.RunSeconds(1.0f);
    EXPECT_TRUE(motor.IsDead());
    EXPECT_TRUE(motor.IsRagdollActive());
}

TEST_F(AIMotorRagdollTest, RagdollOnDeathOnlyWhenAsked) {
    // A plain hit does not ask for a ragdoll, and ragdollOnDeath is still at its default, so this
    // death leaves the body to the animation.
    motor.TakeDamage(DamageRecord::FromValue(1000));
    EXPECT_FALSE(motor.IsRagdollActive());
    // Brings the motor back to life; a dead one would ignore the next hit and its death would not
    // be seen.
    motor.ChangeHealth(100);
    motor.ragdollOnDeath = true;
    motor.TakeDamage(DamageRecord::FromValue(1000));
    ExpectRagdoll(true);
}

TEST_F(AIMotorTest, CreatePrimaryComponentsAddsOnlyWhatIsMissing) {
    // The head's height above the root gives the capsule its size. With the head at 1.8 the height
    // is 1.8, the centre lies at half of it, 0.9, and the radius comes to 0.45.
    runtime::GameObject& head = engine.CreateObject("Head", &enemy.GetTransform());
    head.GetTransform().SetLocalPosition({0, 1.8f, 0});
    motor.CreatePrimaryComponents();
    auto* body = enemy.GetComponent<physics::Rigidbody>();
    auto* capsule = enemy.GetComponent<physics::CapsuleCollider>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(body->mass, 50.0f);
    // Physics must not tip the character over, so rotation is frozen, while movement along x stays
    // free.
    EXPECT_TRUE(physics::HasAll(body->constraints, physics::RigidbodyConstraints::FreezeRotation));
    EXPECT_FALSE(physics::HasAll(body->constraints, physics::RigidbodyConstraints::FreezePositionX));
    EXPECT_FLOAT_EQ(capsule->height, 1.8f);
    EXPECT_FLOAT_EQ(capsule->radius, 0.45f);
    EXPECT_FLOAT_EQ(capsule->center.y, 0.9f);
    EXPECT_NE(enemy.GetComponent<render::NavMeshAgent>(), nullptr);

    // A second call must find the parts from the first one and add nothing, so each count stays at
    // 1.
    motor.CreatePrimaryComponents();
    EXPECT_EQ(enemy.GetComponents<physics::Rigidbody>().size(), 1u);
    EXPECT_EQ(enemy.GetComponents<physics::Collider>().size(), 1u);
    EXPECT_EQ(enemy.GetComponents<render::NavMeshAgent>().size(), 1u);

    // Without parts the capsule is the standard one; a collider of another shape is kept.
    runtime::GameObject& bare = engine.CreateObject("Bare");
    bare.AddComponent<AIMotor>().CreatePrimaryComponents();
    EXPECT_FLOAT_EQ(bare.GetComponent<physics::CapsuleCollider>()->height, 2.0f);
    runtime::GameObject& ball = engine.CreateObject("Ball");
    ball.AddComponent<physics::SphereCollider>();
    ball.AddComponent<AIMotor>().CreatePrimaryComponents();
    // The sphere already serves as the collider, so no capsule is put beside it.
    EXPECT_EQ(ball.GetComponent<physics::CapsuleCollider>(), nullptr);
}

TEST_F(AIMotorTest, RemoveComponentsLeavesTheBodyAsScenery) {
    enemy.AddComponent<render::NavMeshAgent>();
    enemy.AddComponent<physics::Rigidbody>();
    enemy.AddComponent<physics::CapsuleCollider>();
    motor.RemoveComponents();
    // The components are looked up after a further frame, so removal that takes effect only at a
    // frame's end is accepted as well.
    engine.StepFrame();
    EXPECT_EQ(enemy.GetComponent<render::NavMeshAgent>(), nullptr);
    EXPECT_EQ(enemy.GetComponent<physics::Rigidbody>(), nullptr);
    EXPECT_EQ(enemy.GetComponent<physics::Collider>(), nullptr);
    // The motor removes the parts around it but not itself, so references to it stay valid.
    EXPECT_EQ(enemy.GetComponent<AIMotor>(), &motor);
}

TEST(AIMotorLayerMaskTest, IsInLayerMaskReadsOneBit) {
    struct Case {
        int layer;
        uint32_t mask;
        bool expected;
    };
    for (const Case c :
         {Case{0, 1u, true}, Case{3, 0b1000u, true}, Case{3, 0b0100u, false}, Case{31, 0x80000000u, true},
          Case{30, 0x80000000u, false}, Case{-1, 0xFFFFFFFFu, false}, Case{32, 0xFFFFFFFFu, false}}) {
        EXPECT_EQ(AIMotor::IsInLayerMask(c.layer, c.mask), c.expected) << c.layer << " " << c.mask;
    }
}

}  // namespace
}  // namespace sorvi::controller
