// Level 7's unlocks: doll clothes and shoes bought with coins or unlocked by a video, the chosen
// shoe, and the mends of the unlock and leaving paths.
#include "level7/Level7Run.hpp"

#include <algorithm>

using level7_test::Level7Run;
using level7_test::scriptSection;

namespace {

bool played(const std::vector<rt::SoundEvent>& log, const std::string& sound) {
    return std::any_of(log.begin(), log.end(), [&](const rt::SoundEvent& e) { return e.event == "play" && e.sound == sound; });
}

std::shared_ptr<rt::MovieClip> dollItem(Step3_Spinnet2& s, const std::string& name) {
    return s.dollDressup().screen()->getByPath("inpanel." + name) ? std::dynamic_pointer_cast<rt::MovieClip>(
                                                                    s.dollDressup().screen()->getByPath("inpanel." + name))
                                                              : nullptr;
}

// A data folder that outlives one run, for the tests that start the program again.
struct KeptData {
    std::string dir;
    explicit KeptData(const std::string& name)
        : dir((std::filesystem::path(::testing::TempDir()) / ("pemmy-l7-" + name + std::to_string(::getpid()))).string()) {
        std::filesystem::remove_all(dir);
    }
    ~KeptData() { std::filesystem::remove_all(dir); }
};

} // namespace

TEST(Level7Unlocks, ADollDressBoughtFor20CoinsStaysBoughtWithoutAStarNextTime) {
    KeptData data("buy");
    {
        Level7Run t(data.dir);
        t.playTo("dress-up");
        auto* scene = t.scene();
        ASSERT_TRUE(scene && scene->dollDressup().shown());
        EXPECT_EQ(dollItem(*scene, "DGdolldresspurple")->currentLabel(), "locked");
        t.script("tap DGdolldresspurple\nwait-for btnBuyObject 30");
        EXPECT_EQ(t.record().requiredAmt, 20);
        EXPECT_EQ(Step3::goingToUnlock, "DGdolldresspurple");
        t.takeSounds();
        t.script("tap btnBuyObject");
        for (int i = 0; i < 60 && t.shell().isBuyObjectScreen; ++i) t.frames(1);
        ASSERT_FALSE(t.shell().isBuyObjectScreen);
        EXPECT_EQ(t.record().TotalCoins, 930);
        EXPECT_TRUE(t.record().isFree_DGdolldresspurple);
        EXPECT_TRUE(t.record().isStar_DGdolldresspurple);
        // The star's flag is saved with a forced write, the purchase with it.
        EXPECT_EQ(t.persisted("isFreeDGdolldresspurple"), rt::StoreValue{true});
        EXPECT_EQ(t.persisted("isStarDGdolldresspurple"), rt::StoreValue{true});
        auto star = scene->dollDressup().screen()->child<rt::MovieClip>("starDGdolldresspurple");
        EXPECT_GT(star->currentFrame(), 1);
        EXPECT_TRUE(played(t.takeSounds(), "SparkleSound_Step3"));
        EXPECT_EQ(dollItem(*scene, "DGdolldresspurple")->currentLabel(), "unlocked");
        // Bought, it dresses the doll like any free dress.
        t.script("tap DGdolldresspurple\ntap doll");
        EXPECT_EQ(Step3DollDressup::currentDDress, "dolldresspurple");
    }
    Level7Run t(data.dir);
    EXPECT_TRUE(t.record().isFree_DGdolldresspurple);
    t.reenter();
    t.takeSounds();
    t.firstHalfToDressUp();
    auto* scene = t.scene();
    ASSERT_TRUE(scene && scene->dollDressup().shown());
    EXPECT_EQ(dollItem(*scene, "DGdolldresspurple")->currentLabel(), "unlocked");
    EXPECT_EQ(scene->dollDressup().screen()->child<rt::MovieClip>("starDGdolldresspurple")->currentFrame(), 1);
    EXPECT_FALSE(played(t.takeSounds(), "SparkleSound_Step3"));
    EXPECT_EQ(t.record().TotalCoins, 930);
}

