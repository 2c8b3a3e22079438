#include "support/TestRun.hpp"

#include "app/Driver.hpp"
#include "app/Game.hpp"
#include "runtime/ClassRegistry.hpp"
#include "runtime/SilentSound.hpp"
#include "runtime/Sound.hpp"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

using testing_support::TestRun;

namespace {

// The fixture module's code: its button counts taps in the counter text and clicks; its ball is
// pressed, dragged and released, and a release over the target shows a star.
class FixtureRoot : public rt::MovieClip {
public:
    FixtureRoot() : MovieClip("FixtureRoot") {}
    void initialize() override {
        MovieClip::initialize();
        addEventListener(rt::MouseEvent::CLICK, this, &FixtureRoot::onClick);
        addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &FixtureRoot::onDown);
        addEventListener(rt::MouseEvent::MOUSE_MOVE, this, &FixtureRoot::onMove);
        addEventListener(rt::MouseEvent::MOUSE_UP, this, &FixtureRoot::onUp);
    }
    void onDown(rt::MouseEvent& e) {
        auto* t = e.targetObject();
        if (t && t->name() == "ball") carrying = true;
    }
    void onMove(rt::MouseEvent& e) {
        if (!carrying) return;
        auto ball = getChildByName("ball");
        ball->x = e.stageX - 30;
        ball->y = e.stageY - 30;
    }
    void onUp(rt::MouseEvent&) {
        if (!carrying) return;
        carrying = false;
        if (getChildByName("ball")->hitTestObject(*getChildByName("target")))
            if (auto star = rt::runtime().classes().createAs<rt::MovieClip>("FixtureStar")) addChild(star);
    }
    bool carrying = false;
    void onClick(rt::MouseEvent& e) {
        auto* t = e.targetObject();
        if (!t || t->name() != "button") return;
        auto counter = child<rt::TextField>("counter");
        counter->text = std::to_string(std::stoi(counter->text) + 1);
        if (auto s = rt::Sound::create("FixtureClick")) s->play();
        path<rt::MovieClip>("button")->gotoAndStop("pressed");
    }
};

const bool declared = rt::ModuleCatalog::declare("fixture", [](rt::ClassRegistry& r) {
    r.define<FixtureRoot>("FixtureRoot");
});

struct Result {
    int code;
    std::string out, err;
};

Result drive(const std::string& script) {
    TestRun t;
    t.run.setSoundBackend(std::make_unique<rt::SilentSoundBackend>());
    app::startGame(t.run, app::StartPoint::parse("fixture:FixtureRoot"));
    std::ostringstream out, err;
    app::Driver driver(t.run, out, err);
    std::istringstream in(script);
    int code = driver.runScript(in);
    return {code, out.str(), err.str()};
}

} // namespace

