#include "frame/FrameFixture.hpp"
#include "support/TestRun.hpp"

#include "levels/level6/SoundController_Step2.hpp"
#include "runtime/SilentSound.hpp"
#include "runtime/Stage.hpp"
#include "runtime/Tween.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using frame_test::FixtureScene;
using testing_support::TestRun;

namespace {

// A fixture scene on the stage, started, with the level-6 sound table behind it.
struct SceneRun {
    explicit SceneRun(int threshold = 60) : t(frame_test::fixtureLibrary(), "fixture") {
        auto backend = std::make_unique<rt::SilentSoundBackend>();
        sound = backend.get();
        t.run.setSoundBackend(std::move(backend));
        frame_test::addModuleLibrary(t.run, "Step2");
        statics.screenName = "Step2";
        statics.ids = frameSoundsOf<SoundController_Step2>();
        statics.soundController = std::make_shared<SoundController_Step2>();
        statics.soundController->setSoundVolume(80);
        scene = rt::make<FixtureScene>(statics, threshold);
        t.run.stage().addChild(scene);
        scene->init();
    }
    void frames(int n) { t.frames(n); }
    // Frame steps until Pemmy's first demand stands open (the 3rd step asks, 2 frames after the
    // 3rd delay step it opens).
    void openFirstDemand() { frames(8); }
    // A press (and release) at a stage point, handled in the next tick.
    void pressAt(double x, double y) {
        t.run.queuePointer(rt::Runtime::PointerKind::Move, x, y);
        t.run.queuePointer(rt::Runtime::PointerKind::Down, x, y);
        t.run.queuePointer(rt::Runtime::PointerKind::Up, x, y);
        t.run.tickFrame();
    }
    rt::Point centreOf(const std::string& path) {
        auto o = scene->getByPath(path);
        auto b = o->getBounds();
        return {b->x + b->width / 2, b->y + b->height / 2};
    }
    void press(const std::string& path) {
        auto p = centreOf(path);
        pressAt(p.x, p.y);
    }
    int played(const std::string& asset) {
        int n = 0;
        for (const auto& e : sound->takeLog())
            if (e.event == "play" && e.sound == asset) ++n;
        return n;
    }
    std::string pemmy() { return scene->character("pemmy").label; }

    TestRun t;
    rt::SilentSoundBackend* sound = nullptr;
    StoryStatics statics;
    std::shared_ptr<FixtureScene> scene;
};

} // namespace

TEST(StoryScene, FirstDemandComesOnTheCountedStepAndGatedFramesDoNotCount) {
    SceneRun r;
    r.frames(2);
    EXPECT_EQ(r.scene->firstDemands, 0);
    r.statics.Paused = true;
    r.frames(3);
    r.statics.Paused = false;
    r.statics.levelup = true;
    r.frames(2);
    r.statics.levelup = false;
    EXPECT_EQ(r.scene->firstDemands, 0);
    r.frames(1);
    EXPECT_EQ(r.scene->firstDemands, 1);
    r.frames(20);
    EXPECT_EQ(r.scene->firstDemands, 1) << "asked once per scene";
}

TEST(StoryScene, BubbleGrowsOnTheThirdStepAfterItIsAskedAndOpensTwoFramesLater) {
    SceneRun r;
    r.frames(3); // the third step asks
    ASSERT_EQ(r.scene->demands().clip(Bubble::Pemmy)->parent(), r.scene.get());
    EXPECT_DOUBLE_EQ(r.scene->demands().clip(Bubble::Pemmy)->x, 150);
    r.frames(2);
    EXPECT_EQ(r.scene->demands().clip(Bubble::Pemmy)->currentFrame(), 1);
    r.frames(1); // third delay step: frame 2 shows
    EXPECT_TRUE(r.scene->demands().clip(Bubble::Pemmy)->visible);
    EXPECT_EQ(r.scene->demands().clip(Bubble::Pemmy)->currentFrame(), 2);
    r.frames(1);
    EXPECT_FALSE(r.scene->demands().isOpen(Bubble::Pemmy));
    r.frames(1);
    EXPECT_TRUE(r.scene->demands().isOpen(Bubble::Pemmy));
    EXPECT_EQ(r.scene->demands().label(Bubble::Pemmy), "h_ball");
    EXPECT_EQ(r.scene->part("hand")->currentFrame(), 2) << "the hand points once the demand opens";

    // Asking again while open keeps it open and shows the new label at once.
    r.scene->demands().show(Bubble::Pemmy, "h_hug");
    EXPECT_EQ(r.scene->demands().label(Bubble::Pemmy), "h_hug");
    EXPECT_TRUE(r.scene->demands().isOpen(Bubble::Pemmy));

    r.scene->demands().close(Bubble::Pemmy);
    EXPECT_EQ(r.scene->demands().clip(Bubble::Pemmy)->parent(), nullptr);
    EXPECT_FALSE(r.scene->demands().isOpen(Bubble::Pemmy));
    EXPECT_EQ(r.scene->part("hand")->currentFrame(), 1);
}

