// The render package loaded from data: components configured by scene files, assets read from asset
// files, designer-bound widget events and the refusals of broken files.
#include <gtest/gtest.h>

#include "common/DataSceneTest.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/ErrorLines.h"
#include "platform/reflect/ContentLibrary.h"
#include "platform/reflect/Registry.h"
#include "platform/render/AnimationCurve.h"
#include "platform/render/Animator.h"
#include "platform/render/AudioService.h"
#include "platform/render/AudioSource.h"
#include "platform/render/Button.h"
#include "platform/render/Camera.h"
#include "platform/render/Gradient.h"
#include "platform/render/Image.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/NavMeshAgent.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderReflection.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Slider.h"
#include "platform/render/StateBehaviourCatalog.h"
#include "platform/render/Text.h"
#include "platform/render/TextMesh.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace sorvi::render {
namespace {

// Writes "<state> enter" on the engine's log, so a test sees which hooks a loaded definition runs.
class LogEnter final : public StateBehaviourOf<LogEnter> {
public:
    // Tests look for the exact text, such as "Attack enter", and count it to see how often a state
    // was entered.
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& info) override {
        animator.GetEngine().GetLog().Write(std::string(info.name) + " enter");
    }
};

// A behaviour with designer fields: sets a bool parameter on entering its state.
class SetFlag final : public StateBehaviourOf<SetFlag> {
public:
    // The parameter to write is named by data, so one class can serve several states with
    // different values.
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&) override {
        animator.SetBool(flag, value);
    }
    std::string flag;
    // This default matters: the "Rest" state in a test below leaves the value out and relies on
    // false being written.
    bool value = false;
};

// Adds the render classes and two sample state behaviours to the shared data-scene fixture.
// GoogleTest builds a new fixture for each test, so every test starts with its own registrations.
class RenderDataTest : public sorvi::testing::DataSceneTest {
protected:
    // A behaviour needs a catalog name before a definition can create it, and a registry record
    // before a definition can set its fields. LogEnter gets only the first, so any field given to
    // it is refused as unknown.
    RenderDataTest() {
        engine.GetService<StateBehaviourCatalog>().Register<LogEnter>("LogEnter");
        engine.GetService<StateBehaviourCatalog>().Register<SetFlag>("SetFlag");
        registry.Record<SetFlag>("SetFlag").Field("flag", &SetFlag::flag).Field("value", &SetFlag::value);
        RegisterRender(registry);
    }

    // Takes the object's path from the root, such as "Canvas/Bar", and puts that path in the
    // failure message when the component is missing.
    template <class T>
    T& Get(const std::string& path) {
        T* c = Object(path).GetComponent<T>();
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
    // Presses through the click hook registered for the component's class instead of calling the
    // button directly. The result tells whether the press was taken: it is false for a button on
    // an inactive object.
    bool Press(runtime::Component& c) { return registry.FindClass(c.GetType())->click(c); }
    // Streamed into failed load assertions, so the report shows why the content was refused.
    std::string AllProblems() const { return ::testing::PrintToString(problems.Lines()); }
};

// The default state is deliberately the second one listed, so a test can tell "starts in the
// default state" from "starts in the first state". Each parameter with a default has a value other
// than zero or false, which would show up if defaults were not applied.
constexpr const char* kMonster = R"({"kind": "animator", "data": {
    "name": "Monster",
    "states": [
        {"name": "Idle", "clip": "idle", "length": 1, "loop": true},
        {"name": "Attack", "clip": "swing", "length": 0.5, "next": "Idle", "behaviours": ["LogEnter"]}],
    "parameters": [
        {"name": "Speed", "type": "Float", "default": 2.5},
        {"name": "Hits", "type": "Int", "default": 3},
        {"name": "Armed", "type": "Bool", "default": true},
        {"name": "Hurt", "type": "Trigger"}],
    "defaultState": "Attack"}})";

