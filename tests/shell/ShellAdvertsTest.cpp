/*
 * Drives the shell's adverts by script, from setting up networks A, B and C to paying out a video,
 * and checks coins, shell state and the calls the screen module receives. Most tests start from
 * AdsReady, where set-up is already finished, ask for a video or an interstitial, end it watched
 * or closed, then read the results. Requests and advert events need frames to take effect, so
 * checks follow a frame step. The call and sound logs are emptied when taken, so each check sees
 * only what came after the last take. The player starts with 1000 coins and a paid video adds 10.
 */
#include "shell/ShellRun.hpp"

#include "runtime/Adverts.hpp"
#include "runtime/LocalStore.hpp"
#include "runtime/NativeServices.hpp"
#include "shell/RewardsAA.hpp"

using shell_test::ShellRun;
using V = std::vector<std::string>;

namespace {

// At the first screen with the advert manager set up; the module's state word is given.
struct AdsReady : ShellRun {
    // Each letter in networks names a network that keeps its adverts: "C" switches off A and B,
    // and an empty string switches off all three.
    explicit AdsReady(const std::string& moduleState = "game", const std::string& networks = "ABC") {
        toFirstScreen();
        for (const char* n : {"A", "B", "C"})
            if (networks.find(n) == std::string::npos) script(std::string("ads off ") + n);
        // The last network is set up 12 seconds in, so 13 seconds passes the whole sequence;
        // switching networks off comes first so that they are already off during it.
        script("seconds 13");
        shell().loadedObject->GameStateG = moduleState;
        shell().GameState = moduleState == "menu" ? "menu" : "play";
        // Drops what start-up logged, so that tests can compare the complete list of calls.
        takeCalls();
        takeSounds();
    }
    // Gives network and kind in one string, such as "B interstitial", or "none" when no advert is
    // on screen.
    std::string showing() {
        auto a = rt::showingAdvert();
        return a ? a->network + " " + a->kind : "none";
    }
    // Ends the advert on screen and lets its events arrive.
    void end(bool watched) {
        script(watched ? "advert finish" : "advert close");
        frames(3);
    }
    // Asks for a video the way a screen does.
    void askVideo() {
        // getFree is called only when a reward is available; a test of a request that cannot start
        // has to call getFree itself.
        if (shell().isRewardAvailable()) shell().getFree();
        else shell().createVideoNotAvailable();
        frames(1);
    }
};

} // namespace

TEST(ShellAdverts, NetworksAreSetUpSixSecondsApartOnceTheAddressAnswers) {
    // The address is made unreachable up front, so the 20 seconds below, longer than a full
    // set-up, must leave every network untouched.
    ShellRun t(shell_test::before([](rt::Runtime&) { rt::advertSettings().addressReachable = false; }));
    t.toFirstScreen();
    auto& ads = *t.shell().mobileApps;
    t.script("seconds 20");
    EXPECT_EQ(ads.networkCount, 0);
    EXPECT_TRUE(rt::advertLog().requests().empty());
    t.script("reachable yes\nframes 1");
    // Zero point for the request times below, read after the frame in which network A was set up.
    double t0 = t.run->nowMs();
    EXPECT_EQ(ads.networkCount, 1);
    EXPECT_TRUE(ads.networkA);
    EXPECT_FALSE(ads.networkB);
    t.script("seconds 11.9");
    EXPECT_TRUE(ads.networkB);
    EXPECT_FALSE(ads.networkC);
    // At 11.9 seconds A and B exist, yet no video or interstitial is offered until the whole
    // set-up is complete at 12.
    EXPECT_FALSE(ads.checkRewardVideoAvailable());
    EXPECT_FALSE(ads.showInterstitialVideo());
    EXPECT_FALSE(t.shell().isRewardAvailable());
    t.script("seconds 0.2");
    EXPECT_TRUE(ads.initAppComplete);
    EXPECT_TRUE(ads.networkC);
    std::map<std::string, double> firstRequest;
    // emplace keeps the entry already there, so later requests by the same network do not replace
    // its first time.
    for (const auto& r : rt::advertLog().requests()) firstRequest.emplace(r.network, r.atMs - t0);
    EXPECT_DOUBLE_EQ(firstRequest["A"], 0);
    EXPECT_NEAR(firstRequest["B"], 6000, 42);
    EXPECT_NEAR(firstRequest["C"], 12000, 42);
    for (const auto& r : rt::advertLog().requests())
        EXPECT_TRUE(r.childDirected) << r.network << " " << r.kind;
    auto requests = rt::advertLog().requests().size();
    t.script("seconds 7");
    // The count goes one past the three networks at the 18 second tick, so it cannot be read as
    // the number of networks in use.
    EXPECT_EQ(ads.networkCount, 4);
    EXPECT_EQ(rt::advertLog().requests().size(), requests); // the 18 s tick changes nothing
    EXPECT_TRUE(t.shell().isRewardAvailable());
    // Losing the address withdraws the reward even though all networks stay set up.
    t.script("reachable no\nframes 2");
    EXPECT_FALSE(t.shell().isRewardAvailable());
}

