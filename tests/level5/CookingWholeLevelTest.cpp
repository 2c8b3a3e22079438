// Level 5 played whole in strict mode, as the driver scripts replay it: the level map, the start
// card, the kitchen, the cooking, the kitchen again, the task-up screen, the living room and the
// level-up screen.
#include "support/GameRun.hpp"
#include "levels/level5/Step1.hpp"
#include "runtime/LocalStore.hpp"

#include <fstream>
#include <sstream>

namespace {

std::string file(const std::string& name) {
    std::ifstream in(std::string(PEMMY_TEST_DIR) + "/level5/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class WholeLevel : public testing_support::GameRun {
public:
    ~WholeLevel() override {
        if (run) run->shutdown();
        Step1::statics = Step1::initialStatics();
        Step1::currentLevel = 1;
        Step1::cookingMiniGameDone = false;
    }
    Step1* level() { return dynamic_cast<Step1*>(shell().loadedObject.get()); }
};

} // namespace

TEST(CookingWholeLevel, FromTheMapThroughTheCookingToTheLevelUpScreen) {
    WholeLevel t;
    t.script(file("level5_kitchen.script"));
    ASSERT_TRUE(t.level());
    EXPECT_TRUE(t.level()->selection); // the kitchen handed over to the family panel
    t.script(file("level5_playthrough.script"));
    EXPECT_EQ(Step1::selFoodgrandpa, "burger");
    EXPECT_EQ(Step1::selFoodpemmy, "biscuit");
    EXPECT_EQ(Step1::selFoodgranny, "frenchtoast");
    EXPECT_EQ(Step1::selFoodmom, "egg");
    EXPECT_EQ(Step1::selectedPastry, "blackforest");
    EXPECT_TRUE(Step1::cookingMiniGameDone);
    ASSERT_TRUE(t.level()->scene(0)); // the kitchen again
    t.script(file("level5_second_visit.script"));
    EXPECT_TRUE(Step1::isTaskUp);
    t.script(file("level5_task_up.script"));
    EXPECT_TRUE(t.level()->scene(1)); // the living room
    t.script(file("level5_living_room.script"));
    EXPECT_TRUE(t.record().getFlag("isLevel5Done"));
    EXPECT_EQ(t.record().store()->persisted()["isLevel5Played"], rt::StoreValue{true});
    // The dishes bought with coins stay bought in the store.
    EXPECT_EQ(t.record().store()->persisted()["isFreeFrenchtoast"], rt::StoreValue{true});
    EXPECT_EQ(t.record().store()->persisted()["isFreeEgg"], rt::StoreValue{true});
    EXPECT_EQ(t.shell().lastScreen, "selection");
    EXPECT_TRUE(t.run->misses().empty());
}
