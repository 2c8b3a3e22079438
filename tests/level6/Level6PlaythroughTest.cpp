// Level 6 played from the level map to the level-up screen and back, in both juice branches.
#include "level6/Level6Run.hpp"

#include "runtime/LocalStore.hpp"

using level6_test::Level6Run;
using level6_test::scriptSection;

namespace {

rt::StoreValue persisted(Level6Run& t, const std::string& key) {
    auto values = t.record().store()->persisted();
    auto it = values.find(key);
    return it == values.end() ? rt::StoreValue{} : it->second;
}

// The end of both branches: the level-up screen has paid and saved, Next led back to the map.
void expectLevelDone(Level6Run& t, int coins) {
    EXPECT_EQ(t.shell().lastScreen, "selection");
    EXPECT_EQ(t.record().TotalCoins, coins);
    EXPECT_TRUE(t.record().getFlag("isLevel6Done"));
    EXPECT_EQ(t.record().recentlyPlayedLevel, "Step2");
    EXPECT_EQ(persisted(t, "totalCoins"), rt::StoreValue{std::int32_t{coins}});
    EXPECT_EQ(persisted(t, "isLevel6Played"), rt::StoreValue{true});
    EXPECT_EQ(persisted(t, "recentlyPlayedLevel"), rt::StoreValue{std::string("Step2")});
    EXPECT_TRUE(t.run->misses().empty()) << t.run->misses().front();
}

} // namespace

TEST(Level6Playthrough, JuiceDeclinedFromTheMapToTheLevelUpScreen) {
    Level6Run t;
    t.toJuiceScreen();
    auto* scene = t.scene();
    ASSERT_TRUE(scene);
    ASSERT_TRUE(scene->juiceScreenShown());
    EXPECT_TRUE(Step2::isGrannySweating);
    EXPECT_EQ(t.record().TotalCoins, 1000); // 1000 + the welcome bonus 100 - level 6's price 100

    t.script(scriptSection("juice", "after juice"));
    EXPECT_FALSE(scene->juiceScreenShown());
    EXPECT_EQ(scene->currentPemmy(), "pemmyLookAtGranny2");
    // Without the juice Granny stays out of breath into her next wish.
    EXPECT_EQ(scene->currentDadi(), "grannytired");
    EXPECT_TRUE(Step2::isGrannySweating);

    t.script(scriptSection("after juice", "lights out"));
    EXPECT_TRUE(Step2::isGrannySweating); // to the end of the level
    t.script(scriptSection("lights out", "level up"));
    // The level ends on the 40th frame step of Pemmy's end laugh.
    for (int i = 0; i < 300 && scene->currentPemmy() != "pemmyendlaugh"; ++i) t.frames(1);
    ASSERT_EQ(scene->currentPemmy(), "pemmyendlaugh");
    t.frames(39);
    EXPECT_FALSE(Step2::isLevelUp);
    EXPECT_TRUE(t.scene());
    t.frames(1);
    EXPECT_TRUE(Step2::isLevelUp);
    EXPECT_FALSE(t.scene());
    t.script(scriptSection("level up", ""));
    expectLevelDone(t, 1030);
    EXPECT_FALSE(t.record().isFree_grannyjuice);
}

TEST(Level6Playthrough, JuiceByAWatchedVideoFromTheMapToTheLevelUpScreen) {
    Level6Run t;
    t.toJuiceScreen();
    auto* scene = t.scene();
    ASSERT_TRUE(scene);
    auto button = scene->juiceScreen->child<rt::MovieClip>("BtnGetFree1");
    EXPECT_EQ(button->currentLabel(), "video");

    t.takeSounds();
    t.script("tap BtnGetFree1");
    ASSERT_TRUE(rt::showingAdvert());
    EXPECT_TRUE(t.record().isObjVideoAd);
    EXPECT_EQ(Step2::goingToUnlock, "grannyjuice");
    EXPECT_TRUE(scene->juiceScreenShown()); // beneath the video
    t.script("advert finish\nframes 1");

    // The video unlocks the juice for the run, pays the item reward and saves it at once.
    EXPECT_TRUE(t.record().isFree_grannyjuice);
    EXPECT_FALSE(t.record().isObjVideoAd);
    EXPECT_EQ(t.record().TotalCoins, 1010);
    EXPECT_EQ(persisted(t, "totalCoins"), rt::StoreValue{std::int32_t{1010}});
    EXPECT_EQ(Step2::addedCoin, "10");
    EXPECT_EQ(scene->path<rt::TextField>("Coins.coinAdd1.coinAddText.coinTxt")->text, "+10");
    bool coinsSound = false;
    for (const auto& e : t.takeSounds()) coinsSound = coinsSound || (e.event == "play" && e.sound == "CoinsAdded_Step2");
    EXPECT_TRUE(coinsSound);
    // The screen has closed with the juice chosen: Pemmy holds it and wants to give it.
    EXPECT_FALSE(scene->juiceScreenShown());
    EXPECT_TRUE(scene->isJuiceSelected);
    EXPECT_EQ(scene->currentPemmy(), "pemmyNormalJuice");

    t.script("wait-for hint.hint h_giveJuice 60\n"
             "wait-for hint end 30\n"
             "tap hitJuice\n"
             "move 360 330\n"
             "tap granny3\n");
    EXPECT_EQ(scene->currentDadi(), "grannydrinkjuice");
    // Three sips, then she is fresh again and thanks Pemmy.
    t.script("wait-for ohint.hint h_wantchair1 900");
    EXPECT_FALSE(Step2::isGrannySweating);
    EXPECT_EQ(scene->currentDadi(), "grannynormal");

    t.script(scriptSection("after juice", ""));
    expectLevelDone(t, 1040);
    EXPECT_TRUE(t.record().isFree_grannyjuice);
}

// Level 6's level-up screen shows and pays its own 30 coins, not the other story levels' 15.
TEST(Level6Playthrough, TheLevelUpScreenShowsAndPaysItsOwn30Coins) {
    Level6Run t;
    t.script(scriptSection("", "level up"));
    t.script("wait-for btnNext 900");
    const int before = t.record().TotalCoins;
    // Next lets the coins fly in with their "+N", and pays them.
    t.script("tap btnNext\nwait-for coinAddText 300");
    auto text = std::dynamic_pointer_cast<rt::TextField>(t.driver->resolve("coinAddText.coinTxt"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "+30");
    t.script("wait-for Step2 900");
    EXPECT_EQ(t.record().TotalCoins, before + 30);
    EXPECT_EQ(persisted(t, "totalCoins"), rt::StoreValue{std::int32_t{before + 30}});
}
