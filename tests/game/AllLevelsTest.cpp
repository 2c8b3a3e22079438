// One run from an empty data folder plays every level of the catalogue in turn through the real shell
// and the level map, with the same replayable scripts as each level's own play-through.
#include "classic/ClassicRun.hpp"
#include "frame/FrameRun.hpp"
#include "examplelevel/ExampleLevel.hpp"
#include "support/GameRun.hpp"
#include "support/LevelTables.hpp"
#include "support/ReplayList.hpp"
#include "support/ScriptSections.hpp"

#include "runtime/LocalStore.hpp"
#include "screens/selection/Selection.hpp"
#include "shell/LevelCatalogue.hpp"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path script(const std::string& name) { return fs::path(PEMMY_TEST_DIR) / name; }

// The classic module's level-up screen pays 10; a story level's screens pay its row's rewards.
constexpr int classicLevelUpReward = 10;

// What a level's script earns and spends inside the level, beyond its reward screens: level 5's cook
// unlocks a dish by a video (10) and buys two for 20 each. A level not named spends nothing.
const std::map<int, int> inLevelCoins{{5, 10 - 2 * 20}};

// A level as the map starts it: its row, and its replay's scripts played from where the map's tap
// leaves off (the first from its start card, the rest whole).
struct Level {
    const LevelRow* row;
    std::vector<std::pair<std::string, std::string>> parts;
    int paid;  // what the level's reward screens pay
    int other; // what its script earns and spends inside the level
};

// Every level of the catalogue with its replay; a level without one fails by name. The example
// level has no replay of the game's, and its own test plays it from the map.
std::vector<Level> everyLevel() {
    const auto list = testing_support::replays();
    std::vector<Level> out;
    for (const auto& row : catalogue::levels()) {
        if (example_level::isExample(row)) continue;
        const auto* replay = testing_support::levelReplay(list, row);
        if (!replay) continue;
        const std::string from = row.story() ? "start card" : "intro card";
        if (testing_support::scriptSection(script(replay->scripts.front()), from, "").empty()) {
            ADD_FAILURE() << testing_support::levelName(row) << ": " << replay->scripts.front() << " has no section '"
                          << from << "' to play from after the map's tap";
            continue;
        }
        Level level{&row, {{replay->scripts.front(), from}}, classicLevelUpReward, 0};
        for (std::size_t i = 1; i < replay->scripts.size(); ++i) level.parts.emplace_back(replay->scripts[i], "");
        if (row.story()) level.paid = std::max(row.levelupReward, 0) + std::max(row.taskupReward, 0);
        if (auto it = inLevelCoins.find(row.level); it != inLevelCoins.end()) level.other = it->second;
        out.push_back(std::move(level));
    }
    return out;
}

testing_support::GameRunOptions fresh() {
    frame_test::freshStatics();
    return classic_test::ClassicRun::fresh();
}

} // namespace

TEST(AllLevels, OneRunFromAnEmptyDataFolderPlaysEveryLevelInTurn) {
    const std::vector<Level> levels = everyLevel();
    ASSERT_FALSE(::testing::Test::HasFailure()) << "a level above cannot be played in turn";
    testing_support::GameRun t(fresh());
    // The title screen, the welcome bonus and the map, as every play-through begins.
    std::string start = testing_support::scriptSection(script("level6/level6_playthrough.script"), "", "start card");
    start = start.substr(0, start.rfind("tap Step2"));
    t.script(start);
    ASSERT_EQ(t.record().TotalCoins, 1100) << "1000 to start with and the welcome bonus";
    int expected = 1100;
    for (const Level& level : levels) {
        SCOPED_TRACE(testing_support::levelName(*level.row));
        const LevelRow& row = *level.row;
        int price = row.free() ? 0 : Selection::priceArray[static_cast<std::size_t>(row.paidSlot)];
        int before = t.record().TotalCoins;
        // Short of coins, the map would not sell it and its script would only time out.
        ASSERT_LE(price, before) << testing_support::levelName(row) << " costs " << price << " coins, and a player has "
                                 << before << " after the levels before it: lower its price, or give more coins on the way";
        t.script("tap " + row.screen); // bought at the tap, started after its star
        for (const auto& [file, from] : level.parts) t.script(testing_support::scriptSection(script(file), from, ""));
        // Back on the map, its gift box opened.
        for (int i = 0; i < 200 && !(t.shell().loadedObject && t.shell().loadedObject->className() == "Selection" &&
                                     !t.shell().loading);
             ++i)
            t.script("frames 1");
        ASSERT_EQ(t.shell().loadedObject->className(), "Selection");
        t.script("frames 30");
        expected += level.paid + level.other - price;
        EXPECT_EQ(t.record().TotalCoins - before, level.paid + level.other - price);
    }
    EXPECT_EQ(t.record().TotalCoins, expected);
    auto stored = t.record().store()->persisted();
    for (const Level& level : levels)
        EXPECT_EQ(stored[level.row->doneKey()], rt::StoreValue{true}) << level.row->doneKey();
    EXPECT_EQ(stored["totalCoins"], rt::StoreValue{std::int32_t{expected}}) << "saved";
    EXPECT_TRUE(t.run->misses().empty()) << t.run->misses().front();
}
