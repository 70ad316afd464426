/*
 * Builds sensors from JSON scenes and templates and checks that their fields, filters and event
 * bindings work as written. The fixture registers the sensor classes and a Lamp, whose Switch
 * method the bindings call, so the lamp's recorded values show which events fired and in what
 * order. The first two tests load good data and then move objects or hand in contacts. The last
 * group feeds in broken scenes and expects a null result and an exact problem line giving file and
 * position.
 */
#include <gtest/gtest.h>

#include "common/DataSceneTest.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/reflect/ClassInfo.h"
#include "platform/reflect/ContentLibrary.h"
#include "platform/reflect/Registry.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Transform.h"
#include "platform/sensor/RangeSensor.h"
#include "platform/sensor/SensorReflection.h"
#include "platform/sensor/TriggerSensor.h"

namespace sorvi::sensor {
namespace {

// Stands for a scene's CheckTrig(bool): remembers each value it was given.
class Lamp final : public runtime::Component {
public:
    // Scenes use this name in "class" and in the "component" of a binding, so changing it breaks
    // the JSON below.
    static constexpr std::string_view kClassName = "Lamp";
    // Keeps each value rather than the last one, so a missing, repeated or swapped call shows up.
    std::vector<bool> calls;
    void Switch(bool on) { calls.push_back(on); }
};

class SensorDataTest : public sorvi::testing::DataSceneTest {
protected:
    // Runs before each test body, because a scene can only name classes and methods the registry
    // already knows.
    SensorDataTest() {
        RegisterSensor(registry);
        registry.Class<Lamp>().Method("Switch", &Lamp::Switch);
    }
};

// The sensor lets only tag Enemy on layer 2 through; Rock has the wrong tag, Bat the wrong layer.
const char* kRangeScene = R"([
  {"name": "Lamp", "components": [{"class": "Lamp"}]},
  {"name": "Eye", "components": [{"class": "RangeSensor", "range": 3, "detectTags": ["Enemy"], "detectLayers": 4,
    "onDetected": [{"object": "Lamp", "component": "Lamp", "method": "Switch", "argument": true}],
    "onLostDetection": [{"object": "Lamp", "component": "Lamp", "method": "Switch", "argument": false}]}]},
  {"name": "Orc", "tag": "Enemy", "layer": 2, "transform": {"position": [2, 0, 0]}},
  {"name": "Rock", "layer": 2, "transform": {"position": [1, 0, 0]}},
  {"name": "Bat", "tag": "Enemy", "layer": 0, "transform": {"position": [1, 0, 0]}}
])";

TEST_F(SensorDataTest, RangeSensorDetectsByLoadedRangeAndFilterAndRaisesBoundEvents) {
    ASSERT_TRUE(Load(kRangeScene)) << ::testing::PrintToString(problems.Lines());
    RangeSensor& eye = *Object("Eye").GetComponent<RangeSensor>();
    const Lamp& lamp = *Object("Lamp").GetComponent<Lamp>();
    // A pulse has already run by the time Load returns, so no step is needed. detectLayers 4 is 1
    // << 2, layer 2 alone. Rock and Bat are nearer (1 against 2), so only the filter can make Orc
    // the nearest.
    EXPECT_EQ(eye.GetNearest(), &Object("Orc"));
    EXPECT_EQ(eye.DetectedCount(), 1u);
    EXPECT_EQ(lamp.calls, (std::vector<bool>{true}));

    Object("Orc").GetTransform().SetLocalPosition({3.5f, 0, 0});  // beyond range 3
    engine.StepFrame();
    EXPECT_FALSE(eye.HasDetections());
    EXPECT_EQ(lamp.calls, (std::vector<bool>{true, false}));

    // The bound SetRange widens the reach; Pulse rescans at once.
    const reflect::ClassInfo* info = registry.FindClass("RangeSensor");
    ASSERT_NE(info, nullptr);
    // Orc stands at 3.5, outside the old reach of 3 and inside the new one of 4. Both methods are
    // called by name through the registry, as a binding would, and the lamp's third call arrives
    // with no frame in between.
    info->FindMethod("SetRange")->invoke(eye, reflect::Arg{4.0f});
    info->FindMethod("Pulse")->invoke(eye, reflect::Arg{});
    EXPECT_TRUE(eye.IsDetected(Object("Orc")));
    EXPECT_EQ(lamp.calls, (std::vector<bool>{true, false, true}));
}

