#include "app/scenario/Runner.h"

#include <filesystem>
#include <optional>

#include "platform/inventory/ItemDatabaseLoader.h"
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
}  // namespace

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
        PrintLines(mErr, problems);
        mBadInput = true;
        return false;
    }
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
    ScriptLine& line = mLines[mNext++];
    Outcome outcome;
    {
        // Commands call game code directly (item actions, advert answers): their Engine is current.
        // A restart ends that Engine; the new one, the last made, is current from then on.
        const runtime::Engine::Scope scope(mSession.GetEngine());
        outcome = line.command->Run(mSession);
    }
    const std::string where = mFile + ":" + std::to_string(line.number) + ": ";
    if (outcome.kind == Outcome::Kind::BadInput) {
        PrintLines(mErr, {where + outcome.message});
        mBadInput = true;
        return false;
    }
    if (outcome.kind == Outcome::Kind::Failed) {
        ++mFailures;
        mSession.Print(where + "expectation failed: " + outcome.message);
    }
    return true;
}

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
    return play.Status();
}

int RunScenarioFile(const std::string& file, const SessionOptions& options, const CommandTable& table,
                    const Session::Registration& registration, std::FILE* out, std::FILE* err) {
    const std::optional<std::string> text = reflect::ReadTextFile(file);
    if (!text) {
        std::fprintf(err, "%s: cannot read the scenario file\n", file.c_str());
        return kExitBadInput;
    }
    return RunScenarioText(*text, file, options, table, registration, out, err);
}

int ValidateContent(const std::string& contentDir, const Session::Registration& registration,
                    std::FILE* out) {
    runtime::Engine engine;
    registration(engine.GetService<reflect::Registry>());
    auto& content = engine.GetService<reflect::ContentLibrary>();
    content.SetDirectory(contentDir);
    reflect::Problems problems;
    content.LoadBuildList("build.json", problems);
    content.LoadFolder("templates", true, problems);
    content.LoadFolder("assets", false, problems);
    std::vector<std::string> lines = problems.Lines();
    // The item database is checked like the scenes: every problem reported, the file refused whole.
    const std::string items = contentDir + "/" + std::string(kItemFile);
    if (std::filesystem::exists(items)) {
        const inventory::ItemDatabaseLoad load = inventory::LoadItemDatabaseFile(items);
        lines.insert(lines.end(), load.errors.begin(), load.errors.end());
    }
    PrintLines(out, lines);
    if (!lines.empty()) {
        std::fprintf(out, "%zu problem%s found\n", lines.size(), lines.size() == 1 ? "" : "s");
        return kExitBadInput;
    }
    std::fprintf(out, "content in %s is valid\n", contentDir.c_str());
    return kExitOk;
}

}  // namespace sorvi::app
