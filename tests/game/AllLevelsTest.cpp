// One run from an empty data folder plays all nine levels in turn through the real shell and the
// level map, with the same replayable scripts as each level's own play-through.
#include "classic/ClassicRun.hpp"
#include "frame/FrameRun.hpp"
#include "support/GameRun.hpp"
#include "support/ScriptSections.hpp"

#include "runtime/LocalStore.hpp"
#include "screens/selection/Selection.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path script(const std::string& name) { return fs::path(PEMMY_TEST_DIR) / name; }

// A level as the map starts it: its button, and the parts of its scripts played from there on
// (each script's part from the named section to its end, or the whole script for "").
struct Level {
    const char* button;
    std::vector<std::pair<const char*, const char*>> parts;
    const char* doneKey;
    int paid;  // what the level's reward screens pay
    int other; // what its script earns and spends inside the level
};

const Level levels[] = {
    // The classic levels' level-up screen pays 10.
    {"Level1", {{"classic/level1_playthrough.script", "intro card"}}, "isLevel1Played", 10, 0},
    {"Step6", {{"classic/level2_playthrough.script", "intro card"}}, "isLevel2Played", 10, 0},
    {"Step7", {{"classic/level3_playthrough.script", "intro card"}}, "isLevel3Played", 10, 0},
    {"Step8", {{"classic/level4_playthrough.script", "intro card"}}, "isLevel4Played", 10, 0},
    // Level 5's task-up and level-up screens pay 15 each; its cook unlocks a dish by a video (10)
    // and buys two for 20 each.
    {"Step1",
     {{"level5/level5_kitchen.script", "start card"},
      {"level5/level5_playthrough.script", ""},
      {"level5/level5_second_visit.script", ""},
      {"level5/level5_task_up.script", ""},
      {"level5/level5_living_room.script", ""}},
     "isLevel5Played", 30, 10 - 2 * 20},
    // Level 6's level-up screen pays 30; levels 7 to 9 pay 15 at the task-up and 15 at the level-up.
    {"Step2", {{"level6/level6_playthrough.script", "start card"}}, "isLevel6Played", 30, 0},
    {"Step3", {{"level7/level7_playthrough.script", "start card"}}, "isLevel7Played", 30, 0},
    {"Step4", {{"level8/level8_playthrough.script", "start card"}}, "isLevel8Played", 30, 0},
    {"Step5", {{"level9/level9_playthrough.script", "start card"}}, "isLevel9Played", 30, 0},
};

testing_support::GameRunOptions fresh() {
    frame_test::freshStatics();
    return classic_test::ClassicRun::fresh();
}

} // namespace

TEST(AllLevels, OneRunFromAnEmptyDataFolderPlaysTheNineLevelsInTurn) {
    testing_support::GameRun t(fresh());
    // The title screen, the welcome bonus and the map, as every play-through begins.
    std::string start = testing_support::scriptSection(script("level6/level6_playthrough.script"), "", "start card");
    start = start.substr(0, start.rfind("tap Step2"));
    t.script(start);
    ASSERT_EQ(t.record().TotalCoins, 1100) << "1000 to start with and the welcome bonus";
    int expected = 1100;
    for (const Level& level : levels) {
        SCOPED_TRACE(level.button);
        std::string button = level.button;
        int price = button == "Level1" ? 0 : Selection::priceArray[static_cast<std::size_t>(std::stoi(button.substr(4)))];
        int before = t.record().TotalCoins;
        t.script("tap " + button); // bought at the tap, started after its star
        for (auto [file, from] : level.parts) t.script(testing_support::scriptSection(script(file), from, ""));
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
    for (const Level& level : levels) EXPECT_EQ(stored[level.doneKey], rt::StoreValue{true}) << level.doneKey;
    EXPECT_EQ(stored["totalCoins"], rt::StoreValue{std::int32_t{expected}}) << "saved";
    EXPECT_TRUE(t.run->misses().empty()) << t.run->misses().front();
}
