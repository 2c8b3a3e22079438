#pragma once
#include <sqlite3.h>

namespace testing_support {

// The file system under the store, made to fail on demand: every write as on a full disk, or the
// main file not to be opened (a folder gone away for a moment). Installed as SQLite's default for
// the life of one test. It also counts every sync the stores' files take: the main file, its
// journal or log, and the folder they are in (synced when a journal or log is made in it).
class FaultyDisk {
public:
    static inline bool full = false;
    static inline bool mainFileAway = false;
    static inline int syncs = 0;

    FaultyDisk() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "faulty";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = open;
        vfs_.pNext = nullptr;
        full = mainFileAway = false;
        syncs = 0;
        // The folder is synced inside the journal's own sync, on a descriptor opened only for that.
        openDirectory_ = real_->xGetSystemCall(real_, "openDirectory");
        if (openDirectory_) real_->xSetSystemCall(real_, "openDirectory", reinterpret_cast<sqlite3_syscall_ptr>(openDirectory));
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyDisk() {
        sqlite3_vfs_unregister(&vfs_);
        if (openDirectory_) real_->xSetSystemCall(real_, "openDirectory", openDirectory_);
        full = mainFileAway = false;
    }
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int openDirectory(const char* path, int* fd) {
        const int rc = reinterpret_cast<int (*)(const char*, int*)>(openDirectory_)(path, fd);
        if (rc == SQLITE_OK) ++syncs;
        return rc;
    }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* f = reinterpret_cast<File*>(file);
        f->base.pMethods = nullptr;
        if (mainFileAway && (flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        const int rc = real_->xOpen(real_, name, f->real, flags, outFlags);
        if (f->real->pMethods) f->base.pMethods = &methods_;
        return rc;
    }
    static inline sqlite3_vfs* real_ = nullptr;
    static inline sqlite3_vfs vfs_{};
    static inline sqlite3_syscall_ptr openDirectory_ = nullptr;
    // Version 2: a write-ahead log's shared index goes through to the real file too.
    static inline const sqlite3_io_methods methods_{
        2,
        [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); },
        [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return real(f)->pMethods->xRead(real(f), p, n, at); },
        [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
            return full ? SQLITE_FULL : real(f)->pMethods->xWrite(real(f), p, n, at);
        },
        [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); },
        [](sqlite3_file* f, int flags) {
            ++syncs;
            return real(f)->pMethods->xSync(real(f), flags);
        },
        [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); },
        [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); },
        [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
        [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
        [](sqlite3_file* f, int region, int size, int extend, void volatile** at) {
            return real(f)->pMethods->xShmMap(real(f), region, size, extend, at);
        },
        [](sqlite3_file* f, int offset, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), offset, n, flags); },
        [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
        [](sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); },
        nullptr, nullptr};
};

} // namespace testing_support