// A transition leaves its own state at the next update after its trigger is set, and consumes the
// trigger; in another state the trigger stays set.
TEST_F(RenderDataTest, ATriggerTransitionSwitchesAtTheNextUpdateAndResetsTheTrigger) {
    // No default state is given, so the animator starts in "Still", the first one listed. "Shake"
    // has no transitions of its own and leaves only when its 0.4 s clip ends.
    files["assets/Shake.json"] = R"({"kind": "animator", "data": {"name": "Shake",
        "states": [{"name": "Still", "loop": true, "length": 1, "transitions": [{"trigger": "Go", "to": "Shake"}]},
                   {"name": "Shake", "length": 0.4, "next": "Still"}],
        "parameters": [{"name": "Go", "type": "Trigger"}]}})";
    ASSERT_TRUE(Load(R"([{"name": "Camera", "components": [
        {"class": "Animator", "definition": {"asset": "assets/Shake.json"}}]}])"))
        << AllProblems();
    Animator& animator = Get<Animator>("Camera");
    // Setting the trigger only marks it: the state is still "Still" right after the call, and the
    // switch comes with the next frame.
    animator.SetTrigger("Go");
    EXPECT_EQ(animator.CurrentStateName(), "Still");
    engine.StepFrame();
    EXPECT_EQ(animator.CurrentStateName(), "Shake");
    EXPECT_FALSE(animator.GetBool("Go"));
    animator.SetTrigger("Go");  // no transition out of Shake: the trigger waits
    engine.StepFrame();
    EXPECT_EQ(animator.CurrentStateName(), "Shake");
    EXPECT_TRUE(animator.GetBool("Go"));
    // 0.45 s outlasts the 0.4 s clip, so "Shake" ends, "Still" follows, and the trigger left set
    // above fires at once. The state name is the same as before the run, so the cleared trigger is
    // what proves that the round trip happened.
    engine.RunSeconds(0.45f);  // back in Still, where the waiting trigger switches again
    EXPECT_EQ(animator.CurrentStateName(), "Shake");
    EXPECT_FALSE(animator.GetBool("Go"));
}

TEST_F(RenderDataTest, AnimatorPlaysTheDefinitionItsAssetDescribes) {
    files["assets/Monster.json"] = kMonster;
    ASSERT_TRUE(Load(R"([{"name": "Enemy", "components": [
        {"class": "Animator", "definition": {"asset": "assets/Monster.json"}}]}])"))
        << AllProblems();
    // No frame has run since the load, so the default state and its enter hook must come from
    // loading itself.
    Animator& animator = Get<Animator>("Enemy");
    EXPECT_EQ(animator.GetDefinition()->name, "Monster");
    EXPECT_EQ(animator.CurrentStateName(), "Attack");  // the default state, entered with its hooks
    EXPECT_TRUE(engine.GetLog().Contains("Attack enter"));
    EXPECT_EQ(animator.GetFloat("Speed"), 2.5f);
    EXPECT_EQ(animator.GetInteger("Hits"), 3);
    EXPECT_TRUE(animator.GetBool("Armed"));
    EXPECT_FALSE(animator.GetBool("Hurt"));

    // 30 frames of 1/60 s add up to exactly the 0.5 s length of "Attack", so the switch to "Idle"
    // must not come a frame late.
    for (int i = 0; i < 30; ++i) {  // the 0.5 s clip ends and its next state follows
        engine.StepFrame();
    }
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_EQ(animator.CurrentClipName(), "idle");

    // The one-name operations scenes bind.
    const reflect::ClassInfo* info = registry.FindClass("Animator");
    // Calls the method by its registered name with a single string argument, the way a scene
    // binding does. Entering "Attack" again runs its hook again, hence the count of two.
    info->FindMethod("Play")->Invoke(animator, std::string("Attack"));
    EXPECT_EQ(animator.CurrentStateName(), "Attack");
    EXPECT_EQ(engine.GetLog().Count("Attack enter"), 2u);
    info->FindMethod("SetTrigger")->Invoke(animator, std::string("Hurt"));
    EXPECT_TRUE(animator.GetBool("Hurt"));
}

TEST_F(RenderDataTest, StateBehavioursTakeTheirFieldsFromTheDefinition) {
    // "Block" and "Rest" both use SetFlag on the same parameter but with different fields, so each
    // state needs its own behaviour instance. "Rest" also mixes the two ways of listing a
    // behaviour: an object with fields and a bare class name.
    files["assets/Guard.json"] = R"({"kind": "animator", "data": {
        "states": [{"name": "Idle"},
                   {"name": "Block", "behaviours": [{"class": "SetFlag", "flag": "Shield", "value": true}]},
                   {"name": "Rest", "behaviours": [{"class": "SetFlag", "flag": "Shield"}, "LogEnter"]}],
        "parameters": [{"name": "Shield", "type": "Bool"}]}})";
    ASSERT_TRUE(Load(R"([{"name": "Guard", "components": [
        {"class": "Animator", "definition": {"asset": "assets/Guard.json"}}]}])"))
        << AllProblems();
    Animator& animator = Get<Animator>("Guard");
    engine.StepFrame();
    // Play runs the enter hooks before it returns, so the parameter can be checked without
    // stepping a frame.
    animator.Play("Block");
    EXPECT_TRUE(animator.GetBool("Shield"));
    animator.Play("Rest");  // the same class, its own values: the field left out keeps its default
    EXPECT_FALSE(animator.GetBool("Shield"));
    EXPECT_TRUE(engine.GetLog().Contains("Rest enter"));
}

