// The melee and projectile classes loaded from data through the real data path.
#include <gtest/gtest.h>

#include "common/DataSceneTest.h"

#include <algorithm>
#include <string>
#include <vector>

#include "HitTarget.h"
#include "platform/controller/ContactDamage.h"
#include "platform/controller/ControllerReflection.h"
#include "platform/controller/DamageReceiver.h"
#include "platform/controller/Damageable.h"
#include "platform/controller/HitBox.h"
#include "platform/controller/MeleeManager.h"
#include "platform/controller/MeleeWeapon.h"
#include "platform/controller/Projectile.h"
#include "platform/physics/PhysicsReflection.h"
#include "platform/reflect/ClassInfo.h"
#include "platform/render/RenderReflection.h"
#include "platform/runtime/GameObject.h"

namespace sorvi::controller {
namespace {

// Stands for an enemy controller: remembers what it took.
using Dummy = testing::HitTarget;

// Loads scenes written as JSON through the same registry, content and engine objects a game scene
// uses, then checks the melee and projectile components that come out. The fixture registers the
// classes first, because a scene names them as text. One group of tests loads valid scenes,
// compares fields and resolved references, and then swings so that the loaded data has to work in
// physics. The other feeds one faulty object list per case to the scene loader and expects no
// scene back, plus a problem line naming the file, the JSON pointer and the fault.
class MeleeDataTest : public sorvi::testing::DataSceneTest {
protected:
    // Runs before a test body can call Load, so each "class" name in the scenes already has an
    // entry. Dummy is only a local alias: the scenes name this class "HitTarget".
    MeleeDataTest() {
        physics::RegisterPhysics(registry);
        render::RegisterRender(registry);
        RegisterController(registry);
        registry.Class<Dummy>();
    }
};

// A knight with a sword and fists, an orc whose head forwards to its body, a caltrop and a bolt.
const char* kArena = R"([
  {"name": "Knight", "tag": "Player", "components": [
    {"class": "Rigidbody", "isKinematic": true},
    {"class": "MeleeManager", "rightWeapon": {"object": "Knight/Sword", "component": "MeleeWeapon"},
     "unarmed": {"object": "Knight/Fists", "component": "MeleeWeapon"}, "attackState": "Slash",
     "hitWindowStart": 0.05, "hitWindowEnd": 0.3, "attackDuration": 0.5, "targetTags": ["Enemy"]}],
   "children": [
    {"name": "Sword", "components": [{"class": "MeleeWeapon",
       "damage": {"damageValue": 25, "damageType": "slash", "hitReaction": false},
       "hitBoxes": [{"object": "Knight/Sword/Blade", "component": "HitBox"}]}],
     "children": [{"name": "Blade", "transform": {"position": [0, 0, 1.5]}, "components": [
       {"class": "BoxCollider", "isTrigger": true, "size": [2, 1, 2]}, {"class": "HitBox", "damagePercentage": 60}]}]},
    {"name": "Fists", "components": [{"class": "MeleeWeapon"}],
     "children": [{"name": "Knuckles", "components": [{"class": "BoxCollider", "isTrigger": true}, {"class": "HitBox"}]}]}]},
  {"name": "Orc", "tag": "Enemy", "transform": {"position": [0, 0, 6]}, "components": [{"class": "HitTarget"}],
   "children": [{"name": "Head", "transform": {"position": [0, 0, 1.5]}, "components": [
     {"class": "BoxCollider", "size": [0.5, 0.5, 0.5]}, {"class": "DamageReceiver", "owner": {"object": "Orc"}}]}]},
  {"name": "Caltrop", "transform": {"position": [9, 0, 0]}, "components": [
    {"class": "BoxCollider", "isTrigger": true},
    {"class": "ContactDamage", "damage": {"damageValue": 3}, "damageInterval": 0.25, "targetTags": ["Player"]}]},
  {"name": "Bolt", "components": [
    {"class": "Projectile", "damage": {"damageValue": 9}, "targetTags": ["Enemy"], "destroyOnHit": false, "lifeTime": 2}]}
])";

