#include "runtime/MixerSound.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/SilentSound.hpp"
#include "runtime/Sound.hpp"
#include "support/FreshFolder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <thread>
#include <vector>

namespace rt {
void PrintTo(const SoundEvent& e, std::ostream* os) {
    *os << "{tick " << e.tick << ", " << e.event << ", " << e.sound << ", volume " << e.volume << ", loops " << e.loops << "}";
}
} // namespace rt

namespace {

using rt::SoundEvent;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Contains;

class SoundTest : public ::testing::Test {
protected:
    SoundTest() {
        std::string err;
        auto lib = rt::AssetLibrary::parse("# two sounds\n"
                                           "sound Click ms=100\n"
                                           "sound Tune ms=1000 tone=220\n",
                                           "test.lib", err);
        EXPECT_TRUE(lib) << err;
        run.libraries().add(lib);
        auto backend = std::make_unique<rt::SilentSoundBackend>();
        silent = backend.get();
        run.setSoundBackend(std::move(backend));
    }
    std::shared_ptr<rt::SoundChannel> play(const std::string& name, double startMs = 0, int loops = 0, rt::SoundTransform t = {}) {
        auto sound = rt::Sound::create(name);
        EXPECT_TRUE(sound);
        return sound ? sound->play(startMs, loops, t) : nullptr;
    }
    rt::Runtime run{rt::RuntimeOptions{}};
    rt::SilentSoundBackend* silent = nullptr;
};

TEST_F(SoundTest, PlayIsLoggedAtItsTickAndTakeClears) {
    run.tickFrame();
    run.tickFrame();
    auto ch = play("Tune", 0, 3, {0.5, -1});
    ASSERT_TRUE(ch);
    EXPECT_TRUE(ch->playing());
    EXPECT_EQ(ch->soundName(), "Tune");
    EXPECT_EQ(ch->soundTransform().volume, 0.5);
    EXPECT_EQ(ch->soundTransform().pan, -1);
    // The transform given to play is not logged a second time as a volume change.
    EXPECT_THAT(silent->takeLog(), ElementsAre(SoundEvent{2, "play", "Tune", 0.5, 3}));
    EXPECT_TRUE(silent->log().empty());
    EXPECT_TRUE(silent->takeLog().empty());
}

TEST_F(SoundTest, SoundLastsItsLengthTimesItsPlays) {
    struct Case { double startMs; int loops; double lastsMs; };
    for (Case c : {Case{0, 0, 100}, Case{0, 2, 300}, Case{40, 1, 120}, Case{0, 9999, 1000000}}) {
        SCOPED_TRACE(testing::Message() << "start " << c.startMs << " loops " << c.loops);
        auto ch = play("Click", c.startMs, c.loops);
        ASSERT_TRUE(ch);
        silent->advance((c.lastsMs - 1) / 1000);
        EXPECT_TRUE(ch->playing());
        silent->advance(0.002);
        EXPECT_FALSE(ch->playing());
    }
    // Nothing is logged when a sound simply ends.
    EXPECT_EQ(silent->takeLog().size(), 4u);
}

TEST_F(SoundTest, TicksMoveSoundTimeOn) {
    auto ch = play("Click");   // 100 ms: ends within the third 1/24 s tick
    run.tickFrame();
    run.tickFrame();
    EXPECT_TRUE(ch->playing());
    run.tickFrame();
    EXPECT_FALSE(ch->playing());
}

TEST_F(SoundTest, StartingAtOrPastTheEndPlaysNothing) {
    auto sound = rt::Sound::create("Click");
    EXPECT_FALSE(sound->play(100));
    EXPECT_FALSE(sound->play(250, 3));
    EXPECT_TRUE(silent->log().empty());
}

TEST_F(SoundTest, StopAndVolumeAreLoggedWhilePlaying) {
    auto ch = play("Tune", 0, 9999);
    ch->setSoundTransform({0.25, 0});
    ch->setSoundTransform({0.25, 0.5});   // pan only: no volume event
    ch->setSoundTransform({2.5, 0});      // above 1 is kept as given
    EXPECT_EQ(ch->soundTransform().volume, 2.5);
    ch->stop();
    EXPECT_FALSE(ch->playing());
    EXPECT_THAT(silent->takeLog(), ElementsAre(SoundEvent{0, "play", "Tune", 1, 9999}, SoundEvent{0, "volume", "Tune", 0.25, 9999},
                                               SoundEvent{0, "volume", "Tune", 2.5, 9999}, SoundEvent{0, "stop", "Tune", 2.5, 9999}));
}

TEST_F(SoundTest, FinishedChannelsIgnoreStopAndVolume) {
    auto stopped = play("Tune");
    stopped->stop();
    auto ended = play("Click");
    silent->advance(0.2);
    auto cleared = play("Tune");
    rt::stopAllSounds();
    silent->takeLog();
    for (auto* ch : {stopped.get(), ended.get(), cleared.get()}) {
        ch->stop();
        ch->setSoundTransform({0.1, 0});
        EXPECT_FALSE(ch->playing());
        EXPECT_EQ(ch->soundTransform().volume, 0.1);
    }
    EXPECT_TRUE(silent->log().empty());
}

TEST_F(SoundTest, StopAllEndsEverySound) {
    auto a = play("Tune");
    auto b = play("Click", 0, 5);
    rt::stopAllSounds();
    EXPECT_FALSE(a->playing());
    EXPECT_FALSE(b->playing());
    EXPECT_THAT(silent->takeLog(), ElementsAre(testing::Field(&SoundEvent::event, "play"), testing::Field(&SoundEvent::event, "play"),
                                               SoundEvent{0, "stopAll", "", 0, 0}));
    auto c = play("Click");   // later sounds play as usual
    EXPECT_TRUE(c->playing());
}

TEST_F(SoundTest, ChannelOutlivingItsBackendIsFinished) {
    auto ch = play("Tune");
    run.setSoundBackend(std::make_unique<rt::SilentSoundBackend>());
    EXPECT_FALSE(ch->playing());
    ch->stop();
    ch->setSoundTransform({0.5, 0});
}

TEST_F(SoundTest, UnknownSoundIsNullAndAMiss) {
    EXPECT_FALSE(rt::Sound::create("NoSuchSound"));
    ASSERT_EQ(run.misses().size(), 1u);
    EXPECT_THAT(run.misses()[0], HasSubstr("NoSuchSound"));
    EXPECT_TRUE(silent->log().empty());
    run.setStrict(true);
    EXPECT_THROW(rt::Sound::create("NoSuchSound"), rt::AssetMiss);
}

// The mixer through SDL's dummy audio device, which plays in real time into nothing.
class MixerSoundTest : public SoundTest {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        mixer = rt::MixerSoundBackend::open();
        if (!mixer) GTEST_SKIP() << "no audio";
        backend = mixer.get();
        run.setSoundBackend(std::move(mixer));
    }
    std::unique_ptr<rt::MixerSoundBackend> mixer;
    rt::MixerSoundBackend* backend = nullptr;
};

