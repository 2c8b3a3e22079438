// Each dish game played to its star and Next, and the engine's misses and reactions.
#include "level5/CookingRun.hpp"
#include "support/ClipOfClass.hpp"

using cooking_test::CookingRun;

namespace {

// Waits for the hand, then drags.
void step(CookingRun& t, const std::string& from, const std::string& to) {
    t.frames(1);
    t.drag(from, to);
}

// Shared ending of the dish tests. The level has let go of its container by the time this returns,
// so a test reads what it needs from the dish before calling it. A failed ASSERT in here leaves
// this helper, not the test that called it.
void expectNextLeadsBack(CookingRun& t) {
    ASSERT_TRUE(t.waitForNext());
    auto hand = t.dish()->part("hand");
    t.tap("btnNext");
    t.frames(1);
    EXPECT_TRUE(t.level()->selection && t.level()->shows(t.level()->selection));
    EXPECT_FALSE(t.level()->container);
}

// After the salt drop: where the shaker stood for each of its shakes, until it is taken off.
std::vector<double> saltShakes(CookingRun& t) {
    // With no salt clip on the stage the list comes back empty, which fails the caller's
    // comparison with the expected places.
    auto salt = testing_support::clipOfClass(t.run->stage(), "SaltAnim");
    std::vector<double> at;
    if (!salt) return at;
    // Frame and place are remembered from the frame before: when a shake is seen to have ended,
    // the clip may already stand at its next place, and x still tells where the finished shake
    // was.
    int frame = salt->currentFrame();
    double x = salt->x;
    // The 1200 frames only bound the wait. If the clip is still on the stage by then, its last
    // shake is not in the list, so the list is one short.
    for (int i = 0; i < 1200 && salt->parent(); ++i) {
        t.frames(1);
        // A shake ends where the clip starts its shake again, or is taken off.
        if (!salt->parent() || salt->currentFrame() < frame) at.push_back(x);
        frame = salt->currentFrame();
        x = salt->x;
    }
    return at;
}

} // namespace

TEST(CookingDishes, BurgerStackedToItsStar) {
    CookingRun t;
    auto* d = t.toDish("burger");
    ASSERT_TRUE(dynamic_cast<Burger_Step1*>(d));
    t.frames(20);
    EXPECT_EQ(d->part("hand")->currentFrame(), 2); // the bun source
    std::vector<std::string> seen;
    // The bun is dragged twice: the first fills the bottom of the stack, bun1, the second closes
    // it as bun2. Pemmy's reaction is read straight after each drop, before the next one can
    // replace it.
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
    // While the gravy pours no action is open, so the empty name marks the time in which the next
    // drop must be refused.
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
    // Two entries come from one restart and one removal: the clip's frame number falls back once,
    // giving the first 442.9, and taking the clip off gives the second.
    EXPECT_EQ(saltShakes(t), (std::vector<double>{442.9, 442.9})) << "two shakes over the biscuit";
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
    // Releasing over the plate must not drop the buttered knife; the press on the sandwich below
    // is what spends it.
    t.up(t.centre("plate"));
    EXPECT_TRUE(d->carrying());
    t.pressOn("chocosandwich");
    EXPECT_FALSE(d->carrying());
    // The sandwich's frame tells how far it has come: 1 with the first bread, 3 once buttered, 5
    // after the syrup, 6 under the second bread. The waits let each spreading finish before the
    // next drag.
    ASSERT_TRUE(t.until([&] { return sandwich->currentFrame() == 3; }));
    step(t, "DGchocosyrup", "plate");
    ASSERT_TRUE(t.until([&] { return sandwich->currentFrame() == 5; }));
    step(t, "DGbread", "plate");
    EXPECT_EQ(sandwich->currentFrame(), 6);
    step(t, "DGknife", "plate");
    EXPECT_TRUE(d->busy);
    expectNextLeadsBack(t);
}

TEST(CookingDishes, FrenchToastToItsStar) {
    CookingRun t;
    auto* d = t.toDish("frenchtoast");
    auto* toast = dynamic_cast<FrenchToast_Step1*>(d);
    ASSERT_TRUE(toast);
    t.frames(20);
    EXPECT_EQ(d->part("hand")->currentFrame(), 11); // the knob
    t.pressOn("hitStoveOn");
    EXPECT_EQ(d->nextAction, "oil");
    step(t, "DGoil", "pan");
    ASSERT_TRUE(t.until([&] { return d->nextAction == "bread1"; }));
    // Both slices take the same path: egg bowl, pan, spatula twice, plate.
    for (const char* slice : {"DGbread", "DGbread2"}) {
        step(t, slice, "eggbowl");
        ASSERT_TRUE(t.until([&] { return d->attachDrag == "drageggbread"; })) << slice;
        t.move(t.centre("pan"));
        // The egg-soaked bread does drop on a release over the pan, unlike the toast on the
        // spatula further down.
        t.up(t.centre("pan"));
        ASSERT_TRUE(t.until([&] { return d->nextAction == "spatula1"; }));
        step(t, "DGspatula1", "pan");
        // The spatula is asked for twice per slice. After the first use the action comes round to
        // spatula1 again; the second use puts the toast on the spatula, seen as dragbreadspatula.
        ASSERT_TRUE(t.until([&] { return d->nextAction == "spatula1"; }));
        step(t, "DGspatula1", "pan");
        ASSERT_TRUE(t.until([&] { return d->attachDrag == "dragbreadspatula"; }));
        // The toast on the spatula ignores releases, also over the pan; a press on the plate lays it.
        t.up(t.centre("pan"));
        EXPECT_TRUE(d->carrying());
        t.pressOn("plate");
        // The first slice leads on to bread2, the second to turning the stove off. Either ends the
        // wait here, and the check after the loop pins down that the second slice got there.
        ASSERT_TRUE(t.until([&] { return d->nextAction == "bread2" || d->nextAction == "fr_stoveOff"; }));
    }
    EXPECT_EQ(d->nextAction, "fr_stoveOff");
    EXPECT_EQ(d->part("hand")->currentFrame(), 11);
    t.pressOn("hitStoveOn");
    // One drop on the first toast sauces both: the second is never a target, yet it stands at
    // withsauce once salt is next.
    step(t, "DGketchup", "bread1");
    ASSERT_TRUE(t.until([&] { return d->nextAction == "salt"; }));
    EXPECT_EQ(d->part("bread2")->currentLabel(), "withsauce");
    step(t, "DGsalt", "bread1");
    EXPECT_TRUE(d->busy);
    // Three shakes over the first toast, two over the second.
    EXPECT_EQ(saltShakes(t), (std::vector<double>{218.8, 218.8, 218.8, 271.75, 271.75}));
    // Waited for here as well, so that the labels are read when the salting is over but the dish
    // is still up; the helper's tap on Next would end it.
    ASSERT_TRUE(t.waitForNext());
    EXPECT_TRUE(d->endGame);
    EXPECT_EQ(d->part("bread1")->currentLabel(), "withsalt");
    EXPECT_EQ(d->part("bread2")->currentLabel(), "withsalt");
    expectNextLeadsBack(t);
}