TEST(Level7Unlocks, ADollBagByVideoPaysTenCoinsSavedAtOnceAndLastsForTheRun) {
    KeptData data("video");
    {
        Level7Run t(data.dir);
        t.playTo("dress-up");
        auto* scene = t.scene();
        ASSERT_TRUE(scene);
        t.script("tap btnDBag");
        EXPECT_EQ(dollItem(*scene, "DGdollbagpink")->currentLabel(), "video");
        t.script("tap DGdollbagpink");
        ASSERT_TRUE(rt::showingAdvert());
        EXPECT_TRUE(t.record().isObjVideoAd);
        t.takeSounds();
        t.script("advert finish\nframes 1");
        EXPECT_TRUE(t.record().isFree_DGdollbagpink);
        EXPECT_FALSE(t.record().isObjVideoAd);
        EXPECT_EQ(t.record().TotalCoins, 960);
        // The item reward is in the store at once, not only with the next save.
        EXPECT_EQ(t.persisted("totalCoins"), rt::StoreValue{std::int32_t{960}});
        EXPECT_EQ(Step3::addedCoin, "10");
        auto log = t.takeSounds();
        EXPECT_TRUE(played(log, "SparkleSound_Step3"));
        EXPECT_TRUE(played(log, "CoinsAdded_Step3"));
        EXPECT_EQ(dollItem(*scene, "DGdollbagpink")->currentLabel(), "unlocked");
        EXPECT_GT(scene->dollDressup().screen()->child<rt::MovieClip>("starDGdollbagpink")->currentFrame(), 1);
    }
    Level7Run t(data.dir);
    EXPECT_FALSE(t.record().isFree_DGdollbagpink);
    EXPECT_EQ(t.record().TotalCoins, 960);
    t.reenter();
    t.firstHalfToDressUp();
    t.script("tap btnDBag");
    EXPECT_EQ(dollItem(*t.scene(), "DGdollbagpink")->currentLabel(), "video");
}

TEST(Level7Unlocks, TheShoeChosenByVideoIsWornAndSaved) {
    Level7Run t;
    t.playTo("shoe shop");
    auto* scene = t.scene();
    ASSERT_TRUE(scene && scene->shoeShop().shown());
    auto done = scene->shoeShop().screen()->child<rt::MovieClip>("btnShoeDone");
    EXPECT_EQ(done->currentLabel(), "blank");
    t.script("tap pemmyshoe1");
    EXPECT_EQ(Step3::selPemmyShoe, "pemmyshoe1");
    t.script("tap pemmyshoe3");
    ASSERT_TRUE(rt::showingAdvert());
    // The selection waits for the video.
    EXPECT_EQ(Step3::selPemmyShoe, "pemmyshoe1");
    t.script("advert finish\nframes 1");
    EXPECT_TRUE(t.record().isFree_pemmyshoe3);
    EXPECT_EQ(Step3::selPemmyShoe, "pemmyshoe3");
    EXPECT_TRUE(scene->shoeShop().screen()->child<rt::MovieClip>("pemmyshoe3")->glow());
    EXPECT_FALSE(scene->shoeShop().screen()->child<rt::MovieClip>("pemmyshoe1")->glow());
    EXPECT_EQ(done->currentFrame(), 1);
    t.script("tap btnShoeDone");
    t.script(scriptSection("after shop", ""));
    EXPECT_EQ(t.record().Selected_Pemmy_Shoe, "pemmyshoe3");
    EXPECT_EQ(t.persisted("SELECTED_PEMMY_SHOE"), rt::StoreValue{std::string("pemmyshoe3")});
    EXPECT_TRUE(t.run->misses().empty()) << t.run->misses().front();
}

