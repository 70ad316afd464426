/*
 * Moves four numbers between the statistics hub and a save record. Saving reads level and
 * experience from the hub and health and stamina from its motor, then goes through SavedData to
 * text. Loading rebuilds the record against Layout, finds the hub and writes the values back
 * through it. Both directions depend on a published hub, but saving throws without one while
 * loading just returns.
 */
#include "game/persistence/CharStatsSaver.h"

#include <stdexcept>

#include "game/core/Instance.h"
#include "game/core/StatArithmetic.h"
#include "game/player/CharacterStatsSorviDev.h"
#include "platform/controller/PlayerMotor.h"
#include "platform/save/RecordCodec.h"

namespace sorvi::game {

save::Record CharStatsSaver::SavedData::ToRecord() const {
    save::Record r;
    r.SetInt32("IDLevel", IDLevel)
        .SetInt32("EXPNOW", EXPNOW)
        .SetInt32("SaveHP", SaveHP)
        .SetInt32("SaveMP", SaveMP);
    return r;
}

CharStatsSaver::SavedData CharStatsSaver::SavedData::FromRecord(const save::Record& record) {
    // The values fill SavedData by position. All four are int32_t, so a changed field order would
    // still compile and swap values silently.
    return {record.GetInt32("IDLevel"), record.GetInt32("EXPNOW"), record.GetInt32("SaveHP"),
            record.GetInt32("SaveMP")};
}

const save::RecordLayout& CharStatsSaver::SavedData::Layout() {
    // Built on the first call and shared afterwards. The names and types here have to agree with
    // those in ToRecord and FromRecord.
    static const save::RecordLayout layout = save::RecordLayout("CharStatsSaver.SavedData")
                                                 .Add("IDLevel", save::FieldType::Int32)
                                                 .Add("EXPNOW", save::FieldType::Int32)
                                                 .Add("SaveHP", save::FieldType::Int32)
                                                 .Add("SaveMP", save::FieldType::Int32);
    return layout;
}

std::string CharStatsSaver::SerializeSaveData() {
    // A record of zeros would overwrite the player's real one: refusing keeps the previous record.
    CharacterStatsSorviDev* hub = CharacterStatsSorviDev::instance.Value().Get();
    if (hub == nullptr) {
        throw std::runtime_error("no CharacterStatsSorviDev is published");
    }
    const controller::PlayerMotor* motor = hub->Player.Get();
    if (motor == nullptr) {
        throw std::runtime_error(hub->Describe() + " has no player motor bound (Player)");
    }
    SavedData data;
    data.IDLevel = hub->IDLevelSekarang;
    data.EXPNOW = hub->EXPNow;
    // The fraction is cut off, not rounded: 57.9 health is saved as 57.
    data.SaveHP = TruncateToInt32(motor->CurrentHealth());
    data.SaveMP = TruncateToInt32(motor->CurrentStamina());
    return save::SerializeRecord(data.ToRecord());
}

void CharStatsSaver::DeserializeAndLoadSaveData(const std::string& text) {
    // Nothing in the hub is touched before the record has rebuilt, so a bad text cannot leave it
    // half restored.
    const std::optional<save::Record> record = RebuildSaveData(text, SavedData::Layout());
    if (!record) {
        return;
    }
    CharacterStatsSorviDev* hub =
        Published<CharacterStatsSorviDev>(GetEngine(), Describe() + ": DeserializeAndLoadSaveData");
    if (hub == nullptr) {
        return;
    }
    const SavedData data = SavedData::FromRecord(*record);
    hub->IDLevelSekarang = data.IDLevel;
    hub->EXPNow = data.EXPNOW;
    // With a refill pending, only level and experience come from the record; the saved health and
    // stamina are passed over.
    if (CharacterStatsSorviDev::IsiDarah.Value()) {
        return;  // the hub's start refill fills both
    }
    hub->SetDarahPlayer(data.SaveHP);
    hub->SetStaminaPlayer(data.SaveMP);
}

}  // namespace sorvi::game
