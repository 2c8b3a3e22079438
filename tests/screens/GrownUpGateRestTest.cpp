// The grown-up gate against a child who taps on and on: a wrong number rests the pad, longer for
// each wrong task in a row, a press on the resting pad starts the rest again, and after a few wrong
// tasks the gate closes by itself. A grown-up who reads the card still passes in seconds.
#include "screens/ScreensRun.hpp"
#include "support/GameAssets.hpp"
#include "support/TestRun.hpp"

#include "links/GrownUpGate.hpp"
#include "runtime/FileRead.hpp"
#include "runtime/Links.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

std::shared_ptr<GrownUpGate> gate() { return GrownUpGate::shown(); }

rt::Point centreOf(const rt::DisplayObject& o) {
    auto b = o.getBounds();
    return {b->x + b->width / 2, b->y + b->height / 2};
}

std::shared_ptr<rt::MovieClip> keyShowing(int digit) {
    for (int d = 0; d < 10; ++d) {
        auto key = gate()->child<rt::MovieClip>("digit" + std::to_string(d));
        if (key && key->child<rt::TextField>("label")->text == std::to_string(digit)) return key;
    }
    return nullptr;
}

// The pad's ten places, row by row, as a child sees them whatever numbers they show.
const std::vector<rt::Point>& places() {
    static std::vector<rt::Point> out;
    if (!out.empty()) return out;
    for (int d = 0; d < 10; ++d) out.push_back(centreOf(*gate()->child<rt::MovieClip>("digit" + std::to_string(d))));
    std::sort(out.begin(), out.end(),
              [](const rt::Point& a, const rt::Point& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return out;
}

int openedLinks() {
    const auto& h = rt::Links::history();
    return int(std::count_if(h.begin(), h.end(), [](const rt::OpenedLink& l) { return l.opened; }));
}

// A bare strict run on the game's kit, its clock moved on by each tick's time: hours of a child's
// tapping take a second.
class BareRun {
public:
    BareRun() : run(withKit()) {
        std::string error;
        rt::RegularFiles listings;
        EXPECT_TRUE(run.modules().loadKit(error, listings)) << error;
    }
    ~BareRun() { run.shutdown(); }
    static rt::RuntimeOptions withKit() {
        rt::RuntimeOptions o = testing_support::TestRun::options();
        o.assetsDir = testing_support::shippedAssetsDir();
        return o;
    }
    void tap(rt::Point at, double seconds) {
        run.queuePointer(rt::Runtime::PointerKind::Down, at.x, at.y);
        run.queuePointer(rt::Runtime::PointerKind::Up, at.x, at.y);
        run.tick(seconds);
    }
    rt::Runtime run;
};

const char* const storePage = "https://store.example/pemmy";

// What a child does with her next tap, at the gate on the screen; the gate is there for each.
struct Child {
    const char* name;
    const char* who;
    std::function<void(BareRun&, std::mt19937&, int tap, double seconds)> act;
};

void PrintTo(const Child& c, std::ostream* os) { *os << c.who; }

int pick(std::mt19937& rng, int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

const Child children[] = {
    {"PlacesInOrder", "taps the pad's places in order, over and over",
     [](BareRun& r, std::mt19937&, int tap, double s) { r.tap(places()[std::size_t(tap % 10)], s); }},
    {"NumbersInOrder", "taps the keys by their numbers 0, 1, ..., 9",
     [](BareRun& r, std::mt19937&, int tap, double s) { r.tap(centreOf(*keyShowing(tap % 10)), s); }},
    {"RandomKeys", "taps random keys",
     [](BareRun& r, std::mt19937& rng, int, double s) { r.tap(places()[std::size_t(pick(rng, 10))], s); }},
    {"KeysThenTheX", "taps four keys as the gate appears, then the X, and asks again",
     [](BareRun& r, std::mt19937& rng, int tap, double s) {
         if (tap % 5 == 4)
             r.tap(centreOf(*gate()->child<rt::MovieClip>("btnClose")), s);
         else
             r.tap(places()[std::size_t(pick(rng, 10))], s);
     }},
    {"Drags", "drags across the pad",
     [](BareRun& r, std::mt19937& rng, int, double s) {
         const auto pad = places();
         rt::Point from = pad[std::size_t(pick(rng, 10))], to = pad[std::size_t(pick(rng, 10))];
         r.run.queuePointer(rt::Runtime::PointerKind::Down, from.x, from.y);
         for (int step = 1; step <= 4; ++step) {
             const double f = step / 4.0;
             r.run.queuePointer(rt::Runtime::PointerKind::Move, from.x + (to.x - from.x) * f,
                                from.y + (to.y - from.y) * f);
             r.run.tick(s / 5);
         }
         r.run.queuePointer(rt::Runtime::PointerKind::Up, to.x, to.y);
         r.run.tick(s / 5);
     }},
    {"KeyThenBack", "a key, then the back key",
     [](BareRun& r, std::mt19937& rng, int tap, double s) {
         if (tap % 2) {
             r.run.queueKey(rt::KeyboardEvent::BACK);
             r.run.tick(s);
         } else {
             r.tap(places()[std::size_t(pick(rng, 10))], s);
         }
     }},
    {"OneKey", "one key again and again", [](BareRun& r, std::mt19937&, int, double s) { r.tap(places()[7], s); }},
    {"CloseAndFaces", "the close button and the faces",
     [](BareRun& r, std::mt19937&, int tap, double s) {
         r.tap(tap % 2 ? centreOf(*gate()->child<rt::MovieClip>("btnClose")) : rt::Point{224, 92}, s);
     }},
};

class SteadyChild : public testing::TestWithParam<Child> {};

TEST_P(SteadyChild, OpensNoPageInFifteenHundredMinutes) {
    const Child& child = GetParam();
    BareRun r;
    std::mt19937 rng(1);
    // About three taps a second; whenever the gate is down, her next tap asks for the page again
    // (a link beneath every place she taps).
    const double minutes = 1500;
    int tap = 0;
    for (double t = 0; t < minutes * 60; ++tap) {
        const double s = std::uniform_real_distribution<double>(0.2, 0.47)(rng);
        t += s;
        if (!gate()) {
            GrownUpGate::ask(storePage);
            r.run.tick(s);
            continue;
        }
        child.act(r, rng, tap, s);
    }
    EXPECT_EQ(openedLinks(), 0);
    EXPECT_FALSE(r.run.application().exitRequested()) << "the back key closed only the gate";
    EXPECT_GT(tap, int(minutes * 60 * 2.5)) << "she kept tapping";
}

INSTANTIATE_TEST_SUITE_P(GrownUpGateRest, SteadyChild, testing::ValuesIn(children),
                         [](const testing::TestParamInfo<Child>& c) { return std::string(c.param.name); });

TEST(GrownUpGateRest, AGrownUpWhoSlipsOncePassesInUnderTwentySeconds) {
    BareRun r;
    GrownUpGate::ask(storePage);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) r.run.tickFrame();
    };
    const double start = r.run.nowMs();
    // Reads the card (three seconds) and taps the first number's neighbour by mistake.
    frames(3 * 24);
    r.tap(centreOf(*keyShowing((gate()->task().front() + 1) % 10)), 1.0 / 24);
    ASSERT_TRUE(gate()->resting());
    EXPECT_EQ(gate()->child<rt::TextField>("question")->text, "Wait until the keys light up.");
    EXPECT_LT(gate()->child<rt::MovieClip>("digit0")->alpha, 0.5) << "the keys are grey";
    // Waits for the keys to light up, reads the new numbers, and taps each a second apart.
    while (gate()->resting()) frames(1);
    frames(1);
    EXPECT_EQ(gate()->child<rt::TextField>("question")->text, gate()->instruction());
    EXPECT_EQ(gate()->child<rt::MovieClip>("digit0")->alpha, 1);
    frames(3 * 24);
    for (int d : gate()->task()) {
        frames(24);
        r.tap(centreOf(*keyShowing(d)), 1.0 / 24);
    }
    EXPECT_EQ(openedLinks(), 1);
    EXPECT_LT((r.run.nowMs() - start) / 1000, 20.0);
}

TEST(GrownUpGateRest, TheRestGrowsHoldsThroughPressesAndClosesTheGateAfterFourWrongTasks) {
    EXPECT_EQ(GrownUpGate::restSeconds(1), 2);
    EXPECT_EQ(GrownUpGate::restSeconds(2), 4);
    EXPECT_EQ(GrownUpGate::restSeconds(3), 8);
    EXPECT_EQ(GrownUpGate::restSeconds(5), GrownUpGate::LONGEST_REST_S);
    EXPECT_EQ(GrownUpGate::restSeconds(40), GrownUpGate::LONGEST_REST_S);

    BareRun r;
    GrownUpGate::ask(storePage);
    auto wrong = [&] { r.tap(centreOf(*keyShowing((gate()->task()[0] + 1) % 10)), 0.1); };
    auto seconds = [&](double s) { r.run.tick(s); };
    wrong();
    // A press on the grey pad, even the right number, starts the rest again.
    seconds(1.5);
    const auto task = gate()->task();
    r.tap(centreOf(*keyShowing(task[0])), 0.1);
    seconds(1.5);
    EXPECT_TRUE(gate()->resting());
    EXPECT_EQ(gate()->task(), task) << "the press counted for nothing";
    seconds(0.6);
    EXPECT_FALSE(gate()->resting());
    wrong();
    seconds(3.9);
    EXPECT_TRUE(gate()->resting()) << "four seconds after the second";
    seconds(0.2);
    wrong();
    seconds(8.1);
    // Closed and asked for again at once, the gate comes up resting where the last one was.
    r.tap(centreOf(*gate()->child<rt::MovieClip>("btnClose")), 0.1);
    ASSERT_FALSE(gate());
    GrownUpGate::ask(storePage);
    ASSERT_TRUE(gate());
    EXPECT_TRUE(gate()->resting());
    seconds(8.1);
    wrong();
    EXPECT_FALSE(gate()) << "the fourth wrong task closes it";
    EXPECT_EQ(openedLinks(), 0);

    // Five quiet minutes later, a grown-up finds the pad lit and passes.
    seconds(GrownUpGate::FORGET_AFTER_S + 1);
    GrownUpGate::ask(storePage);
    EXPECT_FALSE(gate()->resting());
    for (int d : gate()->task()) r.tap(centreOf(*keyShowing(d)), 0.5);
    EXPECT_EQ(openedLinks(), 1);
}

} // namespace

