#include "runtime/LocalStore.hpp"

#include "runtime/FileWrite.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace rt {

namespace {

// Type tags of the kv table. Doubles are kept as the 64-bit pattern in an INTEGER because SQLite
// turns a NaN REAL into NULL; the pattern brings back every double exactly, NaN included.
enum Tag : std::int64_t { TagBool = 1, TagInt = 2, TagDouble = 3, TagString = 4 };

// Broken: the file is not a store of ours and is moved aside. Unwritable: its record reads well
// but the file cannot be trusted with a write (a damaged index), so the record moves to a fresh
// file. Unavailable: it could not be read right now (locked, no folder, I/O, full disk), so it is
// left alone and tried again later.
enum class Check { Ok, Broken, Unwritable, Unavailable };

// The one table and the one index of a store; any other object could change what a save does.
constexpr const char* kTableSql = "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* kIndexName = "sqlite_autoindex_kv_1";

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

Stmt prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    return Stmt(s);
}

// Runs a bound statement and readies it for the next binding.
int run(sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Only conditions that pass on their own are retried in place; whatever else stops a read or a
// write (damage, a foreign or unsupported format, a file SQLite will only read) stays.
Check classify(int rc) {
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
    case SQLITE_PROTOCOL:
    case SQLITE_SCHEMA:
    case SQLITE_PERM:
        return Check::Unavailable;
    case SQLITE_READONLY: // a folder or lock that cannot be written is not the file's fault
        return rc == SQLITE_READONLY_DIRECTORY || rc == SQLITE_READONLY_CANTLOCK || rc == SQLITE_READONLY_CANTINIT
                   ? Check::Unavailable
                   : Check::Broken;
    default:
        return Check::Broken;
    }
}

std::string text(sqlite3_stmt* s, int column) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

// A row's value in the store's encoding; `exact` is false for an integer wider than the store's,
// which reads as the nearest one it keeps. Nothing for any other row.
std::optional<StoreValue> decode(sqlite3_stmt* s, bool& exact) {
    exact = true;
    if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) return std::nullopt;
    const bool isInt = sqlite3_column_type(s, 2) == SQLITE_INTEGER;
    const std::int64_t n = sqlite3_column_int64(s, 2);
    switch (sqlite3_column_int64(s, 1)) {
    case TagBool:
        if (isInt && (n == 0 || n == 1)) return StoreValue(n == 1);
        break;
    case TagInt:
        if (isInt) {
            using Limits = std::numeric_limits<std::int32_t>;
            exact = n >= Limits::min() && n <= Limits::max();
            return StoreValue(static_cast<std::int32_t>(std::clamp<std::int64_t>(n, Limits::min(), Limits::max())));
        }
        break;
    case TagDouble:
        if (isInt) return StoreValue(std::bit_cast<double>(n));
        break;
    case TagString:
        if (sqlite3_column_type(s, 2) == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            return StoreValue(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 2))));
        }
        break;
    default: break;
    }
    return std::nullopt;
}

std::shared_ptr<sqlite3_value> copyColumn(sqlite3_stmt* s, int column) {
    return {sqlite3_value_dup(sqlite3_column_value(s, column)), sqlite3_value_free};
}

int bindValue(sqlite3_stmt* s, const StoreValue& v) {
    if (const bool* b = std::get_if<bool>(&v)) {
        sqlite3_bind_int64(s, 2, TagBool);
        return sqlite3_bind_int64(s, 3, *b ? 1 : 0);
    }
    if (const std::int32_t* i = std::get_if<std::int32_t>(&v)) {
        sqlite3_bind_int64(s, 2, TagInt);
        return sqlite3_bind_int64(s, 3, *i);
    }
    if (const double* d = std::get_if<double>(&v)) {
        sqlite3_bind_int64(s, 2, TagDouble);
        return sqlite3_bind_int64(s, 3, std::bit_cast<std::int64_t>(*d));
    }
    const std::string& str = std::get<std::string>(v);
    sqlite3_bind_int64(s, 2, TagString);
    return sqlite3_bind_text(s, 3, str.data(), static_cast<int>(str.size()), SQLITE_TRANSIENT);
}

