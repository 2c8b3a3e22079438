// Level 6's moods, the return flight of a missed thing, and the juice screen's branches and mends.
#include "level6/Level6Run.hpp"

#include "levels/level6/Step2Clip.hpp"
#include "runtime/LocalStore.hpp"

#include <algorithm>

using level6_test::Level6Run;

namespace {

bool played(const std::vector<rt::SoundEvent>& log, const std::string& event, const std::string& sound) {
    return std::any_of(log.begin(), log.end(), [&](const rt::SoundEvent& e) { return e.event == event && e.sound == sound; });
}

int videoShows() {
    const auto& r = rt::advertLog().requests();
    return static_cast<int>(std::count_if(r.begin(), r.end(), [](const rt::AdvertRequest& q) {
        return q.action == "show" && q.kind == "rewardedVideo";
    }));
}

// A tap on the object that reaches the game on the next tick, queued now (so before anything the
// adverts post from here on).
void queueTapOn(Level6Run& t, const std::string& path) {
    auto b = t.driver->resolve(path)->getBounds();
    ASSERT_TRUE(b);
    t.run->queuePointer(rt::Runtime::PointerKind::Down, b->x + b->width / 2, b->y + b->height / 2);
    t.run->queuePointer(rt::Runtime::PointerKind::Up, b->x + b->width / 2, b->y + b->height / 2);
}

} // namespace

TEST(Level6Moods, PemmyWaitingForHerPropsStepsOnThe61stFrameThenEvery60Frames) {
    Level6Run t;
    t.toScene();
    t.script("wait-for hint.hint h_props 600\nwait-for hint end 30");
    auto* scene = t.scene();
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->currentPemmy(), "pemmynormalfront");
    t.takeSounds();

    struct Step {
        int frames;          // frame steps since her bubble opened
        const char* posture; // the posture shown then
        const char* sound;   // the sound that starts with it
    };
    const Step steps[] = {{61, "pemmywatchfront", "WatchSound_Step2"},
                          {121, "pemmytensefront", "TensedSound_Step2"},
                          {181, "pemmysobbingfront", "SobSound_Step2"},
                          {241, "pemmytensefront", "TensedSound_Step2"}};
    int at = 0;
    for (const auto& s : steps) {
        t.frames(s.frames - 1 - at);
        EXPECT_NE(scene->currentPemmy(), s.posture) << "a frame early at " << s.frames;
        t.takeSounds();
        t.frames(1);
        at = s.frames;
        EXPECT_EQ(scene->currentPemmy(), s.posture) << "on frame " << s.frames;
        auto log = t.takeSounds();
        EXPECT_TRUE(played(log, "play", s.sound)) << s.posture;
        if (s.frames == 241) {
            EXPECT_TRUE(played(log, "stop", "SobSound_Step2")); // the looping sob is cut
        }
    }
}

TEST(Level6Moods, GrannyLeftAtTheDoorTurnsTenseOnceOnThe61stFrame) {
    Level6Run t;
    t.toScene();
    // From the props to the music: Granny comes in, and her wish opens as she stands at the door.
    t.script("wait-for hint.hint h_props 600\nwait-for hint end 30\ntap DGprops\nmove 450 380\ntap pemmy1\n"
             "wait-for hint.hint h_musicplayer 60\nwait-for hint end 30\ntap hitmusicplayer\n"
             "wait-for ohint 900");
    auto* scene = t.scene();
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->demands().label(Bubble::Other), "h_wantchair");
    t.frames(60);
    EXPECT_EQ(scene->currentDadi(), "grannynormalphotostand");
    t.takeSounds();
    t.frames(1);
    EXPECT_EQ(scene->currentDadi(), "grannytensephotostand");
    EXPECT_FALSE(played(t.takeSounds(), "play", "TensedSound_Step2")); // a grown-up's step is silent
    t.frames(240);
    EXPECT_EQ(scene->currentDadi(), "grannytensephotostand");
}

TEST(Level6Carrying, PropsMissedWhileGrannyWaitsFlyHomeAndMakeHerTenseAtOnce) {
    Level6Run t;
    t.toGrannysSpin();
    auto* scene = t.scene();
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->currentDadi(), "grannynormal");
    t.script("tap DGprops");
    ASSERT_TRUE(scene->carrying().proxy());
    EXPECT_EQ(scene->carrying().imageName(), "dragprops");
    EXPECT_EQ(scene->DGprops->currentFrame(), 2);
    t.takeSounds();

    t.script("move 620 440\ntap-at 620 440"); // the empty floor
    EXPECT_TRUE(scene->carrying().flying());
    EXPECT_TRUE(played(t.takeSounds(), "play", "DropSound_Step2"));
    EXPECT_EQ(scene->currentDadi(), "grannytense");

    // Taps during the flight count for nothing, Granny's own wish included.
    t.script("tap granny3");
    EXPECT_EQ(scene->currentDadi(), "grannytense");
    EXPECT_TRUE(scene->demands().atEnd(Bubble::Other, "h_clickGranny"));
    t.frames(7); // 9 frames of flight: 0.375 s
    EXPECT_TRUE(scene->carrying().flying());
    EXPECT_EQ(scene->DGprops->currentFrame(), 2);
    t.frames(1); // 0.4 s reached
    EXPECT_FALSE(scene->carrying().flying());
    EXPECT_FALSE(scene->carrying().proxy());
    EXPECT_EQ(scene->DGprops->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(scene->path<rt::MovieClip>("Dobject")->x, -700);

    t.script("tap granny3");
    EXPECT_EQ(scene->currentDadi(), "grannyshowdancestep");
}

