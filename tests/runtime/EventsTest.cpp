/*
 * Exercises pointer targeting, event dispatch, the frame loop, tweens, display geometry, easing
 * curves and object memory against a run without a player. A test builds a small display tree,
 * usually from box, hangs it on the stage and then either asks a question that is answered at
 * once, such as pointerTarget or getBounds, or queues input and steps the clock with frames.
 * Queued presses, timers, tweens and frame listeners act only while frames runs, so expectations
 * about them come after it. Listeners and callbacks are tied to an rt::Lifetime owner, and several
 * tests turn on what happens when that owner or the dispatcher goes away.
 */
#include "support/TestRun.hpp"

#include "runtime/Timer.hpp"
#include "runtime/Tween.hpp"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

using testing_support::TestRun;

namespace {

// The rectangle starts at the sprite's own origin, so x and y place its top left corner in the
// parent. A caller that wants a bare container clears the graphics afterwards, because even a box
// of size 0 is given a drawing.
std::shared_ptr<rt::Sprite> box(const std::string& name, double x, double y, double w, double h) {
    auto s = rt::make<rt::Sprite>();
    s->setName(name);
    s->x = x;
    s->y = y;
    rt::Graphic g;
    g.shape = rt::Graphic::Shape::Rect;
    g.width = w;
    g.height = h;
    s->editGraphics().push_back(g);
    return s;
}

// Records the names of the events it hears.
class Ear : public rt::Lifetime {
public:
    // Logs the target, not the object the listener sits on, so one Ear on the stage tells which
    // object was hit. An event without a display target is logged with "?".
    void heard(rt::Event& e) {
        auto* t = e.targetObject();
        log.push_back(e.type() + ":" + (t ? t->name() : "?"));
    }
    std::vector<std::string> log;
};

} // namespace

// On the stage the label covers 110..130 both ways and the button x 100..200, y 100..150. So
// 115,115 lies on both, 180,140 on the button alone, and below stretches under everything to catch
// what they let through.
TEST(Pointer, TargetIsTheDeepestObjectThatTakesPresses) {
    TestRun t;
    auto button = box("button", 100, 100, 100, 50);
    auto label = box("label", 10, 10, 20, 20);
    button->addChild(label);
    auto below = box("below", 0, 0, 800, 480);
    t.run.stage().addChild(below);
    t.run.stage().addChild(button);
    // A null target becomes "none", so that a miss shows up as a plain name mismatch.
    auto targetAt = [&](double x, double y) {
        auto o = t.run.pointerTarget(x, y);
        return o ? o->name() : std::string("none");
    };
    // onLabel and onButton are the names expected at the two points for one pair of switches.
    struct Case {
        const char* mode;
        bool enabled, children;
        std::string onLabel, onButton;
    };
    // open, whole, parts and none, as scenes switch them.
    for (auto c : {Case{"open", true, true, "label", "button"}, Case{"whole", true, false, "button", "button"},
                   Case{"parts", false, true, "label", "below"}, Case{"none", false, false, "below", "below"}}) {
        // The two switches are independent: mouseEnabled off takes away only the button's own
        // claim, so in "parts" the label still answers, while mouseChildren off hands the label's
        // presses to the button.
        button->mouseEnabled = c.enabled;
        button->mouseChildren = c.children;
        EXPECT_EQ(targetAt(115, 115), c.onLabel) << c.mode;
        EXPECT_EQ(targetAt(180, 140), c.onButton) << c.mode;
    }
    // Both switches go back on first, so that only visible can account for the press falling
    // through to below.
    button->mouseEnabled = true;
    button->mouseChildren = true;
    button->visible = false;
    EXPECT_EQ(targetAt(115, 115), "below");
    // A holder that shows nothing has no bounds and takes nothing.
    auto holder = rt::make<rt::Sprite>();
    holder->setName("holder");
    t.run.stage().addChild(holder);
    // Empty bounds come back as an empty optional, not as a box of size 0 at the holder's
    // position.
    EXPECT_FALSE(holder->getBounds());
    EXPECT_EQ(targetAt(400, 400), "below");
    // A drawn part that takes no presses makes its holder the target; turned and scaled holders
    // are hit by the box around what they show, not by its outline.
    rt::Graphic square;
    square.shape = rt::Graphic::Shape::Rect;
    square.width = 40;
    square.height = 40;
    holder->addChild(rt::make<rt::Shape>(square));
    holder->x = 500;
    holder->y = 200;
    holder->scaleX = -1.5; // mirrored: the square lies at 440..500
    EXPECT_EQ(targetAt(470, 220), "holder");
    // Without the mirroring the square would cover 500..560 and 510 would hit it.
    EXPECT_EQ(targetAt(510, 220), "below");
    holder->scaleX = 1;
    // Turned about its top left corner, the square's sides reach 40 * 0.7071 = 28.3 to either side
    // of x 500, and its far corner lies 56.6 below y 200.
    holder->setRotation(45); // its corners reach x 471.7..528.3 and y 200..256.6
    // Three units below the top corner the turned square is only about x 497..503 wide, so a hit
    // at 475 can come from the box alone.
    EXPECT_EQ(targetAt(475, 203), "holder"); // inside the box, outside the turned square
    EXPECT_EQ(targetAt(468, 220), "below");
    // The point 490,220 lies on the square itself. With the holder switched off and the shape
    // taking no presses, nothing in this branch is left to claim it.
    holder->mouseEnabled = false;
    EXPECT_EQ(targetAt(490, 220), "below");
}

