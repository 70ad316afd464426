#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/ClassField.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Vector3.h"
#include "platform/save/Record.h"
#include "platform/save/RecordLayout.h"
#include "platform/save/Saver.h"

namespace sorvi::game {

class UI_Control;

// The world-state saver: the player's pose and the time of day in save slot 0, restored when a scene
// starts, and the save actions that buttons and the refill advert call (save, save and leave, refill
// save and leave through the loading screen).
//
// Records store the pose held by CharacterStatsSorviDev (SavePos, SaveRot), not the live one. Only in
// "Map1" does a restore move the player and set the clock; elsewhere it copies the saved pose into the
// hub, and a save writes the clock of the last save made in "Map1" (SaveWaktu).
class SorviDevSaveSystem : public save::Saver {
public:
    static constexpr std::string_view kClassName = "SorviDevSaveSystem";
    // The overworld, the one scene whose pose and clock the records describe.
    static constexpr std::string_view kOverworld = "Map1";

    // The saved record, in field order: the stored format (docs/save.md).
    struct SavedData {
        runtime::Vector3 SavePos;        // the player's world position
        runtime::Vector3 SaveRot;        // the player's Euler angles, degrees
        float SaveWaktuSaatIni = 0.0f;   // time of day, hours
        save::OptionalString NamaScene;  // always written without a value, never read

        save::Record ToRecord() const;
        static SavedData FromRecord(const save::Record& record);
        static const save::RecordLayout& Layout();
    };

    runtime::Ref<runtime::GameObject> KarakterUtama;  // designer: the player's object
    runtime::Ref<UI_Control> UI_Transisi;             // designer: the scene's transition canvas

    // The saver published at creation; a later one replaces an earlier one.
    static inline runtime::ClassField<runtime::Ref<SorviDevSaveSystem>> instance;
    // The time of day of the last record written while "Map1" was active, this run.
    static inline runtime::ClassField<float> SaveWaktu{0.0f};

    // Captures the pose and saves both slots.
    void SaveSementara();
    // Captures the pose, saves both, logs "Game Saved", leaves through the loading screen and shows an
    // interstitial advert.
    void SavePosRot();
    // Exactly BerhasilIsiDarah.
    void SaveIsiDarah();
    // The refill reward: captures the pose, sets the refill flags (health and stamina refilled, the
    // clock at 6 in the next scene), saves both, logs "Game Saved" and leaves through the loading screen.
    void BerhasilIsiDarah();
    // Writes `tulisan` to the debug log.
    void DebugAjah(std::string tulisan);

    std::string SerializeSaveData() override;
    void DeserializeAndLoadSaveData(const std::string& record) override;

    void OnSaverAwake() override;
    // The "Saved : " line and, in the overworld, SaveWaktu: only once the record reached storage.
    void OnSlotWritten() override;

private:
    // The hub's SavePos and SaveRot from KarakterUtama; false (with an error line) when either is missing.
    bool CapturePose(std::string_view operation);
    // The save manager's slot 0 to storage, then the save-slot system's slot 0 at the end of the frame.
    // When storage refused the write the second save is skipped and false is returned: the manager's
    // error line is the one report, and nothing may say the game was saved.
    bool SaveBoth();
    void Leave(std::string_view operation);

    // What the last serialized record said, for OnSlotWritten.
    std::string mSavedScene;
    std::optional<float> mSavedOverworldTime;
};

}  // namespace sorvi::game
