/*
 * Moves the player's pose and the time of day between the scene, the statistics hub and save slot
 * 0. A save action first copies the live pose into the hub, then has the save manager write the
 * slot; SerializeSaveData builds the record from the hub, and OnSlotWritten applies what depends
 * on a successful write. A restore runs the other way: it checks the record first, then fills the
 * hub and, in the overworld, also moves the player and sets the clock. The static refill flags and
 * SaveWaktu outlive a scene, so a failed save has to leave them as they were.
 */
#include "game/persistence/SorviDevSaveSystem.h"

#include <cmath>
#include <stdexcept>

#include "game/ads/SorviDevAdsManager.h"
#include "game/core/Instance.h"
#include "game/environment/LightingManager.h"
#include "game/interface/UI_Control.h"
#include "game/player/CharacterStatsSorviDev.h"
#include "platform/quest/SaveSlotSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/TextForm.h"
#include "platform/save/RecordCodec.h"
#include "platform/save/SaveManager.h"

namespace sorvi::game {

namespace {
constexpr float kZeroTolerance = 1e-10f;  // squared length below which a saved position means "no data"
constexpr float kMorning = 6.0f;
constexpr int kSlot = 0;

bool IsZero(runtime::Vector3 v) {
    // The squared length is compared, so the cut lies at a length of 0.00001: (0, 0, 0.001)
    // squares to 1e-6 and still counts as data.
    return v.x * v.x + v.y * v.y + v.z * v.z < kZeroTolerance;
}

// A comparison with NaN is false, so IsZero would take such a position for real data; this check
// has to come before it.
bool IsFinite(runtime::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

// --- Record -----------------------------------------------------------------------------------------

save::Record SorviDevSaveSystem::SavedData::ToRecord() const {
    save::Record r;
    // The names and types here, in FromRecord and in Layout belong together: a field changed in
    // one of them must be changed in all three.
    r.SetVector3("SavePos", SavePos)
        .SetVector3("SaveRot", SaveRot)
        .SetFloat("SaveWaktuSaatIni", SaveWaktuSaatIni)
        .SetString("NamaScene", NamaScene);
    return r;
}

SorviDevSaveSystem::SavedData SorviDevSaveSystem::SavedData::FromRecord(const save::Record& record) {
    return {record.GetVector3("SavePos"), record.GetVector3("SaveRot"), record.GetFloat("SaveWaktuSaatIni"),
            record.GetString("NamaScene")};
}

const save::RecordLayout& SorviDevSaveSystem::SavedData::Layout() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const save::RecordLayout layout = save::RecordLayout("SorviDevSaveSystem.SavedData")
                                                 .Add("SavePos", save::FieldType::Vector3)
                                                 .Add("SaveRot", save::FieldType::Vector3)
                                                 .Add("SaveWaktuSaatIni", save::FieldType::Float32)
                                                 .Add("NamaScene", save::FieldType::String);
    return layout;
}

// --- Lifecycle --------------------------------------------------------------------------------------

void SorviDevSaveSystem::OnSaverAwake() {
    Publish(*this, Publication::Replace);
}

// --- Save actions -----------------------------------------------------------------------------------

bool SorviDevSaveSystem::CapturePose(std::string_view operation) {
    const std::string who = Describe() + ": " + std::string(operation);
    CharacterStatsSorviDev* hub = Published<CharacterStatsSorviDev>(GetEngine(), who);
    if (hub == nullptr) {
        return false;
    }
    // Both checks come before the first assignment, so a failed capture leaves the hub's earlier
    // pose whole.
    if (!KarakterUtama) {
        GetEngine().GetLog().Error(who + " ignored: KarakterUtama, the player's object, is not set");
        return false;
    }
    const runtime::Transform& t = KarakterUtama->GetTransform();
    // SerializeSaveData reads these hub fields and not the transform, so the copy must be made
    // before the slot save or the record would hold the previous pose.
    hub->SavePos = t.GetPosition();
    hub->SaveRot = t.GetEulerAngles();
    return true;
}

bool SorviDevSaveSystem::SaveBoth() {
    if (!GetEngine().GetService<save::SaveManager>().SaveSlot(kSlot)) {
        return false;
    }
    // Only requested here and carried out later, so the true returned below speaks for the first
    // write alone.
    GetEngine().GetService<quest::SaveSlotSystem>().SaveAtEndOfFrame(kSlot);
    return true;
}

void SorviDevSaveSystem::Leave(std::string_view operation) {
    if (!UI_Transisi) {
        GetEngine().GetLog().Error(Describe() + ": " + std::string(operation) +
                                   " cannot leave: UI_Transisi, the transition canvas, is not set");
        return;
    }
    UI_Transisi->Btn_Pindah("loading");
}

void SorviDevSaveSystem::SaveSementara() {
    if (CapturePose("SaveSementara")) {
        SaveBoth();
    }
}

void SorviDevSaveSystem::SavePosRot() {
    // The capture comes first, and when it fails the short circuit keeps SaveBoth from writing an
    // old pose.
    if (!CapturePose("SavePosRot") || !SaveBoth()) {
        return;  // a failed write: the player stays, with everything not yet saved
    }
    GetEngine().GetLog().Write("Game Saved");
    Leave("SavePosRot");
    // Leave returns nothing, so the advert follows whether or not the transition canvas was set.
    if (SorviDevAdsManager* ads =
            Published<SorviDevAdsManager>(GetEngine(), Describe() + ": SavePosRot's advert")) {
        ads->Iklan_Inters();
    }
}

void SorviDevSaveSystem::SaveIsiDarah() {
    BerhasilIsiDarah();
}

void SorviDevSaveSystem::BerhasilIsiDarah() {
    if (!CapturePose("BerhasilIsiDarah")) {
        return;
    }
    // The flags are remembered as found, not assumed false, because an earlier refill may still be
    // pending; a failed write puts back exactly these values.
    const bool refill = CharacterStatsSorviDev::IsiDarah.Value();
    const bool reset = LightingManager::ResetWaktu.Value();
    // Being static, the flags outlive this scene: the next hub's SetPertamaKali refills on
    // IsiDarah, and an overworld restore reads it to choose the morning.
    CharacterStatsSorviDev::IsiDarah = true;
    LightingManager::ResetWaktu = true;
    if (!SaveBoth()) {
        // Leaving would restore the slot storage kept and drop what was not saved: stay, flags as before.
        CharacterStatsSorviDev::IsiDarah = refill;
        LightingManager::ResetWaktu = reset;
        return;
    }
    GetEngine().GetLog().Write("Game Saved");
    Leave("BerhasilIsiDarah");
}

void SorviDevSaveSystem::DebugAjah(std::string tulisan) {
    GetEngine().GetLog().Write(tulisan);
}

// --- The record -------------------------------------------------------------------------------------

std::string SorviDevSaveSystem::SerializeSaveData() {
    // A record without the hub's pose would overwrite the player's real one: refusing keeps it.
    CharacterStatsSorviDev* hub = CharacterStatsSorviDev::instance.Value().Get();
    if (hub == nullptr) {
        throw std::runtime_error("no CharacterStatsSorviDev is published");
    }
    const std::string scene = GetEngine().GetScenes().GetActiveScene().GetName();
    SavedData data;
    data.SavePos = hub->SavePos;
    data.SaveRot = hub->SaveRot;
    const bool overworld = scene == kOverworld;
    // A save in Map1 at 14.5 stores 14.5; a later save in another scene stores 14.5 again, from
    // SaveWaktu. SaveWaktu starts at 0, which is what a save outside Map1 writes until something
    // sets it.
    data.SaveWaktuSaatIni = overworld ? LightingManager::WaktuSekarang.Value() : SaveWaktu.Value();
    // Only noted here, because the write can still fail; OnSlotWritten acts on it. Emptying the
    // time outside Map1 keeps OnSlotWritten from applying one left over from an earlier record.
    mSavedScene = scene;
    mSavedOverworldTime =
        overworld ? std::optional<float>(LightingManager::WaktuSekarang.Value()) : std::nullopt;
    return save::SerializeRecord(data.ToRecord());
}

void SorviDevSaveSystem::OnSlotWritten() {
    GetEngine().GetLog().Write("Saved : " + mSavedScene);
    if (mSavedOverworldTime) {
        SaveWaktu = *mSavedOverworldTime;
    }
}

void SorviDevSaveSystem::DeserializeAndLoadSaveData(const std::string& text) {
    const std::optional<save::Record> record = RebuildSaveData(text, SavedData::Layout());
    if (!record) {
        return;
    }
    const SavedData data = SavedData::FromRecord(*record);
    runtime::Log& log = GetEngine().GetLog();
    // The format carries NaN and infinities; a player placed there would be lost for good.
    if (!IsFinite(data.SavePos) || !IsFinite(data.SaveRot) || !std::isfinite(data.SaveWaktuSaatIni)) {
        log.Warning(Describe() + ": the saved " + SavedData::Layout().TypeName() + " under '" +
                    RegisteredKey() +
                    "' was refused (a position, rotation or time that is not a finite number); nothing was "
                    "restored");
        return;
    }
    log.Write("SavePos : " + runtime::VectorText(data.SavePos));
    // A position this close to the origin is read as an empty save, whatever the rotation and time
    // say, and nothing is restored.
    if (IsZero(data.SavePos)) {
        log.Write("Tidak ada data di temukan");
        return;
    }
    const std::string scene = GetEngine().GetScenes().GetActiveScene().GetName();
    log.Write("Nama Scene : " + scene);
    log.Write("Loaded : " + scene);

    const std::string who = Describe() + ": DeserializeAndLoadSaveData";
    CharacterStatsSorviDev* hub = Published<CharacterStatsSorviDev>(GetEngine(), who);
    if (hub == nullptr) {
        return;
    }
    // Outside Map1 the hub must still take the saved pose: a slot save without a capture, such as
    // the one in FungsiTambahGold, has SerializeSaveData write what the hub holds, which would
    // otherwise be the pose it started with.
    if (scene != kOverworld) {
        hub->SavePos = data.SavePos;
        hub->SaveRot = data.SaveRot;
        return;
    }
    // Everything is checked before anything moves: a half restore would place the player at another
    // time of day.
    if (!KarakterUtama) {
        log.Error(who + " ignored: KarakterUtama, the player's object, is not set");
        return;
    }
    LightingManager* clock = Published<LightingManager>(GetEngine(), who);
    if (clock == nullptr) {
        return;
    }
    runtime::Transform& t = KarakterUtama->GetTransform();
    t.SetPosition(data.SavePos);
    t.SetEulerAngles(data.SaveRot);
    hub->SavePos = data.SavePos;
    hub->SaveRot = data.SaveRot;
    // The hub clears IsiDarah 0.3 s after its start, so the restore has to run before that for the
    // morning to apply. With the flag set, a saved time of 21 is ignored and the clock goes to 6.
    if (CharacterStatsSorviDev::IsiDarah.Value()) {
        LightingManager::ResetWaktu = true;
        clock->ForceGantiWaktu(kMorning);
    } else {
        clock->ForceGantiWaktu(data.SaveWaktuSaatIni);
    }
}

}  // namespace sorvi::game
