#pragma once
#include <memory>
#include <string>

struct sqlite3_vfs;

namespace sorvi::storage {

// What the disk under a database does with writes.
enum class DiskFault {
    None,      // a healthy disk
    ReadOnly,  // the folder or file cannot be written: what exists opens read-only, nothing is created
    Full,      // every write and truncate fails as on a full disk
};

// A disk that fails on demand: an SQLite file system over the default one that passes everything on
// until it is told to fail like a read-only or a full disk (reporting EROFS or ENOSPC), so that what
// storage and the game do when the machine fails them can be played and tested for real. The fault
// can change while a database is open, as a disk fills under a running game.
//
// Each Database opens its connection through a disk of its own (registered under a name unique to
// it), so the fault belongs to that database and nothing else in the process. Tests that must fail
// the opening of every database use `Scope::ProcessDefault`: that disk becomes SQLite's default while
// it lives (and must outlive the databases opened through it).
class FaultableDisk {
public:
    enum class Scope { Named, ProcessDefault };

    explicit FaultableDisk(Scope scope = Scope::Named);
    ~FaultableDisk();
    FaultableDisk(const FaultableDisk&) = delete;
    FaultableDisk& operator=(const FaultableDisk&) = delete;

    // The name to open a connection through (sqlite3_open_v2's last argument).
    const char* Name() const;
    void Set(DiskFault fault) { mFault = fault; }
    DiskFault Fault() const { return mFault; }

private:
    friend struct DiskShim;  // the file system's callbacks

    Scope mScope;
    std::string mName;
    sqlite3_vfs* mReal;
    std::unique_ptr<sqlite3_vfs> mVfs;
    DiskFault mFault = DiskFault::None;
};

}  // namespace sorvi::storage