TEST(Pointer, APassiveClipLetsTapsThroughToWhatItCovers) {
    // A pointing hand over a button, and a drop zone without paint, which still takes taps.
    TestRun t("symbol Hand frames=2 passive\n  shape rect -20 -60 40 60 fill=#ffe0c0\n"
              "symbol Zone\n  shape rect -50 -50 100 100 opacity=0 caption=\"\"\n");
    // On the stage the hand's rectangle covers x 130..170, y 90..150 and the button starts at y
    // 100, so 150,120 lies on both and 150,95 on the hand alone.
    auto button = box("button", 100, 100, 100, 50);
    t.run.stage().addChild(button);
    auto hand = rt::make<rt::MovieClip>("Hand");
    hand->setName("hand");
    hand->x = 150;
    hand->y = 150;
    t.run.stage().addChild(hand);
    auto zone = rt::make<rt::MovieClip>("Zone");
    zone->setName("zone");
    zone->x = 400;
    zone->y = 300;
    t.run.stage().addChild(zone);
    auto name = [&](double x, double y) {
        auto o = t.run.pointerTarget(x, y);
        return o ? o->name() : std::string("none");
    };
    EXPECT_EQ(name(150, 120), "button") << "under the hand";
    EXPECT_EQ(name(150, 95), "stage") << "the hand alone takes nothing";
    // The hand is let through because it is passive, not because it has no box: code that asks for
    // its bounds still gets them.
    ASSERT_TRUE(hand->getBounds()) << "yet it has its bounds";
    // The zone covers x 350..450, y 250..350. Its rectangle has opacity 0, and that does not stop
    // it from being hit.
    EXPECT_EQ(name(420, 320), "zone");
}

