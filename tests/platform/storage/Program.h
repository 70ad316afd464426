#pragma once
#include <filesystem>
#include <memory>

#include "platform/runtime/Engine.h"
#include "platform/storage/Database.h"
#include "platform/storage/StorageService.h"

namespace sorvi::testing {

// One run of the program over a save folder: an Engine with the folder's database attached.
// Restart() ends the run (Engine and database closed, as at exit) and starts a new one on the same
// folder.
class Program {
public:
    explicit Program(std::filesystem::path saveDir) : mSaveDir(std::move(saveDir)) { Start(); }

    runtime::Engine& Engine() { return *mEngine; }
    storage::Database& Database() { return *mDatabase; }
    void Restart() {
        Stop();
        Start();
    }
    void Stop() {
        mEngine.reset();
        mDatabase.reset();
    }
    void Start() {
        mEngine = std::make_unique<runtime::Engine>();
        mDatabase = storage::Database::OpenInDirectory(mSaveDir, mEngine->GetLog());
        mEngine->GetService<storage::StorageService>().Attach(mDatabase);
    }

private:
    std::filesystem::path mSaveDir;
    std::unique_ptr<runtime::Engine> mEngine;
    std::shared_ptr<storage::Database> mDatabase;
};

}  // namespace sorvi::testing
