#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/quest/QuestDefinition.h"
#include "platform/reflect/Node.h"
#include "platform/reflect/Problems.h"

namespace sorvi::quest {

// The result of reading a quest file: the quests, or every problem found (then no quest is used).
struct QuestFileResult {
    std::vector<QuestDefinition> quests;
    // One line per problem, in the form every data file uses (docs/formats.md).
    std::vector<std::string> errors;
    bool Ok() const { return errors.empty(); }
};

// Reads the quests of a parsed quest file (the format is in docs/quests.md); none after adding each
// problem.
std::optional<std::vector<QuestDefinition>> ReadQuests(const reflect::Node& root, const std::string& file,
                                                       reflect::Problems& problems);
// Reads quests from JSON text. `fileName` only names the source in error lines.
QuestFileResult ParseQuestFile(std::string_view fileName, std::string_view text);
// Reads a quest file from disk; a file that cannot be read is one error.
QuestFileResult ReadQuestFile(const std::string& path);

}  // namespace sorvi::quest
