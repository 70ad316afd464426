#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/quest/QuestDefinition.h"

namespace sorvi::quest {

// The result of reading a quest file: the quests, or every problem found (then no quest is used).
struct QuestFileResult {
    std::vector<QuestDefinition> quests;
    // One line per problem: "<file>: <JSON pointer>: <problem>[; <how to fix>]", or
    // "<file>:<line>:<column>: <parser message>" for malformed JSON.
    std::vector<std::string> errors;
    bool Ok() const { return errors.empty(); }
};

// Reads quests from JSON text (the format is in docs/quests.md). `fileName` only names the source in
// error lines.
QuestFileResult ParseQuestFile(std::string_view fileName, std::string_view text);
// Reads a quest file from disk; a file that cannot be read is one error.
QuestFileResult ReadQuestFile(const std::string& path);

}  // namespace sorvi::quest
