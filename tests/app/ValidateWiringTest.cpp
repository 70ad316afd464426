#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Captured.h"
#include "app/Registration.h"
#include "app/ValidateWiring.h"
#include "app/scenario/Runner.h"

namespace sorvi::app {
namespace {

// A content folder of its own whose scene carries every tag and name the game looks up, unless a test
// leaves one out.
class ValidateWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir =
            std::filesystem::temp_directory_path() /
            ("sorvi-wiring-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir / "scenes");
        std::filesystem::create_directories(mDir / "templates");
        Write("build.json", R"({"scenes": ["scenes/A.json"]})");
    }
    void TearDown() override { std::filesystem::remove_all(mDir); }

    void Write(const std::string& file, const std::string& text) { std::ofstream(mDir / file) << text; }

    // Scene A: one object per looked-up tag and name but `without`, an object "Finders" placing each class
    // that looks one up (but those of `unplaced`), then `more` objects.
    void WriteScene(const std::string& without, const std::string& more = "",
                    const std::vector<std::string>& unplaced = {}) {
        std::string objects;
        std::set<std::string> finders;
        for (const LookUp& tag : kLookedUpTags) {
            if (tag.key != without) {
                objects += R"({"name": "T)" + tag.key + R"(", "tag": ")" + tag.key + R"("}, )";
            }
            finders.insert(tag.finders.begin(), tag.finders.end());
        }
        for (const LookUp& name : kLookedUpNames) {
            if (name.key != without) {
                objects += R"({"name": ")" + name.key + R"("}, )";
            }
            finders.insert(name.finders.begin(), name.finders.end());
        }
        std::string components;
        for (const std::string& finder : finders) {
            if (std::find(unplaced.begin(), unplaced.end(), finder) == unplaced.end()) {
                components +=
                    std::string(components.empty() ? "" : ", ") + R"({"class": ")" + finder + R"("})";
            }
        }
        objects += R"({"name": "Finders", "components": [)" + components + "]}, ";
        objects += more.empty() ? R"({"name": "Last"})" : more;
        Write("scenes/A.json", R"({"scene": "A", "objects": [)" + objects + "]}");
    }

    Played Validate(bool strict = false) {
        return Capture([&](std::FILE* out, std::FILE*) {
            return ValidateContent(mDir.string(), RegisterClasses, out, "build.json", strict);
        });
    }
    std::string Label(const std::string& file) const { return mDir.string() + "/" + file; }

    std::filesystem::path mDir;
};

TEST_F(ValidateWiringTest, FullyWiredContentHasNoWarning) {
    WriteScene("");
    const Played run = Validate(true);
    EXPECT_EQ(run.status, kExitOk) << run.out;
    EXPECT_EQ(run.out, "content in " + mDir.string() + " is valid\n");
}

TEST_F(ValidateWiringTest, ATagTheGameLooksUpThatNoObjectCarries) {
    WriteScene("Treasure");
    const Played run = Validate();
    EXPECT_EQ(run.status, kExitOk) << "warnings do not fail validate";
    EXPECT_EQ(run.out,
              "warning: " + Label("build.json") +
                  ": /scenes: no object of its scenes or their templates carries the tag \"Treasure\", "
                  "which the game finds objects by\n"
                  "content in " +
                  mDir.string() + " is valid (1 warning)\n");
    const Played strict = Validate(true);
    EXPECT_EQ(strict.status, kExitBadInput);
    EXPECT_NE(strict.out.find("1 warning found (--strict)"), std::string::npos) << strict.out;
}

TEST_F(ValidateWiringTest, ATagCarriedByATemplateTheScenesReachCounts) {
    // Enemy is carried two templates away: a field names Pack, which embeds Goblin.
    WriteScene("Enemy", R"({"name": "Lamp", "components": [{"class": "LanternKeeper",
                            "SparkTemplate": {"template": "templates/Pack.json"}}]})");
    Write("templates/Pack.json",
          R"({"name": "Pack", "children": [{"name": "G", "template": "templates/Goblin.json"}]})");
    Write("templates/Goblin.json",
          R"({"name": "Goblin", "tag": "Enemy", "components": [{"class": "Spark"}]})");
    const Played run = Validate(true);
    EXPECT_EQ(run.status, kExitOk) << run.out;
}

