#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Captured.h"
#include "app/Registration.h"
#include "app/scenario/Runner.h"

namespace sorvi::app {
namespace {

// A content directory of its own under the system's temporary directory, removed afterwards.
class ValidateTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = std::filesystem::temp_directory_path() /
               ("sorvi-validate-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir / "scenes");
        std::filesystem::create_directories(mDir / "templates");
    }
    void TearDown() override { std::filesystem::remove_all(mDir); }

    void Write(const std::string& file, const std::string& text) { std::ofstream(mDir / file) << text; }

    int Validate(std::string& output) {
        const Played run = Capture(
            [&](std::FILE* out, std::FILE*) { return ValidateContent(mDir.string(), RegisterClasses, out); });
        output += run.out;
        return run.status;
    }

    std::filesystem::path mDir;
};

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
    EXPECT_NE(output.find("3 problems found"), std::string::npos)
        << output;  // with the build list's own line
}

TEST_F(ValidateTest, CleanContentExitsZero) {
    Write("build.json", R"({"scenes": ["scenes/A.json"]})");
    Write("scenes/A.json", R"({"scene": "A", "objects": [{"name": "Lantern"}]})");
    std::string output;
    EXPECT_EQ(Validate(output), kExitOk) << output;
}

TEST_F(ValidateTest, TheItemDatabaseIsCheckedWithTheScenes) {
    Write("build.json", R"({"scenes": ["scenes/A.json"]})");
    Write("scenes/A.json", R"({"scene": "A", "objects": [{"name": "Lantern"}]})");
    Write("items.json", R"({"definitions": [{"name": "Sword", "parent": "Blade"}]})");
    std::string output;
    EXPECT_EQ(Validate(output), kExitBadInput);
    EXPECT_NE(output.find(mDir.string() + "/items.json: /definitions/0/parent:"), std::string::npos) << output;
    EXPECT_NE(output.find("1 problem found"), std::string::npos) << output;

    Write("items.json", R"({"definitions": [{"name": "Sword"}], "currencies": [{"name": "Sorvi Coin"}]})");
    output.clear();
    EXPECT_EQ(Validate(output), kExitOk) << output;
}

TEST_F(ValidateTest, AMissingBuildListIsAProblem) {
    std::string output;
    EXPECT_EQ(Validate(output), kExitBadInput);
    EXPECT_NE(output.find("/build.json: (root): file 'build.json' not found"), std::string::npos) << output;
}

}  // namespace
}  // namespace sorvi::app
