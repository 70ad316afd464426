#pragma once
#include <optional>
#include <string>

namespace sorvi::quest {

// Where the save-slot system keeps its slots: one text (the quest progress, JSON) per slot number.
// The default is the save database (DatabaseProgressStore).
class QuestProgressStore {
public:
    virtual ~QuestProgressStore() = default;
    // The text filed for `slot`, or none when the slot was never written. Problems reading it are
    // reported through `error` (then the result is none).
    virtual std::optional<std::string> Read(int slot, std::string& error) = 0;
    // Replaces the slot's text as a whole; false (with `error`) when it could not be written, in which
    // case the slot keeps its previous text.
    virtual bool Write(int slot, const std::string& text, std::string& error) = 0;
};

}  // namespace sorvi::quest
