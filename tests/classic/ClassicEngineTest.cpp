// The classic level engine on level 1: request order, bubbles, mood ladders, drop tests and the
// return flight, pause and resume, the level clock, and the release of what a handler removed.
#include "classic/ClassicRun.hpp"

#include "levels/frame/PauseScreen.hpp"
#include "runtime/Adverts.hpp"
#include "runtime/Stage.hpp"
#include "runtime/Tween.hpp"
#include "shell/SoundController.hpp"

using classic_test::ClassicRun;

using SC = SoundController_StudiolaN;

namespace {

// Level 1 just started: Pemmy beside the bath asks to be carried in.
struct Level1 : ClassicRun {
    Level1() {
        play(classic_test::level1, "", "into the bath");
        waitFor('H', "h_baby1", 100);
    }
    Step1_StudiolaN& l() { return *level1(); }
    // Pemmy in the bath with her hair open; Mom's first task (drawn with `draw`) is up.
    void toMomsFirstTask(const std::string& draw) {
        script("tap baby1\ntap hitBaby2");
        waitFor('H', "h_openHair", 100);
        script("random " + draw + "\ntap baby2.head1");
        waitFor('M', draw == "0" ? "m_water1" : "m_Dlighter", 100);
    }
    bool played(int id) { return classic_test::played(takeSounds(), id); }
};

} // namespace

TEST(ClassicEngine, PemmysLadderWithHerRequestOpenAndWithNone) {
    Level1 t;
    // Her request is open: normal, watch, tense, sob, tense, sob, one step each 60 frames.
    EXPECT_EQ(t.l().waits().framesOf("H"), 0);
    t.frames(60);
    EXPECT_EQ(t.label("baby1"), "normal");
    for (const char* mood : {"watch", "tense", "sob", "tense", "sob"}) {
        bool eases = t.label("baby1") == "sob";
        t.takeSounds();
        t.frames(mood == std::string("watch") ? 1 : 60);
        EXPECT_EQ(t.label("baby1"), mood);
        if (!eases) continue;
        // Easing back to tense, the sob stops before the tense sound starts.
        using classic_test::soundName;
        std::vector<std::string> heard;
        for (auto& e : t.takeSounds())
            if ((e.event == "stop" && e.sound == soundName(SC::SOUND_SOB)) ||
                (e.event == "play" && e.sound == soundName(SC::SOUND_TENSE)))
                heard.push_back(e.event);
        ASSERT_GE(heard.size(), 2u);
        EXPECT_EQ(heard[heard.size() - 2], "stop");
        EXPECT_EQ(heard.back(), "play");
    }
    // In the bath with no request of hers open, she only glances: normal and watch in turn.
    t.script("tap baby1\ntap hitBaby2");
    t.waitFor('H', "h_openHair", 100);
    t.script("random 0\ntap baby2.head1");
    EXPECT_FALSE(t.l().waits().isOpen("H"));
    EXPECT_EQ(t.label("baby2"), "normal");
    t.frames(61);
    EXPECT_EQ(t.label("baby2"), "watch");
    t.frames(60);
    EXPECT_EQ(t.label("baby2"), "normal");
    // Mom waits for her task: from normal to tense once, then she stays.
    EXPECT_TRUE(t.l().waits().isOpen("M"));
    t.frames(180);
    EXPECT_EQ(t.label("mom1"), "tense");
}

TEST(ClassicEngine, PemmysFamiliesByFramesClimbWithOrWithoutAWatch) {
    struct Case {
        const char* start;
        std::vector<std::string> steps; // one each 60 frames while her request is open
    };
    for (const auto& c : {Case{"normal_crown", {"watch_crown", "tense_crown", "sob_crown", "tense_crown"}},
                          Case{"normal_crownH", {"tense_crownH", "sob_crownH", "tense_crownH"}},
                          Case{"normal_doll", {"tense_doll", "sob_doll", "tense_doll"}}}) {
        Level1 t;
        t.script("tap baby1\ntap hitBaby2");
        t.waitFor('H', "h_openHair", 100);
        ASSERT_TRUE(t.l().waits().isOpen("H"));
        t.l().clip("baby2")->gotoAndStop(c.start);
        t.l().waits().restart("H");
        bool first = true;
        for (const auto& mood : c.steps) {
            t.frames(first ? 61 : 60);
            first = false;
            EXPECT_EQ(t.label("baby2"), mood) << "from " << c.start;
        }
    }
}

