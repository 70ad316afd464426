// A content file that vanishes after `sorvi validate` passed it: the run that would load it refuses
// to start, naming the file and why, and plays nothing; once a run has started, its content is in
// memory and a file vanishing no longer matters.

#include <gtest/gtest.h>

#include <filesystem>

#include "Captured.h"
#include "app/Registration.h"
#include "app/scenario/Runner.h"
#include "app/scenario/Script.h"
#include "app/scenario/Session.h"
#include "platform/storage/TempDir.h"

namespace sorvi::app {
namespace {

namespace fs = std::filesystem;

// A copy of the bundled content that passed validation.
class ContentVanishTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(SORVI_CONTENT_DIR, Content(), fs::copy_options::recursive);
        const Played validated = Capture(
            [&](std::FILE* out, std::FILE*) { return ValidateContent(Content(), RegisterClasses, out); });
        ASSERT_EQ(validated.status, kExitOk) << validated.out;
    }
    std::string Content() const { return (mDir / "content").string(); }
    SessionOptions Options() const {
        SessionOptions options;
        options.contentDir = Content();
        options.saveDir = (mDir / "saves").string();
        options.quiet = true;
        return options;
    }

    testing::TempDir mDir;
};

class VanishedBeforeTheRunTest : public ContentVanishTest,
                                 public ::testing::WithParamInterface<const char*> {};

TEST_P(VanishedBeforeTheRunTest, RefusesToStartNamingTheFile) {
    fs::remove(fs::path(Content()) / GetParam());
    CommandTable table;
    AddBuiltinCommands(table);
    const Played played = Capture([&](std::FILE* out, std::FILE* err) {
        return RunScenarioText("frames 1\n", "t.txt", Options(), table, RegisterClasses, out, err);
    });
    EXPECT_EQ(played.status, kExitBadInput);
    EXPECT_NE(played.err.find(std::string("file '") + GetParam() + "' not found"), std::string::npos)
        << played.err;
    EXPECT_EQ(played.out.find("frames"), std::string::npos) << "nothing half-loaded plays: " << played.out;
    EXPECT_FALSE(fs::exists(mDir / "saves" / "sorvi.db.broken-1"));
}

INSTANTIATE_TEST_SUITE_P(Files, VanishedBeforeTheRunTest,
                         ::testing::Values("scenes/Map1.json", "templates/Arrow.json", "items.json",
                                           "assets/PlayerAnimator.json"),
                         [](const auto& info) { return fs::path(info.param).stem().string(); });

TEST_F(ContentVanishTest, ARunningGameGoesOnWhenItsFilesVanish) {
    std::FILE* out = std::tmpfile();
    SessionOptions options = Options();
    options.buildList = "examples.json";  // the arena's two enemies
    Session session(options, out, RegisterClasses);
    std::vector<std::string> problems;
    ASSERT_TRUE(session.Start(problems));
    fs::remove_all(Content());
    CommandTable table;
    AddBuiltinCommands(table);
    auto script = ParseScript("load Map1\nwait 1\nload Arena\nwait 1\nexpect count Enemy 2\n", "t.txt", table,
                              session.GetRegistry(), problems);
    ASSERT_TRUE(script.has_value());
    for (ScriptLine& line : *script) {
        const runtime::Engine::Scope scope(session.GetEngine());
        EXPECT_EQ(line.command->Run(session).kind, Outcome::Kind::Ok) << line.text;
    }
    session.End();
    std::fclose(out);
}

}  // namespace
}  // namespace sorvi::app
