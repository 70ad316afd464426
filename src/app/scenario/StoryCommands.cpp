// `step TEXT`: a scenario narrates what it does next (the story's headings, Story.h).
#include "app/scenario/CommandHelpers.h"

namespace sorvi::app::commands {

namespace {
std::unique_ptr<Command> ParseStep(const CommandInput& in, std::string& problem) {
    const std::string text = in.args.empty() ? std::string() : TextArgument(in, 0);
    if (text.empty()) {
        problem = "expected the text of the step";
        return nullptr;
    }
    return Make([text](Session& session) {
        session.Narrate(text);
        return Outcome::Ok();
    });
}
}  // namespace

void AddStoryCommands(CommandTable& table) {
    table.Add("step", "step TEXT", ParseStep);
}

}  // namespace sorvi::app::commands
