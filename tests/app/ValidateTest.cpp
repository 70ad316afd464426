/*
 * Writes small content folders to disk, runs ValidateContent over them and checks the exit status
 * together with the printed problems. Each test fills its own folder through Write, then calls
 * Validate, which captures the printed text and hands back the status. Several tests then replace
 * a file and validate again in the same folder, to tie a problem to that one file. Problems are
 * looked for by file label and JSON path, and the printed count shows that nothing else was
 * reported.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "Captured.h"
#include "app/Registration.h"
#include "app/scenario/Runner.h"

namespace sorvi::app {
namespace {

// A content directory of its own under the system's temporary directory, removed afterwards.
class ValidateTest : public ::testing::Test {
protected:
    // The folder is named after the running test, so tests of this fixture do not share one.
    void SetUp() override {
        mDir = std::filesystem::temp_directory_path() /
               ("sorvi-validate-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run may have left behind if it ended before TearDown.
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir / "scenes");
        std::filesystem::create_directories(mDir / "templates");
    }
    void TearDown() override { std::filesystem::remove_all(mDir); }

    // Replaces the file if it exists. The stream is a temporary, so the file is closed and
    // complete when the statement ends. It creates no folders: a test writing outside scenes and
    // templates must make the folder first, or nothing is written.
    void Write(const std::string& file, const std::string& text) { std::ofstream(mDir / file) << text; }

    // Appends to the output rather than replacing it, so a test that validates twice clears the
    // string in between. Only the out stream is handed on, so problems are expected there.
    int Validate(std::string& output) {
        const Played run = Capture(
            [&](std::FILE* out, std::FILE*) { return ValidateContent(mDir.string(), RegisterClasses, out); });
        output += run.out;
        return run.status;
    }

    std::filesystem::path mDir;
};

// Both the unknown class and the wrongly typed field must show up in one run: checking goes on
// after the first problem.
TEST_F(ValidateTest, ReportsEveryProblemOfEveryFileAndExitsTwo) {
    Write("build.json", R"({"scenes": ["scenes/A.json"]})");
    Write("scenes/A.json",
          R"({"scene": "A", "objects": [{"name": "Lantern", "components": [{"class": "Lamp"}]}]})");
    // Named by nothing, still checked.
    Write("templates/Loose.json",
          R"({"name": "Loose", "components": [{"class": "Spark", "Brightness": "high"}]})");
    std::string output;
    EXPECT_EQ(Validate(output), kExitBadInput);
    const std::string dir = mDir.string();
    EXPECT_NE(output.find(dir + "/scenes/A.json: /objects/0/components/0/class: unknown class 'Lamp'"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find(
                  dir + "/templates/Loose.json: /components/0/Brightness: expected a number, found a string"),
              std::string::npos)
        << output;
    // The build list's note that it names a refused scene is printed, not counted.
    EXPECT_NE(
        output.find(dir + "/build.json: /scenes/0: scene 'scenes/A.json' has problems (reported for its own "
                          "file)"),
        std::string::npos)
        << output;
    EXPECT_NE(output.find("2 problems found"), std::string::npos) << output;
}

// The templates folder exists but is empty here, which is no problem.
TEST_F(ValidateTest, CleanContentExitsZero) {
    Write("build.json", R"({"scenes": ["scenes/A.json"]})");
    Write("scenes/A.json", R"({"scene": "A", "objects": [{"name": "Lantern"}]})");
    std::string output;
    EXPECT_EQ(Validate(output), kExitOk) << output;
}

TEST_F(ValidateTest, TheItemDatabaseIsCheckedWithTheScenes) {
    Write("build.json", R"({"scenes": ["scenes/A.json"], "items": "items.json"})");
    Write("scenes/A.json", R"({"scene": "A", "objects": [{"name": "Lantern"}]})");
    // No definition is called "Blade", so the parent of "Sword" leads nowhere.
    Write("items.json", R"({"definitions": [{"name": "Sword", "parent": "Blade"}]})");
    std::string output;
    EXPECT_EQ(Validate(output), kExitBadInput);
    EXPECT_NE(output.find(mDir.string() + "/items.json: /definitions/0/parent:"), std::string::npos)
        << output;
    EXPECT_NE(output.find("1 problem found"), std::string::npos) << output;

    // Only the items file changes, so the clean result shows that the refusal above came from it
    // alone.
    Write("items.json", R"({"definitions": [{"name": "Sword"}], "currencies": [{"name": "Sorvi Coin"}]})");
    output.clear();
    EXPECT_EQ(Validate(output), kExitOk) << output;
}

// Every data file goes through the one reader: a number beyond a double, a repeated key and nesting
// past the limit are one problem each, with file and place, whichever file they are in.
TEST_F(ValidateTest, EveryKindOfDataFileSharesTheReadersRules) {
    std::filesystem::create_directories(mDir / "assets");
    std::filesystem::create_directories(mDir / "quests");
    // The outer object is level 1 and the array at /data level 2, so each "/0" adds one more. With
    // 63 of them the pointer names level 65, the first past the limit of 64, and the problem is
    // expected there rather than at the innermost of the 70 arrays.
    const std::string deep = std::string(70, '[') + std::string(70, ']');
    std::string deepPointer = "/data";
    for (int i = 0; i < 63; ++i) {
        deepPointer += "/0";
    }
    struct Case {
        const char* file;
        std::string text;
        std::string line;  // the one problem, after "<dir>/"
    };
    // Where a line and column are expected, they point at the offending character counted from 1:
    // in the scene, 1e999 starts at column 72. A repeated key is expected with its path alone.
    const Case cases[] = {
        {"scenes/A.json",
         R"({"scene": "A", "objects": [{"name": "L", "transform": {"position": [0, 1e999, 0]}}]})",
         "scenes/A.json:1:72: /objects/0/transform/position/1: the number 1e999 is outside the range of a "
         "double"},
        {"templates/T.json", R"({"name": "T", "tag": "A", "tag": "B"})",
         "templates/T.json: /tag: the key \"tag\" appears twice in one object; keep one"},
        {"assets/C.json", R"({"kind": "chimes", "data": )" + deep + "}",
         "assets/C.json:1:91: " + deepPointer + ": nested more than 64 levels deep"},
        {"build.json",
         R"({"scenes": ["scenes/A.json"], "start": 1e999, "items": "items.json", "quests": ["quests/Q.json"]})",
         "build.json:1:40: /start: the number 1e999 is outside the range of a double"},
        {"items.json", R"({"currencies": [{"name": "Gem"}], "currencies": []})",
         "items.json: /currencies: the key \"currencies\" appears twice in one object; keep one"},
        {"quests/Q.json", R"({"quests": [{"id": "Q", "counters": [{"message": "m", "target": -1e999}]}]})",
         "quests/Q.json:1:65: /quests/0/counters/0/target: the number -1e999 is outside the range of a "
         "double"},
    };
    // A valid version of each file the cases break. The folder must pass with these first, so that
    // a later problem can only come from the one file replaced.
    const std::map<std::string, std::string> good = {
        {"scenes/A.json", R"({"scene": "A", "objects": [{"name": "L"}]})"},
        {"templates/T.json", R"({"name": "T"})"},
        {"assets/C.json", R"({"kind": "chimes", "data": ["Ding"]})"},
        {"build.json",
         R"({"scenes": ["scenes/A.json"], "items": "items.json", "quests": ["quests/Q.json"]})"},
        {"items.json", R"({"currencies": [{"name": "Gem"}]})"},
        {"quests/Q.json", R"({"quests": [{"id": "Q", "counters": [{"message": "m", "target": 1}]}]})"},
    };
    for (const auto& [file, text] : good) {
        Write(file, text);
    }
    std::string output;
    ASSERT_EQ(Validate(output), kExitOk) << output;
    for (const Case& c : cases) {
        Write(c.file, c.text);
        output.clear();
        EXPECT_EQ(Validate(output), kExitBadInput) << c.file;
        // The closing newline makes the message match to its end, so extra text after it would
        // fail.
        EXPECT_NE(output.find(mDir.string() + "/" + c.line + "\n"), std::string::npos) << output;
        // With the newline in front, the count must start its line, so a count such as 11 cannot
        // match.
        EXPECT_NE(output.find("\n1 problem found"), std::string::npos) << output;
        // Puts the valid file back; otherwise its problem would be counted again in the next case.
        Write(c.file, good.at(c.file));
    }
}

// SetUp creates folders but no build list, so validating at once meets the missing file. The
// problem is placed at "(root)", there being no JSON to point into.
TEST_F(ValidateTest, AMissingBuildListIsAProblem) {
    std::string output;
    EXPECT_EQ(Validate(output), kExitBadInput);
    EXPECT_NE(output.find("/build.json: (root): file 'build.json' not found"), std::string::npos) << output;
}

}  // namespace
}  // namespace sorvi::app
