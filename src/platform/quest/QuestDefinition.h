#pragma once
#include <optional>
#include <string>
#include <vector>

namespace sorvi::quest {

// Counts messages of one name (and, when given, one parameter) up to a target.
struct QuestCounter {
    std::string message;                   // the message name, compared exactly
    std::optional<std::string> parameter;  // none: any parameter counts
    int target = 1;                        // 1 or more
};

enum class RewardKind {
    AddCurrency,  // pay `amount` of `name` (a currency) to `owner`
    AddItem,      // give `amount` of the item definition `name`, into `inventory` / `collection`
};

// What a finished quest pays. The names say where the reward should go; the action the game binds
// decides what it does with them (the game pays everything to the player through its statistics hub).
struct QuestReward {
    RewardKind kind = RewardKind::AddCurrency;
    std::string name;        // the currency, or the item definition
    double amount = 0.0;     // currency amount; for items a whole number of 1 or more
    std::string owner;       // AddCurrency: the currency owner named in the data, may be empty
    std::string inventory;   // AddItem: the inventory named in the data, may be empty
    std::string collection;  // AddItem: the collection named in the data, may be empty

    // The item amount as an integer (item rewards hold whole numbers only).
    int ItemAmount() const { return static_cast<int>(amount); }
};

struct QuestDefinition {
    std::string id;                      // unique among the loaded quests; saved progress is filed under it
    std::string title;                   // for display; may be empty
    std::vector<QuestCounter> counters;  // the quest is complete when every counter reached its target
    std::vector<QuestReward> rewards;    // paid once, in order, when it completes
};

}  // namespace sorvi::quest
