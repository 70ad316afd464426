/*
 * Plays each bundled scenario alone in SetUp and keeps the printed text as the reference for both
 * tests. Player wraps one play with its own command table and output files, and gives its text
 * only through Finish, which ends the play, so it can be called once. PlayAlone drives a Player
 * from start to end, and the thread test runs it on each thread so that no Player is shared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BundledContent.h"
#include "Captured.h"
#include "app/Registration.h"
#include "app/scenario/Runner.h"
#include "platform/reflect/TextFile.h"

// Engines share nothing: a bundled scenario prints the same bytes alone, interleaved line by line
// with a second copy of itself on the same thread, and on several threads at once.

namespace sorvi::app {
namespace {

namespace fs = std::filesystem;

// One play of a scenario with its own output and its own empty (temporary) save folder, which every
// line names as "<save-dir>".
class Player {
public:
    Player(const std::string& text, const std::string& file) : mOut(std::tmpfile()), mErr(std::tmpfile()) {
        AddBuiltinCommands(mTable);
        SessionOptions options;
        options.contentDir = SORVI_CONTENT_DIR;
        options.buildList = BuildListFor(file);
        mPlay = std::make_unique<ScenarioPlay>(text, file, options, mTable, RegisterClasses, mOut, mErr);
    }

    ScenarioPlay& Play() { return *mPlay; }
    // Ends the program and gives what it printed.
    std::string Finish() {
        // The status is read before reset destroys the play, and the streams after it, so that
        // anything printed during teardown would be compared too.
        mPlay->Finish();
        const int status = mPlay->Status();
        mPlay.reset();
        return "status " + std::to_string(status) + "\n" + Slurp(mOut) + Slurp(mErr);
    }

private:
    CommandTable mTable;
    std::FILE* mOut;
    std::FILE* mErr;
    std::unique_ptr<ScenarioPlay> mPlay;
};

std::string PlayAlone(const std::string& text, const std::string& file) {
    Player player(text, file);
    // A failed Start skips the steps but still reaches Finish, so the failure shows up in the
    // returned status and error text.
    if (player.Play().Start()) {
        while (player.Play().Step()) {
        }
    }
    return player.Finish();
}

class EnginesSideBySide : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        file = GetParam();
        const std::optional<std::string> read = reflect::ReadTextFile(file);
        ASSERT_TRUE(read) << file;
        text = *read;
        alone = PlayAlone(text, file);
        // Two plays that fail alike would compare equal, so a scenario must first succeed alone; a
        // fatal failure here keeps the test body from running.
        ASSERT_NE(alone.rfind("status 0\n", 0), std::string::npos) << alone;
    }

    std::string file;
    std::string text;
    std::string alone;
};

TEST_P(EnginesSideBySide, TwoPlaysInterleavedLineByLinePrintWhatOnePrintsAlone) {
    Player first(text, file);
    Player second(text, file);
    ASSERT_TRUE(first.Play().Start());
    ASSERT_TRUE(second.Play().Start());
    for (bool more = true; more;) {
        // Both results are stored before the ||, which would otherwise skip the second play's step
        // whenever the first had more to do.
        const bool a = first.Play().Step();
        const bool b = second.Play().Step();
        more = a || b;
    }
    EXPECT_EQ(first.Finish(), alone);
    EXPECT_EQ(second.Finish(), alone);
}

TEST_P(EnginesSideBySide, PlaysOnThreadsOfTheirOwnPrintWhatOnePrintsAlone) {
    constexpr int kThreads = 4;
    // Sized before the threads start, so each writes only its own element and the vector never
    // reallocates; the strings are read after every join.
    std::vector<std::string> printed(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] { printed[i] = PlayAlone(text, file); });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    for (const std::string& p : printed) {
        EXPECT_EQ(p, alone);
    }
}

INSTANTIATE_TEST_SUITE_P(Bundled, EnginesSideBySide, ::testing::ValuesIn(BundledScenarioFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // GoogleTest parameter names allow only letters, digits and
                             // underscores, so a stem "a-b" becomes "a_b"; stems that differ only
                             // in such characters would clash.
                             std::string name;
                             for (char c : fs::path(info.param).stem().string()) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace sorvi::app
