// Scenes parsed when first loaded: start-up reads only the other scenes' files and names; a scene's
// problems surface, with the same lines as a whole check gives, when it is first asked for, and the
// request is refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ReflectFixture.h"
#include "platform/reflect/SceneName.h"

namespace sorvi::reflect::testing {
namespace {

class SceneParsingTest : public ReflectTest {
protected:
    SceneParsingTest() {
        files["scenes/Start.json"] = R"({"scene": "Start", "objects": [{"name": "First"}]})";
        files["scenes/Later.json"] = R"({"scene": "Later", "objects": [{"name": "H", "components": [
            {"class": "Holder", "Prefab": {"template": "templates/T.json"}}]}]})";
        files["templates/T.json"] = R"({"name": "T", "components": [{"class": "Target"}]})";
        files["scenes/Bad.json"] =
            R"({"scene": "Bad", "objects": [{"name": "A", "components": [{"class": "Nope"}]}]})";
        files["build.json"] =
            R"({"scenes": ["scenes/Start.json", "scenes/Later.json", "scenes/Bad.json"], "start": 0})";
    }
    bool Start() {
        if (!content.LoadBuildList("build.json", problems, SceneParsing::WhenFirstLoaded) ||
            !content.InstallBuildList()) {
            return false;
        }
        engine.GetScenes().LoadScene(content.StartIndex());
        engine.StepFrame();
        return true;
    }
};

TEST_F(SceneParsingTest, AnotherSceneAndItsTemplatesAreParsedOnItsFirstLoad) {
    ASSERT_TRUE(Start()) << ::testing::PrintToString(problems.Lines());
    EXPECT_EQ(engine.GetLoadedScene().GetName(), "Start");
    EXPECT_TRUE(engine.GetTemplateStore().Objects().empty()) << "the later scene's template was read";
    files.clear();  // the texts of the build list's scenes were read at start
    files["templates/T.json"] = R"({"name": "T", "components": [{"class": "Target"}]})";
    engine.GetScenes().LoadScene("Later");
    engine.StepFrame();
    EXPECT_EQ(engine.GetLoadedScene().GetName(), "Later");
    ASSERT_NE(engine.GetLoadedScene().FindPath("H"), nullptr);
    EXPECT_NE(Object("H").GetComponent<Holder>()->Prefab.Get(), nullptr);
    engine.GetScenes().LoadScene(0);  // parsed once: loading again is the same
    engine.StepFrame();
    engine.GetScenes().LoadScene(1);
    engine.StepFrame();
    EXPECT_NE(engine.GetLoadedScene().FindPath("H"), nullptr);
}

// A broken scene that start-up did not parse: each request for it writes the file's problems, as
// `sorvi validate` words them, and refuses the load; the current scene goes on.
TEST_F(SceneParsingTest, ABrokenSceneIsReportedAndRefusedOnEachRequest) {
    ASSERT_TRUE(Start()) << ::testing::PrintToString(problems.Lines());
    const std::vector<std::string> lines = {
        "c/scenes/Bad.json: /objects/0/components/0/class: unknown class 'Nope'",
        "Scene 'Bad' couldn't be loaded: its file has problems",
    };
    engine.GetScenes().LoadScene("Bad");
    engine.StepFrame();
    EXPECT_EQ(engine.GetLoadedScene().GetName(), "Start");
    EXPECT_NE(engine.GetLoadedScene().FindPath("First"), nullptr);
    EXPECT_EQ(engine.GetScenes().LoadSceneAsync(2), nullptr);
    engine.GetScenes().LoadScene(2);
    engine.StepFrame();
    EXPECT_EQ(engine.GetLoadedScene().GetName(), "Start");
    errors.Expect({lines[0], lines[1], lines[0], lines[1], lines[0], lines[1]});
}

// What start-up still finds in the scenes it does not parse: a missing file and a clash of names; a
// scene whose name cannot be read plainly is parsed at once, so its problems are found at start too.
TEST_F(SceneParsingTest, StartUpReportsMissingFilesClashingNamesAndUnreadableNames) {
    struct Case {
        const char* name;
        const char* later;  // the text of scenes/Later.json, or nullptr for none
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"missing", nullptr, {"c/build.json: /scenes/1: missing scene: file 'scenes/Later.json' not found"}},
        {"clashing_name",
         R"({"scene": "Start", "objects": []})",
         {"c/build.json: /scenes/1: scene name 'Start' is also the name of /scenes/0; scene names must "
          "differ"}},
        {"no_name",
         R"({"objects": []})",
         {"c/scenes/Later.json: (root): missing \"scene\" (the scene's name)",
          "c/build.json: /scenes/1: scene 'scenes/Later.json' has problems (reported for its own file)"}},
    };
    for (const Case& c : cases) {
        Problems found;
        files.erase("scenes/Later.json");
        if (c.later != nullptr) {
            files["scenes/Later.json"] = c.later;
        }
        EXPECT_FALSE(content.LoadBuildList("build.json", found, SceneParsing::WhenFirstLoaded)) << c.name;
        EXPECT_EQ(found.Lines(), c.lines) << c.name;
    }
}

// With a start index that is not sound there is no start scene to single out: every scene is parsed,
// and the problems are those of a whole check.
TEST_F(SceneParsingTest, AnUnsoundStartIndexParsesEveryScene) {
    files["build.json"] = R"({"scenes": ["scenes/Start.json", "scenes/Bad.json"], "start": 5})";
    EXPECT_FALSE(content.LoadBuildList("build.json", problems, SceneParsing::WhenFirstLoaded));
    const std::vector<std::string> expected = {
        "c/scenes/Bad.json: /objects/0/components/0/class: unknown class 'Nope'",
        "c/build.json: /scenes/1: scene 'scenes/Bad.json' has problems (reported for its own file)",
        "c/build.json: /start: build index 5 is outside the 2 scenes",
    };
    EXPECT_EQ(problems.Lines(), expected);
}

TEST(PeekSceneName, ReadsOnlyAPlainTopLevelName) {
    struct Case {
        const char* text;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {R"({"scene": "Map1", "objects": []})", "Map1"},
        {" \n{\t\"scene\" :\"A b\"}", "A b"},
        {R"({"objects": [{"name": "x\"}", "scene": "No"}, [1, {"a": "]"}]], "scene": "Late"})", "Late"},
        {R"({"objects": [{"scene": "Nested"}]})", std::nullopt},
        {R"({"scene": "Esc\u0041ped"})", std::nullopt},
        {R"({"sc\u0065ne": "A"})", std::nullopt},
        {R"({"scene": ""})", std::nullopt},
        {R"({"scene": 5})", std::nullopt},
        {R"(["scene", "A"])", std::nullopt},
        {R"({"objects": [)", std::nullopt},
        {R"({"scene": "Unclosed)", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PeekSceneName(c.text), c.name) << c.text;
    }
}

}  // namespace
}  // namespace sorvi::reflect::testing
