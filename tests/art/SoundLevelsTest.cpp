// How loud the game's sounds are heard: no effect, tune or voice may startle a child by sitting far
// above the voice lines, measured as each file plays (its RMS plus the volume the game gives it).
#include "examplelevel/ExampleLevel.hpp"
#include "runtime/Modules.hpp"
#include "runtime/Runtime.hpp"
#include "screens/selection/SoundController_Selection.hpp"
#include "screens/welcome/SoundController_Welcome.hpp"
#include "shell/SoundController.hpp"
#include "support/EveryLibrary.hpp"
#include "support/GameAssets.hpp"
#include "support/LevelTables.hpp"
#include "support/ModuleSounds.hpp"
#include "support/VoiceLines.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path assets = fs::path(PEMMY_TEST_DIR) / ".." / "assets";

// The highest masters the game sets: effects at 80 %, music at 90 %.
constexpr double effectsMaster = 0.8;
constexpr double musicMaster = 0.9;
// How far above the voice lines a sound may be heard.
constexpr double bandDb = 3;

double decibels(double amplitude) { return 20 * std::log10(amplitude); }

// The RMS level of a WAV file over its decoded samples, in dB of full scale (as sox reports it).
double rmsDb(const fs::path& file) {
    SDL_AudioSpec audio;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &audio, &buffer, &length)) {
        ADD_FAILURE() << file << ": " << SDL_GetError();
        return 0;
    }
    EXPECT_EQ(audio.format, AUDIO_S16SYS) << file;
    const auto* samples = reinterpret_cast<const std::int16_t*>(buffer);
    const std::size_t count = length / 2;
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum += double(samples[i]) * samples[i];
    SDL_FreeWAV(buffer);
    return count ? decibels(std::sqrt(sum / count) / 32768) : -200;
}

TEST(Art, NoSoundIsHeardMoreThanThreeDecibelsAboveTheVoices) {
    // Every library of every module, each under a name of its own so that none hides another.
    rt::RuntimeOptions options;
    options.strict = true;
    rt::Runtime run(options);
    std::map<std::string, fs::path> fileOf; // sound class -> the file it plays
    int serial = 0;
    for (const auto& lib : testing_support::everyLibrary()) {
        for (const auto& [name, sound] : lib->sounds)
            if (!sound.file.empty()) fileOf[name] = (fs::path(lib->folder) / sound.file).lexically_normal();
        lib->name += "#" + std::to_string(++serial);
        run.libraries().add(lib);
    }

    // The voice lines as a wish is said, at the effects volume.
    const auto voices = testing_support::voiceLines();
    ASSERT_GE(voices.size(), 100u);
    double sum = 0;
    for (const auto& v : voices) sum += rmsDb(assets / "kit" / "sounds" / (v + ".wav"));
    const double voiceDb = sum / voices.size() + decibels(effectsMaster);
    const double ceilingDb = voiceDb + bandDb;

    // The loudest volume each class is played at: a line a frame says plays at the effects volume,
    // a table's entry at its master times its gain. The mixer plays nothing above full volume.
    std::map<std::string, double> volumeOf;
    std::vector<std::unique_ptr<SoundController>> tables;
    tables.push_back(std::make_unique<SoundController>());
    tables.push_back(std::make_unique<SoundController_Welcome>());
    tables.push_back(std::make_unique<SoundController_Selection>());
    for (const LevelRow* level : testing_support::catalogueModules())
        if (const auto* code = testing_support::entryFor(testing_support::moduleSounds(), level->module, *level,
                                                         "its sound table (support/ModuleSounds.hpp)"))
            tables.push_back(code->make());
    for (const auto& table : tables)
        for (auto [entries, master] : {std::pair{&table->sounds, effectsMaster}, std::pair{&table->musics, musicMaster}})
            for (const auto& entry : *entries) {
                if (!entry) continue;
                double& v = volumeOf[entry->assetName()];
                v = std::max(v, std::min(1.0, master * entry->customVolumeMax));
            }

    // Each file at the loudest of its plays.
    std::map<fs::path, std::pair<double, std::string>> loudest;
    for (const auto& [name, file] : fileOf) {
        auto it = volumeOf.find(name);
        double gainDb = decibels(it == volumeOf.end() ? effectsMaster : it->second);
        auto& [db, by] = loudest.try_emplace(file, -200.0, "").first->second;
        if (gainDb > db) db = gainDb, by = name;
    }
    ASSERT_GE(loudest.size(), 100u);
    for (const auto& [file, gain] : loudest) {
        double heard = rmsDb(file) + gain.first;
        EXPECT_LE(heard, ceilingDb) << file.filename().string() << " is heard at " << heard << " dB as "
                                    << gain.second << ", the voices at " << voiceDb << " dB";
    }
}

// The runtime tells voice lines from effects by the `voice` mark of a library's sound: every sound
// that plays one of the kit's voice lines has it, and no other. The worked example's library is
// read too: a level written from it marks its voices as well.
TEST(Art, EverySoundThatPlaysAVoiceLineIsMarkedVoice) {
    std::set<fs::path> lines;
    for (const auto& v : testing_support::voiceLines()) lines.insert(fs::weakly_canonical(assets / "kit" / "sounds" / (v + ".wav")));
    example_level::Scope example;
    auto libraries = testing_support::everyLibrary();
    std::string error;
    auto own = rt::Modules::readLibrary(testing_support::gameAssetsDir(), example_level::row().module, error);
    ASSERT_TRUE(own) << error;
    libraries.push_back(own);
    int voices = 0;
    for (const auto& lib : libraries)
        for (const auto& [name, sound] : lib->sounds) {
            bool line = lines.count(fs::weakly_canonical(fs::path(lib->folder) / sound.file)) > 0;
            EXPECT_EQ(sound.voice, line) << lib->name << ": " << name;
            voices += sound.voice;
        }
    EXPECT_GT(voices, 400);
}

} // namespace
