#include "shell/ShellRun.hpp"

#include "shell/RewardsAA.hpp"
#include "support/LevelTables.hpp"

using shell_test::ShellRun;
using V = std::vector<std::string>;

TEST(ShellScreens, SwitchingLoadsOnceKeepsStaticsAndOneAdvertManager) {
    ShellRun t;
    SWCClass& shell = t.shell();
    t.toFirstScreen();
    auto manager = shell.mobileApps;
    ASSERT_TRUE(manager);
    int welcomes = shell_test::created()["Welcome"];
    t.takeCalls();

    // A first load reads the file on a later tick; meanwhile no module is held.
    shell.loadRequiredGame("modern");
    EXPECT_EQ(t.takeCalls(), (V{"Welcome.clearGraphics", "Welcome.resetAll"}));
    EXPECT_TRUE(shell.loading);
    EXPECT_FALSE(shell.loadedObject);
    EXPECT_EQ(shell.GameState, "play");
    t.frames(1);
    EXPECT_EQ(shell.loadedObject->className(), "Selection");
    EXPECT_EQ(t.takeCalls(), (V{"Selection.setPortal GP", "Selection.Main"}));

    // A module loaded before is created again inside the request, after the old one went.
    shell_test::hooks()["Welcome.Main"] = [](ScreenModule& m) { m.shell()->GameState = "menu"; };
    shell.loadRequiredGame("Welcome");
    EXPECT_EQ(t.takeCalls(), (V{"Selection.clearGraphics", "Selection.resetAll", "Welcome.setPortal GP", "Welcome.Main"}));
    EXPECT_FALSE(shell.loading);
    EXPECT_EQ(shell.loadedObject->className(), "Welcome");
    EXPECT_EQ(shell_test::created()["Welcome"], welcomes + 1);
    EXPECT_EQ(shell.GameState, "menu");
    EXPECT_EQ(shell.prevGameState, "menu");
    // The same screen again: a new instance of the same class.
    auto before = shell.loadedObject;
    shell.loadRequiredGame("Welcome");
    EXPECT_NE(shell.loadedObject, before);
    before.reset();
    t.frames(2);
    EXPECT_TRUE(shell.lastRemoved.expired());
    EXPECT_EQ(shell.mobileApps, manager);
    int managers = 0;
    for (const auto& c : shell.children()) managers += dynamic_cast<RewardsAA*>(c.get()) != nullptr;
    EXPECT_EQ(managers, 1);
}

TEST(ShellScreens, ClassicLevelsSetTheLevelAndTheirStateWord) {
    ShellRun t;
    SWCClass& shell = t.shell();
    t.toFirstScreen();
    struct Case {
        const char* name;
        const char* module;
        int level;
        const char* loadingState;
    };
    for (auto c : {Case{"Step7", "StudiolaN", 3, "oldLevels"}, Case{"Step3", "Step3", 3, "play"},
                   Case{"Level1", "StudiolaN", 1, "play"}, Case{"Step6", "StudiolaN", 2, "play"},
                   Case{"Step8", "StudiolaN", 4, "play"}, Case{"selection", "Selection", 4, "play"},
                   Case{"Step1", "Step1", 4, "play"}}) {
        shell.loadRequiredGame(c.name);
        EXPECT_EQ(shell.gameData->currentLevel, c.level) << c.name;
        // The word of the load stays while the file is read; a module loaded before starts at once.
        EXPECT_EQ(shell.GameState, c.loadingState) << c.name;
        t.frames(1);
        ASSERT_TRUE(shell.loadedObject) << c.name;
        EXPECT_EQ(shell.loadedObject->className(), c.module) << c.name;
        EXPECT_EQ(shell.GameState, "play") << c.name;
    }
}

