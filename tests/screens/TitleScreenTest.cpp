// The title screen through the driver with the real shell: menu, sub-screens, rate-us, gift box,
// settings panel and the switches it hands on.
#include "screens/ScreensRun.hpp"

#include "links/GrownUpGate.hpp"
#include "runtime/Links.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

using screens_test::ScreensRun;

namespace {

int events(const std::vector<rt::SoundEvent>& log, const std::string& event, const std::string& sound) {
    int n = 0;
    for (const auto& e : log)
        if (e.event == event && e.sound == sound) ++n;
    return n;
}

const rt::SoundEvent* last(const std::vector<rt::SoundEvent>& log, const std::string& sound) {
    for (auto it = log.rbegin(); it != log.rend(); ++it)
        if (it->sound == sound) return &*it;
    return nullptr;
}

double musicVolume() { return Welcome::soundController->_musicTransform.volume; }
double soundVolume() { return Welcome::soundController->_soundTransform.volume; }

} // namespace

TEST(TitleScreen, SubScreensKeepTheMusicAndReturnToANewMenu) {
    ScreensRun t;
    t.toTitle();
    auto* main = t.front<Welcome>();
    ASSERT_TRUE(main);
    EXPECT_EQ(t.shell().GameState, "menu");
    EXPECT_NEAR(musicVolume(), 0.9, 1e-9);
    EXPECT_NEAR(soundVolume(), 0.8, 1e-9);
    t.takeSounds();

    struct Case {
        const char* button;
        const char* state;
        const char* leave; // driver line that goes back
    };
    for (auto c : {Case{"BtnInstruction", "instruction", "tap BtnBack"}, Case{"BtnCredit", "credit", "back"}}) {
        SCOPED_TRACE(c.button);
        auto menu = main->welcome;
        t.tap(c.button);
        EXPECT_EQ(Welcome::GameState, c.state);
        EXPECT_EQ(t.shell().GameState, "play");
        EXPECT_FALSE(main->welcome);
        t.script(c.leave);
        t.frames(1);
        EXPECT_EQ(Welcome::GameState, "menu");
        EXPECT_EQ(t.shell().GameState, "menu");
        ASSERT_TRUE(main->welcome);
        EXPECT_NE(main->welcome, menu);
    }
    auto log = t.takeSounds();
    // The looped title music was never stopped or started again.
    EXPECT_EQ(events(log, "play", "WelcomeSound_Welcome") + events(log, "stop", "WelcomeSound_Welcome"), 0);
    EXPECT_EQ(events(log, "play", "ClickSound_Welcome"), 3);
}

TEST(TitleScreen, GiftBoxOpensOnceAndLaterMenusStartItInItsLoop) {
    ScreensRun t;
    t.toTitle();
    auto box = [&] { return t.at("BtnGiftBox1"); };
    // Left during the opening: the flag stays unset and the next menu opens the box again.
    t.frames(3);
    EXPECT_GE(box()->currentFrame(), 2);
    t.tap("BtnInstruction");
    t.tap("BtnBack");
    EXPECT_FALSE(Welcome::isBoxOpen1);
    EXPECT_EQ(box()->currentFrame(), 3) << "the new menu starts the opening on its first frame";
    t.takeSounds();

    t.frames(14);
    EXPECT_TRUE(Welcome::isBoxOpen1);
    EXPECT_TRUE(t.record().isBoxOpen1);
    EXPECT_EQ(std::get<bool>(t.record().store()->get("isGiftBoxOpen1")), true);
    auto log = t.takeSounds();
    auto open = last(log, "GiftBoxOpen_Welcome");
    ASSERT_TRUE(open);
    EXPECT_NEAR(open->volume, 0.8 * 5, 1e-9);
    t.frames(10);
    EXPECT_EQ(box()->currentLabel(), "goLoop");

    t.tap("BtnCredit");
    t.tap("BtnBack");
    EXPECT_EQ(box()->currentFrame(), box()->frameOfLabel("goLoop") + 1);
    t.frames(20);
    EXPECT_EQ(events(t.takeSounds(), "play", "GiftBoxOpen_Welcome"), 0);
}