TEST(ShellAdverts, RewardedVideosRotateTheNetworkTriedFirst) {
    AdsReady t;
    auto& ads = *t.shell().mobileApps;
    V shown;
    for (int i = 0; i < 4; ++i) {
        t.askVideo();
        shown.push_back(t.showing());
        t.end(true);
    }
    // The fourth video wraps round to A while Adtype runs on to 4, and four paid videos take the
    // coins from 1000 to 1040.
    EXPECT_EQ(shown, (V{"A rewardedVideo", "B rewardedVideo", "C rewardedVideo", "A rewardedVideo"}));
    EXPECT_EQ(ads.Adtype, 4);
    EXPECT_EQ(t.record().TotalCoins, 1040);
    // With only network C holding videos, the first request falls back from A to C.
    AdsReady c("game", "C");
    c.askVideo();
    EXPECT_EQ(c.showing(), "C rewardedVideo");
}

TEST(ShellAdverts, APlainVideoOnEachNetwork) {
    struct Case {
        const char* network;
        V calls;
        const char* stateAfter; // on the title screen
    };
    // The call order differs by network: A pauses the module, releases it once and ends on the
    // menu, while B and C release it again after afterWatchAd, which leaves the shell in "play". C
    // sends no pause at all.
    for (const auto& c : {Case{"A", {"Welcome.pauseGame", "Welcome.unpauseGame", "Welcome.afterWatchAd"}, "menu"},
                          Case{"B", {"Welcome.pauseGame", "Welcome.unpauseGame", "Welcome.afterWatchAd", "Welcome.unpauseGame"}, "play"},
                          Case{"C", {"Welcome.unpauseGame", "Welcome.afterWatchAd", "Welcome.unpauseGame"}, "play"}}) {
        AdsReady t("menu", c.network);
        SWCClass& shell = t.shell();
        t.askVideo();
        EXPECT_EQ(t.showing(), std::string(c.network) + " rewardedVideo");
        EXPECT_EQ(shell.GameState, "videoAd");
        EXPECT_TRUE(shell.isVideoCalled);
        t.end(true);
        EXPECT_EQ(t.record().TotalCoins, 1010) << c.network;
        EXPECT_EQ(t.takeCalls(), c.calls) << c.network;
        EXPECT_EQ(shell.GameState, c.stateAfter) << c.network;
        EXPECT_FALSE(SWCClass::isAdLoading || shell.isVideoCalled || shell.LevelupAd) << c.network;
        // The new total must also be in the saved record, not just in memory.
        EXPECT_EQ(std::get<std::int32_t>(t.record().store()->get("totalCoins")), 1010) << c.network;
        // The coin display is hidden: its text follows, its clip and sound do not.
        EXPECT_EQ(shell.Coins->child<rt::TextField>("txtCoin")->text, "1010");
        EXPECT_EQ(shell.Coins->child<rt::MovieClip>("coinAdd1")->currentFrame(), 1);
        for (auto& e : t.takeSounds()) EXPECT_NE(e.sound, "DiamondsAdded_SWCClass");
    }
}

// Network A returns to the pop-up still shown; B and C release twice and must do the same.
TEST(ShellAdverts, AVideoFromTheBuyPopupReturnsToIt) {
    for (const char* network : {"A", "B", "C"}) {
        AdsReady t("game", network);
        SWCClass& shell = t.shell();
        shell.createBuy("egg");
        t.script("tap BtnGetFree1\nframes 1");
        EXPECT_EQ(shell.GameState, "videoAd") << network;
        t.end(true);
        EXPECT_EQ(shell.GameState, "buyPopup") << network;
        EXPECT_TRUE(shell.buyPopup) << network;
        EXPECT_EQ(t.record().TotalCoins, 1010);
        EXPECT_EQ(shell.Coins->child<rt::TextField>("txtCoin")->text, "1010");
        // Unlike on the title screen, the coin display is visible here, so the clip moves to its
        // "10" label and the sound plays.
        EXPECT_EQ(shell.Coins->child<rt::MovieClip>("coinAdd1")->currentLabel(), "10");
        bool coinsSound = false;
        for (auto& e : t.takeSounds()) coinsSound |= e.event == "play" && e.sound == "DiamondsAdded_SWCClass";
        EXPECT_TRUE(coinsSound) << network;
        t.script("back");
        EXPECT_FALSE(shell.buyPopup) << network;
        EXPECT_EQ(shell.GameState, "play") << network;
    }
}

