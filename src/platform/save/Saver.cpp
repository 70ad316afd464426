/*
 * Ties a component's lifetime to the save manager: it registers on waking, restores at start,
 * stores on destroy or quit, and unregisters at the end. While mManager is null the manager steps
 * are skipped, yet the OnSaver hooks still run. The slot data is written only after Store
 * succeeds.
 */
#include "platform/save/Saver.h"

#include "platform/runtime/Engine.h"
#include "platform/save/RecordCodec.h"
#include "platform/save/SaveManager.h"

namespace sorvi::save {

Saver::~Saver() {
    // A saver normally unregisters in OnDestroy; this covers one freed without it.
    if (mManager != nullptr) {
        mManager->Unregister(*this);
    }
}

std::string Saver::FullKey() const {
    // An object "Hero" of class "Stats" with key "main" gives "Hero_Stats_main"; an empty key
    // leaves the trailing underscore.
    return GetGameObject().GetName() + "_" + ClassName() + "_" + key;
}

void Saver::Awake() {
    SaveManager& manager = GetEngine().GetService<SaveManager>();
    if (manager.Register(*this)) {
        mRestorePending = restoreOnStart;
    }
    OnSaverAwake();
}

void Saver::Start() {
    if (mRestorePending && mManager != nullptr) {
        mManager->Restore(*this);
    }
    OnSaverStart();
}

void Saver::OnDestroy() {
    if (mManager != nullptr) {
        // Storing comes before Unregister, while the manager still knows this saver.
        if (saveOnDestroy && mManager->Store(*this)) {
            mManager->WriteSlotData();
        }
        mManager->Unregister(*this);
    }
    OnSaverDestroy();
}

void Saver::OnApplicationQuit() {
    if (mManager != nullptr && saveOnQuit && mManager->Store(*this)) {
        mManager->WriteSlotData();
    }
    OnSaverApplicationQuit();
}

std::optional<Record> Saver::RebuildSaveData(const std::string& record, const RecordLayout& layout) const {
    RebuildResult result = RebuildRecord(record, layout);
    if (!result.record) {
        GetEngine().GetLog().Warning(Describe() + ": the saved " + layout.TypeName() + " under '" +
                                     (mRegisteredKey.empty() ? FullKey() : mRegisteredKey) +
                                     "' was refused (" + result.error + "); nothing was restored");
    }
    return std::move(result.record);
}

}  // namespace sorvi::save