TEST(ClassicEngine, ABubbleOpensThreeFramesAfterItsRequestAndActsTwoLater) {
    Level1 t;
    t.script("tap baby1\ntap hitBaby2");
    auto& l = t.l();
    EXPECT_EQ(l.nextAction, "h_openHair");
    EXPECT_TRUE(l.demands().pending(Bubble::Pemmy));
    // The tap's own frame was the first of the three.
    t.frames(1);
    EXPECT_EQ(l.bubble('H')->currentFrame(), 1);
    t.frames(1);
    EXPECT_NE(l.bubble('H')->currentFrame(), 1);
    EXPECT_EQ(t.label("hintH.hint"), "h_openHair");
    t.frames(1);
    EXPECT_TRUE(l.canAct('H'));
    EXPECT_TRUE(l.waits().isOpen("H"));
    EXPECT_EQ(t.label("hand"), "head");
}

TEST(ClassicEngine, APickUpCountsOnlyWhileItsBubbleActs) {
    Level1 t;
    t.script("tap baby1\ntap hitBaby2");
    // The hair request is asked for but its bubble has not opened yet.
    t.script("tap baby2");
    EXPECT_EQ(t.l().nextAction, "h_openHair");
    EXPECT_FALSE(t.level()->getByPath("clip")->visible);
}

TEST(ClassicEngine, AMissedReturningDropFliesHomeAndUpsetsTheWaitingMom) {
    Level1 t;
    t.toMomsFirstTask("0.9");
    auto& l = t.l();
    t.script("tap lighter");
    ASSERT_EQ(l.carrying().proxyName(), "Dlighter");
    EXPECT_FALSE(l.getByPath("lighter")->visible);
    EXPECT_EQ(t.label("hand"), "drop_lighter");
    t.takeSounds();
    // Just outside the candle's drop box: a miss.
    auto box = *l.getByPath("hitCandle")->getBounds();
    t.script("tap-at " + std::to_string(box.x - 2) + " " + std::to_string(box.y + box.height / 2));
    EXPECT_TRUE(l.carrying().flying());
    EXPECT_TRUE(t.played(SC::SOUND_DROP));
    EXPECT_EQ(t.label("mom1"), "tense");
    EXPECT_LE(l.waits().framesOf("M"), 1);
    // A tap during the flight is ignored, whatever it hits.
    t.script("tap hitCandle");
    EXPECT_EQ(l.carrying().proxyName(), "Dlighter");
    t.frames(12);
    EXPECT_FALSE(l.carrying().flying());
    EXPECT_EQ(l.carrying().proxyName(), "");
    EXPECT_TRUE(l.getByPath("lighter")->visible);
    EXPECT_EQ(t.label("hand"), "pick_lighter");
    // Inside the box, at its very edge: a hit.
    t.script("tap lighter\ntap-at " + std::to_string(box.x + 1) + " " + std::to_string(box.y + 1));
    EXPECT_EQ(l.carrying().proxyName(), "");
    EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(l.getByPath("candle"))->currentFrame(), 2);
}

TEST(ClassicEngine, AStayingProxyStaysOnTheFingerWithNoSoundAndNoMoodStep) {
    Level1 t;
    auto& l = t.l();
    t.script("tap baby1");
    ASSERT_EQ(l.carrying().proxyName(), "Dbaby");
    EXPECT_FALSE(l.posH1);
    EXPECT_EQ(l.bubble('H')->currentFrame(), 1);
    t.takeSounds();
    t.script("tap-at 600 450");
    EXPECT_EQ(l.carrying().proxyName(), "Dbaby");
    EXPECT_FALSE(l.carrying().flying());
    EXPECT_FALSE(t.played(SC::SOUND_DROP));
    t.script("tap hitBaby2");
    EXPECT_EQ(l.carrying().proxyName(), "");
    EXPECT_TRUE(l.posH2);
    EXPECT_EQ(l.currentBaby->name(), "baby2");
}

