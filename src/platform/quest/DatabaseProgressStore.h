#pragma once
#include <string>
#include <string_view>

#include "platform/quest/QuestProgressStore.h"
#include "platform/runtime/Fwd.h"

namespace sorvi::quest {

// Keeps the save-slot system's slots in the database attached to the Engine's StorageService, the one
// the save manager writes: slot N is the entry group "quest.slot.N" holding one entry, "progress".
// A write replaces the group in one transaction, so after a crash the slot is the old one or the new
// one. Without an attached database a slot reads as never written and a write fails.
class DatabaseProgressStore final : public QuestProgressStore {
public:
    static constexpr std::string_view kGroupPrefix = "quest.slot.";
    static constexpr std::string_view kKey = "progress";

    explicit DatabaseProgressStore(runtime::Engine& engine) : mEngine(engine) {}

    std::optional<std::string> Read(int slot, std::string& error) override;
    bool Write(int slot, const std::string& text, std::string& error) override;

private:
    runtime::Engine& mEngine;
};

}  // namespace sorvi::quest
