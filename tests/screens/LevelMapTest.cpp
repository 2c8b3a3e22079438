// The level-map module through the driver with the real shell: the welcome bonus, the level map
// with its coin unlocks and pointing hand, free-coins videos and the switches handed on.
#include "screens/ScreensRun.hpp"

#include "shell/LevelCatalogue.hpp"

#include "runtime/Links.hpp"

#include <functional>

using screens_test::ScreensRun;

namespace {

// Runs frames one at a time until the condition holds; false when it never did.
bool framesUntil(ScreensRun& t, const std::function<bool()>& reached, int max) {
    for (int i = 0; i < max; ++i) {
        if (reached()) return true;
        t.frames(1);
    }
    return reached();
}

// The title, then the map itself (the bonus already taken), with the gift box's opening over.
void openMap(ScreensRun& t, int coins = 1000) {
    t.toTitle();
    t.record().isGotBonus = true;
    t.record().TotalCoins = coins;
    t.tap("BtnPlay");
    t.frames(17);
    ASSERT_TRUE(t.front<Selection>() && t.front<Selection>()->step);
    ASSERT_FALSE(t.front<Selection>()->step->busy);
}

template <class T> T stored(ScreensRun& t, const std::string& key) {
    auto v = t.persisted(key);
    return std::holds_alternative<T>(v) ? std::get<T>(v) : T{};
}

} // namespace

TEST(WelcomeBonus, CollectPaysOnceAndSavesBeforeTheCoinsArrive) {
    screens_test::DataFolder folder;
    {
        ScreensRun t(folder.path.string());
        t.toMap();
        ASSERT_EQ(Selection::GameState, "bonus");
        EXPECT_EQ(t.text("bonuspanel.bonusText"), "100");
        EXPECT_EQ(t.text("Coins.txtCoin"), "1000");

        t.tap("bonuspanel.btnCollect");
        EXPECT_EQ(t.record().TotalCoins, 1100);
        EXPECT_EQ(t.text("Coins.txtCoin"), "1100");
        EXPECT_EQ(stored<int>(t, "totalCoins"), 1100);
        EXPECT_TRUE(stored<bool>(t, "isBonus"));
        EXPECT_EQ(t.frame("Coins.coinAdd1"), 1) << "the coins are still on their way";

        // While they fly no tap is taken: Collect again, Close, the settings panel.
        for (const char* name : {"bonuspanel.btnCollect", "btnClose", "btnSetting"}) t.tap(name);
        EXPECT_EQ(t.record().TotalCoins, 1100);
        EXPECT_EQ(t.frame("btnSetting"), 1);
        ASSERT_TRUE(framesUntil(t, [&] { return t.frame("Coins.coinAdd1") > 1; }, 10));
        EXPECT_EQ(t.text("Coins.coinAdd1.coinAddText1.coinTxt"), "+100");
        ASSERT_TRUE(framesUntil(t, [&] { return Selection::GameState == "spin"; }, 30));
        EXPECT_EQ(t.record().TotalCoins, 1100);
    }
    // The next start finds the bonus taken and opens on the map.
    ScreensRun again(folder.path.string());
    again.toMap();
    EXPECT_EQ(Selection::GameState, "selection");
    EXPECT_EQ(again.record().TotalCoins, 1100);
}

TEST(WelcomeBonus, TheBackKeyPaysOnlyWhatIsStillOwed) {
    for (bool collectedFirst : {false, true}) {
        SCOPED_TRACE(collectedFirst ? "back while the coins fly" : "back before Collect");
        ScreensRun t;
        t.toMap();
        if (collectedFirst) t.tap("bonuspanel.btnCollect");
        t.script("back");
        EXPECT_EQ(Selection::GameState, "spin");
        EXPECT_EQ(t.record().TotalCoins, 1100);
        EXPECT_EQ(stored<int>(t, "totalCoins"), 1100);
        EXPECT_TRUE(stored<bool>(t, "isBonus"));
        t.script("back\nframes 30");
        EXPECT_EQ(Selection::GameState, "spin") << "the back key does nothing on the wheel";
        EXPECT_EQ(t.record().TotalCoins, 1100);
    }
}

TEST(WelcomeBonus, AFreeCoinsVideoBeforeCollectShowsTenAndTheBonusStillWaits) {
    ScreensRun t;
    t.toMap();
    t.frames(400); // the advert networks are ready
    t.tap("BtnGetFree");
    ASSERT_EQ(t.shell().GameState, "videoAd");
    t.script("advert finish\nframes 2");
    EXPECT_EQ(t.record().TotalCoins, 1010);
    EXPECT_EQ(t.text("Coins.coinAdd1.coinAddText1.coinTxt"), "+10");
    // An advert has ended: the map's own volumes, 100 and 100.
    EXPECT_DOUBLE_EQ(Selection::soundController->_musicTransform.volume, 1.0);
    EXPECT_DOUBLE_EQ(Selection::soundController->_soundTransform.volume, 1.0);
    t.frames(30);
    EXPECT_EQ(Selection::GameState, "bonus");
    t.tap("bonuspanel.btnCollect");
    EXPECT_EQ(t.record().TotalCoins, 1110);
    ASSERT_TRUE(framesUntil(t, [&] { return Selection::GameState == "spin"; }, 40));
}