TEST_F(MixerSoundTest, PlaysStopsAndKeepsChannelsApart) {
    auto a = play("Tune", 0, 9999);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->playing());
    a->setSoundTransform({3, 1});
    a->stop();
    EXPECT_FALSE(a->playing());
    // The next sound likely reuses the mixer channel; the old handle must not reach it.
    auto b = play("Tune", 500, 9999);
    ASSERT_TRUE(b);
    a->stop();
    a->setSoundTransform({0, 0});
    EXPECT_TRUE(b->playing());
    EXPECT_FALSE(rt::Sound::create("Click")->play(100));
    rt::stopAllSounds();
    EXPECT_FALSE(b->playing());
}

// While the audio thread holds the device, the game thread neither looks for a free channel nor
// reads or changes a playing one: each call waits until the device is let go.
TEST_F(MixerSoundTest, ChannelsAreReadAndChangedOnlyUnderTheDeviceLock) {
    ASSERT_NE(backend->device(), 0u);
    int id = backend->start("Tune", 0, 9999, {});
    ASSERT_GT(id, 0);
    struct Call {
        const char* name;
        std::function<void()> call;
    };
    const Call calls[] = {{"start", [&] { backend->start("Click", 0, 0, {}); }},
                          {"playing", [&] { backend->playing(id); }},
                          {"setTransform", [&] { backend->setTransform(id, {0.5, 0}); }},
                          {"stop", [&] { backend->stop(id); }}};
    for (const Call& c : calls) {
        std::atomic<bool> held = false, released = false;
        std::thread audio([&] {
            SDL_LockAudioDevice(backend->device());
            held = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            released = true;
            SDL_UnlockAudioDevice(backend->device());
        });
        while (!held) std::this_thread::yield();
        c.call();
        EXPECT_TRUE(released) << c.name << " ran while the device was held";
        audio.join();
    }
}

TEST_F(MixerSoundTest, PlaysTheLibraryFileWhenThere) {
    // One second of silence, mono 16-bit at 8 kHz, beside a library whose asset says 100 ms.
    auto dir = std::filesystem::temp_directory_path() / ("sound_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream wav(dir / "long.wav", std::ios::binary);
        auto put = [&](std::uint32_t v, int bytes) { for (int i = 0; i < bytes; ++i) wav.put(static_cast<char>(v >> (8 * i))); };
        wav << "RIFF"; put(36 + 16000, 4); wav << "WAVEfmt "; put(16, 4); put(1, 2); put(1, 2); put(8000, 4); put(16000, 4);
        put(2, 2); put(16, 2); wav << "data"; put(16000, 4);
        for (int i = 0; i < 16000; ++i) wav.put(0);
    }
    std::string err;
    auto lib = rt::AssetLibrary::parse("library disk\nsound FromFile file=long.wav ms=100\nsound Missing file=none.wav ms=100\n",
                                       (dir / "disk.lib").string(), err);
    ASSERT_TRUE(lib) << err;
    run.libraries().add(lib);
    // Starting 500 ms in is only possible in the file's second, not in a 100 ms placeholder tone.
    EXPECT_TRUE(rt::Sound::create("FromFile")->play(500));
    EXPECT_TRUE(rt::Sound::create("Missing")->play(50));
    EXPECT_FALSE(rt::Sound::create("Missing")->play(500));
    rt::stopAllSounds();
    std::filesystem::remove_all(dir);
}

