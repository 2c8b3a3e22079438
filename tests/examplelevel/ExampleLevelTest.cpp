// The example level plays like a real one: bought on the map, played through its level-up, paid
// and saved, and Next leads back to the map.
#include "examplelevel/ExampleLevel.hpp"

#include "frame/FrameRun.hpp"
#include "support/GameAssets.hpp"
#include "support/GameRun.hpp"
#include "support/ScriptSections.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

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

// The example's tile takes the map's place for a tenth level while the game has nine, and the next
// place once a tenth level of the game stands there; with both taken it says so.
TEST(ExampleLevel, ItsTileTakesTheFirstPlaceOfTheMapThatNoTileHas) {
    std::ifstream in(testing_support::shippedAssetsDir() + "/Selection/Selection.lib");
    const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto withTile = [&](const std::string& line) {
        std::string map = shipped;
        map.insert(map.find('\n', map.find("  child Step5 Step5Button_Selection")) + 1, line + "\n");
        return map;
    };
    const LevelRow row = example_level::row();
    const std::string tile = "  child Example ExampleButton_Selection ", hand = "  child - Hand_Kit ";
    struct Case {
        std::string map;
        std::string at, handAt;
    };
    for (const auto& c : {Case{shipped, "at=650,360\n", "at=720,405 "},
                          Case{withTile("  child Step9 Step9Button_Selection at=650,360"), "at=250,405 scale=0.75\n",
                               "at=302,438 "}}) {
        const std::string map = example_level::mapWithTile(c.map, row);
        EXPECT_NE(map.find(tile + c.at), std::string::npos) << c.at;
        EXPECT_NE(map.find(hand + c.handAt + "frames=click_level" + std::to_string(row.level)), std::string::npos)
            << c.handAt;
    }
    const std::string full = withTile("  child Step9 Step9Button_Selection at=650,360\n"
                                      "  child Step10 Step10Button_Selection at=250,405 scale=0.75");
    EXPECT_THROW(example_level::mapWithTile(full, row), std::runtime_error);
}
