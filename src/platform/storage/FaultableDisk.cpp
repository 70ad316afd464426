/*
 * Puts a thin SQLite file system in front of the default one, so that a chosen fault can strike
 * the files opened through it. The constructor registers it under its own name; SQLite then calls
 * Open for a file, and Open builds a method table whose callbacks unwrap the file and hand the
 * call to the real one. The fault is a single value in the disk object, looked up during the
 * calls, so a change also reaches files already open. The object must stay at its address and
 * outlive its connections, since SQLite holds pointers into it.
 */
#include "platform/storage/FaultableDisk.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace sorvi::storage {

// The callbacks of the file system and of its files. A file of this file system is the default one's
// file behind a small header, in the one allocation SQLite makes for it.
struct DiskShim {
    // SQLite knows only `base`, which must stay the first member: the cast from sqlite3_file back
    // to File relies on both having the same address.
    struct File {
        sqlite3_file base;
        FaultableDisk* disk;
        // Points just behind this header in the same allocation, so it is never freed on its own.
        sqlite3_file* real;
        // Held per file, because it starts as a copy of the real file's table, and that can differ
        // from one file to another.
        sqlite3_io_methods methods;
    };

    static FaultableDisk& Of(sqlite3_vfs* vfs) { return *static_cast<FaultableDisk*>(vfs->pAppData); }
    static sqlite3_vfs* Real(sqlite3_vfs* vfs) { return Of(vfs).mReal; }
    static File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
    static sqlite3_file* Real(sqlite3_file* file) { return Of(file).real; }
    static DiskFault FaultOf(sqlite3_file* file) { return Of(file).disk->mFault; }