// What a file holds: the values, and the rows kept as they are.
struct Loaded {
    std::map<std::string, StoreValue> values;
    std::map<std::string, KeptRow> kept;
    std::vector<KeptRow> keptOther;
};

// Reads the whole store. A new file holds no table yet: the first write makes it in its own
// transaction, so a fresh store costs one commit, not a second one for the empty table.
Check load(sqlite3* db, Loaded& out, bool& needsTable, std::string& why) {
    needsTable = false;
    auto fail = [&](int rc) {
        why = sqlite3_errmsg(db);
        const int code = sqlite3_extended_errcode(db); // tells a read-only folder from a read-only file
        return classify(code != SQLITE_OK ? code : rc);
    };
    // Read as the file is, before anything is written to it: a file left with a log by a crash
    // is read with the log.
    int rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    Stmt check = prepare(db, "PRAGMA quick_check", rc);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return fail(rc);
    if (text(check.get(), 0) != "ok") {
        why = "damaged pages";
        return Check::Broken;
    }
    check.reset();

    Stmt objects = prepare(db, "SELECT type, name, sql FROM sqlite_master", rc);
    if (rc != SQLITE_OK) return fail(rc);
    bool hasKv = false, hasIndex = false;
    while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
        const std::string type = text(objects.get(), 0), name = text(objects.get(), 1);
        if (type == "table" && name == "kv" && text(objects.get(), 2) == kTableSql) hasKv = true;
        else if (type == "index" && name == kIndexName && sqlite3_column_type(objects.get(), 2) == SQLITE_NULL) hasIndex = true;
        else {
            why = "a foreign " + type + " '" + name + "'";
            return Check::Broken;
        }
    }
    if (rc != SQLITE_DONE) return fail(rc);
    objects.reset();
    if (hasKv != hasIndex) {
        why = "the kv table without its index";
        return Check::Broken;
    }
    needsTable = !hasKv;
    if (needsTable) return Check::Ok;

    Stmt rows = prepare(db, "SELECT key, type, value FROM kv", rc);
    if (rc == SQLITE_ERROR) {
        why = sqlite3_errmsg(db);
        return Check::Broken; // the table lacks our columns
    }
    if (rc != SQLITE_OK) return fail(rc);
    // Row by row: one the store cannot hold (a newer game's, or damaged) is kept as it is, and the
    // rest of the record still loads.
    std::set<std::string> seen;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = rows.get();
        const KeptRow asOnDisk{copyColumn(row, 0), copyColumn(row, 1), copyColumn(row, 2)};
        if (!asOnDisk.key || !asOnDisk.type || !asOnDisk.value) {
            why = "out of memory";
            return Check::Unavailable;
        }
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
            out.keptOther.push_back(asOnDisk);
            continue;
        }
        const std::string key = text(row, 0);
        if (!seen.insert(key).second) {
            why = "a repeated key";
            return Check::Broken;
        }
        bool exact = true;
        std::optional<StoreValue> value = decode(row, exact);
        if (value) out.values.emplace(key, std::move(*value));
        if (!value || !exact) out.kept.emplace(key, asOnDisk);
    }
    if (rc != SQLITE_DONE) return fail(rc);
    rows.reset();

    // The quick check leaves out whether the index matches the rows; one that does not lets a save
    // add a second row for a key.
    check = prepare(db, "PRAGMA integrity_check(1)", rc);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return fail(rc);
    if (text(check.get(), 0) != "ok") {
        why = "a damaged index";
        return Check::Unwritable;
    }
    return Check::Ok;
}

// Moves the file (and any journal of it) to a free "<file>.corrupt-<time>" name; false with why not.
bool moveAside(const std::string& path, std::string& aside, std::error_code& ec) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string base = path + ".corrupt-" + stamp;
    aside = base;
    for (int n = 1; fs::exists(aside, ec) || fs::exists(aside + "-journal", ec); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) return false;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::error_code journal;
        if (fs::exists(path + suffix, journal)) fs::rename(path + suffix, aside + suffix, journal);
    }
    return true;
}

} // namespace