// Each case breaks one rule of the definition format and names the place and the message that must
// be reported. Mistakes in a single value point at that value, such as "/data/states/0/length",
// while broken links between states or parameters are reported at "/data" with the definition's
// name.
TEST_F(RenderDataTest, BrokenAnimatorDefinitionsAreRefusedWithWhereAndWhat) {
    struct Case {
        const char* label;
        const char* data;
        // Only the start of the expected problem, without the file name. Some cases stop right
        // after the place, as in "/data/parameters/0/default: ", which leaves the rest of the
        // wording free to change.
        const char* line;
    };
    const Case cases[] = {
        {"unregistered behaviour", R"({"states": [{"name": "A", "behaviours": ["Nope"]}]})",
         "/data/states/0/behaviours/0: no state behaviour is registered as 'Nope'; "
         "registered: LogEnter, SetFlag"},
        {"behaviour field unknown",
         R"({"states": [{"name": "A", "behaviours": [{"class": "SetFlag", "flags": "X"}]}]})",
         "/data/states/0/behaviours/0/flags: unknown field 'flags' of state behaviour SetFlag"},
        {"behaviour without fields given one",
         R"({"states": [{"name": "A", "behaviours": [{"class": "LogEnter", "loud": true}]}]})",
         "/data/states/0/behaviours/0/loud: unknown field 'loud' of state behaviour LogEnter"},
        {"behaviour field of the wrong type",
         R"({"states": [{"name": "A", "behaviours": [{"class": "SetFlag", "value": 3}]}]})",
         "/data/states/0/behaviours/0/value: "},
        {"behaviour object without a class", R"({"states": [{"name": "A", "behaviours": [{"flag": "X"}]}]})",
         "/data/states/0/behaviours/0: missing field \"class\""},
        {"unknown next state", R"({"name": "A", "states": [{"name": "A", "next": "B"}]})",
         "/data: animator definition \"A\": state 0 \"A\": next state \"B\" does not exist"},
        {"unknown default state", R"({"name": "A", "states": [{"name": "A"}], "defaultState": "Z"})",
         "/data: animator definition \"A\": default state \"Z\" does not exist"},
        {"repeated state", R"({"name": "A", "states": [{"name": "A"}, {"name": "A"}]})",
         "/data: animator definition \"A\": state 1 \"A\": another state has the same name"},
        {"negative length", R"({"states": [{"name": "A", "length": -1}]})",
         "/data/states/0/length: a clip length must not be negative"},
        {"nameless state", R"({"states": [{"clip": "a"}]})", "/data/states/0: missing \"name\""},
        {"no states", R"({"name": "X"})", "/data: missing \"states\""},
        {"unknown parameter type",
         R"({"states": [{"name": "A"}], "parameters": [{"name": "P", "type": "Text"}]})",
         "/data/parameters/0/type: unknown AnimatorParameterType 'Text'"},
        {"default of the wrong kind",
         R"({"states": [{"name": "A"}], "parameters": [{"name": "P", "type": "Int", "default": 1.5}]})",
         "/data/parameters/0/default: "},
        {"unknown key", R"({"states": [{"name": "A", "speed": 2}]})",
         "/data/states/0/speed: unknown key 'speed' of animator state"},
        {"transition on a parameter that is no trigger",
         R"({"name": "A", "states": [{"name": "A", "transitions": [{"trigger": "P", "to": "A"}]}],
             "parameters": [{"name": "P", "type": "Bool"}]})",
         "/data: animator definition \"A\": transition 0 from \"A\": no Trigger parameter named \"P\""},
        {"transition to an unknown state",
         R"({"name": "A", "states": [{"name": "A", "transitions": [{"trigger": "T", "to": "B"}]}],
             "parameters": [{"name": "T", "type": "Trigger"}]})",
         "/data: animator definition \"A\": transition 0 from \"A\": state \"B\" does not exist"},
        {"transition without its state", R"({"states": [{"name": "A", "transitions": [{"trigger": "T"}]}]})",
         "/data/states/0/transitions/0: missing \"to\""},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A file is read once per engine, so every case has its own.
        const std::string file = "assets/A" + std::to_string(index++) + ".json";
        // The cases hold only the inner data; the wrapper adds the kind that selects the animator
        // loader.
        files[file] = std::string(R"({"kind": "animator", "data": )") + c.data + "}";
        reflect::Problems found;
        EXPECT_EQ(content.LoadAsset(file, found), nullptr);
        // Problem lines start with the file under "c/", so the first case expects
        // "c/assets/A0.json: /data/states/0/behaviours/0: no state behaviour is registered as
        // 'Nope'" and so on.
        const std::string expected = "c/" + file + ": " + c.line;
        bool matched = false;
        for (const std::string& line : found.Lines()) {
            // rfind with position 0 can match only at the start, so this is a prefix test. One
            // matching line is enough; further problems in the same file do not fail the case.
            matched = matched || line.rfind(expected, 0) == 0;
        }
        EXPECT_TRUE(matched) << ::testing::PrintToString(found.Lines());
    }
}

