// The replay list, tests/replay/replays.txt: each replay's name and the scripts (under tests/) it
// plays one after another in one run.
#pragma once
#include "shell/LevelCatalogue.hpp"
#include "support/LevelTables.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct Replay {
    std::string name;
    bool fixture = false; // plays the fixture library instead of the game's
    std::vector<std::string> scripts;
};

inline std::vector<Replay> replays() {
    std::vector<Replay> out;
    std::ifstream list(std::filesystem::path(PEMMY_TEST_DIR) / "replay" / "replays.txt");
    for (std::string line; std::getline(list, line);) {
        std::istringstream words(line);
        Replay r;
        if (!(words >> r.name) || r.name[0] == '#') continue;
        for (std::string word; words >> word;) {
            if (word == "--fixture") r.fixture = true;
            else r.scripts.push_back(word);
        }
        out.push_back(std::move(r));
    }
    return out;
}

// The replay of that name, or null.
inline const Replay* replayNamed(const std::vector<Replay>& list, const std::string& name) {
    for (const auto& r : list)
        if (r.name == name) return &r;
    return nullptr;
}

// The name of a level's own play-through in the list: classic<N> for the classic module's level N,
// level<N> for a story level.
inline std::string replayOf(const LevelRow& row) {
    return row.story() ? "level" + std::to_string(row.level) : "classic" + std::to_string(row.classicLevel);
}

// The level's own replay, with at least one script, or null: a level without one fails, naming it.
inline const Replay* levelReplay(const std::vector<Replay>& list, const LevelRow& row) {
    const Replay* replay = replayNamed(list, replayOf(row));
    if (replay && !replay->scripts.empty()) return replay;
    ADD_FAILURE() << levelName(row) << " has no replay " << replayOf(row) << " in replay/replays.txt";
    return nullptr;
}

} // namespace testing_support