LocalStore::LocalStore(std::string dataDir, std::string name)
    : dataDir_(std::move(dataDir)), name_(std::move(name)), path_((fs::path(dataDir_) / (name_ + ".sqlite")).string()) {}

LocalStore::~LocalStore() {
    // A flush asked for is not dropped with the store.
    if (!requested_.empty()) flushRequested();
    putToRest();
    close();
}

namespace {
std::vector<std::weak_ptr<LocalStore>>& openStores() {
    static std::vector<std::weak_ptr<LocalStore>> stores;
    return stores;
}
} // namespace

bool LocalStore::folderTakesWrites(const std::string& dataDir, std::string& why) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (!fs::is_directory(dataDir, ec)) {
        why = ec ? dataDir + " cannot be made (" + ec.message() + ")" : dataDir + " is not a folder";
        return false;
    }
    const std::string probe = (fs::path(dataDir) / (".write-check-" + std::to_string(::getpid()))).string();
    // Made afresh: whatever stands in the probe's name (a link to her progress, a pipe) is removed,
    // never written through or waited on.
    const int fd = makeAfresh(probe, "checking that " + dataDir + " takes writes", why);
    if (fd < 0) return false;
    // A page, as the store writes them, through to the disk: a full one refuses it.
    const std::vector<char> page(4096, 0);
    bool ok = ::write(fd, page.data(), page.size()) == static_cast<ssize_t>(page.size()) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) why = probe + " cannot be written (" + std::strerror(error) + ")";
    fs::remove(probe, ec);
    return ok;
}

bool LocalStore::flushAll() {
    auto& stores = openStores();
    std::erase_if(stores, [](const auto& w) { return w.expired(); });
    bool ok = true;
    for (auto& w : stores) {
        auto store = w.lock();
        if (store && store->dirty() && store->flush() == FlushStatus::Failed) {
            std::fprintf(stderr, "[pemmy] store %s: flush failed; it is tried again later\n", store->name().c_str());
            ok = false;
        }
    }
    return ok;
}

void LocalStore::putAllToRest() {
    auto& stores = openStores();
    std::erase_if(stores, [](const auto& w) { return w.expired(); });
    for (auto& w : stores)
        if (auto store = w.lock()) store->putToRest();
}

std::shared_ptr<LocalStore> LocalStore::open(const std::string& dataDir, const std::string& name) {
    std::shared_ptr<LocalStore> store(new LocalStore(dataDir, name));
    // A record read from a file that could not take a write is saved to its fresh file at once.
    if (store->connect() && (store->dirty() || store->keptToWrite_)) store->flush();
    openStores().push_back(store);
    return store;
}

void LocalStore::close() {
    sqlite3_close(db_);
    db_ = nullptr;
    logged_ = false;
}

// While the game runs the file takes its saves through a write-ahead log: one sync a transaction.
// Without it (a read-only file, another program holding it) the rollback journal does as before.
void LocalStore::useLog() {
    if (logged_) return;
    int rc = SQLITE_OK;
    Stmt mode = prepare(db_, "PRAGMA journal_mode=WAL", rc);
    logged_ = rc == SQLITE_OK && sqlite3_step(mode.get()) == SQLITE_ROW && text(mode.get(), 0) == "wal";
}

// At rest the file goes back to the rollback journal, with every page of the log in it: the file
// alone is the whole record, for any build or program, a copy, or a read-only folder. Refused
// while another connection has the file open: the log then stays until the last one closes it or
// the next start reads it.
void LocalStore::putToRest() {
    if (db_) sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    logged_ = false;
}

