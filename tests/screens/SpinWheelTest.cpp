// The spin wheel through the driver with the real shell: free spin and its wall-clock wait, prizes
// by queued draws, turning frames, the close-up and re-dressing, extra spins and the saves.
#include "screens/ScreensRun.hpp"

#include <cmath>
#include <functional>

using screens_test::ScreensRun;
using Wheel = SpinWheelScreen_Selection;

namespace {

constexpr double START = 1'700'000'000'000; // the wall clock of every run here, in ms

bool framesUntil(ScreensRun& t, const std::function<bool()>& reached, int max) {
    for (int i = 0; i < max; ++i) {
        if (reached()) return true;
        t.frames(1);
    }
    return reached();
}

// To the wheel through the bonus (taken by the back key): 1100 coins.
Wheel& openWheel(ScreensRun& t) {
    t.toMap();
    t.script("back");
    auto* main = t.front<Selection>();
    EXPECT_TRUE(main && main->spinWheel);
    return *main->spinWheel;
}

// Taps the spin button and waits until the prize has been shown and the wheel takes taps again.
void spinAndWait(ScreensRun& t, Wheel& wheel) {
    t.tap("btnStart");
    ASSERT_TRUE(wheel.busy);
    ASSERT_TRUE(framesUntil(t, [&] { return !wheel.busy; }, 120));
}

template <class T> T stored(ScreensRun& t, const std::string& key) {
    auto v = t.persisted(key);
    return std::holds_alternative<T>(v) ? std::get<T>(v) : T{};
}

int tickOf(const std::vector<rt::SoundEvent>& log, const std::string& event, const std::string& sound) {
    for (const auto& e : log)
        if (e.event == event && e.sound == sound) return static_cast<int>(e.tick);
    return -1;
}

bool takesTaps(ScreensRun& t, const std::string& path) {
    auto c = t.at(path);
    return c && c->mouseEnabled;
}

} // namespace

TEST(SpinWheel, TheFirstVisitOffersTheFreeSpin) {
    ScreensRun t;
    Wheel& wheel = openWheel(t);
    EXPECT_EQ(t.text("btnStart.spinBox.spinBox1.SpinCount"), "1");
    EXPECT_EQ(t.frame("btnStart"), 1);
    EXPECT_TRUE(t.at("btnStart")->glow() != nullptr);
    EXPECT_TRUE(takesTaps(t, "btnStart"));
    for (const char* extra : {"Video_FreeSpin", "Coins_FreeSpin"}) {
        EXPECT_EQ(t.frame(extra), 2) << extra;
        EXPECT_FALSE(takesTaps(t, extra)) << extra;
    }
    EXPECT_EQ(t.label("hand"), "spin_button");
    EXPECT_EQ(t.text("Coins_FreeSpin.SpinCoins"), "20");
    EXPECT_FALSE(wheel.busy);
}

