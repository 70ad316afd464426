/*
 * Feeds JSON scenes and templates through the content library into a running engine, then compares
 * the resulting component fields with the values in the text. Tests built on the shared scene look
 * objects up by path and check plain values, references, assets and templates, then what copying
 * and reloading do to them. References are compared by address, so a reference into the wrong copy
 * of a tree fails. The registry tests build their own engine, where a field's type needs a kind
 * before the field can be declared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ReflectFixture.h"
#include "common/ErrorLines.h"
#include "common/FloatEdges.h"

namespace sorvi::reflect::testing {
namespace {

// H refers to A and A/Child by path, so renaming or moving either breaks the reference checks.
// Some values are edge cases: Mask is the largest 32-bit unsigned number, Tint leaves out its
// alpha, and Aims ends in a null that must still take up a slot.
const char* kFullScene = R"({"scene": "S", "objects": [
  {"name": "A", "tag": "Enemy", "layer": 2, "transform": {"position": [1, 2, 3], "euler": [0, 90, 0], "scale": [2, 2, 2]},
   "components": [{"class": "Target", "Hits": 4}],
   "children": [{"name": "Child", "active": false, "components": [{"class": "Target"}]}]},
  {"name": "H", "components": [{"class": "Holder",
     "Flag": true, "Count": -7, "Mask": 4294967295, "Speed": 0.35, "Label": "Senjata", "Curve": "OutQuad",
     "V2": [1, 2], "V3": [1, 2, 3], "V4": [1, 2, 3, 4], "Tint": [1, 0.5, 0],
     "Table": [10, 12, 15], "Range": [0.5, 1.5],
     "Slots": [{"Category": "Pedang", "Bonus": 3, "Anchor": {"object": "A/Child"}}],
     "Other": {"object": "A"}, "Aim": {"object": "A", "component": "Target"},
     "Aims": [{"object": "A/Child", "component": "Target"}, null],
     "Loot": [{"value": "Koin", "weight": 3}, {"value": "Batu", "weight": 1}],
     "Colours": {"asset": "assets/P.json"},
     "Prefab": {"template": "templates/T.json"}}]},
  {"name": "Copy", "template": "templates/T.json", "transform": {"position": [9, 0, 0]}}
]})";

// The reference paths start at the template's own root, T, while the scene calls its copy Copy. A
// reference that kept following the written path instead of the copied tree would therefore miss
// Copy/Inner.
const char* kTemplate = R"({"name": "T", "tag": "Treasure", "components": [{"class": "Holder",
   "Other": {"object": "T/Inner"}, "Aim": {"object": "T/Inner", "component": "Target"},
   "OnUse": [{"object": "T/Inner", "component": "Target", "method": "Add", "argument": 2}]}],
  "children": [{"name": "Inner", "components": [{"class": "Target"}]}]})";

// A float written as its shortest text in a content file reads back as itself, at the edges too.
TEST_F(ReflectTest, EdgeFloatsInContentReadBackAsThemselves) {
    using sorvi::testing::FloatBits;
    using sorvi::testing::ShortestText;
    for (const float f : sorvi::testing::kFloatEdges) {
        SCOPED_TRACE(ShortestText(f));
        // Each value gets its own engine, registry and library, so nothing registered or loaded
        // for one float reaches the next.
        runtime::Engine fresh;
        Registry& freshRegistry = fresh.GetService<Registry>();
        RegisterTestClasses(freshRegistry);
        ContentLibrary& library = fresh.GetService<ContentLibrary>();
        // JSON reads "-0" as the integer 0; a negative zero is written as the number "-0.0".
        const auto json = [](float v) {
            // Both zeros compare equal to 0.0f, so the sign bit picks out the negative one. For f
            // = 0 this leaves 0.0f to ShortestText and turns -f into "-0.0".
            return v == 0.0f && std::signbit(v) ? std::string("-0.0") : ShortestText(v);
        };
        const std::string number = json(f);
        const std::string negated = json(-f);
        // The reader below captures this map by reference, so the map must outlive the reads made
        // while loading.
        std::map<std::string, std::string> texts = {
            {"build.json", R"({"scenes": ["scenes/S.json"]})"},
            {"scenes/S.json",
             R"({"scene": "S", "objects": [{"name": "H", "components": [{"class": "Holder", "Speed": )" +
                 number + R"(, "V3": [)" + number + ", " + negated + ", 1]}]}]}"}};
        library.SetReader(
            [&texts](const std::string& file) -> std::optional<std::string> {
                const auto it = texts.find(file);
                // The second branch names its optional type because the conditional needs one type
                // that std::nullopt can convert to.
                return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
            },
            "c");
        Problems found;
        // The list is installed only if it loaded without failure, since && stops at the first
        // false.
        ASSERT_TRUE(library.LoadBuildList("build.json", found) && library.InstallBuildList())
            << ::testing::PrintToString(found.Lines());
        fresh.GetScenes().LoadScene(0);
        fresh.StepFrame();
        runtime::GameObject* h = fresh.GetLoadedScene().FindPath("H");
        ASSERT_NE(h, nullptr);
        const Holder& holder = *h->GetComponent<Holder>();
        // Bits are compared because 0.0f == -0.0f is true, so a plain comparison would not notice
        // a lost sign.
        EXPECT_EQ(FloatBits(holder.Speed), FloatBits(f));
        EXPECT_EQ(FloatBits(holder.V3.x), FloatBits(f));
        EXPECT_EQ(FloatBits(holder.V3.y), FloatBits(-f));
    }
}

class RoundTripTest : public ReflectTest {
protected:
    // Both files must be in place before the build, as the scene names them. A fatal failure here
    // makes GoogleTest skip the test body, so the tests can rely on a built scene.
    void SetUp() override {
        files["templates/T.json"] = kTemplate;
        // The first colour has three numbers and the second four, so an alpha given in the data
        // can be told from one left out.
        files["assets/P.json"] = R"({"kind": "palette", "data": [[1, 0, 0], [0, 1, 0, 0.5]]})";
        ASSERT_TRUE(LoadAndBuild(kFullScene)) << ::testing::PrintToString(problems.Lines());
    }
};

TEST_F(RoundTripTest, ObjectSettingsAndEveryFieldKindLoad) {
    runtime::GameObject& a = Object("A");
    EXPECT_EQ(a.GetTag(), "Enemy");
    EXPECT_EQ(a.GetLayer(), 2);
    EXPECT_FLOAT_EQ(a.GetTransform().GetLocalPosition().y, 2.0f);
    // The tolerance is wider than that of EXPECT_FLOAT_EQ, whose 4 units in the last place come to
    // about 0.00003 at 90.
    EXPECT_NEAR(a.GetTransform().GetLocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(a.GetTransform().GetLocalScale().z, 2.0f);
    EXPECT_FALSE(Object("A/Child").IsActiveSelf());
    EXPECT_EQ(a.GetComponent<Target>()->Hits, 4);

    const Holder& h = *Object("H").GetComponent<Holder>();
    EXPECT_TRUE(h.Flag);
    EXPECT_EQ(h.Count, -7);
    // 2^32 - 1 does not fit a signed 32-bit integer, so reading it through one would fail here.
    EXPECT_EQ(h.Mask, 4294967295u);
    EXPECT_FLOAT_EQ(h.Speed, 0.35f);
    EXPECT_EQ(h.Label, "Senjata");
    EXPECT_EQ(h.Curve, Ease::OutQuad);
    EXPECT_FLOAT_EQ(h.V2.y, 2.0f);
    EXPECT_FLOAT_EQ(h.V4.w, 4.0f);
    EXPECT_FLOAT_EQ(h.Tint.a, 1.0f);  // left out: opaque
    EXPECT_EQ(h.Table, (std::vector<int32_t>{10, 12, 15}));
    EXPECT_FLOAT_EQ(h.Range[1], 1.5f);
    // The size checks are fatal because the lines after them index into the list.
    ASSERT_EQ(h.Slots.size(), 1u);
    EXPECT_EQ(h.Slots[0].Category, "Pedang");
    EXPECT_EQ(h.Slots[0].Anchor.Get(), &Object("A/Child"));
    EXPECT_EQ(h.Other.Get(), &a);
    EXPECT_EQ(h.Aim.Get(), a.GetComponent<Target>());
    ASSERT_EQ(h.Aims.size(), 2u);
    EXPECT_EQ(h.Aims[0].Get(), Object("A/Child").GetComponent<Target>());
    // A null entry keeps its place as an empty reference, which is why the size above is 2 and not
    // 1.
    EXPECT_EQ(h.Aims[1].Get(), nullptr);
    EXPECT_EQ(h.Loot, (std::vector<std::pair<std::string, int32_t>>{{"Koin", 3}, {"Batu", 1}}));
    ASSERT_NE(h.Colours, nullptr);
    ASSERT_EQ(h.Colours->colours.size(), 2u);
    EXPECT_FLOAT_EQ(h.Colours->colours[1].a, 0.5f);
    ASSERT_NE(h.Prefab.Get(), nullptr);
    // The field refers to the template itself, held in the template store, and not to a copy in
    // the scene.
    EXPECT_TRUE(h.Prefab->GetScene().IsTemplateStore());
}

TEST_F(RoundTripTest, ValuesReadBackForPrinting) {
    const ClassInfo* info = registry.FindClass("Holder");
    runtime::Component& h = *Object("H").GetComponent<Holder>();
    // Takes the route a printer would: find the field by name, get its address inside the
    // component through access, let its kind turn that into a Value, and print it. The name must
    // be a registered field, since the result is used directly.
    auto text = [&](const char* field) {
        return info->FindField(field)->kind->Get(info->FindField(field)->access(h)).Text();
    };
    EXPECT_EQ(text("Curve"), "\"OutQuad\"");
    EXPECT_EQ(text("V3"), "[1, 2, 3]");
    // The float prints in its short form, without the extra digits that 0.35f shows when widened
    // to double.
    EXPECT_EQ(text("Speed"), "0.35");
    EXPECT_EQ(text("Other"), "\"A\"");
    // Each entry prints as a two-item list, although the scene writes it as an object with "value"
    // and "weight".
    EXPECT_EQ(text("Loot"), "[[\"Koin\", 3], [\"Batu\", 1]]");
}

TEST_F(RoundTripTest, AnObjectMadeFromATemplateInASceneKeepsItsInnerReferences) {
    runtime::GameObject& copy = Object("Copy");
    // The tag comes from the template and the position below from the scene entry, so both sources
    // must reach the object.
    EXPECT_EQ(copy.GetTag(), "Treasure");
    EXPECT_FLOAT_EQ(copy.GetTransform().GetLocalPosition().x, 9.0f);
    const Holder& h = *copy.GetComponent<Holder>();
    EXPECT_EQ(h.Other.Get(), &Object("Copy/Inner"));
    EXPECT_EQ(h.Aim.Get(), Object("Copy/Inner").GetComponent<Target>());
}

TEST_F(RoundTripTest, CopiesOfATemplatePointIntoThemselves) {
    runtime::GameObject& original = *Object("H").GetComponent<Holder>()->Prefab;
    // Two copies are made so that a reference leading from one copy into the other, or back into
    // the template, would show.
    runtime::GameObject& first = engine.Instantiate(original);
    runtime::GameObject& second = engine.Instantiate(original);
    for (runtime::GameObject* copy : {&first, &second}) {
        const Holder& h = *copy->GetComponent<Holder>();
        // Find is tested before its result is dereferenced, so a lost child fails the assertion
        // below instead of crashing.
        runtime::GameObject* inner = copy->GetTransform().Find("Inner")
                                         ? &copy->GetTransform().Find("Inner")->GetGameObject()
                                         : nullptr;
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(h.Other.Get(), inner);
        EXPECT_EQ(h.Aim.Get(), inner->GetComponent<Target>());
        ASSERT_EQ(h.OnUse.Size(), 1u);
        // Targets inside event bindings must be redirected into the copy just like plain reference
        // fields.
        EXPECT_EQ(h.OnUse.Bindings()[0].target.Get(), inner->GetComponent<Target>());
    }
    // The template itself is untouched.
    EXPECT_EQ(original.GetComponent<Holder>()->Other.Get(),
              &original.GetTransform().GetChild(0).GetGameObject());
}

TEST_F(RoundTripTest, CopyingALiveObjectKeepsReferencesThatLeaveTheCopiedTree) {
    runtime::GameObject& copy = engine.Instantiate(Object("H"));
    const Holder& h = *copy.GetComponent<Holder>();
    EXPECT_EQ(h.Other.Get(), &Object("A"));  // outside the copied tree: same target
    EXPECT_EQ(h.Aim.Get(), Object("A").GetComponent<Target>());
    EXPECT_EQ(h.Label, "Senjata");
    EXPECT_EQ(h.Colours, Object("H").GetComponent<Holder>()->Colours);  // assets are shared
}

TEST_F(RoundTripTest, ASecondLoadOfTheSceneBuildsFreshObjectsFromTheSameData) {
    Holder& before = *Object("H").GetComponent<Holder>();
    // Changes only the live component. If the reload reused it, or if the change had reached the
    // stored data, Count would be 99 instead of -7 below.
    before.Count = 99;
    engine.GetScenes().LoadScene(0);
    engine.StepFrame();
    const Holder& after = *Object("H").GetComponent<Holder>();
    EXPECT_EQ(after.Count, -7);
    EXPECT_EQ(after.Aim.Get(), Object("A").GetComponent<Target>());
}

// No kind is registered for this type, so declaring a field of it must throw.
struct Unregistered {};
struct Odd final : runtime::Component {
    static constexpr std::string_view kClassName = "Odd";
    Unregistered value;
};

TEST(RegistryTest, DeclarationMistakesAreProgrammingErrors) {
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    Registry& r = engine.GetService<Registry>();
    EXPECT_THROW(r.Class<Odd>().Field("value", &Odd::value), std::logic_error);
    // Ease is registered first so that the next call meets a type already known under another
    // name.
    r.Enum<Ease>("Ease", {{"Linear", Ease::Linear}});
    EXPECT_THROW(r.Enum<Ease>("Ease2", {}), std::logic_error);
}

struct Gradient {
    float from = 0;
    float to = 0;
};

class GradientKind final : public FieldKind {
public:
    GradientKind() : FieldKind("gradient") {}
    // Splits the text at its first dash: "2-5" has it at index 1, giving "2" and "5". A node that
    // is not a string takes the same error path as text without a dash, and the value is then left
    // unchanged.
    void Read(const Node& node, void* value, ReadContext& ctx, const Locator&) const override {
        const size_t dash = node.IsString() ? node.AsString().find('-') : std::string::npos;
        if (dash == std::string::npos) {
            ctx.Error(node, "expected \"from-to\"");
            return;
        }
        // The cast relies on this kind being registered for Gradient, as AddKind<Gradient> does
        // below.
        auto& g = *static_cast<Gradient*>(value);
        g.from = std::stof(node.AsString().substr(0, dash));
        g.to = std::stof(node.AsString().substr(dash + 1));
    }
    Value Get(const void* value) const override {
        return Value::Float(static_cast<const Gradient*>(value)->to);
    }
};

struct Sky final : runtime::Component {
    static constexpr std::string_view kClassName = "Sky";
    Gradient Fade;
};

TEST(RegistryTest, AnotherPackageAddsAKindByRegisteringIt) {
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    Registry& r = engine.GetService<Registry>();
    // The kind has to be added before Sky declares its field, because a field whose type has no
    // kind throws.
    r.AddKind<Gradient>(std::make_unique<GradientKind>());
    r.Class<Sky>().Field("Fade", &Sky::Fade);
    auto& content = engine.GetService<ContentLibrary>();
    content.SetReader(
        [](const std::string&) -> std::optional<std::string> {
            // The requested name is ignored, so "s.json" below could be any name.
            return R"({"scene": "S", "objects": [{"name": "Sky", "components": [{"class": "Sky", "Fade": "2-5"}]}]})";
        },
        "");
    Problems problems;
    const SceneEntry* scene = content.LoadScene("s.json", problems);
    ASSERT_NE(scene, nullptr) << ::testing::PrintToString(problems.Lines());
    // No scene is started here: the parsed value is read from the prototype kept in the scene's
    // tree. The downcast holds because the data's one component is a Sky.
    const auto& proto = static_cast<const Sky&>(*scene->tree->objects[0].components[0].prototype);
    EXPECT_FLOAT_EQ(proto.Fade.to, 5.0f);
    EXPECT_EQ(r.FindKind("gradient"), r.FindKind(std::type_index(typeid(Gradient))));
}

}  // namespace
}  // namespace sorvi::reflect::testing
