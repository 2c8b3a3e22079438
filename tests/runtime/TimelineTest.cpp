#include "support/TestRun.hpp"

#include <string>
#include <vector>

using testing_support::TestRun;

namespace {

const char* kLibrary = R"(
# a clip of 10 frames: a resting frame 1, labels, and children on spans
symbol Walker frames=10 labels=1:rest,2:walk,6:jump size=40x40
  child early Dot frames=2-5
  child late Dot frames=6-
  child always Dot
symbol Dot frames=3 size=4x4
symbol Counter labels=a,b,c each=4
symbol One
symbol Two frames=2
symbol Three frames=3
)";

// Records each script run by frame.
class Walker : public rt::MovieClip {
public:
    Walker() : MovieClip("Walker") {
        for (int f : {1, 2, 6, 10}) addFrameScript(f, [this, f] { ran.push_back(f); });
    }
    std::vector<int> ran;
};

// A clip of the counter, stopped on its first frame.
std::shared_ptr<rt::MovieClip> stoppedCounter() {
    auto c = rt::make<rt::MovieClip>("Counter");
    c->gotoAndStop(1);
    return c;
}
} // namespace

TEST(Timeline, GoToByNumberAndLabelRunsScriptsAndKeepsLabelInForce) {
    TestRun t(kLibrary);
    auto w = rt::make<Walker>();
    EXPECT_EQ(w->ran, std::vector<int>{1});
    EXPECT_EQ(w->currentLabel(), "rest");

    struct Case {
        const char* what;
        std::function<void()> act;
        int frame;
        std::string label;
        bool playing;
        std::vector<int> ran;
    };
    std::vector<Case> cases = {
        {"label play", [&] { w->gotoAndPlay("walk"); }, 2, "walk", true, {1, 2}},
        {"same frame runs nothing", [&] { w->gotoAndStop(2); }, 2, "walk", false, {1, 2}},
        {"number without script", [&] { w->gotoAndStop(4); }, 4, "walk", false, {1, 2}},
        {"label in force between labels", [&] { w->gotoAndStop(8); }, 8, "jump", false, {1, 2}},
        {"label stop", [&] { w->gotoAndStop("jump"); }, 6, "jump", false, {1, 2, 6}},
        {"unknown label leaves the clip", [&] { t.run.setStrict(false); w->gotoAndPlay("nope"); t.run.setStrict(true); },
         6, "jump", false, {1, 2, 6}},
        {"past the end clamps", [&] { w->gotoAndStop(99); }, 10, "jump", false, {1, 2, 6, 10}},
    };
    for (auto& c : cases) {
        c.act();
        EXPECT_EQ(w->currentFrame(), c.frame) << c.what;
        EXPECT_EQ(w->currentLabel(), c.label) << c.what;
        EXPECT_EQ(w->isPlaying(), c.playing) << c.what;
        EXPECT_EQ(w->ran, c.ran) << c.what;
    }
    EXPECT_EQ(t.run.misses().size(), 1u);
}

TEST(Timeline, PlayingRunsEachEnteredFrameAndLoopsBackToOne) {
    TestRun t(kLibrary);
    auto w = rt::make<Walker>();
    t.run.stage().addChild(w);
    w->ran.clear();
    t.frames(10); // frames 2..10, then 1
    EXPECT_EQ(w->currentFrame(), 1);
    EXPECT_EQ(w->ran, (std::vector<int>{2, 6, 10, 1}));
}

// The shortest clips: one frame has nowhere to go, two frames already alternate, whether the clip
// plays from its start or is told to play later.
TEST(Timeline, ClipsOfOneTwoAndThreeFramesPlayTheirFrames) {
    TestRun t(kLibrary);
    struct Case {
        const char* symbol;
        bool toldToPlay;
        std::vector<int> frames;
    };
    for (const auto& c : {Case{"One", false, {1, 1, 1}}, Case{"Two", false, {2, 1, 2}}, Case{"Three", false, {2, 3, 1}},
                          Case{"Two", true, {2, 1, 2}}, Case{"Three", true, {2, 3, 1}}}) {
        auto clip = rt::make<rt::MovieClip>(c.symbol);
        t.run.stage().addChild(clip);
        if (c.toldToPlay) {
            clip->gotoAndStop(1);
            t.frames(1);
            clip->play();
        }
        std::vector<int> seen;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            t.frames(1);
            seen.push_back(clip->currentFrame());
        }
        EXPECT_EQ(seen, c.frames) << c.symbol << (c.toldToPlay ? " told to play" : "");
        t.run.stage().removeChild(clip);
    }
}