TEST(ShellAdverts, ObjectAndLevelUpVideosPayNothingThroughTheShell) {
    AdsReady t;
    SWCClass& shell = t.shell();
    bool markAtCall = false;
    // Stands in for a module that reads the object mark and then clears it. Reading it inside the
    // call proves that the shell leaves the mark set until the module has been told.
    shell_test::hooks()["Welcome.afterWatchAd"] = [&](ScreenModule& m) {
        markAtCall = m.shell()->gameData->isObjVideoAd;
        m.shell()->gameData->isObjVideoAd = false;
    };
    t.record().isObjVideoAd = true;
    t.askVideo();
    t.end(true);
    EXPECT_EQ(t.record().TotalCoins, 1000);
    EXPECT_TRUE(markAtCall);
    EXPECT_EQ(t.takeCalls(), (V{"Welcome.pauseGame", "Welcome.unpauseGame", "Welcome.afterWatchAd"}));

    // The hook has cleared the object mark by now, so only the level-up mark is set, and
    // unlockLevelup must replace afterWatchAd.
    shell.LevelupAd = true;
    t.askVideo();
    t.end(true);
    EXPECT_EQ(t.record().TotalCoins, 1000);
    auto calls = t.takeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Welcome.unlockLevelup"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "Welcome.afterWatchAd"), calls.end());
    EXPECT_FALSE(shell.LevelupAd);
}

// Both marks are set before the request, because one left behind would make the next ordinary
// video pay nothing. The module must be released exactly once on each network, B and C included,
// though those release twice after a watched video.
TEST(ShellAdverts, AVideoClosedEarlyPaysNothingAndLeavesNoMark) {
    for (const char* network : {"A", "B", "C"}) {
        AdsReady t("game", network);
        SWCClass& shell = t.shell();
        t.record().isObjVideoAd = true;
        shell.LevelupAd = true;
        t.askVideo();
        t.end(false);
        EXPECT_EQ(t.record().TotalCoins, 1000) << network;
        EXPECT_FALSE(t.record().isObjVideoAd) << network;
        EXPECT_FALSE(shell.LevelupAd) << network;
        auto calls = t.takeCalls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "Welcome.unpauseGame"), 1) << network;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "Welcome.afterWatchAd"), 0) << network;
        EXPECT_EQ(shell.GameState, "play") << network;
    }
}

// A request that no network can start is released at once, as a video closed early would be.
TEST(ShellAdverts, AVideoThatCannotStartDoesNotStayPending) {
    AdsReady t("game", "");
    SWCClass& shell = t.shell();
    t.record().isObjVideoAd = true;
    EXPECT_FALSE(shell.getFree());
    // The state to return to is kept while the notice shows; two seconds later the shell is back
    // in "play".
    EXPECT_EQ(shell.prevGameState, "play");
    EXPECT_FALSE(shell.isVideoCalled || SWCClass::isAdLoading || t.record().isObjVideoAd);
    EXPECT_EQ(shell.GameState, "videoNotAvailable");
    EXPECT_EQ(t.takeCalls(), V{"Welcome.unpauseGame"});
    t.script("seconds 2");
    EXPECT_EQ(shell.GameState, "play");

    // A level-up video that cannot start lets the reward screen lead on.
    shell.LevelupAd = true;
    shell.getFree();
    EXPECT_FALSE(shell.LevelupAd);
    // unlockLevelup comes after the release, so the player moves on although no video was shown.
    EXPECT_EQ(t.takeCalls(), (V{"Welcome.unpauseGame", "Welcome.unlockLevelup"}));

    // The next request is not refused.
    t.script("seconds 2\nads on\nseconds 1");
    // Succeeds only if the failed requests above left no pending flag; the script first lets the
    // notice expire, then gives the networks a second to obtain adverts.
    EXPECT_TRUE(shell.getFree());
    t.frames(1);
    EXPECT_EQ(shell.GameState, "videoAd");

    // Before the manager exists no request can start either.
    ShellRun early;
    early.shell().GameState = "preloader";
    EXPECT_FALSE(early.shell().getFree());
    EXPECT_EQ(early.shell().GameState, "videoNotAvailable");
    EXPECT_FALSE(early.shell().isVideoCalled);
}

