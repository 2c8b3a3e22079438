/*
 * Plays the frame that the story levels share, from start card through play and pause to the
 * reward screen and out again, and checks the state word, volumes, coins and stored flags on the
 * way. Each test builds its own FrameRun, enters a level from the map and goes on by taps, back
 * keys and script lines. A change often shows only some frames after the tap that causes it, so
 * the waits between a tap and its checks belong to the test. Screens are reached through t.main(),
 * while marks such as Step2::Paused are statics of the level class.
 */
#include "frame/FrameRun.hpp"

#include "levels/frame/PauseScreen.hpp"
#include "runtime/Event.hpp"
#include "shell/LevelCatalogue.hpp"

using frame_test::FrameRun;

// One run goes through all story levels in turn, so each is entered after the one before was left
// by the back key. A volume or state word left over from one level would show in the next.
TEST(StoryFrame, EachStartCardOpensFromTheMapAndItsBackKeyLeadsBack) {
    FrameRun t;
    for (const auto& level : catalogue::levels()) {
        if (!level.story()) continue;
        const std::string& screen = level.screen;
        t.enterLevel(screen);
        ASSERT_NE(t.main(), nullptr) << screen;
        EXPECT_EQ(t.main()->GameStateG, "play") << screen;
        ASSERT_NE(t.main()->tutorial, nullptr) << screen;
        EXPECT_EQ(t.main()->tutorial->parent(), t.main()) << screen;
        EXPECT_EQ(t.musicVolume(), 90) << screen;
        EXPECT_EQ(t.soundVolume(), 80) << screen;
        t.back();
        t.waitFor("Selection");
        EXPECT_EQ(t.shell().GameState, "play") << "leaving for the map keeps the shell's word";
    }
}

// On the start card the state word is still "play", not "game". Going to the background there
// mutes the sound but attaches no pause screen, so coming back needs no tap to bring the music
// back to 90.
TEST(StoryFrame, APauseOverTheStartCardOnlySilences) {
    FrameRun t;
    t.enterLevel("Step3");
    t.script("deactivate\nframes 1");
    EXPECT_EQ(t.soundVolume(), 0);
    EXPECT_EQ(t.main()->pauseScreen->parent(), nullptr);
    EXPECT_EQ(t.main()->GameStateG, "play");
    t.script("activate\nframes 1");
    EXPECT_EQ(t.musicVolume(), 90);
}

TEST(StoryFrame, PauseAndResumeByBackKeyAndByBackground) {
    FrameRun t;
    t.enterLevel("Step2");
    t.tap("btnStart");
    t.frames(2);
    ASSERT_EQ(t.main()->GameStateG, "game");
    auto scene = t.main()->scene(0);
    // The settings panel is opened by hand on its frame 2, so that frame 1 after the pause proves
    // that pausing closed it.
    scene->settingsPanel()->gotoAndStop(2);

    // The same key does both: in "game" it pauses, in "pause" it resumes. The volumes fall to 0
    // and must return to 90 and 80.
    t.back();
    EXPECT_EQ(t.main()->GameStateG, "pause");
    EXPECT_TRUE(Step2::Paused);
    ASSERT_NE(t.main()->pausedBmp, nullptr);
    EXPECT_EQ(t.main()->pauseScreen->getChildAt(0), t.main()->pausedBmp) << "the snapshot lies lowest";
    EXPECT_EQ(scene->settingsPanel()->currentFrame(), 1) << "closed before the snapshot";
    EXPECT_EQ(t.musicVolume(), 0);
    t.back();
    EXPECT_EQ(t.main()->GameStateG, "game");
    EXPECT_FALSE(Step2::Paused);
    EXPECT_EQ(t.main()->pauseScreen->parent(), nullptr);
    EXPECT_EQ(t.musicVolume(), 90);
    EXPECT_EQ(t.soundVolume(), 80);

    // A pause made by the background differs from one on the start card: activating the game again
    // leaves it paused and mute, and it takes btnPlay to go on.
    t.script("deactivate\nframes 1");
    EXPECT_TRUE(Step2::Paused);
    t.script("activate\nframes 2");
    EXPECT_TRUE(Step2::Paused) << "still paused after the return from the background";
    EXPECT_EQ(t.musicVolume(), 0);
    t.tap("btnPlay");
    t.frames(1);
    EXPECT_FALSE(Step2::Paused);
    EXPECT_EQ(t.main()->GameStateG, "game");
    EXPECT_EQ(t.musicVolume(), 90);
}

TEST(StoryFrame, SwitchesOnThePauseScreenStaySilentUntilTheResume) {
    FrameRun t;
    t.enterLevel("Step4");
    t.tap("btnStart");
    t.frames(2);
    t.back();
    // On the pause screen s1 switches the music off. The later taps on s3 and s4 switch the
    // effects off and on again, so after the resume the music stays at 0 while the effects are
    // back at 80.
    t.tap("s1");
    t.frames(1);
    EXPECT_TRUE(t.shell().MUSIC_OFF);
    EXPECT_EQ(t.musicVolume(), 0);
    t.tap("s3");
    t.tap("s4");
    EXPECT_EQ(t.soundVolume(), 0);
    t.back();
    EXPECT_EQ(t.musicVolume(), 0) << "switched off";
    EXPECT_EQ(t.soundVolume(), 80);
}