TEST(LevelMap, ANewPlayerSeesTheLocksAndPricesAndTheOpeningGiftBoxTakesNoTaps) {
    ScreensRun t;
    t.toTitle();
    t.record().isGotBonus = true;
    t.tap("BtnPlay");
    t.frames(1);
    ASSERT_TRUE(t.front<Selection>());
    auto* map = t.front<Selection>()->step.get();
    ASSERT_TRUE(map);
    // The shipped levels' prices; a level added since shows its row's.
    std::map<std::string, std::string> prices{{"Step1", "80"},  {"Step2", "100"}, {"Step3", "150"},
                                              {"Step4", "200"}, {"Step5", "300"}, {"Step6", "20"},
                                              {"Step7", "40"},  {"Step8", "60"}};
    for (const auto& level : catalogue::levels())
        if (!level.free()) prices.emplace(level.screen, std::to_string(level.price));
    for (const auto& [button, price] : prices) {
        EXPECT_EQ(t.label(button), "locked") << button;
        EXPECT_EQ(t.text(button + ".priceTag.priceText"), price) << button;
    }
    EXPECT_EQ(t.label("hand1"), "click_level1");

    // The sixteen frames of the opening ignore every tap.
    EXPECT_TRUE(map->busy);
    t.tap("Step6");
    EXPECT_EQ(t.record().TotalCoins, 1000);
    EXPECT_EQ(t.label("hand1"), "click_level1");
    ASSERT_TRUE(framesUntil(t, [&] { return !map->busy; }, 20));
    EXPECT_EQ(t.frame("BtnGiftBox"), 17);
    EXPECT_TRUE(t.record().isBoxOpen);

    // The next visit starts the box in its loop and takes taps at once.
    t.shell().loadRequiredGame("selection");
    t.frames(1);
    EXPECT_FALSE(t.front<Selection>()->step->busy);
    EXPECT_EQ(t.label("BtnGiftBox"), "goLoop");
}

TEST(LevelMap, ALevelIsBoughtWithCoinsAndStartsAfterTheStar) {
    struct Case {
        int coins;
        bool bought;
    };
    for (auto c : {Case{20, true}, Case{19, false}}) {
        SCOPED_TRACE(c.coins);
        ScreensRun t;
        openMap(t, c.coins);
        t.tap("Step6");
        EXPECT_EQ(t.label("hand1"), "") << "a level tap hides the hand";
        if (!c.bought) {
            EXPECT_EQ(t.record().TotalCoins, 19);
            EXPECT_TRUE(t.shell().isOutOfCoinsScreen);
            EXPECT_FALSE(t.record().getFlag("isStep6Paid"));
            EXPECT_EQ(t.label("Step6"), "locked");
            continue;
        }
        auto button = t.at("Step6");
        EXPECT_EQ(t.record().TotalCoins, 0);
        EXPECT_TRUE(t.record().getFlag("isStep6Paid"));
        EXPECT_EQ(stored<int>(t, "totalCoins"), 0) << "charged and saved at the tap";
        EXPECT_TRUE(stored<bool>(t, "isL6Paid"));
        EXPECT_EQ(t.label("Step6"), "locked") << "until the star has played";
        ASSERT_TRUE(framesUntil(t, [&] { return t.shell().lastScreen == "Step6"; }, 30));
        EXPECT_EQ(button->currentLabel(), "unlocked");
    }
}

TEST(LevelMap, ALevelIsChargedOnceWhateverIsTappedDuringItsUnlock) {
    ScreensRun t;
    openMap(t, 100);
    t.tap("Step6");
    t.tap("Step6");
    t.tap("Step7");
    EXPECT_EQ(t.record().TotalCoins, 80);
    EXPECT_FALSE(t.record().getFlag("isStep7Paid"));
    EXPECT_EQ(stored<int>(t, "totalCoins"), 80);
    ASSERT_TRUE(framesUntil(t, [&] { return t.shell().lastScreen == "Step6"; }, 30));
    EXPECT_EQ(t.record().TotalCoins, 80);
}

TEST(LevelMap, ABoughtLevelOpensAtOnceOnTheNextVisit) {
    ScreensRun t;
    t.toTitle();
    t.record().isGotBonus = t.record().isBoxOpen = *t.record().flag("isStep3Paid") = true;
    t.tap("BtnPlay");
    t.frames(1);
    EXPECT_EQ(t.label("Step3"), "unlocked");
    EXPECT_FALSE(t.at("Step3.priceTag"));
    t.tap("Step3");
    EXPECT_EQ(t.shell().lastScreen, "Step3");
    EXPECT_EQ(t.record().TotalCoins, 1000);
}

