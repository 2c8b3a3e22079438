// What a small child meets in every level, measured while the replays play: each thing a script
// taps, picks up or drops on inside a level takes taps over a finger's width (probed where a press
// lands, not only measured), no open wish bubble crosses the stage's edge or shows its wish before
// it has grown open, and nothing of a level lies over its pointing hand.
#include "classic/ClassicRun.hpp"
#include "classic/LevelEngine_StudiolaN.hpp"
#include "examplelevel/ExampleLevel.hpp"
#include "frame/FrameRun.hpp"
#include "levels/frame/StoryScene.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Stage.hpp"
#include "support/GameRun.hpp"
#include "support/ReplayList.hpp"
#include "support/ScriptSections.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// 7% of the stage height: about a fingertip on a small tablet.
constexpr double FINGER = 34;
// Of the nine points a finger on a thing's middle may press, those that may fall in a gap between
// its parts (a figure's arm and body, a plate's rim under its cakes): a thing whose tappable part is
// narrower than a finger misses all four corners.
constexpr int MISSES_IN_A_FINGER = 3;

// The level that holds the object, or null outside a level.
const rt::DisplayObject* levelOf(const rt::DisplayObject& o) {
    for (const rt::DisplayObject* p = &o; p; p = p->parent())
        if (dynamic_cast<const StoryScene*>(p) || dynamic_cast<const LevelEngine_StudiolaN*>(p)) return p;
    return nullptr;
}

// A story bubble that is not open yet, but shows its wish: drawn before it is placed, or spilling
// out of a bubble still small.
bool wishBeforeOpen(const rt::DisplayObject& o) {
    auto* clip = dynamic_cast<const rt::MovieClip*>(&o);
    if (!clip || !dynamic_cast<const StoryScene*>(o.parent())) return false;
    const std::string& n = o.name();
    if (n != "hint" && n != "ohint" && n != "mhint" && n != "grandpahint") return false;
    auto wish = clip->child<rt::DisplayObject>("hint");
    return wish && wish->effectivelyVisible() && wish->getBounds() && clip->currentLabel() != "end";
}

// A wish bubble of a level, standing open: the story scenes' hint, ohint (mhint) and grandpahint at "end",
// the classic levels' hintH, hintM, ... at "canAct".
bool openBubble(const rt::DisplayObject& o) {
    auto* clip = dynamic_cast<const rt::MovieClip*>(&o);
    if (!clip || !clip->visible || !o.parent()) return false;
    const std::string& n = o.name();
    if (dynamic_cast<const StoryScene*>(o.parent()))
        return (n == "hint" || n == "ohint" || n == "mhint" || n == "grandpahint") && clip->currentLabel() == "end";
    if (dynamic_cast<const LevelEngine_StudiolaN*>(o.parent()))
        return n.size() == 5 && n.rfind("hint", 0) == 0 && clip->currentLabel() == "canAct";
    return false;
}

void eachObject(rt::DisplayObject& o, const std::function<void(rt::DisplayObject&)>& f) {
    f(o);
    if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(&o))
        for (auto& k : c->children()) eachObject(*k, f);
}

std::string describe(const rt::DisplayObject& o, const rt::Rect& r) {
    std::ostringstream s;
    s << o.name() << " (" << o.className() << ") " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    return s.str();
}

// A replay's scripts, by its line in the replay list.
std::string replayScript(const std::string& name) {
    const auto list = testing_support::replays();
    const auto* replay = testing_support::replayNamed(list, name);
    if (!replay) {
        ADD_FAILURE() << "no replay " << name;
        return {};
    }
    std::string text;
    for (const auto& file : replay->scripts) {
        std::ifstream in(fs::path(PEMMY_TEST_DIR) / file);
        text += std::string(std::istreambuf_iterator<char>(in), {}) + "\n";
    }
    return text;
}

// Whether the level carries a thing now.
bool carrying(const rt::DisplayObject& level) {
    if (auto* story = dynamic_cast<const StoryScene*>(&level)) return story->carrying().proxy() != nullptr;
    if (auto* classic = dynamic_cast<const LevelEngine_StudiolaN*>(&level)) return !classic->carrying().proxyName().empty();
    return false;
}

struct Findings {
    std::set<std::string> small;     // things tapped in a level, under a finger on their short side
    std::set<std::string> offStage;  // open bubbles crossing the stage edge
    std::set<std::string> early;     // wishes shown by a bubble not yet open
    std::set<std::string> cut;       // things tapped in a level that the stage edge cuts in part off
    std::set<std::string> missed;    // things picked up whose finger-sized square a press partly misses
    std::set<std::string> overHand;  // bubbles and the drop glow drawn over the level's pointing hand
};

// Whether one of the thing's own parts, shown, holds the stage point: a press is decided by each
// part's box, not by the box around them all.
bool partHolds(rt::DisplayObject& o, double x, double y) {
    bool held = false;
    eachObject(o, [&](rt::DisplayObject& part) {
        auto own = part.ownBox();
        if (held || !own || !part.effectivelyVisible()) return;
        held = part.globalMatrix().mapRect(*own).contains(x, y);
    });
    return held;
}

