// Level 5 played in strict mode: the kitchen's first visit from the start card to the cooking, its
// second visit to the task-up screen, and the living room to the level-up screen.
#include "level5/Level5Run.hpp"

using level5_test::Choices;
using level5_test::CookingStandIn;
using level5_test::Level5Run;
using level5_test::kitchen;
using level5_test::livingRoom;
using level5_test::scriptSection;

namespace {
void expectNoMisses(Level5Run& t) {
    EXPECT_TRUE(t.run->misses().empty()) << t.run->misses().front();
}
} // namespace

TEST(Level5Playthrough, TheKitchenFromTheStartCardToTheCooking) {
    Level5Run t;
    t.toKitchen();
    auto* kitchenScene = t.kitchenScene();
    ASSERT_TRUE(kitchenScene);
    EXPECT_FALSE(kitchenScene->secondVisit);
    EXPECT_TRUE(Step1::isSweating); // thirsty and hot until she has drunk

    t.script(kitchen("kitchen", ""));
    // The tray's plate handed level 5 over to the cooking panels.
    EXPECT_EQ(CookingStandIn::inits, 1);
    EXPECT_EQ(Step1::currentLevel, 2);
    EXPECT_EQ(t.level()->scene(0), nullptr);
    EXPECT_FALSE(Step1::isSweating);
    EXPECT_EQ(t.level()->sound()->currentMusicIndex, SoundController_Step1::MUSIC_INGAME2);
    expectNoMisses(t);
}

TEST(Level5Playthrough, TheSecondVisitServesTheTrayAndTheCakesAndEndsOnTheTaskUpScreen) {
    Level5Run t;
    t.toSecondVisit(Choices{});
    auto* scene = t.kitchenScene();
    ASSERT_TRUE(scene);
    EXPECT_TRUE(scene->secondVisit);
    // The tray shows what was cooked for each one.
    EXPECT_EQ(scene->part("DGtray")->currentFrame(), 2);
    EXPECT_EQ(scene->part("DGtray.grandpafood")->currentLabel(), "burger");
    EXPECT_EQ(scene->part("DGtray.pemmyfood")->currentLabel(), "egg");
    EXPECT_EQ(scene->part("pastryplate.pastry1")->currentLabel(), "chocolate");

    t.script(scriptSection("level5_second_visit.script", "tray", "plate"));
    EXPECT_EQ(scene->currentMom(), "mombreakfastnormal");
    auto tray = scene->character("char").shown;
    ASSERT_TRUE(tray);
    EXPECT_EQ(tray->child<rt::MovieClip>("momfood")->currentLabel(), "biscuit");

    t.script(scriptSection("level5_second_visit.script", "plate", "task up"));
    EXPECT_EQ(scene->currentPemmy(), "pemmyEndLaughplate");
    EXPECT_TRUE(scene->happy().running());
    // Forty counted frames of laughing (the drop's own was the first), then the task-up screen.
    EXPECT_EQ(scene->happy().frames(), 1);
    t.frames(38);
    EXPECT_TRUE(t.kitchenScene());
    t.frames(1);
    EXPECT_FALSE(t.kitchenScene());
    EXPECT_TRUE(Step1::isTaskUp);
    t.script(scriptSection("level5_second_visit.script", "task up", ""));
    ASSERT_TRUE(t.reward());
    EXPECT_TRUE(t.reward()->taskUpForm());
    expectNoMisses(t);
}

TEST(Level5Playthrough, WithoutAPastryTheLaughStartsWhenMomHasTheTray) {
    Level5Run t;
    Choices c;
    c.pastry = "null";
    c.granny = "null";
    t.toSecondVisit(c);
    auto* scene = t.kitchenScene();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->part("pastryplate")->currentLabel(), "blank");
    EXPECT_EQ(scene->part("DGtray.grannyfood")->currentLabel(), "null"); // nobody cooked for Granny
    t.script(scriptSection("level5_second_visit.script", "tray", "plate"));
    EXPECT_EQ(scene->currentPemmy(), "pemmyLaugh");
    EXPECT_EQ(scene->currentMom(), "mombreakfastlaugh");
    t.frames(40);
    EXPECT_TRUE(Step1::isTaskUp);
    EXPECT_FALSE(t.kitchenScene());
}

TEST(Level5Playthrough, TheLivingRoomFromItsStartToTheLevelUpScreen) {
    Level5Run t;
    t.toLivingRoom(Choices{});
    auto* scene = t.livingRoomScene();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->currentPemmy(), "pemmybreakfastnormal");
    EXPECT_EQ(scene->currentMom(), "mombreakfastnormal");
    int coins = t.record().TotalCoins;

    t.script(livingRoom("", "phone"));
    EXPECT_EQ(scene->currentPemmy(), "pemmyeatcandy");
    t.script(livingRoom("phone", "door"));
    EXPECT_EQ(scene->currentMom(), "momphonetalk");
    t.script(livingRoom("door", "grandparents"));
    EXPECT_EQ(scene->part("door")->currentFrame(), 2);
    t.script(livingRoom("grandparents", "music"));
    EXPECT_EQ(scene->currentGM(), "grannysitnormalgift");
    t.script(livingRoom("music", "prop"));
    EXPECT_EQ(t.level()->sound()->currentMusicIndex, SoundController_Step1::MUSIC_SONG1);
    t.script(livingRoom("prop", "gift"));
    EXPECT_EQ(scene->currentPemmy(), "pemmypropribbin");
    t.script(livingRoom("gift", "breakfast"));
    EXPECT_EQ(t.level()->sound()->currentMusicIndex, SoundController_Step1::MUSIC_INGAME1);
    t.script(livingRoom("breakfast", "pastry"));
    EXPECT_EQ(scene->part("gift")->currentFrame(), 3);
    t.script(livingRoom("pastry", "mom"));
    t.script(livingRoom("mom", "level up"));
    EXPECT_TRUE(t.until([&] { return !t.livingRoomScene(); }, 400));
    EXPECT_TRUE(Step1::levelup);
    t.script(livingRoom("level up", ""));
    EXPECT_TRUE(t.record().getFlag("isLevel5Done"));
    EXPECT_EQ(t.record().recentlyPlayedLevel, "Step1");
    EXPECT_EQ(t.persisted("isLevel5Played"), rt::StoreValue{true});
    EXPECT_EQ(t.persisted("recentlyPlayedLevel"), rt::StoreValue{std::string("Step1")});
    EXPECT_GT(t.record().TotalCoins, coins); // the level-up screen paid
    EXPECT_EQ(t.shell().lastScreen, "selection");
    expectNoMisses(t);
}
