// The storage opener: the bytes are the database file found in the save folder. Whatever Open makes of
// it (accepted, or moved aside and started fresh), the game reads its slot and settings and saves.
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/runtime/Engine.h"
#include "platform/save/SaveManager.h"
#include "platform/storage/Database.h"
#include "platform/storage/StorageService.h"
#include "platform/storage/StoredSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "sorvi-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return 0;
    }
    const fs::path dir = pattern;
    {
        std::ofstream(dir / sorvi::storage::Database::kFileName, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        sorvi::runtime::Engine engine;
        auto db = sorvi::storage::Database::OpenInDirectory(dir, engine.GetLog());
        if (db) {
            engine.GetService<sorvi::storage::StorageService>().Attach(db);
            auto& saves = engine.GetService<sorvi::save::SaveManager>();
            saves.LoadSlot(0);
            auto& settings = engine.GetService<sorvi::storage::StoredSettings>();
            (void)settings.GetFloat("musik0");
            (void)settings.GetString("name");
            settings.SetInt("musik0", 1);
            saves.SaveSlot(0);
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