TEST(StoryScene, AWishAskedTakenUpOrMetKeepsTheBooksOfWhoeverItSpeaksFor) {
    SceneRun r;
    auto& d = r.scene->demands();
    auto& w = r.scene->waits();
    d.setWaiter([](Bubble which, bool) -> std::string { return which == Bubble::Pemmy ? "H" : "M"; });
    // Asked: Mom waits from now, before her bubble has grown, her count from 0.
    w.frames("M") = 9;
    d.ask(Bubble::Other, "h_jug");
    EXPECT_TRUE(w.isOpen("M"));
    EXPECT_EQ(w.framesOf("M"), 0);
    EXPECT_FALSE(d.isOpen(Bubble::Other));
    r.frames(5);
    ASSERT_TRUE(d.atEnd(Bubble::Other, "h_jug"));
    // Met: the bubble goes and her count starts again (a plain close keeps it).
    w.frames("M") = 9;
    d.meet(Bubble::Other);
    EXPECT_EQ(d.clip(Bubble::Other)->parent(), nullptr);
    EXPECT_FALSE(w.isOpen("M"));
    EXPECT_EQ(w.framesOf("M"), 0);
    // Taken up: Pemmy's bubble hides where it is and she waits no more.
    r.openFirstDemand();
    ASSERT_TRUE(w.isOpen("H"));
    d.takeUp(Bubble::Pemmy);
    EXPECT_FALSE(d.clip(Bubble::Pemmy)->visible);
    EXPECT_EQ(d.clip(Bubble::Pemmy)->parent(), r.scene.get());
    EXPECT_FALSE(w.isOpen("H"));
}

TEST(StoryScene, MoodLadderStepsOnTheCountedFrameSteps) {
    struct Case {
        int threshold;
        std::vector<std::pair<int, std::string>> steps; // frame step after opening -> posture
    };
    for (const auto& c : {Case{60, {{60, "pemmynormal"}, {61, "pemmywatch"}, {120, "pemmywatch"}, {121, "pemmytense"},
                                    {181, "pemmysobbing"}, {241, "pemmytense"}, {301, "pemmysobbing"}}},
                          Case{50, {{51, "pemmywatch"}, {101, "pemmytense"}, {151, "pemmysobbing"}}}}) {
        SceneRun r(c.threshold);
        r.openFirstDemand();
        ASSERT_TRUE(r.scene->demands().isOpen(Bubble::Pemmy));
        int at = 0;
        for (const auto& [step, posture] : c.steps) {
            r.frames(step - at);
            at = step;
            EXPECT_EQ(r.pemmy(), posture) << "threshold " << c.threshold << ", step " << step;
        }
    }
}

TEST(StoryScene, LadderStepsPlayTheirSoundsAndTheLoopStepStopsTheSobWhenItsPostureGoes) {
    SceneRun r;
    r.openFirstDemand();
    r.sound->takeLog();
    r.frames(61);
    EXPECT_EQ(r.played("WatchSound_Step2"), 1);
    r.frames(120);
    EXPECT_EQ(r.pemmy(), "pemmysobbing");
    EXPECT_EQ(r.played("SobSound_Step2"), 1);
    r.scene->addNew("pemmy", "pemmynormal");
    r.frames(1);
    bool stopped = false;
    for (const auto& e : r.sound->takeLog()) stopped = stopped || (e.event == "stop" && e.sound == "SobSound_Step2");
    EXPECT_TRUE(stopped);
}

TEST(StoryScene, AGrownUpTurnsTenseOnceAndStays) {
    SceneRun r;
    r.frames(3);
    r.scene->demands().show(Bubble::Other, "h_jug");
    r.frames(5);
    ASSERT_TRUE(r.scene->demands().isOpen(Bubble::Other));
    r.scene->shown.clear();
    r.frames(60);
    EXPECT_EQ(r.scene->character("mom").label, "momnormal");
    r.frames(1);
    EXPECT_EQ(r.scene->character("mom").label, "momtense");
    r.frames(400);
    EXPECT_EQ(std::count(r.scene->shown.begin(), r.scene->shown.end(), "mom:momtense"), 1);
}

