/*
 * Moves quest progress between the QuestSystem and numbered slots in a replaceable store, as one
 * text per slot. A deferred save marks its slot in mPending and queues a callback that clears the
 * mark and runs SaveNow, so both kinds of save share one write path. The text is taken when the
 * write happens, so a deferred save holds the state at the end of the frame.
 */
#include "platform/quest/SaveSlotSystem.h"

#include <string>

#include "platform/quest/DatabaseProgressStore.h"
#include "platform/quest/QuestSystem.h"
#include "platform/runtime/Engine.h"

namespace sorvi::quest {

SaveSlotSystem::SaveSlotSystem(runtime::Engine& engine)
    : mEngine(engine), mStore(std::make_unique<DatabaseProgressStore>(engine)) {
}

void SaveSlotSystem::SetStore(std::unique_ptr<QuestProgressStore> store) {
    // Slots are not copied to the new store, and a save already pending goes to whichever store is
    // set when it runs.
    mStore = store ? std::move(store) : std::make_unique<DatabaseProgressStore>(mEngine);
}

void SaveSlotSystem::SaveAtEndOfFrame(int slot) {
    if (!mPending.insert(slot).second) {
        return;  // already due this frame
    }
    mEngine.AtEndOfFrame("Save slot " + std::to_string(slot), [this, slot] {
        mPending.erase(slot);  // first: a save that throws may be asked for again
        SaveNow(slot);
    });
}

bool SaveSlotSystem::SaveNow(int slot) {
    const std::string text = mEngine.GetService<QuestSystem>().SaveProgress();
    std::string error;
    if (!mStore->Write(slot, text, error)) {
        mEngine.GetLog().Error("Save slot " + std::to_string(slot) + " was not saved: " + error);
        return false;
    }
    mEngine.GetLog().Write("Save slot " + std::to_string(slot) + " saved");
    return true;
}

bool SaveSlotSystem::Load(int slot) {
    std::string error;
    const std::optional<std::string> text = mStore->Read(slot, error);
    // No text has two meanings: with an error message the read failed, without one the slot was
    // never written. A store must therefore fill in error on failure.
    if (!text) {
        if (!error.empty()) {
            mEngine.GetLog().Error("Save slot " + std::to_string(slot) + " could not be read: " + error);
            return false;
        }
        return true;
    }
    return mEngine.GetService<QuestSystem>().RestoreProgress(*text);
}

}  // namespace sorvi::quest
