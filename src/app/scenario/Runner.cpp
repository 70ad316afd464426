/*
 * Plays a scenario from its text to an exit status, and checks a content folder without playing
 * anything. A play goes through Start, then Step until it returns false, then Finish and Status.
 * Bad input met by Start or Step sets one flag that stops further steps, makes Finish do nothing
 * and decides the status, so the callers here run the same sequence whatever happens. Playing from
 * a file adds a last stage, which writes the hashes seen during the run back into that file. The
 * content check uses an engine of its own in place of a session.
 */
#include "app/scenario/Runner.h"

#include <filesystem>
#include <optional>

#include "app/StateHash.h"
#include "app/ValidateWiring.h"
#include "app/scenario/HashUpdate.h"
#include "platform/reflect/ContentLibrary.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TextFile.h"

namespace sorvi::app {

namespace {
void PrintLines(std::FILE* to, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        std::fprintf(to, "%s\n", line.c_str());
    }
    std::fflush(to);
}

// Run from another folder, the default content folder is not there: say where it was looked for.
void AddContentHint(const std::string& contentDir, const std::string& buildList,
                    std::vector<std::string>& lines) {
    // With an error code passed in, exists does not throw: a folder that cannot be examined counts
    // as absent, and the hint is given for it too.
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::path(contentDir) / buildList, ec)) {
        lines.push_back("no " + buildList + " in the content folder " + contentDir +
                        " (--content defaults to ./content, in the folder the program is run from; "
                        "run it from the project folder or give --content PATH/TO/content)");
    }
}

// Only exactly 1 takes the singular, so zero reads "0 frames".
std::string Counted(int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Splits the line's stored text again to get at its first word. ParseScript has already refused a
// quoted command word, so comparing the text alone is enough.
bool IsExpectation(const ScriptLine& line) {
    std::vector<Token> tokens;
    std::string problem;
    return Tokenize(line.text, tokens, problem) && !tokens.empty() && tokens[0].text == "expect";
}
}  // namespace

std::string SummaryLine(const std::string& name, int held, int failed, int64_t frames, double seconds) {
    char time[32];
    std::snprintf(time, sizeof time, "%.1f", seconds);
    return name + ": " + Counted(held, "expectation", "expectations") + " held, " + std::to_string(failed) +
           " failed, " + Counted(frames, "frame", "frames") + ", " + time + " s game time";
}

// The command table is kept by reference, so it must outlive the play. The streams stay the
// caller's: nothing here closes them.
ScenarioPlay::ScenarioPlay(std::string text, std::string file, const SessionOptions& options,
                           const CommandTable& table, const Session::Registration& registration,
                           std::FILE* out, std::FILE* err)
    : mText(std::move(text)),
      mFile(std::move(file)),
      mTable(table),
      mErr(err),
      mSession(options, out, registration) {
}

bool ScenarioPlay::Start() {
    std::vector<std::string> problems;
    // The registry is needed to check the scenario's class and member names; it comes with the first
    // program start, so content problems are reported before scenario problems.
    if (!mSession.Start(problems)) {
        AddContentHint(mSession.Options().contentDir, mSession.Options().buildList, problems);
        PrintLines(mErr, problems);
        mBadInput = true;
        return false;
    }
    // Shown even with --quiet: the run goes on, but nothing it saves is kept.
    PrintLines(mErr, mSession.StorageProblems());
    // One bad line refuses the whole script, so a mistake in the last line is reported before the
    // first command has run.
    auto script = ParseScript(mText, mFile, mTable, mSession.GetRegistry(), problems);
    if (!script) {
        PrintLines(mErr, problems);
        mBadInput = true;
        return false;
    }
    mLines = std::move(*script);
    return true;
}

bool ScenarioPlay::Step() {
    if (mBadInput || mNext >= mLines.size()) {
        return false;
    }
    // The position moves on before the command runs, so no line is run twice, whatever its
    // outcome.
    ScriptLine& line = mLines[mNext++];
    Outcome outcome;
    {
        // Commands call game code directly (item actions, advert answers): their Engine is current.
        // A restart ends that Engine; the new one, the last made, is current from then on.
        const runtime::Engine::Scope scope(mSession.GetEngine());
        outcome = line.command->Run(mSession);
    }
    if (const std::optional<uint64_t> seen = mSession.TakeNotedHash()) {
        mSeenHashes[line.number] = *seen;
    }
    // Reached after every outcome, bad input included, because the early return comes further
    // down.
    mSession.AfterCommand();
    // Other commands that succeed are not counted, so the summary's "held" figure speaks of expect
    // lines alone.
    if (outcome.kind == Outcome::Kind::Ok && IsExpectation(line)) {
        ++mHeld;
    }
    const std::string where = mFile + ":" + std::to_string(line.number) + ": ";
    if (outcome.kind == Outcome::Kind::BadInput) {
        PrintLines(mErr, {where + outcome.message});
        mBadInput = true;
        return false;
    }
    // A failed expectation does not end the play: it is counted and printed, and the lines after
    // it still run.
    if (outcome.kind == Outcome::Kind::Failed) {
        ++mFailures;
        mSession.Print(where + "expectation failed: " + outcome.message);
    }
    return true;
}

