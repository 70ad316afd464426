#include "app/scenario/Runner.h"

#include <optional>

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

int RunScenarioText(const std::string& text, const std::string& file, const SessionOptions& options,
                    const CommandTable& table, const Session::Registration& registration, std::FILE* out,
                    std::FILE* err) {
    Session session(options, out, registration);
    std::vector<std::string> problems;
    // The registry is needed to check the scenario's class and member names; it comes with the first
    // program start, so content problems are reported before scenario problems.
    if (!session.Start(problems)) {
        PrintLines(err, problems);
        return kExitBadInput;
    }
    auto script = ParseScript(text, file, table, session.GetRegistry(), problems);
    if (!script) {
        PrintLines(err, problems);
        return kExitBadInput;
    }
    int failures = 0;
    for (ScriptLine& line : *script) {
        Outcome outcome = line.command->Run(session);
        const std::string where = file + ":" + std::to_string(line.number) + ": ";
        if (outcome.kind == Outcome::Kind::BadInput) {
            PrintLines(err, {where + outcome.message});
            return kExitBadInput;
        }
        if (outcome.kind == Outcome::Kind::Failed) {
            ++failures;
            session.Print(where + "expectation failed: " + outcome.message);
        }
    }
    return failures == 0 ? kExitOk : kExitFailed;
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
    PrintLines(out, problems.Lines());
    // Notes that a file names a refused one are printed but not counted: that file's own lines are.
    if (!problems.Empty()) {
        const size_t count = problems.Count();
        std::fprintf(out, "%zu problem%s found\n", count, count == 1 ? "" : "s");
        return kExitBadInput;
    }
    std::fprintf(out, "content in %s is valid\n", contentDir.c_str());
    return kExitOk;
}

}  // namespace sorvi::app