TEST_F(ValidateWiringTest, ANameTheGameLooksUpThatNoObjectHas) {
    WriteScene("PaddleTarget");
    const Played run = Validate();
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_NE(run.out.find("warning: " + Label("build.json") +
                           ": /scenes: no object of its scenes or their templates is named \"PaddleTarget\", "
                           "which the game finds an object by\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("(1 warning)"), std::string::npos) << run.out;
}

TEST_F(ValidateWiringTest, ATemplateNeverReferenced) {
    WriteScene("", R"({"name": "Lamp", "components": [{"class": "LanternKeeper",
                       "SparkTemplate": {"template": "templates/Used.json"}}]})");
    Write("templates/Used.json", R"({"name": "Used", "components": [{"class": "Spark"}]})");
    Write("templates/Loose.json",
          R"({"name": "Loose", "children": [{"name": "In", "template": "templates/Inner.json"}]})");
    // Named only by a template nothing names: as loose as that one.
    Write("templates/Inner.json", R"({"name": "Inner"})");
    const Played run = Validate();
    EXPECT_EQ(run.status, kExitOk);
    const std::string loose =
        ": (root): no scene of a build list names this template, directly or through another "
        "template, and no scenario spawns it\n";
    EXPECT_EQ(run.out, "warning: " + Label("templates/Inner.json") + loose +
                           "warning: " + Label("templates/Loose.json") + loose + "content in " +
                           mDir.string() + " is valid (2 warnings)\n");

    // A scene of another build list at the top of the folder (the toy scenes') names it: referenced.
    Write("examples.json", R"({"scenes": ["scenes/B.json"]})");
    Write("scenes/B.json",
          R"({"scene": "B", "objects": [{"name": "L", "template": "templates/Loose.json"}]})");
    const Played both = Validate(true);
    EXPECT_EQ(both.status, kExitOk) << both.out;
}

// A build list needs a looked-up tag or name only where it places a class that looks it up (the toy
// scenes hold no dungeon run, so no "Treasure"); a finder placed through a template counts.
TEST_F(ValidateWiringTest, AKeyIsNeededWhereAClassThatLooksItUpIsPlaced) {
    std::vector<LookUp> keys = kLookedUpTags;
    keys.insert(keys.end(), kLookedUpNames.begin(), kLookedUpNames.end());
    for (const LookUp& key : keys) {
        SCOPED_TRACE(key.key);
        WriteScene(key.key, "", key.finders);
        const Played unplaced = Validate(true);
        EXPECT_EQ(unplaced.status, kExitOk) << unplaced.out;

        WriteScene(key.key);
        const Played placed = Validate();
        EXPECT_NE(placed.out.find("\"" + key.key + "\", which the game finds"), std::string::npos)
            << placed.out;
        EXPECT_NE(placed.out.find("(1 warning)"), std::string::npos) << placed.out;
    }

    // The dungeon run two templates away from the scene still looks "Treasure" up.
    WriteScene("Treasure",
               R"({"name": "Lamp", "components": [{"class": "LanternKeeper",
                   "SparkTemplate": {"template": "templates/Pack.json"}}]})",
               {"DungeonSystem"});
    Write("templates/Pack.json",
          R"({"name": "Pack", "children": [{"name": "R", "template": "templates/Run.json"}]})");
    Write("templates/Run.json", R"({"name": "Run", "components": [{"class": "DungeonSystem"}]})");
    const Played deep = Validate();
    EXPECT_NE(deep.out.find("carries the tag \"Treasure\""), std::string::npos) << deep.out;
    EXPECT_NE(deep.out.find("(1 warning)"), std::string::npos) << deep.out;
}

// A template only a scenario's `spawn` copies (at any depth of scenarios/) is referenced, and so is what
// it names; a `spawn` in a comment or in a quoted text is not.
TEST_F(ValidateWiringTest, ATemplateAScenarioSpawnsIsReferenced) {
    WriteScene("");
    Write("templates/Loose.json",
          R"({"name": "Loose", "children": [{"name": "In", "template": "templates/Inner.json"}]})");
    Write("templates/Inner.json", R"({"name": "Inner"})");
    Write("templates/Other.json", R"({"name": "Other"})");
    std::filesystem::create_directories(mDir / "scenarios" / "toys");
    Write("scenarios/toys/copies.txt",
          "wait 1\n"
          "spawn templates/Loose.json at (0, 0, 0) as X   # spawn templates/Other.json\n"
          "# spawn templates/Other.json\n"
          "expect log \"spawn templates/Other.json\"\n");
    const Played run = Validate();
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_EQ(run.out, "warning: " + Label("templates/Other.json") +
                           ": (root): no scene of a build list names this template, directly or through "
                           "another template, and no scenario spawns it\n"
                           "content in " +
                           mDir.string() + " is valid (1 warning)\n");
}

// A binding to a method its class does not declare is no loose end but an error: the scene is refused,
// with the file and the JSON path of the method, so a run never starts with it.
TEST_F(ValidateWiringTest, AnEventNamingAMethodNoClassHas) {
    WriteScene("", R"({"name": "Lamp", "components": [{"class": "LanternKeeper"}]},
                     {"name": "Btn", "components": [{"class": "PushButton",
                      "onClick": [{"object": "Lamp", "component": "LanternKeeper", "method": "Nyalakan"}]}]})");
    const Played run = Validate();
    EXPECT_EQ(run.status, kExitBadInput);
    const size_t btn = kLookedUpTags.size() + kLookedUpNames.size() + 2;
    EXPECT_NE(
        run.out.find(Label("scenes/A.json") + ": /objects/" + std::to_string(btn) +
                     "/components/0/onClick/0/method: class LanternKeeper has no public method 'Nyalakan'"),
        std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("warning: "), std::string::npos) << "refused content is not looked at for wiring";
}

}  // namespace
}  // namespace sorvi::app
