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

// The fixture module's code: its button counts taps in the counter text and clicks.
class FixtureRoot : public rt::MovieClip {
public:
    FixtureRoot() : MovieClip("FixtureRoot") {}
    void initialize() override {
        MovieClip::initialize();
        addEventListener(rt::MouseEvent::CLICK, this, &FixtureRoot::onClick);
    }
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

// Runs the program with the fixture assets: its exit code and everything it printed.
std::pair<int, std::string> runProgram(const std::string& args) {
    std::string cmd = std::string(PEMMY_BINARY) + " --strict --assets " PEMMY_TEST_DIR "/fixtures/assets --data-dir " +
                      testing::TempDir() + "pemmy-driver " + args + " 2>&1 </dev/null";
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
                          Case{"--headless --fps inf" + start, 105, "--fps: Value inf is not a frame rate from 1 to 1000"},
                          Case{"--headless --fps nan" + start, 105, "--fps: Value nan is not a frame rate from 1 to 1000"},
                          Case{"--headless --fps 0.5" + start, 105, "--fps: Value 0.5 is not a frame rate from 1 to 1000"}}) {
        auto [code, out] = runProgram(c.args);
        EXPECT_EQ(code, c.code) << c.args << "\n" << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.args << "\n" << out;
    }
}

TEST(Driver, TheProgramRunsAScriptHeadless) {
    auto run = [](const std::string& script) {
        std::string cmd = std::string(PEMMY_BINARY) + " --headless --strict --assets " PEMMY_TEST_DIR
                          "/fixtures/assets --start fixture:FixtureRoot --data-dir " +
                          testing::TempDir() + "pemmy-driver --script " + script + " 2>&1";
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