// Where a finger pressing the thing's middle may land: the middle, corners and edges of a
// finger-sized square there (kept on the stage).
std::vector<rt::Point> fingerPoints(const rt::Rect& b) {
    double cx = std::clamp(b.x + b.width / 2, FINGER / 2, rt::Stage::WIDTH - FINGER / 2);
    double cy = std::clamp(b.y + b.height / 2, FINGER / 2, rt::Stage::HEIGHT - FINGER / 2);
    std::vector<rt::Point> out;
    for (double dy : {-1.0, 0.0, 1.0})
        for (double dx : {-1.0, 0.0, 1.0}) out.push_back({cx + dx * (FINGER / 2 - 0.5), cy + dy * (FINGER / 2 - 0.5)});
    return out;
}

// A level's bubbles, shown: the story scenes' and the classic levels' wish clips.
bool bubble(const rt::DisplayObject& o, const rt::DisplayObject& level) {
    const std::string& n = o.name();
    if (dynamic_cast<const StoryScene*>(&level)) return n == "hint" || n == "ohint" || n == "mhint" || n == "grandpahint";
    return n.size() == 5 && n.rfind("hint", 0) == 0;
}

// What of the level is drawn over its hand while the hand shows: a bubble, or the drop glow that
// belongs just under the finger.
void checkHand(rt::DisplayObject& level, std::set<std::string>& found) {
    auto* box = level.asContainer();
    auto hand = box ? box->getChildByName("hand") : nullptr;
    if (!hand || !hand->effectivelyVisible() || !hand->getBounds()) return;
    int at = box->getChildIndex(hand.get());
    for (const auto& k : box->children()) {
        if (box->getChildIndex(k.get()) <= at || !k->effectivelyVisible() || !k->getBounds()) continue;
        if (bubble(*k, level) || k->name() == "dropGlow")
            found.insert(k->name() + " over the hand in " + level.className());
    }
}

Findings play(const std::string& script) {
    frame_test::freshStatics();
    testing_support::GameRun t(classic_test::ClassicRun::fresh());
    Findings found;
    t.driver->afterTick.push_back([&] {
        eachObject(t.run->stage(), [&](rt::DisplayObject& o) {
            if (levelOf(o) == &o) checkHand(o, found.overHand);
            if (wishBeforeOpen(o))
                found.early.insert(o.name() + " " + o.parent()->className() + " on frame " +
                                   std::to_string(dynamic_cast<rt::MovieClip&>(o).currentFrame()) + " at " +
                                   std::to_string(o.x) + "," + std::to_string(o.y));
            if (!openBubble(o) || !o.effectivelyVisible()) return;
            auto b = o.getBounds();
            if (!b) return;
            if (b->x < -0.5 || b->y < -0.5 || b->right() > rt::Stage::WIDTH + 0.5 || b->bottom() > rt::Stage::HEIGHT + 0.5)
                found.offStage.insert(o.name() + " " + o.parent()->className() + " at label " +
                                      dynamic_cast<rt::MovieClip&>(o).currentLabel() + ": " + describe(o, *b));
        });
    });
    std::istringstream in(script);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string command, path;
        words >> command;
        if (command == "screenshot") continue; // a picture for a person, written where the test runs
        std::vector<std::string> targets;
        if (command == "tap" || command == "tap-over") {
            words >> path;
            targets.push_back(path);
        } else if (command == "drag") {
            while (words >> path) targets.push_back(path);
        }
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const std::string& p = targets[i];
            std::shared_ptr<rt::DisplayObject> o;
            try {
                o = t.driver->resolve(p);
            } catch (const std::exception&) {
                continue; // the line itself reports it
            }
            auto b = o->getBounds();
            if (!levelOf(*o) || !b) continue;
            // Only the part on the stage takes a finger.
            double w = std::min(b->right(), double(rt::Stage::WIDTH)) - std::max(b->x, 0.0);
            double h = std::min(b->bottom(), double(rt::Stage::HEIGHT)) - std::max(b->y, 0.0);
            if (std::min(w, h) < FINGER) found.small.insert(p + ": " + describe(*o, *b));
            // A figure's feet may touch the edge; a good part of it beyond the edge is cut off.
            if (w < 0.85 * b->width || h < 0.85 * b->height) found.cut.insert(p + ": " + describe(*o, *b));
            // A press near the middle must land on a part of the thing; a drop (something carried)
            // is decided by the boxes met, measured above.
            bool pressed = command == "tap" || (command == "drag" && i == 0);
            if (!pressed || carrying(*levelOf(*o))) continue;
            std::string misses;
            int missed = 0;
            for (const auto& at : fingerPoints(*b)) {
                if (partHolds(*o, at.x, at.y)) continue;
                ++missed;
                misses += " " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y));
            }
            if (missed > MISSES_IN_A_FINGER || !partHolds(*o, b->x + b->width / 2, b->y + b->height / 2))
                found.missed.insert(p + ": " + describe(*o, *b) + ", nothing of it at" + misses);
        }
        t.script(line);
    }
    return found;
}

