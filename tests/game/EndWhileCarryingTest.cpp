// The game ends cleanly when it is closed while a level carries something: each level's play-through
// up to its first pick-up, then the end of the script, in the real program.
#include "support/LevelTables.hpp"
#include "support/ReplayList.hpp"
#include "support/VirtualDisplay.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Carry {
    int level;          // its number in the catalogue
    std::string script; // under tests/
    std::string pickUp; // the line that picks something up; the script ends there
};

// The line of each level's play-through that first picks something up, by level number.
const std::map<int, std::string> pickUps{
    {1, "tap baby1"},   {2, "tap soap"},    {3, "tap baby1.gift"}, {4, "tap vez4"},   {5, "tap DGspoon"},
    {6, "tap DGprops"}, {7, "tap hittray"}, {8, "tap DGchips"},    {9, "tap pemmy1"},
};

// Every level of the catalogue, its replay's first script up to its pick-up; a level without either
// fails by name. The program these tests run ships without the example level.
std::vector<Carry> carries() {
    const auto list = testing_support::replays();
    std::vector<Carry> out;
    for (const auto& row : catalogue::levels()) {
        const std::string* pickUp = testing_support::entryFor(pickUps, row.level, row, "its first pick-up");
        if (!pickUp) continue;
        if (const auto* replay = testing_support::levelReplay(list, row))
            out.push_back({row.level, replay->scripts.front(), *pickUp});
    }
    return out;
}

// The script's lines up to and including the pick-up.
std::string upToPickUp(const Carry& c) {
    std::ifstream in(fs::path(PEMMY_TEST_DIR) / c.script);
    std::string out, line;
    while (std::getline(in, line)) {
        out += line + "\n";
        if (line == c.pickUp) return out;
    }
    ADD_FAILURE() << c.script << " has no line '" << c.pickUp << "'";
    return out;
}

// Runs the program on the script: its exit status as the shell reports it (128 + signal on a crash)
// and what it printed.
std::pair<int, std::string> play(const Carry& c, const std::string& prefix, const std::string& mode) {
    // Each run its own files: runs go side by side.
    std::string name = fs::path(c.script).stem().string() + "-" + std::to_string(getpid());
    std::string script = testing::TempDir() + "carry-" + name + ".script";
    std::string data = testing::TempDir() + "carry-" + name + "-data";
    std::ofstream(script) << upToPickUp(c) << "frames 2\n";
    fs::remove_all(data);
    std::string cmd = prefix + "sh -c '" + PEMMY_BINARY + " " + mode + " --strict --data-dir " + data + " --script " +
                      script + " >/dev/null; echo status $?' 2>&1 </dev/null";
    std::array<char, 512> buf{};
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    pclose(p);
    fs::remove_all(data);
    fs::remove(script);
    auto at = out.rfind("status ");
    return {at == std::string::npos ? -1 : std::stoi(out.substr(at + 7)), out};
}

} // namespace

TEST(EndWhileCarrying, EveryLevelEndsCleanlyHeadless) {
    for (const Carry& c : carries()) {
        auto [status, out] = play(c, "", "--headless --seed 1");
        EXPECT_EQ(status, 0) << c.script << "\n" << out;
    }
}

TEST(EndWhileCarrying, AClassicAndAStoryLevelEndCleanlyInTheWindow) {
    if (!testing_support::virtualDisplayAvailable())
        GTEST_SKIP() << "skipped: no display can be had here (Xvfb is not installed)";
    for (const Carry& c : carries()) {
        if (c.level != 1 && c.level != 8) continue;
        auto [status, out] = play(c, testing_support::onVirtualDisplay() + "env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ", "--seed 1");
        EXPECT_EQ(status, 0) << c.script << "\n" << out;
    }
}