TEST(StateBehaviourCatalogTest, ANameIsTakenOnce) {
    // Uses a plain engine rather than the fixture, whose constructor has already taken the name
    // "LogEnter" and would make the first registration throw.
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    auto& catalog = engine.GetService<StateBehaviourCatalog>();
    catalog.Register<LogEnter>("LogEnter");
    // A repeated or empty name is a mistake in the program and throws, whereas asking for an
    // unknown name merely yields null, which lets a loader report it as a problem in the data.
    EXPECT_THROW(catalog.Register<LogEnter>("LogEnter"), std::logic_error);
    EXPECT_THROW(catalog.Register("", [] { return std::make_unique<LogEnter>(); }), std::logic_error);
    EXPECT_NE(catalog.Make("LogEnter"), nullptr);
    EXPECT_EQ(catalog.Make("Other"), nullptr);
}

// A small canvas wired only by data. Pressing "Btn" sets the slider to 0.9, which its range cuts
// to 0.5; that change runs the slider's own binding, which sets the bar's fill to 0.25; then the
// button's second binding plays the particles. The slider has no starting value, so it reads 0.2,
// the bottom of its range.
constexpr const char* kCanvas = R"([
  {"name": "Canvas", "children": [
    {"name": "Volume", "components": [
      {"class": "Slider", "minValue": 0.2, "maxValue": 0.5,
       "onValueChanged": [{"object": "Canvas/Bar", "component": "Image", "method": "SetFillAmount", "argument": 0.25}]}]},
    {"name": "Bar", "components": [{"class": "Image", "color": [1, 0, 0], "sprite": "bar"}]},
    {"name": "Label", "components": [{"class": "Text", "text": "Volume"}]},
    {"name": "Spark", "components": [{"class": "ParticleSystem"}]},
    {"name": "Btn", "components": [
      {"class": "Button", "onClick": [
        {"object": "Canvas/Volume", "component": "Slider", "method": "SetValue", "argument": 0.9},
        {"object": "Canvas/Spark", "component": "ParticleSystem", "method": "Play"}]}]},
    {"name": "Hidden", "active": false, "components": [{"class": "Button"}]}]},
  {"name": "Damage", "components": [{"class": "TextMesh", "text": "12", "color": [1, 1, 0, 0.5]}]}])";

