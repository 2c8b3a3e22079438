// The replayable driver scripts of this folder, run as a person would run them, with their
// screenshots written into a folder of the test's own.
#include "screens/ScreensRun.hpp"

#include <fstream>

using screens_test::ScreensRun;
namespace fs = std::filesystem;

namespace {

struct Replay {
    int code;
    std::string out, err;
};

// Runs the script; its screenshot files are written under `shots` instead of the current folder.
Replay replay(const std::string& name, const fs::path& shots) {
    std::ifstream file(std::string(PEMMY_TEST_DIR "/screens/") + name);
    std::stringstream text, edited;
    text << file.rdbuf();
    for (std::string line; std::getline(text, line);) {
        if (line.starts_with("screenshot ")) line = "screenshot " + (shots / line.substr(11)).string();
        edited << line << "\n";
    }
    ScreensRun t;
    std::ostringstream out, err;
    app::Driver driver(*t.run, out, err);
    int code = driver.runScript(edited);
    return {code, out.str(), err.str()};
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

TEST(ReplayScripts, TheRoadFromTheIntroToABoughtLevel) {
    auto shots = fs::path(::testing::TempDir()) / ("pemmy-road-" + std::to_string(::getpid()));
    fs::create_directories(shots);
    auto r = replay("road.script", shots);
    ASSERT_EQ(r.code, 0) << r.err;
    // The prize: the wheel paid 100 coins on top of the bonus.
    EXPECT_TRUE(has(r.out, R"("coins":1200)")) << r.out;
    EXPECT_TRUE(has(r.out, R"("isStep6Paid":true)")) << r.out;
    EXPECT_TRUE(has(r.out, R"("TotalCoins":1180)")) << r.out;
    // The star has played: the shell is loading the module of level 2.
    EXPECT_TRUE(has(r.out, R"("gameState":"oldLevels")")) << r.out;
    EXPECT_TRUE(has(r.out, R"("screen":"Step6")")) << r.out;
    for (const char* shot : {"road-title.png", "road-bonus.png", "road-wheel.png", "road-prize.png", "road-map.png"})
        EXPECT_GT(fs::file_size(shots / shot), 1000u) << shot;
    fs::remove_all(shots);
}

TEST(ReplayScripts, TheSpinWheelsDay) {
    auto r = replay("wheel.script", fs::path(::testing::TempDir()));
    ASSERT_EQ(r.code, 0) << r.err;
    // The countdown an hour after the spin (the spin itself took three seconds).
    EXPECT_TRUE(has(r.out, R"(spinBox2.RHours","text":"22:59:57")")) << r.out;
    // The extra spin bought, and the free spin of the next day: one spin in hand each time.
    auto last = r.out.rfind(R"(spinBox1.SpinCount","text":")");
    ASSERT_NE(last, std::string::npos);
    EXPECT_EQ(r.out.substr(last + 28, 1), "1") << r.out;
    // 1100 after the bonus, 10 for "try again", 20 paid, 100 from the coin sector.
    EXPECT_TRUE(has(r.out, R"("coins":1190)")) << r.out;
}
