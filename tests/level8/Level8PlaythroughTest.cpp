// Level 8 played from the level map to the level-up screen and back, with the shoe chosen in level 7.
#include "level8/Level8Run.hpp"

using level8_test::Level8Run;
using level8_test::scriptSection;

TEST(Level8Playthrough, FromTheMapToTheLevelUpScreenInTheShoeOfLevel7) {
    Level8Run t({{"totalCoins", std::int32_t{1000}}, {"SELECTED_PEMMY_SHOE", std::string("pemmyshoe3")}});
    t.to("evening");
    ASSERT_TRUE(t.evening());
    EXPECT_EQ(Step4::selPemmyShoe, "pemmyshoe3");
    EXPECT_EQ(t.record().TotalCoins, 900); // 1000 + the welcome bonus 100 - level 8's price 200

    t.script(scriptSection("evening", "task up"));
    auto* evening = t.evening();
    ASSERT_TRUE(evening);
    // Pemmy in Mom's lap wears the chosen shoe in every clip she shows.
    EXPECT_EQ(evening->currentPemmy(), "pemmylaughsit");
    EXPECT_EQ(Level8Run::shoeOf(evening->character("pemmy").shown.get()), "pemmyshoe3");
    EXPECT_EQ(Level8Run::shoeOf(evening->clip("pemmynormalsitblue").get()), "pemmyshoe3");

    // The shared laugh lasts 80 frame steps, then the task-up screen pays 15 coins once and saves.
    t.script(scriptSection("task up", "competition"));
    t.script("wait-for ohint 120");
    EXPECT_FALSE(t.evening());
    EXPECT_EQ(t.record().TotalCoins, 915);
    EXPECT_EQ(t.persisted("totalCoins"), rt::StoreValue{std::int32_t{915}});
    auto* competition = t.competition();
    ASSERT_TRUE(competition);
    EXPECT_FALSE(Step4::isTaskUp);

    t.script(scriptSection("competition", "level up"));
    ASSERT_EQ(t.competition(), competition);
    EXPECT_EQ(competition->currentPemmy(), "pemmytalkrose");
    EXPECT_EQ(Level8Run::shoeOf(competition->character("pemmy").shown.get()), "pemmyshoe3");
    // Pemmy's happy face holds for 50 frame steps before the level-up screen.
    for (int i = 0; i < 300 && competition->currentPemmy() != "pemmyhappy"; ++i) t.frames(1);
    ASSERT_EQ(competition->currentPemmy(), "pemmyhappy");
    t.frames(48);
    EXPECT_FALSE(Step4::levelup);
    t.frames(2);
    EXPECT_TRUE(Step4::levelup);
    EXPECT_FALSE(t.competition());
    EXPECT_TRUE(t.record().getFlag("isLevel8Done"));
    EXPECT_EQ(t.record().recentlyPlayedLevel, "Step4");

    t.script(scriptSection("level up", ""));
    EXPECT_EQ(t.shell().lastScreen, "selection");
    EXPECT_EQ(t.record().TotalCoins, 930);
    EXPECT_EQ(t.persisted("totalCoins"), rt::StoreValue{std::int32_t{930}});
    EXPECT_EQ(t.persisted("isLevel8Played"), rt::StoreValue{true});
    EXPECT_EQ(t.persisted("recentlyPlayedLevel"), rt::StoreValue{std::string("Step4")});
    EXPECT_EQ(t.persisted("SELECTED_PEMMY_SHOE"), rt::StoreValue{std::string("pemmyshoe3")});
    EXPECT_EQ(Step4::BGVolume, 90);
    EXPECT_TRUE(t.run->misses().empty()) << t.run->misses().front();
}