// A press walks past what lies elsewhere by the boxes the containers keep: each change that can bring
// a part under the finger must reach them, however deep it is made.
TEST(Pointer, APartBroughtUnderTheFingerIsFoundHoweverItCame) {
    // One way of changing the tree after its boxes are known. Each case gets a new tree, so a
    // change cannot lean on what an earlier one did.
    struct Case {
        const char* change;
        std::function<void(rt::Sprite& holder, rt::Sprite& figure, rt::DisplayObject& part)> make;
        bool withText = false; // a text in the figure, which can change unseen
    };
    const Case cases[] = {
        {"part moved", [](auto&, auto&, auto& part) { part.x = 45; }},
        {"part moved by steps", [](auto&, auto&, auto& part) { part.y += 300; }},
        {"figure moved", [](auto&, auto& figure, auto&) { figure.x = -255; }},
        {"holder scaled", [](auto& holder, auto&, auto&) { holder.scaleX = holder.scaleY = 2; }},
        {"figure turned", [](auto&, auto& figure, auto&) { figure.setRotation(90); }},
        {"part taken to another figure", [](auto& holder, auto&, auto& part) {
             // The new figure gives up its own drawing, so it can be hit only through the part,
             // which ends up at 500 + 300, 20 + 300.
             auto other = box("other", 500, 20, 0, 0);
             other->editGraphics().clear();
             holder.addChild(other);
             // Adding a child that already has a parent moves it, so the old figure is left
             // without the part. Both the old and the new branch have to learn of it.
             other->addChild(part.self());
         }},
        {"part added", [](auto&, auto& figure, auto&) {
             auto added = box("new", 600, 400, 10, 10);
             // Like the part, the addition takes no presses itself, so a hit on it is answered by
             // the figure.
             added->mouseEnabled = false;
             figure.addChild(added);
         }},
        {"drawing added", [](auto&, auto& figure, auto&) {
             rt::Graphic g;
             g.shape = rt::Graphic::Shape::Rect;
             // Far beyond the part at 300..310, so the figure's known box has to grow before a
             // press there can find it.
             g.x = g.y = 700;
             g.width = g.height = 10;
             figure.editGraphics().push_back(g);
         }},
        {"text widened", [](auto&, auto& figure, auto&) {
             auto text = std::static_pointer_cast<rt::TextField>(figure.getChildByName("text"));
             // The width is set on the text itself and nothing is called on the figure or the
             // holder, so the wider box must be found without their being told.
             text->width = 600;
         },
         true},
    };
    for (const auto& c : cases) {
        TestRun t;
        auto holder = box("holder", 0, 0, 0, 0);
        // Holder and figure draw nothing themselves, so their boxes come from their children alone
        // and the point 5,5 lies outside them.
        holder->editGraphics().clear();
        auto figure = box("figure", 0, 0, 0, 0);
        figure->editGraphics().clear();
        auto part = box("part", 300, 300, 10, 10);
        // The part only provides something to hit; the figure, as the nearest holder that takes
        // presses, is the name expected.
        part->mouseEnabled = false;
        auto text = rt::make<rt::TextField>();
        text->setName("text");
        // Placed at y 100, the text keeps the figure's box below the point 5,5, which has to stay
        // a miss in this case too.
        text->y = 100;
        holder->addChild(figure);
        figure->addChild(part);
        if (c.withText) figure->addChild(text);
        t.run.stage().addChild(holder);
        auto nameAt = [&](rt::Point p) {
            auto o = t.run.pointerTarget(p.x, p.y);
            return o ? o->name() : std::string("none");
        };
        // Both presses must come before the change: they make the containers work out their boxes,
        // and only boxes already known can be out of date afterwards.
        ASSERT_EQ(nameAt({305, 305}), "figure") << c.change;
        ASSERT_EQ(nameAt({5, 5}), "stage") << "a press on nothing, which leaves every box known";
        c.make(*holder, *figure, *part);
        // Where the change put something of the figure's: far from all it showed before.
        std::vector<rt::Point> spots;
        // The centre of each child in stage coordinates. With the holder scaled by 2, for example,
        // the part covers 600..620 and the spot is 610,610; with the figure turned by 90 degrees
        // it is -305,305.
        for (auto& k : figure->children())
            if (auto b = k->getBounds()) spots.push_back({b->x + b->width / 2, b->y + b->height / 2});
        // Own bounds are in the figure's coordinates, unlike getBounds, so the point is converted
        // before it is pressed. Only the added drawing gives the figure any.
        if (auto own = figure->ownBounds()) spots.push_back(figure->localToGlobal({own->x + 5, own->y + 5}));
        // The centre of the widened text is tried above; this spot near its right edge needs the
        // full new width to count.
        if (auto b = text->getBounds(); b && c.withText) spots.push_back({b->right() - 5, b->y + 5});
        // A part that has moved to another holder is no longer among the figure's children, so its
        // spot is added here.
        if (part->parent() != figure.get()) {
            auto b = part->getBounds();
            spots.push_back({b->x + b->width / 2, b->y + b->height / 2});
        }
        for (rt::Point p : spots) {
            // The moved part answers with its new holder's name; in the other cases every spot
            // belongs to the figure.
            bool onPart = part->hitTestPoint(p.x, p.y);
            EXPECT_EQ(nameAt(p), onPart && part->parent() != figure.get() ? "other" : "figure")
                << c.change << " at " << p.x << "," << p.y;
        }
    }
}

