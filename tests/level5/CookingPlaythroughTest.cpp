// The cooking of level 5 as a person replays it: the driver script from the kitchen's hand-over.
#include "level5/CookingRun.hpp"

#include <fstream>

using cooking_test::CookingRun;

namespace {

// The lines of the play-through script from the section `from` up to the section `to` ("" for the
// start or the end).
std::string scriptSection(const std::string& from, const std::string& to) {
    std::ifstream in(std::string(PEMMY_TEST_DIR) + "/level5/level5_playthrough.script");
    std::string line, text;
    bool on = from.empty();
    while (std::getline(in, line)) {
        if (line.rfind("# == ", 0) == 0) {
            std::string name = line.substr(5, line.find(" ==", 5) - 5);
            if (!to.empty() && name == to) break;
            if (name == from) on = true;
            continue;
        }
        if (on) text += line + "\n";
    }
    return text;
}

} // namespace

TEST(CookingPlaythrough, FourMembersFourDishesAndAPastryFromTheHandOver) {
    CookingRun t;
    t.toFamilyPanel();
    std::string cooking = scriptSection("cooking", "");
    auto last = cooking.rfind("tap btnAddPastry");
    t.script(cooking.substr(0, last));
    EXPECT_EQ(Step1::selFoodgrandpa, "burger");
    EXPECT_EQ(Step1::selFoodpemmy, "biscuit");
    EXPECT_EQ(Step1::selFoodgranny, "frenchtoast");
    EXPECT_EQ(Step1::selFoodmom, "egg");
    EXPECT_EQ(Step1::selectedPastry, "blackforest");
    EXPECT_TRUE(t.record().isFree_frenchtoast);
    EXPECT_TRUE(t.record().isFree_egg);
    EXPECT_EQ(t.record().TotalCoins, 1000 + 10 - 20 - 20);
    t.script(cooking.substr(last));
    EXPECT_TRUE(Step1::cookingMiniGameDone);
    EXPECT_FALSE(t.level()->pastryselection);
    EXPECT_TRUE(t.level()->scene(0)); // the kitchen again
}
