#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/scenario/Script.h"
#include "app/scenario/Session.h"

namespace sorvi::app {

// Exit statuses of `sorvi run` and `sorvi validate`.
enum ExitCode { kExitOk = 0, kExitFailed = 1, kExitBadInput = 2 };

// Plays the scenario text (named `file` in messages) on a fresh session: every log line printed as
// it is written, each failed expectation as "<file>:<line>: expectation failed: ...", and once the
// last line has run, the summary line. Returns 0 when every expectation held, 1 when one failed, 2
// for bad input (the scenario, the content, or storage that cannot be used).
int RunScenarioText(const std::string& text, const std::string& file, const SessionOptions& options,
                    const CommandTable& table, const Session::Registration& registration, std::FILE* out,
                    std::FILE* err);
// The same, reading the scenario from `file`.
int RunScenarioFile(const std::string& file, const SessionOptions& options, const CommandTable& table,
                    const Session::Registration& registration, std::FILE* out, std::FILE* err);

// "NAME: 14 expectations held, 0 failed, 312 frames, 5.2 s game time": the end of a run.
std::string SummaryLine(const std::string& name, int held, int failed, int64_t frames, double seconds);

// Loads every file of the content (the build list with its scenes and the data files it names, and
// every template and asset file) and prints each problem; 0 when clean, 2 otherwise.
int ValidateContent(const std::string& contentDir, const Session::Registration& registration, std::FILE* out);

}  // namespace sorvi::app