// Checks the loaded fields first and then behaviour, since a correct field value alone does not
// prove that the references and hit boxes work together in a swing.
TEST_F(MeleeDataTest, LoadsTheFieldsAndSwingsThroughTheBoundAttack) {
    // ASSERT rather than EXPECT: the lines below dereference components that exist only after a
    // successful load. The collected problems are printed to show why a load failed.
    ASSERT_TRUE(Load(kArena)) << ::testing::PrintToString(problems.Lines());
    auto& manager = *Object("Knight").GetComponent<MeleeManager>();
    auto& sword = *Object("Knight/Sword").GetComponent<MeleeWeapon>();
    auto& fists = *Object("Knight/Fists").GetComponent<MeleeWeapon>();
    // With a right weapon bound, CurrentWeapon picks it over the unarmed one, which is bound as
    // well.
    EXPECT_EQ(manager.CurrentWeapon(), &sword);
    EXPECT_EQ(manager.unarmed.Get(), &fists);
    EXPECT_EQ(manager.attackState, "Slash");
    EXPECT_FLOAT_EQ(manager.hitWindowStart, 0.05f);
    EXPECT_FLOAT_EQ(manager.attackDuration, 0.5f);
    EXPECT_EQ(manager.targetTags, std::vector<std::string>{"Enemy"});
    EXPECT_EQ(sword.damage.damageValue, 25);
    EXPECT_FALSE(sword.damage.hitReaction);
    ASSERT_EQ(sword.hitBoxes.size(), 1u);
    EXPECT_EQ(sword.hitBoxes.front()->damagePercentage, 60);
    // The Fists entry lists no hitBoxes, unlike the Sword, so the weapon has to collect the
    // Knuckles box from its children, and that box has to point back to the same weapon.
    ASSERT_EQ(fists.hitBoxes.size(), 1u) << "found below the weapon";
    EXPECT_EQ(fists.hitBoxes.front()->Weapon(), &fists);
    EXPECT_EQ(fists.damage.damageValue, 15) << "a record left out keeps its defaults";

    auto& caltrop = *Object("Caltrop").GetComponent<ContactDamage>();
    EXPECT_EQ(caltrop.damage.damageValue, 3);
    EXPECT_FLOAT_EQ(caltrop.damageInterval, 0.25f);
    auto& bolt = *Object("Bolt").GetComponent<Projectile>();
    EXPECT_EQ(bolt.damage.damageValue, 9);
    EXPECT_FALSE(bolt.destroyOnHit);
    EXPECT_FLOAT_EQ(bolt.lifeTime, 2.0f);
    // The owner reference in the data names only an object and no component, so it resolves to the
    // Orc game object itself.
    EXPECT_EQ(Object("Orc/Head").GetComponent<DamageReceiver>()->owner.Get(), &Object("Orc"));

    // The orc steps into the blade's reach; the designer-bound Attack swings.
    Object("Orc").GetTransform().SetPosition({0, 0, 0});
    // Steps once with the orc at the origin. Its head, 1.5 in front of it, now sits at the blade's
    // centre, where it was at z 7.5 before. The orc has no collider of its own, so a hit can reach
    // it only through the head's DamageReceiver.
    engine.StepFrame();
    const reflect::ClassInfo* info = registry.FindClass("MeleeManager");
    ASSERT_NE(info, nullptr);
    // Calls Attack by its registered name with an empty argument, as a binding in data would, so a
    // missing or wrongly registered method fails here even if the C++ method works.
    info->FindMethod("Attack")->invoke(manager, reflect::Arg{});
    EXPECT_TRUE(manager.IsAttacking());
    // Longer than the attackDuration of 0.5 s, so the hit window from 0.05 to 0.3 s has opened and
    // closed before the hits are counted.
    engine.RunSeconds(0.6f);
    const auto& hits = Object("Orc").GetComponent<Dummy>()->hits;
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits.front().damageValue, 15);  // 25 × 60%
    EXPECT_EQ(hits.front().damageType, "slash");
    // The sender is the fighter who owns the manager, not the sword or its blade.
    EXPECT_EQ(hits.front().sender.Get(), &Object("Knight").GetTransform());
}