TEST(Driver, FixtureScriptRunsEndToEnd) {
    ASSERT_TRUE(declared);
    std::ifstream file(PEMMY_TEST_DIR "/fixtures/fixture.script");
    std::stringstream script;
    script << file.rdbuf();
    auto r = drive(script.str());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(R"("label":"pressed","name":"button")"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(R"("text":"2")"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(R"("event":"play","loops":0,"sound":"FixtureClick")"), std::string::npos) << r.out;
}

TEST(Driver, ACommandThatCannotRunStopsTheScriptWithItsLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    for (auto c : {Case{"frames 2\n\n# fine\ntap nobody\nframes 1\n", "error: line 4: no visible object named 'nobody'"},
                   Case{"frames x\n", "error: line 1: not a number: 'x'"},
                   Case{"jump\n", "error: line 1: unknown command 'jump'"},
                   Case{"wait-for button pressed 5\n", "error: line 1: 'button' at 'pressed' not reached in 5 ticks"},
                   Case{"random 1.5\n", "error: line 1: random values lie in [0, 1): '1.5'"},
                   Case{"frames 1\nwait-for button frame 2 3\n", "error: line 2: 'button' on frame 2 not reached in 3 ticks"},
                   Case{"wait-for-class FixtureStar 4\n", "error: line 1: an object of class 'FixtureStar' not reached in 4 ticks"},
                   Case{"frames 2\ndrag ball nobody\n", "error: line 2: no visible object named 'nobody'"},
                   // Past the limit a count would overflow, or run until killed.
                   Case{"frames 1e30\n", "error: line 1: a count lies in 0-1000000: '1e30'"},
                   Case{"frames 2\nwait-for button 999999999999\n", "error: line 2: a count lies in 0-1000000: '999999999999'"},
                   Case{"wait-for button pressed 1000001\n", "error: line 1: a count lies in 0-1000000: '1000001'"},
                   Case{"seconds 1e300\n", "error: line 1: more than 1000000 frames: '1e300'"}}) {
        auto r = drive(c.script);
        EXPECT_EQ(r.code, 1) << c.script;
        EXPECT_EQ(r.err, std::string(c.error) + "\n");
    }
}

// The cap on a line's length holds to the character: a line of exactly the cap runs, one more does not.
TEST(Driver, ALineOfTheCapRunsAndOneLongerStops) {
    const std::size_t cap = app::Driver::MaxLineBytes;
    auto atCap = drive("#" + std::string(cap - 1, 'x') + "\necho read\n");
    EXPECT_EQ(atCap.code, 0) << atCap.err;
    EXPECT_EQ(atCap.out, "read\n");
    auto overCap = drive("#" + std::string(cap, 'x') + "\necho read\n");
    EXPECT_EQ(overCap.code, 1);
    EXPECT_EQ(overCap.err, "error: line 1: longer than " + std::to_string(cap) + " characters\n");
    EXPECT_EQ(overCap.out, "");
}

// Runs the program with the fixture assets: its exit code and everything it printed.
// Each test its own data folder: one copy of the game plays on a folder at a time.
std::string programDataDir() {
    return testing::TempDir() + "pemmy-driver-" + testing::UnitTest::GetInstance()->current_test_info()->name();
}

std::pair<int, std::string> runProgram(const std::string& args) {
    std::string cmd = std::string(PEMMY_BINARY) + " --strict --assets " PEMMY_TEST_DIR "/fixtures/assets --data-dir " +
                      programDataDir() + " " + args + " 2>&1 </dev/null";
    std::array<char, 512> buf{};
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    int status = pclose(p);
    return {WEXITSTATUS(status), out};
}

TEST(Driver, TheProgramRefusesWhatItCannotRun) {
    const std::string script = PEMMY_TEST_DIR "/fixtures/fixture.script";
    const std::string start = " --start fixture:FixtureRoot --script " + script;
    struct Case {
        std::string args;
        int code;
        std::string says;
    };
    for (const Case& c : {Case{"--headless --start broken --script " + script, 1,
                               "pemmy: cannot start: " PEMMY_TEST_DIR "/fixtures/assets/broken/broken.lib:2:15: not a number"},
                          // In the window the same, before any window opens.
                          Case{"--start broken --script " + script, 1, "pemmy: cannot start: "},
                          Case{"--headless --start missing", 1, "pemmy: cannot start: " PEMMY_TEST_DIR "/fixtures/assets/missing"},
                          Case{"--headless --start fixture:FixtureRoot --script " PEMMY_TEST_DIR, 1,
                               "error: cannot read script " PEMMY_TEST_DIR ": it is a folder"},
                          Case{"--headless --fps inf" + start, 1, "--fps: Value inf is not a frame rate from 1 to 1000"},
                          Case{"--headless --fps nan" + start, 1, "--fps: Value nan is not a frame rate from 1 to 1000"},
                          Case{"--headless --fps 0.5" + start, 1, "--fps: Value 0.5 is not a frame rate from 1 to 1000"}}) {
        auto [code, out] = runProgram(c.args);
        EXPECT_EQ(code, c.code) << c.args << "\n" << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.args << "\n" << out;
    }
}

TEST(Driver, TheProgramRunsAScriptHeadless) {
    auto run = [](const std::string& script) {
        std::string cmd = std::string(PEMMY_BINARY) + " --headless --strict --assets " PEMMY_TEST_DIR
                          "/fixtures/assets --start fixture:FixtureRoot --data-dir " +
                          programDataDir() + " --script " + script + " 2>&1";
        std::array<char, 512> buf{};
        std::string out;
        FILE* p = popen(cmd.c_str(), "r");
        while (fgets(buf.data(), buf.size(), p)) out += buf.data();
        int status = pclose(p);
        return std::pair{WEXITSTATUS(status), out};
    };
    auto [code, out] = run(PEMMY_TEST_DIR "/fixtures/fixture.script");
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find(R"("name":"button")"), std::string::npos) << out;
    std::string bad = testing::TempDir() + "bad.script";
    std::ofstream(bad) << "frames 1\nprint nothing\n";
    auto [badCode, badOut] = run(bad);
    EXPECT_EQ(badCode, 1);
    EXPECT_NE(badOut.find("error: line 2: nothing to print called 'nothing'"), std::string::npos) << badOut;
}