TEST(Level6Juice, NoVideoAvailableShowsTheNoticeAndLeavesTheScreenAndTheCoins) {
    Level6Run t;
    t.script("ads off"); // no network has a video to give in this run
    t.toJuiceScreen();
    auto* scene = t.scene();
    ASSERT_TRUE(scene);
    ASSERT_FALSE(t.shell().isRewardAvailable());
    t.script("tap BtnGetFree1");
    EXPECT_EQ(t.shell().GameState, "videoNotAvailable");
    EXPECT_TRUE(t.shell().videoNotAvailable);
    EXPECT_FALSE(t.record().isObjVideoAd);
    EXPECT_FALSE(scene->isYesClicked);
    EXPECT_EQ(videoShows(), 0);
    t.frames(60); // the notice goes by itself
    EXPECT_FALSE(t.shell().videoNotAvailable && t.shell().videoNotAvailable->parent());
    EXPECT_TRUE(scene->juiceScreenShown());
    EXPECT_EQ(scene->juiceScreen->child<rt::MovieClip>("BtnGetFree1")->currentLabel(), "video");
    EXPECT_EQ(t.record().TotalCoins, 1000);

    t.script("tap btnNo");
    EXPECT_FALSE(scene->juiceScreenShown());
    EXPECT_FALSE(scene->isJuiceSelected);
    EXPECT_EQ(scene->demands().label(Bubble::Other), "h_wantchair1");
}

TEST(Level6Juice, JuiceUnlockedEarlierInTheRunIsGivenAtOnceWithoutAVideoOrCoins) {
    Level6Run t;
    t.toGrannysSpin();
    t.record().isFree_grannyjuice = true; // a video of an earlier play of the level in this run
    t.script(level6_test::scriptSection("granny spins", "juice"));
    auto* scene = t.scene();
    ASSERT_TRUE(scene && scene->juiceScreenShown());
    EXPECT_EQ(scene->juiceScreen->child<rt::MovieClip>("BtnGetFree1")->currentLabel(), "unlocked");

    t.script("tap BtnGetFree1");
    EXPECT_FALSE(scene->juiceScreenShown());
    EXPECT_TRUE(scene->isJuiceSelected);
    EXPECT_EQ(scene->currentPemmy(), "pemmyNormalJuice");
    EXPECT_EQ(scene->demands().label(Bubble::Pemmy), "h_giveJuice");
    EXPECT_EQ(videoShows(), 0);
    EXPECT_EQ(t.record().TotalCoins, 1000);
}

// Taps on the juice screen that reach the game while a juice video is ending: the video decides, so
// the juice is given once, and the screen's buttons start nothing more.
TEST(Level6Mends, TheJuiceScreenWaitsForAJuiceVideoThatIsEnding) {
    for (const char* button : {"btnNo", "BtnGetFree1"}) {
        SCOPED_TRACE(button);
        Level6Run t;
        t.toJuiceScreen();
        auto* scene = t.scene();
        ASSERT_TRUE(scene);
        t.script("tap BtnGetFree1");
        ASSERT_TRUE(rt::showingAdvert());
        queueTapOn(t, std::string("juiceScreen.") + button);
        t.takeSounds();
        ASSERT_TRUE(rt::endAdvert(true));
        t.frames(1);
        EXPECT_FALSE(played(t.takeSounds(), "play", "ClickSound_Step2"));
        EXPECT_EQ(videoShows(), 1);
        EXPECT_TRUE(scene->isJuiceSelected);
        EXPECT_EQ(scene->currentPemmy(), "pemmyNormalJuice");
        EXPECT_EQ(scene->demands().label(Bubble::Pemmy), "h_giveJuice");
        EXPECT_FALSE(scene->demands().clip(Bubble::Other)->parent()); // Granny has not asked for her chair
        EXPECT_TRUE(t.record().isFree_grannyjuice);
        EXPECT_EQ(t.record().TotalCoins, 1010);
        EXPECT_EQ(t.shell().GameState, "play");
    }
}

