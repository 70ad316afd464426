/*
 * Tests event bindings written in a scene's JSON: Holder's Use fires its OnUse list, and each
 * entry calls a named method on a Target component. An entry names its target by object, or by
 * "published", which takes the class-wide instance at the moment of firing. Target's methods write
 * a log line per call, so the tests read receiver, argument and order from the log and clear it
 * beforehand to see only the calls under test. The other tests call methods by name through the
 * class registry and check which bindings are refused at load.
 */
#include <gtest/gtest.h>

#include "ReflectFixture.h"

namespace sorvi::reflect::testing {
namespace {

// The entries switch between A and B, so running them grouped by target would show up as a wrong
// order. Their arguments cover a string, none, an integer, a bool, a fraction and a negative
// integer. B owns the entries at index 0 and 3, the two that fail once B is destroyed.
const char* kScene = R"({"scene": "S", "objects": [
  {"name": "A", "components": [{"class": "Target"}]},
  {"name": "B", "components": [{"class": "Target"}]},
  {"name": "H", "components": [{"class": "Holder", "OnUse": [
     {"object": "B", "component": "Target", "method": "Name", "argument": "Panah"},
     {"object": "A", "component": "Target", "method": "Hit"},
     {"object": "A", "component": "Target", "method": "Add", "argument": 3},
     {"object": "B", "component": "Target", "method": "SetFlag", "argument": true},
     {"object": "A", "component": "Target", "method": "Scale", "argument": 1.5},
     {"object": "A", "component": "Target", "method": "Add", "argument": -1}]}]}
]})";

class EventTest : public ReflectTest {
protected:
    // Placed in SetUp because an ASSERT works here, and its failure keeps the test body from
    // running on a scene that was not built.
    void SetUp() override {
        ASSERT_TRUE(LoadAndBuild(kScene)) << ::testing::PrintToString(problems.Lines());
        engine.GetLog().Clear();
    }
};

TEST_F(EventTest, BindingsRunInOrderWithTheirArguments) {
    Object("H").GetComponent<Holder>()->Use();
    const std::vector<std::string> expected = {"B.Name(Panah)",   "A.Hit()",      "A.Add(3)",
                                               "B.SetFlag(true)", "A.Scale(1.5)", "A.Add(-1)"};
    EXPECT_EQ(engine.GetLog().Texts(), expected);
    // The two Add calls, 3 and -1, account for the 2.
    EXPECT_EQ(Object("A").GetComponent<Target>()->Hits, 2);
}

TEST_F(EventTest, ADestroyedTargetIsReportedAndTheOthersStillRun) {
    // The frame step puts the destruction in an earlier frame than the event, and the second Clear
    // drops whatever that frame logged.
    engine.Destroy(Object("B"));
    engine.StepFrame();
    engine.GetLog().Clear();
    Object("H").GetComponent<Holder>()->Use();
    const auto lines = engine.GetLog().Texts();
    // Six lines for six bindings: a lost target puts its error in the place of its call and the
    // rest keep their positions. Checked with ASSERT because the lines are indexed next.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "event binding B (Target).Name: the target no longer exists");
    EXPECT_EQ(lines[1], "A.Hit()");
    EXPECT_EQ(lines[3], "event binding B (Target).SetFlag: the target no longer exists");
    errors.Expect({
        "event binding B (Target).Name: the target no longer exists",
        "event binding B (Target).SetFlag: the target no longer exists",
    });
}

TEST_F(EventTest, MethodsAreCalledByNameThroughTheTables) {
    const ClassInfo* info = registry.FindClass("Target");
    runtime::Component& a = *Object("A").GetComponent<Target>();
    std::string problem;
    // The argument text is JSON, so a string needs its own quotes. ArgFromText returns an optional
    // that is dereferenced unchecked, so these texts must convert.
    info->FindMethod("Add")->Invoke(a, *ArgFromText("5", ArgType::Int, problem));
    info->FindMethod("Name")->Invoke(a, *ArgFromText("\"Pancing\"", ArgType::String, problem));
    EXPECT_EQ(engine.GetLog().Texts(), (std::vector<std::string>{"A.Add(5)", "A.Name(Pancing)"}));
    // Nothing is rounded or coerced: 5.5 is not an Int, "yes" is not a Bool, and a method without
    // an argument accepts no text.
    EXPECT_FALSE(ArgFromText("5.5", ArgType::Int, problem).has_value());
    EXPECT_FALSE(ArgFromText("yes", ArgType::Bool, problem).has_value());
    EXPECT_FALSE(ArgFromText("1", ArgType::None, problem).has_value());
}

// A binding to a class's published manager finds it when the event fires, wherever it lives.
TEST_F(ReflectTest, APublishedTargetIsFoundWhenTheEventFires) {
    // The scene must build although no Target is published yet, since the lookup waits until the
    // event fires.
    ASSERT_TRUE(LoadAndBuild(R"({"scene": "S", "objects": [
      {"name": "A", "components": [{"class": "Target"}]},
      {"name": "H", "components": [{"class": "Holder", "OnUse": [
         {"published": true, "component": "Target", "method": "Name", "argument": "Iklan"}]}]}]})"))
        << ::testing::PrintToString(problems.Lines());
    engine.GetLog().Clear();
    Holder& holder = *Object("H").GetComponent<Holder>();
    holder.Use();
    // Without an object to name, the report puts "Target.instance" where the object's name would
    // stand.
    const std::vector<std::string> unpublished = {
        "event binding Target.instance (Target).Name: no Target is published"};
    EXPECT_EQ(engine.GetLog().Texts(), unpublished) << "nothing published, nothing called";
    errors.Expect(unpublished);
    engine.GetLog().Clear();
    // Published after the scene was built, and the same binding now reaches A without being
    // rebuilt.
    Target::instance = Object("A").GetComponent<Target>();
    holder.Use();
    EXPECT_EQ(engine.GetLog().Texts(), (std::vector<std::string>{"A.Name(Iklan)"}));
}

TEST_F(ReflectTest, APublishedBindingNeedsAClassThatPublishes) {
    struct Case {
        const char* binding;
        const char* problem;
    };
    // In turn: a class without an instance, a binding that gives both ways of naming its target,
    // and "published" set to false, which is refused instead of being read as absent.
    const Case cases[] = {
        {R"({"published": true, "component": "Holder", "method": "Use"})",
         "class Holder publishes no manager (it has no class-wide 'instance')"},
        {R"({"published": true, "object": "A", "component": "Target", "method": "Hit"})",
         "a binding names its target by \"object\" or by \"published\", not both"},
        {R"({"published": false, "component": "Target", "method": "Hit"})",
         "expected true (the class's published manager), found false"},
    };
    for (const Case& c : cases) {
        // Problems collect across loads, so without this reset a later case could pass on an
        // earlier case's message.
        problems = {};
        EXPECT_FALSE(LoadAndBuild(std::string(R"({"scene": "S", "objects": [
          {"name": "A", "components": [{"class": "Target"}]},
          {"name": "H", "components": [{"class": "Holder", "OnUse": [)") +
                                  c.binding + "]}]}]}"))
            << c.binding;
        std::string lines;
        // The lines are joined because a load may report more than the one looked for, and the
        // test only needs the expected text among them.
        for (const std::string& line : problems.Lines()) {
            lines += line + "\n";
        }
        EXPECT_NE(lines.find(c.problem), std::string::npos) << lines;
    }
}

}  // namespace
}  // namespace sorvi::reflect::testing