// Two objects made from one template must each get references to their own children. The template
// says "Brute/Club", yet the copies are named BruteA and BruteB, so the path has to be resolved
// inside each copy.
TEST_F(MeleeDataTest, TemplateCopiesSwingTheirOwnWeapons) {
    // The file must be in place before Load, because the scene below refers to it by this path.
    files["templates/Brute.json"] = R"({"name": "Brute", "tag": "Enemy", "components": [
        {"class": "Rigidbody", "isKinematic": true},
        {"class": "MeleeManager", "rightWeapon": {"object": "Brute/Club", "component": "MeleeWeapon"},
         "targetTags": ["Player"]}],
      "children": [{"name": "Club", "components": [{"class": "MeleeWeapon", "damage": {"damageValue": 8}}],
        "children": [{"name": "Head", "transform": {"position": [0, 0, 1]}, "components": [
          {"class": "BoxCollider", "isTrigger": true}, {"class": "HitBox"}]}]}]})";
    // The Hero stands at z 1, where BruteA's club head is, while BruteB is 20 units to the side.
    // Who gets hit therefore shows whose weapon was swung.
    ASSERT_TRUE(Load(R"([
      {"name": "BruteA", "template": "templates/Brute.json"},
      {"name": "BruteB", "template": "templates/Brute.json", "transform": {"position": [20, 0, 0]}},
      {"name": "Hero", "tag": "Player", "transform": {"position": [0, 0, 1]}, "components": [
        {"class": "BoxCollider", "size": [0.5, 0.5, 0.5]}, {"class": "HitTarget"}]}])"))
        << ::testing::PrintToString(problems.Lines());
    auto& a = *Object("BruteA").GetComponent<MeleeManager>();
    auto& b = *Object("BruteB").GetComponent<MeleeManager>();
    EXPECT_EQ(a.rightWeapon.Get(), Object("BruteA/Club").GetComponent<MeleeWeapon>());
    EXPECT_EQ(b.rightWeapon.Get(), Object("BruteB/Club").GetComponent<MeleeWeapon>());
    // The far brute attacks first, while the Hero's list is still empty. If its manager held
    // BruteA's club, the Hero would be hit here.
    EXPECT_TRUE(b.Attack());
    engine.RunSeconds(0.7f);
    EXPECT_TRUE(Object("Hero").GetComponent<Dummy>()->hits.empty()) << "brute B is far away";
    EXPECT_TRUE(a.Attack());
    engine.RunSeconds(0.7f);
    EXPECT_EQ(Object("Hero").GetComponent<Dummy>()->hits.size(), 1u);
}

// One faulty scene. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores; objects is the JSON array placed in the scene; expected is the
// problem text to look for.
struct BrokenCase {
    const char* name;
    const char* objects;
    const char* expected;
};

// Each expected text starts with the file and a JSON pointer whose indexes count from 0: in
// HitBoxOfTheWrongClass the weapon is the second component, hence components/1. The first case
// also spells out MeleeManager's field names in order, so renaming or reordering those fields
// means changing this text.
const BrokenCase kBroken[] = {
    {"UnknownManagerField", R"([{"name": "K", "components": [{"class": "MeleeManager", "hitWindow": 1}]}])",
     "c/scenes/S.json: /objects/0/components/0/hitWindow: unknown field 'hitWindow' of class MeleeManager "
     "(did you mean hitWindowEnd?); "
     "it has: "
     "rightWeapon, leftWeapon, unarmed, attackState, hitWindowStart, hitWindowEnd, attackDuration, "
     "attackStaminaCost, targetTags"},
    {"PercentageNotAnInteger",
     R"([{"name": "B", "components": [{"class": "HitBox", "damagePercentage": 50.5}]}])",
     "c/scenes/S.json: /objects/0/components/0/damagePercentage: expected an integer, found a float"},
    {"UnknownRecordField",
     R"([{"name": "P", "components": [{"class": "Projectile", "damage": {"damageValu": 3}}]}])",
     "c/scenes/S.json: /objects/0/components/0/damage/damageValu: unknown field 'damageValu' of "
     "DamageRecord (did you mean damageValue?)"},
    {"HitBoxOfTheWrongClass",
     R"([{"name": "W", "components": [{"class": "BoxCollider", "isTrigger": true},
          {"class": "MeleeWeapon", "hitBoxes": [{"object": "W", "component": "BoxCollider"}]}]}])",
     "c/scenes/S.json: /objects/0/components/1/hitBoxes/0/object: a BoxCollider cannot be held by a "
     "reference to "
     "HitBox"},
    {"TagsNotStrings",
     R"([{"name": "C", "components": [{"class": "ContactDamage", "targetTags": "Player"}]}])",
     "c/scenes/S.json: /objects/0/components/0/targetTags: expected an array (list of string), found a "
     "string"},
};

// Adds the parameter through WithParamInterface because the fixture is already a gtest Test;
// TestWithParam would bring in a second Test base.
class MeleeBrokenDataTest : public MeleeDataTest, public ::testing::WithParamInterface<BrokenCase> {};

// Goes to the content loader directly, since here a refused scene is the expected result. A single
// bad field must cost the whole scene, not just the component that holds it.
TEST_P(MeleeBrokenDataTest, IsRefusedWithFileAndPointer) {
    // Wraps the case's array in a scene object, which is why the expected pointers start with
    // /objects/0.
    files["scenes/S.json"] = std::string(R"({"scene": "S", "objects": )") + GetParam().objects + "}";
    EXPECT_EQ(content.LoadScene("scenes/S.json", problems), nullptr);
    EXPECT_TRUE(HasProblem(GetParam().expected)) << ::testing::PrintToString(problems.Lines());
}

// Names each test after its case instead of its index, so a failure reads as TagsNotStrings rather
// than 4.
INSTANTIATE_TEST_SUITE_P(Cases, MeleeBrokenDataTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sorvi::controller