// The listeners sit on the stage alone, so each line logged has bubbled there from a or b.
TEST(Pointer, EventsBubbleToTheRootAndClickNeedsDownAndUpOnOneObject) {
    TestRun t;
    auto a = box("a", 0, 0, 100, 100);
    auto b = box("b", 200, 0, 100, 100);
    t.run.stage().addChild(a);
    t.run.stage().addChild(b);
    Ear ear;
    for (auto* type : {rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_UP, rt::MouseEvent::CLICK})
        t.run.stage().addEventListener(type, &ear, &Ear::heard);
    t.run.queuePointer(rt::Runtime::PointerKind::Down, 50, 50);
    t.run.queuePointer(rt::Runtime::PointerKind::Up, 50, 50);
    t.run.queuePointer(rt::Runtime::PointerKind::Down, 50, 50);
    // Pressed on a and released on b: the release is reported to b, and neither object gets a
    // click.
    t.run.queuePointer(rt::Runtime::PointerKind::Up, 250, 50);
    // One frame is enough for all four queued events, which are handled in the order they were
    // queued.
    t.frames(1);
    EXPECT_EQ(ear.log, (std::vector<std::string>{"mouseDown:a", "mouseUp:a", "click:a", "mouseDown:a", "mouseUp:b"}));
}

// A tap reaches the thing tapped first, then each parent, the stage last: the shell's handler on
// the stage counts on running after a module's own.
TEST(Pointer, ABubblingEventGoesFromTheThingTappedUpToTheStage) {
    // Module, panel and button start at 0, 50 and 60 on the stage, so 70,70 lies inside all three
    // and the button is the deepest.
    TestRun t;
    auto module = box("module", 0, 0, 400, 400);
    auto panel = box("panel", 50, 50, 200, 200);
    auto button = box("button", 10, 10, 50, 50);
    t.run.stage().addChild(module);
    module->addChild(panel);
    panel->addChild(button);
    struct Order : rt::Lifetime {
        void heard(rt::MouseEvent& e) {
            // The current target changes at each step up the tree while the target stays the
            // button, so an entry reads type, object now hearing it, then object tapped.
            auto* at = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
            auto* target = e.targetObject();
            log.push_back(e.type() + ":" + (at ? at->name() : "?") + "<" + (target ? target->name() : "?"));
        }
        std::vector<std::string> log;
    } order;
    // Listeners are added in neither tree order, with the stage first and the panel last, so the
    // order logged can come only from the bubbling.
    for (rt::DisplayObject* o : {static_cast<rt::DisplayObject*>(&t.run.stage()), static_cast<rt::DisplayObject*>(module.get()),
                                 static_cast<rt::DisplayObject*>(button.get()), static_cast<rt::DisplayObject*>(panel.get())})
        for (auto* type : {rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::CLICK}) o->addEventListener(type, &order, &Order::heard);
    t.run.queuePointer(rt::Runtime::PointerKind::Down, 70, 70);
    t.run.queuePointer(rt::Runtime::PointerKind::Up, 70, 70);
    t.frames(1);
    EXPECT_EQ(order.log, (std::vector<std::string>{"mouseDown:button<button", "mouseDown:panel<button",
                                                   "mouseDown:module<button", "mouseDown:stage<button",
                                                   "click:button<button", "click:panel<button", "click:module<button",
                                                   "click:stage<button"}));
}

// In the first dispatch one runs a single time, although added twice, and takes both listeners
// away; two is then skipped within that same dispatch. The second dispatch finds nobody.
TEST(Listeners, AddedTwiceCountOnceAndMayRemoveThemselvesOrOthers) {
    TestRun t;
    auto s = box("s", 0, 0, 10, 10);
    struct Pair : rt::Lifetime {
        std::shared_ptr<rt::Sprite> on;
        int first = 0, second = 0;
        void one(rt::Event&) {
            ++first;
            // A single removal is enough for a listener added twice, since the second addition
            // left no second entry.
            on->removeEventListener("ping", this, &Pair::one);
            on->removeEventListener("ping", this, &Pair::two);
        }
        void two(rt::Event&) { ++second; }
    } p;
    p.on = s;
    s->addEventListener("ping", &p, &Pair::one);
    s->addEventListener("ping", &p, &Pair::one);
    s->addEventListener("ping", &p, &Pair::two);
    rt::Event e("ping");
    s->dispatchEvent(e);
    s->dispatchEvent(e);
    EXPECT_EQ(p.first, 1);
    EXPECT_EQ(p.second, 0);
}

