#include "runtime/LocalStore.hpp"
#include "support/FaultyDisk.hpp"
#include "support/ReadOnlyFolder.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <csignal>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using rt::Absent;
using rt::FlushStatus;
using rt::LocalStore;
using rt::StoreValue;
using testing_support::FaultyDisk;

namespace {

class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_'); // parameterised names hold a slash
        dir = fs::temp_directory_path() / ("localstore-" + std::to_string(::getpid()) + "-" + test);
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

public:

    std::string file() const { return (dir / "save.sqlite").string(); }
    std::shared_ptr<LocalStore> open() const { return LocalStore::open(dir.string(), "save"); }

    // Opens a second connection on the store file and runs `sql` there, holding its lock until
    // release(other).
    void hold(const char* sql, sqlite3*& other) const {
        ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    static void release(sqlite3* other) {
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }

    // Runs SQL on the store file through a separate connection.
    void sql(const std::string& text) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, text.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }

    // Overwrites bytes of the store file in place.
    void patch(std::streamoff at, const std::string& bytes) const {
        std::fstream f(file(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(at);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void patch(std::streamoff at, std::initializer_list<unsigned char> bytes) const {
        patch(at, std::string(bytes.begin(), bytes.end()));
    }

    std::vector<fs::path> setAsideFiles() const {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().rfind("save.sqlite.corrupt-", 0) == 0) out.push_back(entry.path());
        return out;
    }

    fs::path dir;
};

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Equality that tells bool from int and compares doubles by bits, so NaN and -0.0 count.
bool same(const StoreValue& a, const StoreValue& b) {
    if (a.index() != b.index()) return false;
    if (const double* d = std::get_if<double>(&a))
        return std::bit_cast<std::uint64_t>(*d) == std::bit_cast<std::uint64_t>(std::get<double>(b));
    return a == b;
}

TEST_F(LocalStoreTest, EveryTypeRoundTripsExactlyThroughReopen) {
    const std::vector<std::pair<std::string, StoreValue>> cases = {
        {"true", true},
        {"false", false},
        {"zero", std::int32_t{0}},
        {"one", std::int32_t{1}}, // stays an int, not a bool
        {"intMin", std::numeric_limits<std::int32_t>::min()},
        {"intMax", std::numeric_limits<std::int32_t>::max()},
        {"negZero", -0.0},
        {"half", 0.5},
        {"tiny", std::numeric_limits<double>::denorm_min()},
        {"inf", std::numeric_limits<double>::infinity()},
        {"negInf", -std::numeric_limits<double>::infinity()},
        {"nan", std::numeric_limits<double>::quiet_NaN()},
        {"empty", std::string()},
        {"text", std::string("Pemmy's \xc3\xa9t\xc3\xa9")},
        {"withNul", std::string("a\0b", 3)},
        {"", std::string("empty key")},
    };
    {
        auto store = open();
        EXPECT_FALSE(store->wasSetAside());
        for (const auto& [key, value] : cases) store->set(key, value);
        EXPECT_TRUE(store->dirty());
        EXPECT_TRUE(store->persisted().empty());
        ASSERT_EQ(store->flush(), FlushStatus::Flushed);
        EXPECT_FALSE(store->dirty());
        EXPECT_EQ(store->persisted().size(), cases.size());
    }
    auto store = open();
    EXPECT_FALSE(store->wasSetAside());
    EXPECT_EQ(store->keys().size(), cases.size());
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(same(store->get(key), value)) << key;
        EXPECT_TRUE(same(store->persisted().at(key), value)) << key;
    }
    EXPECT_TRUE(std::isnan(std::get<double>(store->get("nan"))));
    EXPECT_TRUE(store->has("empty"));
    EXPECT_FALSE(store->has("missing"));
    EXPECT_TRUE(same(store->get("missing"), Absent{}));
}

TEST_F(LocalStoreTest, RemovedKeysLeaveTheFileOnTheNextFlush) {
    {
        auto store = open();
        store->set("a", std::int32_t{1});
        store->set("b", std::string("x"));
        store->set("c", true);
        ASSERT_EQ(store->flush(), FlushStatus::Flushed);

        store->remove("a");
        store->set("b", Absent{});
        store->remove("never-there");
        store->set("c", false);
        store->remove("c");
        store->set("c", std::int32_t{7}); // removed then set again before the flush
        EXPECT_TRUE(store->dirty());
        EXPECT_FALSE(store->has("a"));
        EXPECT_EQ(store->persisted().count("a"), 1u); // still on disk until the flush
        ASSERT_EQ(store->flush(), FlushStatus::Flushed);
        EXPECT_EQ(store->persisted().size(), 1u);
    }
    auto store = open();
    EXPECT_EQ(store->keys(), std::vector<std::string>{"c"});
    EXPECT_TRUE(same(store->get("c"), std::int32_t{7}));
}

// A fresh file gets its table with the first write: a store never written reopens empty, and a
// first write that fails leaves the table to the retry.
TEST_F(LocalStoreTest, AFreshFileGetsItsTableWithTheFirstWrite) {
    open().reset();
    auto store = open();
    EXPECT_FALSE(store->wasSetAside());
    EXPECT_TRUE(store->keys().empty());

    sqlite3* other = nullptr;
    ASSERT_NO_FATAL_FAILURE(hold("BEGIN EXCLUSIVE", other));
    store->set("coins", std::int32_t{5});
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(store->flush(), FlushStatus::Failed);
    ::testing::internal::GetCapturedStderr();
    release(other);

    EXPECT_EQ(store->flush(), FlushStatus::Flushed);
    store.reset();
    auto reopened = open();
    EXPECT_FALSE(reopened->wasSetAside());
    EXPECT_TRUE(same(reopened->get("coins"), std::int32_t{5}));
}

// Another connection blocks the write; the flush must fail, keep the old file and succeed later.
struct Blocker {
    const char* name;
    const char* hold; // run on the other connection while the store flushes
};

void PrintTo(const Blocker& b, std::ostream* os) { *os << b.name; }

class LocalStoreBlocked : public LocalStoreTest, public ::testing::WithParamInterface<Blocker> {};

TEST_P(LocalStoreBlocked, FailedFlushStaysDirtyAndRetries) {
    auto store = open();
    store->set("kept", std::int32_t{1});
    ASSERT_EQ(store->flush(), FlushStatus::Flushed);

    sqlite3* other = nullptr;
    ASSERT_NO_FATAL_FAILURE(hold(GetParam().hold, other));

    store->set("kept", std::int32_t{2});
    store->set("new", std::string("n"));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(store->flush(), FlushStatus::Failed);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("flush failed"), std::string::npos);
    EXPECT_TRUE(store->dirty());
    EXPECT_TRUE(same(store->get("kept"), std::int32_t{2}));
    EXPECT_TRUE(same(store->persisted().at("kept"), std::int32_t{1}));
    EXPECT_EQ(store->persisted().count("new"), 0u);