TEST(Level6Mends, AJuiceVideoEndingAfterTheScreenHasClosedOnlyUnlocksAndPays) {
    Level6Run t;
    t.toJuiceScreen();
    auto* scene = t.scene();
    ASSERT_TRUE(scene);
    // A juice video is closed early, and the juice declined.
    t.script("tap BtnGetFree1\nadvert close\nframes 1");
    ASSERT_FALSE(t.record().isObjVideoAd);
    t.script("tap btnNo");
    ASSERT_EQ(scene->demands().label(Bubble::Other), "h_wantchair1");
    // That video reports a watched end only now.
    t.record().isObjVideoAd = true;
    t.level()->afterWatchAd();
    EXPECT_TRUE(t.record().isFree_grannyjuice);
    EXPECT_EQ(t.record().TotalCoins, 1010);
    EXPECT_FALSE(scene->isJuiceSelected);
    EXPECT_EQ(scene->currentPemmy(), "pemmyLookAtGranny2");
    EXPECT_NE(scene->demands().label(Bubble::Pemmy), "h_giveJuice");
    EXPECT_EQ(scene->demands().label(Bubble::Other), "h_wantchair1");
}

TEST(Level6Mends, AJuiceRequestRefusedWhileAFreeCoinsVideoEndsLeavesThatVideoPaying) {
    Level6Run t;
    t.toPemmysJuiceWish();
    auto* scene = t.scene();
    ASSERT_TRUE(scene);
    t.script("tap BtnGetFree");
    ASSERT_TRUE(rt::showingAdvert());
    // As the free-coins video ends, Pemmy is tapped and the juice button on the screen she opens:
    // the shell refuses that request, its video is still on its way.
    queueTapOn(t, "pemmy3");
    const rt::Point juiceButton{270, 325}; // its centre once the screen stands at (400, 240)
    t.run->queuePointer(rt::Runtime::PointerKind::Down, juiceButton.x, juiceButton.y);
    t.run->queuePointer(rt::Runtime::PointerKind::Up, juiceButton.x, juiceButton.y);
    ASSERT_TRUE(rt::endAdvert(true));
    t.frames(1);
    ASSERT_TRUE(scene->juiceScreenShown());
    EXPECT_FALSE(t.record().isObjVideoAd);
    EXPECT_FALSE(scene->isYesClicked);
    EXPECT_EQ(t.record().TotalCoins, 1010); // the shell paid its video price
    EXPECT_FALSE(t.record().isFree_grannyjuice);
    EXPECT_TRUE(scene->juiceScreenShown());
    EXPECT_EQ(scene->juiceScreen->child<rt::MovieClip>("BtnGetFree1")->currentLabel(), "video");
}

TEST(Level6Library, EveryScriptedClipHasItsSymbolAndEveryScriptIsOnOneOfItsFrames) {
    Level6Run t;
    t.toStartCard();
    rt::ClassRegistry own;
    defineStep2Clips(own);
    for (const auto& name : own.codeClasses()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(t.run->libraries().findSymbol(name));
        auto clip = own.createAs<rt::MovieClip>(name);
        ASSERT_TRUE(clip);
        EXPECT_LE(clip->lastScriptFrame(), clip->totalFrames());
    }
    EXPECT_TRUE(t.run->misses().empty()) << t.run->misses().front();
}

// Each opening of a wish's bubble says the wish once, in the voice of the one who wishes, as one of
// the effects: with the effects switched off on the map it plays silent.
TEST(Level6Voices, EachOpeningSaysItsWishOnceAndTheEffectsSwitchMutesIt) {
    struct Case {
        bool effectsOff;
        double volume;
    };
    for (auto c : {Case{false, 0.8}, Case{true, 0.0}}) {
        SCOPED_TRACE(c.effectsOff ? "effects off" : "effects on");
        Level6Run t;
        std::string map = level6_test::scriptSection("", "start card");
        if (c.effectsOff) {
            auto at = map.find("tap Step2");
            ASSERT_NE(at, std::string::npos);
            map.insert(at, "tap btnSetting\ntap btnSetting.inbtns.soundBnEffects.s3\nframes 2\n");
        }
        t.script(map);
        t.script(level6_test::scriptSection("start card", "scene"));
        t.takeSounds();
        auto says = [&](const std::string& line) {
            int times = 0;
            for (const auto& e : t.takeSounds())
                if (e.event == "play" && e.sound == line) {
                    ++times;
                    EXPECT_EQ(e.volume, c.volume) << line;
                }
            return times;
        };
        t.script("wait-for hint.hint h_props 600\nwait-for hint end 30\nframes 48");
        EXPECT_EQ(says("child-bring-my-dance-props"), 1);
        t.script("tap DGprops\ntap-over pemmy1\nwait-for hint.hint h_musicplayer 60\nwait-for hint end 30\nframes 48");
        EXPECT_EQ(says("child-tap-the-music"), 1);
    }
}
