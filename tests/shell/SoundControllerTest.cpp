#include "support/TestRun.hpp"

#include "runtime/SilentSound.hpp"
#include "shell/SoundController.hpp"

using testing_support::TestRun;

namespace {

// A module's controller is its identifiers and its table.
class SoundController_Test : public SoundController {
public:
    static constexpr int SOUND_TAP = 0;
    static constexpr int SOUND_LOOP = 1;
    static constexpr int SOUND_SOFT = 3; // 2 is left empty
    static constexpr int MUSIC_A = 0;
    static constexpr int MUSIC_B = 1;
    SoundController_Test()
        : SoundController({.sounds = {{SOUND_TAP, "Tap"}, {SOUND_LOOP, "Loop", 2, true}, {SOUND_SOFT, "Tap", 0.5}},
                           .musics = {{MUSIC_A, "MusicA", 0.4, true}, {MUSIC_B, "MusicB", 1, true}}}) {}
};

class SoundControllerTest : public ::testing::Test {
protected:
    SoundControllerTest()
        : t("sound Tap ms=1000\nsound Loop ms=1000\nsound MusicA ms=1000\nsound MusicB ms=1000\n"
            "sound OrvoLogoSound ms=3000\nsound ClickSound_SWCClass\nsound DiamondsAdded_SWCClass\n"
            "sound AskGrownUp_SWCClass\n") {
        auto backend = std::make_unique<rt::SilentSoundBackend>();
        silent = backend.get();
        t.run.setSoundBackend(std::move(backend));
    }
    // The log since the last call, as "event sound volume".
    std::vector<std::string> heard() {
        std::vector<std::string> out;
        for (auto& e : silent->takeLog()) {
            char volume[16];
            std::snprintf(volume, sizeof volume, "%.2f", e.volume);
            out.push_back(e.event == "stopAll" ? e.event : e.event + " " + e.sound + " " + volume);
        }
        return out;
    }
    using V = std::vector<std::string>;
    TestRun t;
    rt::SilentSoundBackend* silent = nullptr;
};

} // namespace

TEST_F(SoundControllerTest, TablesAreBuiltAtOnceWithEmptySlots) {
    SoundController_Test c;
    ASSERT_EQ(c.sounds.size(), 4u);
    EXPECT_FALSE(c.sounds[2]);
    EXPECT_TRUE(c.sounds[1]->isLooping);
    EXPECT_DOUBLE_EQ(c.sounds[1]->customVolumeMax, 2);
    EXPECT_EQ(c.musics.size(), 2u);
    EXPECT_EQ(c.currentSoundIndex, -1);
    EXPECT_EQ(c.currentMusicIndex, -1);
    EXPECT_DOUBLE_EQ(c._soundTransform.volume, 0.6);
    // Two identifiers of one asset are two sounds.
    EXPECT_NE(c.sounds[0], c.sounds[3]);
    SoundController shell;
    EXPECT_EQ(shell.sounds.size(), 4u);
    EXPECT_TRUE(shell.musics.empty());
}

TEST_F(SoundControllerTest, PlainSoundsRestartAndLoopsAreLeftAlone) {
    SoundController_Test c;
    c.playSound(SoundController_Test::SOUND_TAP);
    c.playSound(SoundController_Test::SOUND_TAP);
    EXPECT_EQ(heard(), (V{"play Tap 0.60", "stop Tap 0.60", "play Tap 0.60"}));
    c.playSound(SoundController_Test::SOUND_LOOP);
    c.playSound(SoundController_Test::SOUND_LOOP);
    EXPECT_EQ(heard(), (V{"play Loop 1.20"}));
    EXPECT_EQ(silent->log().size(), 0u);
    // The current sound is the plain one played last: only it stops; the loop goes on.
    c.playSound(SoundController_Test::SOUND_SOFT);
    c.stopCurrentSound();
    EXPECT_EQ(heard(), (V{"play Tap 0.30", "stop Tap 0.30"}));
    c.playMusic(SoundController_Test::MUSIC_A);
    c.stopAllSoundEffects();
    EXPECT_EQ(heard(), (V{"play MusicA 0.24", "stop Tap 0.60", "stop Loop 1.20"}));
    EXPECT_TRUE(c.musics[0]->holdsChannel());
    // A stopped loop starts again from the beginning.
    c.playSound(SoundController_Test::SOUND_LOOP);
    EXPECT_EQ(heard(), (V{"play Loop 1.20"}));
    // An identifier without an entry plays nothing, and then nothing is current to stop.
    c.playSound(2);
    c.stopCurrentSound();
    c.playSound(-1);
    EXPECT_EQ(c.currentSoundIndex, 2);
    EXPECT_EQ(heard(), V{});
}