// One owner is registered for frames, a timer, a delayed call, a tween, a tween's finish and a
// posted call, then destroyed before any frame runs. None of them may call into it.
TEST(Listeners, NothingReachesADestroyedOwner) {
    TestRun t;
    struct Owner : rt::Lifetime {
        // The count lives outside the owner, so that it can still be read, and would still be
        // raised, after the owner is gone.
        int* calls;
        explicit Owner(int* c) : calls(c) {}
        void onFrame(rt::Event&) { ++*calls; }
        void onTimer(rt::Event&) { ++*calls; }
    };
    int calls = 0;
    // Stage, timer and target are held outside the block: they outlive the owner and keep working,
    // so silence has to come from the owner's end and not from theirs.
    auto stage = t.run.stagePtr();
    auto timer = std::make_shared<rt::Timer>(10, 0);
    auto target = box("target", 0, 0, 10, 10);
    {
        auto owner = std::make_unique<Owner>(&calls);
        stage->addEventListener(rt::Event::ENTER_FRAME, owner.get(), &Owner::onFrame);
        timer->addEventListener(rt::TimerEvent::TIMER, owner.get(), &Owner::onTimer);
        timer->start();
        t.run.afterFrames(*owner, 2, [&calls] { ++calls; });
        t.run.tweenTo(*owner, target, {{{"x", 100}}, 0.5, rt::ease::quadOut, [&calls] { ++calls; }});
        rt::Tween tw(target, "y", rt::ease::quadOut, 0, 10, 1);
        tw.addEventListener(rt::TweenEvent::MOTION_FINISH, *owner, [&calls](rt::Event&) { ++calls; });
        t.run.post(*owner, [&calls] { ++calls; });
    }
    // 30 frames are 1.25 s at 24 frames a second, longer than the 0.5 s tween and the two frames'
    // delay.
    t.frames(30);
    EXPECT_EQ(calls, 0);
    // The tween itself ended with its owner, not just its callback: it never moved the target.
    EXPECT_EQ(target->x, 0);
}

// The timer is destroyed by the first of its two listeners while it is still dispatching. The
// dispatch must survive that and must not go on to the second listener.
TEST(Listeners, HandlerThatDestroysItsDispatcherIsSafe) {
    TestRun t;
    struct Owner : rt::Lifetime {
        // The only owner of the timer, so the reset in onTick destroys it on the spot.
        std::unique_ptr<rt::Timer> timer = std::make_unique<rt::Timer>(1, 0);
        int after = 0;
        void onTick(rt::Event&) { timer.reset(); }
        void late(rt::Event&) { ++after; }
    } o;
    o.timer->addEventListener(rt::TimerEvent::TIMER, &o, &Owner::onTick);
    o.timer->addEventListener(rt::TimerEvent::TIMER, &o, &Owner::late);
    o.timer->start();
    t.frames(2);
    EXPECT_FALSE(o.timer);
    EXPECT_EQ(o.after, 0);
}

// Nobody listening to objects coming and going costs nothing, so those listeners are counted:
// one still there hears its events after others of the same events were removed or destroyed.
TEST(Listeners, ComingAndGoingReachTheListenersLeft) {
    TestRun t;
    auto holder = box("holder", 0, 0, 10, 10);
    t.run.stagePtr()->addChild(holder);
    Ear ear;
    // For each event type one listener is lost with its destroyed object and one by removal, the
    // two ways in which the count must go down.
    for (const char* type : {rt::Event::ADDED, rt::Event::REMOVED, rt::Event::ADDED_TO_STAGE, rt::Event::REMOVED_FROM_STAGE}) {
        auto gone = box("gone", 0, 0, 1, 1);
        gone->addEventListener(type, &ear, &Ear::heard);
        holder->addEventListener(type, &ear, &Ear::heard);
        holder->removeEventListener(type, &ear, &Ear::heard);
        gone.reset();
    }
    // The kid has no listeners yet and comes and goes while the count should be back at none, so
    // the log stays empty.
    auto kid = box("kid", 0, 0, 1, 1);
    holder->addChild(kid);
    holder->removeChild(kid);
    EXPECT_TRUE(ear.log.empty());

    // Were the count taken down too far above, these listeners could be mistaken for none and the
    // log would stay empty.
    for (const char* type : {rt::Event::ADDED, rt::Event::REMOVED, rt::Event::ADDED_TO_STAGE, rt::Event::REMOVED_FROM_STAGE})
        kid->addEventListener(type, &ear, &Ear::heard);
    // The holder is on the stage, so each move gives two events: the one about the parent comes
    // first, the one about the stage second.
    holder->addChild(kid);
    holder->removeChild(kid);
    EXPECT_EQ(ear.log, (std::vector<std::string>{"added:kid", "addedToStage:kid", "removed:kid", "removedFromStage:kid"}));
}