TEST(Driver, DragTapOverWaitsAndEcho) {
    // A drag whose release lands on the target shows the star; the waits then hold at once.
    auto r = drive("frames 2\n"
                   "echo == drag ==   (spaces kept)\n"
                   "drag ball target\n"
                   "wait-for-class FixtureStar 0\n"
                   "tap button\n"
                   "wait-for button frame 2 0\n"
                   "print tree ball\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("== drag ==   (spaces kept)\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find(R"("x":630.0,"y":380.0)"), std::string::npos) << "on the target's centre\n" << r.out;
    EXPECT_NE(r.out.find(R"("totalFrames":1,"scaleX":1.0,"scaleY":1.0,"rotation":0.0,"alpha":1.0,"mouseEnabled":true)"),
              std::string::npos)
        << r.out;
    // tap-over brings a held ball along before its tap, so the release lands on the target; a plain
    // tap there does not move it.
    auto over = drive("frames 2\ndown 90 410\ntap-over target\nwait-for-class FixtureStar 0\n");
    EXPECT_EQ(over.code, 0) << over.err;
    auto plain = drive("frames 2\ndown 90 410\ntap target\nwait-for-class FixtureStar 0\n");
    EXPECT_EQ(plain.code, 1);
    // A drag released beside the target shows no star.
    auto beside = drive("frames 2\ndrag ball button\nwait-for-class FixtureStar 5\n");
    EXPECT_EQ(beside.code, 1);
}

// Each pointer command runs the ticks its help promises, so that scripts can count frames.
TEST(Driver, PointerCommandsRunTheTicksTheirHelpSays) {
    ASSERT_TRUE(declared);
    struct Case {
        const char* line;
        std::uint64_t ticks;
    };
    TestRun t;
    t.run.setSoundBackend(std::make_unique<rt::SilentSoundBackend>());
    app::startGame(t.run, app::StartPoint::parse("fixture:FixtureRoot"));
    std::ostringstream out, err;
    app::Driver driver(t.run, out, err);
    driver.runLine("frames 2");
    for (auto c : {Case{"tap button", 1}, Case{"tap-at 90 410", 1}, Case{"tap-over target", 2}, Case{"move 10 10", 1},
                   Case{"down 10 10", 1}, Case{"up 10 10", 1}, Case{"drag ball target", 8}, Case{"frames 3", 3},
                   Case{"seconds 0.5", 12}}) {
        const std::uint64_t before = t.run.tickCount();
        driver.runLine(c.line);
        EXPECT_EQ(t.run.tickCount() - before, c.ticks) << c.line;
    }
}