// A grown-up's tense step plays the key her scene gives her, a miss's step as well; without one she
// turns tense in silence, and a key the scene does not know fails a strict run by its name.
TEST(StoryScene, AGrownUpsTenseStepPlaysTheKeyHerSceneGivesHer) {
    using Ids = SoundController_Step2;
    struct Case {
        const char* key;
        bool miss;
        int granny; // times her sound plays
    };
    for (const auto& c : {Case{"", false, 0}, Case{"granny_no", false, 1}, Case{"granny_no", true, 1},
                          Case{"sigh", false, 0}}) {
        SCOPED_TRACE(std::string(c.key) + (c.miss ? " at a miss" : " at a step"));
        SceneRun r;
        MoodSounds mom;
        mom.tenseKey = c.key;
        if (*c.key) r.scene->giveMoodSounds("mom", mom, "granny_no", Ids::SOUND_GRANNY_NO);
        r.frames(3);
        r.scene->demands().show(Bubble::Other, "h_jug");
        r.frames(5);
        r.sound->takeLog();
        try {
            if (c.miss) r.scene->moods().stepNow("mom", MoodKind::GrownUp);
            else r.frames(61);
            EXPECT_NE(c.key, std::string("sigh")) << "an unknown key plays nothing unnoticed";
        } catch (const rt::AssetMiss& e) {
            EXPECT_EQ(e.what(), std::string(R"(asset miss: sound key FixtureScene "sigh")"));
        }
        EXPECT_EQ(r.scene->character("mom").label, "momtense");
        EXPECT_EQ(r.played("GrannyNoSound_Step2"), c.granny);
    }
}

TEST(StoryScene, AMissFliesBackInPointFourSecondsWithOneSoundAndOneMoodStep) {
    SceneRun r;
    r.openFirstDemand();
    auto ball = r.scene->part("DGball");
    double sourceX = ball->x, sourceY = ball->y;
    r.press("DGball");
    ASSERT_EQ(r.scene->carrying().imageName(), "dragball");
    EXPECT_EQ(ball->currentFrame(), 2) << "the source shows its place empty";
    EXPECT_EQ(r.scene->part("hand")->currentFrame(), 3);
    r.sound->takeLog();

    r.pressAt(750, 250); // nothing there: a miss
    EXPECT_TRUE(r.scene->carrying().flying());
    EXPECT_EQ(r.pemmy(), "pemmytense") << "one step at once";
    int drops = 0;
    for (const auto& e : r.sound->takeLog()) drops += e.event == "play" && e.sound == "DropSound_Step2";
    EXPECT_EQ(drops, 1);

    r.scene->taps.clear();
    r.press("DGspoon"); // presses wait during the flight
    EXPECT_EQ(r.scene->carrying().imageName(), "dragball");
    EXPECT_TRUE(r.scene->taps.empty()) << ::testing::PrintToString(r.scene->taps);
    // The miss tick and the press tick are two of the flight's frames.
    r.frames(6);
    ASSERT_TRUE(r.scene->carrying().flying()) << "0.33 s in";
    EXPECT_GT(r.scene->carrying().proxy()->x, sourceX);
    r.frames(1);
    EXPECT_TRUE(r.scene->carrying().flying()) << "0.375 s in";
    r.frames(1);
    EXPECT_FALSE(r.scene->carrying().flying()) << "0.4 s reached";
    EXPECT_EQ(r.scene->carrying().proxy(), nullptr);
    EXPECT_EQ(ball->currentFrame(), 1) << "the thing is back";
    EXPECT_TRUE(ball->mouseEnabled);
    EXPECT_DOUBLE_EQ(r.scene->part("Dobject")->x, -700);
    EXPECT_DOUBLE_EQ(r.scene->part("Dobject")->y, sourceY);
    EXPECT_EQ(r.scene->carrying().source(), nullptr);
    EXPECT_EQ(r.pemmy(), "pemmytense");
}