// Everything is arranged to fall due in the same single tick, and is set up in another order than
// the expected one, so the log shows the loop's own order.
TEST(FrameLoop, OneTickRunsInputTimersFrameListenersPlayheadsThenTweens) {
    TestRun t("symbol Clip frames=3\n");
    std::vector<std::string> order;
    struct Owner : rt::Lifetime {} owner;
    auto clip = rt::make<rt::MovieClip>("Clip");
    // The clip starts on frame 1, so the first tick's advance lands on frame 2 and runs this
    // script.
    clip->addFrameScript(2, [&] { order.push_back("playhead"); });
    t.run.stage().addChild(clip);
    auto hit = box("hit", 0, 0, 800, 480);
    t.run.stage().addChildAt(hit, 0);
    hit->addEventListener(rt::MouseEvent::MOUSE_DOWN, owner, [&](rt::Event&) { order.push_back("input"); });
    // The delay is exactly one frame at 24 frames a second, which makes the timer due on the first
    // tick.
    rt::Timer timer(1000.0 / 24, 1);
    timer.addEventListener(rt::TimerEvent::TIMER, owner, [&](rt::Event&) { order.push_back("timer"); });
    timer.start();
    // Priority -1 runs last although it is added first, and 5 runs first although added last.
    // Equal priorities keep the order of adding, even across two objects: a on the stage, then b
    // on the clip.
    t.run.stage().addEventListener(rt::Event::ENTER_FRAME, owner, [&](rt::Event&) { order.push_back("frame low"); }, -1);
    t.run.stage().addEventListener(rt::Event::ENTER_FRAME, owner, [&](rt::Event&) { order.push_back("frame a"); });
    clip->addEventListener(rt::Event::ENTER_FRAME, owner, [&](rt::Event&) { order.push_back("frame b"); });
    t.run.stage().addEventListener(rt::Event::ENTER_FRAME, owner, [&](rt::Event&) { order.push_back("frame high"); }, 5);
    // At 0.01 s the tween is shorter than a frame of about 0.042 s, so it finishes within the
    // first tick.
    t.run.tweenTo(owner, hit, {{{"alpha", 0.5}}, 0.01, rt::ease::none, [&] { order.push_back("tween"); }});
    t.run.queuePointer(rt::Runtime::PointerKind::Down, 10, 10);
    t.frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "timer", "frame high", "frame a", "frame b", "frame low",
                                               "playhead", "tween"}));
}

TEST(FrameLoop, TimersAndTweensFollowTheSimulatedClock) {
    TestRun t;
    struct Owner : rt::Lifetime {} owner;
    rt::Timer timer(1000, 2);
    int ticks = 0, completes = 0;
    timer.addEventListener(rt::TimerEvent::TIMER, owner, [&](rt::Event&) { ++ticks; });
    timer.addEventListener(rt::TimerEvent::TIMER_COMPLETE, owner, [&](rt::Event&) { ++completes; });
    timer.start();
    // 23 frames make about 958 ms, just short of the first tick.
    t.frames(23);
    EXPECT_EQ(ticks, 0);
    t.frames(1); // exactly one second at 24 frames a second
    EXPECT_EQ(ticks, 1);
    // Far past the second tick, due on frame 48: the count of 2 stops the timer and completes it
    // once.
    t.frames(100);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(timer.running());
    timer.reset();
    EXPECT_EQ(timer.currentCount(), 0);

    // The 0.4 s return flight on a quadratic ease-out: done on the 10th frame, not before.
    auto thing = box("thing", 0, 0, 10, 10);
    rt::Tween flight(thing, "x", rt::ease::quadOut, 400, 100, 0.4, false);
    bool finished = false;
    flight.addEventListener(rt::TweenEvent::MOTION_FINISH, owner, [&](rt::Event&) { finished = true; });
    flight.start();
    EXPECT_TRUE(flight.isPlaying());
    t.frames(1);
    // The first frame after start already counts as 1/24 s of flight, which puts x at about
    // 340.76.
    EXPECT_NEAR(thing->x, rt::ease::quadOut(1.0 / 24, 400, -300, 0.4), 1e-9);
    // Nine frames are 0.375 s, still short of 0.4 s; the tenth passes it at about 0.417 s.
    t.frames(8);
    EXPECT_FALSE(finished);
    t.frames(1);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(flight.isPlaying());
    // The last frame overshoots the duration, yet x is set to the finish value itself and not to
    // the curve's value at the later time.
    EXPECT_DOUBLE_EQ(thing->x, 100);
    // Re-aimed and started again, it runs once more.
    flight.begin = 100;
    flight.finish = 300;
    finished = false;
    flight.start();
    t.frames(10);
    EXPECT_TRUE(finished);
    EXPECT_DOUBLE_EQ(thing->x, 300);
}

