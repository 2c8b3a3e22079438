// The levels' shows behind the grown-up gate: a dance or a cheer stands still while the gate is up,
// and plays on from there, to its end, once it has gone.
#include "classic/ClassicRun.hpp"
#include "frame/FrameRun.hpp"
#include "support/GameRun.hpp"
#include "support/ScriptSections.hpp"

#include "links/GrownUpGate.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

struct Show {
    const char* name;
    const char* script;  // the play-through, under tests/
    const char* section; // the section the show is in
    const char* starts;  // the last lines of that section before the show
    int into;            // frames of the show before the gate comes up
    const char* after;   // a line that waits for what follows the show
};

const Show shows[] = {
    {"Level8DadsLaughAndTheCheer", "level8/level8_playthrough.script", "evening", "tap mom.lap.pemmy1", 12,
     "wait-for ohint.hint h_door 600"},
    {"Level8VezsDance", "level8/level8_playthrough.script", "vez dances", "tap vez2", 20, "wait-for ohint.hint h_mam3 600"},
    {"Level9PemmysDance", "level9/level9_playthrough.script", "pemmy's prop", "tap pemmy1", 20,
     "wait-for ohint.hint h_afterp 900"},
    {"Level7PemmysDance", "level7/level7_playthrough.script", "first half",
     "wait-for hint.hint h_clickfordance 300\nwait-for hint end 30\ntap pemmy3", 5,
     "wait-for ohint.hint h_helppemmy 1500"},
    {"Classic4GroupDance", "classic/level4_playthrough.script", "group dance", "tap baby4", 20,
     "wait-for btnNext 900"},
};

void PrintTo(const Show& s, std::ostream* os) { *os << s.name; }

// The play-through up to and with the line `starts` of the section.
std::string upToTheShow(const Show& s) {
    const std::filesystem::path file = std::filesystem::path(PEMMY_TEST_DIR) / s.script;
    std::string lines = testing_support::scriptSection(file, "", s.section);
    const std::string section = testing_support::scriptSection(file, s.section, "");
    const auto at = section.find("\n" + std::string(s.starts) + "\n");
    EXPECT_NE(at, std::string::npos) << s.starts;
    return lines + section.substr(0, at + 1 + std::string(s.starts).size() + 1);
}

class ShowBehindTheGate : public testing::TestWithParam<Show> {};

TEST_P(ShowBehindTheGate, StandsStillAndPlaysOnToItsEndOnceTheGateIsGone) {
    const Show& show = GetParam();
    frame_test::freshStatics();
    testing_support::GameRun t(classic_test::ClassicRun::fresh());
    t.script(upToTheShow(show));
    t.frames(show.into);
    GrownUpGate::ask("https://store.example/pemmy");
    ASSERT_TRUE(GrownUpGate::shown());
    t.frames(1);
    const std::string held = t.print("tree");
    t.frames(24 * 20);
    EXPECT_EQ(t.print("tree"), held) << "nothing moved behind the gate";
    t.tap("grownUpGate.btnClose");
    t.frames(2);
    EXPECT_NE(t.print("tree"), held) << "the show plays on";
    t.script(show.after);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShowBehindTheGate, testing::ValuesIn(shows),
                         [](const testing::TestParamInfo<Show>& s) { return std::string(s.param.name); });

} // namespace