TEST(Timeline, ChildrenExistOnTheirSpanPersistInsideItAndAreMadeAfreshOnArrival) {
    TestRun t(kLibrary);
    auto w = rt::make<Walker>();
    w->stop();
    auto always = w->getChildByName("always");
    ASSERT_TRUE(always);
    EXPECT_FALSE(w->getChildByName("early"));
    EXPECT_FALSE(w->getChildByName("late"));

    w->gotoAndStop(2);
    auto early = std::dynamic_pointer_cast<rt::MovieClip>(w->getChildByName("early"));
    ASSERT_TRUE(early);
    EXPECT_EQ(early->currentFrame(), 1);
    early->gotoAndStop(3);

    w->gotoAndStop(5); // still inside the span: the same child, where it was
    EXPECT_EQ(w->getChildByName("early"), early);
    EXPECT_EQ(early->currentFrame(), 3);

    w->gotoAndStop(6); // out of its span: gone; the late one appears
    EXPECT_FALSE(w->getChildByName("early"));
    EXPECT_TRUE(early->removedByTimeline());
    EXPECT_TRUE(w->getChildByName("late"));

    w->gotoAndStop(3); // a new arrival: a fresh child from its frame 1
    auto again = std::dynamic_pointer_cast<rt::MovieClip>(w->getChildByName("early"));
    ASSERT_TRUE(again);
    EXPECT_NE(again, early);
    EXPECT_EQ(again->currentFrame(), 1);
    EXPECT_EQ(w->getChildByName("always"), always); // the whole-span child never changed

    // Depth follows the placements, below children that code added.
    auto added = w->addChild(rt::make<rt::Sprite>());
    w->gotoAndStop(7);
    EXPECT_EQ(w->getChildAt(w->numChildren() - 1), added);
    auto late = w->getChildByName("late");
    ASSERT_TRUE(late) << "an open span reaches past its first frame";
    EXPECT_LT(w->getChildIndex(late.get()), w->getChildIndex(always.get()));
}

// A placed child is made of what its class name means at each arrival: a class defined, or a
// library loaded in its place, after the first arrival counts from the next one.
TEST(Timeline, APlacedChildIsMadeOfTheClassInForceAtEachArrival) {
    struct CodeDot : rt::MovieClip {
        CodeDot() : MovieClip("Dot") {}
    };
    TestRun t(kLibrary, "walk");
    auto w = rt::make<Walker>();
    w->stop();
    auto arrival = [&] {
        w->gotoAndStop(6);
        w->gotoAndStop(2);
        return w->getChildByName("early");
    };
    auto first = arrival();
    ASSERT_TRUE(first);
    EXPECT_FALSE(std::dynamic_pointer_cast<CodeDot>(first));
    EXPECT_EQ(arrival()->asMovieClip()->totalFrames(), 3);

    // The library loaded in its place gives the child the new symbol's frames.
    std::string longer = kLibrary;
    longer.replace(longer.find("Dot frames=3"), 12, "Dot frames=7");
    t.addLibrary(longer, "walk");
    EXPECT_EQ(arrival()->asMovieClip()->totalFrames(), 7);

    t.run.classes().define<CodeDot>("Dot");
    EXPECT_TRUE(std::dynamic_pointer_cast<CodeDot>(arrival()));
    EXPECT_TRUE(std::dynamic_pointer_cast<CodeDot>(arrival()));
}

TEST(Timeline, EachSpanHoldsItsChildOnEveryFrameOfItAndOnNoOther) {
    TestRun t(kLibrary);
    auto w = rt::make<Walker>();
    w->stop();
    for (int f = 1; f <= 10; ++f) {
        w->gotoAndStop(f);
        EXPECT_EQ(static_cast<bool>(w->getChildByName("early")), f >= 2 && f <= 5) << "frame " << f;
        EXPECT_EQ(static_cast<bool>(w->getChildByName("late")), f >= 6) << "frame " << f;
        EXPECT_TRUE(w->getChildByName("always")) << "frame " << f;
    }
}

TEST(Timeline, ChildRemovedByCodeStaysGoneUntilTheNextArrival) {
    TestRun t(kLibrary);
    auto w = rt::make<Walker>();
    w->gotoAndStop(2);
    w->removeChild(w->getChildByName("early"));
    w->gotoAndStop(4);
    EXPECT_FALSE(w->getChildByName("early"));
    w->gotoAndStop(7);
    w->gotoAndStop(2);
    EXPECT_TRUE(w->getChildByName("early"));
}

TEST(Timeline, EvenlySpacedLabelsAndOffStageClipsKeepPlaying) {
    TestRun t(kLibrary);
    auto c = rt::make<rt::MovieClip>("Counter");
    EXPECT_EQ(c->totalFrames(), 12);
    EXPECT_EQ(c->frameOfLabel("c"), 9);
    // Held by code, never on the stage: it plays on.
    t.frames(5);
    EXPECT_EQ(c->currentFrame(), 6);
    EXPECT_EQ(c->currentLabel(), "b");
}

