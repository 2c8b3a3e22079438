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

TEST(CookingDishes, BiscuitWithGravyToItsStar) {
    CookingRun t;
    auto* d = t.toDish("biscuit");
    ASSERT_TRUE(dynamic_cast<Biscuit_Step1*>(d));
    step(t, "DGbiscuit", "plate");
    step(t, "DGgravy", "plate");
    EXPECT_EQ(d->nextAction, "");
    // The cherries go on only once the gravy has been poured.
    step(t, "DGcherry", "plate");
    EXPECT_FALSE(d->part("biscuitOutput.cherry1")->visible);
    ASSERT_TRUE(t.until([&] { return d->nextAction == "cherry"; }));
    EXPECT_EQ(d->part("DGgravy")->currentFrame(), 3);
    step(t, "DGcherry", "plate");
    EXPECT_TRUE(d->part("biscuitOutput.cherry1")->visible);
    t.takeSounds();
    step(t, "DGsalt", "plate");
    EXPECT_TRUE(d->busy);
    ASSERT_TRUE(t.until([&] { return d->part("DGsalt")->currentFrame() == 1 && !d->made("saltAnim")->parent(); }));
    EXPECT_GE(t.played("SparkleSound_Step1"), 1);
    expectNextLeadsBack(t);
}

TEST(CookingDishes, ChocolateSandwichToItsStar) {
    CookingRun t;
    auto* d = t.toDish("chocosandwich");
    ASSERT_TRUE(dynamic_cast<ChocoSandwich_Step1*>(d));
    auto sandwich = d->part("chocosandwich");
    step(t, "DGbread", "plate");
    EXPECT_EQ(sandwich->currentFrame(), 1);
    step(t, "DGbutterknife", "butter");
    // The knife dips; then it hangs on the finger and a release leaves it there.
    ASSERT_TRUE(t.until([&] { return d->carrying(); }));
    EXPECT_EQ(d->attachDrag, "Dbutterknife");
    t.up(t.centre("plate"));
    EXPECT_TRUE(d->carrying());
    t.pressOn("chocosandwich");
    EXPECT_FALSE(d->carrying());
    ASSERT_TRUE(t.until([&] { return sandwich->currentFrame() == 3; }));
    step(t, "DGchocosyrup", "plate");
    ASSERT_TRUE(t.until([&] { return sandwich->currentFrame() == 5; }));
    step(t, "DGbread", "plate");
    EXPECT_EQ(sandwich->currentFrame(), 6);
    step(t, "DGknife", "plate");
    EXPECT_TRUE(d->busy);
    expectNextLeadsBack(t);
}