TEST(StoryScene, ADropThatCompletesGoesOnToTheTapActions) {
    SceneRun r;
    r.openFirstDemand();
    r.press("DGball");
    ASSERT_NE(r.scene->carrying().proxy(), nullptr);
    EXPECT_EQ(r.scene->taps, std::vector<std::string>{"DGball"}) << "a pick-up press runs the tap actions first";
    r.scene->taps.clear();
    r.pressAt(170, 260); // on Pemmy's holder, beside her clip
    EXPECT_EQ(r.scene->carrying().proxy(), nullptr);
    EXPECT_EQ(r.scene->carrying().imageName(), "null");
    EXPECT_FALSE(r.scene->demands().isOpen(Bubble::Pemmy));
    EXPECT_EQ(r.pemmy(), "pemmyhappy");
    EXPECT_EQ(r.scene->taps, std::vector<std::string>{"pemmy1"});
    EXPECT_EQ(r.scene->part("DGball")->currentFrame(), 2) << "a hit leaves the source empty";
}

TEST(StoryScene, ADropHoldsWhenTheCarriedThingOverlapsTheTargetThoughTheFingerIsBeside) {
    SceneRun r;
    r.openFirstDemand();
    r.press("DGball");
    ASSERT_NE(r.scene->carrying().proxy(), nullptr);
    // Pemmy's holder spans x 100-180; the 40-wide ball centred on a finger at x 195 reaches 175.
    r.pressAt(195, 200);
    EXPECT_EQ(r.scene->carrying().proxy(), nullptr) << "the ball over Pemmy is a hit";
    EXPECT_FALSE(r.scene->carrying().flying());
    EXPECT_EQ(r.pemmy(), "pemmyhappy");
}

TEST(StoryScene, ADropMissesWhenTheCarriedThingIsClearOfTheTarget) {
    SceneRun r;
    r.openFirstDemand();
    r.press("DGball");
    r.pressAt(225, 200); // the ball reaches only x 205
    EXPECT_TRUE(r.scene->carrying().flying());
}

TEST(StoryScene, PressesOnIgnoredNamesStillDropButStartNothing) {
    SceneRun r;
    r.openFirstDemand();
    r.scene->part("DGspoon")->setName("instance99");
    r.press("instance99");
    EXPECT_EQ(r.scene->carrying().proxy(), nullptr) << "no pick-up from an ignored name";
    EXPECT_TRUE(r.scene->taps.empty());
}

TEST(StoryScene, TheLevelEndLockPutsACarriedThingBackAndEndsAfterItsCount) {
    SceneRun r;
    r.openFirstDemand();
    auto ball = r.scene->part("DGball");
    r.press("DGball");
    ASSERT_EQ(ball->currentFrame(), 2);
    r.scene->taps.clear();
    r.scene->finalShown = true;
    r.frames(1);
    EXPECT_TRUE(r.scene->ending().running());
    EXPECT_EQ(r.scene->carrying().proxy(), nullptr);
    EXPECT_FALSE(r.scene->part("Dobject")->visible);
    EXPECT_EQ(ball->currentFrame(), 1);
    EXPECT_FALSE(r.scene->demands().clip(Bubble::Pemmy)->visible);
    r.press("DGball");
    EXPECT_EQ(r.scene->carrying().proxy(), nullptr) << "nothing more is picked up";
    EXPECT_EQ(r.scene->taps, std::vector<std::string>{"DGball"}) << "tap actions still answer";
    EXPECT_FALSE(r.statics.levelup);
    r.frames(2);
    EXPECT_EQ(r.scene->ending().frames(), 4);
    r.frames(1);
    EXPECT_TRUE(r.statics.levelup);
    EXPECT_TRUE(r.statics.levelDone == false) << "saving needs the main class";
}

TEST(StoryScene, CountdownsRunWhilePausedAndShareTheirCounter) {
    SceneRun r;
    int done = 0;
    r.statics.Paused = true;
    r.scene->countdowns().add(r.scene->counts.onenterCount, 30, [&] { ++done; });
    r.frames(29);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(r.scene->counts.onenterCount, 29);
    r.frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(r.scene->counts.onenterCount, 0);
    EXPECT_EQ(r.scene->firstDemandWait().frames(), 0) << "the frame step stood still";
    r.frames(60);
    EXPECT_EQ(done, 1) << "one shot";
}