TEST(Display, BoundsConversionsMirroringAndHitTests) {
    TestRun t;
    auto parent = box("parent", 100, 50, 0, 0);
    parent->editGraphics().clear();
    // With the parent at x 100 mirrored, a local x becomes 100 - x on the stage. The child's
    // 10..30 therefore covers 70..90, and its own origin falls on the right edge, at 90.
    parent->scaleX = -1; // mirrored
    auto child = box("child", 10, 10, 20, 20);
    parent->addChild(child);
    t.run.stage().addChild(parent);
    auto b = child->getBounds();
    ASSERT_TRUE(b);
    EXPECT_DOUBLE_EQ(b->x, 70);
    EXPECT_DOUBLE_EQ(b->y, 60);
    // Mirroring swaps the edges but leaves the width positive.
    EXPECT_DOUBLE_EQ(b->width, 20);
    auto g = child->localToGlobal({0, 0});
    EXPECT_DOUBLE_EQ(g.x, 90);
    auto back = child->globalToLocal(g);
    EXPECT_NEAR(back.x, 0, 1e-9);
    EXPECT_TRUE(child->hitTestPoint(80, 70));
    EXPECT_FALSE(child->hitTestPoint(95, 70));
    // The other box covers 85..95, 75..85 and overlaps the child's 70..90, 60..80 at one corner;
    // moved to x 91 it starts just past the child's right edge.
    auto other = box("other", 85, 75, 10, 10);
    t.run.stage().addChild(other);
    EXPECT_TRUE(child->hitTestObject(*other));
    other->x = 91;
    EXPECT_FALSE(child->hitTestObject(*other));
    // Rotation is read back as the equal angle below zero: 270 - 360 = -90.
    child->setRotation(270);
    EXPECT_DOUBLE_EQ(child->rotation(), -90);
    // Unnamed objects carry "instance" names; nested lookup by path.
    auto unnamed = rt::make<rt::Sprite>();
    EXPECT_EQ(unnamed->name().rfind("instance", 0), 0u);
    // An unnamed child is found by its whole instance name only, whether or not it was asked for.
    auto holder = rt::make<rt::Sprite>();
    auto quiet = rt::make<rt::Sprite>();
    holder->addChild(quiet);
    auto named = quiet->name(); // written out once here; the next one never is
    auto later = rt::make<rt::Sprite>();
    // This child must be made directly after quiet, with no object in between, because its name is
    // worked out below as the next number.
    holder->addChild(later);
    EXPECT_EQ(holder->getChildByName(named), quiet);
    // The digits start after the 8 letters of "instance". The name is computed and not read from
    // the object, so the lookup meets a child whose name was never asked for.
    std::string laterName = "instance" + std::to_string(std::stoul(named.substr(8)) + 1);
    EXPECT_EQ(holder->getChildByName(laterName), later);
    // Near misses: no number, the last digit cut off, a digit too many and a capital letter. A
    // lookup that compared only the prefix or parsed the number loosely would accept one of them.
    for (const std::string& miss : {std::string("instance"), laterName.substr(0, laterName.size() - 1),
                                    laterName + "0", std::string("Instance") + laterName.substr(8)})
        EXPECT_FALSE(holder->getChildByName(miss)) << miss;
    EXPECT_EQ(later->name(), laterName);
    EXPECT_EQ(t.run.stage().getByPath("parent.child"), child);
    // A step that is not found gives an empty result, even though the first part of the path
    // exists.
    EXPECT_FALSE(t.run.stage().getByPath("parent.nobody"));
}