// Opens and reads the file. Keys changed before a late connect keep their working value.
bool LocalStore::connect() {
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    for (int attempt = 0; attempt < 2; ++attempt) {
        Loaded loaded;
        std::string why;
        Check result = Check::Unavailable;
        int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc == SQLITE_OK) result = load(db_, loaded, needsTable_, why);
        else why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        if (result == Check::Ok || result == Check::Unwritable) {
            for (const auto& [key, value] : loaded.values)
                if (!touched_.count(key) && !requested_.count(key)) values_[key] = value;
            // A fresh file for a record set aside takes the rows kept from the old one.
            if (!keptToWrite_) {
                for (auto& [key, row] : loaded.kept)
                    if (!touched_.count(key) && !requested_.count(key)) kept_[key] = row;
                keptOther_ = std::move(loaded.keptOther);
            }
            persisted_ = std::move(loaded.values);
        }
        if (result == Check::Ok) {
            failure_.clear();
            return true;
        }
        close();
        if (result == Check::Unavailable) {
            std::fprintf(stderr, "LocalStore %s: cannot open %s (%s); will retry on flush\n", name_.c_str(),
                         path_.c_str(), why.c_str());
            failure_ = "the store " + path_ + " cannot be opened (" + why + ")";
            return false;
        }
        if (!setAside(why, result == Check::Unwritable)) {
            failure_ = readOnly_ ? "the store " + path_ + " is read-only, and so is its folder (" + why + ")"
                                 : "the broken store " + path_ + " cannot be moved aside (" + why + ")";
            return false;
        }
    }
    return false;
}

// Moves a file that cannot be used aside. A record kept (read from it, or the working copy when a
// write failed) is marked for the next flush, which writes it whole to the fresh file, with the
// rows kept as they were.
bool LocalStore::setAside(const std::string& why, bool keepRecord) {
    close();
    std::string aside;
    std::error_code ec;
    if (!moveAside(path_, aside, ec)) {
        // A file that cannot be written in a folder that cannot be either is read-only, not broken.
        readOnly_ = ec == std::errc::read_only_file_system || ec == std::errc::permission_denied ||
                    ec == std::errc::operation_not_permitted;
        if (readOnly_)
            std::fprintf(stderr, "LocalStore %s: %s is read-only (%s), and so is its folder; nothing is saved to it\n",
                         name_.c_str(), path_.c_str(), why.c_str());
        else
            std::fprintf(stderr, "LocalStore %s: %s is broken (%s) and could not be moved aside\n", name_.c_str(),
                         path_.c_str(), why.c_str());
        return false;
    }
    readOnly_ = false;
    setAside_ = true;
    persisted_.clear();
    if (keepRecord) {
        for (const auto& entry : values_)
            if (!kept_.count(entry.first)) touched_.insert(entry.first);
        keptToWrite_ = !kept_.empty() || !keptOther_.empty();
        std::fprintf(stderr, "LocalStore %s: %s cannot take a write (%s); moved it to %s and saved the record afresh\n",
                     name_.c_str(), path_.c_str(), why.c_str(), aside.c_str());
    } else {
        kept_.clear();
        keptOther_.clear();
        keptToWrite_ = false;
        std::fprintf(stderr, "LocalStore %s: %s is broken (%s); moved it to %s and started empty\n", name_.c_str(),
                     path_.c_str(), why.c_str(), aside.c_str());
    }
    return true;
}

StoreValue LocalStore::get(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? StoreValue{} : it->second;
}

void LocalStore::set(const std::string& key, StoreValue value) {
    if (std::holds_alternative<Absent>(value)) return remove(key);
    values_[key] = std::move(value);
    touched_.insert(key);
}

void LocalStore::remove(const std::string& key) {
    values_.erase(key);
    touched_.insert(key);
}

std::vector<std::string> LocalStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& entry : values_) out.push_back(entry.first);
    return out;
}

// ---- steps ----------------------------------------------------------------------------------------

namespace {
int openSteps = 0;
} // namespace

LocalStore::Step::Step() { ++openSteps; }

LocalStore::Step::~Step() {
    if (--openSteps > 0) return;
    auto& stores = openStores();
    std::erase_if(stores, [](const auto& w) { return w.expired(); });
    for (std::size_t i = 0; i < stores.size(); ++i)
        if (auto store = stores[i].lock()) store->flushRequested();
}