// --- the back key ------------------------------------------------------------------------------------

// The shell's state line without its tick.
std::string stateBesidesTime(screens_test::ScreensRun& t) {
    std::string s = t.print("state");
    auto at = s.find("\"tick\":");
    auto end = s.find(',', at);
    return at == std::string::npos ? s : s.erase(at, end - at + 1);
}

TEST(GrownUpGateBackKey, OnTheTitleItClosesTheGateAndNothingBeneath) {
    screens_test::ScreensRun t;
    t.toTitle();
    t.tap("btnRateus");
    t.tap("BtnYes");
    ASSERT_TRUE(gate());
    const std::string before = stateBesidesTime(t);
    ASSERT_EQ(t.front<Welcome>()->GameState, "rateus");
    t.script("back");
    EXPECT_FALSE(gate());
    EXPECT_EQ(t.front<Welcome>()->GameState, "rateus") << "the Rate-us card stays";
    EXPECT_FALSE(t.shell().exitScreen) << "no \"Leave the game?\"";
    EXPECT_FALSE(t.run->application().exitRequested());
    EXPECT_EQ(stateBesidesTime(t), before);
    EXPECT_FALSE(rt::Links::history().back().opened);
    // The next back key is the title's own again: it closes the card.
    t.script("back");
    EXPECT_EQ(t.front<Welcome>()->GameState, "menu");
}

