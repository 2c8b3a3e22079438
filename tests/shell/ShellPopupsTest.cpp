#include "shell/ShellRun.hpp"

#include "runtime/LocalStore.hpp"

using shell_test::ShellRun;
using V = std::vector<std::string>;

namespace {

// The shell's sounds heard since the last take, by name.
V shellSounds(ShellRun& t) {
    V out;
    for (auto& e : t.takeSounds()) out.push_back(e.event + " " + e.sound);
    return out;
}

struct AtScreen : ShellRun {
    AtScreen() {
        toFirstScreen();
        shell().loadedObject->GameStateG = "game";
        shell().GameState = "play";
        takeCalls();
        takeSounds();
    }
};

} // namespace

TEST(ShellPopups, BuyingWithTheBalanceEqualToThePrice) {
    AtScreen t;
    SWCClass& shell = t.shell();
    auto& r = t.record();
    r.TotalCoins = 20;
    r.requiredAmt = 20;
    shell.createBuy("egg");
    EXPECT_EQ(shell.GameState, "buyPopup");
    EXPECT_EQ(shell.prevGameState, "play");
    EXPECT_TRUE(shell.isBuyObjectScreen);
    EXPECT_TRUE(shell.Coins->visible);
    EXPECT_GT(shell.getChildIndex(shell.Coins.get()), shell.getChildIndex(shell.buyPopup.get()));
    EXPECT_EQ(shell.buyPopup->path<rt::MovieClip>("buyObject")->currentLabel(), "egg");
    EXPECT_EQ(r.goingToUnlock, "egg");
    EXPECT_EQ(shell.Coins->child<rt::TextField>("txtCoin")->text, "20");
    EXPECT_EQ(shellSounds(t), V{});

    t.script("tap btnBuyObject\ntap btnBuyObject");
    EXPECT_EQ(r.TotalCoins, 0);
    EXPECT_TRUE(r.isFree_egg);
    ASSERT_TRUE(shell.coinReduce_SWC);
    EXPECT_DOUBLE_EQ(shell.coinReduce_SWC->x, 404.75);
    EXPECT_DOUBLE_EQ(shell.coinReduce_SWC->y, 389.6);
    EXPECT_EQ(shell.Coins->child<rt::TextField>("txtCoin")->text, "0");
    EXPECT_GT(shell.getChildIndex(shell.Coins.get()), shell.getChildIndex(shell.coinReduce_SWC.get()));
    EXPECT_EQ(shellSounds(t), (V{"play DiamondsAdded_SWCClass", "play ClickSound_SWCClass"}));
    // Copied into the store, not yet forced.
    EXPECT_EQ(std::get<std::int32_t>(r.store()->get("totalCoins")), 0);
    EXPECT_TRUE(std::get<bool>(r.store()->get("isFreeEgg")));
    EXPECT_TRUE(r.store()->persisted().empty());

    // The coin-spend animation closes the pop-up at its frame 11 (it was at 4 after the second tap).
    EXPECT_EQ(shell.coinReduce_SWC->currentFrame(), 4);
    t.frames(6);
    EXPECT_TRUE(shell.buyPopup);
    t.frames(1);
    EXPECT_FALSE(shell.buyPopup);
    EXPECT_FALSE(shell.coinReduce_SWC);
    EXPECT_FALSE(shell.isBuyObjectScreen);
    EXPECT_FALSE(shell.Coins->visible);
    EXPECT_EQ(shell.GameState, "play");
    EXPECT_EQ(t.takeCalls(), V{"Welcome.afterUnlockObject"});
    EXPECT_EQ(shellSounds(t), V{"stop DiamondsAdded_SWCClass"});
}

TEST(ShellPopups, ABuyNeverTakesWhatTheBalanceOrTheRecordCannotGive) {
    struct Case {
        const char* name;
        int coins, price;
        const char* object;
    };
    for (auto c : {Case{"one coin short", 19, 20, "egg"}, Case{"a negative price", 50, -20, "egg"},
                   Case{"no such flag", 50, 20, "burger"}}) {
        AtScreen t;
        t.run->setStrict(false); // "burger" is no frame of the pop-up's picture either
        auto& r = t.record();
        r.TotalCoins = c.coins;
        r.requiredAmt = c.price;
        t.shell().createBuy(c.object);
        t.script("tap btnBuyObject\nframes 12");
        EXPECT_EQ(r.TotalCoins, c.coins) << c.name;
        EXPECT_FALSE(r.isFree_egg) << c.name;
        EXPECT_FALSE(t.shell().coinReduce_SWC) << c.name;
        EXPECT_EQ(t.shell().GameState, "buyPopup") << c.name;
    }
}

TEST(ShellPopups, ASecondBuyRequestTurnsTheOnePopupToTheNewObject) {
    AtScreen t;
    SWCClass& shell = t.shell();
    shell.createBuy("egg");
    auto popup = shell.buyPopup;
    shell.GameState = "buyPopup";
    shell.createBuy("song5");
    EXPECT_EQ(shell.buyPopup, popup);
    int popups = 0;
    for (auto& c : shell.children()) popups += c->className() == "BuyPopup";
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(shell.prevGameState, "play");
    EXPECT_EQ(t.record().goingToUnlock, "song5");
    EXPECT_EQ(popup->path<rt::MovieClip>("buyObject")->currentLabel(), "song5");
}

