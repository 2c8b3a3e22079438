// Damage between frames: what changed is redrawn, the picture kept equals a full redraw.
#include "support/TestRun.hpp"

#include "runtime/DisplayList.hpp"
#include "runtime/SdlRenderer.hpp"
#include "runtime/Stage.hpp"

#include <functional>
#include <vector>

using testing_support::TestRun;

namespace {

std::shared_ptr<rt::Sprite> box(double x, double y, std::uint32_t fill) {
    auto s = rt::make<rt::Sprite>();
    rt::Graphic g;
    g.shape = rt::Graphic::Shape::RoundRect;
    g.width = 120;
    g.height = 80;
    g.fill = fill;
    s->editGraphics().push_back(g);
    s->x = x;
    s->y = y;
    return s;
}

struct Kept {
    explicit Kept(rt::Runtime& run) : run(run), keptPixels(800 * 480), fullPixels(800 * 480),
                                      kept(keptPixels.data(), 800, 480), full(fullPixels.data(), 800, 480) {}
    // Redraws the damage; true when the kept picture equals a full redraw.
    bool frame() {
        list.build(run.stage(), {}, &kept.renderer());
        tracker.update(list, rt::Rect{0, 0, 800, 480});
        for (const rt::Rect& r : tracker.damage()) {
            kept.renderer().setClip(&r);
            kept.renderer().clearRect(r, 0xFFFFFF);
            list.draw(kept.renderer(), &r);
        }
        kept.renderer().setClip(nullptr);
        kept.flush();
        full.renderer().clear(0xFFFFFF);
        full.draw(run.stage());
        return keptPixels == fullPixels;
    }
    double damagedArea() const {
        double a = 0;
        for (const rt::Rect& r : tracker.damage()) a += r.width * r.height;
        return a;
    }
    rt::Runtime& run;
    std::vector<std::uint32_t> keptPixels, fullPixels;
    rt::SoftwareCanvas kept, full;
    rt::DisplayList list;
    rt::DamageTracker tracker;
};

} // namespace

TEST(Damage, ChangesOfLookPlaceDepthAndPresenceAreRedrawnWhereTheyWereAndAre) {
    TestRun t;
    auto& stage = t.run.stage();
    auto p = stage.addChild(box(100, 100, 0xFF0000));
    auto a = stage.addChild(box(160, 130, 0x00FF00));
    auto q = stage.addChild(box(400, 100, 0x0000FF));
    auto b = stage.addChild(box(200, 150, 0xFFFF00));
    Kept k(t.run);
    ASSERT_TRUE(k.frame());
    EXPECT_TRUE(k.tracker.wholeTarget()) << "the first frame draws everything";
    ASSERT_TRUE(k.frame());
    EXPECT_TRUE(k.tracker.damage().empty()) << "a still frame draws nothing";

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"moved", [&] { a->x += 30; }},
        {"recoloured", [&] { std::static_pointer_cast<rt::Sprite>(b)->editGraphics()[0].fill = 0x00FFFF; }},
        // Texts of one length that differ in a letter, past the first eight.
        {"captioned", [&] { std::static_pointer_cast<rt::Sprite>(q)->editGraphics()[0].caption = "Pemmy's tea"; }},
        {"recaptioned", [&] { std::static_pointer_cast<rt::Sprite>(q)->editGraphics()[0].caption = "Pemmy's toa"; }},
        {"faded", [&] { p->alpha = 0.5; }},
        {"hidden", [&] { q->visible = false; }},
        {"shown", [&] { q->visible = true; }},
        {"raised", [&] { stage.setChildIndex(p, 3); }},
        // A and B swap depth while neither's neighbour below changes: [Q B P A] from [P A Q B].
        {"reordered", [&] {
             stage.setChildIndex(q, 0);
             stage.setChildIndex(b, 1);
         }},
        {"removed", [&] { stage.removeChild(a); }},
        {"added", [&] { stage.addChildAt(box(180, 120, 0xFF00FF), 1); }},
    };
    for (const auto& s : steps) {
        s.change();
        EXPECT_TRUE(k.frame()) << s.what;
        EXPECT_GT(k.damagedArea(), 0) << s.what;
        EXPECT_LT(k.damagedArea(), 800 * 480 / 2.0) << s.what << ": only the part that changed";
    }
}

// A figure of many small parts that moves marks many pieces: they are redrawn as a few rectangles
// around the figure, not as the whole window, and the kept picture still equals a full redraw.
TEST(Damage, ManySmallChangedPartsAreGatheredNotTheWholeTarget) {
    TestRun t;
    auto figure = rt::make<rt::Sprite>();
    figure->x = 40;
    figure->y = 60;
    t.run.stage().addChild(figure);
    for (int i = 0; i < 40; ++i) {
        auto part = rt::make<rt::Sprite>();
        rt::Graphic g;
        g.shape = rt::Graphic::Shape::Rect;
        g.width = 6;
        g.height = 6;
        g.fill = 0x101010u * static_cast<std::uint32_t>(i % 15 + 1);
        part->editGraphics().push_back(g);
        part->x = (i % 8) * 14;
        part->y = (i / 8) * 14;
        figure->addChild(part);
    }
    t.run.stage().addChild(box(600, 300, 0x00FF00)); // far away: untouched
    Kept k(t.run);
    ASSERT_TRUE(k.frame());
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        for (auto& part : figure->children()) part->x += 3; // each part moves: two pieces each
        ASSERT_TRUE(k.frame());
        EXPECT_FALSE(k.tracker.wholeTarget());
        EXPECT_LE(k.tracker.damage().size(), 12u);
        EXPECT_LT(k.damagedArea(), 0.1 * 800 * 480);
        for (const rt::Rect& r : k.tracker.damage()) EXPECT_FALSE(r.intersects(rt::Rect{600, 300, 120, 80}));
    }
}