TEST_F(RenderDataTest, ValuesWithSettersLoadAsDesignerFieldsAndReadClamped) {
    files["assets/Hit.json"] = R"({"kind": "audioclip", "data": {"length": 0.5}})";
    ASSERT_TRUE(Load(R"([
      {"name": "Volume", "components": [{"class": "Slider", "minValue": 0, "maxValue": 2, "value": 1.5,
        "onValueChanged": [{"object": "Bar", "component": "Image", "method": "SetFillAmount", "argument": 0}]}]},
      {"name": "Bar", "components": [{"class": "Image", "fillAmount": 0.4}]},
      {"name": "Loud", "components": [{"class": "AudioSource", "volume": 1.5}]},
      {"name": "Line", "components": [{"class": "LineRenderer", "positions": [[0, 0, 0], [1, 2, 3]]}]}])"))
        << AllProblems();
    // The slider's binding would set the fill to 0, so the 0.4 checked next can survive only if
    // loading a value does not count as a change.
    EXPECT_EQ(Get<Slider>("Volume").GetValue(), 1.5f);
    EXPECT_EQ(Get<Image>("Bar").GetFillAmount(), 0.4f) << "a loaded value calls no value-changed binding";
    EXPECT_EQ(Get<AudioSource>("Loud").GetVolume(), 1.0f) << "out of range: clamped when read";
    ASSERT_EQ(Get<LineRenderer>("Line").GetPositionCount(), 2);
    EXPECT_EQ(Get<LineRenderer>("Line").GetPosition(1), (runtime::Vector3{1, 2, 3}));
    Get<Slider>("Volume").SetValue(1.5f);  // unchanged: still quiet
    EXPECT_EQ(Get<Image>("Bar").GetFillAmount(), 0.4f);
    // The value goes from 1.5 to 2 after clamping, so the binding runs and the bar's fill drops
    // from 0.4 to 0.
    Get<Slider>("Volume").SetValue(3.0f);  // clamped to 2: a change
    EXPECT_EQ(Get<Image>("Bar").GetFillAmount(), 0.0f);
}

// A count from a designer-bound event sizes the line only within its bound; past it, one error line
// and the line stays as it was.
TEST_F(RenderDataTest, ABoundPointCountPastTheLimitIsRefused) {
    ASSERT_TRUE(Load(R"([
      {"name": "Line", "components": [{"class": "LineRenderer", "positions": [[0, 0, 0], [1, 2, 3]]}]},
      {"name": "Btn", "components": [{"class": "Button", "onClick": [
        {"object": "Line", "component": "LineRenderer", "method": "SetPositionCount", "argument": 2147483647}]}]}])"))
        << AllProblems();
    // The press itself still succeeds: a bound method that refuses its argument does not make the
    // button report failure. The argument is the largest 32-bit signed integer, far beyond the
    // limit of 4096.
    EXPECT_TRUE(Press(Get<Button>("Btn")));
    EXPECT_EQ(Get<LineRenderer>("Line").GetPositionCount(), 2);
    // Compares the whole log, so a second line about the same refusal would fail the test too.
    EXPECT_EQ(
        engine.GetLog().Texts(),
        (std::vector<std::string>{"Line (LineRenderer): SetPositionCount(2147483647): a line cannot have "
                                  "more than 4096 points; the count stays 2"}));
    errors.Expect(
        {"Line (LineRenderer): SetPositionCount(2147483647): a line cannot have more than 4096 points; "
         "the count stays 2"});
}

TEST_F(RenderDataTest, PressedButtonRunsItsBindingsAndSliderBindingsFollowValueChanges) {
    // The loaded values are checked before any press, which separates a loading mistake from a
    // binding mistake.
    ASSERT_TRUE(Load(kCanvas)) << AllProblems();
    EXPECT_EQ(Get<Image>("Canvas/Bar").color, runtime::Color(1, 0, 0, 1));
    EXPECT_EQ(Get<Image>("Canvas/Bar").sprite, "bar");
    EXPECT_EQ(Get<Text>("Canvas/Label").text, "Volume");
    EXPECT_EQ(Get<TextMesh>("Damage").text, "12");
    EXPECT_EQ(Get<TextMesh>("Damage").color, runtime::Color(1, 1, 0, 0.5f));

    int listened = 0;
    // A listener added in code shares the event with the bindings from the scene; one press has to
    // run both.
    Get<Button>("Canvas/Btn").onClick.AddListener([&] { ++listened; });
    EXPECT_TRUE(Press(Get<Button>("Canvas/Btn")));
    EXPECT_EQ(listened, 1);
    EXPECT_EQ(Get<Slider>("Canvas/Volume").GetValue(), 0.5f);  // clamped to the loaded maxValue
    EXPECT_EQ(Get<ParticleSystem>("Canvas/Spark").PlayCount(), 1);
    EXPECT_EQ(Get<Image>("Canvas/Bar").GetFillAmount(), 0.25f);  // the slider's binding ran

    // A second press leaves the value as it is: the slider's bindings stay quiet.
    Get<Image>("Canvas/Bar").SetFillAmount(1.0f);
    EXPECT_TRUE(Press(Get<Button>("Canvas/Btn")));
    // If the slider's binding had run again, the fill would be back at 0.25.
    EXPECT_EQ(Get<Image>("Canvas/Bar").GetFillAmount(), 1.0f);
    // The particle binding runs on every press, unlike the slider's, which depends on a changed
    // value.
    EXPECT_EQ(Get<ParticleSystem>("Canvas/Spark").PlayCount(), 2);

    // A hidden button takes no press.
    EXPECT_FALSE(Press(Get<Button>("Canvas/Hidden")));
    // The only line of the test: every binding above ran without complaint.
    EXPECT_EQ(engine.GetLog().Texts(),
              std::vector<std::string>{
                  "Canvas/Hidden (Button): press ignored: the button is on an inactive object"});
}