// showPopup tries a rewarded video first and sets showingRewardVideoAsInterstitial. Watching to
// the end clears that mark, and closing early keeps it for the next call to use up.
TEST(ShellAdverts, InterstitialsAndTheirMark) {
    AdsReady t;
    SWCClass& shell = t.shell();
    auto& ads = *shell.mobileApps;
    // A rewarded video shown as an interstitial pays nothing and clears the mark.
    shell.showPopup();
    t.frames(1);
    EXPECT_TRUE(ads.showingRewardVideoAsInterstitial);
    EXPECT_EQ(t.showing(), "A rewardedVideo");
    t.end(true);
    EXPECT_FALSE(ads.showingRewardVideoAsInterstitial);
    EXPECT_EQ(t.record().TotalCoins, 1000);
    EXPECT_EQ(shell.GameState, "play");
    auto calls = t.takeCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Welcome.afterWatchAd"), 0);

    // Closed early, it leaves the mark: the next interstitial skips the rewarded video.
    shell.showPopup();
    t.end(false);
    EXPECT_TRUE(ads.showingRewardVideoAsInterstitial);
    int adtype = ads.Adtype;
    shell.showPopup();
    // An unchanged Adtype shows that the rewarded video was skipped, not tried and refused, so the
    // rotation did not move.
    EXPECT_EQ(ads.Adtype, adtype);
    EXPECT_FALSE(ads.showingRewardVideoAsInterstitial);
    EXPECT_EQ(t.showing(), "C interstitial");
    t.end(true);
    EXPECT_EQ(shell.GameState, "play");

    // A rewarded video asked for while the mark is set is the player's and pays.
    shell.showPopup();
    t.end(false);
    ASSERT_TRUE(ads.showingRewardVideoAsInterstitial);
    t.askVideo();
    t.end(true);
    // Only this last video pays, so the total is 1010: the three shown through showPopup before it
    // added nothing.
    EXPECT_EQ(t.record().TotalCoins, 1010);
    EXPECT_FALSE(ads.showingRewardVideoAsInterstitial);
}

TEST(ShellAdverts, TheInterstitialChainFallsBack) {
    AdsReady t("game", "B");
    SWCClass& shell = t.shell();
    shell.showPopup(); // B's rewarded video first, as an interstitial
    EXPECT_EQ(t.showing(), "B rewardedVideo");
    // Closing early keeps the mark, which is what sends the next showPopup on to the plain
    // interstitial.
    t.end(false);
    t.takeCalls();
    shell.showPopup(); // then B's loaded interstitial
    EXPECT_EQ(t.showing(), "B interstitial");
    t.frames(1);
    EXPECT_EQ(t.takeCalls(), V{"Welcome.pauseGame"});
    t.end(true);
    EXPECT_EQ(t.takeCalls(), V{"Welcome.unpauseGame"});
    EXPECT_EQ(shell.GameState, "play");
    // Before the manager exists nothing happens.
    ShellRun early;
    early.shell().showPopup();
    EXPECT_EQ(early.shell().GameState, "preloader");
}

TEST(ShellAdverts, DestroyedBeforeNetworkCAndLeavingThroughTheBanner) {
    ShellRun t;
    t.toFirstScreen();
    auto& ads = *t.shell().mobileApps;
    // Eight seconds falls between B at 6 and C at 12, so the banner is followed while C is still
    // to come.
    t.script("seconds 8");
    ASSERT_TRUE(ads.networkB);
    t.frames(2);
    EXPECT_TRUE(ads.networkB->bannerShown());
    EXPECT_TRUE(ads.networkB->followBanner());
    t.frames(1);
    EXPECT_TRUE(ads.isAdDisableOn);
    EXPECT_FALSE(ads.networkB->bannerShown());
    t.script("seconds 5");
    // Set-up still counts as complete after 12 seconds, but C is never created once following the
    // banner has disabled adverts.
    EXPECT_TRUE(ads.initAppComplete);
    EXPECT_FALSE(ads.networkC);
    EXPECT_TRUE(t.shell().isRewardAvailable()); // networks already set up keep working
}

TEST(ShellAdverts, AVideoEndingWhileNoModuleIsHeldPaysNothing) {
    AdsReady t;
    SWCClass& shell = t.shell();
    t.askVideo();
    t.takeCalls();
    // The reward arrives while a first load has no module held yet.
    t.script("advert finish");
    // The load starts before the next frame delivers the reward, so the reward finds no module to
    // credit.
    shell.loadRequiredGame("Step1");
    t.frames(1);
    EXPECT_EQ(t.record().TotalCoins, 1000);
    EXPECT_EQ(shell.GameState, "play");
    EXPECT_EQ(shell.loadedObject->className(), "Step1");
    // The list holds no unpauseGame or afterWatchAd: Welcome is cleared away and Step1 starts
    // without hearing of the video.
    EXPECT_EQ(t.takeCalls(), (V{"Welcome.clearGraphics", "Welcome.resetAll", "Step1.setPortal GP", "Step1.Main"}));
}