TEST(TitleScreen, RateUsAnswersBothOpenTheStorePageAndBackClosesOnlyTheDialog) {
    ScreensRun t;
    t.toTitle();
    auto* main = t.front<Welcome>();
    t.tap("btnRateus");
    EXPECT_EQ(Welcome::GameState, "rateus");
    EXPECT_EQ(t.shell().GameState, "play");
    std::size_t before = rt::Links::history().size();
    t.tap("BtnYes");
    t.tap("grownUpGate.btnClose"); // the store waits for a grown-up
    t.tap("BtnNo");
    const auto& links = rt::Links::history();
    ASSERT_EQ(links.size(), before + 2);
    EXPECT_EQ(links[before].url, links[before + 1].url);
    EXPECT_FALSE(links[before].url.empty());
    EXPECT_TRUE(main->rateUs) << "the dialog stays after an answer";

    // The first back key closes the grown-up gate that answer raised, and only it.
    t.script("back");
    EXPECT_FALSE(GrownUpGate::shown());
    EXPECT_TRUE(main->rateUs);
    t.script("back");
    EXPECT_FALSE(main->rateUs);
    EXPECT_EQ(Welcome::GameState, "menu");
    EXPECT_EQ(t.shell().GameState, "menu");
    t.script("back");
    EXPECT_EQ(t.shell().GameState, "exitScreen");
    EXPECT_TRUE(main->welcome) << "the exit question leaves the title screen in place";
}

TEST(TitleScreen, SettingsSwitchesMuteByVolumeAndHoldOnTheLevelMap) {
    ScreensRun t;
    t.toTitle();
    auto panel = [&] { return t.at("btnSetting"); };
    t.tap("btnSetting");
    ASSERT_EQ(panel()->currentFrame(), 2);
    t.takeSounds();

    // Music off: the click of that tap still sounds; effects off: the click of that tap does not.
    t.tap("btnSetting.inbtns.musicBnEffects.s1");
    EXPECT_EQ(musicVolume(), 0);
    EXPECT_TRUE(Welcome::musicOff && t.shell().MUSIC_OFF);
    EXPECT_NEAR(last(t.takeSounds(), "ClickSound_Welcome")->volume, 0.8, 1e-9);
    t.tap("btnSetting.inbtns.soundBnEffects.s3");
    EXPECT_TRUE(Welcome::soundOff && t.shell().SOUND_OFF);
    EXPECT_EQ(last(t.takeSounds(), "ClickSound_Welcome")->volume, 0);
    t.tap("btnSetting.inbtns.soundBnEffects.s4");
    EXPECT_FALSE(t.shell().SOUND_OFF);
    EXPECT_NEAR(last(t.takeSounds(), "ClickSound_Welcome")->volume, 0.8, 1e-9);
    EXPECT_EQ(panel()->currentFrame(), 2) << "the panel's own switches leave it open";

    // Reopened with music off, the panel offers to switch it on.
    t.tap("btnSetting.BtnDone");
    EXPECT_EQ(panel()->currentFrame(), 1);
    t.tap("btnSetting");
    EXPECT_EQ(t.frame("btnSetting.inbtns.musicBnEffects"), 2);
    EXPECT_EQ(t.frame("btnSetting.inbtns.soundBnEffects"), 1);

    // Play hands the switches on: the level map starts with its music off.
    t.tap("btnSetting.BtnDone");
    t.tap("BtnPlay");
    t.frames(1);
    ASSERT_TRUE(t.front<Selection>());
    EXPECT_TRUE(Selection::musicOff);
    EXPECT_FALSE(Selection::soundOff);
    EXPECT_EQ(Selection::soundController->_musicTransform.volume, 0);
    EXPECT_NEAR(Selection::soundController->_soundTransform.volume, 0.8, 1e-9);
}

TEST(TitleScreen, MusicSwitchedOnComesBackAt70AndHomeStartsTheTitleAfresh) {
    ScreensRun t;
    t.toTitle();
    auto* first = t.front<Welcome>();
    t.tap("btnSetting");
    t.tap("btnSetting.inbtns.musicBnEffects.s1");
    t.tap("btnSetting.inbtns.musicBnEffects.s2");
    EXPECT_NEAR(musicVolume(), 0.7, 1e-9);
    t.takeSounds();
    t.tap("btnSetting.inbtns.BtnHome");
    t.frames(1);
    ASSERT_TRUE(t.front<Welcome>());
    EXPECT_NE(t.front<Welcome>(), first);
    EXPECT_EQ(events(t.takeSounds(), "play", "WelcomeSound_Welcome"), 1);
    EXPECT_NEAR(musicVolume(), 0.9, 1e-9);
}