    static void Fill(sqlite3_vfs& vfs, FaultableDisk& disk) {
        // Version 1 promises only the members up to xGetLastError, so the later ones may stay
        // null.
        vfs.iVersion = 1;
        // SQLite allocates this many bytes for a file. With a header of, say, 200 bytes and a real
        // file of 120, it sets aside 320 and the real file starts at byte 200.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + disk.mReal->szOsFile;
        vfs.mxPathname = disk.mReal->mxPathname;
        // Borrowed from the disk, so mName must not change while the file system is registered.
        vfs.zName = disk.mName.c_str();
        vfs.pAppData = &disk;
        vfs.xOpen = &Open;
        vfs.xDelete = [](sqlite3_vfs* v, const char* name, int syncDir) {
            // A full disk can still delete files; only the read-only one refuses.
            if (Of(v).mFault == DiskFault::ReadOnly) {
                return SQLITE_IOERR_DELETE;
            }
            // The real file system is passed on instead of ours, because its callbacks look for
            // their own data in that argument.
            return Real(v)->xDelete(Real(v), name, syncDir);
        };
        vfs.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
            const int rc = Real(v)->xAccess(Real(v), name, flags, out);
            // Only the question whether a file can be written gets a changed answer; whether it
            // exists is still answered by the real disk.
            if (rc == SQLITE_OK && flags == SQLITE_ACCESS_READWRITE && Of(v).mFault == DiskFault::ReadOnly) {
                *out = 0;
            }
            return rc;
        };
        vfs.xFullPathname = [](sqlite3_vfs* v, const char* name, int n, char* out) {
            return Real(v)->xFullPathname(Real(v), name, n, out);
        };
        vfs.xDlOpen = [](sqlite3_vfs* v, const char* name) { return Real(v)->xDlOpen(Real(v), name); };
        vfs.xDlError = [](sqlite3_vfs* v, int n, char* out) { Real(v)->xDlError(Real(v), n, out); };
        vfs.xDlSym = [](sqlite3_vfs* v, void* handle, const char* name) {
            return Real(v)->xDlSym(Real(v), handle, name);
        };
        vfs.xDlClose = [](sqlite3_vfs* v, void* handle) { Real(v)->xDlClose(Real(v), handle); };
        vfs.xRandomness = [](sqlite3_vfs* v, int n, char* out) {
            return Real(v)->xRandomness(Real(v), n, out);
        };
        vfs.xSleep = [](sqlite3_vfs* v, int micros) { return Real(v)->xSleep(Real(v), micros); };
        vfs.xCurrentTime = [](sqlite3_vfs* v, double* out) { return Real(v)->xCurrentTime(Real(v), out); };
        vfs.xGetLastError = [](sqlite3_vfs* v, int n, char* out) {
            const DiskFault fault = Of(v).mFault;
            if (fault != DiskFault::None) {
                return fault == DiskFault::ReadOnly ? EROFS : ENOSPC;
            }
            // A healthy disk over a failing one (a test's process-wide disk) lets that one answer.
            if (Real(v)->xOpen == &Open) {
                return Real(v)->xGetLastError(Real(v), n, out);
            }
            return 0;
        };
    }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* out, int flags, int* outFlags) {
        FaultableDisk& disk = Of(vfs);
        File& file = Of(out);
        // Clears the header only; the real xOpen fills what lies behind it. base.pMethods stays
        // null until the end, which tells SQLite after a failed open that there is nothing to
        // close.
        std::memset(&file, 0, sizeof file);
        file.disk = &disk;
        file.real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(out) + sizeof(File));
        // A read-only disk still opens existing files for reading but cannot create one. Flags of
        // 0x106, a main database with read-write and create, become 0x101.
        if (disk.mFault == DiskFault::ReadOnly && (flags & SQLITE_OPEN_READWRITE) != 0) {
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        const int rc = disk.mReal->xOpen(disk.mReal, name, file.real, flags, outFlags);
        if (rc != SQLITE_OK || file.real->pMethods == nullptr) {
            return rc;
        }
        // The copy also brings the real table's version, which decides below which members exist.
        file.methods = *file.real->pMethods;
        // Every call but the writes goes straight to the real file (the io methods' first argument is
        // the file, so the wrapper hands the real one on).
        file.methods.xClose = [](sqlite3_file* f) {
            // The real file is closed while its methods can still be reached; clearing our pointer
            // afterwards marks this file as closed.
            const int rc = Real(f)->pMethods->xClose(Real(f));
            Of(f).base.pMethods = nullptr;
            return rc;
        };
        file.methods.xRead = [](sqlite3_file* f, void* buffer, int n, sqlite3_int64 offset) {
            return Real(f)->pMethods->xRead(Real(f), buffer, n, offset);
        };
        file.methods.xWrite = [](sqlite3_file* f, const void* buffer, int n, sqlite3_int64 offset) {
            // A refused write does not reach the real file at all, so what was there before stays
            // unchanged.
            switch (FaultOf(f)) {
                case DiskFault::Full:
                    return SQLITE_FULL;
                case DiskFault::ReadOnly:
                    return SQLITE_IOERR_WRITE;
                case DiskFault::None:
                    break;
            }
            return Real(f)->pMethods->xWrite(Real(f), buffer, n, offset);
        };
        file.methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            // Shrinking a file is refused under both faults, each with its own code.
            switch (FaultOf(f)) {
                case DiskFault::Full:
                    return SQLITE_FULL;
                case DiskFault::ReadOnly:
                    return SQLITE_IOERR_TRUNCATE;
                case DiskFault::None:
                    break;
            }
            return Real(f)->pMethods->xTruncate(Real(f), size);
        };
        file.methods.xSync = [](sqlite3_file* f, int syncFlags) {
            return Real(f)->pMethods->xSync(Real(f), syncFlags);
        };
        file.methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return Real(f)->pMethods->xFileSize(Real(f), size);
        };
        file.methods.xLock = [](sqlite3_file* f, int lock) {
            return Real(f)->pMethods->xLock(Real(f), lock);
        };
        file.methods.xUnlock = [](sqlite3_file* f, int lock) {
            return Real(f)->pMethods->xUnlock(Real(f), lock);
        };
        file.methods.xCheckReservedLock = [](sqlite3_file* f, int* result) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), result);
        };
        file.methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        file.methods.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
        file.methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        // A version 1 table has no shared-memory members. WAL mode keeps its index through them,
        // and they are passed on even under a fault.
        if (file.methods.iVersion >= 2) {
            file.methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend,
                                      void volatile** mapped) {
                return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, mapped);
            };
            file.methods.xShmLock = [](sqlite3_file* f, int offset, int n, int lockFlags) {
                return Real(f)->pMethods->xShmLock(Real(f), offset, n, lockFlags);
            };
            file.methods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
            file.methods.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
                return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
            };
        }
        // Memory-mapped reads and writes would go around xWrite.
        file.methods.iVersion = file.methods.iVersion > 2 ? 2 : file.methods.iVersion;
        // Set last, once the table is complete: from here on SQLite treats the file as open and
        // will call xClose.
        file.base.pMethods = &file.methods;
        return SQLITE_OK;
    }
};

// The address keeps the name unique among living disks. The default is looked up before this disk
// is registered, or it could find itself and pass calls to itself without end. It may be another
// such disk serving the whole process; the two are then stacked.
FaultableDisk::FaultableDisk(Scope scope)
    : mScope(scope),
      mName("sorvi-disk-" + std::to_string(reinterpret_cast<std::uintptr_t>(this))),
      mReal(sqlite3_vfs_find(nullptr)),
      mVfs(std::make_unique<sqlite3_vfs>()) {
    // Members that Fill does not set must be null.
    std::memset(mVfs.get(), 0, sizeof(sqlite3_vfs));
    DiskShim::Fill(*mVfs, *this);
    // With 0 the disk is reached only by name, as TryOpen does; with 1 it also serves new
    // connections that name no file system.
    sqlite3_vfs_register(mVfs.get(), mScope == Scope::ProcessDefault ? 1 : 0);
}

FaultableDisk::~FaultableDisk() {
    // Connections through this disk must be closed by now, as they would keep using a file system
    // that is gone.
    sqlite3_vfs_unregister(mVfs.get());
    if (mScope == Scope::ProcessDefault) {
        // Otherwise SQLite would take whichever file system comes next in its list as the default.
        sqlite3_vfs_register(mReal, 1);
    }
}

const char* FaultableDisk::Name() const {
    return mName.c_str();
}

}  // namespace sorvi::storage
