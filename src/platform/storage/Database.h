#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Fwd.h"
#include "platform/storage/FaultableDisk.h"
#include "platform/storage/Status.h"
#include "platform/storage/StoredValue.h"

namespace sorvi::storage {

// The program's one SQLite database file: stored settings and groups of text entries (save slots,
// the engine's own values). It outlives any Engine: the program opens it once and attaches it to each
// Engine it runs (see StorageService), so a simulated restart keeps it, and reopening the same path
// in a new process sees everything a write reported as done.
//
// Durability: WAL journal with synchronous=FULL, so a write that returned success survives a crash of
// the program and a loss of power. Every multi-row write is one transaction. All SQL is
// parameterised. Single-threaded: use it from the main thread only.
class Database {
public:
    // The layout of the tables; a file with a higher number is left alone (moved aside).
    static constexpr int kSchemaVersion = 1;
    // Marks the file as ours (SQLite's application id), "Sorv".
    static constexpr int32_t kApplicationId = 0x536F7276;
    static constexpr std::string_view kFileName = "sorvi.db";

    // Opens `file`, creating it (and its folder) when missing. A file that is not a database, is
    // corrupt, belongs to another program or has a newer schema is renamed to "<file>.broken-N" (its
    // journal files with it), one log line names both paths, and a fresh database is started there.
    // Returns null, with an error line, only when no database can be used at that path at all (the
    // folder cannot be written, the file is locked or the disk fails); an existing file is then left
    // untouched.
    static std::shared_ptr<Database> Open(const std::filesystem::path& file, runtime::Log& log);
    // Open(directory / kFileName).
    static std::shared_ptr<Database> OpenInDirectory(const std::filesystem::path& directory,
                                                     runtime::Log& log);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::filesystem::path& Path() const { return mPath; }

    // --- Stored settings (one value per key; writing a key replaces its value and its type) ----------
    // `out` is empty when the key is missing.
    Status ReadSetting(std::string_view key, std::optional<StoredValue>& out);
    Status WriteSetting(std::string_view key, const StoredValue& value);
    Status DeleteSetting(std::string_view key);

    // --- Entry groups: named maps of key to text ------------------------------------------------------
    // Everything filed under `group` (empty when none).
    Status ReadGroup(std::string_view group, std::map<std::string, std::string>& out);
    // Replaces the whole group with `entries` in one transaction: afterwards the file holds either the
    // old group or the new one, even when the process dies mid-write.
    Status ReplaceGroup(std::string_view group, const std::map<std::string, std::string>& entries);
    // One entry of a group; `out` is empty when it is missing.
    Status ReadEntry(std::string_view group, std::string_view key, std::optional<std::string>& out);
    Status WriteEntry(std::string_view group, std::string_view key, std::string_view value);

    // SQLite's full `PRAGMA integrity_check` of the file (every page, index and constraint): success
    // when it says "ok", else its findings. Slow on a large file: for tests and repair tools, not
    // for the game's frames.
    Status CheckIntegrity();

    // Bytes of the database file and its write-ahead log, as they stand on disk.
    uint64_t FileBytes() const;

    // Makes the disk under this database (and only this one) fail from now on as a read-only or a full
    // disk would, or heals it: how tests and scenarios show what a save does when the machine fails it.
    void SetDiskFault(DiskFault fault);
    DiskFault GetDiskFault() const;

    struct Impl;

private:
    Database(std::filesystem::path path, std::unique_ptr<Impl> impl);

    std::filesystem::path mPath;
    std::unique_ptr<Impl> mImpl;
};

}  // namespace sorvi::storage
