/*
 * Provides the classes, the registration and the fixture that the reflection tests share.
 * RegisterTestClasses describes Target, Holder, Slot, Ease and Palette to a Registry, so that JSON
 * can name them. ReflectTest owns an engine, registers these classes in it and makes its content
 * library read from the map files. A test fills that map, loads through content or LoadAndBuild,
 * and then inspects problems or the built objects. Bound events are observed through Target, which
 * writes the calls it receives to the engine's log.
 */
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/ErrorLines.h"
#include "platform/reflect/BoundEvent.h"
#include "platform/reflect/ContentLibrary.h"
#include "platform/reflect/Registry.h"
#include "platform/runtime/ClassField.h"
#include "platform/runtime/Color.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/TextForm.h"
#include "platform/runtime/Vector2.h"
#include "platform/runtime/Vector4.h"

namespace sorvi::reflect::testing {

enum class Ease { Linear, OutQuad, InOutSine };

struct Slot {
    std::string Category;
    int32_t Bonus = 0;
    runtime::Ref<runtime::GameObject> Anchor;
};

// Held through a shared_ptr in Holder and read from a separate asset file, which a scene names as
// {"asset": "assets/P.json"}.
struct Palette {
    std::vector<runtime::Color> colours;
};

// Records each call it receives as "<object>.<Method>(<arg>)" into the engine's log.
class Target final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Target";

    // A published target, as managers publish themselves.
    static inline runtime::ClassField<runtime::Ref<Target>> instance;

    int32_t Hits = 0;

    void Hit() { Note("Hit()"); }
    void SetFlag(bool b) { Note(std::string("SetFlag(") + (b ? "true" : "false") + ")"); }
    // The one method here that changes state as well as logging, so Hits shows the sum of the
    // arguments received.
    void Add(int32_t n) {
        Hits += n;
        Note("Add(" + std::to_string(n) + ")");
    }
    void Scale(float f) { Note("Scale(" + runtime::FloatText(f) + ")"); }
    void Name(std::string s) { Note("Name(" + s + ")"); }

private:
    // The path identifies the receiver: Add(2) on the root object "A" writes "A.Add(2)".
    void Note(const std::string& what) { GetEngine().GetLog().Write(GetGameObject().Path() + "." + what); }
};

// A component with a field of every kind.
class Holder final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Holder";

    bool Flag = false;
    int32_t Count = 0;
    uint32_t Mask = 0;
    float Speed = 0.0f;
    std::string Label;
    Ease Curve = Ease::Linear;
    runtime::Vector2 V2;
    runtime::Vector3 V3;
    runtime::Vector4 V4;
    runtime::Color Tint;
    std::vector<int32_t> Table;
    std::array<float, 2> Range{};
    std::vector<Slot> Slots;
    runtime::Ref<runtime::GameObject> Other;
    runtime::Ref<Target> Aim;
    std::vector<runtime::Ref<Target>> Aims;
    // In JSON each pair is an object with "value" and "weight", and a weight below 0 is refused.
    std::vector<std::pair<std::string, int32_t>> Loot;
    BoundEvent OnUse;
    std::shared_ptr<Palette> Colours;
    runtime::Ref<runtime::GameObject> Prefab;

    // Registered as a method too, so one Holder's event can be bound to trigger another's.
    void Use() { OnUse.Invoke(GetEngine()); }
};

// The strings are the spellings that JSON must use. They also appear in error messages in the
// order given here, such as "it has: Hit, SetFlag, Add, Scale, Name", so renaming or reordering
// entries changes the lines that the loader tests expect.
inline void RegisterTestClasses(Registry& r) {
    r.Enum<Ease>("Ease",
                 {{"Linear", Ease::Linear}, {"OutQuad", Ease::OutQuad}, {"InOutSine", Ease::InOutSine}});
    r.AssetKind<Palette>("palette", [](const Node& data, ReadContext& ctx) {
        auto p = std::make_shared<Palette>();
        // Reading is left to the registered kind for a vector of colours, so a bad entry is
        // reported with its own index: data of [[1, 0]] gives a problem at /data/0.
        ctx.GetRegistry().KindOf<std::vector<runtime::Color>>().Read(data, &p->colours, ctx, {});
        return p;
    });
    r.Record<Slot>("Slot")
        .Field("Category", &Slot::Category)
        .Field("Bonus", &Slot::Bonus)
        .Field("Anchor", &Slot::Anchor);
    r.Class<Target>()
        .Static("instance", &Target::instance)
        .Field("Hits", &Target::Hits)
        .Method("Hit", &Target::Hit)
        .Method("SetFlag", &Target::SetFlag)
        .Method("Add", &Target::Add)
        .Method("Scale", &Target::Scale)
        .Method("Name", &Target::Name);
    r.Class<Holder>()
        .Field("Flag", &Holder::Flag)
        .Field("Count", &Holder::Count)
        .Field("Mask", &Holder::Mask)
        .Field("Speed", &Holder::Speed)
        .Field("Label", &Holder::Label)
        .Field("Curve", &Holder::Curve)
        .Field("V2", &Holder::V2)
        .Field("V3", &Holder::V3)
        .Field("V4", &Holder::V4)
        .Field("Tint", &Holder::Tint)
        .Field("Table", &Holder::Table)
        .Field("Range", &Holder::Range)
        .Field("Slots", &Holder::Slots)
        .Field("Other", &Holder::Other)
        .Field("Aim", &Holder::Aim)
        .Field("Aims", &Holder::Aims)
        .Field("Loot", &Holder::Loot)
        .Field("OnUse", &Holder::OnUse)
        .Field("Colours", &Holder::Colours)
        .Field("Prefab", &Holder::Prefab)
        .Method("Use", &Holder::Use);
}

// An Engine with the test classes and a content library reading from an in-memory set of files.
class ReflectTest : public ::testing::Test {
protected:
    ReflectTest() {
        RegisterTestClasses(registry);
        content.SetReader(
            [this](const std::string& file) -> std::optional<std::string> {
                auto it = files.find(file);
                if (it == files.end()) {
                    return std::nullopt;
                }
                return it->second;
            },
            "c");
    }

    // Loads `text` as the only scene of a build list and builds it as the loaded scene.
    bool LoadAndBuild(const std::string& text) {
        files["scenes/S.json"] = text;
        files["build.json"] = R"({"scenes": ["scenes/S.json"]})";
        // Installing is tried only after a successful load. On false the reasons are in problems
        // and no scene has been started.
        if (!content.LoadBuildList("build.json", problems) || !content.InstallBuildList()) {
            return false;
        }
        // Index 0 is the only entry of the build list written above. One frame has run when the
        // caller gets control back.
        engine.GetScenes().LoadScene(0);
        engine.StepFrame();
        return true;
    }

    runtime::GameObject& Object(const std::string& path) {
        runtime::GameObject* o = engine.GetLoadedScene().FindPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }

    // Must stay the first member: errors, registry and content are initialized from it, and
    // members are constructed in order of declaration and destroyed in reverse.
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    Registry& registry = engine.GetService<Registry>();
    ContentLibrary& content = engine.GetService<ContentLibrary>();
    std::map<std::string, std::string> files;
    // Shared by the loads of one test. A test that loads again and needs only the new lines resets
    // it or passes a list of its own.
    Problems problems;
};

}  // namespace sorvi::reflect::testing
