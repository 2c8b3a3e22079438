#include "shell/ShellRun.hpp"

#include "runtime/LocalStore.hpp"
#include "support/FreshFolder.hpp"

#include <sqlite3.h>

#include <cmath>
#include <limits>

using shell_test::ShellRun;

namespace {

template <class T>
T stored(const std::map<std::string, rt::StoreValue>& m, const std::string& key) {
    auto it = m.find(key);
    if (it == m.end()) throw std::runtime_error("no key " + key);
    return std::get<T>(it->second);
}

void writeStore(const std::string& dir, const std::vector<std::pair<std::string, rt::StoreValue>>& values) {
    auto store = rt::LocalStore::open(dir, "Spinnet004");
    for (const auto& [k, v] : values) store->set(k, v);
    ASSERT_EQ(store->flush(), rt::FlushStatus::Flushed);
}

// Runs SQL on the store's file as another program would; the first column of the rows it gives.
std::string storeSql(const std::string& dir, const std::string& sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open((dir + "/Spinnet004.sqlite").c_str(), &db), SQLITE_OK);
    std::string out;
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(
                  db, sql.c_str(),
                  [](void* o, int, char** v, char**) {
                      *static_cast<std::string*>(o) += v[0] ? v[0] : "NULL";
                      return 0;
                  },
                  &out, &err),
              SQLITE_OK)
        << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
    return out;
}

} // namespace

TEST(ShellRecord, ForcedAndUnforcedSavesAcrossARestart) {
    shell_test::TempFolder folder;
    std::string dir = folder / "data";
    {
        ShellRun t(shell_test::inFolder(dir));
        auto& r = t.record();
        r.TotalCoins = 555;
        r.isFree_egg = r.isStar_egg = true;
        r.isFree_biscuit = true; // unlocked by a video: for the run only
        r.Video_Spin_Start = 123.5;
        *r.flag("isStep6Paid") = true;
        r.updateSharedObject();
        auto persisted = r.store()->persisted();
        EXPECT_EQ(persisted.size(), shell_test::storedKeys());
        EXPECT_EQ(stored<std::int32_t>(persisted, "totalCoins"), 555);
        EXPECT_TRUE(stored<bool>(persisted, "isL6Paid"));
        EXPECT_TRUE(std::isnan(stored<double>(persisted, "FreeSpinEnd")));

        // The shell's copy changes nothing persistent until the next forced write.
        r.TotalCoins = 777;
        t.shell().updateSharedObject();
        EXPECT_EQ(stored<std::int32_t>(r.store()->persisted(), "totalCoins"), 555);
        *r.flag("isLevel2Done") = true; // changed after the copy: the shoe's write leaves it out
        r.Selected_Pemmy_Shoe = "pemmyshoe3";
        t.shell().updatePemmyShoe();
        persisted = r.store()->persisted();
        EXPECT_EQ(stored<std::int32_t>(persisted, "totalCoins"), 777);
        EXPECT_EQ(stored<std::string>(persisted, "SELECTED_PEMMY_SHOE"), "pemmyshoe3");
        EXPECT_FALSE(stored<bool>(persisted, "isLevel2Played"));
        r.TotalCoins = 1; // never copied: lost when the program is killed
        r.PrmGo1Price = 50;
        r.currentLevel = 3;
    }
    ShellRun t(shell_test::inFolder(dir));
    auto& r = t.record();
    EXPECT_EQ(r.TotalCoins, 777);
    EXPECT_EQ(r.Selected_Pemmy_Shoe, "pemmyshoe3");
    EXPECT_TRUE(r.isFree_egg && r.isStar_egg && r.getFlag("isStep6Paid"));
    EXPECT_FALSE(r.isFree_biscuit);
    EXPECT_FALSE(r.getFlag("isLevel2Done"));
    EXPECT_DOUBLE_EQ(r.Video_Spin_Start, 123.5);
    EXPECT_TRUE(std::isnan(r.Free_Spin_End));
    EXPECT_EQ(r.PrmGo1Price, 10);
    EXPECT_EQ(r.currentLevel, 0);
}

TEST(ShellRecord, FlagsAreReachedByTheirBuiltNames) {
    ShellRun t;
    auto& r = t.record();
    ASSERT_TRUE(r.setFlag("isStep6Paid", true));
    ASSERT_TRUE(r.setFlag("isFree_DGdollbagpurple", true));
    ASSERT_TRUE(r.setFlag("isStar_frenchtoast", true));
    EXPECT_TRUE(r.getFlag("isStep6Paid") && r.isFree_DGdollbagpurple && r.isStar_frenchtoast);
    EXPECT_EQ(r.flag("isFree_grannyjuice"), &r.isFree_grannyjuice);
    EXPECT_FALSE(r.flag("isStar_grannyjuice"));
    EXPECT_FALSE(r.setFlag("isFree_nothing", true));
    EXPECT_FALSE(r.getFlag("isFree_nothing"));
    r.updateSharedObject();
    auto persisted = r.store()->persisted();
    EXPECT_TRUE(stored<bool>(persisted, "isFreeDGdollbagpurple"));
    EXPECT_TRUE(stored<bool>(persisted, "isStarFrenchtoast"));
    EXPECT_EQ(persisted.count("isFreeGrannyjuice"), 0u);
}