TEST_F(RenderDataTest, CopiedCanvasButtonDrivesTheCopiedSlider) {
    ASSERT_TRUE(Load(kCanvas)) << AllProblems();
    // The scene writes its bindings as paths such as "Canvas/Volume", which still lead to the
    // original after copying. The test requires that references within the copied tree point at
    // the copy's own objects instead.
    runtime::GameObject* copy = &engine.Instantiate(Object("Canvas"));
    runtime::Transform* copyButton = copy->GetTransform().Find("Btn");
    runtime::Transform* copySlider = copy->GetTransform().Find("Volume");
    ASSERT_NE(copyButton, nullptr);
    ASSERT_NE(copySlider, nullptr);
    EXPECT_TRUE(Press(*copyButton->GetGameObject().GetComponent<Button>()));
    // As in the original canvas, 0.9 is cut to the range's upper end of 0.5, this time on the
    // copied slider.
    EXPECT_EQ(copySlider->GetGameObject().GetComponent<Slider>()->GetValue(), 0.5f);
    EXPECT_EQ(Get<Slider>("Canvas/Volume").GetValue(),
              0.2f);  // the original was not touched (0, read within 0.2..0.5)
}

// One scene covers the components that act in the world, and each check follows a setting from its
// file to the place where it takes effect: the engine's render settings, the walk, the audio
// service or a shared material.
TEST_F(RenderDataTest, WorldComponentsTakeTheirLoadedSettings) {
    files["assets/Hit.json"] = R"({"kind": "audioclip", "data": {"length": 0.4}})";
    // The material is used by both rocks and as the skybox, so the identity checks below can show
    // that one file gives one object.
    files["assets/Stone.json"] =
        R"({"kind": "material", "data": {"floats": {"_Gloss": 0.5}, "colors": {"_Color": [0, 1, 0]},
            "vectors": {"_Wind": [1, 2, 3, 4]}, "vectorArrays": {"_Points": [[1, 0, 0, 0], [0, 1, 0, 0]]}}})";
    ASSERT_TRUE(Load(R"([
      {"name": "Cam", "tag": "MainCamera", "components": [{"class": "Camera", "farClipPlane": 50}]},
      {"name": "Lamp", "components": [{"class": "Light", "type": "Point", "color": [1, 0.5, 0], "intensity": 2}]},
      {"name": "Lighting", "components": [{"class": "SceneRenderSettings", "ambientLight": [0.1, 0.2, 0.3],
        "fog": true, "skybox": {"asset": "assets/Stone.json"}, "sun": {"object": "Lamp", "component": "Light"}}]},
      {"name": "Agent", "components": [
        {"class": "NavMeshAgent", "speed": 2, "acceleration": 1000, "stoppingDistance": 0.5},
        {"class": "AudioSource", "clip": {"asset": "assets/Hit.json"}}]},
      {"name": "RockA", "components": [{"class": "Renderer", "sharedMaterials": [{"asset": "assets/Stone.json"}]}]},
      {"name": "RockB", "components": [{"class": "Renderer", "sharedMaterials": [{"asset": "assets/Stone.json"}]}]}])"))
        << AllProblems();

    // Compares addresses: the main camera must be the very component on the object tagged
    // "MainCamera".
    ASSERT_EQ(Camera::Main(engine), &Get<Camera>("Cam"));
    EXPECT_EQ(Camera::Main(engine)->farClipPlane, 50.0f);
    const Light& lamp = Get<Light>("Lamp");
    EXPECT_EQ(lamp.type, LightType::Point);
    // The file gives three numbers, and the missing alpha becomes 1.
    EXPECT_EQ(lamp.color, runtime::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(lamp.intensity, 2.0f);

    // The scene's lighting went to the engine; what it left out keeps the engine default.
    const RenderSettings& settings = engine.GetService<RenderSettings>();
    EXPECT_EQ(settings.ambientLight, runtime::Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_TRUE(settings.fog);
    EXPECT_EQ(settings.fogColor, runtime::Color(0.5f, 0.5f, 0.5f, 1));
    // The scene names the sun by object and component; it must resolve to the loaded light itself,
    // not to a copy of its values.
    EXPECT_EQ(settings.sun.Get(), &lamp);
    // Pointer equality shows that the skybox and the rock's material come from a single load of
    // the file.
    EXPECT_EQ(settings.skybox, Get<Renderer>("RockA").GetSharedMaterial());

    // The loaded speed bounds the walk: 2 units/s reaches x = 1 after half a second of frames.
    NavMeshAgent& agent = Get<NavMeshAgent>("Agent");
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    // The acceleration of 1000 allows a change of about 16.7 units/s in one frame, so the full
    // speed of 2 is reached at once. 30 frames then cover 30 × 2/60 = 1 unit, and the tolerance of
    // 0.05 is about one and a half frames of walking.
    for (int i = 0; i < 30; ++i) {
        engine.StepFrame();
    }
    EXPECT_NEAR(Object("Agent").GetTransform().GetPosition().x, 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(agent.Velocity().x, 2.0f);

    // The audio service keeps a record of what was played, which lets the test check a sound
    // without hearing it.
    Get<AudioSource>("Agent").Play();
    ASSERT_EQ(engine.GetService<AudioService>().Plays().size(), 1u);
    EXPECT_EQ(engine.GetService<AudioService>().Plays()[0].clip, "Hit");  // named after its file
    EXPECT_EQ(Get<AudioSource>("Agent").clip->length, 0.4f);

    std::shared_ptr<Material> stone = Get<Renderer>("RockA").GetSharedMaterial();
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone, Get<Renderer>("RockB").GetSharedMaterial());  // one asset, shared
    // The data has no name, so the material takes it from the file name without folder and
    // extension.
    EXPECT_EQ(stone->name, "Stone");
    EXPECT_EQ(stone->GetFloat("_Gloss"), 0.5f);
    EXPECT_EQ(stone->GetColor("_Color"), runtime::Color(0, 1, 0, 1));
    EXPECT_EQ(stone->GetVector("_Wind"), runtime::Vector4(1, 2, 3, 4));
    EXPECT_EQ(stone->GetVectorArray("_Points").size(), 2u);
}

TEST_F(RenderDataTest, GradientAndCurveAssetsEvaluateAsWritten) {
    files["assets/Fade.json"] = R"({"kind": "gradient", "data": {
        "colorKeys": [{"color": [1, 0, 0], "time": 0}, {"color": [0, 0, 1], "time": 1}],
        "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]}})";
    // Only the tangents facing the segment are written. The first key's in-tangent and the last
    // key's out-tangent do not shape the curve between the two keys, so they can be left out.
    files["assets/Rise.json"] = R"({"kind": "curve", "data": {"keys": [
        {"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]}})";
    // LoadAsset returns a pointer to a general type, and the static cast does no check at run
    // time. It is right only because the "kind" in each file matches the type named here.
    auto fade = std::static_pointer_cast<Gradient>(content.LoadAsset("assets/Fade.json", problems));
    auto rise = std::static_pointer_cast<AnimationCurve>(content.LoadAsset("assets/Rise.json", problems));
    ASSERT_NE(fade, nullptr) << AllProblems();
    ASSERT_NE(rise, nullptr) << AllProblems();
    const runtime::Color mid = fade->Evaluate(0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.b, 0.5f);
    // The alpha keys run from 1 to 0 independently of the colour keys, so halfway gives 0.5 as
    // well.
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
    EXPECT_FLOAT_EQ(rise->Evaluate(0.25f), 0.25f);  // tangents of 1 make the straight line
}

// Complements the animator cases with mistakes in scenes and in the other asset kinds. Every
// refusal must return null and name the exact place in the file.
TEST_F(RenderDataTest, BadValuesInSceneAndAssetFilesAreRefused) {
    struct Case {
        const char* label;
        const char* file;  // a file is read once per engine, so every case has its own
        const char* text;
        // The start of the expected problem; the widget case ends after the place, so only the
        // location of the unknown field is fixed.
        const char* line;
    };
    const Case cases[] = {
        {"bad light type", "scenes/Light.json",
         R"({"scene": "S", "objects": [{"name": "L", "components": [{"class": "Light", "type": "Laser"}]}]})",
         "/objects/0/components/0/type: unknown LightType 'Laser'"},
        {"unknown widget field", "scenes/Widget.json",
         R"({"scene": "S", "objects": [{"name": "B", "components": [{"class": "Button", "label": "x"}]}]})",
         "/objects/0/components/0/label: "},
        {"clip of the wrong kind", "scenes/Clip.json",
         R"({"scene": "S", "objects": [{"name": "A", "components": [
             {"class": "AudioSource", "clip": {"asset": "assets/M.json"}}]}]})",
         "/objects/0/components/0/clip/asset: asset 'assets/M.json' is a material"},
        {"negative clip length", "assets/Hit.json", R"({"kind": "audioclip", "data": {"length": -1}})",
         "/data/length: a clip length must not be negative"},
        {"property given twice", "assets/Twice.json",
         R"({"kind": "material", "data": {"floats": {"_A": 1}, "colors": {"_A": [1, 1, 1]}}})",
         "/data/floats/_A: property '_A' is given twice"},
        {"bad gradient key", "assets/G.json",
         R"({"kind": "gradient", "data": {"colorKeys": [{"colour": [1, 0, 0]}]}})",
         "/data/colorKeys/0/colour: unknown field 'colour' of GradientColorKey"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Exists for the clip case, whose scene refers to it: the asset must load properly, so
        // that its kind is the only thing wrong.
        files["assets/M.json"] = R"({"kind": "material", "data": {}})";
        files[c.file] = c.text;
        reflect::Problems found;
        // The folder in the file name selects the loader, so a new case must start with "scenes/"
        // to be read as a scene; anything else is read as an asset.
        if (std::string(c.file).rfind("scenes/", 0) == 0) {
            EXPECT_EQ(content.LoadScene(c.file, found), nullptr);
        } else {
            EXPECT_EQ(content.LoadAsset(c.file, found), nullptr);
        }
        const std::string expected = std::string("c/") + c.file + ": " + c.line;
        bool matched = false;
        for (const std::string& line : found.Lines()) {
            // Again a prefix match against any reported line, so other problems may appear beside
            // the expected one.
            matched = matched || line.rfind(expected, 0) == 0;
        }
        EXPECT_TRUE(matched) << ::testing::PrintToString(found.Lines());
    }
}

