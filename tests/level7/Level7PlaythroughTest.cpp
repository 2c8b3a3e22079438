// Level 7 played from the level map through both halves to the level-up screen and back.
#include "level7/Level7Run.hpp"
#include "support/ClipOfClass.hpp"
#include "support/FaultyDisk.hpp"

using level7_test::Level7Run;
using level7_test::scriptSection;

TEST(Level7Playthrough, BothHalvesFromTheMapToTheLevelUpScreen) {
    Level7Run t;
    t.playTo("task up");
    EXPECT_EQ(t.record().TotalCoins, 950); // 1000 + the welcome bonus 100 - level 7's price 150
    // The first half ends on the task-up screen, which pays 15 coins and saves them.
    t.script("wait-for btnNextTaskUp 900");
    EXPECT_TRUE(Step3::isTaskUp);
    EXPECT_FALSE(t.scene());
    EXPECT_FALSE(t.record().getFlag("isLevel7Done"));

    // Next pays 15 coins and saves them, then builds the second half, which clears isTaskUp on
    // its third frame.
    t.script("tap btnNextTaskUp");
    for (int i = 0; i < 300 && !t.scene(); ++i) t.frames(1);
    ASSERT_TRUE(t.scene());
    EXPECT_EQ(t.record().TotalCoins, 965);
    EXPECT_EQ(t.persisted("totalCoins"), rt::StoreValue{std::int32_t{965}});
    EXPECT_TRUE(t.scene()->secondHalf());
    EXPECT_TRUE(Step3::isTaskUp);
    t.frames(4);
    EXPECT_FALSE(Step3::isTaskUp);
    // The doll stands in the room in what it wore in the first half.
    EXPECT_EQ(Step3DollDressup::currentDDress, "dolldressblue");
    EXPECT_EQ(Step3DollDressup::currentDShoe, "dollshoeblue");

    t.script(scriptSection("second half", "level up").substr(std::string("tap btnNextTaskUp\n").size()));
    auto* scene = t.scene();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->currentPemmy(), "pemmyhappy");
    EXPECT_EQ(Step3::selPemmyShoe, "pemmyshoe1");
    // Pemmy wears the pair from the shop.
    auto shoe = scene->character("pemmy").shown->child<rt::MovieClip>("shoe1");
    ASSERT_TRUE(shoe);
    EXPECT_EQ(shoe->currentLabel(), "pemmyshoe1");

    // 40 counted frames of "pemmyhappy", then the level ends and saves with a forced write.
    t.script("wait-for btnNext 300");
    EXPECT_TRUE(t.record().getFlag("isLevel7Done"));
    EXPECT_EQ(t.record().recentlyPlayedLevel, "Step3");
    EXPECT_EQ(t.record().Selected_Pemmy_Shoe, "pemmyshoe1");
    EXPECT_EQ(t.persisted("isLevel7Played"), rt::StoreValue{true});
    EXPECT_EQ(t.persisted("recentlyPlayedLevel"), rt::StoreValue{std::string("Step3")});
    EXPECT_EQ(t.persisted("SELECTED_PEMMY_SHOE"), rt::StoreValue{std::string("pemmyshoe1")});
    EXPECT_EQ(t.record().TotalCoins, 965);

    // Its Next pays 15 coins and leads back to the map.
    t.script(scriptSection("level up", ""));
    EXPECT_EQ(t.record().TotalCoins, 980);
    EXPECT_EQ(t.shell().lastScreen, "selection");
    EXPECT_EQ(t.persisted("totalCoins"), rt::StoreValue{std::int32_t{980}});
    EXPECT_TRUE(t.run->misses().empty()) << t.run->misses().front();
}

// What one step of the game saves reaches the disk in one transaction of one sync, counting every
// file the store syncs (the file, its log, their folder): the level's end saves the level and the
// shoe together; Next pays and saves the coins, and the map comes after the rewarded video with the
// record saved once more.
TEST(Level7Playthrough, TheLevelEndAndTheWayBackToTheMapSyncTheStoreOncePerStep) {
    testing_support::FaultyDisk disk;
    Level7Run t;
    const std::string toEnd = scriptSection("", "level up");
    const std::string lastDrop = "tap pemmy7\n";
    const std::size_t at = toEnd.rfind(lastDrop);
    ASSERT_EQ(toEnd.find_first_not_of('\n', at + lastDrop.size()), std::string::npos) << "the last line";
    t.script(toEnd.substr(0, at));

    testing_support::FaultyDisk::syncs = 0;
    t.script(lastDrop + "wait-for btnNext 300");
    EXPECT_EQ(testing_support::FaultyDisk::syncs, 1);
    EXPECT_EQ(t.persisted("isLevel7Played"), rt::StoreValue{true});
    EXPECT_EQ(t.persisted("SELECTED_PEMMY_SHOE"), rt::StoreValue{std::string("pemmyshoe1")});

    testing_support::FaultyDisk::syncs = 0;
    t.script(scriptSection("level up", ""));
    EXPECT_EQ(t.shell().lastScreen, "selection");
    EXPECT_EQ(testing_support::FaultyDisk::syncs, 2);
    EXPECT_EQ(t.persisted("totalCoins"), rt::StoreValue{std::int32_t{t.record().TotalCoins}});
}

TEST(Level7Playthrough, TheDriverScriptReplaysTheWholeLevel) {
    Level7Run t;
    t.script(scriptSection("", ""));
    EXPECT_EQ(t.shell().lastScreen, "selection");
    EXPECT_TRUE(t.record().getFlag("isLevel7Done"));
    EXPECT_TRUE(t.run->misses().empty()) << t.run->misses().front();
}

TEST(Level7Playthrough, AReplayAfterTheLevelStartsTheFirstHalfWithAnUndressedDoll) {
    Level7Run t;
    t.playTo("level up");
    t.script("wait-for btnReplay 300\ntap btnReplay");
    for (int i = 0; i < 300 && !t.scene(); ++i) t.frames(1);
    ASSERT_TRUE(t.scene());
    EXPECT_FALSE(t.scene()->secondHalf());
    EXPECT_EQ(Step3DollDressup::currentDDress, "null");
    t.script("wait-for ohint.hint h_tray 60");
    EXPECT_EQ(t.record().TotalCoins, 980); // the level-up screen paid before it let the level start again
    EXPECT_TRUE(t.run->misses().empty()) << t.run->misses().front();
}

// Once the task-up screen has paid, level 7's coin rests on its first frame, as its row says.
TEST(Level7Playthrough, TheCoinRestsOnItsFirstFrameOnceTheRewardIsPaid) {
    Level7Run t;
    t.playTo("task up");
    t.script("wait-for btnNextTaskUp 900");
    t.script("tap btnNextTaskUp");
    std::shared_ptr<rt::MovieClip> coin;
    for (int i = 0; i < 300 && t.record().TotalCoins != 965; ++i) {
        if (auto c = testing_support::clipOfClass(t.run->stage(), "CoinAdd_Step3")) coin = c;
        t.frames(1);
    }
    ASSERT_EQ(t.record().TotalCoins, 965);
    ASSERT_TRUE(coin);
    EXPECT_TRUE(coin->parent());
    EXPECT_EQ(coin->currentFrame(), 1);
    EXPECT_FALSE(coin->isPlaying());
}