TEST(ClassicEngine, PauseFreezesTheLevelAndResumeGoesOn) {
    Level1 t;
    auto& l = t.l();
    t.frames(10);
    int waited = l.waits().framesOf("H");
    t.script("back");
    EXPECT_EQ(StudiolaN::GameState, "pause");
    EXPECT_TRUE(StudiolaN::Paused);
    EXPECT_TRUE(t.module()->pauseScreen->parent());
    EXPECT_EQ(StudiolaN::soundController->_musicTransform.volume, 0);
    t.frames(100);
    EXPECT_EQ(l.waits().framesOf("H"), waited);
    EXPECT_EQ(l.getByPath("bigHand")->x, -500);
    // A tap on the level beneath the pause screen does nothing.
    t.script("tap-at 400 450");
    EXPECT_EQ(l.carrying().proxyName(), "");
    t.script("tap btnPlay");
    EXPECT_EQ(StudiolaN::GameState, "game");
    EXPECT_FALSE(StudiolaN::Paused);
    EXPECT_FALSE(t.module()->pauseScreen->parent());
    EXPECT_DOUBLE_EQ(StudiolaN::soundController->_musicTransform.volume, 0.9);
    t.frames(5);
    EXPECT_NEAR(l.waits().framesOf("H"), waited + 5, 1);
    // The back key pauses and resumes alike.
    t.script("back\nback");
    EXPECT_EQ(StudiolaN::GameState, "game");
    EXPECT_FALSE(StudiolaN::Paused);
}

TEST(ClassicEngine, TheClockRunningOutWhileCarryingGivesTheThingBack) {
    Level1 t;
    t.toMomsFirstTask("0.9");
    auto& l = t.l();
    // Level 1 keeps no clock: give it one that runs out in a second.
    l.config.clockCounts = true;
    l.clock().setLeft(1);
    t.script("tap lighter");
    ASSERT_EQ(l.carrying().proxyName(), "Dlighter");
    t.frames(25);
    EXPECT_EQ(l.clock().secondsLeft(), 0);
    EXPECT_EQ(l.carrying().proxyName(), "");
    EXPECT_TRUE(l.canPick);
    EXPECT_TRUE(l.getByPath("lighter")->visible);
    EXPECT_TRUE(l.getByPath("lighter")->mouseEnabled);
    // The request can still be met, and the level goes on.
    t.script("tap lighter\ntap hitCandle");
    EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(l.getByPath("candle"))->currentFrame(), 2);
    t.waitFor('M', "m_water1", 300);
    t.script("tap baby2.water1");
    EXPECT_EQ(l.nextAction, "h_baby2");
}

TEST(ClassicEngine, TheClockRunningOutWhileCarryingPemmyPutsHerBack) {
    Level1 t;
    auto& l = t.l();
    l.config.clockCounts = true;
    l.clock().setLeft(1);
    t.script("tap baby1");
    t.frames(25);
    EXPECT_EQ(l.carrying().proxyName(), "");
    EXPECT_TRUE(l.posH1);
    EXPECT_TRUE(l.getByPath("baby1")->visible);
    // Her bubble asks again, and she can be carried into the bath.
    t.waitFor('H', "h_baby1", 20);
    t.script("tap baby1\ntap hitBaby2");
    EXPECT_TRUE(l.posH2);
    EXPECT_EQ(l.nextAction, "h_openHair");
}

TEST(ClassicEngine, HomeInALevelReleasesItAfterTheTapAndNothingOfItListensAgain) {
    Level1 t;
    std::weak_ptr<rt::DisplayObject> level = t.level()->shared_from_this();
    t.script("tap btnSetting\ntap BtnHome");
    EXPECT_EQ(t.shell().lastScreen, "selection");
    t.frames(2);
    EXPECT_TRUE(level.expired());
    EXPECT_FALSE(t.run->stage().hasEventListener(rt::MouseEvent::MOUSE_MOVE));
    EXPECT_TRUE(t.run->misses().empty());
}

TEST(ClassicEngine, TheLevelEndReleasesTheLevelAfterItsFrame) {
    ClassicRun t;
    t.play(classic_test::level1, "", "level up");
    auto* l = t.level();
    ASSERT_TRUE(l);
    std::weak_ptr<rt::DisplayObject> weak = l->shared_from_this();
    t.script("wait-for btnNext 900");
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(StudiolaN::isLevelUp);
}

// Something taken up in the happy wait before the level-up screen is put down with the level's end,
// and nothing more is taken up.
TEST(ClassicEngine, TheLevelEndPutsDownWhatIsCarriedAndTakesNoMore) {
    ClassicRun t;
    t.play("level2_playthrough.script", "", "level up");
    auto* l = t.level();
    ASSERT_TRUE(l);
    auto level = std::static_pointer_cast<LevelEngine_StudiolaN>(l->shared_from_this());
    for (int i = 0; i < 30 && l->labelOf(l->config.lastHolder) != "end_laugh"; ++i) t.frames(1);
    ASSERT_EQ(l->labelOf(l->config.lastHolder), "end_laugh") << "her last laugh starts the happy wait";
    // The last drop leaves nothing to take: the soap is asked for again.
    l->ask('H', "h_Dsoap");
    l->posH1 = true;
    t.waitFor('H', "h_Dsoap", 10);
    t.script("tap soap");
    ASSERT_EQ(l->carrying().proxyName(), "Dsoap");
    ASSERT_FALSE(StudiolaN::isLevelUp) << "still in the happy wait";
    t.script("wait-for btnNext 900");
    EXPECT_TRUE(StudiolaN::isLevelUp);
    EXPECT_EQ(level->carrying().proxyName(), "");
    EXPECT_FALSE(level->canPick);
}

