#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_value;

namespace rt {

struct Absent {
    bool operator==(const Absent&) const = default;
};
using StoreValue = std::variant<Absent, bool, std::int32_t, double, std::string>;
// A row of a store's file as the file holds it: key, type and value as SQLite values.
struct KeptRow {
    std::shared_ptr<sqlite3_value> key, type, value;
};

// Pending: asked for within a step, written at its end.
enum class FlushStatus { Flushed, Failed, Pending };

// A named key/value store kept in <dataDir>/<name>.sqlite. Changes live in a working copy until
// flush() writes them in one transaction, so a crash leaves either the old or the new content.
// While the store writes, the file takes its transactions through a write-ahead log, one sync each;
// closed, it is back to a rollback journal, whole on its own. A log a crash left is read at the next
// open and goes into the file at its close.
// A row the store cannot hold exactly (another type, a number wider than it keeps) does not break
// the file: it stays on disk as it is until its key is set.
class LocalStore {
public:
    // Opens (or creates) the store. A file SQLite cannot read is moved aside and the store starts empty.
    static std::shared_ptr<LocalStore> open(const std::string& dataDir, const std::string& name);
    ~LocalStore();
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    const std::string& name() const { return name_; }
    StoreValue get(const std::string& key) const;                        // Absent when missing
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    void set(const std::string& key, StoreValue value);                  // Absent removes the key
    void remove(const std::string& key);
    std::vector<std::string> keys() const;                               // sorted
    bool dirty() const { return !touched_.empty() || !requested_.empty(); }
    FlushStatus flush();                                                 // on failure stays dirty
    // A flush at once outside a step; within one, what is changed so far is written at the step's
    // end, together with whatever else the step asks for: one transaction, one sync.
    FlushStatus requestFlush();
    // Writes now what requestFlush() asked for earlier in this step (for whoever tells a failure).
    FlushStatus flushRequested();
    // The file holds a row for the key that get() does not give exactly: Absent for another type, the
    // nearest value for a number wider than the store keeps.
    bool unreadable(const std::string& key) const { return kept_.count(key) != 0; }
    std::map<std::string, StoreValue> persisted() const { return persisted_; } // as of last flush
    bool wasSetAside() const { return setAside_; }                       // open() moved a broken file
    // Why the file could not be opened or written at the last try ("" once one has gone through):
    // while it says something, what the game keeps may be lost when it ends.
    const std::string& failure() const { return failure_; }
    // Flushes every open store with unsaved changes (deactivation and exit); false if one failed.
    static bool flushAll();
    // Leaves every open store's file whole on its own, as a store does when it closes: for the end
    // of a run that does not close them. A later write takes them up again.
    static void putAllToRest();
    // One step of the game (a tick): the flushes requested while one is open are written at its end.
    class Step {
    public:
        Step();
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
    };
    // Whether the data folder takes a write now (made if missing): false, with why as a sentence,
    // when it is not a folder, is read-only or is full.
    static bool folderTakesWrites(const std::string& dataDir, std::string& why);

private:
    LocalStore(std::string dataDir, std::string name);
    bool connect();
    bool setAside(const std::string& why, bool keepRecord);
    using Changes = std::map<std::string, StoreValue>; // Absent: the key goes
    // Writes what was requested, and with `all` every other change too, retrying once on a fresh
    // file when the file will never take it.
    FlushStatus flushChanges(bool all);
    // One attempt at writing the changes; lasting tells a file that will never take them.
    FlushStatus write(const Changes& changes, std::string& why, bool& lasting);
    void close();
    void useLog();
    void putToRest();

    std::string dataDir_;
    std::string name_;
    std::string path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, StoreValue> values_;
    std::map<std::string, StoreValue> persisted_;
    std::set<std::string> touched_; // keys set or removed since the last successful flush
    Changes requested_;             // what a requested flush writes at the step's end
    std::map<std::string, KeptRow> kept_; // rows get() does not give exactly, by their text key
    std::vector<KeptRow> keptOther_;      // rows whose key is not text
    bool keptToWrite_ = false;            // a fresh file still lacks the kept rows
    bool setAside_ = false;
    bool readOnly_ = false; // the last set-aside failed for a folder that takes no writes
    std::string failure_;
    bool needsTable_ = false; // the file has no table until the first write makes it
    bool logged_ = false;     // this connection writes through a write-ahead log
};

} // namespace rt
