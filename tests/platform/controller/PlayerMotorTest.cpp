/*
 * Checks the player motor on its own: clamping of health and stamina, the single death event,
 * stamina recovery per physics step, movement with and without a physics body, and the reaction to
 * damage. Tests set fields or call methods on the motor, step the engine where time matters, and
 * read back values, animator states and reported errors. A registered Tally component stands in
 * for a bound scene object, so that bindings and code listeners can be compared on the same event.
 * Most expected numbers follow from a frame of 0.02 s and the motor's defaults, such as 100 for
 * both maxima.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/ErrorLines.h"
#include "platform/controller/DamageRecord.h"
#include "platform/controller/PlayerMotor.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/BoundEvent.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorDefinition.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Transform.h"

namespace sorvi::controller {
namespace {

using runtime::Vector3;

// A designer-bound target: counts its calls.
class Tally final : public runtime::Component {
public:
    // The name under which CountBinding looks the class up in the registry.
    static constexpr std::string_view kClassName = "Tally";
    int calls = 0;
    void Count() { ++calls; }
};

// The game's stamina flag: recovery without the delay.
class EagerMotor final : public PlayerMotor {
public:
    static constexpr std::string_view kClassName = "EagerMotor";
    // Can be changed in mid-test, to show that the hook is asked again on each step and not
    // remembered.
    bool skip = true;

protected:
    bool SkipsRecoveryDelay() const override { return skip; }
};

constexpr float kStep = 0.02f;  // one frame of this length runs exactly one physics step

class PlayerMotorTest : public ::testing::Test {
protected:
    // The class is registered here because CountBinding later asks the registry for its Count
    // method.
    PlayerMotorTest() {
        registry.Class<Tally>().Method("Count", &Tally::Count);
        tally = &engine.CreateObject("Tally").AddComponent<Tally>();
    }

    // Builds by hand what a scene's binding entry describes: the target component, its names and
    // the reflected method. The target is a plain pointer to a component that lives in the engine,
    // so the binding must not be used after the engine is gone.
    reflect::Binding CountBinding() {
        reflect::Binding binding;
        binding.target = tally;
        binding.path = "Tally";
        binding.className = "Tally";
        binding.method = registry.FindClass("Tally")->FindMethod("Count");
        return binding;
    }

    // An animator on a child of the player, with the given states (each a 1-second clip that stays).
    render::Animator& AddAnimator(const std::vector<std::string>& states) {
        auto definition = std::make_shared<render::AnimatorDefinition>();
        definition->name = "PlayerAnimator";
        // Idle comes first and loops. The animator starts in it, so it is the state to expect when
        // nothing has reacted.
        for (const std::string& name : {std::string("Idle")}) {
            definition->states.push_back({name, name, 1.0f, true, "", {}});
        }
        for (const std::string& name : states) {
            // Not looping and without a next state, so a test can read the state after any number
            // of frames.
            definition->states.push_back({name, name, 1.0f, false, "", {}});
        }
        // The model is a child object, so these tests also cover the motor finding an animator
        // below itself and not just on its own object.
        runtime::GameObject& model = engine.CreateObject("Model", &player.GetTransform());
        render::Animator& animator = model.AddComponent<render::Animator>();
        animator.SetDefinition(definition);
        return animator;
    }

    // Members are constructed from top to bottom, and the log watcher, the registry and the player
    // all come from the engine, so it has to stay first.
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    reflect::Registry& registry = engine.GetService<reflect::Registry>();
    Tally* tally = nullptr;
    runtime::GameObject& player = engine.CreateObject("Player");
    PlayerMotor& motor = player.AddComponent<PlayerMotor>();
};

// --- health and stamina clamps ----------------------------------------------------------------------

struct HealthCase {
    // One row: the health before, the operation and its value, and the health and death flag
    // expected after it.
    const char* name;
    float start;
    bool set;  // ChangeHealth (set) rather than AddHealth
    float value;
    float expected;
    bool dead;
};

TEST_F(PlayerMotorTest, HealthChangesClampToZeroAndMaximumAndZeroKills) {
    const HealthCase cases[] = {
        {"add within range", 50, false, 20, 70, false},  {"add past maximum", 90, false, 20, 100, false},
        {"take some", 50, false, -20, 30, false},        {"take past zero", 50, false, -80, 0, true},
        {"take exactly all", 50, false, -50, 0, true},   {"set within range", 50, true, 40, 40, false},
        {"set past maximum", 50, true, 150, 100, false}, {"set below zero", 50, true, -5, 0, true},
    };
    for (const HealthCase& c : cases) {
        runtime::Engine e;
        PlayerMotor& m = e.CreateObject("P").AddComponent<PlayerMotor>();
        // Written straight to the field, so the starting value passes through no clamp and can't
        // trigger death.
        m.currentHealth = c.start;
        // With a maximum of 100, adding 20 to 90 gives 110, cut to 100, and adding -80 to 50 gives
        // -30, cut to 0. Reaching 0 exactly, as with 50 - 50, kills as well.
        c.set ? m.ChangeHealth(c.value) : m.AddHealth(c.value);
        EXPECT_FLOAT_EQ(m.CurrentHealth(), c.expected) << c.name;
        EXPECT_EQ(m.IsDead(), c.dead) << c.name;
    }
}

TEST_F(PlayerMotorTest, ChangeStaminaClampsToZeroAndMaximum) {
    // Lowered from the default so the upper cut shows: 120 becomes 80, the current maximum, and
    // not 100.
    motor.maxStamina = 80.0f;
    motor.ChangeStamina(120.0f);
    EXPECT_FLOAT_EQ(motor.CurrentStamina(), 80.0f);
    motor.ChangeStamina(-3.0f);
    EXPECT_FLOAT_EQ(motor.CurrentStamina(), 0.0f);
    motor.ChangeStamina(25.5f);
    EXPECT_FLOAT_EQ(motor.CurrentStamina(), 25.5f);
}

TEST_F(PlayerMotorTest, NegativeMaximaBecomeZeroAndLeaveCurrentValuesAlone) {
    motor.SetMaxHealth(-5);
    motor.SetMaxStamina(-1.5f);
    EXPECT_EQ(motor.MaxHealth(), 0);
    EXPECT_FLOAT_EQ(motor.MaxStamina(), 0.0f);
    EXPECT_FLOAT_EQ(motor.CurrentHealth(), 100.0f);
    EXPECT_FLOAT_EQ(motor.CurrentStamina(), 100.0f);
    // A maximum of 0 doesn't kill by itself. Death is decided when health is written, and health
    // was left at 100 here.
    EXPECT_FALSE(motor.IsDead());

    motor.SetMaxHealth(250);
    motor.SetMaxStamina(40.0f);
    EXPECT_EQ(motor.MaxHealth(), 250);
    EXPECT_FLOAT_EQ(motor.MaxStamina(), 40.0f);
    EXPECT_FLOAT_EQ(motor.CurrentHealth(), 100.0f);  // a lower maximum does not cut the current value
    EXPECT_FLOAT_EQ(motor.CurrentStamina(), 100.0f);
}

TEST_F(PlayerMotorTest, NegativeMaximaFromTheSceneAreReportedAndBecomeZero) {
    runtime::GameObject& other = engine.CreateObject("Other");
    // An inactive object holds back Awake, which leaves time to fill the fields as a scene load
    // would. On an active object, the check of the maxima would already have run before they are
    // set.
    other.SetActive(false);
    PlayerMotor& m = other.AddComponent<PlayerMotor>();
    m.maxHealth = -3;
    m.maxStamina = -2.0f;
    other.SetActive(true);  // Awake
    EXPECT_EQ(m.MaxHealth(), 0);
    EXPECT_FLOAT_EQ(m.MaxStamina(), 0.0f);
    // Unlike the setters, which turn a negative maximum into 0 silently, a negative value found in
    // the fields is reported.
    errors.Expect({
        "Other (PlayerMotor): maxHealth -3 is negative; using 0",
        "Other (PlayerMotor): maxStamina -2 is negative; using 0",
    });
}

TEST_F(PlayerMotorTest, ValuesThatAreNotNumbersChangeNothingAndAreReported) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    motor.currentHealth = 50.0f;
    motor.currentStamina = 40.0f;
    motor.AddHealth(nan);
    // Infinity has to be refused before the clamp: -inf would otherwise be cut to 0 and kill the
    // player. NaN is refused because comparisons with it are false and a clamp could let it
    // through.
    motor.ChangeHealth(-inf);
    motor.ChangeStamina(nan);
    motor.SetMaxStamina(inf);
    motor.ReduceStamina(nan);
    EXPECT_FLOAT_EQ(motor.CurrentHealth(), 50.0f);
    EXPECT_FALSE(motor.IsDead());
    EXPECT_FLOAT_EQ(motor.CurrentStamina(), 40.0f);
    EXPECT_FLOAT_EQ(motor.MaxStamina(), 100.0f);
    // One line per refused call, each naming the method and the value it was given.
    errors.Expect({
        "Player (PlayerMotor): AddHealth(nan): not a number; nothing changed",
        "Player (PlayerMotor): ChangeHealth(-inf): not a number; nothing changed",
        "Player (PlayerMotor): ChangeStamina(nan): not a number; nothing changed",
        "Player (PlayerMotor): SetMaxStamina(inf): not a number; nothing changed",
        "Player (PlayerMotor): ReduceStamina(nan): not a number; nothing changed",
    });
}

// --- death ------------------------------------------------------------------------------------------

TEST_F(PlayerMotorTest, DeathFiresOnceThroughBindingsAndListenersAndPlaysTheDeathState) {
    // The animator offers both Hit and Die, so the check below can tell a death from a mere
    // reaction.
    render::Animator& animator = AddAnimator({"Hit", "Die"});
    // Bindings from data and listeners from code are separate lists for the same event; each must
    // be called once.
    motor.onDeadBindings.Add(CountBinding());
    int heard = 0;
    motor.onDead.AddListener([&] { ++heard; });

    motor.AddHealth(-150.0f);
    EXPECT_TRUE(motor.IsDead());
    EXPECT_EQ(tally->calls, 1);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(animator.CurrentStateName(), "Die");

    // Every later way down to 0 leaves the event alone.
    motor.AddHealth(30.0f);
    // The motor is dead already, so going from 30 to 0 again is a plain change of value. The
    // damage that follows is ignored altogether.
    motor.ChangeHealth(0.0f);
    motor.AddHealth(-10.0f);
    motor.TakeDamage(DamageRecord::FromValue(500));
    EXPECT_EQ(tally->calls, 1);
    EXPECT_EQ(heard, 1);
}

TEST_F(PlayerMotorTest, ADeadMotorTakesNoDamageAndDoesNotMove) {
    int hits = 0;
    motor.onReceiveDamage.AddListener([&](const DamageRecord&) { ++hits; });
    // Setting health to 0 kills without any damage record, so the listener has heard nothing up to
    // this point.
    motor.ChangeHealth(0.0f);
    motor.AddHealth(40.0f);  // health may be written, the motor stays dead
    motor.TakeDamage(DamageRecord::FromValue(10));
    // Still 40 and not 30: a dead motor drops the damage before health or the event is touched.
    EXPECT_FLOAT_EQ(motor.CurrentHealth(), 40.0f);
    EXPECT_EQ(hits, 0);

    // The position and velocity must stay at zero although an input is set and a frame runs.
    motor.SetMoveInput(Vector3::Forward());
    engine.StepFrame(kStep);
    EXPECT_EQ(player.GetTransform().GetPosition(), Vector3::Zero());
    EXPECT_EQ(motor.Velocity(), Vector3::Zero());
}

// --- stamina ----------------------------------------------------------------------------------------

TEST_F(PlayerMotorTest, RecoveryWaitsOutTheDelayStepByStepThenRisesAndCutsAtTheMaximum) {
    // A step that finds the delay above 0 only counts it down, so 0.05 s costs three steps. The
    // fourth adds 1.2 to reach 99.2 and the fifth 100.4. The maximum is looked at before adding,
    // so the overshoot lasts one step, until the sixth sets 100.
    motor.currentStamina = 98.0f;
    motor.staminaRecovery = 1.2f;
    motor.SetStaminaRecoveryDelay(0.05f);
    engine.StepFrame(kStep);  // 0.05 -> 0.03
    engine.StepFrame(kStep);  // -> 0.01
    EXPECT_FLOAT_EQ(motor.CurrentStamina(), 98.0f);
    // Compared with a tolerance because repeated subtraction of 0.02 leaves a rounding error.
    EXPECT_NEAR(motor.StaminaRecoveryDelay(), 0.01f, 1e-5f);
    engine.StepFrame(kStep);  // -> -0.01: still counting this step
    EXPECT_FLOAT_EQ(motor.CurrentStamina(), 98.0f);
    engine.StepFrame(kStep);
    EXPECT_FLOAT_EQ(motor.CurrentStamina(), 99.2f);
    engine.StepFrame(kStep);  // rises past the maximum by less than one step's amount ...
    EXPECT_FLOAT_EQ(motor.CurrentStamina(), 100.4f);
    engine.StepFrame(kStep);  // ... and the next step cuts it
    EXPECT_FLOAT_EQ(motor.CurrentStamina(), 100.0f);
    engine.StepFrame(kStep);
    EXPECT_FLOAT_EQ(motor.CurrentStamina(), 100.0f);
}

TEST_F(PlayerMotorTest, RecoveryRunsOncePerPhysicsStepWhateverTheFrameLength) {
    motor.currentStamina = 10.0f;
    motor.staminaRecovery = 1.0f;
    // 0.1 s / 0.02 s = 5 steps of 1.0 each, so 10 becomes 15. The recovery value is an amount per
    // physics step, not per second.
    engine.StepFrame(0.1f);  // five physics steps
    EXPECT_FLOAT_EQ(motor.CurrentStamina(), 15.0f);
}

TEST_F(PlayerMotorTest, TheSkipHookRecoversAtOnceAndLeavesTheDelayUncounted) {
    // A motor of its own, added beside the fixture's plain one, because the hook can only be
    // changed by a subclass.
    EagerMotor& eager = engine.CreateObject("Eager").AddComponent<EagerMotor>();
    eager.currentStamina = 50.0f;
    eager.staminaRecovery = 2.0f;
    eager.SetStaminaRecoveryDelay(2.0f);
    engine.StepFrame(kStep);
    EXPECT_FLOAT_EQ(eager.CurrentStamina(), 52.0f);
    // Skipping ignores the delay but doesn't use it up, so all 2 s are still there when the switch
    // goes off.
    EXPECT_FLOAT_EQ(eager.StaminaRecoveryDelay(), 2.0f);

    eager.skip = false;  // the delay applies again, from where it stood
    engine.StepFrame(kStep);
    EXPECT_FLOAT_EQ(eager.CurrentStamina(), 52.0f);
    // One step of 0.02 s is counted from 2.0, and stamina stays at 52 because the delay is in
    // force again.
    EXPECT_FLOAT_EQ(eager.StaminaRecoveryDelay(), 1.98f);
}

// One row: the stamina before, the amount, whether it is a rate per second or a single cost, and
// the stamina left.
struct ReduceCase {
    const char* name;
    float start;
    float value;
    bool accumulative;
    float expected;
};

TEST_F(PlayerMotorTest, ReduceStaminaTakesAtOnceOrPerFrameTimeAndStopsAtZero) {
    const ReduceCase cases[] = {
        {"at once", 50, 20, false, 30},
        {"at once to the floor", 50, 80, false, 0},
        {"per frame time", 50, 30, true, 49.4f},  // 30 × 0.02 s
        {"per frame time to the floor", 0.3f, 30, true, 0},
    };
    // The rate form multiplies by the last frame's length, so a frame has to run before the table.
    // It must stay outside the loop: another step could add recovery to the values being checked.
    engine.StepFrame(kStep);  // the frame time reads 0.02 s from here on
    for (const ReduceCase& c : cases) {
        // Each row sets the field directly, so the rows don't depend on one another.
        motor.currentStamina = c.start;
        motor.ReduceStamina(c.value, c.accumulative);
        EXPECT_FLOAT_EQ(motor.CurrentStamina(), c.expected) << c.name;
    }
}

// --- movement ---------------------------------------------------------------------------------------

TEST_F(PlayerMotorTest, MoveInputIsFlattenedAndCutToLengthOne) {
    // Height is removed before the length is cut: (0, 5, 2) becomes (0, 0, 2) and then (0, 0, 1).
    // The other way round, the height would use up most of the length and the player would crawl.
    motor.SetMoveInput({0.0f, 5.0f, 2.0f});
    EXPECT_EQ(motor.MoveInput(), (Vector3{0.0f, 0.0f, 1.0f}));
    // The length is 0.5, so nothing is cut; a half-pushed stick keeps its half speed.
    motor.SetMoveInput({0.3f, 0.0f, 0.4f});
    EXPECT_EQ(motor.MoveInput(), (Vector3{0.3f, 0.0f, 0.4f}));
}

TEST_F(PlayerMotorTest, WithoutABodyTheTransformMovesAndTurnsTowardsTheInput) {
    motor.moveSpeed = 4.0f;
    motor.rotationSpeed = 720.0f;
    motor.SetMoveInput(Vector3::Right());
    engine.StepFrame(kStep);
    runtime::Transform& t = player.GetTransform();
    // 4 units/s × 0.02 s = 0.08. The player moves along the input at once, though the turn towards
    // it has only begun.
    EXPECT_NEAR(t.GetPosition().x, 0.08f, 1e-5f);
    EXPECT_NEAR(t.GetPosition().z, 0.0f, 1e-5f);
    EXPECT_EQ(motor.Velocity(), (Vector3{4.0f, 0.0f, 0.0f}));
    EXPECT_NEAR(t.GetEulerAngles().y, 14.4f, 1e-3f);  // 720°/s × 0.02 s of the 90° turn

    // 90° at 14.4° per frame takes 6.25 frames, so ten more are ample. The heading must stop at 90
    // and not swing past it.
    for (int i = 0; i < 10; ++i) {
        engine.StepFrame(kStep);
    }
    EXPECT_NEAR(t.GetEulerAngles().y, 90.0f, 1e-3f);  // reached and held

    motor.SetMoveInput(Vector3::Zero());
    const Vector3 before = t.GetPosition();
    engine.StepFrame(kStep);
    EXPECT_EQ(t.GetPosition(), before);
    EXPECT_NEAR(t.GetEulerAngles().y, 90.0f, 1e-3f);  // no input keeps the heading
}

TEST_F(PlayerMotorTest, WithADynamicBodyTheBodyCarriesTheMotion) {
    player.AddComponent<physics::CapsuleCollider>();
    physics::Rigidbody& body = player.AddComponent<physics::Rigidbody>();
    // Without gravity, the motor is the only source of velocity in this test.
    body.useGravity = false;
    motor.moveSpeed = 5.0f;
    motor.SetMoveInput(Vector3::Forward());
    engine.StepFrame(kStep);
    // The motor sets the body's velocity and physics moves the object: 5 × 0.02 = 0.1. Had the
    // transform been moved as well, the distance would come to 0.2.
    EXPECT_NEAR(body.GetVelocity().z, 5.0f, 1e-3f);
    // Moved once, by the body: the motor's Update leaves the transform alone.
    EXPECT_NEAR(player.GetTransform().GetPosition().z, 0.1f, 1e-3f);
}

TEST_F(PlayerMotorTest, WithAKinematicBodyTheTransformMoves) {
    player.AddComponent<physics::CapsuleCollider>();
    // A kinematic body isn't carried along by its velocity, so the motor has to move the transform
    // itself. The default speed gives 4 × 0.02 = 0.08.
    player.AddComponent<physics::Rigidbody>().isKinematic = true;
    motor.SetMoveInput(Vector3::Forward());
    engine.StepFrame(kStep);
    EXPECT_NEAR(player.GetTransform().GetPosition().z, 0.08f, 1e-5f);
}

// --- taking damage ----------------------------------------------------------------------------------

struct HitCase {
    // One row: the damage, whether the record asks for a reaction, and whether the Hit state is
    // expected.
    const char* name;
    int32_t value;
    bool hitReaction;
    bool reacts;
};

TEST_F(PlayerMotorTest, TakeDamageLosesHealthFiresTheEventsAndReactsToRealHits) {
    const HitCase cases[] = {
        {"a hit with a reaction", 10, true, true},
        {"a hit without one", 10, false, false},
        {"a hit below 1", 0, true, false},
    };
    for (const HitCase& c : cases) {
        // Each row starts with a fresh motor at 100 health and an animator in Idle, so a reaction
        // can't carry over from the row before.
        runtime::Engine e;
        runtime::GameObject& p = e.CreateObject("P");
        PlayerMotor& m = p.AddComponent<PlayerMotor>();
        auto definition = std::make_shared<render::AnimatorDefinition>();
        definition->states.push_back({"Idle", "idle", 1.0f, true, "", {}});
        definition->states.push_back({"Hit", "hit", 0.5f, false, "", {}});
        // Added after the motor and on the same object, so the motor must not rely on an animator
        // being there when it is created.
        render::Animator& animator = p.AddComponent<render::Animator>();
        animator.SetDefinition(definition);
        // Keeps the values and not just a count, which proves both that the listener ran once and
        // that it got this record.
        std::vector<int32_t> heard;
        m.onReceiveDamage.AddListener([&](const DamageRecord& d) { heard.push_back(d.damageValue); });

        DamageRecord hit = DamageRecord::FromValue(c.value);
        // Overrides what FromValue set up. A reaction needs this flag and a damage of at least 1.
        hit.hitReaction = c.hitReaction;
        m.TakeDamage(hit);
        EXPECT_FLOAT_EQ(m.CurrentHealth(), 100.0f - static_cast<float>(c.value)) << c.name;
        // The event fires for damage 0 too, although health stays at 100 and no reaction plays.
        EXPECT_EQ(heard, std::vector<int32_t>{c.value}) << c.name;
        EXPECT_EQ(animator.CurrentStateName(), c.reacts ? "Hit" : "Idle") << c.name;
    }
}

TEST_F(PlayerMotorTest, TakeDamageCallsBindingsAndAFatalHitPlaysDeathNotTheReaction) {
    render::Animator& animator = AddAnimator({"Hit", "Die"});
    // Bindings on the damage event are called without using the record, as Count takes no
    // argument.
    motor.onReceiveDamageBindings.Add(CountBinding());
    motor.TakeDamage(DamageRecord::FromValue(30));
    EXPECT_EQ(tally->calls, 1);
    EXPECT_EQ(animator.CurrentStateName(), "Hit");

    // 100 - 30 - 70 = 0, so the second hit is exactly fatal. The damage event is still called, but
    // Die has to win over Hit although the record asks for a reaction.
    motor.TakeDamage(DamageRecord::FromValue(70));
    EXPECT_EQ(tally->calls, 2);
    EXPECT_TRUE(motor.IsDead());
    EXPECT_EQ(animator.CurrentStateName(), "Die");
}

TEST_F(PlayerMotorTest, AnAnimatorWithoutTheReactionStatesIsLeftAloneQuietly) {
    // With an empty list the animator knows only Idle, so neither reaction has a state to go to.
    render::Animator& animator = AddAnimator({});
    motor.TakeDamage(DamageRecord::FromValue(30));
    // 30 + 80 passes 100, so both the hit and the death path run against the missing states.
    motor.TakeDamage(DamageRecord::FromValue(80));
    EXPECT_TRUE(motor.IsDead());
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    // A model without these states is a valid setup: damage and death still count, and no error
    // may be logged.
    errors.ExpectNone();
}

}  // namespace
}  // namespace sorvi::controller
