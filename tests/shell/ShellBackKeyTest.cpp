#include "shell/ShellRun.hpp"

#include "runtime/Adverts.hpp"
#include "runtime/NativeServices.hpp"
#include "shell/RewardsAA.hpp"

using shell_test::ShellRun;
using V = std::vector<std::string>;

TEST(ShellBackKey, TheTableOfStates) {
    struct Row {
        const char* name;
        std::function<void(SWCClass&)> setUp;
        const char* stateAfter;
        V calls;
    };
    const Row rows[] = {
        {"play with a module", [](SWCClass& s) { s.GameState = "play"; }, "play", {"Welcome.onBackPressed_Game"}},
        {"buy pop-up", [](SWCClass& s) { s.createBuy("egg"); }, "play", {"Welcome.afterUnlockObject"}},
        {"out-of-coins pop-up", [](SWCClass& s) { s.createWatchVideo(); }, "play", {}},
        {"menu", [](SWCClass& s) { s.GameState = "menu"; }, "exitScreen", {}},
        {"video asked for", [](SWCClass& s) { s.GameState = "videoAd"; }, "videoAd", {}},
        {"notice", [](SWCClass& s) { s.createVideoNotAvailable(); }, "videoNotAvailable", {}},
        {"exit screen", [](SWCClass& s) { s.closeGame(); }, "exitScreen", {}},
        {"classic level loading", [](SWCClass& s) { s.GameState = "oldLevels"; }, "oldLevels", {}},
        {"buyPopup without its pop-up", [](SWCClass& s) { s.GameState = "buyPopup"; }, "buyPopup", {}},
        {"watchVideo without its pop-up", [](SWCClass& s) { s.GameState = "watchVideo"; }, "watchVideo", {}},
        {"loading without a loading screen", [](SWCClass& s) { s.GameState = "loading"; }, "loading", {}},
    };
    for (const auto& row : rows) {
        ShellRun t;
        t.toFirstScreen();
        SWCClass& shell = t.shell();
        shell.loadedObject->GameStateG = "game";
        shell.GameState = "play";
        row.setUp(shell);
        t.takeCalls();
        t.script("back");
        EXPECT_EQ(shell.GameState, row.stateAfter) << row.name;
        EXPECT_EQ(t.takeCalls(), row.calls) << row.name;
        EXPECT_FALSE(t.run->application().exitRequested()) << row.name;
    }
}

TEST(ShellBackKey, NothingWhileAModuleLoadsForTheFirstTime) {
    for (const char* screen : {"Step1", "Step7"}) {
        ShellRun t;
        t.toFirstScreen();
        t.shell().loadRequiredGame(screen);
        t.takeCalls();
        rt::KeyboardEvent key(rt::KeyboardEvent::KEY_DOWN, rt::KeyboardEvent::BACK);
        t.run->application().dispatchEvent(key);
        EXPECT_TRUE(key.isDefaultPrevented()) << screen;
        EXPECT_EQ(t.takeCalls(), V{}) << screen;
        EXPECT_FALSE(t.shell().exitScreen) << screen;
    }
}

TEST(ShellBackKey, TheExitScreen) {
    ShellRun t;
    t.toFirstScreen();
    SWCClass& shell = t.shell();
    t.script("seconds 13");
    shell.GameState = "menu";
    t.script("back\nback");
    int screens = 0;
    for (auto& c : shell.children()) screens += c->className() == "ExitScreen";
    EXPECT_EQ(screens, 1);
    EXPECT_EQ(shell.getChildIndex(shell.exitScreen.get()), shell.numChildren() - 1);
    // Staying asks for an interstitial and goes back to the menu.
    auto requests = rt::advertLog().requests().size();
    t.script("tap btnNo");
    EXPECT_FALSE(shell.exitScreen);
    EXPECT_EQ(shell.GameState, "menu");
    EXPECT_TRUE(rt::showingAdvert());
    EXPECT_GT(rt::advertLog().requests().size(), requests);
    t.script("advert close\nframes 2");
    shell.GameState = "menu";
    t.script("back");
    ASSERT_TRUE(shell.exitScreen);
    // Leaving takes the module down and destroys the adverts, with no interstitial.
    t.takeCalls();
    t.takeSounds();
    t.script("tap btnYes");
    EXPECT_EQ(t.takeCalls(), (V{"Welcome.clearGraphics", "Welcome.resetAll"}));
    EXPECT_FALSE(shell.loadedObject);
    EXPECT_TRUE(shell.mobileApps->isAdDisableOn);
    EXPECT_FALSE(rt::showingAdvert());
    EXPECT_TRUE(t.run->application().exitRequested());
    auto sounds = t.takeSounds();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds[0].sound, "ClickSound_SWCClass");
}

TEST(ShellBackKey, ThePreloadersNativeQuestion) {
    ShellRun t;
    t.script("frames 10\nback");
    auto native = rt::NativeServices::current();
    ASSERT_TRUE(native && native->dialog());
    EXPECT_EQ(native->dialog()->title, "Do you really want to exit?");
    EXPECT_EQ(native->dialog()->message, "Yes or no?");
    EXPECT_EQ(native->dialog()->yesLabel, "YES!");
    EXPECT_EQ(native->dialog()->noLabel, "NO!");
    EXPECT_NE(t.print("state").find(R"("dialog":{"message":"Yes or no?")"), std::string::npos) << t.out.str();
    t.script("dialog no\nframes 1");
    EXPECT_EQ(t.shell().GameState, "preloader");
    EXPECT_FALSE(t.run->application().exitRequested());
    EXPECT_TRUE(t.shell().getChildByName("orvoIntro"));
    t.script("back\ndialog yes\nframes 1");
    EXPECT_TRUE(t.run->application().exitRequested());
}

TEST(ShellBackKey, ThePreloaderWithoutNativeServicesIgnoresTheKey) {
    ShellRun t(shell_test::before([](rt::Runtime&) { rt::NativeServices::setSupported(false); }));
    ::testing::internal::CaptureStderr();
    t.script("frames 5\nback\nframes 1");
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("no native dialog"), std::string::npos) << log;
    EXPECT_EQ(t.shell().GameState, "preloader");
    EXPECT_FALSE(t.run->application().exitRequested());
}

TEST(ShellBackKey, OtherKeysAreLeftAlone) {
    ShellRun t;
    t.toFirstScreen();
    t.takeCalls();
    t.run->queueKey(rt::KeyboardEvent::ESCAPE);
    t.frames(1);
    EXPECT_EQ(t.takeCalls(), V{});
    EXPECT_FALSE(t.run->application().exitRequested());
}