TEST(ShellScreens, AnUnknownNameOrARequestDuringALoadChangesNothing) {
    ShellRun t;
    SWCClass& shell = t.shell();
    t.toFirstScreen();
    t.takeCalls();
    shell.GameState = "menu";
    for (const std::string& name : {std::string("Selection"), std::string("welcome"), testing_support::noLevelsName, std::string()}) {
        shell.loadRequiredGame(name);
        ASSERT_TRUE(shell.loadedObject) << name;
        EXPECT_EQ(shell.loadedObject->className(), "Welcome") << name;
        EXPECT_EQ(shell.GameState, "menu") << name;
        EXPECT_FALSE(shell.loading) << name;
    }
    EXPECT_EQ(t.takeCalls(), V{});

    shell.loadRequiredGame("Step1");
    shell.loadRequiredGame("selection");
    shell.loadRequiredGame("Step7");
    EXPECT_EQ(shell.classname, "Step1");
    EXPECT_EQ(shell.gameData->currentLevel, 0);
    t.frames(1);
    EXPECT_EQ(shell.loadedObject->className(), "Step1");
    EXPECT_EQ(t.takeCalls(), (V{"Welcome.clearGraphics", "Welcome.resetAll", "Step1.setPortal GP", "Step1.Main"}));
}

TEST(ShellScreens, AModuleThatCannotLoadLeavesAWorkingScreen) {
    ShellRun t;
    SWCClass& shell = t.shell();
    // The first screen: the start button comes back and works.
    t.run->modules().injectLoadFailure("Welcome", "Cannot load the specified file.");
    t.script("wait-for start2 200\ntap start2\nframes 1");
    EXPECT_FALSE(shell.loadedObject);
    EXPECT_FALSE(shell.loading);
    EXPECT_FALSE(shell.isLoaded);
    EXPECT_EQ(shell.GameState, "preloader");
    t.script("tap start2\nframes 1");
    ASSERT_TRUE(shell.loadedObject);
    EXPECT_EQ(shell.loadedObject->className(), "Welcome");

    // A later screen, whether its file fails to read, is refused, or is missing: back to the last one.
    struct Case {
        const char* screen;
        const char* error; // "" for a module with no file at all
    };
    for (auto c : {Case{"Step1", "Cannot load the specified file."}, Case{"Step3", "Security error"},
                   Case{"Step2", ""}}) {
        if (*c.error) t.run->modules().injectLoadFailure(c.screen, c.error);
        shell.loadRequiredGame(c.screen);
        t.frames(1);
        ASSERT_TRUE(shell.loadedObject) << c.screen;
        EXPECT_EQ(shell.loadedObject->className(), "Welcome") << c.screen;
        EXPECT_FALSE(shell.loading) << c.screen;
        EXPECT_EQ(shell.GameState, "play") << c.screen;
        shell.loadRequiredGame("selection");
        t.frames(1);
        EXPECT_EQ(shell.loadedObject->className(), "Selection") << "after " << c.screen;
        shell.loadRequiredGame("Welcome");
    }
}

// A module that keeps itself alive and forgets its listeners must still hear nothing once it is gone.
TEST(ShellScreens, NoListenerOfATakenDownModuleSurvives) {
    struct Way {
        const char* name;
        std::function<void(ShellRun&)> leave;
    };
    const Way ways[] = {
        {"its own Home control", [](ShellRun& t) { t.script("tap fixtureButton"); }},
        {"another screen asked for", [](ShellRun& t) { t.shell().loadRequiredGame("selection"); }},
        {"the exit screen", [](ShellRun& t) {
             t.shell().closeGame();
             t.script("tap btnYes");
         }},
    };
    for (const auto& way : ways) {
        ShellRun t;
        int heard = 0;
        static std::shared_ptr<ScreenModule> leaked;
        shell_test::hooks()["Welcome.Main"] = [&](ScreenModule& m) {
            leaked = std::static_pointer_cast<ScreenModule>(m.self());
            auto count = [&](rt::Event&) { ++heard; };
            auto& run = rt::runtime();
            run.application().addEventListener(rt::Event::ACTIVATE, m, count);
            run.application().addEventListener(rt::KeyboardEvent::KEY_DOWN, m, count);
            run.stage().addEventListener(rt::MouseEvent::CLICK, m, count);
            m.addEventListener(rt::Event::ENTER_FRAME, m, count);
            m.shell()->addEventListener(rt::MouseEvent::CLICK, m, count);
        };
        shell_test::hooks()["Welcome.tap"] = [](ScreenModule& m) { m.shell()->loadRequiredGame("selection"); };
        t.toFirstScreen();
        way.leave(t);
        heard = 0;
        t.script("frames 3\ndeactivate\nactivate\nback\ntap-at 5 5");
        EXPECT_EQ(heard, 0) << way.name;
        leaked.reset();
    }
}
