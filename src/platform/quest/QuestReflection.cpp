/*
 * Registers a component's method and a kind of data file with the reflection registry. The kind
 * has two callbacks: the first turns a parsed root into a shared list of quests, or null after
 * problems, and the second hands that list to the quest system.
 */
#include "platform/quest/QuestReflection.h"

#include <memory>
#include <vector>

#include "platform/quest/QuestControl.h"
#include "platform/quest/QuestFile.h"
#include "platform/quest/QuestSystem.h"
#include "platform/reflect/Registry.h"

namespace sorvi::quest {

void RegisterQuest(reflect::Registry& registry) {
    registry.Class<QuestControl>().Method("SendText", &QuestControl::SendText);
    // "quests": ["quests/Main.json", ...] in the build list names the quest files, loaded in order.
    using Quests = std::vector<QuestDefinition>;
    registry.DataFileKind<Quests>(
        "quests", true,
        [](const reflect::Node& root, const std::string& file,
           reflect::Problems& problems) -> std::shared_ptr<Quests> {
            auto quests = ReadQuests(root, file, problems);
            return quests ? std::make_shared<Quests>(std::move(*quests)) : nullptr;
        },
        [](runtime::Engine& engine, std::shared_ptr<Quests> quests, const std::string& file) {
            // Add takes its list by value, so the shared list is copied and stays intact.
            engine.GetService<QuestSystem>().Add(*quests, file);
        });
}

}  // namespace sorvi::quest