// --- a link that cannot be opened -------------------------------------------------------------------

TEST(GrownUpGateLinkNotOpened, TheGrownUpIsToldAndTheHistorySaysWhy) {
    screens_test::ScreensRun t;
    t.toTitle();
    t.tap("btnRateus");
    t.tap("BtnYes");
    ASSERT_TRUE(gate());
    // A computer without a launcher of web addresses, as the window finds it.
    rt::Links::setUseBrowser(true);
    rt::Links::setBrowser([](const std::string&, std::string& error) {
        error = "no web browser launcher (xdg-open) is installed";
        return false;
    });
    const std::size_t held = rt::Links::history().size() - 1;
    for (int d : gate()->task()) {
        const rt::Point at = centreOf(*keyShowing(d));
        t.script("tap-at " + std::to_string(at.x) + " " + std::to_string(at.y));
    }
    rt::Links::setBrowser(nullptr);
    rt::Links::setUseBrowser(false);
    EXPECT_FALSE(gate());
    const auto& link = rt::Links::history()[held];
    EXPECT_FALSE(link.opened);
    EXPECT_FALSE(link.held);
    EXPECT_EQ(link.reason, "browser refused: no web browser launcher (xdg-open) is installed");
    auto notice = t.run->overlay()->child<rt::MovieClip>("linkNotOpened");
    ASSERT_TRUE(notice);
    auto text = notice->child<rt::TextField>("message");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "No web browser could be opened.");
    EXPECT_TRUE(notice->effectivelyVisible());
    EXPECT_EQ(t.front<Welcome>()->GameState, "rateus") << "the game goes on beneath";
    t.frames(10 * 24);
    EXPECT_FALSE(notice->child<rt::TextField>("message")) << "gone after ten seconds";
}
