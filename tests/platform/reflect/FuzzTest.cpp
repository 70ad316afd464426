/*
 * Feeds damaged JSON to the content loader and checks that it is either refused with a reported
 * problem or gives a scene that can be played. Mutate damages one of two valid seeds, a scene or
 * the template it uses, with numbers from a single Lcg. Each round builds its own engine, registry
 * and in-memory files, so only the generator and the count of refusals pass from one round to the
 * next. A second test feeds extreme nesting and expects an error line.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "ReflectFixture.h"
#include "common/ErrorLines.h"

namespace sorvi::reflect::testing {
namespace {

// The seed must load unmodified, because in a third of the rounds it is the template that gets
// damaged. It uses the template twice, as the Prefab of H and as the source of Copy, so damage
// there is reached from both.
const char* kSeedScene = R"({"scene": "S", "objects": [
  {"name": "A", "tag": "Enemy", "layer": 2, "transform": {"position": [1, 2, 3], "euler": [0, 90, 0]},
   "components": [{"class": "Target", "Hits": 4}], "children": [{"name": "C", "components": [{"class": "Target"}]}]},
  {"name": "H", "components": [{"class": "Holder", "Count": 3, "Curve": "OutQuad", "V3": [1, 2, 3],
     "Slots": [{"Category": "x", "Anchor": {"object": "A/C"}}], "Aims": [{"object": "A", "component": "Target"}],
     "Loot": [{"value": "k", "weight": 1}], "Prefab": {"template": "templates/T.json"},
     "OnUse": [{"object": "A", "component": "Target", "method": "Add", "argument": 2}]}]},
  {"name": "Copy", "template": "templates/T.json"}]})";

// The reference "T/I" starts at the template's own root T, not at a scene object.
const char* kSeedTemplate = R"({"name": "T", "components": [{"class": "Holder", "Other": {"object": "T/I"}}],
  "children": [{"name": "I", "components": [{"class": "Target"}]}]})";

// A small deterministic generator, so a failing mutation can be replayed.
struct Lcg {
    uint64_t state;
    // The multiplication wraps modulo 2^64, which is defined for unsigned types. The shift keeps
    // the upper 31 bits, since the low bits of such a generator repeat with short periods.
    uint32_t Next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state >> 33);
    }
};

std::string Mutate(std::string text, Lcg& rng) {
    // The array also holds the terminating zero, hence the "sizeof kBytes - 1" below: a zero byte
    // is never drawn.
    static const char kBytes[] = "{}[]\",:0-1.e/ \\ntfa\x7f\xff";
    const int edits = 1 + static_cast<int>(rng.Next() % 4);
    // An erase or a cut at position 0 can empty the text, and the next modulo by its size would
    // then divide by zero.
    for (int e = 0; e < edits && !text.empty(); ++e) {
        const size_t at = rng.Next() % text.size();
        switch (rng.Next() % 4) {
            case 0:
                text[at] = kBytes[rng.Next() % (sizeof kBytes - 1)];
                break;
            case 1:
                // Asks for 1 to 8 bytes; erase stops at the end of the text if fewer remain.
                text.erase(at, 1 + rng.Next() % 8);
                break;
            case 2:
                text.insert(at, 1, kBytes[rng.Next() % (sizeof kBytes - 1)]);
                break;
            default:
                text.resize(at);
                break;
        }
    }
    return text;
}

TEST(FuzzTest, MutatedScenesAndTemplatesNeverCrashTheLoader) {
    Lcg rng{12345};
    int refused = 0;
    for (int i = 0; i < 1500; ++i) {
        runtime::Engine engine;
        RegisterTestClasses(engine.GetService<Registry>());
        auto& content = engine.GetService<ContentLibrary>();
        // Exactly one file is damaged per round: the template when i is divisible by 3 (500
        // rounds), otherwise the scene (1000 rounds). The generator is not reseeded, so replaying
        // round i means running the loop from 0.
        std::map<std::string, std::string> files = {
            {"scenes/S.json", i % 3 == 0 ? std::string(kSeedScene) : Mutate(kSeedScene, rng)},
            {"templates/T.json", i % 3 == 0 ? Mutate(kSeedTemplate, rng) : std::string(kSeedTemplate)},
            {"build.json", R"({"scenes": ["scenes/S.json"]})"},
        };
        content.SetReader(
            [&files](const std::string& f) -> std::optional<std::string> {
                auto it = files.find(f);
                return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
            },
            "c");
        Problems problems;
        if (content.LoadBuildList("build.json", problems) && content.InstallBuildList()) {
            EXPECT_TRUE(problems.Empty());
            // Damaged text can still be valid, so accepted content is also run and its roots
            // instantiated, to catch faults that show only after loading.
            engine.GetScenes().LoadScene(0);
            engine.RunFrames(2);
            for (runtime::GameObject* root : engine.GetLoadedScene().RootObjects()) {
                engine.Instantiate(*root);
            }
            engine.StepFrame();
        } else {
            EXPECT_FALSE(problems.Empty()) << "refused without a reason, mutation " << i;
            ++refused;
        }
    }
    EXPECT_GT(refused, 100);  // the mutations do reach the checks
}

TEST(FuzzTest, DeepNestingIsRefusedNotOverflowed) {
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    RegisterTestClasses(engine.GetService<Registry>());
    auto& content = engine.GetService<ContentLibrary>();
    std::string deep;
    for (int i = 0; i < 5000; ++i) {
        deep += R"({"name": "n", "children": [)";
    }
    deep += R"({"name": "leaf"})";
    for (int i = 0; i < 5000; ++i) {
        deep += "]}";
    }
    // With 5000 objects around the leaf the text is far beyond the limit of 64 levels named in the
    // expected message.
    const std::string scene = R"({"scene": "S", "objects": [)" + deep + "]}";
    content.SetReader([&](const std::string&) -> std::optional<std::string> { return scene; }, "c");
    Problems problems;
    EXPECT_EQ(content.LoadScene("s.json", problems), nullptr);
    ASSERT_FALSE(problems.Empty());
    EXPECT_NE(problems.Lines()[0].find("nested more than 64 levels deep"), std::string::npos)
        << problems.Lines()[0];
}

}  // namespace
}  // namespace sorvi::reflect::testing