TEST(Level7Unlocks, LeavingByHomeKeepsTheOldShoeAndTakesTheModuleDown) {
    Level7Run t;
    t.playTo("shoe shop");
    t.script("tap pemmyshoe1");
    auto main = t.shell().loadedObject;
    ASSERT_TRUE(main && main->hasEventListener(rt::Event::ENTER_FRAME));
    t.script("tap btnSetting\nframes 3\ntap BtnHome\nwait-for Step3 400");
    EXPECT_EQ(t.shell().lastScreen, "selection");
    EXPECT_EQ(Step3::selPemmyShoe, "pemmyshoe1"); // for the rest of the run
    EXPECT_EQ(t.record().Selected_Pemmy_Shoe, "default");
    EXPECT_EQ(t.persisted("SELECTED_PEMMY_SHOE"), rt::StoreValue{std::string("default")});
    // The scene's Home called the shell itself; the module hears no frame any more.
    EXPECT_FALSE(main->hasEventListener(rt::Event::ENTER_FRAME));
    Step3::GameState = "game";
    main->GameStateG = "";
    t.frames(2);
    EXPECT_EQ(main->GameStateG, "");
}

TEST(Level7Unlocks, OutOfCoinsInTheShopOffersAVideoAndChargesNothing) {
    Level7Run t;
    t.playTo("shoe shop");
    auto* scene = t.scene();
    t.record().TotalCoins = 15;
    t.script("tap pemmyshoe5\nframes 1");
    EXPECT_TRUE(t.shell().isOutOfCoinsScreen);
    EXPECT_FALSE(t.shell().isBuyObjectScreen);
    EXPECT_EQ(t.record().TotalCoins, 15);
    EXPECT_EQ(scene->shoeShop().screen()->child<rt::MovieClip>("pemmyshoe5")->currentLabel(), "locked");
    EXPECT_EQ(scene->shoeShop().screen()->child<rt::MovieClip>("btnShoeDone")->currentLabel(), "blank");
    EXPECT_FALSE(t.record().isFree_pemmyshoe5);
}

// Each priced pair costs 20 coins, is offered to a player with exactly 20 and, bought, is the one
// pair that glows; choosing another pair moves the glow to it alone.
TEST(Level7Unlocks, EachPricedShoeIsSoldForExactly20CoinsAndOnlyTheChosenPairGlows) {
    Level7Run t;
    t.playTo("shoe shop");
    auto shown = [&](const std::string& path) { return std::dynamic_pointer_cast<rt::MovieClip>(t.driver->resolve(path)); };
    auto glowing = [&] {
        std::string out;
        for (int i = 1; i <= 6; ++i)
            if (shown("pemmyshoe" + std::to_string(i))->glow()) out += std::to_string(i);
        return out;
    };
    for (const char* shoe : {"pemmyshoe4", "pemmyshoe5", "pemmyshoe6"}) {
        SCOPED_TRACE(shoe);
        auto pair = shown(shoe);
        ASSERT_EQ(pair->currentLabel(), "locked");
        EXPECT_EQ(std::dynamic_pointer_cast<rt::TextField>(t.driver->resolve(std::string(shoe) + ".intag.priceText"))->text, "20");
        t.record().TotalCoins = 20;
        t.script(std::string("tap ") + shoe + "\nwait-for btnBuyObject 30\ntap btnBuyObject");
        for (int i = 0; i < 60 && t.shell().isBuyObjectScreen; ++i) t.frames(1);
        ASSERT_FALSE(t.shell().isBuyObjectScreen);
        EXPECT_EQ(t.record().TotalCoins, 0);
        EXPECT_TRUE(t.record().getFlag(std::string("isFree_") + shoe));
        EXPECT_EQ(pair->currentLabel(), "unlocked");
        EXPECT_EQ(glowing(), std::string(shoe).substr(9));
    }
    for (const char* shoe : {"pemmyshoe1", "pemmyshoe6", "pemmyshoe4"}) {
        t.script(std::string("tap ") + shoe);
        EXPECT_EQ(glowing(), std::string(shoe).substr(9)) << shoe;
    }
}

