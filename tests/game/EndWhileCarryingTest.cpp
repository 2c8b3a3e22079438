// The game ends cleanly when it is closed while a level carries something: each level's play-through
// up to its first pick-up, then the end of the script, in the real program.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Carry {
    const char* script; // under tests/
    const char* pickUp; // the line that picks something up; the script ends there
};

const Carry carries[] = {
    {"classic/level1_playthrough.script", "tap baby1"},      {"classic/level2_playthrough.script", "tap soap"},
    {"classic/level3_playthrough.script", "tap baby1.gift"}, {"classic/level4_playthrough.script", "tap vez4"},
    {"level5/level5_kitchen.script", "tap DGspoon"},         {"level6/level6_playthrough.script", "tap DGprops"},
    {"level7/level7_playthrough.script", "tap hittray"},     {"level8/level8_playthrough.script", "tap DGchips"},
    {"level9/level9_playthrough.script", "tap pemmy1"},
};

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
    for (const Carry& c : carries) {
        auto [status, out] = play(c, "", "--headless");
        EXPECT_EQ(status, 0) << c.script << "\n" << out;
    }
}

TEST(EndWhileCarrying, AClassicAndAStoryLevelEndCleanlyInTheWindow) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "skipped: no display can be had here (xvfb-run is not installed)";
    for (const Carry& c : {carries[0], carries[7]}) {
        auto [status, out] = play(c, "xvfb-run -a -s '-screen 0 1024x768x24' env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ", "");
        EXPECT_EQ(status, 0) << c.script << "\n" << out;
    }
}
