/*
 * Loads scenes written as JSON text and checks that the player components come out with the
 * values, references and event bindings the data names. The fixture registers the classes and
 * supplies an animator asset; a test then loads a scene, looks its objects up by name and drives
 * them through direct calls, reflected calls or queued input followed by a frame. Board components
 * in the scene count the bound events, so a count shows that a binding was both resolved and
 * called. The parameterized part at the end feeds in faulty scenes and expects no scene plus an
 * exact problem line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "common/DataSceneTest.h"
#include "platform/controller/ControllerReflection.h"
#include "platform/controller/DamageRecord.h"
#include "platform/controller/GenericAnimationAction.h"
#include "platform/controller/InputDevice.h"
#include "platform/controller/PlayerInput.h"
#include "platform/controller/PlayerMotor.h"
#include "platform/input/VirtualAxes.h"
#include "platform/physics/PhysicsReflection.h"
#include "platform/reflect/ClassInfo.h"
#include "platform/reflect/ContentLibrary.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderReflection.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Transform.h"

namespace sorvi::controller {
namespace {

// Stands for the scene objects that designers bind to the player's events: counts by name.
class Board final : public runtime::Component {
public:
    // Scene data selects the class by this text, so it has to match the "class" and "component"
    // entries in the JSON below.
    static constexpr std::string_view kClassName = "Board";
    int deaths = 0;
    int hits = 0;
    int plays = 0;
    void Dead() { ++deaths; }
    void Hit() { ++hits; }
    void Played() { ++plays; }
};

// A game's motor: the package's fields under the same names, plus its own recovery switch.
class SwitchMotor final : public PlayerMotor {
public:
    static constexpr std::string_view kClassName = "SwitchMotor";
    // Filled from the scene through the extra field entry that the fixture chains onto the shared
    // motor members.
    bool quick = false;

protected:
    // Consulted by the base class while it recovers stamina; true lets recovery run without
    // waiting for the delay.
    bool SkipsRecoveryDelay() const override { return quick; }
};

// A game's action: replaces the play with a count, and keeps the package's fields.
class CountingAction final : public GenericAnimationAction {
public:
    static constexpr std::string_view kClassName = "CountingAction";
    int32_t fired = 0;

protected:
    // Only the play step is replaced. Reading the key and finding the controller stay with the
    // base class, so the count shows how many triggers got this far.
    void TriggerAnimation() override { ++fired; }
};

class PlayerDataTest : public sorvi::testing::DataSceneTest {
protected:
    // Runs before a test loads anything, because a scene can only name classes, fields and methods
    // that the registry already knows.
    PlayerDataTest() {
        render::RegisterRender(registry);
        physics::RegisterPhysics(registry);
        RegisterController(registry);
        // The subclass gets the package's motor fields from the shared declaration and then adds
        // its own, which is what lets "maxStamina" and "quick" stand side by side in one JSON
        // object.
        DeclarePlayerMotorMembers(registry.Class<SwitchMotor>()).Field("quick", &SwitchMotor::quick);
        DeclareGenericAnimationActionMembers(registry.Class<CountingAction>());
        registry.Class<Board>()
            .Method("Dead", &Board::Dead)
            .Method("Hit", &Board::Hit)
            .Method("Played", &Board::Played);
        // The states give the tests something to observe: Hit and Wave fall back to Idle when
        // their clips end, while Die has no next state and stays. Wave lasts 0.5 s, which the
        // action test has to wait out.
        files["assets/Hero.json"] = R"({"kind": "animator", "data": {"name": "Hero", "states": [
            {"name": "Idle", "clip": "idle", "length": 1, "loop": true},
            {"name": "Wave", "clip": "wave", "length": 0.5, "next": "Idle"},
            {"name": "Hit", "clip": "hit", "length": 0.3, "next": "Idle"},
            {"name": "Die", "clip": "die", "length": 1}]}})";
    }

    // Calls a method by name through the reflection data, the way a binding in a scene reaches it,
    // so a method left out of the registration fails here even if it exists in C++. The ASSERT
    // lines leave only this helper; the calling test carries on after the failure.
    void Invoke(runtime::Component& c, const char* method, reflect::Arg arg = {}) {
        const reflect::ClassInfo* info = registry.FindClass(c.GetType());
        ASSERT_NE(info, nullptr);
        const reflect::MethodInfo* m = info->FindMethod(method);
        ASSERT_NE(m, nullptr) << method;
        m->Invoke(c, arg);
    }

    // Appended to load checks so that a failed load prints the reasons, not just "false".
    std::string AllProblems() const { return ::testing::PrintToString(problems.Lines()); }
};

// Shared by the first three tests. Emote has no animator of its own and reaches the player's
// through its controller reference. The player's current values lie below the maxima (60 of 80, 20
// of 50), so a loader that ignored them and started at the maximum would be noticed.
const char* kPlayerScene = R"([
  {"name": "Board", "components": [{"class": "Board"}]},
  {"name": "Player", "tag": "Player", "components": [
    {"class": "Animator", "definition": {"asset": "assets/Hero.json"}},
    {"class": "PlayerMotor", "maxHealth": 80, "currentHealth": 60, "maxStamina": 50, "currentStamina": 20,
     "staminaRecovery": 2.5, "moveSpeed": 3, "rotationSpeed": 360, "hitState": "Hit", "deathState": "Die",
     "onDead": [{"object": "Board", "component": "Board", "method": "Dead"}],
     "onReceiveDamage": [{"object": "Board", "component": "Board", "method": "Hit"}]},
    {"class": "PlayerInput", "inputDevice": "Mobile", "horizontalAxis": "MoveX", "verticalAxis": "MoveY",
     "attackKey": "Space"}]},
  {"name": "Emote", "components": [
    {"class": "GenericAnimationAction", "actionInput": "Q", "animationClip": "Wave", "crossFadeSeconds": 0.2,
     "controller": {"object": "Player", "component": "PlayerMotor"},
     "onPlay": [{"object": "Board", "component": "Board", "method": "Played"}]}]}
])";

TEST_F(PlayerDataTest, TheMotorLoadsItsSettingsAndBoundEvents) {
    ASSERT_TRUE(Load(kPlayerScene)) << AllProblems();
    PlayerMotor& motor = *Object("Player").GetComponent<PlayerMotor>();
    const Board& board = *Object("Board").GetComponent<Board>();
    EXPECT_EQ(motor.MaxHealth(), 80);
    EXPECT_FLOAT_EQ(motor.CurrentHealth(), 60.0f);
    EXPECT_FLOAT_EQ(motor.MaxStamina(), 50.0f);
    EXPECT_FLOAT_EQ(motor.staminaRecovery, 2.5f);
    EXPECT_FLOAT_EQ(motor.moveSpeed, 3.0f);
    EXPECT_FLOAT_EQ(motor.rotationSpeed, 360.0f);
    EXPECT_FLOAT_EQ(motor.CurrentStamina(), 20.0f);

    // The hit takes health from 60 to 50, which is not fatal, so the bound Hit method is called
    // and the animator enters the state named by hitState.
    motor.TakeDamage(DamageRecord::FromValue(10));
    EXPECT_EQ(board.hits, 1);
    EXPECT_EQ(motor.GetAnimator()->CurrentStateName(), "Hit");

    // The bindable operations.
    Invoke(motor, "SetMaxHealth", int32_t{40});
    EXPECT_EQ(motor.MaxHealth(), 40);
    // ChangeHealth sets the value and AddHealth adds to it: 30, then 30 + 5 = 35, still under the
    // new maximum of 40.
    Invoke(motor, "ChangeHealth", 30.0f);
    Invoke(motor, "AddHealth", 5.0f);
    EXPECT_FLOAT_EQ(motor.CurrentHealth(), 35.0f);
    Invoke(motor, "SetMaxStamina", 30.0f);
    // Set to 25, then reduced by 10 to 15. With a single argument the reduction is taken in full
    // at once, not scaled by the frame time.
    Invoke(motor, "ChangeStamina", 25.0f);
    Invoke(motor, "ReduceStamina", 10.0f);
    EXPECT_FLOAT_EQ(motor.CurrentStamina(), 15.0f);
    Invoke(motor, "SetStaminaRecoveryDelay", 2.0f);
    EXPECT_FLOAT_EQ(motor.StaminaRecoveryDelay(), 2.0f);
    // 35 - 100 is cut to 0, and reaching 0 through a reflected call kills just as a direct call
    // does: the bound Dead method runs and the death state plays.
    Invoke(motor, "AddHealth", -100.0f);
    EXPECT_EQ(board.deaths, 1);
    EXPECT_EQ(motor.GetAnimator()->CurrentStateName(), "Die");
}

TEST_F(PlayerDataTest, TheInputLoadsItsDeviceAndAxisNamesAndBindsLockAndAttack) {
    ASSERT_TRUE(Load(kPlayerScene)) << AllProblems();
    PlayerInput& input = *Object("Player").GetComponent<PlayerInput>();
    PlayerMotor& motor = *Object("Player").GetComponent<PlayerMotor>();
    EXPECT_EQ(input.inputDevice, InputDevice::Mobile);
    EXPECT_EQ(input.attackKey, "Space");

    // Both axes are given values so that reading the default name would yield x = -1 instead of 1.
    // MoveY is never created and counts as 0.
    auto& axes = engine.GetService<input::VirtualAxes>();
    axes.GetOrCreateAxis("MoveX").Update(1.0f);
    axes.GetOrCreateAxis("Horizontal").Update(-1.0f);  // not this player's axis
    engine.StepFrame();
    EXPECT_EQ(motor.MoveInput(), (runtime::Vector3{1.0f, 0.0f, 0.0f}));

    // Locking clears the motor's move input inside the call, so no frame is stepped before the
    // check.
    Invoke(input, "SetLockAllInput", true);
    EXPECT_TRUE(input.IsLocked());
    EXPECT_EQ(motor.MoveInput(), runtime::Vector3::Zero());
    Invoke(input, "SetLockAllInput", false);
    EXPECT_FALSE(input.IsLocked());
    Invoke(input, "Attack");  // no melee manager on this player: nothing happens
}

TEST_F(PlayerDataTest, TheActionLoadsItsKeyClipAndControllerAndPlaysOnTheKeyOrTheBinding) {
    ASSERT_TRUE(Load(kPlayerScene)) << AllProblems();
    GenericAnimationAction& action = *Object("Emote").GetComponent<GenericAnimationAction>();
    const PlayerMotor& motor = *Object("Player").GetComponent<PlayerMotor>();
    const Board& board = *Object("Board").GetComponent<Board>();
    // The data names an object and a component; after loading, the reference points at that very
    // motor.
    EXPECT_EQ(action.controller.Get(), &motor);
    EXPECT_FLOAT_EQ(action.crossFadeSeconds, 0.2f);

    // A queued key reaches the components with the next frame, so the step has to come before the
    // checks.
    engine.GetInput().QueueKeyDown("Q");
    engine.StepFrame();
    EXPECT_EQ(board.plays, 1);
    EXPECT_TRUE(action.isPlaying);
    EXPECT_TRUE(motor.IsInCustomAction());
    EXPECT_EQ(motor.GetAnimator()->CurrentStateName(), "Wave");

    // Enough default-length frames for the 0.5 s Wave clip to end and the action to let go of the
    // player; the second play needs it finished.
    for (int i = 0; i < 40; ++i) {
        engine.StepFrame();
    }
    EXPECT_FALSE(action.isPlaying);
    // The same play started without the key, as an event binding would do it; onPlay is called
    // again.
    Invoke(action, "PlayAnimation");
    EXPECT_EQ(board.plays, 2);
    EXPECT_TRUE(action.isPlaying);
}

TEST_F(PlayerDataTest, ACopiedPlayerKeepsItsOwnControllerAndBindings) {
    // References inside the template are written against its root name, "Hero" and "Hero/Board".
    // The copies are called A and B, so these paths must be resolved within each copy and not by a
    // search of the scene.
    files["templates/Hero.json"] = R"({"name": "Hero", "components": [
        {"class": "Animator", "definition": {"asset": "assets/Hero.json"}},
        {"class": "PlayerMotor", "onDead": [{"object": "Hero/Board", "component": "Board", "method": "Dead"}]},
        {"class": "GenericAnimationAction", "actionInput": "Q", "animationClip": "Wave",
         "controller": {"object": "Hero", "component": "PlayerMotor"}}],
      "children": [{"name": "Board", "components": [{"class": "Board"}]}]})";
    ASSERT_TRUE(Load(R"([{"name": "A", "template": "templates/Hero.json"},
                         {"name": "B", "template": "templates/Hero.json"}])"))
        << AllProblems();
    PlayerMotor& a = *Object("A").GetComponent<PlayerMotor>();
    const PlayerMotor& b = *Object("B").GetComponent<PlayerMotor>();
    // Each action holds the motor of its own copy. Had both resolved to the first copy, the second
    // check would fail.
    EXPECT_EQ(Object("A").GetComponent<GenericAnimationAction>()->controller.Get(), &a);
    EXPECT_EQ(Object("B").GetComponent<GenericAnimationAction>()->controller.Get(), &b);
    // Only A dies, so only the Board below A may count; a binding shared between the copies would
    // show up in B.
    a.ChangeHealth(0.0f);
    EXPECT_EQ(Object("A/Board").GetComponent<Board>()->deaths, 1);
    EXPECT_EQ(Object("B/Board").GetComponent<Board>()->deaths, 0);
}

TEST_F(PlayerDataTest, AGameSubclassDeclaredWithTheSharedMembersReadsLikeThePackagesClass) {
    ASSERT_TRUE(Load(R"([{"name": "Hero", "components": [
        {"class": "SwitchMotor", "maxStamina": 40, "currentStamina": 10, "staminaRecovery": 3, "quick": true},
        {"class": "CountingAction", "actionInput": "R", "animationClip": "Wave"}]}])"))
        << AllProblems();
    SwitchMotor& motor = *Object("Hero").GetComponent<SwitchMotor>();
    const CountingAction& action = *Object("Hero").GetComponent<CountingAction>();
    EXPECT_FLOAT_EQ(motor.MaxStamina(), 40.0f);
    EXPECT_TRUE(motor.quick);
    // A delay of 5 s is far longer than the single physics step that follows, so a rise in stamina
    // can only come from the switch: 10 + 3 = 13.
    motor.SetStaminaRecoveryDelay(5.0f);
    engine.StepFrame(0.02f);
    EXPECT_FLOAT_EQ(motor.CurrentStamina(), 13.0f);  // the switch skips the delay
    Invoke(motor, "ChangeHealth", 0.0f);
    EXPECT_TRUE(motor.IsDead());

    // The scene gives this action no controller, yet it ends up with the motor on its own object,
    // and a subclass of PlayerMotor is accepted for it.
    EXPECT_EQ(action.controller.Get(), &motor);
    engine.GetInput().QueueKeyDown("R");
    engine.StepFrame();
    EXPECT_EQ(action.fired, 1);
}

// One faulty scene: a name for the test, the JSON array of objects, and the complete problem line
// expected for it.
struct BrokenCase {
    const char* name;
    const char* objects;
    const char* expected;
};

// Each expected line holds the file, a pointer to the faulty value and the reason. Indices count
// from 0, so the second object's first component is /objects/1/components/0.
const BrokenCase kBroken[] = {
    {"UnknownDevice",
     R"([{"name": "P", "components": [{"class": "PlayerInput", "inputDevice": "Keyboard"}]}])",
     "c/scenes/S.json: /objects/0/components/0/inputDevice: unknown InputDevice 'Keyboard'; expected one of: "
     "MouseKeyboard, Mobile, Joystick"},
    {"HealthNotANumber", R"([{"name": "P", "components": [{"class": "PlayerMotor", "maxHealth": "lots"}]}])",
     "c/scenes/S.json: /objects/0/components/0/maxHealth: expected an integer, found a string"},
    {"ControllerOfTheWrongClass",
     R"([{"name": "P", "components": [{"class": "PlayerInput"}]},
         {"name": "E", "components": [{"class": "GenericAnimationAction",
           "controller": {"object": "P", "component": "PlayerInput"}}]}])",
     "c/scenes/S.json: /objects/1/components/0/controller/object: a PlayerInput cannot be held by a "
     "reference "
     "to PlayerMotor"},
    {"EventNotAList", R"([{"name": "P", "components": [{"class": "PlayerMotor", "onDead": 3}]}])",
     "c/scenes/S.json: /objects/0/components/0/onDead: expected an array of bindings {\"object\", "
     "\"component\", \"method\"[, \"argument\"]}, found an integer"},
};

// Inherits the data fixture for its registered classes; without them the cases would fail on
// unknown classes instead of the fault under test.
class PlayerBrokenDataTest : public PlayerDataTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(PlayerBrokenDataTest, IsRefusedWithFileAndPointer) {
    // Wraps the case's array into a full scene document, which is why the pointers start at
    // /objects.
    files["scenes/S.json"] = std::string(R"({"scene": "S", "objects": )") + GetParam().objects + "}";
    // A problem in the data yields no scene at all, not one with the faulty component left out.
    EXPECT_EQ(content.LoadScene("scenes/S.json", problems), nullptr);
    EXPECT_TRUE(HasProblem(GetParam().expected)) << AllProblems();
}

// The case name becomes part of the test name, and GoogleTest accepts only unique names made of
// letters, digits and underscores there, so no spaces in BrokenCase::name.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerBrokenDataTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sorvi::controller