TEST_F(SensorDataTest, TriggerSensorAndTemplateCopiesKeepTheirBindings) {
    // The bindings name "Trap/Bulb" by the template's own root, but the copies are called TrapA
    // and TrapB. The path has to lead to the bulb inside each copy.
    files["templates/Trap.json"] = R"({"name": "Trap", "components": [{"class": "TriggerSensor",
        "detectTags": ["Player"],
        "onDetected": [{"object": "Trap/Bulb", "component": "Lamp", "method": "Switch", "argument": true}],
        "onLostDetection": [{"object": "Trap/Bulb", "component": "Lamp", "method": "Switch", "argument": false}]}],
      "children": [{"name": "Bulb", "components": [{"class": "Lamp"}]}]})";
    ASSERT_TRUE(Load(R"([
      {"name": "TrapA", "template": "templates/Trap.json"},
      {"name": "TrapB", "template": "templates/Trap.json"},
      {"name": "Hero", "tag": "Player"},
      {"name": "Crate"}])"))
        << ::testing::PrintToString(problems.Lines());
    TriggerSensor& a = *Object("TrapA").GetComponent<TriggerSensor>();
    // Contacts are handed in directly, without physics, and the sensor answers within the call, so
    // no frame is stepped.
    a.ContactBegan(Object("Crate"));  // filtered out by tag
    a.ContactBegan(Object("Hero"));
    a.ContactEnded(Object("Hero"));
    // Exactly two values: Hero's entry and exit. A third would mean Crate got past the tag filter.
    EXPECT_EQ(Object("TrapA/Bulb").GetComponent<Lamp>()->calls, (std::vector<bool>{true, false}));
    // Each copy calls its own bulb.
    EXPECT_TRUE(Object("TrapB/Bulb").GetComponent<Lamp>()->calls.empty());
}

// name becomes part of the test's name, objects is the JSON array placed in the scene, and
// expected is one whole problem line.
struct BrokenCase {
    const char* name;
    const char* objects;
    const char* expected;
};

// The pointer in each line counts from zero: /objects/1/components/0 is the first component of the
// second object, which in the last case is E, since the lamp comes first.
const BrokenCase kBroken[] = {
    {"UnknownField", R"([{"name": "E", "components": [{"class": "RangeSensor", "rang": 2}]}])",
     "c/scenes/S.json: /objects/0/components/0/rang: unknown field 'rang' of class RangeSensor (did you mean "
     "range?); "
     "it has: "
     "detectTags, detectLayers, onDetected, onLostDetection, range"},
    {"TagsNotStrings", R"([{"name": "E", "components": [{"class": "TriggerSensor", "detectTags": [3]}]}])",
     "c/scenes/S.json: /objects/0/components/0/detectTags/0: expected a string, found an integer"},
    {"BoolMethodWithoutArgument",
     R"([{"name": "L", "components": [{"class": "Lamp"}]},
         {"name": "E", "components": [{"class": "RangeSensor",
           "onDetected": [{"object": "L", "component": "Lamp", "method": "Switch"}]}]}])",
     "c/scenes/S.json: /objects/1/components/0/onDetected/0: method Lamp.Switch takes a bool; add "
     "\"argument\""},
};

class SensorBrokenDataTest : public SensorDataTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(SensorBrokenDataTest, IsRefusedWithFileAndPointer) {
    // Wraps the array into a full scene file, so that each case spells out only its objects.
    files["scenes/S.json"] = std::string(R"({"scene": "S", "objects": )") + GetParam().objects + "}";
    EXPECT_EQ(content.LoadScene("scenes/S.json", problems), nullptr);
    // Looks for one line that matches in full; other problems may be listed beside it.
    EXPECT_NE(std::find(problems.Lines().begin(), problems.Lines().end(), GetParam().expected),
              problems.Lines().end())
        << ::testing::PrintToString(problems.Lines());
}

// GoogleTest needs these names to be unique and without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, SensorBrokenDataTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sorvi::sensor