void report(const Findings& f) {
    for (const auto& s : f.small) ADD_FAILURE() << "under " << FINGER << " units: " << s;
    for (const auto& s : f.offStage) ADD_FAILURE() << "crosses the stage edge: " << s;
    for (const auto& s : f.early) ADD_FAILURE() << "shows its wish before it is open: " << s;
    for (const auto& s : f.cut) ADD_FAILURE() << "cut by the stage edge: " << s;
    for (const auto& s : f.missed) ADD_FAILURE() << "a finger on it misses: " << s;
    for (const auto& s : f.overHand) ADD_FAILURE() << "hides the pointing hand: " << s;
}

class Reach : public ::testing::TestWithParam<std::string> {};

TEST_P(Reach, WhatThePlayThroughTapsIsFingerSizedAndBubblesShowWishesOpenOnTheStage) {
    report(play(replayScript(GetParam())));
}

// A level the game does not ship, played by its script, meets the same checks.
TEST(Reach, TheExampleLevelIsMeasuredLikeTheGamesOwn) {
    example_level::Scope example;
    std::ifstream in(fs::path(PEMMY_TEST_DIR) / "examplelevel" / "example_level.script");
    report(play(std::string(std::istreambuf_iterator<char>(in), {})));
}

// Every replay of the game's own libraries: whatever of it plays inside a level is measured.
std::vector<std::string> gameReplays() {
    std::vector<std::string> out;
    for (const auto& r : testing_support::replays())
        if (!r.fixture && !r.scripts.empty()) out.push_back(r.name);
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, Reach, ::testing::ValuesIn(gameReplays()), [](const auto& info) {
    std::string n = info.param;
    std::replace(n.begin(), n.end(), '-', '_');
    return n;
});

TEST(Reach, TheSettingsPanelOpensAboveAnOpenBubble) {
    frame_test::freshStatics();
    testing_support::GameRun t(classic_test::ClassicRun::fresh());
    // Level 7's first wish, Mom's, opens; her bubble stands where the panel will open.
    t.script(testing_support::scriptSection(fs::path(PEMMY_TEST_DIR) / "level7" / "level7_playthrough.script", "",
                                            "first half") +
             "wait-for ohint.hint h_tray 600\nwait-for ohint end 30");
    auto ohint = t.driver->resolve("ohint");
    ohint->x = 680;
    ohint->y = 150;
    t.script("tap btnSetting\nframes 1");
    auto bubble = ohint->getBounds();
    auto panel = t.driver->resolve("btnSetting");
    auto at = panel->getBounds();
    ASSERT_TRUE(bubble && at);
    ASSERT_LT(std::max(at->x, bubble->x) + 10, std::min(at->right(), bubble->right())) << "they overlap";
    ASSERT_LT(std::max(at->y, bubble->y) + 10, std::min(at->bottom(), bubble->bottom())) << "they overlap";
    // The bubble takes no taps; what matters is that the panel is drawn over it.
    auto* scene = panel->parent();
    ASSERT_EQ(scene, ohint->parent());
    EXPECT_GT(scene->getChildIndex(panel.get()), scene->getChildIndex(ohint.get()));
}

TEST(Reach, WhileAThingIsCarriedItsPlaceGlowsUnderTheHand) {
    // A pick-up and its drop, by the play-through's own lines: in a story scene and a classic level.
    const struct Case {
        const char* script;
        const char* before; // the lines up to the pick-up
        const char* pick;
        const char* place;
    } cases[] = {
        {"level7/level7_playthrough.script", "wait-for ohint.hint h_tray 600\nwait-for ohint end 30", "hittray", "droptray"},
        {"classic/level4_playthrough.script", "wait-for hintJ.hint j_vez11 300\nwait-for hintJ canAct 10", "vez4", "hitVez1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        frame_test::freshStatics();
        testing_support::GameRun t(classic_test::ClassicRun::fresh());
        std::string all = testing_support::scriptSection(fs::path(PEMMY_TEST_DIR) / c.script, "", "");
        t.script(all.substr(0, all.find(c.before)) + c.before);
        auto glowIn = [&](const char* place) {
            auto* level = levelOf(*t.driver->resolve(place));
            auto glow = level ? const_cast<rt::DisplayObject*>(level)->asContainer()->getChildByName("dropGlow") : nullptr;
            if (!glow || !glow->effectivelyVisible()) return std::string("none");
            auto g = glow->getBounds();
            auto b = t.driver->resolve(place)->getBounds();
            return g && b && b->contains(g->x + g->width / 2, g->y + g->height / 2) ? std::string("on the place")
                                                                                 : std::string("elsewhere");
        };
        EXPECT_EQ(glowIn(c.place), "none") << "nothing carried yet";
        t.script(std::string("tap ") + c.pick + "\nmove 400 240\nframes 2");
        ASSERT_TRUE(carrying(*levelOf(*t.driver->resolve(c.place))));
        EXPECT_EQ(glowIn(c.place), "on the place");
        t.script(std::string("tap ") + c.place + "\nframes 2");
        EXPECT_EQ(glowIn(c.place), "none") << "dropped";
    }
}

} // namespace
