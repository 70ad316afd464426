#pragma once
#include <filesystem>
#include <memory>

#include "platform/runtime/Fwd.h"
#include "platform/runtime/Service.h"
#include "platform/storage/Database.h"

namespace sorvi::storage {

// Gives an Engine its database: `engine.GetService<StorageService>()`. The database is shared, not
// owned: the program keeps its own handle and attaches it to each Engine it runs, so a simulated
// restart (a new Engine) finds everything the old one wrote. Without a database attached, stored
// settings read as absent and saves fail with an error line.
class StorageService final : public runtime::Service {
public:
    explicit StorageService(runtime::Engine& engine) : mEngine(engine) {}

    void Attach(std::shared_ptr<Database> database) { mDatabase = std::move(database); }
    // Opens (see Database::Open) the database of a save folder and attaches it; false when none could
    // be opened (the reason is in the log).
    bool OpenDirectory(const std::filesystem::path& directory);
    // Null when no database is attached.
    Database* GetDatabase() const { return mDatabase.get(); }
    const std::shared_ptr<Database>& SharedDatabase() const { return mDatabase; }

private:
    runtime::Engine& mEngine;
    std::shared_ptr<Database> mDatabase;
};

}  // namespace sorvi::storage
