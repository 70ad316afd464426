/*
 * Checks how the registry turns C++ member functions into callable MethodInfo entries. Registering
 * Scales derives parameter types, result type and signature text from each function's type; the
 * tests then call the entries with Arg values and compare the outcome. The last test goes through
 * scene JSON instead, where an event binding accepts methods of at most one argument and drops a
 * result. The fixture adds Scales to the classes that ReflectTest has already registered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ReflectFixture.h"
#include "platform/reflect/ClassBuilder.h"

namespace sorvi::reflect::testing {
namespace {

// Methods of several arguments and with results, as scenarios call them.
class Scales final : public runtime::Component {
public:
    // Class<Scales>() is given no name, so this is the one that FindClass and the scene JSON use.
    static constexpr std::string_view kClassName = "Scales";
    float Weight = 0.0f;

    void Load(bool twice, float kilos) { Weight += twice ? 2.0f * kilos : kilos; }
    int32_t Count(std::string what) { return static_cast<int32_t>(what.size()); }
    bool Heavier(float than) const { return Weight > than; }
    std::string Label(int32_t digits, bool unit) const {
        return std::to_string(digits) + (unit ? " kg" : "");
    }
};

class MethodTest : public ReflectTest {
protected:
    // The base constructor has run by now, so the registry and engine members are ready. The
    // registry belongs to this test's engine, so registering again for each test causes no
    // duplicate.
    MethodTest() {
        registry.Class<Scales>()
            .Method("Load", &Scales::Load)
            .Method("Count", &Scales::Count)
            .Method("Heavier", &Scales::Heavier)
            .Method("Label", &Scales::Label);
        scales = &engine.CreateObject("Scales").AddComponent<Scales>();
    }
    // The name must be one of the four registered above, because both lookups are dereferenced
    // directly.
    const MethodInfo& Method(const char* name) { return *registry.FindClass("Scales")->FindMethod(name); }

    // Owned by the engine's object; the pointer is for use within the test.
    Scales* scales = nullptr;
};

TEST_F(MethodTest, ParametersAndResultsAreDeclaredFromTheSignature) {
    struct Case {
        const char* method;
        std::vector<ArgType> params;
        ArgType result;
        const char* signature;
    };
    const Case cases[] = {
        {"Load", {ArgType::Bool, ArgType::Float}, ArgType::None, "(bool, float)"},
        {"Count", {ArgType::String}, ArgType::Int, "(string) -> int"},
        {"Heavier", {ArgType::Float}, ArgType::Bool, "(float) -> bool"},
        {"Label", {ArgType::Int, ArgType::Bool}, ArgType::String, "(int, bool) -> string"},
    };
    for (const Case& c : cases) {
        const MethodInfo& m = Method(c.method);
        EXPECT_EQ(m.params, c.params) << c.method;
        EXPECT_EQ(m.result, c.result) << c.method;
        EXPECT_EQ(m.Signature(), c.signature);
        // Only the number of parameters decides whether an event may bind a method: Load with two
        // cannot, while Count with one can despite its int result.
        EXPECT_EQ(m.Bindable(), c.params.size() <= 1) << c.method;
    }
}

TEST_F(MethodTest, CallsPassEveryArgumentInOrderAndGiveTheResult) {
    // Load(true, 1.5) adds 2 * 1.5 to a weight of 0, giving 3. A void method gives back an Arg
    // holding monostate.
    const std::vector<Arg> load = {Arg(true), Arg(1.5f)};
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Method("Load").call(*scales, load)));
    EXPECT_FLOAT_EQ(scales->Weight, 3.0f);

    const std::vector<Arg> count = {Arg(std::string("apel"))};
    EXPECT_EQ(std::get<int32_t>(Method("Count").call(*scales, count)), 4);
    // Depends on the weight of 3 left by Load above: 3 > 2.5 is true.
    const std::vector<Arg> heavier = {Arg(2.5f)};
    EXPECT_TRUE(std::get<bool>(Method("Heavier").call(*scales, heavier)));
    const std::vector<Arg> label = {Arg(int32_t{7}), Arg(true)};
    const Arg text = Method("Label").call(*scales, label);
    EXPECT_EQ(std::get<std::string>(text), "7 kg");
    // The text form puts quotes around strings, so the string "none" would stay distinct from the
    // bare word for an empty Arg.
    EXPECT_EQ(ArgValue(text).Text(), "\"7 kg\"");
    EXPECT_EQ(ArgValue(Arg{}).Text(), "none");

    // The one-argument form drops the result.
    Method("Count").Invoke(*scales, Arg(std::string("x")));
}

TEST_F(MethodTest, AnEventCannotBindAMethodOfTwoArguments) {
    // The argument true would suit Load's first parameter, so the refusal comes from the number of
    // parameters and not from a wrong type.
    const char* scene = R"({"scene": "S", "objects": [
      {"name": "W", "components": [{"class": "Scales"}]},
      {"name": "H", "components": [{"class": "Holder", "OnUse": [
         {"object": "W", "component": "Scales", "method": "Load", "argument": true}]}]}]})";
    EXPECT_FALSE(LoadAndBuild(scene));
    ASSERT_FALSE(problems.Lines().empty());
    EXPECT_NE(problems.Lines()[0].find("method Scales.Load takes 2 arguments; an event binding calls methods "
                                       "of no or one argument"),
              std::string::npos)
        << problems.Lines()[0];

    // A method with a result binds: the result is dropped.
    Problems fresh;
    // Drops the lines of the refused load, so the message below can show only those of the second
    // one.
    problems = fresh;
    // The JSON integer 1 is accepted for Heavier's float parameter.
    const char* withResult = R"({"scene": "S", "objects": [
      {"name": "W", "components": [{"class": "Scales"}]},
      {"name": "H", "components": [{"class": "Holder", "OnUse": [
         {"object": "W", "component": "Scales", "method": "Heavier", "argument": 1}]}]}]})";
    EXPECT_TRUE(LoadAndBuild(withResult)) << ::testing::PrintToString(problems.Lines());
}

}  // namespace
}  // namespace sorvi::reflect::testing
