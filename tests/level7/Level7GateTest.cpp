// Level 7 behind the grown-up gate: the scene waits, silent, and goes on from where it stood.
#include "level7/Level7Run.hpp"

#include "links/GrownUpGate.hpp"
#include "runtime/Links.hpp"
#include "shell/SoundController.hpp"

#include <algorithm>

using level7_test::Level7Run;
using level7_test::scriptSection;

namespace {

// The lines of a section up to (not including) the first line that starts with `stop`.
std::string until(const std::string& section, const std::string& stop) {
    auto at = section.find("\n" + stop);
    return at == std::string::npos ? section : section.substr(0, at + 1);
}

} // namespace

TEST(Level7Gate, TheLadderAndTheCountdownsStandStillUnderTheGateAndGoOnAfterIt) {
    Level7Run t;
    t.playTo("first half");
    t.script(until(scriptSection("first half", "dress-up"), "tap pemmy1\nmove 270 290"));
    t.script("wait-for hint.hint h_bathroom 1500\nwait-for hint end 30");
    auto* scene = t.scene();
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->currentPemmy(), "pemmysleepnormal");
    auto* sounds = t.level()->sound();
    ASSERT_TRUE(sounds);
    const double effects = sounds->_soundTransform.volume, music = sounds->_musicTransform.volume;
    ASSERT_GT(effects, 0);

    // Twenty frames into the wait, a countdown of thirty starts and the gate comes up.
    int counter = 0, done = 0;
    t.frames(19);
    scene->countdowns().add(counter, 30, [&] { ++done; });
    t.tap("circleLogo.btnLogo"); // the twentieth frame
    ASSERT_TRUE(GrownUpGate::shown());
    // The level is silent; the child hears whom to ask all the same.
    const auto& log = t.sound->log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const rt::SoundEvent& e) {
        return e.event == "play" && e.sound == "AskGrownUp_SWCClass" && e.volume > 0;
    }));
    EXPECT_EQ(sounds->_soundTransform.volume, 0);
    EXPECT_EQ(sounds->_musicTransform.volume, 0);
    const int counted = counter;
    t.frames(24 * 20);
    EXPECT_EQ(scene->currentPemmy(), "pemmysleepnormal") << "no mood step behind the gate";
    EXPECT_EQ(counter, counted);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(sounds->_soundTransform.volume, 0);

    // Closed, all go on: Pemmy's watch comes on the 61st counted frame, the countdown on its 30th.
    t.tap("grownUpGate.btnClose");
    EXPECT_FALSE(GrownUpGate::shown());
    EXPECT_EQ(sounds->_soundTransform.volume, effects);
    EXPECT_EQ(sounds->_musicTransform.volume, music);
    // The tap that closes it is a counted frame already: 19 before the gate, 1 with the close.
    ASSERT_EQ(counter, 1);
    t.frames(28);
    EXPECT_EQ(done, 0);
    t.frames(1);
    EXPECT_EQ(done, 1);
    t.frames(61 - 19 - 1 - 29 - 1);
    EXPECT_EQ(scene->currentPemmy(), "pemmysleepnormal");
    t.frames(1);
    EXPECT_EQ(scene->currentPemmy(), "pemmysleepwatch");
}

TEST(Level7Gate, TheBackKeyClosesTheGateAndLeavesTheLevelUnpaused) {
    Level7Run t;
    t.playTo("first half");
    t.script("wait-for ohint.hint h_tray 600\nwait-for ohint end 30");
    auto* level = t.level();
    ASSERT_TRUE(level);
    const std::string state = Step3::statics.GameState;
    t.tap("circleLogo.btnLogo");
    ASSERT_TRUE(GrownUpGate::shown());
    t.script("back");
    EXPECT_FALSE(GrownUpGate::shown());
    EXPECT_FALSE(Step3::statics.Paused) << "no pause screen came up behind the gate";
    EXPECT_EQ(Step3::statics.GameState, state);
    EXPECT_FALSE(t.run->application().exitRequested());
    EXPECT_GT(level->sound()->_soundTransform.volume, 0) << "the level sounds again";
    EXPECT_FALSE(rt::Links::history().back().opened);
}

TEST(Level7Gate, TheWishBeingSaidAsTheGateCameUpIsSaidAgainOnceItIsGone) {
    const struct Case {
        const char* what;
        int framesIntoTheLine; // when the gate comes up
        int saidAgain;
    } cases[] = {{"while the wish is said", 5, 1}, {"after it was said", 24 * 4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Level7Run t;
        t.playTo("first half");
        t.script(until(scriptSection("first half", "dress-up"), "wait-for hint.hint h_bathroom"));
        t.takeSounds();
        t.script("wait-for hint.hint h_bathroom 1500\nwait-for hint end 30");
        auto said = [&t] {
            int n = 0;
            for (const auto& e : t.takeSounds()) n += e.event == "play" && e.sound == "child-take-me-to-the-bathroom" && e.volume > 0;
            return n;
        };
        t.frames(c.framesIntoTheLine);
        EXPECT_EQ(said(), 1) << "said as the bubble opened";
        t.tap("circleLogo.btnLogo");
        t.frames(24 * 10);
        EXPECT_EQ(said(), 0);
        t.tap("grownUpGate.btnClose");
        EXPECT_EQ(said(), c.saidAgain);
    }
}
