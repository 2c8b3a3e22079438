// The classic module around its levels: the intro card, the level-up screen and its payment, the
// level-up video flag, the back key, and the sound table.
#include "classic/ClassicRun.hpp"

#include "runtime/Adverts.hpp"
#include "shell/SoundController.hpp"

using classic_test::ClassicRun;

using SC = SoundController_StudiolaN;

namespace {

struct AtCard : ClassicRun {
    AtCard() {
        play(classic_test::level1, "", "intro card");
        script("wait-for btnStart 400");
    }
};

struct AtLevelUp : ClassicRun {
    AtLevelUp() {
        play(classic_test::level1, "", "level up");
        script("wait-for btnNext 900");
    }
};

} // namespace

TEST(ClassicModule, TheIntroCardShowsItsLevelWithItsMusicAndHomeLeadsToTheMap) {
    AtCard t;
    auto card = t.module()->tutorial;
    ASSERT_TRUE(card);
    EXPECT_EQ(card->currentFrame(), 1);
    EXPECT_EQ(StudiolaN::GameState, "play");
    auto& music = StudiolaN::soundController->musics[SC::MUSIC_INGAME1];
    EXPECT_TRUE(music->holdsChannel());
    // Start keeps the card's music playing into the level.
    t.script("tap btnStart");
    EXPECT_TRUE(t.level1());
    EXPECT_TRUE(music->holdsChannel());
    t.script("tap btnSetting\ntap BtnHome");
    EXPECT_EQ(t.shell().lastScreen, "selection");
}

TEST(ClassicModule, TheBackKeyOnTheIntroCardLeadsToTheMap) {
    AtCard t;
    t.script("back");
    EXPECT_EQ(t.shell().lastScreen, "selection");
}

TEST(ClassicModule, APlainVideoIsNeverTakenForALevelUpVideo) {
    AtCard t;
    // The first video is loaded.
    for (int i = 0; i < 300 && !t.shell().isRewardAvailable(); ++i) t.frames(5);
    ASSERT_TRUE(t.shell().isRewardAvailable());
    t.shell().LevelupAd = true;
    t.script("tap BtnGetFree\nframes 5");
    EXPECT_FALSE(t.shell().LevelupAd);
    ASSERT_TRUE(rt::showingAdvert());
    t.script("advert finish\nframes 1");
    EXPECT_EQ(t.record().TotalCoins, 1110);
    EXPECT_EQ(StudiolaN::addedCoin, "10");
    auto plus = std::dynamic_pointer_cast<rt::MovieClip>(t.module()->tutorial->getByPath("Coins.coinAdd1"));
    EXPECT_NE(plus->currentFrame(), 1);
}

TEST(ClassicModule, ALevelUpVideoClosedEarlyLeavesNoFlagForTheNextVideo) {
    AtLevelUp t;
    t.script("tap btnNext\nframes 20");
    ASSERT_TRUE(rt::showingAdvert());
    EXPECT_TRUE(t.shell().LevelupAd);
    t.script("advert close\nframes 2");
    EXPECT_FALSE(t.shell().LevelupAd);
    // The screen stays; Replay starts the level again without a second payment.
    EXPECT_EQ(t.record().TotalCoins, 1110);
    t.script("tap btnReplay\nframes 2");
    ASSERT_TRUE(t.level1());
    EXPECT_FALSE(t.shell().LevelupAd);
    EXPECT_EQ(t.record().TotalCoins, 1110);
    // A free-coins video in the replayed level pays.
    t.script("tap BtnGetFree\nframes 5\nadvert finish\nframes 1");
    EXPECT_EQ(t.record().TotalCoins, 1120);
}

TEST(ClassicModule, LevelUpHomePaysOnceAndLeadsToTheTitleScreen) {
    AtLevelUp t;
    EXPECT_EQ(StudiolaN::GameState, "levelUp");
    t.script("back");
    EXPECT_EQ(StudiolaN::GameState, "levelUp"); // the back key does nothing here
    t.script("tap btnHome\nframes 30");
    EXPECT_EQ(t.shell().lastScreen, "Welcome");
    EXPECT_EQ(t.record().TotalCoins, 1110);
    EXPECT_EQ(t.persisted("totalCoins"), rt::StoreValue{std::int32_t{1110}});
    EXPECT_FALSE(StudiolaN::isLevelUp);
}

TEST(ClassicModule, TheSoundTableKeepsItsGainsAndItsSilentSlots) {
    AtCard t;
    auto& c = *StudiolaN::soundController;
    EXPECT_EQ(c.sounds.size(), 80u);
    EXPECT_EQ(c.musics.size(), 5u);
    EXPECT_FALSE(c.sounds[SC::SOUND_TENSED]);
    EXPECT_FALSE(c.sounds[29]);
    EXPECT_DOUBLE_EQ(c.sounds[SC::SOUND_OK]->customVolumeMax, 7);
    EXPECT_DOUBLE_EQ(c.sounds[SC::SOUND_MOUSEOVER]->customVolumeMax, 0);
    EXPECT_DOUBLE_EQ(c.sounds[SC::SOUND_SELECTION]->customVolumeMax, 4);
    EXPECT_NE(c.sounds[SC::SOUND_SELECTION], c.sounds[SC::SOUND_CLICK]);
    EXPECT_EQ(c.sounds[SC::SOUND_SELECTION]->assetName(), c.sounds[SC::SOUND_CLICK]->assetName());
    EXPECT_TRUE(c.sounds[SC::SOUND_LAUGH]->isLooping);
    EXPECT_FALSE(c.sounds[SC::SOUND_WELLAUGH]->isLooping);
    EXPECT_DOUBLE_EQ(c.musics[SC::MUSIC_INGAME4]->customVolumeMax, music_gain::dance);
}
