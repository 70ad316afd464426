/*
 * Runs the program's command line inside the test process on a table of argument lists, and checks
 * the exit status and a piece of the output for each. A case first gets a temporary folder holding
 * a short scenario and a plain file. The marks in its arguments are then replaced by real paths,
 * the run's two output streams are captured, and the expected text, with its marks replaced in the
 * same way, is searched for in one of them. The folder path is the state the steps share, so it
 * has to be set before any mark is expanded.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Captured.h"
#include "app/CommandLine.h"
#include "app/scenario/Runner.h"

namespace sorvi::app {
namespace {

namespace fs = std::filesystem;

// Names the captured stream to search; the other one is not checked, but is printed when an
// expectation fails.
enum class Stream { Out, Err };

// One row of the table. A new case needs a row here and no new test code, as long as the scenario
// and the file made in SetUp are enough for it.
struct CliCase {
    // Becomes part of both the test's name and its folder's name, so it must be unique and made of
    // letters, digits or underscores.
    const char* name;
    // The words after the program's name, one string for each, so an empty string stands for an
    // empty argument.
    std::vector<std::string> args;  // @S: a short scenario, @C: the bundled content, @F: a regular file
    int status;
    Stream stream;
    // Matched as a substring, so a row can quote just the part it cares about. A trailing newline
    // in it also pins the end of the line: "is valid\n" fails if more words follow on that line,
    // where "is valid" would pass.
    const char* text;  // found in that stream
};

// Number rows sit on both sides of a limit: 18446744073709551615 is 2^64 - 1 and is accepted as a
// seed, while one more is refused. FrameTimeAtTheTop expects 2 frames of 1 s, hence 2.0 s of game
// time. A missing content folder is looked for on the error stream for run but on the output
// stream for validate. "@F/saves" asks for a folder beneath a regular file, which cannot be
// created; "@F.saves" is a new name beside that file, which can.
const CliCase kCases[] = {
    // The subcommand.
    {"NoSubcommand", {}, kExitBadInput, Stream::Err, "sorvi: a subcommand is required: run, validate"},
    {"UnknownSubcommand",
     {"jump"},
     kExitBadInput,
     Stream::Err,
     "sorvi: unknown subcommand 'jump'; the subcommands are run, validate"},
    {"MistypedSubcommand",
     {"rnu", "@S"},
     kExitBadInput,
     Stream::Err,
     "unknown subcommand 'rnu' (did you mean run?); the subcommands are run, validate"},
    {"OptionBeforeSubcommand",
     {"--quiet", "run"},
     kExitBadInput,
     Stream::Err,
     "unknown option '--quiet'; before a subcommand only --help and --version"},
    {"Version", {"--version"}, kExitOk, Stream::Out, "sorvi " SORVI_VERSION "\n"},
    {"Help", {"--help"}, kExitOk, Stream::Out, "Exit status: 0 when every expectation held"},
    {"HelpListsTheVersion", {"--help"}, kExitOk, Stream::Out, "--version"},
    {"HelpOfValidate",
     {"validate", "--help"},
     kExitOk,
     Stream::Out,
     "the content folder (default: ./content)"},
    {"HelpShowsDefaults", {"run", "--help"}, kExitOk, Stream::Out, "(default: a fresh temporary folder"},
    {"HelpShowsTheFrameTime", {"run", "--help"}, kExitOk, Stream::Out, "0.0001 to 1 (default: 1/60)"},
    // Words run does not know.
    {"UnknownOption",
     {"run", "@S", "--sed", "3"},
     kExitBadInput,
     Stream::Err,
     "unknown option '--sed' of run (did you mean --seed?); its options are --help, --content, --build-list, "
     "--seed, "
     "--save-dir, --allow-no-saves, --frame-time, --quiet"},
    {"UnknownOptionBeforeTheScenario",
     {"run", "--sed", "3", "@S"},
     kExitBadInput,
     Stream::Err,
     "unknown option '--sed' of run (did you mean --seed?)"},
    {"UnknownOptionWithValue",
     {"run", "@S", "--frame-tim=0.1"},
     kExitBadInput,
     Stream::Err,
     "unknown option '--frame-tim=0.1' of run (did you mean --frame-time?)"},
    {"OneWordTooMany", {"run", "@S", "@S"}, kExitBadInput, Stream::Err, "unexpected word '"},
    {"ScenarioMissing", {"run", "--quiet"}, kExitBadInput, Stream::Err, "run needs the SCENARIO file"},
    {"ScenarioUnreadable",
     {"run", "@C/none.txt", "--content", "@C"},
     kExitBadInput,
     Stream::Err,
     "none.txt: cannot read the scenario file"},
    {"ValidateUnknownOption",
     {"validate", "--contnt", "@C"},
     kExitBadInput,
     Stream::Err,
     "unknown option '--contnt' of validate (did you mean --content?); its options are --help, --content"},
    // Numbers.
    {"FrameTimeNaN",
     {"run", "@S", "--frame-time", "nan"},
     kExitBadInput,
     Stream::Err,
     "--frame-time takes a finite number of seconds from 0.0001 to 1, found 'nan'"},
    {"FrameTimeInfinite", {"run", "@S", "--frame-time", "inf"}, kExitBadInput, Stream::Err, "found 'inf'"},
    {"FrameTimeOverflows",
     {"run", "@S", "--frame-time", "1e999"},
     kExitBadInput,
     Stream::Err,
     "found '1e999'"},
    {"FrameTimeZero", {"run", "@S", "--frame-time", "0"}, kExitBadInput, Stream::Err, "found '0'"},
    {"FrameTimeTooLong", {"run", "@S", "--frame-time", "1.5"}, kExitBadInput, Stream::Err, "found '1.5'"},
    {"FrameTimeNotANumber",
     {"run", "@S", "--frame-time", "0.1s"},
     kExitBadInput,
     Stream::Err,
     "found '0.1s'"},
    {"FrameTimeAtTheTop",
     {"run", "@S", "--content", "@C", "--frame-time", "1", "--quiet"},
     kExitOk,
     Stream::Out,
     "s: 1 expectation held, 0 failed, 2 frames, 2.0 s game time"},
    {"SeedNegative",
     {"run", "@S", "--seed", "-1"},
     kExitBadInput,
     Stream::Err,
     "--seed takes a whole number from 0 to 18446744073709551615, found '-1'"},
    {"SeedOverflows",
     {"run", "@S", "--seed", "18446744073709551616"},
     kExitBadInput,
     Stream::Err,
     "found '18446744073709551616'"},
    {"SeedNotWhole", {"run", "@S", "--seed", "1.5"}, kExitBadInput, Stream::Err, "found '1.5'"},
    {"SeedLargest",
     {"run", "@S", "--content", "@C", "--seed", "18446744073709551615", "--quiet"},
     kExitOk,
     Stream::Out,
     "s: 1 expectation held, 0 failed"},
    // The state hash.
    {"HashAtTheEnd", {"run", "@S", "--content", "@C", "--quiet", "--hash"}, kExitOk, Stream::Out, "hash 0x"},
    {"AddHashesAlone",
     {"run", "@S", "--content", "@C", "--add-hashes"},
     kExitBadInput,
     Stream::Err,
     "--add-hashes adds lines only with --update-hashes"},
    // The story: the log lines told, so not quiet.
    {"StoryQuiet",
     {"run", "@S", "--content", "@C", "--story", "--quiet"},
     kExitBadInput,
     Stream::Err,
     "sorvi: --story tells the log lines; it cannot go with --quiet"},
    {"StorySummary",
     {"run", "@S", "--content", "@C", "--story"},
     kExitOk,
     Stream::Out,
     "s: 1 expectation held"},
    {"ValidateStrict",
     {"validate", "--content", "@C", "--strict", "--help"},
     kExitOk,
     Stream::Out,
     "--strict"},
    // Folders.
    {"ContentEmpty",
     {"run", "@S", "--content", ""},
     kExitBadInput,
     Stream::Err,
     "--content names no folder (an empty name)"},
    {"ContentMissing",
     {"run", "@S", "--content", "@C/none"},
     kExitBadInput,
     Stream::Err,
     "(--content defaults to ./content, in the folder the program is run from; run it from the "
     "project folder or give --content PATH/TO/content)"},
    {"ValidateContentMissing",
     {"validate", "--content", "@C/none"},
     kExitBadInput,
     Stream::Out,
     "--content defaults to ./content"},
    {"ValidateContent", {"validate", "--content", "@C"}, kExitOk, Stream::Out, "is valid"},
    {"ValidateExamples",
     {"validate", "--content", "@C", "--build-list", "examples.json"},
     kExitOk,
     Stream::Out,
     "is valid"},
    // The bundled content is wired throughout, for both build lists: not one warning.
    {"ValidateContentStrict", {"validate", "--content", "@C", "--strict"}, kExitOk, Stream::Out, "is valid\n"},
    {"ValidateExamplesStrict",
     {"validate", "--content", "@C", "--build-list", "examples.json", "--strict"},
     kExitOk,
     Stream::Out,
     "is valid\n"},
    {"BuildListEmpty",
     {"run", "@S", "--content", "@C", "--build-list", ""},
     kExitBadInput,
     Stream::Err,
     "--build-list names no file (an empty name)"},
    {"BuildListMissing",
     {"run", "@S", "--content", "@C", "--build-list", "none.json"},
     kExitBadInput,
     Stream::Err,
     "no none.json in the content folder"},
    // Storage that cannot be used is named even with --quiet, and stops the run unless allowed.
    {"SaveDirEmpty",
     {"run", "@S", "--content", "@C", "--save-dir", "", "--quiet"},
     kExitBadInput,
     Stream::Err,
     "Storage: --save-dir names no folder (an empty name); give --save-dir a folder that can be written, or "
     "--allow-no-saves to run without saves"},
    {"SaveDirEmptyAfterEquals",
     {"run", "@S", "--content", "@C", "--save-dir=", "--quiet"},
     kExitBadInput,
     Stream::Err,
     "Storage: --save-dir names no folder (an empty name)"},
    {"OptionWithoutItsValue",
     {"run", "@S", "--seed"},
     kExitBadInput,
     Stream::Err,
     "sorvi: --seed: 1 required N missing"},
    {"SaveDirEmptyAllowed",
     {"run", "@S", "--content", "@C", "--save-dir", "", "--quiet", "--allow-no-saves"},
     kExitOk,
     Stream::Err,
     "Storage: --save-dir names no folder (an empty name); playing on without saves"},
    {"SaveDirCannotBeMade",
     {"run", "@S", "--content", "@C", "--save-dir", "@F/saves", "--quiet"},
     kExitBadInput,
     Stream::Err,
     "Storage: the save folder @F/saves could not be created"},
    {"SaveDirCannotBeMadeAllowed",
     {"run", "@S", "--content", "@C", "--save-dir", "@F/saves", "--quiet", "--allow-no-saves"},
     kExitOk,
     Stream::Out,
     "s: 1 expectation held"},
    {"SaveDirGiven",
     {"run", "@S", "--content", "@C", "--save-dir", "@F.saves", "--quiet"},
     kExitOk,
     Stream::Out,
     "s: 1 expectation held"},
};

class CommandLineTest : public ::testing::TestWithParam<CliCase> {
protected:
    // Builds the folder afresh for every case, so a case cannot see saves or files that another
    // one left.
    void SetUp() override {
        // The process id keeps apart the same case run by two builds at once.
        mDir = fs::temp_directory_path() /
               ("sorvi-cli-" + std::string(GetParam().name) + "-" + std::to_string(getpid()));
        // Clears what an interrupted run with the same process id may have left; a folder that
        // does not exist is no error here.
        fs::remove_all(mDir);
        fs::create_directories(mDir);
        // The summaries expected in the table rest on this text: its single expect line is the "1
        // expectation held", and its wait bears on the frame count. The unnamed stream closes at
        // the end of the statement, so the file is complete before the program reads it.
        std::ofstream(mDir / "s.txt") << "wait 0.5\nexpect active TransitionCanvas true\n";
        std::ofstream(mDir / "file") << "not a folder\n";
    }
    // Also removes what the run wrote inside the folder, such as the save folder named by
    // "@F.saves".
    void TearDown() override { fs::remove_all(mDir); }

    // Replaces the marks wherever they stand in the text, so "@C/none.txt" becomes a path inside
    // the content folder. Text without marks comes back unchanged.
    std::string Expand(std::string text) const {
        const std::pair<std::string, std::string> marks[] = {
            {"@S", (mDir / "s.txt").string()}, {"@C", SORVI_CONTENT_DIR}, {"@F", (mDir / "file").string()}};
        for (const auto& [mark, value] : marks) {
            // The search goes on behind the inserted value, so a path that happens to contain the
            // same mark is not expanded again and the loop ends.
            for (size_t at = text.find(mark); at != std::string::npos;
                 at = text.find(mark, at + value.size())) {
                text.replace(at, mark.size(), value);
            }
        }
        return text;
    }

    fs::path mDir;
};

TEST_P(CommandLineTest, AnswersWithTheStatusAndTheMessage) {
    std::vector<std::string> args;
    for (const std::string& arg : GetParam().args) {
        args.push_back(Expand(arg));
    }
    // The arguments go straight to the function with no shell between, so empty words and spaces
    // in paths arrive as they are. Capture reads the streams back after the call returns.
    const Played run =
        Capture([&](std::FILE* out, std::FILE* err) { return RunCommandLine(args, out, err); });
    // EXPECT rather than ASSERT lets the text check below run too when the status is wrong, so one
    // failure shows both.
    EXPECT_EQ(run.status, GetParam().status) << run.out << run.err;
    const std::string& seen = GetParam().stream == Stream::Out ? run.out : run.err;
    // The expected text is expanded as well, because a message can quote a path:
    // SaveDirCannotBeMade looks for the real path of "@F/saves".
    EXPECT_NE(seen.find(Expand(GetParam().text)), std::string::npos) << "out:\n"
                                                                     << run.out << "err:\n"
                                                                     << run.err;
}

// Names the tests after their rows instead of their positions, so adding a row in the middle
// leaves the other tests' names as they were.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sorvi::app
