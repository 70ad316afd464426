#pragma once
// A disk that fails on demand, for tests of what storage does when the machine fails it: an SQLite VFS
// over the default one, made the default while a FaultyDisk lives. A read-only disk opens what exists
// read-only and cannot create files (as the default VFS does when the folder or file cannot be written),
// reporting EROFS; a full disk fails every write and truncate with SQLITE_FULL, reporting ENOSPC. The
// fault can change while a database is open, as a disk fills under a running game.
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace sorvi::testing {

class FaultyDisk {
public:
    enum class Fault { None, ReadOnly, Full };

    FaultyDisk() : mReal(sqlite3_vfs_find(nullptr)) {
        mVfs.iVersion = 1;
        mVfs.szOsFile = static_cast<int>(sizeof(File)) + mReal->szOsFile;
        mVfs.mxPathname = mReal->mxPathname;
        mVfs.zName = "sorvi-faulty-disk";
        mVfs.pAppData = this;
        mVfs.xOpen = &Open;
        mVfs.xDelete = [](sqlite3_vfs* vfs, const char* name, int syncDir) {
            FaultyDisk& disk = Of(vfs);
            if (disk.mFault == Fault::ReadOnly) {
                return SQLITE_IOERR_DELETE;
            }
            return disk.mReal->xDelete(disk.mReal, name, syncDir);
        };
        mVfs.xAccess = [](sqlite3_vfs* vfs, const char* name, int flags, int* out) {
            FaultyDisk& disk = Of(vfs);
            const int rc = disk.mReal->xAccess(disk.mReal, name, flags, out);
            if (rc == SQLITE_OK && flags == SQLITE_ACCESS_READWRITE && disk.mFault == Fault::ReadOnly) {
                *out = 0;
            }
            return rc;
        };
        mVfs.xFullPathname = [](sqlite3_vfs* vfs, const char* name, int n, char* out) {
            return Of(vfs).mReal->xFullPathname(Of(vfs).mReal, name, n, out);
        };
        mVfs.xDlOpen = [](sqlite3_vfs* vfs, const char* name) {
            return Of(vfs).mReal->xDlOpen(Of(vfs).mReal, name);
        };
        mVfs.xDlError = [](sqlite3_vfs* vfs, int n, char* out) {
            Of(vfs).mReal->xDlError(Of(vfs).mReal, n, out);
        };
        mVfs.xDlSym = [](sqlite3_vfs* vfs, void* handle, const char* name) {
            return Of(vfs).mReal->xDlSym(Of(vfs).mReal, handle, name);
        };
        mVfs.xDlClose = [](sqlite3_vfs* vfs, void* handle) {
            Of(vfs).mReal->xDlClose(Of(vfs).mReal, handle);
        };
        mVfs.xRandomness = [](sqlite3_vfs* vfs, int n, char* out) {
            return Of(vfs).mReal->xRandomness(Of(vfs).mReal, n, out);
        };
        mVfs.xSleep = [](sqlite3_vfs* vfs, int micros) {
            return Of(vfs).mReal->xSleep(Of(vfs).mReal, micros);
        };
        mVfs.xCurrentTime = [](sqlite3_vfs* vfs, double* out) {
            return Of(vfs).mReal->xCurrentTime(Of(vfs).mReal, out);
        };
        mVfs.xGetLastError = [](sqlite3_vfs* vfs, int, char*) {
            const Fault fault = Of(vfs).mFault;
            return fault == Fault::ReadOnly ? EROFS : fault == Fault::Full ? ENOSPC : 0;
        };
        sqlite3_vfs_register(&mVfs, 1);
    }
    ~FaultyDisk() {
        sqlite3_vfs_unregister(&mVfs);
        sqlite3_vfs_register(mReal, 1);
    }
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    void Set(Fault fault) { mFault = fault; }

private:
    // A file of this VFS: the default VFS's file follows it in the same allocation.
    struct File {
        sqlite3_file base;
        FaultyDisk* disk;
        sqlite3_file* real;
        sqlite3_io_methods methods;
    };

    static FaultyDisk& Of(sqlite3_vfs* vfs) { return *static_cast<FaultyDisk*>(vfs->pAppData); }
    static File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
    static sqlite3_file* Real(sqlite3_file* file) { return Of(file).real; }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* out, int flags, int* outFlags) {
        FaultyDisk& disk = Of(vfs);
        File& file = Of(out);
        std::memset(&file, 0, sizeof file);
        file.disk = &disk;
        file.real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(out) + sizeof(File));
        if (disk.mFault == Fault::ReadOnly && (flags & SQLITE_OPEN_READWRITE) != 0) {
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        const int rc = disk.mReal->xOpen(disk.mReal, name, file.real, flags, outFlags);
        if (rc != SQLITE_OK || file.real->pMethods == nullptr) {
            return rc;
        }
        file.methods = *file.real->pMethods;
        // Every call but these goes straight to the real file (the io methods' first argument is the
        // file, so the wrapper hands the real one on).
        file.methods.xClose = [](sqlite3_file* f) {
            sqlite3_file* real = Real(f);
            const int rc = real->pMethods->xClose(real);
            Of(f).base.pMethods = nullptr;
            return rc;
        };
        file.methods.xRead = [](sqlite3_file* f, void* buffer, int n, sqlite3_int64 offset) {
            return Real(f)->pMethods->xRead(Real(f), buffer, n, offset);
        };
        file.methods.xWrite = [](sqlite3_file* f, const void* buffer, int n, sqlite3_int64 offset) {
            const Fault fault = Of(f).disk->mFault;
            if (fault == Fault::Full) {
                return SQLITE_FULL;
            }
            if (fault == Fault::ReadOnly) {
                return SQLITE_IOERR_WRITE;
            }
            return Real(f)->pMethods->xWrite(Real(f), buffer, n, offset);
        };
        file.methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            if (Of(f).disk->mFault != Fault::None) {
                return Of(f).disk->mFault == Fault::Full ? SQLITE_FULL : SQLITE_IOERR_TRUNCATE;
            }
            return Real(f)->pMethods->xTruncate(Real(f), size);
        };
        file.methods.xSync = [](sqlite3_file* f, int flags) {
            return Real(f)->pMethods->xSync(Real(f), flags);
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
        file.methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
        };
        file.methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        file.methods.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
        file.methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        if (file.methods.iVersion >= 2) {
            file.methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
            };
            file.methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
            };
            file.methods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
            file.methods.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
                return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
            };
        }
        // Memory-mapped reads and writes would go around xWrite.
        file.methods.iVersion = file.methods.iVersion > 2 ? 2 : file.methods.iVersion;
        file.base.pMethods = &file.methods;
        return SQLITE_OK;
    }

    sqlite3_vfs* mReal;
    sqlite3_vfs mVfs{};
    Fault mFault = Fault::None;
};

}  // namespace sorvi::testing
