#pragma once
#include <memory>
#include <set>

#include "platform/quest/QuestProgressStore.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Service.h"

namespace sorvi::quest {

// The save-slot system of one Engine: `engine.GetService<SaveSlotSystem>()`. A slot holds the quest
// progress of the QuestSystem. Saves are either deferred to the end of the current frame (several
// requests for one slot in a frame make one write) or immediate.
class SaveSlotSystem final : public runtime::Service {
public:
    explicit SaveSlotSystem(runtime::Engine& engine);

    // Where slots are kept: the Engine's save database (DatabaseProgressStore) until another store is
    // set; nullptr goes back to it.
    void SetStore(std::unique_ptr<QuestProgressStore> store);

    // Saves `slot` at the end of the current frame (between frames: at the end of the next one).
    void SaveAtEndOfFrame(int slot = 0);
    // Saves `slot` now. Writes "Save slot N saved", or an error line when the store refuses (the slot
    // keeps its previous content); returns success. A pending end-of-frame save of the slot stays.
    bool SaveNow(int slot = 0);
    bool IsSavePending(int slot = 0) const { return mPending.contains(slot); }
    // Reads `slot` back into the QuestSystem. A slot never written leaves progress as it is and
    // returns true; unreadable content is refused with an error line and returns false.
    bool Load(int slot = 0);

private:
    runtime::Engine& mEngine;
    std::unique_ptr<QuestProgressStore> mStore;
    std::set<int> mPending;
};

}  // namespace sorvi::quest