TEST(ClassicEngine, StartOnTheIntroCardReleasesTheCard) {
    ClassicRun t;
    t.play(classic_test::level1, "", "intro card");
    t.script("wait-for btnStart 400");
    std::weak_ptr<StoryScreen> card = t.module()->tutorial;
    ASSERT_FALSE(card.expired());
    t.script("tap btnStart");
    EXPECT_TRUE(card.expired());
    EXPECT_TRUE(t.level1());
    EXPECT_EQ(StudiolaN::GameState, "game");
}

TEST(ClassicEngine, Level2StillFinishesWhenItsClockRunsOutWhileTheSpongeIsCarried) {
    ClassicRun t;
    const std::string file = "level2_playthrough.script";
    t.play(file, "", "shower and soap");
    t.waitFor('H', "h_shower1", 100);
    t.script("tap hitHandS");
    t.waitFor('H', "h_Dsoap");
    t.script("tap soap\ntap baby1.baby");
    t.waitFor('H', "h_Dsponge");
    auto* l = t.level();
    ASSERT_TRUE(l);
    t.script("tap sponge");
    ASSERT_EQ(l->carrying().proxyName(), "Dsponge");
    l->clock().setLeft(1);
    t.frames(25);
    EXPECT_EQ(l->clock().secondsLeft(), 0);
    EXPECT_EQ(l->carrying().proxyName(), "");
    EXPECT_TRUE(l->canPick);
    EXPECT_TRUE(l->getByPath("sponge")->visible);
    // Named effects are silent from now on.
    t.takeSounds();
    l->playEffects("laugh");
    EXPECT_TRUE(t.takeSounds().empty());
    // The sponge is taken again, and the level plays on to its end.
    t.script("tap sponge\ntap baby1.baby");
    t.waitFor('H', "h_shower2");
    t.script("tap hitHandS");
    t.play(file, "doll, dog and balloon", "level up");
    t.script("wait-for btnNext 900");
    EXPECT_TRUE(t.record().getFlag("isLevel2Done"));
    EXPECT_EQ(StudiolaN::GameState, "levelUp");
}

// Mom asking for her crown to go back to Pemmy keeps it on when waiting makes her tense.
TEST(ClassicEngine, MomTurnsTenseInHerCrown) {
    ClassicRun t;
    t.play(classic_test::level1, "", "letter hunt");
    std::string hunt = classic_test::scriptSection(classic_test::level1, "letter hunt", "Mom leaves");
    const std::string asked = "wait-for hintM.hint m_Dcrown1 900\nwait-for hintM canAct 10\n";
    ASSERT_NE(hunt.find(asked), std::string::npos);
    t.script(hunt.substr(0, hunt.find(asked) + asked.size()));
    ASSERT_EQ(t.label("mom1"), "normal_crown");
    for (int i = 0; i < 300 && t.label("mom1") == "normal_crown"; ++i) t.frames(1);
    EXPECT_EQ(t.label("mom1"), "tense_crown");
}

// A name the level's effect and stop tables do not hold is a miss naming it, as in the story
// scenes: an error when strict, else silent; the names it holds still play and stop.
TEST(ClassicEngine, AnUnknownEffectNameIsAMissAndKnownOnesPlay) {
    Level1 t;
    t.takeSounds();
    t.run->setStrict(true);
    try {
        t.l().playEffects("nothing");
        ADD_FAILURE() << "no miss";
    } catch (const rt::AssetMiss& miss) {
        EXPECT_STREQ(miss.what(), "asset miss: sound key Step1_StudiolaN \"nothing\"");
    }
    t.run->setStrict(false);
    t.l().playEffects("nothing");
    EXPECT_TRUE(t.takeSounds().empty());
    t.l().playEffects("click");
    EXPECT_TRUE(t.played(SC::SOUND_CLICK));
}