TEST(SpinWheel, EachPrizeKindTurnsItsFramesPaysSavesAndRedressesItsSector) {
    struct Case {
        double draw;
        const char* kind;
        int turns;
        const char* closeUp;
        int coins;                 // balance after the prize (1100 before)
        const char* flag;          // record flag the prize sets, or ""
        const char* storeKey;      // what the forced save shows at once
        double redraw;             // the re-dressing draw, or -1
        const char* sector;        // the holder re-dressed
        const char* sectorLabel;   // what it shows afterwards
        const char* plus;          // the "+" label, or "" when none plays
    };
    const Case cases[] = {
        {0.17, "gift1", 42, "gift3", 1100, "isFree_frenchtoast", "isFreeFrenchtoast", 0.6,
         "wheel.wheel1.wheel2.randomOpt1", "gift5", ""},
        {0.2, "gift2", 40, "gift6", 1100, "isFree_pemmyshoe4", "isFreePemmyshoe4", 0.1,
         "wheel.wheel1.wheel2.randomOpt2", "gift7", ""},
        {0.345, "tryagain", 41, "tryagain", 1110, "", "totalCoins", -1, "wheel.wheel1.wheel2.gift2", "gift2_3", "+10"},
        {0.6, "coins", 43, "coins", 1200, "", "totalCoins", 0.5, "wheel.wheel1.wheel2.gift2", "gift2_2", "+100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ScreensRun t;
        Wheel& wheel = openWheel(t);
        t.takeSounds();
        t.script("random " + std::to_string(c.draw) + (c.redraw >= 0 ? " " + std::to_string(c.redraw) : ""));
        t.tap("btnStart");
        EXPECT_EQ(wheel.selectedGift, c.kind);
        EXPECT_EQ(t.frame("btnStart"), 2);
        EXPECT_EQ(t.at("btnStart")->glow(), nullptr);
        EXPECT_EQ(t.label("hand"), "");
        ASSERT_TRUE(framesUntil(t, [&] { return t.label("zoomIn") != ""; }, 60));
        auto log = t.takeSounds();
        // The disc turns once in the tap's own frame, then once a frame until it stops.
        EXPECT_EQ(tickOf(log, "play", "SparkleSound_Selection") - tickOf(log, "play", "WheelRotate_Selection") + 1,
                  c.turns);
        EXPECT_NE(tickOf(log, "stop", "WheelRotate_Selection"), -1);
        EXPECT_EQ(t.label("wheel.wheel1"), c.kind);
        EXPECT_EQ(t.at("wheel.wheel1")->rotation(), 0);
        EXPECT_EQ(t.label("zoomIn"), c.closeUp);
        EXPECT_EQ(t.record().TotalCoins, c.coins);
        if (*c.flag) {
            EXPECT_TRUE(t.record().getFlag(c.flag));
            EXPECT_TRUE(stored<bool>(t, c.storeKey)) << "an object prize is saved at once";
        } else {
            EXPECT_EQ(stored<int>(t, c.storeKey), c.coins) << "a coin prize is saved at once";
        }
        EXPECT_EQ(stored<int>(t, "FreeSpinCount"), 0);
        EXPECT_TRUE(stored<bool>(t, "SpinTimerStarted1"));

        ASSERT_TRUE(framesUntil(t, [&] { return !wheel.busy; }, 60));
        EXPECT_EQ(t.frame("zoomIn"), 1);
        EXPECT_EQ(t.label(c.sector), c.sectorLabel);
        if (*c.plus) {
            EXPECT_EQ(t.text("Coins.coinAdd1.coinAddText1.coinTxt"), c.plus);
        }
        EXPECT_EQ(t.label("hand"), "close_button");
        // The free spin is used: the wait shows and the extra spins are offered.
        EXPECT_FALSE(takesTaps(t, "btnStart"));
        EXPECT_TRUE(takesTaps(t, "Video_FreeSpin") && takesTaps(t, "Coins_FreeSpin"));
        EXPECT_EQ(t.frame("btnStart.spinBox"), 2);
    }
}

TEST(SpinWheel, ASectorWhoseObjectsAreAllUnlockedIsNeverDrawn) {
    struct Case {
        bool first, second; // the objects of the first / second sector are all unlocked
        double draw;
        const char* kind;
    };
    for (auto c : {Case{true, false, 0.1, "tryagain"}, Case{false, true, 0.25, "tryagain"},
                   Case{true, true, 0.49, "tryagain"}, Case{true, true, 0.5, "coins"},
                   Case{true, false, 0.25, "gift2"}}) {
        SCOPED_TRACE(std::to_string(c.first) + std::to_string(c.second) + " " + std::to_string(c.draw));
        ScreensRun t;
        Wheel& wheel = openWheel(t);
        auto& g = t.record();
        g.isFree_frenchtoast = g.isFree_DGdolldresspurple = g.isFree_DGdollshoepurple = c.first;
        g.isFree_pemmyshoe4 = g.isFree_song4 = g.isFree_song5 = c.second;
        t.script("random " + std::to_string(c.draw));
        t.tap("btnStart");
        EXPECT_EQ(wheel.selectedGift, c.kind);
    }
}

TEST(SpinWheel, TheCountdownRunsOnTheWallClockAndEndsTheWait) {
    EXPECT_EQ(Wheel::countdownText(86'399'999), "23:59:59");
    EXPECT_EQ(Wheel::countdownText(65'000), "0:1:05");
    EXPECT_EQ(Wheel::countdownText(3'600'000), "1:0:00");

    ScreensRun t("", 25); // 40 ms a frame: the wall clock moves in whole milliseconds
    Wheel& wheel = openWheel(t);
    t.script("random 0.4");
    t.tap("btnStart");
    double end = Selection::end_Time1;
    EXPECT_EQ(end, Selection::start_Time1 + 86'400'000);
    t.frames(1);
    EXPECT_EQ(t.text("btnStart.spinBox.spinBox2.RHours"), "23:59:59");
    ASSERT_TRUE(framesUntil(t, [&] { return !wheel.busy; }, 120));

    // The next frame's clock is 40 ms on from what `clock` sets.
    t.script("clock " + std::to_string(static_cast<long long>(end - 65'000 - 40)) + "\nframes 1");
    EXPECT_EQ(t.text("btnStart.spinBox.spinBox2.RHours"), "0:1:05");
    EXPECT_TRUE(Selection::isSpinTimerStarted);
    t.script("clock " + std::to_string(static_cast<long long>(end - 40)) + "\nframes 1");
    EXPECT_FALSE(Selection::isSpinTimerStarted);
    EXPECT_EQ(Selection::FreeSpinCnt, 1);
    EXPECT_EQ(Selection::end_Time1, 0);
    EXPECT_EQ(t.frame("btnStart.spinBox"), 1);
    EXPECT_EQ(t.text("btnStart.spinBox.spinBox1.SpinCount"), "1");
    EXPECT_TRUE(takesTaps(t, "btnStart"));
    EXPECT_EQ(t.record().Free_Spin_Count, 1);
    EXPECT_FALSE(t.record().Spin_Timer_Started1);
}

TEST(SpinWheel, AWaitThatEndedWhileTheGameWasClosedEndsAtTheFirstTickAndNeverShowsNaN) {
    struct Case {
        const char* what;
        double end;
    };
    // A wait begun on a clock set years ahead, then put right, ends more than a wait's length away.
    for (auto c : {Case{"ended while closed", START - 1000}, Case{"broken end time", GameData_SWCClass::NaN},
                   Case{"begun in 2100", 4'102'444'800'000 + Wheel::WAIT_MS}, Case{"past any count", 1e308}}) {
        SCOPED_TRACE(c.what);
        screens_test::DataFolder folder;
        {
            ScreensRun first(folder.path.string());
            auto& g = first.record();
            g.Spin_Timer_Started1 = true;
            g.Free_Spin_Count = 0;
            g.Free_Spin_Start = START - 90'000'000;
            g.Free_Spin_End = c.end;
            g.isGotBonus = g.isBoxOpen = true;
            g.updateSharedObject();
        }
        ScreensRun t(folder.path.string());
        t.toTitle();
        t.tap("BtnPlay");
        t.frames(1);
        t.tap("btnSpin");
        t.frames(1);
        EXPECT_EQ(t.text("btnStart.spinBox.spinBox2.RHours").find("NaN"), std::string::npos);
        EXPECT_EQ(t.frame("btnStart.spinBox"), 1);
        EXPECT_EQ(t.text("btnStart.spinBox.spinBox1.SpinCount"), "1");
        EXPECT_TRUE(takesTaps(t, "btnStart"));
        EXPECT_FALSE(Selection::isSpinTimerStarted);
    }
}

// While the game runs the clock may be put back: a wait then much longer than a day is over too.
TEST(SpinWheel, AWaitPutOffByAClockSetBackEndsAtItsNextCountdown) {
    ScreensRun t;
    Wheel& wheel = openWheel(t);
    t.script("random 0.4");
    spinAndWait(t, wheel);
    ASSERT_TRUE(Selection::isSpinTimerStarted);
    t.script("clock " + std::to_string(static_cast<long long>(START - 76.0 * 365 * 86'400'000)) + "\nframes 1");
    EXPECT_FALSE(Selection::isSpinTimerStarted);
    EXPECT_EQ(t.frame("btnStart.spinBox"), 1);
    EXPECT_TRUE(takesTaps(t, "btnStart"));
    EXPECT_EQ(Wheel::countdownText(1e308), "24:0:00");
    EXPECT_EQ(Wheel::countdownText(GameData_SWCClass::NaN), "0:0:00");
}

// Counts read from the store are bounded as the coins are: the wheel adds them without overflow.
TEST(SpinWheel, SpinCountsFromTheStoreAreBoundedSoTheirSumIsShownWhole) {
    screens_test::DataFolder folder;
    {
        ScreensRun first(folder.path.string());
        auto& g = first.record();
        g.isGotBonus = g.isBoxOpen = true;
        g.updateSharedObject();
        first.record().store()->set("FreeSpinCount", std::int32_t{1'500'000'000});
        first.record().store()->set("VideoSpinCount", std::int32_t{1'000'000'000});
        ASSERT_TRUE(first.record().flush());
    }
    ScreensRun t(folder.path.string());
    EXPECT_EQ(t.record().Free_Spin_Count, GameData_SWCClass::MAX_SPINS);
    EXPECT_EQ(t.record().Video_Spin_Count, GameData_SWCClass::MAX_SPINS);
    t.toTitle();
    t.tap("BtnPlay");
    t.frames(1);
    t.tap("btnSpin");
    t.frames(1);
    EXPECT_EQ(t.text("btnStart.spinBox.spinBox1.SpinCount"), std::to_string(2LL * GameData_SWCClass::MAX_SPINS));
}

TEST(SpinWheel, AnExtraSpinForCoinsIsGrantedAndSavedWithTheCharge) {
    struct Case {
        int coins;
        bool paid;
    };
    for (auto c : {Case{20, true}, Case{19, false}}) {
        SCOPED_TRACE(c.coins);
        ScreensRun t;
        Wheel& wheel = openWheel(t);
        t.script("random 0.4");
        spinAndWait(t, wheel);
        t.record().TotalCoins = c.coins;
        t.tap("Coins_FreeSpin");
        if (!c.paid) {
            EXPECT_EQ(t.record().TotalCoins, 19);
            EXPECT_TRUE(t.shell().isOutOfCoinsScreen);
            EXPECT_EQ(Selection::VideoSpinCnt, 0);
            continue;
        }
        EXPECT_EQ(t.record().TotalCoins, 0);
        EXPECT_EQ(Selection::VideoSpinCnt, 1);
        EXPECT_EQ(stored<int>(t, "totalCoins"), 0);
        EXPECT_EQ(stored<int>(t, "VideoSpinCount"), 1) << "granted in the same save as the charge";
        EXPECT_EQ(t.text("btnStart.spinBox.spinBox1.SpinCount"), "1");

        // Leaving while the coins still go loses nothing; the map's spin button finds the spin.
        t.tap("btnSetting");
        t.tap("btnSetting.inbtns.BtnHome");
        t.frames(1);
        ASSERT_TRUE(t.front<Selection>()->step);
        EXPECT_EQ(t.record().Video_Spin_Count, 1);
        EXPECT_EQ(t.record().TotalCoins, 0);
        t.frames(17);
        t.tap("btnSpin");
        EXPECT_EQ(t.text("btnStart.spinBox.spinBox1.SpinCount"), "1");
        EXPECT_TRUE(takesTaps(t, "btnStart"));
    }
}

TEST(SpinWheel, AnExtraSpinForAVideoIsGrantedOnlyForAVideoWatchedToTheEnd) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        ScreensRun t;
        Wheel& wheel = openWheel(t);
        t.script("random 0.4");
        spinAndWait(t, wheel);
        t.frames(400); // the advert networks are ready
        int coins = t.record().TotalCoins;
        t.tap("Video_FreeSpin");
        ASSERT_EQ(t.shell().GameState, "videoAd");
        EXPECT_TRUE(t.record().isObjVideoAd);
        t.script(watched ? "advert finish\nframes 1" : "advert close\nframes 1");
        EXPECT_EQ(t.record().TotalCoins, coins) << "an extra-spin video pays no coins";
        EXPECT_FALSE(t.record().isObjVideoAd);
        EXPECT_EQ(Selection::VideoSpinCnt, watched ? 1 : 0);
        EXPECT_EQ(takesTaps(t, "btnStart"), watched);
        if (watched) {
            EXPECT_EQ(t.text("btnStart.spinBox.spinBox1.SpinCount"), "1");
        }
    }
}

TEST(SpinWheel, AWaitEndingDuringASpinGivesTheControlsBackOnlyWithThePrize) {
    ScreensRun t;
    Wheel& wheel = openWheel(t);
    t.script("random 0.4");
    spinAndWait(t, wheel);
    t.record().Video_Spin_Count = 1; // an extra spin in hand
    t.record().isBoxOpen = true;
    t.shell().loadRequiredGame("selection");
    t.frames(1);
    t.tap("btnSpin");
    Wheel& again = *t.front<Selection>()->spinWheel;
    ASSERT_TRUE(takesTaps(t, "btnStart"));

    // The wait is over by now; using the extra spin shows the countdown, which notices it.
    t.script("clock +" + std::to_string(static_cast<long long>(86'400'000)));
    t.script("random 0.6 0.1");
    t.tap("btnStart");
    t.frames(2);
    EXPECT_FALSE(Selection::isSpinTimerStarted);
    EXPECT_EQ(Selection::FreeSpinCnt, 1);
    EXPECT_EQ(t.record().Free_Spin_Count, 1);
    EXPECT_TRUE(again.busy);
    EXPECT_FALSE(Selection::clickOnSpin);
    // Neither a second spin nor leaving before the prize.
    t.tap("btnStart");
    t.tap("btnClose");
    EXPECT_TRUE(t.front<Selection>()->spinWheel);
    EXPECT_EQ(again.selectedGift, "coins");

    ASSERT_TRUE(framesUntil(t, [&] { return !again.busy; }, 120));
    EXPECT_EQ(t.record().TotalCoins, 1110 + 100) << "the prize of that spin";
    EXPECT_TRUE(takesTaps(t, "btnStart"));
    EXPECT_EQ(t.frame("btnStart.spinBox"), 1);
    EXPECT_EQ(t.text("btnStart.spinBox.spinBox1.SpinCount"), "1");
}

TEST(SpinWheel, TheSpinCountFollowsEveryChangeOfTheCounts) {
    ScreensRun t;
    Wheel& wheel = openWheel(t);
    t.script("random 0.4");
    spinAndWait(t, wheel);
    // The wait ends while the wheel shows: the extra-spin offers stay beside the free spin.
    t.script("clock +86400000\nframes 1");
    ASSERT_FALSE(Selection::isSpinTimerStarted);
    EXPECT_EQ(t.text("btnStart.spinBox.spinBox1.SpinCount"), "1");
    ASSERT_TRUE(takesTaps(t, "Coins_FreeSpin"));
    t.tap("Coins_FreeSpin");
    EXPECT_EQ(t.text("btnStart.spinBox.spinBox1.SpinCount"), "2");
    t.frames(20);
    EXPECT_EQ(t.text("btnStart.spinBox.spinBox1.SpinCount"), "2");
    t.script("random 0.4");
    spinAndWait(t, wheel);
    EXPECT_EQ(t.text("btnStart.spinBox.spinBox1.SpinCount"), "1");
    EXPECT_EQ(t.frame("btnStart.spinBox"), 1);
    EXPECT_EQ(stored<int>(t, "VideoSpinCount"), 1);
}

TEST(SpinWheel, HomeReloadsTheModuleOnTheMapWithItsMusicFromTheStart) {
    ScreensRun t;
    openWheel(t);
    auto* before = t.front<Selection>();
    t.takeSounds();
    t.tap("btnSetting");
    EXPECT_EQ(t.frame("btnSetting.inbtns.BtnHome"), 2) << "Home shows that it leads to the map";
    t.tap("btnSetting.inbtns.BtnHome");
    auto* after = t.front<Selection>();
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    EXPECT_TRUE(after->step);
    EXPECT_EQ(Selection::GameState, "selection");
    auto log = t.takeSounds();
    EXPECT_NE(tickOf(log, "stop", "IngameSound1_Selection"), -1);
    EXPECT_NE(tickOf(log, "play", "IngameSound1_Selection"), -1);
}