FlushStatus LocalStore::requestFlush() {
    if (openSteps == 0 || !dirty()) return flush();
    // What is asked for now; a change made later in the step waits for its own flush.
    for (const std::string& key : touched_) requested_[key] = get(key);
    touched_.clear();
    return FlushStatus::Pending;
}

FlushStatus LocalStore::flushRequested() { return requested_.empty() ? FlushStatus::Flushed : flushChanges(false); }

FlushStatus LocalStore::flush() { return flushChanges(true); }

FlushStatus LocalStore::flushChanges(bool all) {
    for (int attempt = 0;; ++attempt) {
        // After a set aside the fresh file takes the whole working copy.
        const bool everything = all || attempt > 0;
        Changes changes = requested_;
        if (everything)
            for (const std::string& key : touched_) changes[key] = get(key);
        std::string why;
        bool lasting = false;
        if (write(changes, why, lasting) == FlushStatus::Flushed) {
            requested_.clear();
            if (everything) touched_.clear();
            if (db_) failure_.clear();
            return FlushStatus::Flushed;
        }
        // A file that will never take this write is replaced once; the retry writes every key.
        if (lasting && attempt == 0 && setAside(why, true)) continue;
        // Tried again with the next flush, not at every step's end.
        for (const auto& entry : requested_) touched_.insert(entry.first);
        requested_.clear();
        std::fprintf(stderr, "LocalStore %s: flush failed (%s); will retry\n", name_.c_str(), why.c_str());
        if (why != failure_) failure_ = "the store " + path_ + " cannot be written (" + why + ")";
        return FlushStatus::Failed;
    }
}

FlushStatus LocalStore::write(const Changes& changes, std::string& why, bool& lasting) {
    if (changes.empty() && !keptToWrite_) return FlushStatus::Flushed;
    if (!db_ && !connect()) {
        why = failure_; // what opening it said
        return FlushStatus::Failed;
    }

    useLog();
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && needsTable_) rc = sqlite3_exec(db_, kTableSql, nullptr, nullptr, nullptr);
    Stmt del, ins;
    if (rc == SQLITE_OK) del = prepare(db_, "DELETE FROM kv WHERE key = ?1", rc);
    if (rc == SQLITE_OK) ins = prepare(db_, "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3)", rc);
    for (auto it = changes.begin(); rc == SQLITE_OK && it != changes.end(); ++it) {
        const std::string& key = it->first;
        sqlite3_bind_text(del.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        rc = run(del.get());
        if (rc != SQLITE_OK || std::holds_alternative<Absent>(it->second)) continue;
        sqlite3_bind_text(ins.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        rc = bindValue(ins.get(), it->second);
        if (rc == SQLITE_OK) rc = run(ins.get());
    }
    // A fresh file gets the rows kept from the old one, as they were.
    auto insertKept = [&](const KeptRow& row) {
        sqlite3_bind_value(ins.get(), 1, row.key.get());
        sqlite3_bind_value(ins.get(), 2, row.type.get());
        rc = sqlite3_bind_value(ins.get(), 3, row.value.get());
        if (rc == SQLITE_OK) rc = run(ins.get());
    };
    if (keptToWrite_) {
        for (auto it = kept_.begin(); rc == SQLITE_OK && it != kept_.end(); ++it)
            if (!changes.count(it->first)) insertKept(it->second);
        for (auto it = keptOther_.begin(); rc == SQLITE_OK && it != keptOther_.end(); ++it) insertKept(*it);
    }
    del.reset();
    ins.reset();
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        const int code = sqlite3_extended_errcode(db_);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        lasting = classify(code != SQLITE_OK ? code : rc) == Check::Broken;
        return FlushStatus::Failed;
    }
    needsTable_ = false;
    keptToWrite_ = false;

    for (const auto& [key, value] : changes) {
        if (std::holds_alternative<Absent>(value)) persisted_.erase(key);
        else persisted_[key] = value;
        kept_.erase(key); // its row is the one just written
    }
    return FlushStatus::Flushed;
}

} // namespace rt