// A still frame keeps the last list, as the window does: after a spell of still frames, every kind
// of change is listed again and drawn on the very next frame, and the kept picture equals a full
// redraw.
TEST(Damage, AfterStillFramesEachKindOfChangeIsDrawnOnTheNextFrame) {
    TestRun t("symbol Sign labels=wait,go stop size=160x60 fill=#88cc88 caption=\"Sign $label\"\n"
              "symbol Flip frames=2 stop\n"
              "  shape rect 0 0 40 40 fill=#ff0000 frames=1\n"
              "  shape rect 0 0 40 40 fill=#0000ff frames=2\n");
    auto& stage = t.run.stage();
    auto p = stage.addChild(box(100, 100, 0xFF0000));
    auto q = stage.addChild(box(400, 100, 0x0000FF));
    auto holder = std::static_pointer_cast<rt::Sprite>(stage.addChild(box(100, 300, 0x00FF00)));
    auto text = rt::make<rt::TextField>();
    text->text = "Pemmy";
    text->x = 600;
    text->y = 20;
    stage.addChild(text);
    auto sign = rt::make<rt::MovieClip>("Sign");
    sign->x = 300;
    sign->y = 300;
    stage.addChild(sign);
    auto flip = rt::make<rt::MovieClip>("Flip");
    flip->x = 600;
    flip->y = 300;
    stage.addChild(flip);
    t.run.setSnapshotRenderer(rt::drawIntoBitmap);
    auto pixels = std::make_shared<rt::BitmapData>(40, 20, true, 0x00000000);
    auto picture = rt::make<rt::Bitmap>(pixels);
    picture->x = 500;
    picture->y = 400;
    stage.addChild(picture);
    auto source = box(0, 0, 0xFF00FF);
    // A darkening covers its hidden parts too.
    auto shade = rt::make<rt::Sprite>();
    auto hiddenText = rt::make<rt::TextField>();
    hiddenText->visible = false;
    shade->addChild(hiddenText);
    shade->addChild(box(0, 0, 0x808080));
    shade->x = 250;
    shade->y = 20;
    shade->darken = 0.5;
    stage.addChild(shade);

    Kept k(t.run);
    const rt::DisplayObject* roots[] = {&stage};
    // What the window does: a list still current is neither built nor compared.
    auto frame = [&] {
        if (!k.tracker.wholeDue() && k.list.unchanged(roots, {}, &k.kept.renderer())) return false;
        EXPECT_TRUE(k.frame());
        return true;
    };
    ASSERT_TRUE(frame());
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"moved", [&] { p->x += 30; }},
        {"turned", [&] { p->setRotation(20); }},
        {"hidden", [&] { q->visible = false; }},
        {"shown", [&] { q->visible = true; }},
        {"faded", [&] { q->alpha = 0.5; }},
        {"darkened", [&] { q->darken = 0.4; }},
        {"glowing", [&] { p->setGlow(rt::GlowFilter{}); }},
        {"redrawn", [&] { holder->editGraphics()[0].fill = 0x00FFFF; }},
        {"new text", [&] { text->text = "Pemmy!"; }},
        {"a hidden part grown", [&] { hiddenText->width = 300; }},
        {"recoloured text", [&] { text->textColor = 0xFF0000; }},
        {"larger text", [&] { text->fontSize = 24; }},
        {"text in a taller box", [&] { text->height = 60; }},
        {"text aligned otherwise", [&] { text->align = rt::TextField::Align::Right; }},
        {"a label's frame", [&] { sign->gotoAndStop("go"); }},
        {"a clip's frame", [&] { flip->gotoAndStop(2); }},
        {"added", [&] { holder->addChild(box(20, 20, 0xFFFF00)); }},
        {"removed", [&] { holder->removeChildAt(0); }},
        {"raised", [&] { stage.setChildIndex(p, stage.numChildren() - 1); }},
        {"new pixels", [&] { pixels->draw(*source); }},
        {"other pixels", [&] { picture->bitmapData = std::make_shared<rt::BitmapData>(30, 30, true, 0xFF00FF00); }},
    };
    for (const auto& s : steps) {
        for (int i = 0; i < 3; ++i) ASSERT_FALSE(frame()) << "still, before: " << s.what;
        s.change();
        EXPECT_TRUE(frame()) << s.what;
        EXPECT_GT(k.damagedArea(), 0) << s.what;
    }
    // Writing what a field already holds changes nothing.
    q->visible = true;
    q->alpha = 0.5;
    p->x = double(p->x);
    text->text = "Pemmy!";
    EXPECT_FALSE(frame());
    // An object that goes is a change: another may come at its address.
    source.reset();
    EXPECT_TRUE(frame());
    EXPECT_FALSE(frame());
    k.tracker.invalidate();
    EXPECT_TRUE(frame()) << "an exposed window is drawn whole";
}
