// The grown-up is told, on the next screen the child reaches, whenever progress cannot be kept: a
// store that cannot be opened, or a save the disk refused.
#include "screens/ScreensRun.hpp"

#include "runtime/LocalStore.hpp"
#include "support/FaultyDisk.hpp"
#include "support/FreshFolder.hpp"

#include <filesystem>
#include <fstream>

using screens_test::ScreensRun;
using testing_support::FaultyDisk;

namespace {

namespace fs = std::filesystem;

bool shown(rt::DisplayObjectContainer& screen) { return static_cast<bool>(screen.getChildByName("cannotSave")); }

// The bonus paid and saved at its tap; the wheel follows.
void collectTheBonus(ScreensRun& t) {
    t.tap("btnCollect");
    for (int i = 0; i < 120 && !t.front<Selection>()->spinWheel; ++i) t.frames(1);
    ASSERT_TRUE(t.front<Selection>()->spinWheel);
}

TEST(CannotSaveNotice, ASaveTheDiskRefusesIsToldOnTheNextScreenAndAgainAfterOneThatWentThrough) {
    FaultyDisk disk;
    ScreensRun t;
    t.toMap();
    auto* map = t.front<Selection>();
    ASSERT_TRUE(map && map->bonus);
    EXPECT_FALSE(shown(*map));

    FaultyDisk::full = true;
    ::testing::internal::CaptureStderr();
    collectTheBonus(t);
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(shown(*map)) << "on the wheel, the screen after the refused save";
    const std::string file = (fs::path(t.run->options().dataDir) / "Spinnet004.sqlite").string();
    EXPECT_NE(log.find("progress cannot be saved: the store " + file + " cannot be written (database or disk is full)"),
              std::string::npos)
        << log;
    EXPECT_EQ(t.record().TotalCoins, 1100) << "the game plays on";

    // Told once while the saves fail; once one goes through, a new failure is told anew.
    map->removeChild(map->getChildByName("cannotSave"));
    t.shell().loadRequiredGame("selection");
    t.frames(1);
    map = t.front<Selection>();
    EXPECT_FALSE(shown(*map));
    FaultyDisk::full = false;
    map->saveRecordNow();
    t.shell().loadRequiredGame("selection");
    t.frames(1);
    map = t.front<Selection>();
    EXPECT_FALSE(shown(*map)) << "nothing is lost now";
    FaultyDisk::full = true;
    ::testing::internal::CaptureStderr();
    {
        rt::LocalStore::Step tick; // a save and the next screen in one step: told on that screen
        map->saveRecordNow();
        t.shell().loadRequiredGame("Welcome");
    }
    t.frames(1);
    ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(t.front<Welcome>() && t.front<Welcome>()->welcome);
    EXPECT_TRUE(shown(*t.front<Welcome>()->welcome));
    FaultyDisk::full = false;
}

// A level's own screen tells it as well, a classic level's and a story level's: the child may go
// from the map straight into a level.
TEST(CannotSaveNotice, ASaveRefusedOnTheMapIsToldOnTheLevelThatComesNext) {
    for (const char* level : {"Level1", "Step1"}) {
        SCOPED_TRACE(level);
        FaultyDisk disk;
        ScreensRun t;
        t.toMap();
        auto* map = t.front<Selection>();
        ASSERT_TRUE(map);
        FaultyDisk::full = true;
        ::testing::internal::CaptureStderr();
        map->saveRecordNow();
        t.shell().loadRequiredGame(level);
        auto inFront = [&] { return t.shell().loadedObject && !t.front<Selection>(); };
        for (int i = 0; i < 120 && !inFront(); ++i) t.frames(1);
        std::string log = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(inFront()) << log;
        auto screen = t.shell().loadedObject;
        EXPECT_EQ(t.shell().lastScreen, level);
        EXPECT_TRUE(shown(*screen)) << log;
        FaultyDisk::full = false;
    }
}

// A folder where the store's file belongs: nothing can be saved from the first screen on.
TEST(CannotSaveNotice, AStoreThatCannotBeOpenedIsToldOnTheFirstScreen) {
    screens_test::DataFolder folder;
    fs::create_directories(folder.path / "Spinnet004.sqlite");
    ::testing::internal::CaptureStderr();
    ScreensRun t(folder.path.string());
    t.toTitle();
    std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(t.front<Welcome>());
    EXPECT_TRUE(shown(*t.front<Welcome>()->welcome));
    EXPECT_NE(log.find("progress cannot be saved: the store " + (folder.path / "Spinnet004.sqlite").string() +
                       " cannot be opened"),
              std::string::npos)
        << log;
    ::testing::internal::CaptureStderr();
    t.script("tap BtnPlay\nframes 1");
    ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(t.front<Selection>());
    EXPECT_FALSE(shown(*t.front<Selection>())) << "told once while it lasts";
}

// Saved progress found damaged is told once, with its own message, on the first screen: a file the
// store set aside, or a value that started again.
TEST(CannotSaveNotice, DamagedProgressIsToldOnTheFirstScreen) {
    struct Case {
        const char* name;
        void (*damage)(const fs::path& file);
        const char* log;
    };
    const Case cases[] = {
        {"a file that is no store", [](const fs::path& file) { std::ofstream(file) << "not a store"; },
         "saved progress was damaged: the store's file was damaged and set aside"},
        {"a balance past its range",
         [](const fs::path& file) {
             auto store = rt::LocalStore::open(file.parent_path().string(), "Spinnet004");
             store->set("totalCoins", std::int32_t{-7});
             store->set("isL6Paid", true);
             ASSERT_EQ(store->flush(), rt::FlushStatus::Flushed);
         },
         "saved progress was damaged: reset: totalCoins"},
    };
    for (const auto& c : cases) {
        const fs::path dir = testing_support::freshFolder(std::string("damaged-") + c.name);
        c.damage(dir / "Spinnet004.sqlite");
        ::testing::internal::CaptureStderr();
        ScreensRun t(dir.string());
        t.toTitle();
        const std::string log = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(t.front<Welcome>()) << c.name;
        auto& title = *t.front<Welcome>()->welcome;
        EXPECT_TRUE(title.getChildByName("progressReset")) << c.name;
        EXPECT_FALSE(shown(title)) << c.name << ": nothing fails to be saved";
        EXPECT_NE(log.find(c.log), std::string::npos) << log;
        ::testing::internal::CaptureStderr();
        t.script("tap BtnPlay\nframes 1");
        ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(t.front<Selection>()) << c.name;
        EXPECT_FALSE(t.front<Selection>()->getChildByName("progressReset")) << c.name << ": told once";
    }
}

} // namespace
