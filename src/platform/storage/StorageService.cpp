/*
 * Opens a folder's database and replaces the attached one, leaving none attached when opening
 * fails.
 */
#include "platform/storage/StorageService.h"

#include "platform/runtime/Engine.h"

namespace sorvi::storage {

bool StorageService::OpenDirectory(const std::filesystem::path& directory) {
    mDatabase = Database::OpenInDirectory(directory, mEngine.GetLog());
    return mDatabase != nullptr;
}

}  // namespace sorvi::storage
