// Each dish game played to its star and Next, and the engine's misses and reactions.
#include "level5/CookingRun.hpp"

using cooking_test::CookingRun;

namespace {

// Waits for the hand, then drags.
void step(CookingRun& t, const std::string& from, const std::string& to) {
    t.frames(1);
    t.drag(from, to);
}

void expectNextLeadsBack(CookingRun& t) {
    ASSERT_TRUE(t.waitForNext());
    auto hand = t.dish()->part("hand");
    t.tap("btnNext");
    t.frames(1);
    EXPECT_TRUE(t.level()->selection && t.level()->shows(t.level()->selection));
    EXPECT_FALSE(t.level()->container);
}

} // namespace

TEST(CookingDishes, BurgerStackedToItsStar) {
    CookingRun t;
    auto* d = t.toDish("burger");
    ASSERT_TRUE(dynamic_cast<Burger_Step1*>(d));
    t.frames(20);
    EXPECT_EQ(d->part("hand")->currentFrame(), 2); // the bun source
    std::vector<std::string> seen;
    for (const char* src : {"DGbun", "DGegg", "DGbecon", "DGcheese", "DGbun"}) {
        step(t, src, "plate");
        seen.push_back(t.pemmyShows());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"PemmyGood_Mini", "PemmyNice_Mini", "PemmyWelldone_Mini",
                                              "PemmyWelldone_Mini", "PemmyGood_Mini"}));
    for (const char* layer : {"bun1", "egg1", "becon1", "cheese1", "bun2"})
        EXPECT_EQ(d->part(std::string("burgerOutput.") + layer)->currentFrame(), 1) << layer;
    EXPECT_TRUE(d->busy);
    expectNextLeadsBack(t);
}
