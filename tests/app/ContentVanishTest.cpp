// A content file that vanishes after `sorvi validate` passed it. A file the start needs (a scene file
// of the build list, a data file it names) makes the run refuse to start, naming the file and why, and
// play nothing. A scene the run has not yet loaded, and its templates and assets, are read whole when
// that scene is first loaded: the load is then refused, naming the file, and the game goes on in its
// scene. Once a scene has been loaded, it is in memory and its files vanishing no longer matters.

#include <gtest/gtest.h>
#include <algorithm>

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

INSTANTIATE_TEST_SUITE_P(Files, VanishedBeforeTheRunTest, ::testing::Values("scenes/Map1.json", "items.json"),
                         [](const auto& info) { return fs::path(info.param).stem().string(); });

// A file gone before its scene's first load, and why the load is refused: a scene file is read for its
// name only when first needed, so a scene file gone leaves no scene of that name.
struct Vanished {
    const char* file;
    const char* refusal;
};

class VanishedBeforeTheSceneTest : public ContentVanishTest,
                                   public ::testing::WithParamInterface<Vanished> {};

TEST_P(VanishedBeforeTheSceneTest, RefusesTheSceneNamingTheFile) {
    std::FILE* out = std::tmpfile();
    Session session(Options(), out, RegisterClasses);
    std::vector<std::string> problems;
    ASSERT_TRUE(session.Start(problems));
    const std::string before = session.GetEngine().GetLoadedScene().GetName();
    fs::remove(fs::path(Content()) / GetParam().file);
    {
        const runtime::Engine::Scope scope(session.GetEngine());
        session.GetEngine().GetScenes().LoadScene("Map1");
        session.GetEngine().StepFrame();
    }
    EXPECT_EQ(session.GetEngine().GetLoadedScene().GetName(), before);
    const auto& lines = session.GetEngine().GetLog().Lines();
    const std::string missing = std::string("file '") + GetParam().file + "' not found";
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const runtime::LogLine& line) {
        return line.text.find(missing) != std::string::npos;
    })) << missing;
    const std::string refused = std::string("Scene 'Map1' couldn't be loaded: ") + GetParam().refusal;
    EXPECT_TRUE(session.GetEngine().GetLog().Contains(refused)) << refused;
    session.End();
    std::fclose(out);
}

INSTANTIATE_TEST_SUITE_P(Files, VanishedBeforeTheSceneTest,
                         ::testing::Values(Vanished{"scenes/Map1.json",
                                                    "it is not among the build list's readable scenes"},
                                           Vanished{"templates/Arrow.json", "its file has problems"},
                                           Vanished{"assets/PlayerAnimator.json", "its file has problems"}),
                         [](const auto& info) { return fs::path(info.param.file).stem().string(); });

TEST_F(ContentVanishTest, ARunningGameGoesOnWhenItsFilesVanish) {
    std::FILE* out = std::tmpfile();
    SessionOptions options = Options();
    options.buildList = "examples.json";  // the arena's two enemies
    Session session(options, out, RegisterClasses);
    std::vector<std::string> problems;
    ASSERT_TRUE(session.Start(problems));
    CommandTable table;
    AddBuiltinCommands(table);
    auto run = [&](const char* text) {
        auto script = ParseScript(text, "t.txt", table, session.GetRegistry(), problems);
        ASSERT_TRUE(script.has_value());
        for (ScriptLine& line : *script) {
            const runtime::Engine::Scope scope(session.GetEngine());
            EXPECT_EQ(line.command->Run(session).kind, Outcome::Kind::Ok) << line.text;
        }
    };
    run("load Map1\nwait 1\nload Arena\nwait 1\n");  // both in memory now
    fs::remove_all(Content());
    run("load Map1\nwait 1\nload Arena\nwait 1\nexpect count Enemy 2\n");
    session.End();
    std::fclose(out);
}

}  // namespace
}  // namespace sorvi::app