// The store is outside input: whatever it holds, the record loads something sound.
TEST(ShellRecord, WhatTheStoreHoldsCannotBreakTheRecord) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    shell_test::TempFolder folder;
    std::string dir = folder / "stored";
    writeStore(dir, {{"totalCoins", std::int32_t{-50}},
                     {"FreeSpinCount", std::int32_t{-3}},
                     {"VideoSpinCount", 2.5},
                     {"isBonus", std::string("yes")},
                     {"recentlyPlayedLevel", std::int32_t{5}},
                     {"isFreeEgg", std::int32_t{1}},
                     {"SpinTimerStarted1", true},
                     {"FreeSpinStart", 1000.0},
                     {"FreeSpinEnd", inf},
                     {"SpinTimerStarted2", true},
                     {"VideoSpinEnd", nan},
                     {"SELECTED_PEMMY_SHOE", std::string("pemmyshoe9")}});
    ShellRun t(shell_test::inFolder(dir));
    auto& r = t.record();
    EXPECT_EQ(r.TotalCoins, 0);
    EXPECT_EQ(r.Free_Spin_Count, 1); // its wait is over
    EXPECT_EQ(r.Video_Spin_Count, 0);
    EXPECT_FALSE(r.isGotBonus);
    EXPECT_EQ(r.recentlyPlayedLevel, "");
    EXPECT_FALSE(r.isFree_egg);
    EXPECT_FALSE(r.Spin_Timer_Started1);
    EXPECT_EQ(r.Free_Spin_End, 0);
    EXPECT_FALSE(r.Spin_Timer_Started2);
    EXPECT_EQ(r.Video_Spin_End, 0);
    EXPECT_EQ(r.Video_Spin_Start, 0);
    EXPECT_EQ(r.Selected_Pemmy_Shoe, "default");
    // A key that is simply absent loads the empty value of its type.
    EXPECT_FALSE(r.getFlag("isLevel3Done"));
}

// A balance at an int's limit is brought into range at load, and no payment takes it past its top.
TEST(ShellRecord, TheCoinBalanceStaysInItsRange) {
    const int top = GameData_SWCClass::MAX_COINS;
    const int intMax = std::numeric_limits<int>::max();
    shell_test::TempFolder folder;
    struct Load {
        std::int32_t stored, loaded;
    };
    for (const auto& c : {Load{intMax, top}, Load{top, top}, Load{top - 1, top - 1}}) {
        std::string dir = folder / ("load" + std::to_string(c.stored));
        writeStore(dir, {{"totalCoins", c.stored}});
        {
            ShellRun t(shell_test::inFolder(dir));
            EXPECT_EQ(t.record().TotalCoins, c.loaded) << c.stored;
            t.shell().showCoinsCollected(); // a payment
            EXPECT_EQ(t.record().TotalCoins, top) << c.stored;
            t.record().updateSharedObject();
        }
        ShellRun t(shell_test::inFolder(dir));
        EXPECT_EQ(t.record().TotalCoins, top) << c.stored << ": after the restart";
    }
    struct Add {
        int before, amount, after;
    };
    ShellRun t;
    for (const auto& c : {Add{0, 10, 10}, Add{top - 5, 10, top}, Add{top, intMax, top}, Add{5, -10, 0}}) {
        t.record().TotalCoins = c.before;
        t.record().addCoins(c.amount);
        EXPECT_EQ(t.record().TotalCoins, c.after) << c.before << " + " << c.amount;
    }
}

TEST(ShellRecord, AStoreWithoutACoinBalanceIsAFirstStart) {
    std::string dir = testing_support::freshFolder("first-start");
    writeStore(dir, {{"isL6Paid", true}, {"SELECTED_PEMMY_SHOE", std::string("pemmyshoe2")}});
    ShellRun t(shell_test::inFolder(dir));
    auto& r = t.record();
    EXPECT_EQ(r.TotalCoins, 1000);
    EXPECT_FALSE(r.getFlag("isStep6Paid"));
    EXPECT_EQ(r.Selected_Pemmy_Shoe, "default");
    EXPECT_EQ(r.store()->keys().size(), shell_test::storedKeys());
    EXPECT_FALSE(std::get<bool>(r.store()->get("isL6Paid")));
    EXPECT_TRUE(r.resetAtLoad().empty());
}

