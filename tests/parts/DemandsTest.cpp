// The wish bubbles on their own: which pending bubble a place moves, where an open bubble is kept on
// the stage, whose wait a bubble restarts, and what a wish taken up leaves.
#include "support/TestRun.hpp"

#include "levels/parts/ClearView.hpp"
#include "levels/parts/Demands.hpp"
#include "runtime/DisplayObject.hpp"
#include "runtime/Stage.hpp"

#include <vector>

using testing_support::TestRun;

namespace {

const char* kLibrary = R"(
symbol TestBubble frames=4 labels=4:end stops=1,4 size=120x60 fill=#ffffff
  child hint TestWishes
symbol TestWishes labels=h_ball,h_jug stop
symbol TestBox size=100x50 fill=#ffffff
)";

// A scene's bubbles: made, as a story scene makes its three, or placed on the stage, as a classic
// level's are (place() puts each there).
struct Bubbles {
    TestRun t{kLibrary};
    std::shared_ptr<rt::Sprite> scene = rt::make<rt::Sprite>();
    Waits waits;
    Demands demands;
    explicit Bubbles(bool placed = false)
        : demands{DemandStage{scene.get(), &waits, [] { return std::shared_ptr<rt::MovieClip>(); }, [](Bubble) {},
                              [](Bubble) {}, {}},
                  DemandRules{.placed = placed}} {
        t.run.stage().addChild(scene);
        if (!placed) demands.make("TestBubble", "TestBubble", "TestBubble");
    }
    // The owner's bubble on the stage as `hint` and its letter, opening the letter's wait.
    void place(Bubble which, char letter) {
        auto onStage = rt::make<rt::MovieClip>("TestBubble");
        onStage->setName(std::string("hint") + letter);
        scene->addChild(onStage);
        demands.adopt(which, onStage->name(), std::string(1, letter));
    }
    rt::MovieClip& clip(Bubble b) { return *demands.clip(b); }
};

} // namespace

// Two bubbles may wait out their delay at once; a place is for the first of them, Pemmy's before
// the others', and leaves the rest where they were.
TEST(Demands, APlaceMovesTheFirstPendingBubbleOnly) {
    struct Case {
        std::vector<Bubble> shown;
        Bubble placed;
    };
    for (const auto& c : {Case{{Bubble::Pemmy, Bubble::Other}, Bubble::Pemmy},
                          Case{{Bubble::Other, Bubble::Pemmy}, Bubble::Pemmy},
                          Case{{Bubble::Other, Bubble::Grandpa}, Bubble::Other},
                          Case{{Bubble::Pemmy, Bubble::Other, Bubble::Grandpa}, Bubble::Pemmy}}) {
        Bubbles b;
        for (Bubble w : c.shown) b.demands.show(w, "h_ball");
        b.demands.place(300, 200);
        for (Bubble w : {Bubble::Pemmy, Bubble::Other, Bubble::Grandpa}) {
            bool moved = w == c.placed;
            EXPECT_EQ(b.clip(w).x, moved ? 300 : 0) << static_cast<int>(w) << " of " << c.shown.size();
            EXPECT_EQ(b.clip(w).y, moved ? 200 : 0) << static_cast<int>(w) << " of " << c.shown.size();
        }
    }
}

// Each edge keeps the margin: a box past the left or top lands the margin inside it, and one past
// the right or bottom ends the margin short of it, not flush with the edge.
TEST(Demands, AnOpenBubbleIsKeptTheMarginInsideEveryEdge) {
    const double m = clear_view::STAGE_MARGIN, w = rt::Stage::WIDTH, h = rt::Stage::HEIGHT;
    struct Case {
        const char* what;
        double x, y;
        double left, top;
    };
    for (const auto& c : {Case{"inside stays", 300, 200, 300, 200}, Case{"past the left", -30, 200, m, 200},
                          Case{"past the top", 300, -10, 300, m}, Case{"past the right", 760, 200, w - m - 100, 200},
                          Case{"past the bottom", 300, 470, 300, h - m - 50},
                          Case{"on the right edge", w - 100, 200, w - m - 100, 200},
                          Case{"on the bottom edge", 300, h - 50, 300, h - m - 50},
                          Case{"past the bottom right", 790, 475, w - m - 100, h - m - 50}}) {
        TestRun t(kLibrary);
        auto box = rt::make<rt::MovieClip>("TestBox");
        t.run.stage().addChild(box);
        box->x = c.x;
        box->y = c.y;
        clear_view::keepOnStage(*box);
        EXPECT_DOUBLE_EQ(box->x, c.left) << c.what;
        EXPECT_DOUBLE_EQ(box->y, c.top) << c.what;
    }
}