// Showing an object runs its activation bindings each time, in order; a bound Show reveals a hidden
// object (and so runs that object's own bindings), Hide puts it away again.
TEST_F(RenderDataTest, ActivationEventsRunWhenTheObjectIsShownAndShowOrHideItsObject) {
    ASSERT_TRUE(Load(R"([
      {"name": "Strike", "active": false, "components": [{"class": "ActivationEvents", "onEnable": [
        {"object": "Spark", "component": "ParticleSystem", "method": "Play"},
        {"object": "Finish", "component": "ActivationEvents", "method": "Show"}]}]},
      {"name": "Finish", "active": false, "components": [{"class": "ActivationEvents", "onEnable": [
        {"object": "Spark", "component": "ParticleSystem", "method": "Play"}]}]},
      {"name": "Spark", "components": [{"class": "ParticleSystem"}]},
      {"name": "Btn", "components": [{"class": "Button", "onClick": [
        {"object": "Finish", "component": "ActivationEvents", "method": "Hide"}]}]}])"))
        << AllProblems();
    EXPECT_EQ(Get<ParticleSystem>("Spark").PlayCount(), 0) << "hidden objects run nothing at load";
    // Showing "Strike" plays the particles once and then shows "Finish", whose own binding plays
    // them a second time. All of it happens inside SetActive, since no frame is stepped before the
    // count is checked.
    Object("Strike").SetActive(true);
    EXPECT_TRUE(Object("Finish").IsActiveSelf());
    EXPECT_EQ(Get<ParticleSystem>("Spark").PlayCount(), 2);
    // Hiding "Finish" here puts it back into its starting state, so the next showing of "Strike"
    // can reveal it once more.
    EXPECT_TRUE(Press(Get<Button>("Btn")));
    EXPECT_FALSE(Object("Finish").IsActiveSelf());
    Object("Strike").SetActive(false);
    // The second showing repeats the whole chain, adding one play from "Strike" and one from
    // "Finish" to the earlier two, which makes 4. Hiding "Strike" just before adds none.
    Object("Strike").SetActive(true);
    EXPECT_EQ(Get<ParticleSystem>("Spark").PlayCount(), 4) << "once per showing";
}

}  // namespace
}  // namespace sorvi::render
