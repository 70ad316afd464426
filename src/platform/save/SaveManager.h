#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Fwd.h"
#include "platform/runtime/Service.h"
#include "platform/save/Fwd.h"
#include "platform/storage/Fwd.h"

namespace sorvi::save {

// The engine's save manager: `engine.GetService<SaveManager>()`. It keeps the registered savers and
// the data of the current slot in memory, a map of full key to saved record, and moves slots to and
// from the database attached through storage::StorageService.
//
// It reads slot 0 when it starts (or as soon as a database is attached) and again after every scene
// load, before the new scene's savers restore. A slot write is one transaction: storage holds the old
// slot or the new one, never a mix. Failures write one error line; nothing throws.
class SaveManager final : public runtime::Service {
public:
    // The slot read at start and after scene loads.
    static constexpr int kStartSlot = 0;

    explicit SaveManager(runtime::Engine& engine);
    ~SaveManager() override;
    SaveManager(const SaveManager&) = delete;
    SaveManager& operator=(const SaveManager&) = delete;

    // --- Savers (Saver calls these itself) -----------------------------------------------------------
    // Registers under the saver's full key; refused with an error line when the key is taken.
    bool Register(Saver& saver);
    void Unregister(Saver& saver);
    Saver* FindSaver(std::string_view fullKey) const;
    size_t SaverCount() const { return mSavers.size(); }

    // --- The current slot's data ---------------------------------------------------------------------
    int CurrentSlot() const { return mSlot; }
    const std::map<std::string, std::string>& SlotData();
    // The record filed under a full key, or null.
    const std::string* FindRecord(std::string_view fullKey);

    // Puts the saver's freshly serialized record into the slot data (storage is not touched). A saver
    // that is not registered, or whose serializer throws, is refused with an error line.
    bool Store(Saver& saver);
    // Stores every registered saver, in ascending save priority (then registration order), then writes
    // the slot data to storage as slot `slot`, which becomes the current slot. True when written.
    bool SaveSlot(int slot);
    // Writes the slot data as it is to storage, as the current slot. True when written.
    bool WriteSlotData();
    // Replaces the slot data with slot `slot` as stored (empty when never saved). On a read failure
    // the data in memory stays as it was. True when read.
    bool LoadSlot(int slot);

    // The name of a slot's entry group in the database.
    static std::string SlotGroup(int slot);

private:
    storage::Database* GetDatabase() const;
    bool WriteSlot(int slot);
    void EnsureRead();
    void OnSceneLoaded();
    void Restore(Saver& saver);
    friend class Saver;

    runtime::Engine& mEngine;
    std::vector<Saver*> mSavers;  // registration order; each unregisters itself before it goes
    std::map<std::string, std::string> mSlotData;
    std::shared_ptr<storage::Database> mReadFrom;  // the database slot 0 was last read from
    int mSlot = kStartSlot;
    uint32_t mListener = 0;
    bool mSaving = false;
};

}  // namespace sorvi::save
