#include "shell/ShellRun.hpp"

#include "runtime/Analytics.hpp"
#include "runtime/LocalStore.hpp"
#include "runtime/NativeServices.hpp"
#include "shell/RewardsAA.hpp"
#include "support/LibraryCheck.hpp"

using shell_test::ShellRun;

namespace {

std::shared_ptr<rt::MovieClip> clip(SWCClass& shell, const std::string& path) {
    return shell.path<rt::MovieClip>(path);
}

} // namespace

TEST(ShellStart, FirstStartRunsTheIntroThePreloaderAndTheStartTap) {
    ShellRun t;
    SWCClass& shell = t.shell();
    EXPECT_EQ(shell.GameState, "preloader");
    EXPECT_FALSE(shell.Coins->visible);
    EXPECT_EQ(t.run->stage().scaleMode, "exactFit");
    auto sounds = t.takeSounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].sound, "OrvoLogoSound");
    EXPECT_DOUBLE_EQ(sounds[0].volume, 0.6);

    // The intro's frame 68 stops the jingle and starts the preloader on the same tick.
    t.frames(65);
    ASSERT_TRUE(clip(shell, "orvoIntro"));
    EXPECT_EQ(clip(shell, "orvoIntro")->currentFrame(), 67);
    t.frames(1);
    EXPECT_FALSE(shell.getChildByName("orvoIntro"));
    sounds = t.takeSounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].event, "stop");
    EXPECT_EQ(clip(shell, "mc2")->currentFrame(), 2);
    EXPECT_EQ(clip(shell, "bar")->currentFrame(), 2);

    // The start button is armed when the bar display reaches its frame 50.
    t.frames(10);
    auto display = clip(shell, "mc2.bar");
    ASSERT_TRUE(display);
    EXPECT_EQ(clip(shell, "mc2")->currentFrame(), 12);
    EXPECT_EQ(display->currentFrame(), 2);
    t.frames(46);
    t.script("tap-at 400 390"); // where the start button will be
    EXPECT_EQ(display->currentFrame(), 49);
    t.frames(1);
    EXPECT_EQ(display->currentFrame(), 50);
    EXPECT_EQ(shell.GameState, "preloader");

    t.script("tap start2");
    EXPECT_EQ(shell.GameState, "play");
    EXPECT_EQ(shell.lastScreen, "Welcome");
    EXPECT_TRUE(shell.loading);
    EXPECT_FALSE(shell.loadedObject);
    EXPECT_FALSE(shell.getChildByName("mc2"));
    EXPECT_FALSE(shell.getChildByName("bar"));
    t.frames(1);
    ASSERT_TRUE(shell.loadedObject);
    EXPECT_EQ(shell.loadedObject->className(), "Welcome");
    EXPECT_FALSE(shell.loading);
    EXPECT_EQ(shell.GameState, "play");
    EXPECT_EQ(t.takeCalls(), (std::vector<std::string>{"Welcome.setPortal GP", "Welcome.Main"}));
    EXPECT_TRUE(shell.mobileApps);
    EXPECT_EQ(shell.mobileApps->parent(), &shell);
    EXPECT_NE(t.print("state").find(R"("gameState":"play","loading":false,"module":"Welcome")"), std::string::npos)
        << t.out.str();
}

TEST(ShellStart, AFirstStartWritesTheDefaultsWithoutForcingThem) {
    ShellRun t;
    auto& r = t.record();
    EXPECT_EQ(r.TotalCoins, 1000);
    EXPECT_EQ(r.Free_Spin_Count, 1);
    EXPECT_EQ(r.Selected_Pemmy_Shoe, "default");
    EXPECT_TRUE(std::isnan(r.Free_Spin_Start) && std::isnan(r.Free_Spin_End) && std::isnan(r.Video_Spin_Start) &&
                std::isnan(r.Video_Spin_End));
    auto store = r.store();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->keys().size(), shell_test::storedKeys());
    EXPECT_TRUE(store->persisted().empty());
    EXPECT_EQ(std::get<std::int32_t>(store->get("totalCoins")), 1000);
    EXPECT_TRUE(std::isnan(std::get<double>(store->get("FreeSpinEnd"))));
    EXPECT_EQ(std::get<std::string>(store->get("SELECTED_PEMMY_SHOE")), "default");
    EXPECT_FALSE(std::get<bool>(store->get("isStarPemmyshoe6")));
}

