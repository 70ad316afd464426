#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/scenario/Script.h"
#include "app/scenario/Session.h"

namespace sorvi::app {

// Exit statuses of `sorvi run` and `sorvi validate`.
enum ExitCode { kExitOk = 0, kExitFailed = 1, kExitBadInput = 2 };

// A scenario played one line at a time on a session of its own (RunScenarioText plays one to its end;
// tests interleave several). Output as RunScenarioText describes.
class ScenarioPlay {
public:
    ScenarioPlay(std::string text, std::string file, const SessionOptions& options, const CommandTable& table,
                 const Session::Registration& registration, std::FILE* out, std::FILE* err);
    // Starts the program and parses the scenario; false (the status set) for bad input.
    bool Start();
    // Runs the next line; false when there is none left or the line was bad input.
    bool Step();
    // Unless the input was bad: ends the program and prints the summary line.
    void Finish();
    // The exit status so far (see ExitCode).
    int Status() const;
    // What each `expect hash` line saw under --update-hashes, by line number.
    const std::map<int, uint64_t>& SeenHashes() const { return mSeenHashes; }
    // The state hash once the last line had run (set by Finish with --hash or --update-hashes).
    std::optional<uint64_t> EndHash() const { return mEndHash; }

private:
    std::string mText;
    std::string mFile;
    const CommandTable& mTable;
    std::FILE* mErr;
    Session mSession;
    std::vector<ScriptLine> mLines;
    size_t mNext = 0;
    int mHeld = 0;  // expectations that held
    int mFailures = 0;
    bool mBadInput = false;
    std::map<int, uint64_t> mSeenHashes;
    std::optional<uint64_t> mEndHash;
};

// Plays the scenario text (named `file` in messages) on a fresh session: every log line printed as
// it is written, each failed expectation as "<file>:<line>: expectation failed: ...", and once the
// last line has run, the summary line. Returns 0 when every expectation held, 1 when one failed, 2
// for bad input (the scenario, the content, or storage that cannot be used).
int RunScenarioText(const std::string& text, const std::string& file, const SessionOptions& options,
                    const CommandTable& table, const Session::Registration& registration, std::FILE* out,
                    std::FILE* err);
// The same, reading the scenario from `file`. With updateHashes, a run that was not refused as bad
// input then writes back into `file` the hash each `expect hash` line saw (with addHashes, a scenario
// without one gets one at its end), and says so in one line.
int RunScenarioFile(const std::string& file, const SessionOptions& options, const CommandTable& table,
                    const Session::Registration& registration, std::FILE* out, std::FILE* err);

// "NAME: 14 expectations held, 0 failed, 312 frames, 5.2 s game time": the end of a run.
std::string SummaryLine(const std::string& name, int held, int failed, int64_t frames, double seconds);

// Loads every file of the content (the build list with its scenes and the data files it names, and
// every template and asset file) and prints each problem; 0 when clean, 2 otherwise. Sound content is
// then looked at for what is wired to nothing (ValidateWiring.h): those warnings are printed, and fail
// the check (2) only when `strict`.
int ValidateContent(const std::string& contentDir, const Session::Registration& registration, std::FILE* out,
                    const std::string& buildList = "build.json", bool strict = false);

}  // namespace sorvi::app
