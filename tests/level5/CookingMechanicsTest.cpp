// The dish engine's rules seen on real dishes: missed drops and the bad reactions, the hand, one
// thing carried at a time while an animation hangs another on the finger.
#include "level5/CookingRun.hpp"

using cooking_test::CookingRun;

TEST(CookingMechanics, AMissedDropIsBackAtOnceWithTheDropSoundAndABadReaction) {
    CookingRun t;
    auto* d = t.toDish("burger");
    ASSERT_TRUE(d);
    t.frames(1);
    t.takeSoundsKept();
    // The egg before the bun: back on its place at once, "drop", Pemmy says no.
    t.drag("DGegg", "plate");
    EXPECT_FALSE(d->carrying());
    EXPECT_EQ(d->part("DGegg")->currentFrame(), 1);
    EXPECT_TRUE(d->part("DGegg")->mouseEnabled);
    EXPECT_EQ(d->part("burgerOutput.egg1")->currentLabel(), "blank");
    EXPECT_EQ(t.played("DropSound_Step1"), 1);
    EXPECT_EQ(t.pemmyShows(), "PemmyNo_Mini");
    EXPECT_EQ(d->part("hand")->currentFrame(), 2); // at once at the bun, the waited step
    // Misses in a row: No, -, Try another, -, Sad, -, -, No again; a press and release without a
    // move counts as one.
    std::vector<std::string> seen;
    for (int i = 0; i < 7; ++i) {
        t.pressOn("DGcheese");
        seen.push_back(t.pemmyShows());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"PemmyNo_Mini", "PemmyTryAnother_Mini", "PemmyTryAnother_Mini",
                                              "PemmySad_Mini", "PemmySad_Mini", "PemmySad_Mini", "PemmyNo_Mini"}));
    // A right step after them still brings the first good reaction.
    t.drag("DGbun", "plate");
    EXPECT_EQ(t.pemmyShows(), "PemmyGood_Mini");
}

TEST(CookingMechanics, IdleReactionsComeAfterTheDishPeriod) {
    CookingRun t;
    auto* d = t.toDish("biscuit");
    ASSERT_TRUE(d);
    // The dish started two frames ago (the tap's frame and one more).
    t.frames(57);
    EXPECT_EQ(t.pemmyShows(), "PemmyNormal_Mini");
    t.frames(2);
    EXPECT_EQ(t.pemmyShows(), "PemmyComeon_Mini");
}

TEST(CookingMechanics, WhileTheKnifeDipsNothingElseIsTakenAndNoSourceIsLost) {
    CookingRun t;
    auto* d = t.toDish("chocosandwich");
    ASSERT_TRUE(d);
    t.drag("DGbread", "plate");
    t.drag("DGbutterknife", "butter");
    ASSERT_TRUE(d->attachPending);
    // Pressing another source while the knife is in the butter picks nothing up.
    t.down(t.centre("DGchocosyrup"));
    EXPECT_FALSE(d->carrying());
    EXPECT_EQ(d->part("DGchocosyrup")->currentFrame(), 1);
    t.up(t.centre("DGchocosyrup"));
    ASSERT_TRUE(t.until([&] { return d->carrying(); }));
    EXPECT_EQ(d->attachDrag, "Dbutterknife");
    EXPECT_EQ(d->part("DGchocosyrup")->currentFrame(), 1);
    // With the knife on the finger nothing else is taken either, and the settings stay shut.
    t.down(t.centre("DGknife"));
    EXPECT_EQ(d->attachDrag, "Dbutterknife");
    EXPECT_EQ(d->part("DGknife")->currentFrame(), 1);
    t.up(t.centre("DGknife"));
    t.pressOn("btnSetting");
    EXPECT_EQ(d->settingsPanel()->currentFrame(), 1);
    t.pressOn("chocosandwich");
    EXPECT_FALSE(d->carrying());
    EXPECT_EQ(d->part("chocosandwich")->currentFrame(), 2);
}

TEST(CookingMechanics, ADipWhileTheOtherSliceIsCarriedCannotHappen) {
    CookingRun t;
    auto* d = t.toDish("frenchtoast");
    auto* toast = dynamic_cast<FrenchToast_Step1*>(d);
    ASSERT_TRUE(toast);
    t.pressOn("hitStoveOn");
    t.drag("DGoil", "pan");
    ASSERT_TRUE(t.until([&] { return d->nextAction == "bread1"; }));
    t.drag("DGbread", "eggbowl");
    ASSERT_TRUE(d->attachPending);
    // The other slice cannot be taken while the first is dipped: it is never lost on a taken frame.
    t.down(t.centre("DGbread2"));
    EXPECT_FALSE(d->carrying());
    t.up(t.centre("eggbowl"));
    EXPECT_EQ(toast->breadCntr, 1);
    EXPECT_EQ(d->part("DGbread2")->currentFrame(), 1);
    ASSERT_TRUE(t.until([&] { return d->attachDrag == "drageggbread"; }));
    EXPECT_FALSE(d->attachPending);
}

TEST(CookingMechanics, UnderThePauseScreenTheDishWaitsButItsOwnClipsAndTheWaterWaitGoOn) {
    CookingRun t;
    auto* d = t.toDish("oat");
    ASSERT_TRUE(d);
    t.pressOn("hitStoveOn");
    t.drag("DGwaterjug", "pot");
    t.script("back\nframes 1");
    ASSERT_TRUE(Step1::Paused);
    // The water pours and its 20-frame wait runs, though the dish's own frame step stands still:
    // the hand for the oats does not come.
    ASSERT_TRUE(t.until([&] { return d->nextAction == "fr_oatPowder"; }, 60));
    EXPECT_EQ(d->part("pot")->currentFrame(), 3);
    t.frames(30);
    EXPECT_EQ(d->glowCount, 0);
    EXPECT_EQ(d->part("hand")->currentFrame(), 1);
    t.script("tap btnPlay\nframes 20");
    EXPECT_FALSE(Step1::Paused);
    EXPECT_EQ(d->part("hand")->currentFrame(), 3);
}

TEST(CookingMechanics, AFinishedDishTakesNoMorePickUpsButItsWidgetsStillWork) {
    CookingRun t;
    auto* d = t.toDish("burger");
    ASSERT_TRUE(d);
    for (const char* src : {"DGbun", "DGegg", "DGbecon", "DGcheese", "DGbun"}) t.drag(src, "plate");
    ASSERT_TRUE(d->busy);
    t.down(t.centre("DGegg"));
    EXPECT_FALSE(d->carrying());
    t.up(t.centre("DGegg"));
    // A free-coins video watched on the dish: ten coins and the "+" clip.
    t.script("tap BtnGetFree\nadvert finish\nframes 1");
    EXPECT_EQ(t.record().TotalCoins, 1010);
    EXPECT_GT(d->part("Coins.coinAdd1")->currentFrame(), 1);
    // Home leaves for the level map.
    t.script("tap btnSetting\ntap BtnHome");
    t.waitFor("Selection");
}
