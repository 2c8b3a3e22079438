// Over the sound log of every play-through (the replays' kept outputs, which the replay check holds
// to what the game prints), no voice line starts while another one is still being said.
#include "support/EveryLibrary.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Kind {
    double ms = 0;
    bool voice = false;
};

// Every sound of every library by class name.
std::map<std::string, Kind> everySound() {
    std::map<std::string, Kind> out;
    for (const auto& lib : testing_support::everyLibrary())
        for (const auto& [name, sound] : lib->sounds) out[name] = {sound.milliseconds, sound.voice};
    return out;
}

TEST(Replays, NoVoiceLineStartsWhileAnotherIsSaid) {
    const auto sounds = everySound();
    // The silent backend the replays play on: a sound lasts its length times (loops + 1), and each
    // tick takes one frame's time off it once the tick's sounds have started.
    const double tickMs = 1.0 / 24 * 1000;
    const std::regex event(R"re(^\{"event":"(\w+)","loops":(-?\d+),"sound":"([^"]*)","tick":(\d+),"volume":([0-9.e+-]+)\}$)re");
    struct Channel {
        std::string sound;
        int loops;
        double volume;
        double remainingMs;
    };
    int lines = 0;
    for (const auto& file : fs::directory_iterator(fs::path(PEMMY_TEST_DIR) / "replay" / "golden")) {
        std::ifstream in(file.path());
        std::vector<Channel> playing;
        std::uint64_t tick = 0;
        std::smatch m;
        for (std::string text; std::getline(in, text);) {
            if (!std::regex_match(text, m, event)) continue;
            const std::string what = m[1], sound = m[3];
            const int loops = std::stoi(m[2]);
            const double volume = std::stod(m[5]);
            for (const auto at = std::stoull(m[4]); tick < at; ++tick)
                std::erase_if(playing, [&](Channel& c) { return (c.remainingMs -= tickMs) <= 0; });
            auto same = std::find_if(playing.begin(), playing.end(), [&](const Channel& c) { return c.sound == sound; });
            if (what == "stopAll") {
                playing.clear();
            } else if (what == "stop") {
                if (same != playing.end()) playing.erase(same);
            } else if (what == "volume") {
                if (same != playing.end()) same->volume = volume;
            } else if (what == "play") {
                auto kind = sounds.find(sound);
                ASSERT_NE(kind, sounds.end()) << sound;
                // A line said once and heard must find no other such line being said.
                auto said = [&](const Channel& c) { return c.loops == 0 && c.volume > 0 && sounds.at(c.sound).voice; };
                if (kind->second.voice && loops == 0 && volume > 0) {
                    ++lines;
                    for (const auto& c : playing)
                        EXPECT_FALSE(said(c)) << file.path().filename().string() << " tick " << tick << ": " << sound
                                              << " starts while " << c.sound << " is said";
                }
                playing.push_back({sound, loops, volume, kind->second.ms * (loops + 1)});
            }
        }
    }
    EXPECT_GT(lines, 300) << "the replays say fewer voice lines than they did";
}

} // namespace