TEST(StoryScene, CountdownsAndTheReturnFlightEndWithTheScene) {
    SceneRun r;
    r.openFirstDemand();
    int done = 0;
    r.scene->countdowns().add(r.scene->counts.onenterCount, 5, [&] { ++done; });
    r.press("DGball");
    r.pressAt(750, 250);
    ASSERT_TRUE(r.scene->carrying().flying());
    std::weak_ptr<FixtureScene> gone = r.scene;
    r.scene->removeListeners();
    r.t.run.stage().removeChild(r.scene);
    r.scene.reset();
    EXPECT_TRUE(gone.expired()) << "nothing the scene started keeps it alive";
    r.frames(30);
    EXPECT_EQ(done, 0);
}

TEST(StoryScene, RemovedListenersFreezeTheSceneButNotItsCountdowns) {
    SceneRun r;
    int done = 0;
    r.scene->countdowns().add(r.scene->counts.clapCount, 3, [&] { ++done; });
    auto clip = r.scene->clip("pemmynormal");
    ASSERT_TRUE(clip->isPlaying());
    r.scene->removeListeners();
    EXPECT_FALSE(clip->isPlaying());
    r.frames(5);
    EXPECT_EQ(r.scene->firstDemands, 0);
    EXPECT_EQ(done, 1);
    r.press("DGball");
    EXPECT_EQ(r.scene->carrying().proxy(), nullptr);
}

TEST(StoryScene, TheJugIsTakenOnlyWhenNothingIsCarried) {
    SceneRun r;
    r.frames(3);
    r.scene->demands().show(Bubble::Other, "h_jug");
    r.frames(5);
    ASSERT_TRUE(r.scene->demands().atEnd(Bubble::Other, "h_jug"));
    auto jug = r.scene->part("fridge.DGjug");

    r.press("DGspoon");
    ASSERT_EQ(r.scene->carrying().imageName(), "dragspoon");
    r.press("fridge.DGjug");
    EXPECT_EQ(r.scene->carrying().imageName(), "dragspoon") << "the spoon stays on the finger, the jug stays put";
    EXPECT_EQ(jug->currentFrame(), 1);
    EXPECT_EQ(r.scene->part("Dobject")->getChildByName("dragjug"), nullptr);
    EXPECT_EQ(r.scene->carrying().source(), r.scene->part("DGspoon"));
}

TEST(StoryScene, TheJugIsTakenFromTheFridgeWithNothingCarried) {
    SceneRun r;
    r.frames(3);
    r.scene->demands().show(Bubble::Other, "h_jug");
    r.frames(5);
    auto jug = r.scene->part("fridge.DGjug");
    r.press("fridge.DGjug");
    EXPECT_EQ(r.scene->carrying().imageName(), "dragjug");
    EXPECT_EQ(r.scene->carrying().source(), jug);
    EXPECT_EQ(jug->currentFrame(), 2);
    EXPECT_EQ(r.scene->part("hand")->currentFrame(), 8);
}

TEST(StoryScene, SettingsPanelOpensOnlyWhileNothingIsCarriedAndItsPressIsADrop) {
    SceneRun r;
    r.openFirstDemand();
    auto panel = r.scene->settingsPanel();
    r.press("DGball");
    r.press("btnSetting");
    EXPECT_EQ(panel->currentFrame(), 1);
    EXPECT_TRUE(r.scene->carrying().flying()) << "the press was a missed drop";
    r.frames(10);
    r.press("btnSetting");
    EXPECT_EQ(panel->currentFrame(), 2);
    r.press("DGball"); // closes the panel and picks up with the same press
    EXPECT_EQ(panel->currentFrame(), 1);
    EXPECT_EQ(r.scene->carrying().imageName(), "dragball");
}

TEST(StoryScene, PlayEffectsPlaysByKeyIsSilentForEmptyKeysAndMissesUnknownOnes) {
    SceneRun r;
    r.sound->takeLog();
    r.scene->playEffects("cry");
    EXPECT_TRUE(r.sound->takeLog().empty());
    // A key the scene does not know is a miss naming it: an error when strict, else silent.
    r.t.run.setStrict(true);
    try {
        r.scene->playEffects("nothing");
        ADD_FAILURE() << "no miss";
    } catch (const rt::AssetMiss& miss) {
        EXPECT_STREQ(miss.what(), "asset miss: sound key FixtureScene \"nothing\"");
    }
    r.t.run.setStrict(false);
    r.scene->playEffects("nothing");
    EXPECT_TRUE(r.sound->takeLog().empty());
    r.scene->playEffects("tense");
    EXPECT_EQ(r.played("TensedSound_Step2"), 1);
}
