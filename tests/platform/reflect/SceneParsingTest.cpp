// Scenes parsed when first loaded: start-up only checks that the other scenes' files are there; a
// scene's name is read from the start of its file when first needed, and the file is read whole when
// the scene is first asked for. Its problems (or its being gone) surface then, with the same lines as
// a whole check gives, and the request is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "ReflectFixture.h"
#include "platform/reflect/SceneName.h"
#include "platform/storage/TempDir.h"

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

// A scene file gone (or changed) after its name was read is found at its load: the request is refused,
// naming the file, and each later request reads the file again. A changed file keeps the name read
// before.
TEST_F(SceneParsingTest, ASceneFileGoneAfterStartUpIsReportedAtItsLoad) {
    ASSERT_TRUE(Start()) << ::testing::PrintToString(problems.Lines());
    EXPECT_EQ(engine.GetScenes().IndexOf("Later"), 1);  // its name is read
    files.erase("scenes/Later.json");
    for (int request = 0; request < 2; ++request) {
        engine.GetScenes().LoadScene("Later");
        engine.StepFrame();
        EXPECT_EQ(engine.GetLoadedScene().GetName(), "Start");
    }
    const std::vector<std::string> lines = {
        "c/scenes/Later.json: (root): missing scene: file 'scenes/Later.json' not found",
        "Scene 'Later' couldn't be loaded: its file has problems",
    };
    errors.Expect({lines[0], lines[1], lines[0], lines[1]});
    files["scenes/Later.json"] = R"({"scene": "Renamed", "objects": [{"name": "Back"}]})";
    engine.GetScenes().LoadScene("Later");
    engine.StepFrame();
    EXPECT_EQ(engine.GetLoadedScene().GetName(), "Later");
    EXPECT_NE(engine.GetLoadedScene().FindPath("Back"), nullptr);
}

// A scene's name is read from the first bytes of its file; a name that comes after them (a long
// "objects" first) is found in the whole file.
TEST_F(SceneParsingTest, ANameAfterTheFirstBytesOfTheFileIsFound) {
    namespace fs = std::filesystem;
    const sorvi::testing::TempDir dir;
    std::string objects;
    for (int i = 0; i < 400; ++i) {
        objects += std::string(i == 0 ? "" : ", ") + R"({"name": "O)" + std::to_string(i) + "\"}";
    }
    files["scenes/Later.json"] = R"({"objects": [)" + objects + R"(], "scene": "Later"})";
    ASSERT_GT(files["scenes/Later.json"].find("\"scene\""), size_t{4096});
    for (const auto& [file, text] : files) {
        fs::create_directories((dir / file).parent_path());
        std::ofstream(dir / file, std::ios::binary) << text;
    }
    content.SetDirectory(dir.Path().string());
    ASSERT_TRUE(Start()) << ::testing::PrintToString(problems.Lines());
    engine.GetScenes().LoadScene("Later");
    engine.StepFrame();
    EXPECT_EQ(engine.GetLoadedScene().GetName(), "Later");
    EXPECT_NE(engine.GetLoadedScene().FindPath("O399"), nullptr);
}

// Start-up does not read the other scenes' files; it still refuses a build list naming a scene file
// that is not there.
TEST_F(SceneParsingTest, StartUpReportsAMissingSceneFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"scenes/Gone.json", "c/build.json: /scenes/1: missing scene: file 'scenes/Gone.json' not found"},
        {"../Later.json",
         "c/build.json: /scenes/1: missing scene: '../Later.json' is not a file name inside the content "
         "directory"},
    };
    for (const auto& [file, line] : cases) {
        files["build.json"] = std::string(R"({"scenes": ["scenes/Start.json", ")") + file + "\"]}";
        Problems found;
        EXPECT_FALSE(content.LoadBuildList("build.json", found, SceneParsing::WhenFirstLoaded)) << file;
        EXPECT_EQ(found.Lines(), std::vector<std::string>{line}) << file;
    }
}

// A scene's name is read when first needed: by a request by name that reaches it (names are read in
// build-index order) or by its first load. A name that is another scene's, or that cannot be read
// plainly, is then reported (as a whole check words it) and the request refused (by name, as one
// that no readable scene has); each later need reads it again. A name written with escapes is read by
// parsing the file.
TEST_F(SceneParsingTest, ANameIsReadAndCheckedWhenFirstNeeded) {
    struct Case {
        const char* name;
        const char* later;  // the text of scenes/Later.json; nullptr: gone after start-up
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"gone", nullptr, {"c/build.json: /scenes/1: missing scene: file 'scenes/Later.json' not found"}},
        {"clashing_name",
         R"({"scene": "Start", "objects": []})",
         {"c/build.json: /scenes/1: scene name 'Start' is also the name of /scenes/0; scene names must "
          "differ"}},
        {"no_name",
         R"({"objects": []})",
         {"c/scenes/Later.json: (root): missing \"scene\" (the scene's name)",
          "c/build.json: /scenes/1: scene 'scenes/Later.json' has problems (reported for its own file)"}},
        {"escaped_name", R"({"scene": "L\u0061ter", "objects": [{"name": "E"}]})", {}},
    };
    for (const Case& c : cases) {
        files["scenes/Later.json"] = c.later != nullptr ? c.later : "";
        ASSERT_TRUE(Start()) << c.name << ": " << ::testing::PrintToString(problems.Lines());
        if (c.later == nullptr) {
            files.erase("scenes/Later.json");
        }
        engine.GetScenes().LoadScene("Start");  // a name found before the scene: nothing else read
        engine.StepFrame();
        errors.ExpectNone();
        engine.GetScenes().LoadScene("Later");
        engine.StepFrame();
        if (c.lines.empty()) {
            EXPECT_EQ(engine.GetLoadedScene().GetName(), "Later") << c.name;
            EXPECT_NE(engine.GetLoadedScene().FindPath("E"), nullptr) << c.name;
            continue;
        }
        EXPECT_EQ(engine.GetLoadedScene().GetName(), "Start") << c.name;
        std::vector<std::string> byName = c.lines;
        byName.push_back(
            "Scene 'Later' couldn't be loaded: it is not among the build list's readable scenes");
        errors.Expect(byName);
        engine.GetScenes().LoadScene(1);
        engine.StepFrame();
        EXPECT_EQ(engine.GetLoadedScene().GetName(), "Start") << c.name;
        std::vector<std::string> byIndex = c.lines;
        byIndex.push_back("Scene with build index 1 couldn't be loaded: its file has problems");
        errors.Expect(byIndex);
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
