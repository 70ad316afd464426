/*
 * Keeps one text per slot as a single database entry. Both calls ask the storage service for the
 * database each time, so no pointer to it is held between calls, and both pass on a failed status
 * through `error`.
 */
#include "platform/quest/DatabaseProgressStore.h"

#include <map>

#include "platform/runtime/Engine.h"
#include "platform/storage/StorageService.h"

namespace sorvi::quest {

namespace {
// Slot 3 gives "quest.slot.3". Read and Write both build the name here, so they address the same
// group.
std::string Group(int slot) {
    return std::string(DatabaseProgressStore::kGroupPrefix) + std::to_string(slot);
}
}  // namespace

std::optional<std::string> DatabaseProgressStore::Read(int slot, std::string& error) {
    storage::Database* db = mEngine.GetService<storage::StorageService>().GetDatabase();
    if (db == nullptr) {
        // `error` is left untouched, as this does not count as a read problem.
        return std::nullopt;
    }
    std::optional<std::string> text;
    const storage::Status status = db->ReadEntry(Group(slot), kKey, text);
    if (!status.Ok()) {
        error = status.error;
        return std::nullopt;
    }
    return text;
}

bool DatabaseProgressStore::Write(int slot, const std::string& text, std::string& error) {
    storage::Database* db = mEngine.GetService<storage::StorageService>().GetDatabase();
    if (db == nullptr) {
        error = "no save database is attached";
        return false;
    }
    const storage::Status status = db->ReplaceGroup(Group(slot), {{std::string(kKey), text}});
    if (!status.Ok()) {
        error = status.error;
        return false;
    }
    return true;
}

}  // namespace sorvi::quest
