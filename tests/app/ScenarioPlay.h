#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Captured.h"
#include "app/Registration.h"
#include "app/scenario/Runner.h"
#include "app/scenario/Script.h"
#include "app/scenario/Session.h"

namespace sorvi::app {

// Options for a run on the bundled content with the examples' build list (the toy scenes first, then
// "Map1").
inline SessionOptions ExampleOptions() {
    SessionOptions options;
    options.contentDir = SORVI_CONTENT_DIR;
    options.buildList = "examples.json";
    return options;
}

// Runs a scenario with those options, capturing what it prints.
inline Played PlayWith(const std::string& scenario, const SessionOptions& options) {
    CommandTable table;
    AddBuiltinCommands(table);
    return Capture([&](std::FILE* out, std::FILE* err) {
        return RunScenarioText(scenario, "t.txt", options, table, RegisterClasses, out, err);
    });
}

inline Played Play(const std::string& scenario, uint64_t seed = 0) {
    SessionOptions options = ExampleOptions();
    options.seed = seed;
    return PlayWith(scenario, options);
}

// A scenario line the program refuses to run: exit 2, with the report starting with `message`.
struct BadLine {
    const char* name;
    const char* scenario;
    const char* message;  // the start of the reported line
};

inline void ExpectRefused(const BadLine& bad) {
    const Played run = Play(bad.scenario);
    EXPECT_EQ(run.status, kExitBadInput) << run.out;
    EXPECT_EQ(run.err.rfind(bad.message, 0), 0u) << run.err;
}

// A session on the bundled content (the examples' build list), started, that runs scenario lines one at a
// time: for tests that change the game from C++ between commands.
class LiveSession {
public:
    LiveSession() : mOut(std::tmpfile()), mSession(Options(), mOut, RegisterClasses) {
        AddBuiltinCommands(mTable);
        std::vector<std::string> problems;
        mStarted = mSession.Start(problems);
    }
    ~LiveSession() { std::fclose(mOut); }
    LiveSession(const LiveSession&) = delete;
    LiveSession& operator=(const LiveSession&) = delete;

    bool Started() const { return mStarted; }
    Session& Get() { return mSession; }
    // Parses and runs one line; a line that does not parse is BadInput with its problem.
    Outcome Run(const std::string& line) {
        std::vector<std::string> problems;
        auto script = ParseScript(line, "t.txt", mTable, mSession.GetRegistry(), problems);
        if (!script || script->empty()) {
            return Outcome::BadInput(problems.empty() ? "nothing to run" : problems.front());
        }
        return script->front().command->Run(mSession);
    }
    // What the session printed since the last call.
    std::string TakeOutput() {
        std::fflush(mOut);
        std::fseek(mOut, static_cast<long>(mRead), SEEK_SET);
        std::string text;
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, mOut)) > 0) {
            text.append(buffer, n);
        }
        mRead += text.size();
        std::fseek(mOut, 0, SEEK_END);  // the session writes next
        return text;
    }

private:
    static SessionOptions Options() {
        SessionOptions options;
        options.contentDir = SORVI_CONTENT_DIR;
        options.buildList = "examples.json";
        options.quiet = true;
        return options;
    }

    std::FILE* mOut;
    Session mSession;
    CommandTable mTable;
    bool mStarted = false;
    size_t mRead = 0;
};

}  // namespace sorvi::app
