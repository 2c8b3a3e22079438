#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace rt {

struct Absent {
    bool operator==(const Absent&) const = default;
};
using StoreValue = std::variant<Absent, bool, std::int32_t, double, std::string>;
enum class FlushStatus { Flushed, Failed };

// A named key/value store kept in <dataDir>/<name>.sqlite. Changes live in a working copy until
// flush() writes them in one transaction, so a crash leaves either the old or the new content.
class LocalStore {
public:
    // Opens (or creates) the store. A broken file is moved aside and the store starts empty.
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
    bool dirty() const { return !touched_.empty(); }
    FlushStatus flush();                                                 // on failure stays dirty
    std::map<std::string, StoreValue> persisted() const { return persisted_; } // as of last flush
    bool wasSetAside() const { return setAside_; }                       // open() moved a broken file
    // Why the file could not be opened or written at the last try ("" once one has gone through):
    // while it says something, what the game keeps may be lost when it ends.
    const std::string& failure() const { return failure_; }
    // Flushes every open store with unsaved changes (deactivation and exit); false if one failed.
    static bool flushAll();
    // Whether the data folder takes a write now (made if missing): false with why when it is not a
    // folder, is read-only or is full.
    static bool folderTakesWrites(const std::string& dataDir, std::string& why);

private:
    LocalStore(std::string dataDir, std::string name);
    bool connect();
    bool setAside(const std::string& why, bool keepRecord);
    // One attempt at writing the changes; lasting tells a file that will never take them.
    FlushStatus write(std::string& why, bool& lasting);
    void close();

    std::string dataDir_;
    std::string name_;
    std::string path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, StoreValue> values_;
    std::map<std::string, StoreValue> persisted_;
    std::set<std::string> touched_; // keys set or removed since the last successful flush
    bool setAside_ = false;
    bool readOnly_ = false; // the last set-aside failed for a folder that takes no writes
    std::string failure_;
    bool needsTable_ = false; // the file has no table until the first write makes it
};

} // namespace rt