TEST(StoryFrame, PauseScreenHomeLeadsToTheTitleScreen) {
    FrameRun t;
    t.enterLevel("Step5");
    t.tap("btnStart");
    t.frames(2);
    t.back();
    t.tap("BtnHome");
    t.waitFor("Welcome");
    EXPECT_EQ(t.shell().GameState, "menu");
}

// During play the back key would normally pause. With no scene at index 0 there is nothing to
// pause, and a single back key must lead straight to the map.
TEST(StoryFrame, ASceneThatCannotBeMadeStillLetsTheBackKeyLeadToTheMap) {
    FrameRun t({"Step3_Spinnet2"});
    t.run->setStrict(false); // a normal run logs the miss and goes on
    t.enterLevel("Step3");
    t.tap("btnStart");
    t.frames(2);
    ASSERT_EQ(t.main()->scene(0), nullptr) << "nothing could be shown";
    t.back();
    t.waitFor("Selection");
}

TEST(StoryFrame, TheFixtureScenePlaysToItsLevelEndAndTheRewardPaysOnceThoughNextAndReplayFollow) {
    FrameRun t;
    t.enterLevel("Step2");
    // The fixture's one demand: the ball to Pemmy; her happy clip ends the level.
    t.script("tap btnStart\n"
             "frames 9\n"
             "tap DGball\n"
             "tap-at 170 260\n"
             "frames 8\n"
             "wait-for levelpemmy normal 60");
    // The second tap, at 170,260, drops the ball inside pemmy1, which starts at 100,150 and is 80
    // by 120, so it reaches to 180,270.
    ASSERT_NE(t.main()->stepLevelUp, nullptr);
    EXPECT_EQ(t.main()->GameStateG, "levelUp");
    EXPECT_TRUE(Step2::Step6Played);
    // The level's number is the module's plus four: Step2 is level 6, Step3 level 7, Step4 level
    // 8.
    EXPECT_TRUE(t.record().getFlag("isLevel6Done"));
    EXPECT_EQ(t.record().recentlyPlayedLevel, "Step2");
    // On disk before the reward screen pays: a game killed here still knows the level was played.
    EXPECT_EQ(t.record().store()->persisted()["isLevel6Played"], rt::StoreValue{true});
    EXPECT_EQ(t.record().store()->persisted()["recentlyPlayedLevel"], rt::StoreValue{std::string("Step2")});
    t.back();
    EXPECT_EQ(t.main()->GameStateG, "levelUp") << "the back key does nothing here";
    // Read after the reward screen is up and before Next, so the difference of 30 is Next's
    // payment alone.
    int before = t.record().TotalCoins;
    // Next pays, then its level-up video is closed early: the paid screen stays, and Replay pays nothing.
    t.script("seconds 13\ntap btnNext\nframes 30");
    ASSERT_TRUE(t.shell().LevelupAd);
    t.script("advert close\nframes 3");
    EXPECT_EQ(t.record().TotalCoins, before + 30);
    t.tap("btnReplay");
    t.frames(2);
    EXPECT_EQ(t.record().TotalCoins, before + 30) << "level 6 pays its 30 once";
    EXPECT_EQ(t.storedCoins(), before + 30) << "written at once";
    EXPECT_EQ(t.main()->stepLevelUp, nullptr) << "the level starts again";
}

// Next pays without leaving the screen; Home then leaves it and must not pay again. With adverts
// off, Home after Next leads to the map.
TEST(StoryFrame, NextThenHomePaysOnceAndGoesToTheMapAfterAnInterstitial) {
    FrameRun t;
    t.script("ads off");
    t.enterLevel("Step2");
    t.startAndPlay();
    t.waitForThrow();
    int before = t.record().TotalCoins;
    t.tap("btnNext");
    t.tap("btnHome"); // Next keeps taps out until the coins have landed
    t.waitFor("Selection");
    EXPECT_EQ(t.record().TotalCoins, before + 30);
    EXPECT_EQ(t.shell().GameState, "play");
}

// A level with a second half ends its first half with the task-up form, which has its own Next
// button and here pays 15 instead of 30. Afterwards the game is in play again with scene 0 made
// anew, and isTaskUp stays true.
TEST(StoryFrame, TheTaskUpNextOfLevelSevenStartsTheSecondHalfAndKeepsItsMark) {
    FrameRun t;
    t.script("ads off");
    t.enterLevel("Step3");
    t.startAndPlay();
    ASSERT_NE(t.main()->stepLevelUp, nullptr);
    EXPECT_TRUE(t.main()->stepLevelUp->taskUpForm());
    t.waitForThrow();
    int before = t.record().TotalCoins;
    t.tap("btnNextTaskUp");
    t.frames(30);
    EXPECT_EQ(t.record().TotalCoins, before + 15);
    EXPECT_TRUE(Step3::isTaskUp) << "level 7 leaves it for the second half";
    EXPECT_EQ(t.main()->GameStateG, "game");
    EXPECT_NE(t.main()->scene(0), nullptr);
}

