// Classic level 4 from the level map to the level-up screen, its friends' greetings, its clock end
// and the music player.
#include "classic/ClassicRun.hpp"

#include "classic/levels/Step4_StudiolaN.hpp"
#include "levels/frame/SceneClip.hpp"
#include "runtime/Sound.hpp"
#include "shell/SoundController.hpp"

using classic_test::ClassicRun;
using classic_test::played;
using SC = SoundController_StudiolaN;

namespace {

const std::string level4 = "level4_playthrough.script";

} // namespace

TEST(ClassicLevel4, FromTheMapToTheLevelUpScreen) {
    ClassicRun t;
    t.play(level4, "", "level up");
    t.script("wait-for btnNext 900");
    EXPECT_TRUE(t.record().getFlag("isLevel4Done"));
    EXPECT_TRUE(t.record().getFlag("isStep8Paid"));
    EXPECT_EQ(t.persisted("isLevel4Played"), rt::StoreValue{true});
    EXPECT_EQ(t.persisted("recentlyPlayedLevel"), rt::StoreValue{std::string("Step8")});
    EXPECT_EQ(t.record().TotalCoins, 1040); // 1000 + the welcome bonus - level 4's price 60
    t.play(level4, "level up", "");
    EXPECT_EQ(t.record().TotalCoins, 1050);
    EXPECT_EQ(t.persisted("totalCoins"), rt::StoreValue{std::int32_t{1050}});
    EXPECT_EQ(t.shell().lastScreen, "selection");
    EXPECT_TRUE(t.run->misses().empty()) << t.run->misses().front();
}

TEST(ClassicLevel4, EachFriendGreetsWithHerOwnVoice) {
    ClassicRun t;
    t.play(level4, "", "friends");
    // Duz greets Pemmy on the way to Vez's request.
    t.takeSounds();
    t.waitFor('J', "j_vez1");
    EXPECT_TRUE(played(t.takeSounds(), SC::SOUND_MIAHI));
    t.play(level4, "friends", "warm-up");
    // Zizuz has come in and said good morning before her request.
    auto* l = dynamic_cast<Step4_StudiolaN*>(t.level());
    ASSERT_TRUE(l);
    rt::stopAllSounds(); // no line said before holds the greetings back
    t.takeSounds();
    l->playEffects("zizuzHi");
    l->playEffects("duzHi");
    t.frames(24); // the second greeting waits until the first has been said
    auto log = t.takeSounds();
    EXPECT_TRUE(played(log, SC::SOUND_LAILAHI));
    EXPECT_TRUE(played(log, SC::SOUND_MIAHI));
}

// Each of the six bubbles shows its own owner's wish: Vez's request is open and nobody else's.
TEST(ClassicLevel4, EachBubbleIsItsOwnersAndOnlyTheirWishIsOpen) {
    ClassicRun t;
    t.play(level4, "", "friends");
    t.waitFor('J', "j_vez1");
    auto* l = t.level();
    ASSERT_TRUE(l);
    const std::pair<char, Bubble> owners[] = {{'H', Bubble::Pemmy}, {'N', Bubble::Mom},     {'T', Bubble::Teacher},
                                              {'M', Bubble::Mia},   {'J', Bubble::Jasmine}, {'L', Bubble::Liala}};
    for (auto [letter, owner] : owners) {
        auto* bubble = dynamic_cast<DemandBubble*>(l->bubble(letter).get());
        ASSERT_TRUE(bubble) << letter;
        EXPECT_EQ(bubble->which(), owner) << letter;
        EXPECT_EQ(l->demands().isOpen(owner), letter == 'J') << letter;
    }
}

