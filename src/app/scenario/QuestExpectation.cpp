// `expect quest ID OP VALUE`: the counters of a loaded quest, the one trace the messages sent to the
// quest system leave before the quest completes.
#include <memory>
#include <vector>

#include "app/scenario/CommandHelpers.h"
#include "platform/quest/QuestSystem.h"
#include "platform/reflect/Value.h"

namespace sorvi::app::commands {

std::unique_ptr<Command> ParseQuestExpectation(const CommandInput& in, std::string& problem) {
    if (in.args.size() < 4) {
        problem = "expected quest ID OP VALUE";
        return nullptr;
    }
    Comparison c;
    if (!ParseComparison(in, 2, c, problem)) {
        return nullptr;
    }
    return Make([id = in.args[1].text, c](Session& session) {
        const auto& quests = session.GetEngine().GetService<quest::QuestSystem>();
        const quest::QuestState* state = quests.Find(id);
        if (state == nullptr) {
            std::string loaded;
            for (const quest::QuestState& q : quests.Quests()) {
                loaded += (loaded.empty() ? "" : ", ") + q.definition.id;
            }
            return Outcome::BadInput("no quest '" + id + "' is loaded" +
                                     (loaded.empty() ? std::string("; none is") : "; loaded: " + loaded));
        }
        std::vector<reflect::Value> counts;
        for (int n : state->counts) {
            counts.push_back(reflect::Value::Int(n));
        }
        return Judge(reflect::Value::List(std::move(counts)), c, "quest " + id);
    });
}

}  // namespace sorvi::app::commands