TEST(Timeline, ScriptMayRemoveItsOwnClip) {
    TestRun t(kLibrary);
    auto holder = rt::make<rt::Sprite>();
    t.run.stage().addChild(holder);
    auto w = rt::make<Walker>();
    holder->addChild(w);
    w->addFrameScript(2, [holder, raw = w.get()] { holder->removeChild(raw); });
    std::weak_ptr<Walker> watch = w;
    w.reset();
    t.frames(1); // frame 2's script drops the last owner while the clip runs
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(holder->numChildren(), 0);
}

// A tick advances its clips in the order their trees had when it started: the stage's depth first,
// then each tree off the stage. A clip that a script starts during the tick takes its turn in that
// tick only if its place was after the clip whose script started it; a stopped one costs nothing.
TEST(Timeline, AClipStartedDuringATickTakesItsTurnOnlyIfItCameLater) {
    TestRun t(kLibrary);
    auto before = stoppedCounter(), after = stoppedCounter(), offStage = stoppedCounter();
    auto movedOn = stoppedCounter(), untouched = stoppedCounter();
    auto starter = rt::make<rt::MovieClip>("Counter");
    t.run.stage().addChild(before);
    t.run.stage().addChild(starter);
    t.run.stage().addChild(after);
    t.run.stage().addChild(untouched);
    starter->addFrameScript(2, [&] {
        for (auto& c : {before, after, offStage}) c->play();
        t.run.stage().addChildAt(movedOn, 0); // off the stage when the tick started
        movedOn->play();
    });
    t.frames(1);
    struct Case {
        const char* what;
        std::shared_ptr<rt::MovieClip> clip;
        int frame;
    };
    for (const Case& c : {Case{"earlier on the stage: next tick", before, 1}, Case{"later on the stage", after, 2},
                          Case{"off the stage", offStage, 2}, Case{"moved onto the stage", movedOn, 2},
                          Case{"the starter", starter, 2}, Case{"stopped", untouched, 1}})
        EXPECT_EQ(c.clip->currentFrame(), c.frame) << c.what;
    t.frames(1);
    EXPECT_EQ(before->currentFrame(), 2);
    EXPECT_EQ(after->currentFrame(), 3);
    EXPECT_EQ(untouched->currentFrame(), 1);
}

// The order a tick keeps once code changed a tree is the one of that moment, whatever moves after it:
// a clip moved later keeps its place of then, and so do the clips of a holder that goes away.
TEST(Timeline, AClipStartedAfterTheTreesChangedKeepsItsPlaceOfTheFirstChange) {
    TestRun t(kLibrary);
    auto early = stoppedCounter(); // made before the starter: its holder's tree comes first
    auto starter = rt::make<rt::MovieClip>("Counter");
    auto raised = stoppedCounter(), lowered = stoppedCounter(), held = stoppedCounter();
    auto starterTree = rt::make<rt::Sprite>(); // the starter plays off the stage
    starterTree->addChild(starter);
    t.run.stage().addChild(lowered);
    auto holder = rt::make<rt::Sprite>();
    holder->addChild(early);
    holder->addChild(held);
    auto laterTree = rt::make<rt::Sprite>();      // a tree after the starter's
    laterTree->addChild(raised);
    starter->addFrameScript(2, [&] {
        t.run.stage().addChild(rt::make<rt::Sprite>()); // the first change
        starterTree->addChildAt(raised, 0);             // before the starter now, after it then
        raised->play();
        laterTree->addChild(lowered);                   // was on the stage, before the starter
        lowered->play();
        holder.reset();                                 // its tree came before the starter's
        held->play();
    });
    t.frames(1);
    EXPECT_EQ(raised->currentFrame(), 2);
    EXPECT_EQ(lowered->currentFrame(), 1);
    EXPECT_EQ(held->currentFrame(), 1);
    EXPECT_EQ(early->currentFrame(), 1);
}

// Trees off the stage take their turns by their first clip: when that clip goes, the tree's place
// follows the next one, even though nothing around the clips that play changed.
TEST(Timeline, ATreeTakesItsTurnByItsFirstClipAfterItsFirstClipWent) {
    TestRun t(kLibrary);
    std::vector<std::string> log;
    auto logged = [&](const char* name) {
        auto c = rt::make<rt::MovieClip>("Counter");
        for (int f = 1; f <= c->totalFrames(); ++f) c->addFrameScript(f, [&log, name] { log.push_back(name); });
        return c;
    };
    auto first = rt::make<rt::MovieClip>("Counter");
    first->gotoAndStop(1);
    auto treeA = rt::make<rt::Sprite>(), inner = rt::make<rt::Sprite>(), treeB = rt::make<rt::Sprite>();
    inner->addChild(first);
    treeA->addChild(inner);
    auto b = logged("b"); // made before a: tree B comes second only while tree A has its first clip
    auto a = logged("a");
    treeA->addChild(a);
    treeB->addChild(b);
    t.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    inner->removeChild(first);
    log.clear();
    t.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
}