TEST(ClassicLevel4, AWaitingFriendClimbsPemmysLadderWithHerOwnVoice) {
    ClassicRun t;
    t.play(level4, "", "friends");
    t.waitFor('J', "j_vez1");
    auto* l = dynamic_cast<Step4_StudiolaN*>(t.level());
    ASSERT_TRUE(l);
    const std::string face = l->current['J'];
    ASSERT_EQ(t.label(face), "normal");
    // One step every 50 frames while her request is open: watch, tense, sob, and back to tense.
    const std::pair<const char*, int> steps[] = {
        {"watch", SC::SOUND_WATCHJ}, {"tense", SC::SOUND_TENSEJ}, {"sob", SC::SOUND_SOBJ}, {"tense", SC::SOUND_TENSEJ}};
    t.frames(l->waits().framesOf("J") > 50 ? 0 : 50 - l->waits().framesOf("J"));
    for (auto [mood, sound] : steps) {
        t.takeSounds();
        t.frames(mood == std::string("watch") ? 1 : 50);
        EXPECT_EQ(t.label(face), mood);
        EXPECT_TRUE(played(t.takeSounds(), sound)) << mood;
    }
}

TEST(ClassicLevel4, TheMusicPlayerChangesTheMusicAndReplayBringsTheLevelsBack) {
    ClassicRun t;
    t.play(level4, "", "level up");
    auto& c = *StudiolaN::soundController;
    EXPECT_EQ(c.currentMusicIndex, SC::MUSIC_MP);
    t.script("wait-for btnNext 900\ntap btnReplay\nframes 40");
    ASSERT_TRUE(t.level());
    EXPECT_EQ(c.currentMusicIndex, SC::MUSIC_INGAME4);
    EXPECT_TRUE(c.musics[SC::MUSIC_INGAME4]->holdsChannel());
}

// The sound panel catches a tap while something is carried and lets it through otherwise.
TEST(ClassicLevel4, TheSoundPanelTakesTapsOnlyWhileSomethingIsCarried) {
    ClassicRun t;
    t.play(level4, "", "arrivals");
    t.waitFor('J', "j_vez11", 300);
    auto* l = t.level();
    ASSERT_TRUE(l);
    auto panel = l->getByPath("soundPannel");
    ASSERT_TRUE(panel);
    auto box = panel->getBounds(&t.run->stage());
    ASSERT_TRUE(box);
    const double x = box->x + box->width / 2, y = box->y + box->height / 2;
    auto tapped = [&] {
        auto o = t.run->pointerTarget(x, y);
        return o ? o->name() : std::string();
    };
    EXPECT_NE(tapped(), "soundPannel");
    t.script("tap vez4\nframes 1");
    ASSERT_EQ(l->carrying().proxyName(), "Djas");
    EXPECT_EQ(tapped(), "soundPannel");
    // A drop there is no drop: Vez stays on the finger.
    t.script("tap-at " + std::to_string(x) + " " + std::to_string(y));
    EXPECT_EQ(l->carrying().proxyName(), "Djas");
    t.script("tap hitVez1\nframes 1");
    ASSERT_EQ(l->carrying().proxyName(), "");
    EXPECT_NE(tapped(), "soundPannel");
}

TEST(ClassicLevel4, TheClockRunningOutWhileVezIsCarriedLocksNothing) {
    ClassicRun t;
    t.play(level4, "", "arrivals");
    t.waitFor('J', "j_vez11", 300);
    auto* l = t.level();
    ASSERT_TRUE(l);
    t.script("tap vez4");
    ASSERT_EQ(l->carrying().proxyName(), "Djas");
    l->clock().setLeft(1);
    t.frames(25);
    EXPECT_EQ(l->carrying().proxyName(), "");
    EXPECT_TRUE(l->canPick);
    EXPECT_TRUE(l->getByPath("vez4")->visible);
    // Her bubble asks again, she is carried, and the lesson goes on to its end.
    t.waitFor('J', "j_vez11", 30);
    t.script("tap vez4\ntap hitVez1");
    t.waitFor('T', "t_Dremote");
    t.script("tap remote\ntap teacher1");
    t.waitFor('T', "t_openDoor");
    t.script("tap door");
    t.waitFor('N', "n_mom1");
    t.script("tap hitMom1\ntap hitMom2");
    t.waitFor('T', "t_baby1");
    t.script("tap baby2\ntap hitBaby21");
    t.waitFor('N', "n_mom2");
    t.script("tap mom2\ntap hitMom3");
    t.play(level4, "friends", "level up");
    t.script("wait-for btnNext 900");
    EXPECT_TRUE(t.record().getFlag("isLevel4Done"));
}