TEST(TitleScreen, TheBackgroundSilencesTheTitleAndTheReturnRestoresItsVolumes) {
    ScreensRun t;
    t.toTitle();
    t.script("deactivate");
    EXPECT_EQ(musicVolume(), 0);
    EXPECT_EQ(soundVolume(), 0);
    t.script("activate");
    EXPECT_NEAR(musicVolume(), 0.9, 1e-9);
    EXPECT_NEAR(soundVolume(), 0.8, 1e-9);
    EXPECT_TRUE(t.run->application().keepAwake);
}

TEST(TitleScreen, TheGiftBoxVideoPaysTheShellsTenCoins) {
    ScreensRun t;
    t.toTitle();
    t.frames(400); // the advert networks are ready
    t.tap("BtnGiftBox1");
    ASSERT_EQ(t.shell().GameState, "videoAd");
    t.script("advert finish\nframes 1");
    EXPECT_EQ(t.record().TotalCoins, 1010);
    EXPECT_TRUE(t.front<Welcome>()->welcome);
}

namespace {

namespace fs = std::filesystem;

// A small memory file system on the folder (root only): true when it could be mounted.
bool mountSmall(const fs::path& at, const std::string& options) {
    fs::create_directories(at);
    return std::system(("mount -t tmpfs -o size=64k," + options + " tmpfs " + at.string() + " 2>/dev/null").c_str()) == 0;
}

bool fill(const fs::path& folder) {
    std::FILE* f = std::fopen((folder / "filler").c_str(), "wb");
    if (!f) return false;
    const std::string page(4096, 'x');
    while (std::fwrite(page.data(), 1, page.size(), f) == page.size() && std::fflush(f) == 0) {
    }
    std::fclose(f);
    return true;
}

} // namespace

// Without a data folder it can write the game plays on; the title menu tells the grown-up once a
// run, and the error stream names the folder.
TEST(TitleScreen, AFolderThatCannotBeWrittenIsToldOnceOnTheMenu) {
    screens_test::DataFolder top;
    struct Case {
        const char* name;
        // Makes the folder; false when this machine cannot.
        std::function<bool(const fs::path&)> make;
        bool told;
        bool mounted = false;
    };
    const Case cases[] = {
        {"writable", [](const fs::path&) { return true; }, false},
        {"a file", [](const fs::path& p) { return static_cast<bool>(std::ofstream(p) << "not a folder"); }, true},
        {"under a file",
         [](const fs::path& p) { return static_cast<bool>(std::ofstream(p.parent_path()) << "not a folder"); }, true},
        // Permissions bind everyone but root; for root a read-only mount.
        {"read-only",
         [](const fs::path& p) {
             if (::geteuid() == 0) return mountSmall(p, "ro");
             fs::create_directories(p);
             fs::permissions(p, fs::perms::owner_read | fs::perms::owner_exec);
             return true;
         },
         true, ::geteuid() == 0},
        {"full", [](const fs::path& p) { return mountSmall(p, "rw") && fill(p); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path folder = std::string(c.name) == "under a file" ? top.path / "file" / "data" : top.path / c.name;
        if (!c.make(folder)) {
            std::printf("(case '%s' skipped: this machine cannot make such a folder)\n", c.name);
            continue;
        }
        {
            ::testing::internal::CaptureStderr();
            screens_test::ScreensRun t(folder.string());
            t.toTitle();
            std::string log = ::testing::internal::GetCapturedStderr();
            EXPECT_EQ(static_cast<bool>(t.at("cannotSave")), c.told);
            EXPECT_EQ(log.find("progress cannot be saved: the data folder " + folder.string() + " cannot be written") !=
                          std::string::npos,
                      c.told)
                << log;
            // Once: the menu made again after a sub-screen says nothing more.
            t.script("tap BtnInstruction\ntap BtnBack\nframes 1");
            EXPECT_FALSE(t.at("cannotSave"));
            // And the game plays on.
            t.script("tap BtnPlay\nframes 1");
            EXPECT_TRUE(t.front<Selection>());
        }
        if (c.mounted) {
            EXPECT_EQ(std::system(("umount " + folder.string()).c_str()), 0) << "the folder stays mounted";
        }
        std::error_code ec;
        fs::permissions(folder, fs::perms::owner_all, ec);
    }
}