TEST(LevelMap, TheHandPointsAtTheLevelAfterTheOnePlayedLast) {
    ScreensRun t;
    openMap(t);
    // After the last level, nowhere: level 9 was the last as shipped, a level added since is.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "click_level1"},      {"Level1", "click_level2"}, {"Step6", "click_level3"},
        {"Step7", "click_level4"}, {"Step8", "click_level5"},  {"Step1", "click_level6"},
        {"Step2", "click_level7"}, {"Step3", "click_level8"},  {"Step4", "click_level9"},
        {"Step5", catalogue::level(10) ? "click_level10" : ""}, {catalogue::levels().back().screen, ""},
        {"modern", ""}};
    for (const auto& [played, label] : cases) {
        t.record().recentlyPlayedLevel = played;
        t.shell().loadRequiredGame("selection");
        t.frames(1);
        EXPECT_EQ(t.label("hand1"), label) << "after '" << played << "'";
    }
}

TEST(LevelMap, AFreeCoinsVideoFromTheOutOfCoinsPopUpShowsTheAmountPaid) {
    ScreensRun t;
    openMap(t, 5);
    t.frames(400); // the advert networks are ready
    Selection::addedCoin = "50"; // what a coin prize of the wheel left behind
    t.tap("Step6");
    ASSERT_TRUE(t.shell().isOutOfCoinsScreen);
    t.script("tap btnWatchVideo\nadvert finish\nframes 2");
    EXPECT_EQ(t.record().TotalCoins, 15);
    EXPECT_EQ(t.text("Coins.coinAdd1.coinAddText1.coinTxt"), "+10");
}

TEST(LevelMap, SwitchesSetOnTheMapHoldOnTheTitleScreen) {
    ScreensRun t;
    openMap(t);
    t.tap("btnSetting");
    t.tap("btnSetting.inbtns.soundBnEffects.s3");
    EXPECT_TRUE(t.shell().SOUND_OFF);
    EXPECT_EQ(t.frame("btnSetting"), 2);
    t.tap("Coins");
    EXPECT_EQ(t.frame("btnSetting"), 1) << "any other tap closes the panel";
    t.tap("btnSetting");
    EXPECT_EQ(t.frame("btnSetting.inbtns.soundBnEffects"), 2);
    EXPECT_EQ(t.frame("btnSetting.inbtns.BtnHome"), 1);
    t.tap("btnSetting.inbtns.BtnHome");
    t.frames(1);
    ASSERT_TRUE(t.front<Welcome>());
    EXPECT_TRUE(Welcome::soundOff);
    EXPECT_EQ(Welcome::soundController->_soundTransform.volume, 0);
    EXPECT_NEAR(Welcome::soundController->_musicTransform.volume, 0.9, 1e-9);
}

TEST(LevelMap, TheLogoOpensTheMakersSiteAndItsPressClosesThePanel) {
    ScreensRun t;
    openMap(t);
    t.tap("btnSetting");
    ASSERT_EQ(t.frame("btnSetting"), 2);
    std::size_t before = rt::Links::history().size();
    t.tap("circleLogo.btnLogo");
    EXPECT_EQ(rt::Links::history().size(), before + 1);
    EXPECT_EQ(t.frame("btnSetting"), 1);
    EXPECT_EQ(t.record().TotalCoins, 1000);
}

TEST(LevelMap, EveryBoughtLevelStaysBoughtOnTheNextVisit) {
    for (int n = 1; n <= 8; ++n) {
        const std::string name = "Step" + std::to_string(n);
        ScreensRun t;
        t.toTitle();
        t.record().isGotBonus = t.record().isBoxOpen = true;
        ASSERT_TRUE(t.record().setFlag("is" + name + "Paid", true));
        t.tap("BtnPlay");
        t.frames(1);
        EXPECT_EQ(t.label(name), "unlocked") << name;
        EXPECT_FALSE(t.at(name + ".priceTag")) << name;
        t.tap(name);
        EXPECT_EQ(t.shell().lastScreen, name) << name;
        EXPECT_EQ(t.record().TotalCoins, 1000) << name << " was charged again";
    }
}

TEST(LevelMap, TheReturnFromTheBackgroundKeepsEachSwitchOnItsOwnVolume) {
    struct Case {
        const char* off; // the switch turned off before leaving
        double music, sound;
    };
    for (const auto& c : {Case{"btnSetting.inbtns.musicBnEffects.s1", 0, 0.8},
                          Case{"btnSetting.inbtns.soundBnEffects.s3", 0.9, 0}}) {
        ScreensRun t;
        openMap(t);
        t.tap("btnSetting");
        t.tap(c.off);
        t.script("deactivate");
        EXPECT_EQ(Selection::soundController->_musicTransform.volume, 0) << c.off;
        EXPECT_EQ(Selection::soundController->_soundTransform.volume, 0) << c.off;
        t.script("activate");
        EXPECT_NEAR(Selection::soundController->_musicTransform.volume, c.music, 1e-9) << c.off;
        EXPECT_NEAR(Selection::soundController->_soundTransform.volume, c.sound, 1e-9) << c.off;
    }
}
