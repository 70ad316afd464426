/*
 * Collects the records of registered savers in one in-memory map and moves that map as a whole
 * between memory and a slot's database group. Saving runs from SaveSlot through Store for each
 * saver to WriteSlot; loading replaces the map, and savers with a pending restore then get their
 * record after a scene load. EnsureRead comes before uses of the map, so that a newly attached
 * database is read before records are stored over its data. Savers are held by raw pointer, and
 * callbacks into them may change the list, so loops that call them work on a copy made of Refs.
 */
#include "platform/save/SaveManager.h"

#include <algorithm>
#include <exception>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Guard.h"
#include "platform/runtime/Ref.h"
#include "platform/save/Saver.h"
#include "platform/storage/StorageService.h"

namespace sorvi::save {

SaveManager::SaveManager(runtime::Engine& engine) : mEngine(engine) {
    mListener = mEngine.GetScenes().AddSceneLoadedListener([this](runtime::Scene&) { OnSceneLoaded(); });
    EnsureRead();
}

SaveManager::~SaveManager() {
    // The listener captured `this`, so it must go before the manager does; the savers' back
    // pointers are cleared for the same reason.
    mEngine.GetScenes().RemoveSceneLoadedListener(mListener);
    for (Saver* saver : mSavers) {
        saver->mManager = nullptr;
    }
}

std::string SaveManager::SlotGroup(int slot) {
    return "save.slot." + std::to_string(slot);
}

storage::Database* SaveManager::GetDatabase() const {
    return mEngine.GetService<storage::StorageService>().GetDatabase();
}

// ---- savers --------------------------------------------------------------------------------------------

bool SaveManager::Register(Saver& saver) {
    if (saver.mManager == this) {
        return true;
    }
    EnsureRead();
    std::string fullKey = saver.FullKey();
    if (Saver* other = FindSaver(fullKey)) {
        mEngine.GetLog().Error(saver.Describe() + ": the save key '" + fullKey +
                               "' is already registered by " + other->Describe() +
                               "; this saver will neither restore nor save");
        return false;
    }
    saver.mManager = this;
    // The key is fixed at registration. Store, FindSaver and Restore use this copy, so a later
    // change of what FullKey returns does not move the record.
    saver.mRegisteredKey = std::move(fullKey);
    mSavers.push_back(&saver);
    return true;
}

void SaveManager::Unregister(Saver& saver) {
    if (saver.mManager != this) {
        return;
    }
    // Only the saver goes; its record stays in the slot data, is still written with the slot, and
    // can be restored by a later saver with the same key.
    std::erase(mSavers, &saver);
    saver.mManager = nullptr;
    saver.mRegisteredKey.clear();
    saver.mRestorePending = false;
}

Saver* SaveManager::FindSaver(std::string_view fullKey) const {
    for (Saver* saver : mSavers) {
        if (saver->mRegisteredKey == fullKey) {
            return saver;
        }
    }
    return nullptr;
}

// ---- slot data -----------------------------------------------------------------------------------------

const std::map<std::string, std::string>& SaveManager::SlotData() {
    EnsureRead();
    return mSlotData;
}

// The pointer leads into the slot data, so a Store under that key or a LoadSlot can change or end
// what it points to.
const std::string* SaveManager::FindRecord(std::string_view fullKey) {
    EnsureRead();
    const auto it = mSlotData.find(std::string(fullKey));
    return it != mSlotData.end() ? &it->second : nullptr;
}

bool SaveManager::Store(Saver& saver) {
    if (saver.mManager != this) {
        mEngine.GetLog().Error(saver.Describe() +
                               ": not stored: the saver is not registered with the save manager");
        return false;
    }
    EnsureRead();
    try {
        // Serialized before the map is touched, so a throw leaves the previous record in place.
        std::string record = saver.SerializeSaveData();
        mSlotData[saver.mRegisteredKey] = std::move(record);
        return true;
    } catch (const std::exception& e) {
        mEngine.GetLog().Error(saver.Describe() + ": not stored: SerializeSaveData failed: " + e.what() +
                               "; its previous record stays");
    } catch (...) {
        mEngine.GetLog().Error(saver.Describe() +
                               ": not stored: SerializeSaveData failed; its previous record stays");
    }
    return false;
}

bool SaveManager::SaveSlot(int slot) {
    if (mSaving) {
        mEngine.GetLog().Error(
            "Save slot " + std::to_string(slot) +
            " was not saved: a save is already running (a saver asked for a save while being stored)");
        return false;
    }
    mSaving = true;
    // Read first, or a later first read of the start slot would replace the records stored below.
    EnsureRead();
    // Copied because a serializer may register or remove savers, which would invalidate an
    // iteration over mSavers.
    std::vector<runtime::Ref<Saver>> order(mSavers.begin(), mSavers.end());
    // The stable sort keeps registration order among equals: priorities 5, 0, 5 store the second
    // saver, then the first, then the third.
    std::stable_sort(order.begin(), order.end(),
                     [](const runtime::Ref<Saver>& a, const runtime::Ref<Saver>& b) {
                         return a->savePriority < b->savePriority;
                     });
    std::vector<runtime::Ref<Saver>> stored;
    for (const runtime::Ref<Saver>& saver : order) {
        // A serializer may have destroyed or unregistered a saver further down the list.
        if (Saver* s = saver.Get(); s != nullptr && s->mManager == this && Store(*s)) {
            stored.push_back(saver);
        }
    }
    // Written even when some savers failed to store: their previous records, and those of keys
    // without a registered saver, go along.
    const bool written = WriteSlot(slot);
    // Cleared before the callbacks, so OnSlotWritten may itself start a save. Only savers stored
    // in this run are told.
    mSaving = false;
    if (written) {
        for (const runtime::Ref<Saver>& saver : stored) {
            if (Saver* s = saver.Get()) {
                runtime::Guarded(mEngine.GetLog(), *s, "OnSlotWritten", [s] { s->OnSlotWritten(); });
            }
        }
    }
    return written;
}

bool SaveManager::WriteSlotData() {
    EnsureRead();
    return WriteSlot(mSlot);
}

bool SaveManager::WriteSlot(int slot) {
    storage::Database* db = GetDatabase();
    if (db == nullptr) {
        mEngine.GetLog().Error("Save slot " + std::to_string(slot) +
                               " was not written: no save database is open");
        return false;
    }
    if (storage::Status s = db->ReplaceGroup(SlotGroup(slot), mSlotData); !s.Ok()) {
        mEngine.GetLog().Error("Save slot " + std::to_string(slot) + " was not written (" + s.error +
                               "); storage keeps the slot as it was");
        return false;
    }
    // Changed only after a successful write, so after a failure WriteSlotData still aims at the
    // former slot.
    mSlot = slot;
    return true;
}

bool SaveManager::LoadSlot(int slot) {
    storage::Database* db = GetDatabase();
    if (db == nullptr) {
        mEngine.GetLog().Error("Save slot " + std::to_string(slot) +
                               " was not read: no save database is open");
        return false;
    }
    // Read into a local map, so a failed read cannot leave the slot data half replaced.
    std::map<std::string, std::string> data;
    if (storage::Status s = db->ReadGroup(SlotGroup(slot), data); !s.Ok()) {
        mEngine.GetLog().Error("Save slot " + std::to_string(slot) + " was not read (" + s.error +
                               "); the save data in memory stays as it was");
        return false;
    }
    mSlotData = std::move(data);
    mSlot = slot;
    return true;
}

// ---- reading at start and after scene loads ------------------------------------------------------------

void SaveManager::EnsureRead() {
    const std::shared_ptr<storage::Database>& db =
        mEngine.GetService<storage::StorageService>().SharedDatabase();
    // Without a database the data in memory stays. Holding mReadFrom as a shared pointer keeps the
    // old database alive, so a new one cannot appear at the same address and be taken for it.
    if (db == nullptr || db == mReadFrom) {
        return;
    }
    // Set before the result is known: a failed read is not repeated on each access, only after a
    // scene load or with another database.
    mReadFrom = db;
    LoadSlot(kStartSlot);
}

// Reloads the start slot even if it was read before, dropping records stored but not written.
// After SaveSlot(2), a scene load makes slot 0 current again.
void SaveManager::OnSceneLoaded() {
    if (GetDatabase() != nullptr) {
        mReadFrom = mEngine.GetService<storage::StorageService>().SharedDatabase();
        LoadSlot(kStartSlot);
    }
    // The new scene's savers registered during its Awake; they restore now, against what was read.
    std::vector<runtime::Ref<Saver>> pending;
    for (Saver* saver : mSavers) {
        if (saver->mRestorePending) {
            pending.emplace_back(saver);
        }
    }
    for (const runtime::Ref<Saver>& saver : pending) {
        // Checked again for each saver, since an earlier restore may have destroyed, unregistered
        // or already restored it.
        if (Saver* s = saver.Get(); s != nullptr && s->mManager == this && s->mRestorePending) {
            Restore(*s);
        }
    }
}

void SaveManager::Restore(Saver& saver) {
    // Cleared first, so a saver without a record, such as in a new game, is not tried again at the
    // next scene load.
    saver.mRestorePending = false;
    const std::string* found = FindRecord(saver.mRegisteredKey);
    if (found == nullptr) {
        return;
    }
    const std::string record = *found;  // the saver may store itself while restoring
    runtime::Guarded(mEngine.GetLog(), saver, "DeserializeAndLoadSaveData",
                     [&] { saver.DeserializeAndLoadSaveData(record); });
}

}  // namespace sorvi::save
