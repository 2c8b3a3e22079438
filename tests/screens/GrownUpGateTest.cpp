// Nothing leaves the game by a child's hand: every outside link waits behind the grown-up gate, which
// opens it only when four numbers asked for in words are tapped in order, on a pad dealt out anew.
#include "screens/ScreensRun.hpp"
#include "support/GameAssets.hpp"
#include "support/TestRun.hpp"

#include "links/GrownUpGate.hpp"
#include "links/URLHandler.hpp"
#include "runtime/FileRead.hpp"
#include "runtime/Links.hpp"
#include "runtime/SilentSound.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using screens_test::ScreensRun;

const rt::OpenedLink& lastLink() { return rt::Links::history().back(); }

std::shared_ptr<GrownUpGate> gate() { return GrownUpGate::shown(); }

// The centre of a display object on the stage, as "X Y".
std::string centreOf(const rt::DisplayObject& o) {
    auto b = o.getBounds();
    return std::to_string(b->x + b->width / 2) + " " + std::to_string(b->y + b->height / 2);
}

// The key a grown-up finds by the number written on it.
std::shared_ptr<rt::MovieClip> keyShowing(int digit) {
    for (int d = 0; d < 10; ++d) {
        auto key = gate()->child<rt::MovieClip>("digit" + std::to_string(d));
        if (key && key->child<rt::TextField>("label")->text == std::to_string(digit)) return key;
    }
    return nullptr;
}