    release(other);
    {
        auto onDisk = open(); // the failed flush left nothing behind
        EXPECT_FALSE(onDisk->wasSetAside());
        EXPECT_TRUE(same(onDisk->get("kept"), std::int32_t{1}));
        EXPECT_FALSE(onDisk->has("new"));
    }
    EXPECT_EQ(store->flush(), FlushStatus::Flushed);
    EXPECT_FALSE(store->dirty());
    store.reset();
    auto reopened = open();
    EXPECT_TRUE(same(reopened->get("kept"), std::int32_t{2}));
    EXPECT_TRUE(same(reopened->get("new"), std::string("n")));
}

INSTANTIATE_TEST_SUITE_P(Locks, LocalStoreBlocked, ::testing::Values(Blocker{"Writer", "BEGIN EXCLUSIVE"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Saves go through the file's log while the store is open: a reader of the file holds none of them
// up, and goes on reading what it began with.
TEST_F(LocalStoreTest, AReaderOfTheFileHoldsUpNoSave) {
    auto store = open();
    store->set("kept", std::int32_t{1});
    ASSERT_EQ(store->flush(), FlushStatus::Flushed);
    sqlite3* other = nullptr;
    ASSERT_NO_FATAL_FAILURE(hold("BEGIN; SELECT count(*) FROM kv;", other));
    store->set("kept", std::int32_t{2});
    EXPECT_EQ(store->flush(), FlushStatus::Flushed);
    sqlite3_stmt* read = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT value FROM kv WHERE key = 'kept'", -1, &read, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(read, 0), 1);
    sqlite3_finalize(read);
    release(other);
    store.reset();
    EXPECT_TRUE(same(open()->get("kept"), std::int32_t{2}));
}

TEST_F(LocalStoreTest, LockedAtOpenKeepsTheFileAndMergesOnFlush) {
    {
        auto store = open();
        store->set("a", std::int32_t{1});
        store->set("b", std::int32_t{2});
        ASSERT_EQ(store->flush(), FlushStatus::Flushed);
    }
    sqlite3* other = nullptr;
    ASSERT_NO_FATAL_FAILURE(hold("BEGIN EXCLUSIVE", other));
    ::testing::internal::CaptureStderr();
    auto store = open();
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store->wasSetAside()); // locked is not broken
    EXPECT_TRUE(setAsideFiles().empty());
    store->set("b", std::int32_t{3});
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(store->flush(), FlushStatus::Failed);
    ::testing::internal::GetCapturedStderr();
    release(other);

    ASSERT_EQ(store->flush(), FlushStatus::Flushed);
    EXPECT_TRUE(same(store->get("a"), std::int32_t{1})); // the file's keys join the working copy
    store.reset();
    auto reopened = open();
    EXPECT_TRUE(same(reopened->get("a"), std::int32_t{1}));
    EXPECT_TRUE(same(reopened->get("b"), std::int32_t{3}));
}

TEST_F(LocalStoreTest, UnusableFolderFailsUntilFixed) {
    const fs::path blocked = dir / "data";
    std::ofstream(blocked) << "a file where the folder should be";
    ::testing::internal::CaptureStderr();
    auto store = LocalStore::open(blocked.string(), "save");
    EXPECT_FALSE(store->wasSetAside());
    EXPECT_TRUE(store->keys().empty());
    const std::string cannotOpen = "the store " + (blocked / "save.sqlite").string() + " cannot be opened (";
    EXPECT_EQ(store->failure().rfind(cannotOpen, 0), 0u) << store->failure();
    store->set("k", std::string("v"));
    EXPECT_EQ(store->flush(), FlushStatus::Failed);
    EXPECT_FALSE(::testing::internal::GetCapturedStderr().empty());
    EXPECT_TRUE(store->dirty());
    EXPECT_EQ(store->failure().rfind(cannotOpen, 0), 0u) << store->failure();

    fs::remove(blocked);
    EXPECT_EQ(store->flush(), FlushStatus::Flushed);
    EXPECT_FALSE(store->dirty());
    EXPECT_EQ(store->failure(), "");
    store.reset();
    EXPECT_TRUE(same(LocalStore::open(blocked.string(), "save")->get("k"), std::string("v")));
}

// The folder's write check makes its probe afresh: a link planted in the probe's name is never
// written through (it would fill her progress with zeros), nor is a pipe waited on; a folder there
// is refused.
TEST_F(LocalStoreTest, TheFolderCheckNeverWritesThroughWhatStandsInItsName) {
    const fs::path probe = dir / (".write-check-" + std::to_string(::getpid()));
    const fs::path progress = dir / "progress";
    std::ofstream(progress) << "coins 1100";
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "a pipe" : "a link to the progress");
        if (pipe) ASSERT_EQ(::mkfifo(probe.c_str(), 0600), 0);
        else fs::create_symlink(progress, probe);
        std::string why;
        EXPECT_TRUE(LocalStore::folderTakesWrites(dir.string(), why)) << why;
        EXPECT_EQ(readAll(progress), "coins 1100");
        EXPECT_FALSE(fs::exists(fs::symlink_status(probe)));
    }
    fs::create_directory(probe); // refused, and said in a sentence
    std::string why;
    EXPECT_FALSE(LocalStore::folderTakesWrites(dir.string(), why));
    EXPECT_EQ(why, probe.string() + " is a folder, in the way of checking that " + dir.string() + " takes writes");
}