TEST(ShellPopups, ClosingTheBuyPopup) {
    struct Case {
        const char* how;
        const char* moduleState;
        bool buyFirst;
        const char* after;
    };
    for (auto c : {Case{"tap btnBuyClose", "game", false, "play"}, Case{"back", "game", false, "play"},
                   Case{"tap btnBuyClose", "menu", false, "buyPopup"}, Case{"tap btnBuyClose", "game", true, "play"}}) {
        AtScreen t;
        SWCClass& shell = t.shell();
        shell.loadedObject->GameStateG = c.moduleState;
        t.record().requiredAmt = 20;
        shell.createBuy("oat");
        if (c.buyFirst) t.script("tap btnBuyObject\nframes 2");
        t.takeCalls();
        t.script(c.how);
        EXPECT_FALSE(shell.buyPopup) << c.how;
        EXPECT_FALSE(shell.coinReduce_SWC) << c.how;
        EXPECT_FALSE(shell.Coins->visible) << c.how;
        EXPECT_EQ(shell.GameState, c.after) << c.how << " " << c.moduleState;
        EXPECT_EQ(t.record().isFree_oat, c.buyFirst);
        EXPECT_EQ(t.record().TotalCoins, c.buyFirst ? 980 : 1000);
        t.frames(12); // a closed pop-up's animation would end here
        EXPECT_EQ(t.takeCalls(), V{"Welcome.afterUnlockObject"}) << c.how;
    }
}

TEST(ShellPopups, OutOfCoinsThenNoVideo) {
    AtScreen t;
    SWCClass& shell = t.shell();
    shell.createWatchVideo();
    shell.createWatchVideo();
    EXPECT_EQ(shell.GameState, "watchVideo");
    EXPECT_EQ(shell.prevGameState, "play");
    EXPECT_TRUE(shell.isOutOfCoinsScreen);
    EXPECT_FALSE(shell.Coins->visible);
    t.script("tap btnWatchVideo");
    EXPECT_FALSE(shell.watchVideo);
    EXPECT_FALSE(shell.isOutOfCoinsScreen);
    ASSERT_TRUE(shell.videoNotAvailable);
    EXPECT_EQ(shell.GameState, "videoNotAvailable");
    EXPECT_EQ(shell.prevGameState, "play");
    EXPECT_EQ(shellSounds(t), V{"play ClickSound_SWCClass"});
    shell.createVideoNotAvailable(); // changes nothing, restarts nothing
    t.script("back");
    EXPECT_EQ(t.takeCalls(), V{});
    t.frames(46);
    EXPECT_TRUE(shell.videoNotAvailable);
    t.frames(1);
    EXPECT_FALSE(shell.videoNotAvailable);
    EXPECT_EQ(shell.GameState, "play");
}

TEST(ShellPopups, TheNoticeOverTheBuyPopupReturnsToIt) {
    AtScreen t;
    SWCClass& shell = t.shell();
    shell.createBuy("egg");
    t.script("tap BtnGetFree1");
    EXPECT_EQ(shell.GameState, "videoNotAvailable");
    EXPECT_GT(shell.getChildIndex(shell.videoNotAvailable.get()), shell.getChildIndex(shell.Coins.get()));
    t.script("seconds 2");
    EXPECT_EQ(shell.GameState, "buyPopup");
    t.script("tap btnBuyClose");
    EXPECT_EQ(shell.GameState, "play");
}

TEST(ShellPopups, TheModulesControlsWithShellNamesAreTheModules) {
    AtScreen t;
    SWCClass& shell = t.shell();
    shell.createWatchVideo();
    t.script("tap btnWatchVideoClose");
    EXPECT_EQ(shell.GameState, "play");
    t.takeSounds();
    t.script("tap btnNo\ntap BtnGetFree1\ntap btnBuyClose");
    EXPECT_EQ(t.takeCalls(), (V{"Welcome.tap btnNo", "Welcome.tap BtnGetFree1", "Welcome.tap btnBuyClose"}));
    EXPECT_EQ(shellSounds(t), V{});
    EXPECT_FALSE(shell.videoNotAvailable);
    EXPECT_EQ(shell.GameState, "play");
}

TEST(ShellPopups, SoundOffSilencesTheBuyButNotItsAnimation) {
    AtScreen t;
    SWCClass& shell = t.shell();
    shell.SOUND_OFF = true;
    t.record().requiredAmt = 20;
    shell.createBuy("frenchtoast");
    t.script("tap btnBuyObject\nframes 10");
    EXPECT_FALSE(shell.buyPopup);
    EXPECT_TRUE(t.record().isFree_frenchtoast);
    EXPECT_EQ(shellSounds(t), V{});
    // The coin display's text is left while it is hidden.
    t.record().TotalCoins = 5;
    shell.updateTextCoin();
    EXPECT_EQ(shell.Coins->child<rt::TextField>("txtCoin")->text, "980");
}
