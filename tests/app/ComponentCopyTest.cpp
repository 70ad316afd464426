// Copies of components, for every class the program registers: a copy made from a template carries
// every designer field of the original, and nothing of its run-time state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "platform/inventory/Hotbar.h"
#include "platform/inventory/Inventory.h"
#include "platform/reflect/ClassInfo.h"
#include "platform/reflect/CompositeKinds.h"
#include "platform/reflect/ContentLibrary.h"
#include "platform/reflect/Registry.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"

namespace sorvi::app {
namespace {

namespace fs = std::filesystem;
using reflect::ClassInfo;
using reflect::FieldKind;
using reflect::Registry;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Writes designer values as a template file would, for a field kind known by its name. `variant` (0 or
// 1) picks one of two different values, so that one of them differs from any default. A template
// root "T" holds the class under test; its child "Target" holds what references and events point at.
class ValueWriter {
public:
    ValueWriter(const Registry& registry, const std::map<std::string, std::string>& assetFiles)
        : mRegistry(registry), mAssetFiles(assetFiles) {
        for (const std::string& name : registry.ClassNames()) {
            const ClassInfo* info = registry.FindClass(name);
            for (const reflect::MethodInfo& m : info->methods) {
                if (info->make && m.params.empty() && mEventClass.empty()) {
                    mEventClass = name;
                    mEventMethod = m.name;
                }
            }
        }
    }

    // None when no value of the kind can be written here (an asset kind no content file has, a
    // reference to a class that cannot be made from data).
    std::optional<std::string> Write(const std::string& kind, int variant) {
        const bool b = variant != 0;
        if (kind == "bool") {
            return b ? "false" : "true";
        }
        if (kind == "int32" || kind == "uint32") {
            return b ? "5" : "3";
        }
        if (kind == "float" || kind == "double") {
            return b ? "0.75" : "0.625";
        }
        if (kind == "string") {
            return Quoted(b ? "other" : "copied");
        }
        if (kind == "Vector2") {
            return b ? "[2.5, 0.5]" : "[0.5, 1.5]";
        }
        if (kind == "Vector3") {
            return b ? "[2.5, 0.5, 1.5]" : "[0.5, 1.5, 2.5]";
        }
        if (kind == "Vector4" || kind == "Color") {
            return b ? "[0.75, 0.25, 0.5, 0.5]" : "[0.25, 0.5, 0.75, 0.5]";
        }
        if (StartsWith(kind, "list of ")) {
            const auto element = Write(kind.substr(8), variant);
            return element ? std::optional<std::string>("[" + *element + "]") : std::nullopt;
        }
        if (StartsWith(kind, "array of ")) {
            const std::string rest = kind.substr(9);
            const size_t space = rest.find(' ');
            const int count = std::stoi(rest.substr(0, space));
            const auto element = Write(rest.substr(space + 1), variant);
            if (!element) {
                return std::nullopt;
            }
            std::string out = "[";
            for (int i = 0; i < count; ++i) {
                out += (i > 0 ? ", " : "") + *element;
            }
            return out + "]";
        }
        if (StartsWith(kind, "weighted ")) {
            const auto element = Write(kind.substr(9), variant);
            return element ? std::optional<std::string>(R"({"value": )" + *element + R"(, "weight": )" +
                                                        (b ? "4" : "2") + "}")
                           : std::nullopt;
        }
        if (StartsWith(kind, "reference to ")) {
            const std::string target = kind.substr(13);
            if (target == "Transform") {
                return R"({"object": "T/Target", "component": "Transform"})";
            }
            const ClassInfo* info = mRegistry.FindClass(target);
            if (info == nullptr || !info->make) {
                return std::nullopt;
            }
            mTargetClasses.insert(target);
            return R"({"object": "T/Target", "component": )" + Quoted(target) + "}";
        }
        if (kind == "object reference") {
            return R"({"object": "T/Target"})";
        }
        if (kind == "event") {
            if (mEventClass.empty()) {
                return std::nullopt;
            }
            mTargetClasses.insert(mEventClass);
            return R"([{"object": "T/Target", "component": )" + Quoted(mEventClass) + R"(, "method": )" +
                   Quoted(mEventMethod) + "}]";
        }
        if (kind.size() > 6 && kind.substr(kind.size() - 6) == " asset") {
            const auto file = mAssetFiles.find(kind.substr(0, kind.size() - 6));
            return file != mAssetFiles.end()
                       ? std::optional<std::string>(R"({"asset": )" + Quoted(file->second) + "}")
                       : std::nullopt;
        }
        if (const FieldKind* named = mRegistry.FindKind(std::string_view(kind))) {
            if (const auto* record = dynamic_cast<const reflect::RecordFields*>(named)) {
                std::string out = "{";
                for (const reflect::RecordFields::Member& m : record->Members()) {
                    if (const auto value = Write(m.kind->Name(), variant)) {
                        out += (out.size() > 1 ? ", " : "") + Quoted(m.name) + ": " + *value;
                    }
                }
                return out + "}";
            }
            const std::vector<std::string> names = named->Names();
            if (names.size() >= 2) {
                return Quoted(names[b ? 1 : names.size() - 1]);
            }
        }
        return std::nullopt;
    }

    // The components of "Target": one of each class a reference or event names.
    std::string TargetComponents() const {
        std::string out;
        for (const std::string& name : mTargetClasses) {
            out += (out.empty() ? "" : ", ") + std::string(R"({"class": )") + Quoted(name) + "}";
        }
        return out;
    }
    void Reset() { mTargetClasses.clear(); }

private:
    const Registry& mRegistry;
    const std::map<std::string, std::string>& mAssetFiles;
    std::set<std::string> mTargetClasses;
    std::string mEventClass;
    std::string mEventMethod;
};

class ComponentCopyTest : public ::testing::Test {
protected:
    ComponentCopyTest() {
        RegisterClasses(registry);
        // The bundled asset files give asset fields a value; templates come from `files`.
        const fs::path assets = fs::path(SORVI_CONTENT_DIR) / "assets";
        for (const auto& entry : fs::directory_iterator(assets)) {
            const std::string text = ReadFile(entry.path());
            const size_t kind = text.find("\"kind\"");
            const size_t open = text.find('"', text.find(':', kind) + 1);
            const size_t close = text.find('"', open + 1);
            if (kind != std::string::npos && open != std::string::npos && close != std::string::npos) {
                const std::string file = "assets/" + entry.path().filename().string();
                assetFiles.emplace(text.substr(open + 1, close - open - 1), file);
                files[file] = text;
            }
        }
        content.SetReader(
            [this](const std::string& file) -> std::optional<std::string> {
                auto it = files.find(file);
                return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
            },
            "c");
    }

    // The template "templates/<class>.json": the class under test on the root with the fields of
    // `values`, the objects it points at on "Target". The root is inactive, so that its copy runs no
    // hook (an Awake that looks its references up again would hide what the copy carried).
    std::string TemplateText(const std::string& className, const std::map<std::string, std::string>& values,
                             ValueWriter& writer) {
        std::string component = R"({"class": )" + Quoted(className);
        for (const auto& [field, value] : values) {
            component += ", " + Quoted(field) + ": " + value;
        }
        return R"({"name": "T", "active": false, "components": [)" + component +
               R"(}], "children": [{"name": "Target", "components": [)" + writer.TargetComponents() + "]}]}";
    }

    runtime::Engine engine;
    Registry& registry = engine.GetService<Registry>();
    reflect::ContentLibrary& content = engine.GetService<reflect::ContentLibrary>();
    std::map<std::string, std::string> files;
    std::map<std::string, std::string> assetFiles;  // asset kind -> a bundled file of that kind
};

TEST_F(ComponentCopyTest, EveryRegisteredClassCopiesItsDesignerFields) {
    ValueWriter writer(registry, assetFiles);
    size_t classesChecked = 0;
    size_t fieldsChecked = 0;
    for (const std::string& className : registry.ClassNames()) {
        const ClassInfo& info = *registry.FindClass(className);
        if (!info.make || className == "Transform") {
            continue;
        }
        SCOPED_TRACE(className);
        const std::unique_ptr<runtime::Component> fresh = info.make();
        // First the values of variant 0; a field whose value is then still its default gets variant 1.
        std::map<std::string, std::string> values;
        std::map<std::string, int> variants;
        writer.Reset();
        for (const reflect::FieldInfo& f : info.fields) {
            if (const auto value = writer.Write(f.kind->Name(), 0)) {
                values[f.name] = *value;
                variants[f.name] = 0;
            } else {
                const std::string kind = f.kind->Name();
                EXPECT_TRUE(kind.size() > 6 && kind.substr(kind.size() - 6) == " asset")
                    << f.name << " (" << kind << ") was given no value";
            }
        }
        const std::string file = "templates/" + className + ".json";
        runtime::GameObject* root = nullptr;
        for (int attempt = 0; attempt < 2; ++attempt) {
            files[file] = TemplateText(className, values, writer);
            reflect::Problems problems;
            // A template is read once per library: each attempt reads it under a name of its own.
            const std::string name = "templates/" + className + std::to_string(attempt) + ".json";
            files[name] = files[file];
            root = content.LoadTemplate(name, problems);
            ASSERT_NE(root, nullptr) << ::testing::PrintToString(problems.Lines()) << "\n" << files[file];
            bool again = false;
            for (const reflect::FieldInfo& f : info.fields) {
                const auto it = values.find(f.name);
                runtime::Component& loaded = *root->Components()[1];
                if (it != values.end() && variants[f.name] == 0 &&
                    f.kind->Get(f.access(loaded)).Text() == f.kind->Get(f.access(*fresh)).Text()) {
                    if (const auto other = writer.Write(f.kind->Name(), 1)) {
                        it->second = *other;
                        variants[f.name] = 1;
                        again = true;
                    }
                }
            }
            if (!again) {
                break;
            }
        }
        runtime::Component& original = *root->Components()[1];
        runtime::GameObject& copy = engine.Instantiate(*root);
        ASSERT_EQ(copy.Components().size(), root->Components().size());
        runtime::Component& made = *copy.Components()[1];
        EXPECT_EQ(&made.GetType(), &original.GetType());
        for (const reflect::FieldInfo& f : info.fields) {
            const std::string expected = f.kind->Get(f.access(original)).Text();
            EXPECT_EQ(f.kind->Get(f.access(made)).Text(), expected) << f.name;
            if (values.count(f.name) != 0) {
                EXPECT_NE(expected, f.kind->Get(f.access(*fresh)).Text())
                    << f.name << " was not given a value of its own";
                ++fieldsChecked;
            }
        }
        ++classesChecked;
        engine.Destroy(copy);
        engine.StepFrame();
    }
    // The walk reached the program's classes (only asset fields of kinds no bundled file has keep
    // their defaults, see above).
    EXPECT_GT(classesChecked, 50u);
    EXPECT_GT(fieldsChecked, 4 * classesChecked);
}

// A copy of a live object: designer fields as the original has them, run-time state as new.
TEST_F(ComponentCopyTest, ACopyOfALiveObjectStartsItsRunTimeStateFresh) {
    runtime::GameObject& player = engine.CreateObject("Player");
    auto& inventory = player.AddComponent<inventory::Inventory>();
    inventory.collectionNames = {"Main", "Quest"};
    auto& hotbar = player.AddComponent<inventory::Hotbar>();
    hotbar.slotCount = 3;
    hotbar.inventory = &inventory;
    auto& effect = player.AddComponent<render::ParticleSystem>();
    effect.Play();
    engine.StepFrame();

    runtime::GameObject& copy = engine.Instantiate(player);
    const auto* copiedBar = copy.GetComponent<inventory::Hotbar>();
    const auto* copiedInventory = copy.GetComponent<inventory::Inventory>();
    const auto* copiedEffect = copy.GetComponent<render::ParticleSystem>();
    ASSERT_NE(copiedBar, nullptr);
    ASSERT_NE(copiedInventory, nullptr);
    ASSERT_NE(copiedEffect, nullptr);
    EXPECT_EQ(copiedInventory->collectionNames, inventory.collectionNames);
    EXPECT_EQ(copiedBar->slotCount, 3);
    EXPECT_EQ(copiedBar->inventory.Get(), copiedInventory) << "a reference into the copy follows it";
    EXPECT_EQ(copiedBar->SlotCount(), 3);
    EXPECT_EQ(copiedEffect->PlayCount(), 0);
    EXPECT_EQ(effect.PlayCount(), 1);
}

}  // namespace
}  // namespace sorvi::app
