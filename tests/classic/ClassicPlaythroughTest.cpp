// Classic level 1 played from the level map to the level-up screen and back, in two random orders.
#include "classic/ClassicRun.hpp"

using classic_test::ClassicRun;

namespace {

void playLevel1(const std::string& file) {
    ClassicRun t;
    t.play(file, "", "level up");
    t.script("wait-for btnNext 900");
    // The level-up screen is up: the finished level is already written to the store.
    EXPECT_EQ(StudiolaN::GameState, "levelUp");
    EXPECT_FALSE(t.level());
    EXPECT_TRUE(t.record().getFlag("isLevel1Done"));
    EXPECT_EQ(t.persisted("isLevel1Played"), rt::StoreValue{true});
    EXPECT_EQ(t.persisted("recentlyPlayedLevel"), rt::StoreValue{std::string("Level1")});
    EXPECT_EQ(t.record().TotalCoins, 1100); // 1000 + the welcome bonus; nothing paid yet
    t.play(file, "level up", "");
    EXPECT_EQ(t.shell().lastScreen, "selection");
    EXPECT_EQ(t.record().TotalCoins, 1110);
    EXPECT_EQ(t.persisted("totalCoins"), rt::StoreValue{std::int32_t{1110}});
    EXPECT_FALSE(t.record().getFlag("isLevel2Done"));
    EXPECT_TRUE(t.run->misses().empty()) << t.run->misses().front();
}

} // namespace

TEST(ClassicPlaythrough, Level1WaterFirstAndTheLettersInOrder) { playLevel1(classic_test::level1); }

TEST(ClassicPlaythrough, Level1CandleFirstAndThreeDecoys) { playLevel1(classic_test::level1Other); }

TEST(ClassicPlaythrough, Level1MomsTasksComeInTheDrawnOrderAndTheSoapThird) {
    using classic_test::level1;
    for (const char* draw : {"0", "0.9"}) {
        ClassicRun t;
        t.play(level1, "", "into the bath");
        t.waitFor('H', "h_baby1", 100);
        t.script("tap baby1\ntap hitBaby2");
        t.waitFor('H', "h_openHair", 100);
        t.script(std::string("random ") + draw + "\ntap baby2.head1");
        auto* l = t.level1();
        ASSERT_TRUE(l);
        bool waterFirst = std::string(draw) == "0";
        EXPECT_EQ(l->nextAction, waterFirst ? "m_water1" : "m_Dlighter");
        EXPECT_EQ(l->randArray, std::vector<std::string>{waterFirst ? "m_Dlighter" : "m_water1"});
        EXPECT_EQ(l->randomCnt, 1);
    }
}

TEST(ClassicPlaythrough, Level2FromTheMapToTheLevelUpScreen) {
    ClassicRun t;
    const std::string file = "level2_playthrough.script";
    t.play(file, "", "level up");
    t.script("wait-for btnNext 900");
    EXPECT_TRUE(t.record().getFlag("isLevel2Done"));
    EXPECT_FALSE(t.record().getFlag("isLevel1Done"));
    EXPECT_TRUE(t.record().getFlag("isStep6Paid"));
    EXPECT_EQ(t.persisted("isLevel2Played"), rt::StoreValue{true});
    EXPECT_EQ(t.persisted("recentlyPlayedLevel"), rt::StoreValue{std::string("Step6")});
    EXPECT_EQ(t.record().TotalCoins, 1080); // 1000 + the welcome bonus - level 2's price 20
    t.play(file, "level up", "");
    EXPECT_EQ(t.shell().lastScreen, "selection");
    EXPECT_EQ(t.record().TotalCoins, 1090);
    EXPECT_EQ(t.persisted("totalCoins"), rt::StoreValue{std::int32_t{1090}});
    EXPECT_TRUE(t.run->misses().empty()) << t.run->misses().front();
}