// While nothing plays the device is paused, so that the mixer does not mix silence all the time. A
// sound started then is heard at once and from its first sample; once it has ended, the next tick
// pauses the device again.
TEST_F(MixerSoundTest, ASoundStartedWhileTheDeviceIsPausedIsHeardFromItsStart) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    ASSERT_EQ(format, AUDIO_S16SYS);
    // 50 ms at 1000, then 50 ms at 2000, at the device's own rate, so that it is mixed sample for sample.
    const std::string dir = testing_support::freshFolder("paused-start");
    const int block = frequency / 20;
    {
        std::ofstream wav(dir + "/steps.wav", std::ios::binary);
        auto put = [&](std::uint32_t v, int bytes) { for (int i = 0; i < bytes; ++i) wav.put(static_cast<char>(v >> (8 * i))); };
        const std::uint32_t data = std::uint32_t(2 * block * channels * 2);
        wav << "RIFF"; put(36 + data, 4); wav << "WAVEfmt "; put(16, 4); put(1, 2); put(std::uint32_t(channels), 2);
        put(std::uint32_t(frequency), 4); put(std::uint32_t(frequency * channels * 2), 4); put(std::uint32_t(channels * 2), 2);
        put(16, 2); wav << "data"; put(data, 4);
        for (int i = 0; i < 2 * block * channels; ++i) put(i < block * channels ? 1000 : 2000, 2);
    }
    std::string err;
    auto lib = rt::AssetLibrary::parse("library disk\nsound Steps file=steps.wav ms=100\n", dir + "/disk.lib", err);
    ASSERT_TRUE(lib) << err;
    run.libraries().add(lib);

    run.tickFrame();
    EXPECT_EQ(SDL_GetAudioDeviceStatus(backend->device()), SDL_AUDIO_PAUSED);
    std::vector<Sint16> heard;
    Mix_SetPostMix([](void* to, Uint8* stream, int bytes) {
        auto* samples = reinterpret_cast<Sint16*>(stream);
        static_cast<std::vector<Sint16>*>(to)->insert(static_cast<std::vector<Sint16>*>(to)->end(), samples, samples + bytes / 2);
    }, &heard);
    auto steps = play("Steps");
    ASSERT_TRUE(steps);
    EXPECT_EQ(SDL_GetAudioDeviceStatus(backend->device()), SDL_AUDIO_PLAYING);
    for (int waited = 0; steps->playing() && waited < 3000; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(steps->playing());
    Mix_SetPostMix(nullptr, nullptr);
    run.tickFrame();
    EXPECT_EQ(SDL_GetAudioDeviceStatus(backend->device()), SDL_AUDIO_PAUSED);

    // What was heard: silence, then the whole first step, then the second.
    auto first = std::find_if(heard.begin(), heard.end(), [](Sint16 v) { return v != 0; });
    ASSERT_NE(first, heard.end());
    auto second = std::find_if(first, heard.end(), [](Sint16 v) { return v != 1000; });
    EXPECT_EQ(second - first, block * channels);
    ASSERT_NE(second, heard.end());
    EXPECT_EQ(*second, 2000);
}

// A file there that no decoder reads is a miss naming it, as a missing one is: a strict run ends on
// it; otherwise its tone plays.
TEST_F(MixerSoundTest, AFileThatCannotBeDecodedIsAMissNamingIt) {
    auto dir = std::filesystem::temp_directory_path() / ("sound_bad_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "bad.wav") << "no sound in here";
    std::string err;
    auto lib = rt::AssetLibrary::parse("library disk\nsound Bad file=bad.wav ms=100\n", (dir / "disk.lib").string(), err);
    ASSERT_TRUE(lib) << err;
    run.libraries().add(lib);
    const std::string file = (dir / "bad.wav").string();
    run.setStrict(true);
    try {
        rt::Sound::create("Bad")->play();
        ADD_FAILURE() << "no miss";
    } catch (const rt::AssetMiss& miss) {
        EXPECT_EQ(miss.what(), "asset miss: sound file " + file);
    }
    run.setStrict(false);
    EXPECT_TRUE(rt::Sound::create("Bad")->play());
    EXPECT_THAT(run.misses(), Contains("asset miss: sound file " + file));
    rt::stopAllSounds();
    std::filesystem::remove_all(dir);
}

} // namespace