// ---- mends ---------------------------------------------------------------------------------------

TEST(Level7Mends, AnObjectVideoUnlocksTheItemItWasAskedFor) {
    Level7Run t;
    t.playTo("dress-up");
    t.script("tap btnDBag\ntap DGdollbagpink");
    ASSERT_TRUE(rt::showingAdvert());
    Step3::goingToUnlock = "DGdollbagyellow"; // a stale name must not choose the unlock
    t.script("advert finish\nframes 1");
    EXPECT_TRUE(t.record().isFree_DGdollbagpink);
    EXPECT_FALSE(t.record().isFree_DGdollbagyellow);
}

TEST(Level7Mends, ARefusedVideoRequestDoesNotMarkTheNextVideo) {
    Level7Run t;
    t.playTo("dress-up");
    SWCClass::isAdLoading = true; // another video is on its way
    t.script("tap btnDBag\ntap DGdollbagpink");
    SWCClass::isAdLoading = false;
    EXPECT_FALSE(t.record().isObjVideoAd);
    EXPECT_FALSE(t.record().isFree_DGdollbagpink);
}

TEST(Level7Mends, PricesAndFlagsComeFromTheLevelsOwnTable) {
    Level7Run t;
    t.playTo("dress-up");
    auto* scene = t.scene();
    // What a price tag shows does not set the price.
    auto text = std::dynamic_pointer_cast<rt::TextField>(
        scene->dollDressup().screen()->getByPath("inpanel.DGdolldressgreen.intag.priceText"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "20");
    text->text = "1";
    t.script("tap DGdolldressgreen\nwait-for btnBuyObject 30");
    EXPECT_EQ(t.record().requiredAmt, 20);
    t.script("tap btnBuyClose\nframes 2");
    // A name outside the level's unlock list asks for no video and unlocks nothing.
    scene->getFreeVideo("grannyjuice");
    EXPECT_FALSE(rt::showingAdvert());
    EXPECT_FALSE(t.record().isObjVideoAd);
    EXPECT_FALSE(t.record().isFree_grannyjuice);
}

TEST(Level7Mends, DuzsKnockWaitEndsWithTheScene) {
    Level7Run t;
    std::string half = scriptSection("first half", "dress-up");
    half = half.substr(0, half.find("tap droptablemia\n") + std::string("tap droptablemia\n").size());
    t.playTo("first half");
    t.script(half);
    auto scene = std::dynamic_pointer_cast<Step3_Spinnet2>(t.level()->scene(0));
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->currentMomLabel(), "momsitwait");
    t.script("tap btnSetting\nframes 3\ntap BtnHome");
    EXPECT_FALSE(scene->parent());
    EXPECT_FALSE(scene->hasEventListener(rt::Event::ENTER_FRAME));
    t.script("wait-for Step3 400");
    t.frames(40);
    // Held on to, the old scene still makes no knock: its wait ended when it was taken down.
    EXPECT_NE(scene->currentDuzLabel(), "miacome");
}

TEST(Level7Mends, DuzKnocks30FramesAfterMomSitsDownEvenUnderThePauseScreen) {
    Level7Run t;
    std::string half = scriptSection("first half", "dress-up");
    half = half.substr(0, half.find("tap droptablemia\n") + std::string("tap droptablemia\n").size());
    t.playTo("first half");
    t.script(half);
    auto* scene = t.scene();
    t.script("deactivate");
    ASSERT_TRUE(Step3::Paused);
    // The tap itself takes a frame or two of the 30.
    t.frames(26);
    EXPECT_NE(scene->currentDuzLabel(), "miacome");
    t.frames(4);
    EXPECT_EQ(scene->currentDuzLabel(), "miacome");
}