// A saved value the record cannot use (of another type, out of its range, or in a row the store
// cannot read) starts again alone, with a log line, and the rest of the progress loads; a key of a
// newer game stays on disk as it is through the saves.
TEST(ShellRecord, AValueThatCannotBeUsedIsResetAloneAndTheRestLoads) {
    struct Case {
        const char* name;
        const char* key;
        const char* row; // type and value as the file holds them
        int coins, freeSpins;
        bool bonus;
    };
    const int top = GameData_SWCClass::MAX_COINS;
    const Case cases[] = {
        {"coins as text", "totalCoins", "4, '900'", 1000, 0, true},
        {"coins as a number", "totalCoins", "3, 4651127699538968576", 1000, 0, true}, // 900.0
        {"coins past 32 bits", "totalCoins", "2, 9223372036854775807", top, 0, true},
        {"coins below zero", "totalCoins", "2, -5", 0, 0, true},
        {"spins past 32 bits", "FreeSpinCount", "2, 9223372036854775807", 950, GameData_SWCClass::MAX_SPINS, true},
        {"bonus of an unknown type", "isBonus", "9, 1", 950, 0, false},
        {"bonus as 2", "isBonus", "1, 2", 950, 0, false},
    };
    const std::string newer = "'fromANewerGame',7,X'0102'";
    for (const auto& c : cases) {
        std::string dir = testing_support::freshFolder(std::string("reset-") + c.key);
        writeStore(dir, {{"totalCoins", std::int32_t{950}},
                         {"isBonus", true},
                         {"isL6Paid", true},
                         {"SELECTED_PEMMY_SHOE", std::string("pemmyshoe2")}});
        storeSql(dir, std::string("INSERT OR REPLACE INTO kv VALUES('") + c.key + "', " + c.row +
                          "); INSERT INTO kv VALUES(" + newer + ");");
        ::testing::internal::CaptureStderr();
        ShellRun t(shell_test::inFolder(dir));
        const std::string log = ::testing::internal::GetCapturedStderr();
        auto& r = t.record();
        EXPECT_EQ(r.TotalCoins, c.coins) << c.name;
        EXPECT_EQ(r.Free_Spin_Count, c.freeSpins) << c.name;
        EXPECT_EQ(r.isGotBonus, c.bonus) << c.name;
        EXPECT_TRUE(r.getFlag("isStep6Paid")) << c.name;
        EXPECT_EQ(r.Selected_Pemmy_Shoe, "pemmyshoe2") << c.name;
        EXPECT_FALSE(r.store()->wasSetAside()) << c.name;
        EXPECT_EQ(r.resetAtLoad(), std::vector<std::string>{c.key}) << c.name;
        EXPECT_NE(log.find(std::string("progress record: the saved ") + c.key + " "), std::string::npos) << log;

        r.updateSharedObject();
        EXPECT_EQ(storeSql(dir, "SELECT quote(key) || ',' || type || ',' || quote(value) FROM kv WHERE key = "
                                "'fromANewerGame'"),
                  newer)
            << c.name;
        EXPECT_EQ(stored<std::int32_t>(r.store()->persisted(), "totalCoins"), c.coins) << c.name;
    }
}

TEST(ShellRecord, AFailedForcedWriteIsReportedAndTriedAgain) {
    shell_test::TempFolder folder;
    std::string blocked = folder / "blocked";
    std::ofstream(blocked) << "a file where the data folder should be";
    ::testing::internal::CaptureStderr();
    ShellRun t(shell_test::inFolder(blocked));
    auto& r = t.record();
    r.TotalCoins = 42;
    r.updateSharedObject();
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("progress record: the write to the store failed"), std::string::npos) << log;
    EXPECT_TRUE(r.store()->dirty());
    EXPECT_FALSE(r.flush());

    std::filesystem::remove(blocked);
    t.script("deactivate"); // the next flush takes what failed before
    EXPECT_FALSE(r.store()->dirty());
    EXPECT_EQ(stored<std::int32_t>(r.store()->persisted(), "totalCoins"), 42);
}

TEST(ShellRecord, UnforcedCopiesAreKeptOnEveryWayOut) {
    struct Case {
        const char* name;
        std::function<void(ShellRun&)> leave;
    };
    const Case cases[] = {
        {"deactivation", [](ShellRun& t) { t.script("deactivate"); }},
        {"exit screen", [](ShellRun& t) {
             t.toFirstScreen();
             t.shell().closeGame();
             t.script("tap btnYes");
         }},
        {"native dialog", [](ShellRun& t) { t.script("back\ndialog yes\nframes 1"); }},
    };
    for (const auto& c : cases) {
        ShellRun t;
        t.record().TotalCoins = 321;
        t.shell().updateSharedObject();
        c.leave(t);
        auto persisted = t.record().store()->persisted();
        ASSERT_TRUE(persisted.count("totalCoins")) << c.name;
        EXPECT_EQ(stored<std::int32_t>(persisted, "totalCoins"), 321) << c.name;
    }
}
