/*
 * Builds enemies and health bars from JSON scene data and checks that fields, references between
 * objects and event bindings arrive as written, and that bad data is refused with an exact
 * message. The fixture fills the class registry first, because the loader needs each class name
 * and method name that the JSON uses. A test then loads its text, looks objects up by path, deals
 * damage or steps the engine, and reads the results from the controllers and from the counters in
 * Stats. The broken cases go through the same content loader and compare its problem lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/DataSceneTest.h"
#include "platform/controller/ControllerReflection.h"
#include "platform/controller/HeadTrack.h"
#include "platform/controller/HealthBar.h"
#include "platform/controller/MeleeAIController.h"
#include "platform/controller/MeleeManager.h"
#include "platform/controller/SimpleMeleeAIController.h"
#include "platform/physics/PhysicsReflection.h"
#include "platform/reflect/ClassInfo.h"
#include "platform/render/Image.h"
#include "platform/render/NavMeshAgent.h"
#include "platform/render/RenderReflection.h"

namespace sorvi::controller {
namespace {

// Stands for the game's Musuh_Stats: the enemy's events are bound to its methods.
class Stats final : public runtime::Component {
public:
    // The JSON in this file refers to the component by this same string, so the two must change
    // together.
    static constexpr std::string_view kClassName = "Stats";
    // Raised through the bound damage event, so it counts hits that cost health, the lethal one
    // included.
    int hits = 0;
    int deaths = 0;
    void TerkenaDMG() { ++hits; }
    void MusuhMati() { ++deaths; }
};

class EnemyDataTest : public sorvi::testing::DataSceneTest {
protected:
    // Registration has to come before a scene is loaded. Stats is registered with just the two
    // methods the JSON binds by name; a further binding to Stats in the data needs its method
    // added here too.
    EnemyDataTest() {
        physics::RegisterPhysics(registry);
        render::RegisterRender(registry);
        RegisterController(registry);
        registry.Class<Stats>()
            .Method("TerkenaDMG", &Stats::TerkenaDMG)
            .Method("MusuhMati", &Stats::MusuhMati);
    }
};

// The Orc stands at the origin, 30 units from the Player, well outside its detectionRange of 12,
// so it stays idle while its data is checked. Its headTrack names a component listed after the
// controller, and the Bar names objects declared before it, so references must resolve whatever
// the order of declaration. A child is reached by a path such as "Orc/Head".
const char* kScene = R"([
  {"name": "Player", "tag": "Player", "transform": {"position": [30, 0, 0]}},
  {"name": "Orc", "tag": "Enemy", "components": [
    {"class": "NavMeshAgent"},
    {"class": "MeleeManager"},
    {"class": "Stats"},
    {"class": "MeleeAIController", "maxHealth": 80, "currentHealth": 80, "detectionRange": 12,
     "attackRange": 2, "attackInterval": 0.8, "blockDefense": 25, "rollDuration": 0.4, "ragdollOnDeath": true,
     "disableAgentOnStart": true, "headTrack": {"object": "Orc", "component": "HeadTrack"},
     "meleeManager": {"object": "Orc", "component": "MeleeManager"},
     "onReceiveDamage": [{"object": "Orc", "component": "Stats", "method": "TerkenaDMG"}],
     "onDead": [{"object": "Orc", "component": "Stats", "method": "MusuhMati"}]},
    {"class": "HeadTrack", "head": {"object": "Orc/Head"}, "maxAngle": 45}],
   "children": [{"name": "Head", "transform": {"position": [0, 1.7, 0]}}]},
  {"name": "Goblin", "transform": {"position": [0, 0, 50]}, "components": [
    {"class": "SimpleMeleeAIController", "maxHealth": 40, "currentHealth": 40, "rollChance": 25,
     "Data_EXP": 30, "Data_Gold": 12,
     "onDead": [{"object": "Goblin", "component": "SimpleMeleeAIController", "method": "MusuhMati"}]}]},
  {"name": "Canvas", "components": [{"class": "Image"}]},
  {"name": "Bar", "components": [{"class": "HealthBar", "offset": [0, 3, 0],
     "enemy": {"object": "Orc", "component": "MeleeAIController"},
     "fillImage": {"object": "Canvas", "component": "Image"}, "innerBar": {"object": "Bar/Inner"}}],
   "children": [{"name": "Inner"}]}
])";

// Runs in one sequence on one scene: first the loaded values, then calls through reflection, then
// damage. The later numbers depend on the earlier steps, since health goes from 80 to 60 by
// ChangeHealth, to 45 by the blocked hit, and then to zero.
TEST_F(EnemyDataTest, ControllersLoadTheirFieldsAndCallTheirBindings) {
    ASSERT_TRUE(Load(kScene)) << ::testing::PrintToString(problems.Lines());
    auto& orc = *Object("Orc").GetComponent<MeleeAIController>();
    EXPECT_EQ(orc.MaxHealth(), 80);
    EXPECT_FLOAT_EQ(orc.detectionRange, 12.0f);
    EXPECT_FLOAT_EQ(orc.attackRange, 2.0f);
    EXPECT_FLOAT_EQ(orc.attackInterval, 0.8f);
    EXPECT_FLOAT_EQ(orc.blockDefense, 25.0f);
    EXPECT_FLOAT_EQ(orc.rollDuration, 0.4f);
    EXPECT_TRUE(orc.ragdollOnDeath);
    EXPECT_TRUE(orc.disableAgentOnStart);
    // Compares addresses, not just non-null values: the reference must lead to the component on
    // this very object.
    EXPECT_EQ(orc.headTrack.Get(), Object("Orc").GetComponent<HeadTrack>());
    EXPECT_EQ(orc.meleeManager.Get(), Object("Orc").GetComponent<MeleeManager>());
    EXPECT_EQ(Object("Orc").GetComponent<HeadTrack>()->head.Get(), &Object("Orc/Head"));
    EXPECT_EQ(orc.Target(), &Object("Player"));
    EXPECT_EQ(orc.LastAction(), MeleeAIAction::Idle);  // 30 units away

    auto& goblin = *Object("Goblin").GetComponent<SimpleMeleeAIController>();
    EXPECT_EQ(goblin.Data_EXP, 30);
    EXPECT_EQ(goblin.Data_Gold, 12);
    EXPECT_FLOAT_EQ(goblin.rollChance, 25.0f);

    auto& bar = *Object("Bar").GetComponent<HealthBar>();
    // The bar's field is typed for AIMotor, yet it accepts the MeleeAIController, a class derived
    // from it.
    EXPECT_EQ(bar.enemy.Get(), &orc);
    EXPECT_EQ(bar.innerBar.Get(), &Object("Bar/Inner"));

    // The designer-callable operations, as a bound event calls them.
    const reflect::ClassInfo* info = registry.FindClass("MeleeAIController");
    ASSERT_NE(info, nullptr);
    // The argument is wrapped as an int32_t because the method takes an integer. The call sets the
    // health to 60; it does not add 60 to the 80.
    info->FindMethod("ChangeHealth")->Invoke(orc, reflect::Arg{int32_t{60}});
    EXPECT_EQ(orc.CurrentHealth(), 60);
    // Stays in force for the hits below, where blockDefense of 25 takes a quarter off.
    info->FindMethod("SetBlocking")->Invoke(orc, reflect::Arg{true});
    EXPECT_TRUE(orc.IsBlocking());

    // A blocked hit of 20 loses 15, raises the bound damage event; the lethal one the death event.
    const Stats& stats = *Object("Orc").GetComponent<Stats>();
    // A quarter of 20 is 5, so 15 gets through and 60 - 15 leaves 45.
    orc.TakeDamage(DamageRecord::FromValue(20));
    EXPECT_EQ(orc.CurrentHealth(), 45);
    // Even with a quarter blocked, 75 is more than the 45 left, so the first of these two hits
    // kills. The second lands on a dead enemy and must raise neither event, which is why the
    // counts below stay at 2 and 1.
    orc.TakeDamage(DamageRecord::FromValue(100));
    orc.TakeDamage(DamageRecord::FromValue(100));
    EXPECT_EQ(stats.hits, 2);
    EXPECT_EQ(stats.deaths, 1);
    EXPECT_TRUE(orc.IsRagdollActive());
    // The fill is read after a frame, which gives the bar the chance to carry the enemy's new
    // health over to the image.
    engine.StepFrame();
    EXPECT_FLOAT_EQ(Object("Canvas").GetComponent<render::Image>()->GetFillAmount(), 0.0f);

    // The goblin's death event calls its own handler, which removes it two seconds later.
    runtime::Ref<runtime::GameObject> goblinObject(Object("Goblin"));
    // The damage equals the goblin's whole health of 40, so one hit is lethal. Its rollChance of
    // 25 would otherwise bring chance into the result.
    goblin.TakeDamage([] {
        DamageRecord d = DamageRecord::FromValue(40);
        d.ignoreDefense = true;  // no dodge, so no draw
        return d;
    }());
    EXPECT_TRUE(goblin.IsDead());
    // The two waits bracket the delay of two seconds: at 1.9 s the object must still exist, at 2.1
    // s it must be gone.
    engine.RunSeconds(1.9f);
    EXPECT_TRUE(goblinObject);
    engine.RunSeconds(0.2f);
    EXPECT_FALSE(goblinObject);
}

// The template's references say "Goblin", the name of its own root, while the copies are called
// GoblinA and GoblinB. They must therefore be resolved inside each copy. If both copies shared one
// target, a hit on A would show up in B's counters.
TEST_F(EnemyDataTest, EachTemplateCopyRaisesItsOwnBindingsAndFollowsItsOwnBar) {
    // No object carries the tag "Nobody", so the goblins have no target and do nothing by
    // themselves during the test.
    files["templates/Goblin.json"] = R"({"name": "Goblin", "components": [
        {"class": "Stats"},
        {"class": "SimpleMeleeAIController", "maxHealth": 10, "currentHealth": 10, "targetTag": "Nobody",
         "onReceiveDamage": [{"object": "Goblin", "component": "Stats", "method": "TerkenaDMG"}],
         "onDead": [{"object": "Goblin", "component": "Stats", "method": "MusuhMati"}]}],
      "children": [{"name": "Bar", "components": [{"class": "HealthBar",
         "enemy": {"object": "Goblin", "component": "SimpleMeleeAIController"}}]}]})";
    ASSERT_TRUE(Load(R"([
      {"name": "GoblinA", "template": "templates/Goblin.json"},
      {"name": "GoblinB", "template": "templates/Goblin.json"}])"))
        << ::testing::PrintToString(problems.Lines());
    auto& a = *Object("GoblinA").GetComponent<SimpleMeleeAIController>();
    // Takes all 10 health in one hit, so this single call raises the damage event and the death
    // event, both on GoblinA.
    a.TakeDamage(DamageRecord::FromValue(10));
    EXPECT_EQ(Object("GoblinA").GetComponent<Stats>()->deaths, 1);
    EXPECT_EQ(Object("GoblinA").GetComponent<Stats>()->hits, 1);
    EXPECT_EQ(Object("GoblinB").GetComponent<Stats>()->hits, 0);
    EXPECT_EQ(Object("GoblinA/Bar").GetComponent<HealthBar>()->enemy.Get(), &a);
    EXPECT_EQ(Object("GoblinB/Bar").GetComponent<HealthBar>()->enemy.Get(),
              Object("GoblinB").GetComponent<SimpleMeleeAIController>());
}

// Looks the operations up by name, the way scene data refers to them, so renaming one in the
// registration without changing the data is noticed here.
TEST_F(EnemyDataTest, EveryEnemyClassIsDeclaredWithItsOperations) {
    struct Case {
        const char* className;
        std::vector<const char*> methods;
    };
    const std::vector<const char*> motor = {"SetMaxHealth",
                                            "ChangeHealth",
                                            "Stop",
                                            "DisableAIController",
                                            "EnableAIController",
                                            "EnableRagdoll",
                                            "ResetRagdoll",
                                            "RemoveComponents",
                                            "CreatePrimaryComponents",
                                            "CreateSecondaryComponents"};
    // ChangeHealth is listed for the two derived controllers as well as for AIMotor, which checks
    // that a lookup on the derived class also finds it. An empty list checks just that the class
    // is registered.
    const Case cases[] = {
        {"AIMotor", motor},
        {"MeleeAIController", {"SetBlocking", "Roll", "ChangeHealth"}},
        {"SimpleMeleeAIController", {"MusuhMati", "Destroyed", "Roll", "ChangeHealth"}},
        {"HeadTrack", {}},
        {"HealthBar", {}},
    };
    for (const Case& c : cases) {
        const reflect::ClassInfo* info = registry.FindClass(c.className);
        // Ends the whole test on a missing class, since info is dereferenced next. A missing
        // method is merely recorded, so the remaining ones still get reported.
        ASSERT_NE(info, nullptr) << c.className;
        for (const char* m : c.methods) {
            EXPECT_NE(info->FindMethod(m), nullptr) << c.className << "." << m;
        }
    }
}

// The name becomes part of the test's name, so it must be unique and hold just letters, digits or
// underscores. The objects text is a complete JSON array, and expected is a whole problem line,
// not a fragment.
struct BrokenCase {
    const char* name;
    const char* objects;
    const char* expected;
};

// The part after the file name is a pointer into the JSON with indexes from zero. In the last case
// /objects/1/components/0 is the first component of the second object, the bar.
const BrokenCase kBroken[] = {
    {"DataExpNotAnInteger",
     R"([{"name": "E", "components": [{"class": "SimpleMeleeAIController", "Data_EXP": "lots"}]}])",
     "c/scenes/S.json: /objects/0/components/0/Data_EXP: expected an integer, found a string"},
    {"MaxHealthNotWhole",
     R"([{"name": "E", "components": [{"class": "MeleeAIController", "maxHealth": 12.5}]}])",
     "c/scenes/S.json: /objects/0/components/0/maxHealth: expected an integer, found a float"},
    {"ChangeHealthWithoutArgument",
     R"([{"name": "E", "components": [{"class": "AIMotor",
         "onDead": [{"object": "E", "component": "AIMotor", "method": "ChangeHealth"}]}]}])",
     "c/scenes/S.json: /objects/0/components/0/onDead/0: method AIMotor.ChangeHealth takes an integer; add "
     "\"argument\""},
    {"BarPointsAtAnImage",
     R"([{"name": "C", "components": [{"class": "Image"}]},
         {"name": "B", "components": [{"class": "HealthBar", "enemy": {"object": "C", "component": "Image"}}]}])",
     "c/scenes/S.json: /objects/1/components/0/enemy/object: a Image cannot be held by a reference to "
     "AIMotor"},
};

class EnemyBrokenDataTest : public EnemyDataTest, public ::testing::WithParamInterface<BrokenCase> {};

// A refused scene gives a null result as well as its message. The search accepts further problem
// lines beside the expected one, but the expected line must match in full.
TEST_P(EnemyBrokenDataTest, IsRefusedWithFileAndPointer) {
    // Closes the object that the literal opens, so the array in the case becomes the value of
    // "objects" and its pointers start with /objects.
    files["scenes/S.json"] = std::string(R"({"scene": "S", "objects": )") + GetParam().objects + "}";
    EXPECT_EQ(content.LoadScene("scenes/S.json", problems), nullptr);
    EXPECT_NE(std::find(problems.Lines().begin(), problems.Lines().end(), GetParam().expected),
              problems.Lines().end())
        << ::testing::PrintToString(problems.Lines());
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyBrokenDataTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sorvi::controller