TEST_F(SoundControllerTest, MasterVolumesInPercent) {
    SoundController_Test c;
    c.playSound(SoundController_Test::SOUND_LOOP);
    c.playSound(SoundController_Test::SOUND_TAP);
    t.frames(30); // the plain sound has ended, the loop runs on
    heard();
    c.setSoundVolume(80);
    EXPECT_EQ(heard(), (V{"volume Loop 1.60"}));
    struct Case {
        int percent;
        double effects, music;
    };
    for (auto k : {Case{-5, 0, 0}, Case{150, 1.5, 1}, Case{-1, 0, 0}, Case{40, 0.4, 0.4}}) {
        c.setSoundVolume(k.percent);
        c.setMusicVolume(k.percent);
        EXPECT_DOUBLE_EQ(c._soundTransform.volume, k.effects) << k.percent;
        EXPECT_DOUBLE_EQ(c._musicTransform.volume, k.music) << k.percent;
    }
    // Muted by volume: the music goes on inaudibly and is heard again where it has got to.
    c.setMusicVolume(90);
    c.playMusic(SoundController_Test::MUSIC_A);
    c.setMusicVolume(0);
    c.setMusicVolume(70);
    auto log = heard();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(V(log.end() - 3, log.end()), (V{"play MusicA 0.36", "volume MusicA 0.00", "volume MusicA 0.28"}));
}

TEST_F(SoundControllerTest, OneMusicAtATime) {
    SoundController_Test c;
    c.setMusicVolume(100);
    c.playMusic(SoundController_Test::MUSIC_A);
    c.playMusic(SoundController_Test::MUSIC_A);
    c.playMusic(SoundController_Test::MUSIC_B);
    c.playMusic(SoundController_Test::MUSIC_A);
    EXPECT_EQ(heard(), (V{"play MusicA 0.40", "stop MusicA 0.40", "play MusicB 1.00", "stop MusicB 1.00",
                          "play MusicA 0.40"}));
    // stopMusic stops the current music whatever it is given; it stays current.
    c.stopMusic(SoundController_Test::MUSIC_B);
    EXPECT_EQ(c.currentMusicIndex, SoundController_Test::MUSIC_A);
    c.setMusicVolume(50);
    c.startCurrentMusic();
    c.startCurrentMusic();
    c.playMusic(-1);
    c.playMusic(7);
    EXPECT_EQ(heard(), (V{"stop MusicA 0.40", "play MusicA 0.20"}));
    c.stopAllMusics();
    c.playMusic(SoundController_Test::MUSIC_A);
    EXPECT_EQ(heard(), (V{"stop MusicA 0.20", "play MusicA 0.20"}));
}

TEST_F(SoundControllerTest, ALoopSilencedFromOutsideStaysSilentUntilStopped) {
    SoundController_Test c;
    c.playSound(SoundController_Test::SOUND_LOOP);
    rt::stopAllSounds();
    c.playSound(SoundController_Test::SOUND_LOOP);
    EXPECT_EQ(heard(), (V{"play Loop 1.20", "stopAll"}));
    c.stopSound(SoundController_Test::SOUND_LOOP);
    c.playSound(SoundController_Test::SOUND_LOOP);
    EXPECT_EQ(heard(), (V{"play Loop 1.20"}));
}

TEST_F(SoundControllerTest, TheShellsJingleRisesWithTheEffectVolume) {
    SoundController shell;
    shell.playSound(SoundController::SOUND_ORVO);
    shell.setSoundVolume(80);
    shell.setMusicVolume(30);
    EXPECT_EQ(heard(), (V{"play OrvoLogoSound 0.60", "volume OrvoLogoSound 0.80"}));
    EXPECT_DOUBLE_EQ(shell._musicTransform.volume, 0.3);
}

TEST_F(SoundControllerTest, ItSaysTheLinesOfLibraryFramesAsEffects) {
    t.addLibrary("symbol Wish labels=a stop\n  frame a sound=LineA\nsound LineA ms=500\n", "lines");
    SoundController shell;
    SoundController_Test module; // made last: it says them
    module.setSoundVolume(80);
    t.run.stage().addChild(rt::make<rt::MovieClip>("Wish"));
    t.frames(1);
    EXPECT_EQ(heard(), V{"play LineA 0.80"});
    module.playLine("LineA");
    EXPECT_EQ(heard(), (V{"stop LineA 0.80", "play LineA 0.80"})) << "said again from its start";
    module.setSoundVolume(0);
    EXPECT_EQ(heard(), V{"volume LineA 0.00"}) << "the effects switch mutes it";
    module.setSoundVolume(80);
    module.stopAllSoundEffects();
    EXPECT_EQ(heard(), (V{"volume LineA 0.80", "stop LineA 0.80"}));
}
