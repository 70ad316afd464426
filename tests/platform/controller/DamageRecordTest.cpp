/*
 * Checks a damage record as a plain value, as something copied through an engine's rules, and as
 * data read from a scene. The value tests pin the defaults and FromValue. The copy tests compare
 * whole records member by member, with and without an installed rule. The data tests register a
 * small component that holds a record, then inspect the record's reflected members and load them
 * from JSON text. A new member of the record has to be added to the comparison, the defaults, the
 * expected name list and the JSON text, or it goes partly unchecked.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "common/DataSceneTest.h"
#include "common/ErrorLines.h"
#include "platform/controller/ControllerReflection.h"
#include "platform/controller/DamageRecord.h"
#include "platform/controller/DamageRules.h"
#include "platform/reflect/CompositeKinds.h"
#include "platform/reflect/ContentLibrary.h"
#include "platform/reflect/Registry.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace sorvi::controller {
namespace {

// Every member of `a` and `b` is equal.
void ExpectSame(const DamageRecord& a, const DamageRecord& b, const std::string& what) {
    // The checks below fail on lines inside this helper, so the label tells which call they came
    // from.
    SCOPED_TRACE(what);
    EXPECT_EQ(a.RandomDamage, b.RandomDamage);
    EXPECT_EQ(a.SkillDMG, b.SkillDMG);
    EXPECT_EQ(a.damageValue, b.damageValue);
    EXPECT_EQ(a.damageValueMax, b.damageValueMax);
    // Exact comparison suits the floats here, since the records compared hold defaults or copied
    // values and nothing is computed in between.
    EXPECT_EQ(a.CritRate, b.CritRate);
    EXPECT_EQ(a.CritDMG, b.CritDMG);
    EXPECT_EQ(a.SkillDMGValue, b.SkillDMGValue);
    EXPECT_EQ(a.staminaBlockCost, b.staminaBlockCost);
    EXPECT_EQ(a.staminaRecoveryDelay, b.staminaRecoveryDelay);
    EXPECT_EQ(a.ignoreDefense, b.ignoreDefense);
    EXPECT_EQ(a.activeRagdoll, b.activeRagdoll);
    EXPECT_EQ(a.senselessTime, b.senselessTime);
    // The two references count as equal when they lead to the same Transform object, not when two
    // transforms merely hold equal values.
    EXPECT_EQ(a.sender.Get(), b.sender.Get());
    EXPECT_EQ(a.receiver.Get(), b.receiver.Get());
    EXPECT_EQ(a.hitPosition, b.hitPosition);
    EXPECT_EQ(a.hitReaction, b.hitReaction);
    EXPECT_EQ(a.recoilID, b.recoilID);
    EXPECT_EQ(a.reactionID, b.reactionID);
    EXPECT_EQ(a.damageType, b.damageType);
    EXPECT_EQ(a.force, b.force);
    EXPECT_EQ(a.rand, b.rand);
    EXPECT_EQ(a.DataRandomDMG, b.DataRandomDMG);
    EXPECT_EQ(a.CritActive, b.CritActive);
    EXPECT_EQ(a.HasilDMG, b.HasilDMG);
}

TEST(DamageRecordTest, ANewRecordHasItsDefaults) {
    const DamageRecord d;
    EXPECT_FALSE(d.RandomDamage);
    EXPECT_FALSE(d.SkillDMG);
    EXPECT_EQ(d.damageValue, 15);
    // Starts equal to damageValue, so the default range has no width.
    EXPECT_EQ(d.damageValueMax, 15);
    EXPECT_EQ(d.CritRate, 0.0f);
    EXPECT_EQ(d.CritDMG, 1);
    EXPECT_EQ(d.SkillDMGValue, 0.0f);
    EXPECT_EQ(d.staminaBlockCost, 5.0f);
    EXPECT_EQ(d.staminaRecoveryDelay, 1.0f);
    EXPECT_FALSE(d.ignoreDefense);
    EXPECT_FALSE(d.activeRagdoll);
    EXPECT_EQ(d.senselessTime, 0.0f);
    EXPECT_EQ(d.sender.Get(), nullptr);
    EXPECT_EQ(d.receiver.Get(), nullptr);
    EXPECT_EQ(d.hitPosition, runtime::Vector3::Zero());
    // The one flag that starts out true.
    EXPECT_TRUE(d.hitReaction);
    EXPECT_EQ(d.recoilID, 0);
    EXPECT_EQ(d.reactionID, 0);
    EXPECT_EQ(d.damageType, "");
    EXPECT_EQ(d.force, runtime::Vector3::Zero());
    EXPECT_EQ(d.rand, 0);
    EXPECT_EQ(d.DataRandomDMG, 0);
    EXPECT_FALSE(d.CritActive);
    EXPECT_EQ(d.HasilDMG, 0);
}

TEST(DamageRecordTest, FromValueChangesOnlyTheDamageValueAndRollsNothing) {
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    int copies = 0;
    // Installed only to count calls. FromValue is given no engine, and the count of zero below
    // shows that making a record is not a copy and does not run the rule.
    engine.GetService<DamageRules>().SetCopyRule([&](const DamageRecord& s) {
        ++copies;
        return s;
    });
    DamageRecord expected;
    // Everything else stays at its default, damageValueMax included: it remains 15 even though the
    // value is now 7.
    expected.damageValue = 7;
    ExpectSame(DamageRecord::FromValue(7), expected, "FromValue(7)");
    EXPECT_EQ(copies, 0);
}

TEST(DamageRulesTest, WithoutARuleACopyIsThePlainCopy) {
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    runtime::Transform& who = engine.CreateObject("Who").GetTransform();
    // Held as const, so asking for the rule and making a copy must both work without changing the
    // service.
    const DamageRules& rules = engine.GetService<DamageRules>();
    EXPECT_FALSE(rules.HasCopyRule());
    // Gives members of several types values other than their defaults, so a copy that left one of
    // these out would differ from the source.
    DamageRecord source;
    source.RandomDamage = true;
    source.damageValue = 33;
    source.SkillDMGValue = 0.5f;
    source.sender = &who;
    source.damageType = "fire";
    source.force = {1, 2, 3};
    source.HasilDMG = 9;
    ExpectSame(rules.Copy(source), source, "plain copy");
}

TEST(DamageRulesTest, AnInstalledRuleMakesEveryCopyUntilItIsRemoved) {
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    // A second engine that never gets a rule, used below to show that rules are not shared.
    runtime::Engine other;
    DamageRules& rules = engine.GetService<DamageRules>();
    std::vector<int32_t> seen;
    rules.SetCopyRule([&](const DamageRecord& s) {
        // Records the input of each call, so the test can tell how often the rule ran and on which
        // record.
        seen.push_back(s.damageValue);
        // Starts from the defaults instead of from the source, so whatever the rule does not set
        // is lost.
        DamageRecord n;  // a rule builds its own record
        n.damageValue = s.damageValue * 2;
        n.CritActive = true;
        return n;
    });
    EXPECT_TRUE(rules.HasCopyRule());
    DamageRecord source = DamageRecord::FromValue(20);
    source.damageType = "ice";
    const DamageRecord copy = rules.Copy(source);
    EXPECT_EQ(copy.damageValue, 40);
    EXPECT_TRUE(copy.CritActive);
    // The source says "ice", but the rule never carried it over. The service returns what the rule
    // built and fills nothing in from the source.
    EXPECT_EQ(copy.damageType, "");
    EXPECT_EQ(rules.Copy(copy).damageValue, 80);  // a copy of a copy runs the rule again
    // Two copies, two calls: 20 became 40, and the copy holding 40 became 80.
    EXPECT_EQ(seen, (std::vector<int32_t>{20, 40}));
    EXPECT_EQ(source.damageValue, 20);  // the source is left as it was

    // The rule belongs to its engine.
    EXPECT_FALSE(other.GetService<DamageRules>().HasCopyRule());
    // Without a rule the value stays 20 where the first engine would have doubled it.
    EXPECT_EQ(other.GetService<DamageRules>().Copy(source).damageValue, 20);

    // A null rule brings back the plain copy, so damageType "ice" survives this time.
    rules.SetCopyRule(nullptr);
    EXPECT_FALSE(rules.HasCopyRule());
    ExpectSame(rules.Copy(source), source, "after removing the rule");
}

// Stands for a weapon of the game: a class with a designer DamageRecord field.
class Striker final : public runtime::Component {
public:
    // Scene text names the component with this same word in its "class" entry, so the two have to
    // change together.
    static constexpr std::string_view kClassName = "Striker";
    DamageRecord damage;
};

class DamageRecordDataTest : public sorvi::testing::DataSceneTest {
protected:
    // Runs before each test body, so Striker and its damage field are already in the registry when
    // a scene that names them is loaded.
    DamageRecordDataTest() {
        RegisterController(registry);
        registry.Class<Striker>().Field("damage", &Striker::damage);
    }
};

// The record kind lists every member under its C++ name, in declared order (their addresses rise).
TEST_F(DamageRecordDataTest, TheRecordKindListsEveryMemberInDeclaredOrder) {
    const auto* kind =
        dynamic_cast<const reflect::RecordKind<DamageRecord>*>(registry.FindKind("DamageRecord"));
    // The cast gives null for an unknown name as well as for a kind of another type, so this must
    // stop the test before the members are read.
    ASSERT_NE(kind, nullptr);
    const std::vector<std::string> expected = {"RandomDamage",
                                               "SkillDMG",
                                               "damageValue",
                                               "damageValueMax",
                                               "CritRate",
                                               "CritDMG",
                                               "SkillDMGValue",
                                               "staminaBlockCost",
                                               "staminaRecoveryDelay",
                                               "ignoreDefense",
                                               "activeRagdoll",
                                               "senselessTime",
                                               "sender",
                                               "receiver",
                                               "hitPosition",
                                               "hitReaction",
                                               "recoilID",
                                               "reactionID",
                                               "damageType",
                                               "force",
                                               "rand",
                                               "DataRandomDMG",
                                               "CritActive",
                                               "HasilDMG"};
    std::vector<std::string> names;
    // Its contents do not matter. It only gives the accessors a real object to return addresses
    // in.
    DamageRecord record;
    // Null compares below the first member's address, so the first pass needs no special case.
    const char* previous = nullptr;
    for (const auto& member : kind->Members()) {
        names.push_back(member.name);
        const char* at = static_cast<const char*>(member.access(&record));
        // Names alone would not reveal an entry that reaches the wrong member. Within a record,
        // members declared later lie at higher addresses, so two swapped accessors, or two entries
        // for one member, break the rise.
        EXPECT_GT(at, previous) << member.name;
        previous = at;
    }
    EXPECT_EQ(names, expected);
    // Looking the record up by its C++ type must give the very same kind object as looking it up
    // by name.
    EXPECT_EQ(registry.FindKind(std::type_index(typeid(DamageRecord))), kind);
}

TEST_F(DamageRecordDataTest, AnUnknownMemberIsRefused) {
    // The name differs from damageValue only in the case of one letter, so this also shows that
    // member names are matched by case.
    files["scenes/S.json"] = R"({"scene": "S", "objects": [{"name": "Sword", "components": [
        {"class": "Striker", "damage": {"damagevalue": 3}}]}]})";
    // One unknown member refuses the whole scene. It is not skipped while the rest loads, so a
    // misspelt name cannot quietly leave a default in place.
    EXPECT_EQ(content.LoadScene("scenes/S.json", problems), nullptr);
    // The problem line gives the path down to the member inside the record and suggests the
    // closest known name.
    EXPECT_TRUE(
        HasProblem("c/scenes/S.json: /objects/0/components/0/damage/damagevalue: unknown field "
                   "'damagevalue' of DamageRecord (did you mean damageValue?)"))
        << ::testing::PrintToString(problems.Lines());
}

TEST_F(DamageRecordDataTest, EveryMemberLoadsUnderItsOwnName) {
    // Except for the two null references, each value differs from its default, so a member the
    // loader skipped would fail its check. The integers all differ from one another, and so do the
    // plain floats, so mixed-up members of the same type would show as well.
    ASSERT_TRUE(Load(R"([
      {"name": "Sword", "components": [{"class": "Striker", "damage": {
        "RandomDamage": true, "SkillDMG": true, "damageValue": 20, "damageValueMax": 30, "CritRate": 0.25,
        "CritDMG": 2, "SkillDMGValue": 0.5, "staminaBlockCost": 3, "staminaRecoveryDelay": 2,
        "ignoreDefense": true, "activeRagdoll": true, "senselessTime": 1.5,
        "sender": null, "receiver": null,
        "hitPosition": [1, 2, 3], "hitReaction": false, "recoilID": 4, "reactionID": 5, "damageType": "fire",
        "force": [0, 1, 0], "rand": 6, "DataRandomDMG": 7, "CritActive": true, "HasilDMG": 8}}]}
    ])"))
        << ::testing::PrintToString(problems.Lines());
    const DamageRecord& d = Object("Sword").GetComponent<Striker>()->damage;
    EXPECT_TRUE(d.RandomDamage);
    EXPECT_TRUE(d.SkillDMG);
    EXPECT_EQ(d.damageValue, 20);
    EXPECT_EQ(d.damageValueMax, 30);
    EXPECT_FLOAT_EQ(d.CritRate, 0.25f);
    EXPECT_EQ(d.CritDMG, 2);
    EXPECT_FLOAT_EQ(d.SkillDMGValue, 0.5f);
    EXPECT_FLOAT_EQ(d.staminaBlockCost, 3.0f);
    EXPECT_FLOAT_EQ(d.staminaRecoveryDelay, 2.0f);
    EXPECT_TRUE(d.ignoreDefense);
    EXPECT_TRUE(d.activeRagdoll);
    EXPECT_FLOAT_EQ(d.senselessTime, 1.5f);
    // Null is also the default, so these two checks show only that a null reference is accepted in
    // the text and stays null.
    EXPECT_EQ(d.sender.Get(), nullptr);
    EXPECT_EQ(d.receiver.Get(), nullptr);
    EXPECT_EQ(d.hitPosition, (runtime::Vector3{1, 2, 3}));
    EXPECT_FALSE(d.hitReaction);
    EXPECT_EQ(d.recoilID, 4);
    EXPECT_EQ(d.reactionID, 5);
    EXPECT_EQ(d.damageType, "fire");
    EXPECT_EQ(d.force, (runtime::Vector3{0, 1, 0}));
    EXPECT_EQ(d.rand, 6);
    EXPECT_EQ(d.DataRandomDMG, 7);
    EXPECT_TRUE(d.CritActive);
    EXPECT_EQ(d.HasilDMG, 8);
}

}  // namespace
}  // namespace sorvi::controller