// The arguments are time, start, change and duration. The values can be checked by hand: quadOut
// at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and strongOut is 1 - 0.75 to the fifth = 0.7626953125.
// backOut exceeds 1 halfway because it overshoots before it settles.
TEST(Easing, CurvesMeetTheirKnownValues) {
    struct Case {
        const char* name;
        rt::Easing curve;
        double at0, at25, at50, at100; // over a change of 1 in 1 s
    };
    const Case cases[] = {
        {"none", rt::ease::none, 0, 0.25, 0.5, 1},
        {"quadIn", rt::ease::quadIn, 0, 0.0625, 0.25, 1},
        {"quadOut", rt::ease::quadOut, 0, 0.4375, 0.75, 1},
        {"quadInOut", rt::ease::quadInOut, 0, 0.125, 0.5, 1},
        {"cubicOut", rt::ease::cubicOut, 0, 0.578125, 0.875, 1},
        {"strongOut", rt::ease::strongOut, 0, 0.7626953125, 0.96875, 1},
        {"backOut", rt::ease::backOut, 0, 0.81740969, 1.0876975, 1},
        {"elasticOut", rt::ease::elasticOut, 0, 0.91161165, 1.015625, 1},
        {"bounceOut", rt::ease::bounceOut, 0, 0.47265625, 0.765625, 1},
    };
    for (const auto& c : cases) {
        // The tolerance of 1e-6 leaves room for the table's rounded values, such as backOut's.
        EXPECT_NEAR(c.curve(0, 0, 1, 1), c.at0, 1e-6) << c.name;
        EXPECT_NEAR(c.curve(0.25, 0, 1, 1), c.at25, 1e-6) << c.name;
        EXPECT_NEAR(c.curve(0.5, 0, 1, 1), c.at50, 1e-6) << c.name;
        EXPECT_NEAR(c.curve(1, 0, 1, 1), c.at100, 1e-6) << c.name;
    }
    // Start, change and duration scale the curve: the flight back from 400 to 100 in 0.4 s.
    EXPECT_NEAR(rt::ease::quadOut(0.1, 400, -300, 0.4), 268.75, 1e-9);
}

TEST(Objects, DroppedObjectsGiveTheirMemoryToTheNextOfTheirSize) {
    TestRun t;
    // Bare addresses, compared but never followed, so they may stay here after the shapes are
    // gone.
    std::set<const void*> firstMade;
    std::vector<std::weak_ptr<rt::Shape>> watched;
    {
        // Holds every object until the block ends; otherwise a shape could take over the memory of
        // one dropped earlier in the loop, and the addresses would repeat.
        std::vector<std::shared_ptr<rt::DisplayObject>> made;
        for (int i = 0; i < 300; ++i) {
            auto shape = rt::make<rt::Shape>(rt::Graphic{});
            auto clip = rt::make<rt::MovieClip>();
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(shape.get()) % alignof(std::max_align_t), 0u);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(clip.get()) % alignof(std::max_align_t), 0u);
            firstMade.insert(shape.get());
            watched.push_back(shape);
            made.push_back(shape);
            made.push_back(clip);
        }
        EXPECT_EQ(firstMade.size(), 300u); // all alive at once: none shares memory
    }
    // A weak holder keeps the memory until it lets go too, and then sees nothing.
    EXPECT_TRUE(watched.front().expired());
    // The weak pointers must go before new shapes are made, since until then they keep the old
    // memory from being handed out again.
    watched.clear();
#if PEMMY_POOLS_BLOCKS
    std::size_t reused = 0;
    std::vector<std::shared_ptr<rt::Shape>> again;
    for (int i = 0; i < 300; ++i) {
        again.push_back(rt::make<rt::Shape>(rt::Graphic{}));
        // count gives 1 for an address seen in the first batch and 0 otherwise, so the sum is the
        // number of shapes placed in old memory.
        reused += firstMade.count(again.back().get());
    }
    EXPECT_EQ(reused, 300u);
    // Small arrays come back to the next one of their size class, aligned like any allocation.
    void* block = rt::BlockPool::take(40);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
    rt::BlockPool::give(block, 40);
    EXPECT_EQ(rt::BlockPool::take(48), block);
    rt::BlockPool::give(block, 48);
#endif
    // A holder's children grow from pooled arrays into large ones and back, in order.
    auto holder = rt::make<rt::Sprite>();
    // The second round grows the list again after it has been emptied, so it also covers arrays
    // that were given back in the first.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 100; ++i) holder->addChild(rt::make<rt::Shape>(rt::Graphic{}))->setName(std::to_string(i));
        ASSERT_EQ(holder->numChildren(), 100);
        for (int i = 0; i < 100; i += 33) EXPECT_EQ(holder->getChildAt(i)->name(), std::to_string(i));
        while (holder->numChildren() > 3) holder->removeChildAt(0);
        // Removing the first child 97 times leaves 97, 98 and 99, still in order.
        EXPECT_EQ(holder->getChildAt(0)->name(), "97");
        // Empties the holder, without which the next round would count 103 children instead of
        // 100.
        holder->removeChildren();
    }
}
