// Where level 5's pointing hand is when a wish asks it to point at nothing.
#include "Level5Run.hpp"

using namespace level5_test;

// Mom's wish for the chocolate asks for no finger: as it opens, the hand goes back to its empty first
// frame, whatever it pointed at before (here it is left pointing at the water glass on purpose).
TEST(Level5Hand, MomsChocolateWishTakesTheHandOffWhatItLastPointedAt) {
    Level5Run t;
    t.toKitchen();
    std::string script = kitchen("kitchen", "");
    t.script(script.substr(0, script.find("tap pemmy3") + std::string("tap pemmy3\n").size()));
    auto* scene = t.kitchenScene();
    ASSERT_TRUE(scene);
    auto hand = scene->child<rt::MovieClip>("hand");
    ASSERT_TRUE(hand);
    ASSERT_TRUE(t.until([&] { return scene->demands().label(Bubble::Other) == "h_chocolate"; }, 900));
    ASSERT_FALSE(scene->demands().atEnd(Bubble::Other));
    hand->gotoAndStop(7);
    ASSERT_TRUE(t.until([&] { return scene->demands().atEnd(Bubble::Other, "h_chocolate"); }, 60));
    t.frames(1);
    EXPECT_EQ(hand->currentFrame(), 1);
}