TEST(ShellStart, ActivationSetsTheEffectVolumeExceptBetweenIntroAndStartTap) {
    ShellRun t;
    SWCClass& shell = t.shell();
    auto volume = [&] { return SWCClass::soundController->_soundTransform.volume; };
    t.script("deactivate");
    EXPECT_DOUBLE_EQ(volume(), 0);
    EXPECT_FALSE(t.record().IsGameActive);
    t.script("activate");
    EXPECT_DOUBLE_EQ(volume(), 0.8);
    EXPECT_TRUE(t.run->application().keepAwake);
    EXPECT_TRUE(t.record().IsGameActive);
    t.script("wait-for mc2.bar.start2 200\ndeactivate\nactivate");
    EXPECT_DOUBLE_EQ(volume(), 0); // after the intro, before the start tap
    t.script("tap start2\nframes 1\ndeactivate\nactivate");
    EXPECT_DOUBLE_EQ(volume(), 0.8);
    EXPECT_EQ(shell.GameState, "play");
}

TEST(ShellStart, ServicesAreSetUpOnlyWhereSupported) {
    {
        ShellRun t;
        auto native = rt::NativeServices::current();
        ASSERT_TRUE(native);
        ASSERT_EQ(native->notifications().size(), 1u);
        const auto& n = native->notifications()[0];
        EXPECT_EQ(n.id, 2);
        EXPECT_DOUBLE_EQ(n.intervalSeconds, 86400);
        EXPECT_NEAR(n.firstMs, t.run->wallClockMs() + 86400000.0, 1000);
        EXPECT_EQ(n.title, "Pemmy's Big Dance Day");
        EXPECT_EQ(rt::Analytics::sentThisRun().size(), 1u);
    }
    ShellRun t(shell_test::before([](rt::Runtime&) {
        rt::NativeServices::setSupported(false);
        rt::Analytics::setSupported(false);
    }));
    EXPECT_FALSE(rt::NativeServices::current());
    EXPECT_TRUE(rt::Analytics::sentThisRun().empty());
    EXPECT_TRUE(t.shell().isNetworkReachable);
    EXPECT_EQ(t.shell().GameState, "preloader");
}

TEST(ShellStart, TheNotificationTextFollowsTheDraw) {
    struct Case {
        double draw;
        const char* text;
    };
    for (auto c : {Case{0.0, "Help Pemmy win Veruzurev Ezevev Avirazozuru trophy."},
                   Case{0.3333, "Help Pemmy win Veruzurev Ezevev Avirazozuru trophy."},
                   Case{0.34, "Let's learn ballet dance for Veruzurev Ezevev Avirazozuru."},
                   Case{0.6667, "Enjoy Pemmy performing at Veruzurev Ezevev Avirazozuru."},
                   Case{0.9999999, "Enjoy Pemmy performing at Veruzurev Ezevev Avirazozuru."}}) {
        ShellRun t(shell_test::before([&](rt::Runtime& run) { run.queueRandom(c.draw); }));
        ASSERT_EQ(rt::NativeServices::current()->notifications().size(), 1u);
        EXPECT_EQ(rt::NativeServices::current()->notifications()[0].text, c.text) << c.draw;
    }
}

TEST(ShellStart, FrameScriptsFitTheShellsSymbols) {
    ShellRun t;
    std::vector<std::string> faults;
    for (const auto& f : testing_support::scriptsOutsideTheirSymbols(*t.run))
        if (f.find("Fixture_") == std::string::npos) faults.push_back(f); // the fixtures' libraries load later
    EXPECT_EQ(faults, std::vector<std::string>{});
}