// A bubble shown starts its character's wait again, and so does its growing, so no mood step falls
// in the frames before it opens; the other characters' waits go on.
TEST(Demands, ShowingABubbleRestartsOnlyItsOwnCharactersWait) {
    struct Case {
        Bubble shown;
        const char* restarted;
        const char* goesOn;
    };
    for (const auto& c : {Case{Bubble::Pemmy, "H", "other"}, Case{Bubble::Other, "other", "H"},
                          Case{Bubble::Grandpa, "other", "H"}}) {
        Bubbles b;
        b.waits.frames("H") = 50;
        b.waits.frames("other") = 40;
        b.demands.show(c.shown, "h_jug");
        EXPECT_EQ(b.waits.framesOf(c.restarted), 0) << c.restarted;
        EXPECT_GT(b.waits.framesOf(c.goesOn), 0) << c.goesOn;
        EXPECT_TRUE(b.demands.pending(c.shown));
        EXPECT_EQ(b.demands.label(c.shown), "h_jug");
        // And again when its delay is over and it starts to grow.
        b.waits.frames(c.restarted) = 30;
        for (int i = 0; i < 3; ++i) b.demands.stepDelays();
        EXPECT_FALSE(b.demands.pending(c.shown));
        EXPECT_EQ(b.waits.framesOf(c.restarted), 0) << c.restarted << " as it grows";
    }
}

// A wish taken up settles the wait of whoever it speaks for; a made bubble hides with it, while a
// placed one (the classic levels' bubbles on the stage) stays showing where it stands.
TEST(Demands, ATakenUpWishSettlesItsWaitAndHidesOnlyAMadeBubble) {
    for (bool placed : {false, true}) {
        Bubbles bubbles(placed);
        Waits& waits = bubbles.waits;
        Demands& demands = bubbles.demands;
        if (placed) bubbles.place(Bubble::Other, 'T');
        else bubbles.scene->addChild(demands.clip(Bubble::Other));
        demands.setWaiter([](Bubble b, bool) { return b == Bubble::Other ? "T" : ""; });
        demands.clip(Bubble::Other)->gotoAndStop("end");
        waits.ask("T");
        waits.frames("T") = 25;
        waits.frames("H") = 12;
        demands.takeUp(Bubble::Other);
        EXPECT_FALSE(waits.isOpen("T")) << placed;
        EXPECT_EQ(waits.framesOf("T"), 0) << placed;
        EXPECT_EQ(waits.framesOf("H"), 12) << placed;
        EXPECT_EQ(demands.clip(Bubble::Other)->visible, placed);
        EXPECT_EQ(demands.clip(Bubble::Other)->currentLabel(), "end") << placed;
    }
}

// One wish an owner: opening one bubble opens no other owner's wish, and closing it leaves theirs
// open, for a story scene's made bubbles (Grandpa's beside the other characters') and a classic
// level's placed ones (Mom's, the teacher's and a friend's).
TEST(Demands, EachOwnersWishOpensAndClosesOnItsOwn) {
    for (bool placed : {false, true}) {
        Bubbles bubbles(placed);
        auto& demands = bubbles.demands;
        std::vector<Bubble> owners{Bubble::Pemmy, Bubble::Other, Bubble::Grandpa};
        if (placed) {
            owners = {Bubble::Pemmy, Bubble::Mom, Bubble::Teacher, Bubble::Mia};
            for (std::size_t i = 0; i < owners.size(); ++i) bubbles.place(owners[i], "HNTM"[i]);
        }
        auto open = [&](Bubble which) {
            demands.show(which, "h_ball");
            demands.clip(which)->visible = true;
            demands.clip(which)->gotoAndStop("end");
            demands.open(which);
        };
        auto openOnes = [&] {
            std::vector<Bubble> out;
            for (Bubble w : owners)
                if (demands.isOpen(w)) out.push_back(w);
            return out;
        };
        for (Bubble first : owners)
            for (Bubble second : owners) {
                if (first == second) continue;
                SCOPED_TRACE(std::to_string(static_cast<int>(first)) + " then " +
                             std::to_string(static_cast<int>(second)) + (placed ? ", placed" : ", made"));
                open(first);
                EXPECT_EQ(openOnes(), std::vector<Bubble>{first});
                open(second);
                demands.close(first);
                EXPECT_EQ(openOnes(), std::vector<Bubble>{second});
                demands.close(second);
                EXPECT_TRUE(openOnes().empty());
            }
    }
}