void ScenarioPlay::Finish() {
    if (mBadInput) {
        return;
    }
    // The hash has to be taken before End below, while the program's state is still there.
    // Updating needs it as well as printing, since RunScenarioFile may add it to the scenario.
    if (mSession.Options().printHash || mSession.Options().updateHashes) {
        mEndHash = mSession.StateHash();
    }
    if (mSession.Options().printHash) {
        mSession.Print("hash " + HashText(*mEndHash));
    }
    mSession.End();  // what the program logs as it ends comes before the summary
    mSession.EndStory();
    // The summary names the scenario without folder or extension: "tests/intro.txt" becomes
    // "intro".
    mSession.Print(SummaryLine(std::filesystem::path(mFile).stem().string(), mHeld, mFailures,
                               mSession.FramesRun(), mSession.GameSeconds()));
}

// Bad input outranks failures: two failed expectations followed by a bad line give 2, not 1.
int ScenarioPlay::Status() const {
    return mBadInput ? kExitBadInput : mFailures == 0 ? kExitOk : kExitFailed;
}

int RunScenarioText(const std::string& text, const std::string& file, const SessionOptions& options,
                    const CommandTable& table, const Session::Registration& registration, std::FILE* out,
                    std::FILE* err) {
    ScenarioPlay play(text, file, options, table, registration, out, err);
    if (play.Start()) {
        while (play.Step()) {
        }
    }
    // After a refused Start this returns at once, and Status reports the bad input.
    play.Finish();
    return play.Status();
}

int RunScenarioFile(const std::string& file, const SessionOptions& options, const CommandTable& table,
                    const Session::Registration& registration, std::FILE* out, std::FILE* err) {
    const std::optional<std::string> text = reflect::ReadTextFile(file);
    if (!text) {
        std::fprintf(err, "%s: cannot read the scenario file\n", file.c_str());
        return kExitBadInput;
    }
    // The play gets a copy of the text, so the original is still at hand below to be rewritten and
    // compared.
    ScenarioPlay play(*text, file, options, table, registration, out, err);
    if (play.Start()) {
        while (play.Step()) {
        }
    }
    play.Finish();
    // Only bad input prevents the update. A run with failed expectations goes on, as an outdated
    // hash is itself a reason for one to fail.
    if (!options.updateHashes || play.Status() == kExitBadInput) {
        return play.Status();
    }
    const std::string updated =
        RewriteHashes(*text, play.SeenHashes(), options.addHashes ? play.EndHash() : std::nullopt);
    // When nothing would change, the file is not written at all.
    if (updated == *text) {
        std::fprintf(out, "%s: %s\n", file.c_str(),
                     play.SeenHashes().empty() ? "no expect hash line (--add-hashes adds one at the end)"
                                               : "every expect hash line is up to date");
        std::fflush(out);
        return play.Status();
    }
    // A failed write turns even a run whose expectations all held into status 2.
    if (!ReplaceFileText(file, updated)) {
        std::fprintf(err, "%s: cannot write the scenario file\n", file.c_str());
        return kExitBadInput;
    }
    std::fprintf(out, "%s: %s\n", file.c_str(),
                 play.SeenHashes().empty() ? "expect hash line added" : "expect hash lines updated");
    std::fflush(out);
    return play.Status();
}

int ValidateContent(const std::string& contentDir, const Session::Registration& registration, std::FILE* out,
                    const std::string& buildList, bool strict) {
    // The engine lives only for this call, and the content library belongs to it. Types are
    // registered before any content is loaded.
    runtime::Engine engine;
    registration(engine.GetService<reflect::Registry>());
    auto& content = engine.GetService<reflect::ContentLibrary>();
    content.SetDirectory(contentDir);
    reflect::Problems problems;
    // All three loads share one problem list and none stops the others, so a single run shows the
    // problems of the whole folder.
    content.LoadBuildList(buildList, problems);
    content.LoadFolder("templates", true, problems);
    content.LoadFolder("assets", false, problems);
    PrintLines(out, problems.Lines());
    // Notes that a file names a refused one are printed but not counted: that file's own lines are.
    if (!problems.Empty()) {
        std::vector<std::string> hint;
        AddContentHint(contentDir, buildList, hint);
        PrintLines(out, hint);
        const size_t count = problems.Count();
        std::fprintf(out, "%zu problem%s found\n", count, count == 1 ? "" : "s");
        return kExitBadInput;
    }
    // Only sound content is looked at for loose wiring: beside a refused file the findings would be false.
    const std::vector<std::string> warnings = FindUnwired(contentDir, buildList);
    PrintLines(out, warnings);
    const size_t count = warnings.size();
    // Warnings alone change the status only under strict. Otherwise they end up in the closing
    // line, as in "content in ./content is valid (1 warning)".
    if (strict && count > 0) {
        std::fprintf(out, "%zu warning%s found (--strict)\n", count, count == 1 ? "" : "s");
        return kExitBadInput;
    }
    std::fprintf(out, "content in %s is valid", contentDir.c_str());
    if (count > 0) {
        std::fprintf(out, " (%zu warning%s)", count, count == 1 ? "" : "s");
    }
    std::fprintf(out, "\n");
    return kExitOk;
}

}  // namespace sorvi::app