TEST(CookingDishes, OatmealToItsStar) {
    CookingRun t;
    auto* d = t.toDish("oat");
    ASSERT_TRUE(dynamic_cast<Oatmeal_Step1*>(d));
    // The water before the stove is on is a missed drop.
    step(t, "DGwaterjug", "pot");
    EXPECT_EQ(d->part("pot")->currentFrame(), 1);
    t.pressOn("hitStoveOn");
    // The same drag as before, now accepted because the stove is on.
    step(t, "DGwaterjug", "pot");
    ASSERT_TRUE(t.until([&] { return d->nextAction == "fr_oatPowder"; }));
    step(t, "DGoatbox", "pot");
    ASSERT_TRUE(t.until([&] { return d->nextAction == "fr_spatuala"; }));
    step(t, "DGwoodenspoon", "pot");
    ASSERT_TRUE(t.until([&] { return d->nextAction == "fr_stoveOff"; }));
    t.pressOn("hitStoveOn");
    // The wooden spoon has two uses: with the stove on it works in the pot, and after the stove is
    // off it comes out loaded, as dragoatspoon. A release over the bowl leaves it on the finger,
    // and a press empties it.
    step(t, "DGwoodenspoon", "pot");
    ASSERT_TRUE(t.until([&] { return d->attachDrag == "dragoatspoon"; }));
    t.up(t.centre("bowl"));
    EXPECT_TRUE(d->carrying());
    t.pressOn("bowl");
    ASSERT_TRUE(t.until([&] { return d->part("bowl")->currentFrame() == 3; }));
    for (const char* topping : {"DGcashew", "DGcherry", "DGfruits", "DGblueberry"}) step(t, topping, "bowl");
    // Checked after all four drops, so this proves that the toppings together show these four
    // parts, not which topping shows which.
    for (const char* shown : {"cherry", "blueberry", "kiwi", "dryfruit"})
        EXPECT_TRUE(d->part(std::string("bowl.") + shown)->visible) << shown;
    EXPECT_TRUE(d->busy);
    expectNextLeadsBack(t);
}

TEST(CookingDishes, ScrambledEggToItsStarAndAUsedEggTakesNoPress) {
    CookingRun t;
    auto* d = t.toDish("egg");
    ASSERT_TRUE(dynamic_cast<ScrumbledEgg_Step1*>(d));
    t.pressOn("hitStoveOn");
    step(t, "DGoil", "pan");
    ASSERT_TRUE(t.until([&] { return d->nextAction == "egg1"; }));
    // The actions egg1 and egg2 count the eggs used, not the source taken: DGegg4 serves as the
    // first and DGegg1 as the second.
    step(t, "DGegg4", "pan");
    ASSERT_TRUE(t.until([&] { return d->nextAction == "egg2"; }));
    // The egg used shows its taken frame, which takes no press: nothing is picked up.
    t.down(t.centre("DGegg4"));
    EXPECT_FALSE(d->carrying());
    t.up(t.centre("DGegg4"));
    step(t, "DGegg1", "pan");
    ASSERT_TRUE(t.until([&] { return d->nextAction == "massEgg"; }));
    step(t, "DGmasher", "pan");
    ASSERT_TRUE(t.until([&] { return d->nextAction == "pickEgg"; }));
    step(t, "DGspatula", "pan");
    ASSERT_TRUE(t.until([&] { return d->attachDrag == "drageggspatula"; }));
    // The egg on the spatula is laid with a press on the bread; the stove step opens after that.
    t.pressOn("bread1");
    ASSERT_TRUE(t.until([&] { return d->nextAction == "fr_stoveOff"; }));
    EXPECT_TRUE(d->part("eggslice")->visible);
    t.pressOn("hitStoveOn");
    step(t, "DGparsly", "bread1");
    EXPECT_TRUE(d->part("parsly")->visible);
    step(t, "DGketchup", "bread1");
    expectNextLeadsBack(t);
}