// What a grown-up reads in the instruction: the numbers' words, in order.
std::vector<int> numbersRead(const std::string& words) {
    static const char* const names[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    std::vector<int> numbers;
    std::istringstream in(words);
    for (std::string w; in >> w;) {
        w.erase(std::remove_if(w.begin(), w.end(), [](char c) { return c == ',' || c == '.'; }), w.end());
        for (int d = 0; d < 10; ++d)
            if (w == names[d]) numbers.push_back(d);
    }
    return numbers;
}

std::vector<int> numbersAsked() { return numbersRead(gate()->child<rt::TextField>("question")->text); }

void tapNumber(ScreensRun& t, int digit) { t.script("tap-at " + centreOf(*keyShowing(digit))); }

// Asks for the store page from the title screen's "Rate us" and checks that the request waits.
void askForTheStore(ScreensRun& t) {
    t.toTitle();
    t.tap("btnRateus");
    std::size_t before = rt::Links::history().size();
    t.tap("BtnYes");
    ASSERT_EQ(rt::Links::history().size(), before + 1);
    EXPECT_FALSE(lastLink().opened);
    EXPECT_EQ(lastLink().reason, GrownUpGate::HELD_REASON);
    ASSERT_TRUE(gate());
}

TEST(GrownUpGate, OnlyTheAnswerOpensTheLinkOnTheTapThatCompletesIt) {
    // Each a way the task goes wrong or is left: none opens the link.
    const struct Case {
        const char* what;
        int rightFirst;          // numbers of the task tapped right first
        std::string then;        // %W: a number not the next one; %N: the next one's key
        bool gateStays = true;
    } cases[] = {
        {"taps on the card, the pictures and the shade", 0, "tap-at 400 100\ntap-at 225 90\ntap-at 50 50\ntap-at 700 450"},
        {"a wrong number first", 0, "tap-at %W"},
        {"three right, then a wrong one", 3, "tap-at %W"},
        {"three right, then a tap on the card", 3, "tap-at 400 400"},
        {"three right, then held on the card and let go on the next key", 3, "down 400 400\nframes 30\nmove %N\nup %N"},
        {"the close button", 2, "tap grownUpGate.btnClose", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreensRun t;
        askForTheStore(t);
        auto task = numbersAsked();
        ASSERT_EQ(task.size(), GrownUpGate::TASK_LENGTH) << gate()->instruction();
        for (int i = 0; i < c.rightFirst; ++i) tapNumber(t, task[static_cast<std::size_t>(i)]);
        int next = task[static_cast<std::size_t>(c.rightFirst)];
        std::string lines = c.then;
        for (std::size_t p; (p = lines.find("%W")) != std::string::npos;) lines.replace(p, 2, centreOf(*keyShowing((next + 1) % 10)));
        for (std::size_t p; (p = lines.find("%N")) != std::string::npos;) lines.replace(p, 2, centreOf(*keyShowing(next)));
        t.script(lines + "\nframes 100");
        EXPECT_FALSE(lastLink().opened);
        EXPECT_EQ(bool(gate()), c.gateStays);
        EXPECT_EQ(t.shell().GameState, "play") << "nothing beneath the gate took the taps";
        if (!c.gateStays) continue;
        // The task starts again, and the numbers it asks for now open it.
        task = numbersAsked();
        for (std::size_t i = 0; i + 1 < task.size(); ++i) tapNumber(t, task[i]);
        EXPECT_FALSE(lastLink().opened);
        tapNumber(t, task.back());
        EXPECT_TRUE(lastLink().opened) << "on the tick of the last tap, not a frame later";
        EXPECT_TRUE(lastLink().reason.empty());
        EXPECT_FALSE(gate());
    }
}

TEST(GrownUpGate, ASecondLinkAskedWhileTheGateIsUpLeavesTheHeldOne) {
    ScreensRun t;
    askForTheStore(t);
    const std::string store = lastLink().url;
    std::size_t links = rt::Links::history().size();
    URLHandler::openMainSiteURL();
    EXPECT_EQ(rt::Links::history().size(), links) << "the studio's site is not taken while the gate is up";
    for (int d : numbersAsked()) tapNumber(t, d);
    EXPECT_TRUE(lastLink().opened);
    EXPECT_EQ(lastLink().url, store);
    EXPECT_FALSE(gate());
}

TEST(GrownUpGate, AGrownUpReadingTheInstructionPassesInUnderTenSeconds) {
    ScreensRun t;
    askForTheStore(t);
    const std::uint64_t start = t.run->tickCount();
    // Reads the card (three seconds), then finds each number on the pad and taps it (one each).
    t.frames(3 * 24);
    for (int d : numbersAsked()) {
        t.frames(24);
        tapNumber(t, d);
    }
    EXPECT_TRUE(lastLink().opened);
    EXPECT_LT(double(t.run->tickCount() - start) / 24, 10.0);
}

TEST(GrownUpGate, EachOpeningAsksForOtherNumbersOnAPadDealtAnew) {
    ScreensRun t;
    askForTheStore(t);
    std::vector<std::string> instructions;
    std::vector<std::string> pads;
    for (int opening = 0; opening < 6; ++opening) {
        if (opening > 0) {
            t.tap("grownUpGate.btnClose");
            ASSERT_FALSE(gate());
            t.tap("BtnNo"); // the store page asked for again
            ASSERT_TRUE(gate());
        }
        instructions.push_back(gate()->instruction());
        std::string pad;
        for (int d = 0; d < 10; ++d) pad += centreOf(*keyShowing(d)) + ";";
        pads.push_back(pad);
    }
    for (std::size_t i = 1; i < instructions.size(); ++i) {
        EXPECT_NE(instructions[i], instructions[i - 1]);
        EXPECT_NE(pads[i], pads[i - 1]) << "the keys stand elsewhere";
    }
    // A wrong number gives a new task too.
    std::string before = gate()->instruction();
    tapNumber(t, (numbersAsked().front() + 5) % 10);
    EXPECT_NE(gate()->instruction(), before);
}

// The instruction reads as two lines of two numbers each.
TEST(GrownUpGate, TheInstructionBreaksItsLineAfterTheSecondNumber) {
    const std::pair<std::vector<int>, std::string> cases[] = {
        {{7, 2, 5, 1}, "Tap seven, then two,\nthen five, then one."},
        {{0, 9, 3, 8}, "Tap zero, then nine,\nthen three, then eight."},
    };
    for (const auto& [numbers, words] : cases) EXPECT_EQ(GrownUpGate::instructionFor(numbers), words);
}

// Every order of the keys is as likely, the one that leaves a key where it stood included: a child
// learns nothing from where the keys were last time.
TEST(GrownUpGate, TheKeysAreDealtInEveryOrderAlike) {
    testing_support::TestRun t; // the run's random source
    std::map<std::vector<std::size_t>, int> orders;
    const int deals = 6000;
    for (int i = 0; i < deals; ++i) ++orders[GrownUpGate::dealOut(3)];
    EXPECT_EQ(orders.size(), 6u) << "the six orders of three keys";
    for (const auto& [order, n] : orders) EXPECT_NEAR(n, deals / 6, deals / 6 / 5) << order[0] << order[1] << order[2];

    // Ten keys: each in each place a tenth of the time, its own place too.
    std::array<std::array<int, 10>, 10> placed{};
    for (int i = 0; i < 10000; ++i) {
        const auto places = GrownUpGate::dealOut(10);
        ASSERT_EQ(places.size(), 10u);
        for (std::size_t key = 0; key < 10; ++key) ++placed[key][places[key]];
    }
    for (std::size_t key = 0; key < 10; ++key)
        for (std::size_t place = 0; place < 10; ++place)
            EXPECT_NEAR(placed[key][place], 1000, 200) << "key " << key << " in place " << place;
    EXPECT_TRUE(GrownUpGate::dealOut(0).empty());
    EXPECT_EQ(GrownUpGate::dealOut(1), std::vector<std::size_t>{0});
}

TEST(GrownUpGate, TheBackgroundEndsTheTaskSoNothingOpensWhileAway) {
    ScreensRun t;
    askForTheStore(t);
    auto task = numbersAsked();
    for (std::size_t i = 0; i + 1 < task.size(); ++i) tapNumber(t, task[i]);
    t.script("deactivate\nframes 100");
    EXPECT_FALSE(lastLink().opened);
    EXPECT_NE(numbersAsked(), task) << "a new task waits on return";
    t.script("activate");
    // The last number of the old task completes nothing now.
    if (auto key = keyShowing(task.back())) t.script("tap-at " + centreOf(*key));
    EXPECT_FALSE(lastLink().opened);
    EXPECT_TRUE(gate());
}

TEST(GrownUpGate, TheChildHearsWhomToAskAsItComesUpAndOnATapOfItsFace) {
    auto said = [](ScreensRun& t) {
        auto& log = t.sound->log();
        return std::count_if(log.begin(), log.end(),
                             [](const auto& e) { return e.event == "play" && e.sound == "AskGrownUp_SWCClass"; });
    };
    ScreensRun t;
    askForTheStore(t);
    EXPECT_EQ(said(t), 1);
    t.script("tap-at 400 100\nframes 5\ntap-at 50 400");
    EXPECT_EQ(said(t), 1) << "not over itself while it is still said";
    t.script("frames 60\ntap-at 400 100");
    EXPECT_EQ(said(t), 2);

    // With the effects switched off, the gate is quiet.
    t.shell().SOUND_OFF = true;
    t.script("frames 60\ntap-at 400 100");
    EXPECT_EQ(said(t), 2);
}

TEST(GrownUpGate, TheMakersSiteFromTheMapWaitsToo) {
    ScreensRun t;
    t.toTitle();
    t.record().isGotBonus = true; // no welcome bonus over the map
    t.tap("BtnPlay");
    t.frames(17);
    std::size_t before = rt::Links::history().size();
    t.tap("circleLogo.btnLogo");
    ASSERT_EQ(rt::Links::history().size(), before + 1);
    EXPECT_FALSE(lastLink().opened);
    EXPECT_TRUE(gate());
    EXPECT_NE(t.print("links").find(GrownUpGate::HELD_REASON), std::string::npos);
}

// --- a child's hands: the gate alone, under random touches ------------------------------------------

// A small child at the screen: quick taps anywhere (70%), and presses held 0.3 to 4 seconds with the
// finger drifting a little (30%), a moment apart, for a minute. When the child closes the gate, it is
// asked for at once again (the child taps the logo): every minute is a minute at a gate.
class ChildAtTheGate {
public:
    explicit ChildAtTheGate(unsigned seed) : rng_(seed) {}

    // Plays one minute; the number of presses that landed on a key of the pad.
    int playOneMinute(rt::Runtime& run) {
        constexpr int fps = 24, minute = 60 * fps;
        int keys = 0;
        auto press = [&](double x, double y) {
            auto target = run.pointerTarget(x, y);
            if (target && target->name().starts_with("digit")) ++keys;
            run.queuePointer(rt::Runtime::PointerKind::Down, x, y);
        };
        for (int frame = 0; frame < minute;) {
            for (int gap = frames(0.1, 1.2); gap > 0 && frame < minute; --gap, ++frame) tick(run);
            double x = uniform(0, 800), y = uniform(0, 480);
            press(x, y);
            int held = chance(0.7) ? frames(0.05, 0.2) : frames(0.3, 4.0);
            for (; held > 0 && frame < minute; --held, ++frame) {
                x = std::clamp(x + uniform(-3, 3), 0.0, 799.0);
                y = std::clamp(y + uniform(-3, 3), 0.0, 479.0);
                run.queuePointer(rt::Runtime::PointerKind::Move, x, y);
                tick(run);
            }
            run.queuePointer(rt::Runtime::PointerKind::Up, x, y);
            tick(run);
            ++frame;
        }
        return keys;
    }

private:
    void tick(rt::Runtime& run) {
        run.tickFrame();
        if (!GrownUpGate::shown()) GrownUpGate::ask("https://store.example/pemmy");
    }
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
    bool chance(double p) { return uniform(0, 1) < p; }
    int frames(double fromSeconds, double toSeconds) { return std::max(1, int(uniform(fromSeconds, toSeconds) * 24)); }
    std::mt19937 rng_;
};

TEST(GrownUpGate, AChildsRandomTouchesOpenNothingInTwoThousandMinutes) {
    // A bare strict run of its own, on the game's kit.
    rt::RuntimeOptions o = testing_support::TestRun::options();
    o.assetsDir = testing_support::shippedAssetsDir();
    rt::Runtime run(o);
    std::string error;
    rt::RegularFiles listings;
    ASSERT_TRUE(run.modules().loadKit(error, listings)) << error;

    constexpr int runs = 2000;
    long keys = 0;
    for (int i = 0; i < runs; ++i) {
        if (!GrownUpGate::shown()) GrownUpGate::ask("https://store.example/pemmy");
        keys += ChildAtTheGate(1000u + unsigned(i)).playOneMinute(run);
        for (const auto& link : rt::Links::history()) ASSERT_FALSE(link.opened) << "minute " << i << " opened " << link.url;
    }
    // Not a child who never reaches the pad: thousands of presses landed on its keys.
    EXPECT_GT(keys, 2 * runs);
    run.shutdown();
}

} // namespace
