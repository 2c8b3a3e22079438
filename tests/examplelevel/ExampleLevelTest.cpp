// The example level plays like a real one: bought on the map, played through its level-up, paid
// and saved, and Next leads back to the map.
#include "examplelevel/ExampleLevel.hpp"

#include "frame/FrameRun.hpp"
#include "support/GameRun.hpp"
#include "support/ScriptSections.hpp"

#include <gtest/gtest.h>

#include <filesystem>

TEST(ExampleLevel, IsBoughtOnTheMapAndPlayedThroughItsLevelUp) {
    example_level::Scope example;
    const LevelRow row = example_level::row();
    const auto script = std::filesystem::path(PEMMY_TEST_DIR) / "examplelevel" / "example_level.script";
    frame_test::freshStatics();
    testing_support::GameRun t;
    t.script(testing_support::scriptSection(script, "", "the level"));
    auto& record = t.record();
    EXPECT_EQ(t.shell().lastScreen, row.screen);
    EXPECT_TRUE(record.level(row.level)->paid);
    int before = record.TotalCoins;

    // The hand points at the ball lying over it, as a new level's hand may: the tap is the ball's.
    t.script(testing_support::scriptSection(script, "the level", "the tap on the ball"));
    auto hand = t.driver->resolve("hand")->getBounds(), ball = t.driver->resolve("DGball")->getBounds();
    ASSERT_TRUE(hand && ball);
    EXPECT_TRUE(hand->contains(ball->x + ball->width / 2, ball->y + ball->height / 2));
    t.script(testing_support::scriptSection(script, "the tap on the ball", ""));
    EXPECT_TRUE(record.level(row.level)->done);
    EXPECT_EQ(record.TotalCoins, before + row.levelupReward);
    EXPECT_EQ(record.recentlyPlayedLevel, row.screen);
    auto stored = record.store()->persisted();
    EXPECT_EQ(stored[row.doneKey()], rt::StoreValue(true));
    EXPECT_EQ(stored[row.paidKey()], rt::StoreValue(true));
    EXPECT_EQ(t.shell().loadedObject->className(), "Selection");
}
