// Level 8's scenes at their moments: the shoe, Duz's mood, the clapping count under a pause, and the
// two faults mended (countdowns that outlive their scene, unknown shoes).
#include "level8/Level8Run.hpp"

#include "runtime/ClassRegistry.hpp"

using level8_test::Level8Run;
using level8_test::scriptSection;

TEST(Level8Shoe, TheSavedShoeShowsAndAnythingElseShowsTheFirst) {
    struct Case {
        rt::StoreValue saved;
        std::string shown;
    };
    const Case cases[] = {{std::string("pemmyshoe5"), "pemmyshoe5"},
                          {std::string("default"), "pemmyshoe1"},
                          {rt::StoreValue{}, "pemmyshoe1"}};
    for (const auto& c : cases) {
        level8_test::Stored stored{{"totalCoins", std::int32_t{1000}}};
        if (!std::holds_alternative<rt::Absent>(c.saved)) stored.push_back({"SELECTED_PEMMY_SHOE", c.saved});
        Level8Run t(stored);
        t.to("evening");
        auto* scene = t.evening();
        ASSERT_TRUE(scene);
        EXPECT_EQ(Step4::selPemmyShoe, c.shown);
        EXPECT_EQ(Level8Run::shoeOf(scene->character("pemmy").shown.get()), c.shown);
    }
}

TEST(Level8Shoe, AShoeTheLevelDoesNotKnowShowsTheFirst) {
    // Level 7 writes the record's shoe in the run; one it never offers must not reach the leg.
    Level8Run t;
    t.to("start card");
    t.record().Selected_Pemmy_Shoe = "pemmyshoe9";
    t.shell().loadRequiredGame("Step4");
    t.script("wait-for btnStart 400\ntap btnStart\nwait-for ohint 60");
    EXPECT_EQ(Step4::selPemmyShoe, "pemmyshoe1");
    EXPECT_EQ(Level8Run::shoeOf(t.evening()->character("pemmy").shown.get()), "pemmyshoe1");
    EXPECT_TRUE(t.run->misses().empty());
}

TEST(Level8Shoe, ALegToldAShoeItLacksStaysAsItIs) {
    // Strict mode fails on any missing label: the leg must not ask for one.
    Level8Run t;
    t.to("evening");
    Step4::selPemmyShoe = "pemmyshoe7";
    auto leg = rt::runtime().classes().createAs<rt::MovieClip>("PemmyShoe_Step4");
    ASSERT_TRUE(leg);
    t.frames(2);
    EXPECT_EQ(leg->currentFrame(), 1);
    EXPECT_TRUE(t.run->misses().empty());
}

TEST(Level8Evening, DuzGrowsSadWhileHerChipsWaitAndAMissChangesNothing) {
    Level8Run t;
    t.to("evening");
    t.script("wait-for ohint.hint h_chips 60\nwait-for ohint end 30");
    auto* scene = t.evening();
    EXPECT_EQ(scene->currentDuz(), "mianormalsit");
    t.frames(61);
    EXPECT_EQ(scene->currentDuz(), "miatensesit");
    t.frames(60);
    EXPECT_EQ(scene->currentDuz(), "miasobbingsit");
    t.frames(60);
    EXPECT_EQ(scene->currentDuz(), "miatensesit");
    // A drop beside Duz keeps the chips on the finger, with no sound and no step.
    t.script("tap DGchips\nmove 600 300");
    t.takeSounds();
    t.script("tap-at 600 300");
    EXPECT_EQ(scene->attachDrag, "dragchips");
    EXPECT_EQ(scene->currentDuz(), "miatensesit");
    EXPECT_TRUE(t.takeSounds().empty());
    t.script("move 90 330\ntap aunty");
    EXPECT_EQ(scene->currentDuz(), "miaeatchips");
    EXPECT_EQ(scene->currentPemmy(), "pemmyhungry");
}

TEST(Level8Evening, TheClappingCountEndsWithItsScene) {
    Level8Run t;
    t.to("guitar");
    t.script("wait-for hint.hint h_guitar 300\nwait-for hint end 30\ntap DGguitar\nmove 290 330\ntap mom.lap.pemmy1");
    auto scene = std::static_pointer_cast<Step4A_Spinnet2>(t.evening()->shared_from_this());
    for (int i = 0; i < 400 && scene->enterCount == 0; ++i) t.frames(1);
    ASSERT_GT(scene->enterCount, 0) << "the clapping after the guitar has begun";
    // The scene is taken down while someone still holds it: Dad must not come back into it.
    const std::string dad = scene->currentDad();
    scene->removeListeners();
    t.frames(40);
    EXPECT_EQ(scene->currentDad(), dad);
}

TEST(Level8Evening, TheClappingCountRunsOnUnderThePauseScreen) {
    Level8Run t;
    t.to("guitar");
    t.script("wait-for hint.hint h_guitar 300\nwait-for hint end 30\ntap DGguitar\nmove 290 330\ntap mom.lap.pemmy1");
    auto* scene = t.evening();
    for (int i = 0; i < 400 && scene->enterCount == 0; ++i) t.frames(1);
    t.level()->pauseGame();
    EXPECT_TRUE(Step4::Paused);
    t.frames(35);
    EXPECT_TRUE(scene->currentDad() == "dadcome" || scene->currentDad() == "dadnormalfood") << scene->currentDad();
}