// Level 8 differs from level 7 after the same button: the mark is cleared at once, the second half
// is scene index 1, and the music changes to MUSIC_INGAME2.
TEST(StoryFrame, TheTaskUpNextOfLevelEightClearsItsMarkAndStartsSceneBWithTheSecondMusic) {
    FrameRun t;
    t.script("ads off");
    t.enterLevel("Step4");
    t.startAndPlay();
    t.waitForThrow();
    t.tap("btnNextTaskUp");
    t.frames(30);
    EXPECT_FALSE(Step4::isTaskUp);
    EXPECT_NE(t.main()->scene(1), nullptr);
    EXPECT_EQ(t.main()->sound()->currentMusicIndex, SoundController_Step4::MUSIC_INGAME2);
}

// Closing the video early must clear LevelupAd and the screen's busy mark, or the reward screen
// would stay locked. The coins were already paid, so Home adds nothing; here it leads to the title
// screen, not to the map.
TEST(StoryFrame, ALevelUpVideoEndedEarlyLeavesTheScreenPaidAndItsMarkCleared) {
    FrameRun t;
    t.enterLevel("Step2");
    t.script("seconds 13");
    t.startAndPlay();
    t.frames(40);
    t.waitForThrow();
    int before = t.record().TotalCoins;
    t.tap("btnNext");
    t.frames(30);
    ASSERT_TRUE(t.shell().LevelupAd);
    t.script("advert close\nframes 3");
    EXPECT_FALSE(t.shell().LevelupAd);
    EXPECT_EQ(t.record().TotalCoins, before + 30);
    ASSERT_NE(t.main()->stepLevelUp, nullptr);
    EXPECT_FALSE(t.main()->stepLevelUp->busy);
    t.tap("btnHome");
    t.waitFor("Welcome");
    EXPECT_EQ(t.record().TotalCoins, before + 30) << "no second payment";
}

TEST(StoryFrame, ALevelUpVideoMarkGoesWithTheRewardScreen) {
    FrameRun t;
    t.enterLevel("Step2");
    t.startAndPlay();
    t.frames(40);
    t.waitForThrow();
    // The mark is set by hand, without a video, so only the removal of the reward screen can clear
    // it.
    t.shell().LevelupAd = true; // a level-up video asked for and not over
    t.tap("btnHome");
    t.frames(30);
    t.waitFor("Welcome");
    EXPECT_FALSE(t.shell().LevelupAd) << "a later plain video pays";
}

// The shell's switch is set before the level is entered and must be copied into the level's own
// static. Changes made inside the level go back to the shell and outlast it.
TEST(StoryFrame, SwitchesAreCarriedIntoALevelAndBackOut) {
    FrameRun t;
    t.shell().MUSIC_OFF = true;
    t.enterLevel("Step1");
    EXPECT_TRUE(Step1::musicOff);
    EXPECT_EQ(t.musicVolume(), 0);
    EXPECT_EQ(t.soundVolume(), 80);
    t.tap("btnSetting");
    t.tap("s2");
    EXPECT_FALSE(t.shell().MUSIC_OFF);
    // Switching the music on from the settings panel gives 70, not the 90 of a start card or a
    // resume.
    EXPECT_EQ(t.musicVolume(), 70);
    t.tap("s3");
    EXPECT_TRUE(t.shell().SOUND_OFF);
    // This BtnHome is the settings panel's and leads to the map; the pause screen's button of the
    // same name leads to the title screen.
    t.tap("BtnHome");
    t.waitFor("Selection");
    EXPECT_TRUE(t.shell().SOUND_OFF);
    EXPECT_FALSE(t.shell().MUSIC_OFF);
}

TEST(StoryFrame, AnObjectVideoCreditsItsRewardWithAForcedWrite) {
    FrameRun t;
    t.enterLevel("Step2");
    t.tap("btnStart");
    t.frames(2);
    int before = t.record().TotalCoins;
    // Stands in for a watched video: isObjVideoAd says that a thing in the scene was the reason,
    // and the scene's str names the thing. afterWatchAd credits it from these two and takes the
    // flag back.
    t.record().isObjVideoAd = true;
    auto scene = std::dynamic_pointer_cast<StoryScene>(t.main()->scene(0));
    scene->str = "grannyjuice";
    t.main()->afterWatchAd();
    EXPECT_TRUE(t.record().isFree_grannyjuice);
    EXPECT_FALSE(t.record().isObjVideoAd);
    EXPECT_EQ(t.record().TotalCoins, before + 10);
    EXPECT_EQ(Step2::addedCoin, "10");
    // No frame runs between the call and this check, so the coins must be stored inside
    // afterWatchAd itself.
    EXPECT_EQ(t.storedCoins(), before + 10);
}
