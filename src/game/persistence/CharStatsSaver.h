#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/save/Record.h"
#include "platform/save/RecordLayout.h"
#include "platform/save/Saver.h"

namespace sorvi::game {

// Carries the player's level, experience, health and stamina across restarts and scene changes, in
// save slot 0. It writes what the published statistics hub holds and restores into it before the hub
// starts (savers run first), so the hub computes the restored level's values.
class CharStatsSaver : public save::Saver {
public:
    static constexpr std::string_view kClassName = "CharStatsSaver";

    // The saved record, in field order: the stored format (docs/save.md).
    struct SavedData {
        int32_t IDLevel = 0;  // CharacterStatsSorviDev.IDLevelSekarang
        int32_t EXPNOW = 0;   // CharacterStatsSorviDev.EXPNow
        int32_t SaveHP = 0;   // current health, fraction dropped
        int32_t SaveMP = 0;   // current stamina, fraction dropped

        save::Record ToRecord() const;
        static SavedData FromRecord(const save::Record& record);
        static const save::RecordLayout& Layout();
    };

    // The hub's level and experience and the motor's health and stamina. Without a published hub or a
    // bound motor it refuses (the save manager logs it and keeps the previous record).
    std::string SerializeSaveData() override;
    // Level and experience at once; health and stamina 0.2 s later through the hub, unless a refill is
    // pending (CharacterStatsSorviDev.IsiDarah). A record that does not rebuild changes nothing.
    void DeserializeAndLoadSaveData(const std::string& record) override;
};

}  // namespace sorvi::game