struct BrokenFile {
    const char* name;
    std::function<void(LocalStoreTest&)> make;
};

void PrintTo(const BrokenFile& b, std::ostream* os) { *os << b.name; }

class LocalStoreBroken : public LocalStoreTest, public ::testing::WithParamInterface<BrokenFile> {};

const char* kSchema = "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";

TEST_P(LocalStoreBroken, IsSetAsideAndTheStoreStartsEmpty) {
    GetParam().make(*this);
    const std::string original = readAll(file());

    ::testing::internal::CaptureStderr();
    auto store = open();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store->wasSetAside());
    EXPECT_TRUE(store->keys().empty());
    EXPECT_TRUE(store->persisted().empty());
    EXPECT_NE(log.find("moved it to"), std::string::npos) << log;
    const auto aside = setAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readAll(aside[0]), original);

    store->set("fresh", true);
    ASSERT_EQ(store->flush(), FlushStatus::Flushed);
    store.reset();
    auto reopened = open();
    EXPECT_FALSE(reopened->wasSetAside());
    EXPECT_EQ(reopened->keys(), std::vector<std::string>{"fresh"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, LocalStoreBroken,
    ::testing::Values(
        BrokenFile{"RandomBytes",
                   [](LocalStoreTest& t) {
                       std::mt19937 rng(7);
                       std::string bytes(4096, '\0');
                       for (char& c : bytes) c = static_cast<char>(rng());
                       std::ofstream(t.file(), std::ios::binary) << bytes;
                   }},
        BrokenFile{"Text", [](LocalStoreTest& t) {
                       std::ofstream(t.file()) << "a saved game, honestly\n";
                   }},
        BrokenFile{"DamagedPages",
                   [](LocalStoreTest& t) {
                       {
                           auto store = t.open();
                           for (int i = 0; i < 200; ++i) store->set("key" + std::to_string(i), std::string(100, 'x'));
                           ASSERT_EQ(store->flush(), FlushStatus::Flushed);
                       }
                       std::fstream f(t.file(), std::ios::in | std::ios::out | std::ios::binary);
                       f.seekp(4096 + 8); // into the second page, past its header
                       f << std::string(4000, '\x5a');
                   }},
        BrokenFile{"OtherSchema", [](LocalStoreTest& t) {
                       t.sql("CREATE TABLE scores(who, points);");
                   }},
        BrokenFile{"KvWithoutOurColumns", [](LocalStoreTest& t) {
                       t.sql("CREATE TABLE kv(k, v); INSERT INTO kv VALUES(1, 2);");
                   }},
        // Objects of its own could change what a save does, or break it.
        BrokenFile{"KvIsAView", [](LocalStoreTest& t) {
                       t.sql("CREATE VIEW kv AS SELECT 'k' AS key, 2 AS type, 1 AS value;");
                   }},
        BrokenFile{"KvIsAnIndex", [](LocalStoreTest& t) {
                       t.sql(std::string(kSchema) + "DROP TABLE kv; CREATE TABLE t(a); CREATE INDEX kv ON t(a);");
                   }},
        BrokenFile{"TriggerChangingSaves",
                   [](LocalStoreTest& t) {
                       t.sql(std::string(kSchema) + "CREATE TRIGGER bump AFTER INSERT ON kv BEGIN "
                                                    "UPDATE kv SET value = value + 1 WHERE key = NEW.key; END;");
                   }},
        BrokenFile{"ExtraTable", [](LocalStoreTest& t) { t.sql(std::string(kSchema) + "CREATE TABLE more(x);"); }},
        BrokenFile{"ExtraIndex", [](LocalStoreTest& t) { t.sql(std::string(kSchema) + "CREATE INDEX byType ON kv(type);"); }},
        BrokenFile{"KvWithoutUniqueKeys", [](LocalStoreTest& t) {
                       t.sql("CREATE TABLE kv(key TEXT NOT NULL, type INTEGER NOT NULL, value);");
                   }},
        BrokenFile{"UnsupportedFormat", [](LocalStoreTest& t) {
                       t.sql(kSchema);
                       t.patch(44, {0, 0, 0, 9}); // a schema format SQLite does not know
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// A row the store cannot hold (a newer game's type, or a value out of its range) breaks nothing: the
// rest loads, and the row stays in the file as it is, through saves and a move to a fresh file,
// until its key is set.
struct OddRow {
    const char* name;
    const char* row;
    StoreValue reads; // what get("x") gives
};

void PrintTo(const OddRow& r, std::ostream* os) { *os << r.name; }
void damageIndex(LocalStoreTest& t);

class LocalStoreOddRow : public LocalStoreTest, public ::testing::WithParamInterface<OddRow> {
public:
    // The rows other than 'good', as SQL literals.
    std::string others() const {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        std::string out;
        sqlite3_exec(
            db, "SELECT quote(key) || ',' || quote(type) || ',' || quote(value) FROM kv WHERE key IS NOT 'good'",
            [](void* o, int, char** v, char**) {
                *static_cast<std::string*>(o) += std::string(v[0]) + ";";
                return 0;
            },
            &out, nullptr);
        sqlite3_close(db);
        return out;
    }
};

TEST_P(LocalStoreOddRow, IsKeptAsItIsAndTheRestLoads) {
    sql(std::string(kSchema) + "INSERT INTO kv VALUES('good', 2, 5); INSERT INTO kv VALUES" + GetParam().row + ";");
    const std::string asWritten = others();
    const bool textKey = GetParam().row[1] == '\'';
    {
        ::testing::internal::CaptureStderr();
        auto store = open();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(store->wasSetAside());
        EXPECT_TRUE(same(store->get("good"), std::int32_t{5}));
        EXPECT_EQ(store->unreadable("x"), textKey);
        EXPECT_TRUE(same(store->get("x"), GetParam().reads));
        EXPECT_FALSE(store->unreadable("good"));
        store->set("good", std::int32_t{6});
        ASSERT_EQ(store->flush(), FlushStatus::Flushed);
    }
    EXPECT_EQ(others(), asWritten) << "a save leaves it alone";

    damageIndex(*this); // the next start moves the record to a fresh file
    ::testing::internal::CaptureStderr();
    {
        auto store = open();
        EXPECT_TRUE(store->wasSetAside());
        EXPECT_TRUE(same(store->get("good"), std::int32_t{6}));
    }
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(others(), asWritten) << "the fresh file has it as it was";
    if (!textKey) return;

    auto store = open();
    EXPECT_TRUE(store->unreadable("x"));
    store->set("x", true);
    ASSERT_EQ(store->flush(), FlushStatus::Flushed);
    EXPECT_FALSE(store->unreadable("x"));
    EXPECT_EQ(others(), "'x',1,1;");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LocalStoreOddRow,
    ::testing::Values(OddRow{"UnknownTag", "('x', 9, 1)", Absent{}}, OddRow{"TextTag", "('x', 'int', 1)", Absent{}},
                      OddRow{"BoolOutOfRange", "('x', 1, 5)", Absent{}},
                      OddRow{"IntTooWide", "('x', 2, 9223372036854775807)", std::numeric_limits<std::int32_t>::max()},
                      OddRow{"IntTooNegative", "('x', 2, -1099511627776)", std::numeric_limits<std::int32_t>::min()},
                      OddRow{"IntAsText", "('x', 2, 'seven')", Absent{}}, OddRow{"DoubleAsReal", "('x', 3, 1.5)", Absent{}},
                      OddRow{"StringAsNumber", "('x', 4, 3)", Absent{}}, OddRow{"NullValue", "('x', 4, NULL)", Absent{}},
                      OddRow{"BlobKey", "(x'00ff', 2, 1)", Absent{}}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that reads well but cannot take a write is set aside, and the whole working record goes
// to a fresh file at once: nothing the player did is lost, now or at the next start.
struct UnwritableFile {
    const char* name;
    std::function<void(LocalStoreTest&)> beforeOpen, afterOpen;
};

void PrintTo(const UnwritableFile& u, std::ostream* os) { *os << u.name; }

// The index page emptied: the rows read well, but a save would add a second row for a key.
void damageIndex(LocalStoreTest& t) {
    std::string page(4096, '\0');
    page[0] = 0x0a; // an empty leaf of an index
    page[5] = 0x10; // its content starts at the page's end
    t.patch(2 * 4096, page);
}
class LocalStoreUnwritable : public LocalStoreTest, public ::testing::WithParamInterface<UnwritableFile> {};

TEST_P(LocalStoreUnwritable, IsSetAsideAndTheRecordSavedAfresh) {
    {
        auto store = open();
        store->set("coins", std::int32_t{5});
        store->set("name", std::string("Pemmy"));
        ASSERT_EQ(store->flush(), FlushStatus::Flushed);
    }
    ASSERT_EQ(fs::file_size(file()), 3 * 4096u); // the header, the table and its index
    if (GetParam().beforeOpen) GetParam().beforeOpen(*this);

    ::testing::internal::CaptureStderr();
    auto store = open();
    if (GetParam().afterOpen) GetParam().afterOpen(*this);
    EXPECT_TRUE(same(store->get("name"), std::string("Pemmy")));
    store->set("coins", std::int32_t{6});
    EXPECT_EQ(store->flush(), FlushStatus::Flushed);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("saved the record afresh"), std::string::npos) << log;
    EXPECT_TRUE(store->wasSetAside());
    EXPECT_FALSE(store->dirty());
    EXPECT_EQ(setAsideFiles().size(), 1u);
    store.reset();

    ::testing::internal::CaptureStderr();
    auto reopened = open();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(reopened->wasSetAside());
    EXPECT_EQ(reopened->keys(), (std::vector<std::string>{"coins", "name"}));
    EXPECT_TRUE(same(reopened->get("coins"), std::int32_t{6}));
    EXPECT_TRUE(same(reopened->get("name"), std::string("Pemmy")));
}

INSTANTIATE_TEST_SUITE_P(
    Files, LocalStoreUnwritable,
    ::testing::Values(
        UnwritableFile{"DamagedIndex", damageIndex, nullptr},
        UnwritableFile{"ReadOnlyFormat", [](LocalStoreTest& t) { t.patch(18, {3}); }, nullptr},
        // Pages damaged after the check at open: "database disk image is malformed" on the write.
        UnwritableFile{"PagesDamagedLater", nullptr,
                       [](LocalStoreTest& t) {
                           t.patch(4096 + 8, std::string(4000, '\x5a'));
                           t.patch(24, {0x7f, 0, 0, 0}); // a new change counter: no page is taken from memory
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// A file found unwritable at open has its record written to the fresh file before open returns:
// a program killed before its next save keeps it.
TEST_F(LocalStoreTest, ARecordMovedToAFreshFileAtOpenIsOnDiskAtOnce) {
    {
        auto store = open();
        store->set("coins", std::int32_t{5});
        store->set("name", std::string("Pemmy"));
        ASSERT_EQ(store->flush(), FlushStatus::Flushed);
    }
    damageIndex(*this);
    ::testing::internal::CaptureStderr();
    {
        auto store = open();
        EXPECT_TRUE(store->wasSetAside());
        EXPECT_FALSE(store->dirty());
        EXPECT_EQ(store->persisted().size(), 2u);
    } // killed: no save after the open
    ::testing::internal::GetCapturedStderr();
    auto reopened = open();
    EXPECT_FALSE(reopened->wasSetAside());
    EXPECT_TRUE(same(reopened->get("coins"), std::int32_t{5}));
    EXPECT_TRUE(same(reopened->get("name"), std::string("Pemmy")));
}

// A full disk is not a damaged file: the good file stays where it is, the changes wait in the
// working copy and go to it once there is room.
TEST_F(LocalStoreTest, AFullDiskKeepsTheGoodFileAndTriesAgain) {
    FaultyDisk disk;
    auto store = open();
    store->set("coins", std::int32_t{5});
    store->set("name", std::string("Pemmy"));
    ASSERT_EQ(store->flush(), FlushStatus::Flushed);
    store->set("coins", std::int32_t{6});
    EXPECT_EQ(store->failure(), "");
    FaultyDisk::full = true;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(store->flush(), FlushStatus::Failed);
    ::testing::internal::GetCapturedStderr();
    FaultyDisk::full = false;
    EXPECT_EQ(store->failure(), "the store " + file() + " cannot be written (database or disk is full)");
    EXPECT_FALSE(store->wasSetAside());
    EXPECT_TRUE(setAsideFiles().empty());
    EXPECT_TRUE(store->dirty());
    EXPECT_TRUE(same(store->persisted().at("coins"), std::int32_t{5}));
    {
        auto onDisk = open(); // a start now finds the last good save
        EXPECT_FALSE(onDisk->wasSetAside());
        EXPECT_TRUE(same(onDisk->get("coins"), std::int32_t{5}));
        EXPECT_TRUE(same(onDisk->get("name"), std::string("Pemmy")));
    }
    EXPECT_EQ(store->flush(), FlushStatus::Flushed);
    EXPECT_EQ(store->failure(), "");
    store.reset();
    auto reopened = open();
    EXPECT_TRUE(same(reopened->get("coins"), std::int32_t{6}));
    EXPECT_TRUE(same(reopened->get("name"), std::string("Pemmy")));
}

// A file set aside during a save whose fresh file cannot be made yet: nothing counts as on disk
// any more, and the whole record goes to the fresh file once it can be.
TEST_F(LocalStoreTest, AfterASetAsideAndAFailedRetryNothingCountsAsOnDisk) {
    FaultyDisk disk;
    auto store = open();
    store->set("coins", std::int32_t{5});
    store->set("name", std::string("Pemmy"));
    ASSERT_EQ(store->flush(), FlushStatus::Flushed);
    sql("PRAGMA wal_checkpoint(TRUNCATE)"); // the pages just written, out of the log into the file
    patch(4096 + 8, std::string(4000, '\x5a'));
    patch(24, {0x7f, 0, 0, 0}); // a new change counter: no page is taken from memory
    FaultyDisk::mainFileAway = true;
    store->set("coins", std::int32_t{6});
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(store->flush(), FlushStatus::Failed);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store->wasSetAside()) << log;
    EXPECT_EQ(setAsideFiles().size(), 1u);
    EXPECT_TRUE(store->persisted().empty());
    EXPECT_TRUE(store->dirty());
    EXPECT_NE(store->failure(), "");
    FaultyDisk::mainFileAway = false;
    EXPECT_EQ(store->flush(), FlushStatus::Flushed);
    EXPECT_EQ(store->persisted().size(), 2u);
    store.reset();
    auto reopened = open();
    EXPECT_TRUE(same(reopened->get("coins"), std::int32_t{6}));
    EXPECT_TRUE(same(reopened->get("name"), std::string("Pemmy")));
}

// The flushes asked for within a step go to the disk together at its end, as they stood when asked:
// a copy made after the last one waits for a flush of its own. Whatever may end the program first
// (a deactivation's flushAll, the store going away) writes them at once.
TEST_F(LocalStoreTest, FlushesAskedWithinAStepAreWrittenTogetherAtItsEnd) {
    FaultyDisk disk;
    auto store = open();
    store->set("level", std::int32_t{1});
    ASSERT_EQ(store->flush(), FlushStatus::Flushed); // the run's first save also starts the file's log
    FaultyDisk::syncs = 0;
    {
        LocalStore::Step step;
        store->set("coins", std::int32_t{5});
        EXPECT_EQ(store->requestFlush(), FlushStatus::Pending);
        store->set("shoe", std::string("red"));
        EXPECT_EQ(store->requestFlush(), FlushStatus::Pending);
        store->set("coins", std::int32_t{6}); // copied after the last flush asked for
        EXPECT_EQ(store->persisted().count("coins"), 0u);
        EXPECT_EQ(FaultyDisk::syncs, 0);
    }
    EXPECT_EQ(FaultyDisk::syncs, 1) << "one sync, counting every file";
    EXPECT_TRUE(same(store->persisted().at("coins"), std::int32_t{5}));
    EXPECT_TRUE(same(store->persisted().at("shoe"), std::string("red")));
    EXPECT_TRUE(store->dirty());
    EXPECT_TRUE(same(store->get("coins"), std::int32_t{6}));

    EXPECT_EQ(store->requestFlush(), FlushStatus::Flushed) << "outside a step, at once";
    EXPECT_TRUE(same(store->persisted().at("coins"), std::int32_t{6}));

    {
        LocalStore::Step step;
        store->set("coins", std::int32_t{7});
        store->requestFlush();
        EXPECT_TRUE(LocalStore::flushAll());
        EXPECT_TRUE(same(store->persisted().at("coins"), std::int32_t{7}));
        store->set("coins", std::int32_t{8});
        store->requestFlush();
        store.reset();
    }
    EXPECT_TRUE(same(open()->get("coins"), std::int32_t{8}));
}

// A step's write the disk refuses stays asked for, is told by failure(), and goes with the next flush.
TEST_F(LocalStoreTest, AStepsRefusedWriteIsToldAndTriedAgain) {
    FaultyDisk disk;
    auto store = open();
    FaultyDisk::full = true;
    ::testing::internal::CaptureStderr();
    {
        LocalStore::Step step;
        store->set("coins", std::int32_t{5});
        store->requestFlush();
        EXPECT_EQ(store->flushRequested(), FlushStatus::Failed);
        EXPECT_NE(store->failure(), "");
    }
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store->dirty());
    ::testing::internal::CaptureStderr();
    { LocalStore::Step next; } // not at every step's end
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    FaultyDisk::full = false;
    EXPECT_EQ(store->flush(), FlushStatus::Flushed);
    EXPECT_EQ(store->failure(), "");
    EXPECT_TRUE(same(open()->get("coins"), std::int32_t{5}));
}

// A flush killed at any moment leaves either the old or the new content, never a mix; so does a
// close killed as it puts the file to rest.
TEST_F(LocalStoreTest, KilledMidFlushLeavesOneWholeGeneration) {
    constexpr int kKeys = 12;
    auto valueOf = [](int gen, int key) {
        return std::to_string(gen) + ":" + std::string(20000 + (gen * 7919 + key * 104729) % 30000, 'a' + key);
    };
    // Even generations in one flush, odd ones as a step that asks for a flush after each key.
    auto writeGen = [&](LocalStore& store, int gen) {
        if (gen % 2 == 0) {
            store.set("gen", std::int32_t{gen});
            for (int k = 0; k < kKeys; ++k) store.set("s" + std::to_string(k), valueOf(gen, k));
            return store.flush() == FlushStatus::Flushed;
        }
        {
            LocalStore::Step step;
            store.set("gen", std::int32_t{gen});
            store.requestFlush();
            for (int k = 0; k < kKeys; ++k) {
                store.set("s" + std::to_string(k), valueOf(gen, k));
                store.requestFlush();
            }
        }
        return !store.dirty();
    };
    {
        auto store = open();
        ASSERT_TRUE(writeGen(*store, 0));
    }
    std::mt19937 rng(2024);
    int lastGen = 0;
    for (int round = 0; round < 6; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            auto store = open();
            for (int gen = lastGen + 1; gen < lastGen + 100000; ++gen) {
                if (!writeGen(*store, gen)) ::_exit(2);
                if (gen == lastGen + 1 && ::write(ready[1], "x", 1) != 1) ::_exit(3);
                // Now and then a run ends and the next starts: the file goes back to its journal,
                // and takes its log again with the next save.
                if (gen % 3 == 0) {
                    store.reset();
                    store = open();
                }
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "child never flushed";
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own: " << status;

        auto store = open();
        ASSERT_FALSE(store->wasSetAside());
        ASSERT_TRUE(store->has("gen"));
        const int gen = std::get<std::int32_t>(store->get("gen"));
        EXPECT_GT(gen, lastGen);
        ASSERT_EQ(store->keys().size(), kKeys + 1u);
        for (int k = 0; k < kKeys; ++k)
            ASSERT_TRUE(same(store->get("s" + std::to_string(k)), valueOf(gen, k))) << "round " << round << " key " << k;
        lastGen = gen;
    }
}

// A store that cannot take a write in a folder that cannot either is read-only, and is said to be:
// it is neither broken nor moved aside, and what it holds is still read.
TEST_F(LocalStoreTest, AStoreInAReadOnlyFolderIsSaidToBeReadOnly) {
    {
        auto store = open();
        store->set("coins", std::int32_t{1100});
        ASSERT_EQ(store->flush(), FlushStatus::Flushed);
    }
    testing_support::ReadOnlyFolder folder(dir / "ro", [&](const fs::path& at) { fs::copy_file(file(), at / "save.sqlite"); });
    if (!folder.made()) GTEST_SKIP() << "no read-only folder can be made here";
    ::testing::internal::CaptureStderr();
    auto store = LocalStore::open(folder.path().string(), "save");
    EXPECT_TRUE(same(store->get("coins"), std::int32_t{1100}));
    store->set("coins", std::int32_t{1200});
    EXPECT_EQ(store->flush(), FlushStatus::Failed);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(" is read-only ("), std::string::npos) << said;
    EXPECT_NE(said.find("and so is its folder; nothing is saved to it"), std::string::npos) << said;
    EXPECT_EQ(said.find("broken"), std::string::npos) << said;
    EXPECT_FALSE(store->wasSetAside());
}

// A run that saved and ended without closing its store (killed, or the power gone) leaves the save
// in the file's log. The next start reads it there, in a read-only folder too; closed, the store
// leaves the file whole on its own, as any other build or program reads and copies it.
TEST_F(LocalStoreTest, ASaveLeftInTheLogByARunThatNeverClosedIsReadAndPutToRest) {
    {
        auto store = open();
        store->set("coins", std::int32_t{1100});
        ASSERT_EQ(store->flush(), FlushStatus::Flushed);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = open();
        store->set("coins", std::int32_t{1200});
        store->set("shoe", std::string("red"));
        ::_exit(store->flush() == FlushStatus::Flushed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_TRUE(fs::exists(file() + "-wal")) << "the save is left in the log";
    auto readsTheSave = [](const std::shared_ptr<LocalStore>& store) {
        EXPECT_FALSE(store->wasSetAside());
        EXPECT_TRUE(same(store->get("coins"), std::int32_t{1200}));
        EXPECT_TRUE(same(store->get("shoe"), std::string("red")));
    };

    testing_support::ReadOnlyFolder folder(dir / "ro", [&](const fs::path& at) {
        for (const char* suffix : {"", "-wal", "-shm"}) fs::copy_file(file() + suffix, at / ("save.sqlite" + std::string(suffix)));
    });
    if (folder.made()) {
        SCOPED_TRACE("in a read-only folder");
        ::testing::internal::CaptureStderr();
        auto store = LocalStore::open(folder.path().string(), "save");
        readsTheSave(store);
        store->set("coins", std::int32_t{1300});
        EXPECT_EQ(store->flush(), FlushStatus::Failed);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("and so is its folder; nothing is saved to it"), std::string::npos) << said;
    }

    readsTheSave(open());
    for (const char* suffix : {"-wal", "-shm", "-journal"}) EXPECT_FALSE(fs::exists(file() + suffix)) << suffix;
    const std::string header = readAll(file()).substr(0, 20);
    EXPECT_EQ(header.substr(18, 2), std::string("\x01\x01", 2)) << "a rollback journal's file";
    const fs::path copy = dir / "copy";
    fs::create_directories(copy);
    fs::copy_file(file(), copy / "save.sqlite");
    readsTheSave(LocalStore::open(copy.string(), "save"));
}

} // namespace
