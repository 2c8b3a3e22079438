// The window redraws only the rectangles that changed into the picture it keeps. Over a whole
// play-through, that picture must equal a full redraw, pixel for pixel, on every frame.
#include "level6/Level6Run.hpp"

#include "runtime/DisplayList.hpp"
#include "runtime/SdlRenderer.hpp"
#include "runtime/Stage.hpp"

#include <cstdint>
#include <vector>

using level6_test::Level6Run;
using level6_test::scriptSection;

namespace {

// A kept picture redrawn where the damage says, and a fresh full drawing to compare it with, at a
// given size of the target.
struct RedrawCheck {
    // The canvases draw straight into the two vectors through raw pointers, so the vectors must be
    // declared before them and must never be resized. The base matrix stretches the stage to the
    // target's size, separately across and down.
    RedrawCheck(rt::Runtime& run, int w, int h)
        : run(run), w(w), h(h), keptPixels(std::size_t(w) * h), fullPixels(std::size_t(w) * h),
          kept(keptPixels.data(), w, h), full(fullPixels.data(), w, h),
          base{double(w) / rt::Stage::WIDTH, 0, 0, double(h) / rt::Stage::HEIGHT, 0, 0} {}

    // One frame: the partial redraw, then the full one; false when they differ.
    bool frame() {
        // The overlay is added to the same list after the stage, so it is drawn on top. The full
        // drawing further down keeps the same order, or the two pictures could not match.
        list.build(run.stage(), base, &kept.renderer());
        list.build(*run.overlay(), base, &kept.renderer(), true);
        // The tracker compares this list with the one it was given last time, so it has to see
        // each compared frame once and in order.
        tracker.update(list, rt::Rect{0, 0, double(w), double(h)});
        wholeRedraws += tracker.wholeTarget();
        for (const rt::Rect& r : tracker.damage()) {
            // The clip keeps the drawing inside the rectangle. The area is first cleared to the
            // same white the full picture starts from, since half-transparent edges would
            // otherwise blend with the old pixels and grow darker from frame to frame.
            kept.renderer().setClip(&r);
            kept.renderer().clearRect(r, 0xFFFFFF);
            list.draw(kept.renderer(), &r);
            kept.renderer().setClip(nullptr);
            // Counts target pixels, not stage units. Rectangles that overlap are counted once
            // each.
            redrawnArea += r.width * r.height;
        }
        kept.flush();
        full.renderer().clear(0xFFFFFF);
        full.draw(run.stage(), base);
        full.draw(*run.overlay(), base);
        ++frames;
        // Compares every pixel exactly, with no tolerance, so even a rounding difference at a
        // clip's edge counts as a failure.
        return keptPixels == fullPixels;
    }
    int differingPixels() const {
        int n = 0;
        for (std::size_t i = 0; i < keptPixels.size(); ++i) n += keptPixels[i] != fullPixels[i];
        return n;
    }

    rt::Runtime& run;
    int w, h;
    std::vector<std::uint32_t> keptPixels, fullPixels;
    rt::SoftwareCanvas kept, full;
    rt::Matrix base;
    rt::DisplayList list;
    // Carries its knowledge from frame to frame, just as the kept picture does. The two belong
    // together: a fresh tracker with an old picture, or the reverse, would break the comparison.
    rt::DamageTracker tracker;
    int frames = 0, wholeRedraws = 0;
    double redrawnArea = 0;
};

} // namespace

TEST(Redraw, EveryFrameOfTheLevelSixPlayThroughEqualsAFullRedraw) {
    // The second size is 1.5 times the first, so edges also fall between whole pixels when drawn.
    for (auto [w, h] : {std::pair{800, 480}, std::pair{1200, 720}}) {
        Level6Run t;
        RedrawCheck check(*t.run, w, h);
        int firstBad = -1, bad = 0;
        // Runs after each tick of the driver. It holds the check and the counters by reference, so
        // they must stay alive until the script below has ended.
        t.driver->afterTick.push_back([&] {
            if (!check.frame()) {
                // Only the first bad frame is described in detail, as later ones often just carry
                // the same wrong pixels on. The frame number counts from 1, because frame() has
                // already raised it.
                if (firstBad < 0) {
                    firstBad = check.frames;
                    int px = 0, py = 0;
                    // Finds the first differing pixel, row by row. At a width of 800, index 2405
                    // is x = 2405 % 800 = 5 and y = 2405 / 800 = 3.
                    for (int i = 0; i < check.w * check.h; ++i) if (check.keptPixels[i] != check.fullPixels[i]) { px = i % check.w; py = i / check.w; break; }
                    std::cerr << " at " << px << "," << py << " n=" << check.differingPixels() << std::hex << " kept " << check.keptPixels[py*check.w+px] << " full " << check.fullPixels[py*check.w+px] << std::dec << "\n";
                    {
                        std::vector<std::uint32_t> px2(std::size_t(check.w) * check.h);
                        rt::SoftwareCanvas c(px2.data(), check.w, check.h);
                        c.renderer().clear(0xFFFFFF);
                        std::uint32_t before = 0xFFFFFFFF;
                        // Draws the items one after another on an empty canvas and reports each
                        // one that changes the pixel, which shows whose drawing is involved. Only
                        // content items are drawn, so the effects of the other phases don't appear
                        // here.
                        for (auto& it : check.list.items()) {
                            rt::DisplayList one;
                            (void)one;
                            // draw just this item
                            switch (it.phase) {
                            case rt::DrawItem::Phase::Content: c.renderer().current = it.matrix; c.renderer().currentAlpha = it.alpha; it.object->drawContent(c.renderer()); break;
                            default: break;
                            }
                            c.flush();
                            if (it.object->name() == "instance424" || it.object->name() == "instance4994") {
                                std::vector<std::uint32_t> px3(std::size_t(check.w) * check.h);
                                rt::SoftwareCanvas c3(px3.data(), check.w, check.h);
                                c3.renderer().clear(0xFFFFFF);
                                for (auto& d : check.tracker.damage()) if (d.contains(px, py)) {
                                    c3.renderer().setClip(&d);
                                    c3.renderer().current = it.matrix; c3.renderer().currentAlpha = it.alpha; it.object->drawContent(c3.renderer());
                                    c3.flush();
                                    std::cerr << "   clipped alone: " << std::hex << px3[py * check.w + px] << std::dec << " clip " << d.x << "," << d.y << " " << d.width << "x" << d.height << "\n";
                                }
                            }
                            if (px2[py * check.w + px] != before) { std::cerr << "  changes at " << it.object->className() << " " << it.object->name() << " -> " << std::hex << px2[py * check.w + px] << std::dec << " b " << it.bounds.x << "," << it.bounds.y << " " << it.bounds.width << "x" << it.bounds.height << "\n"; before = px2[py * check.w + px]; }
                        }
                    }
                    for (auto& d : check.tracker.damage()) std::cerr << " dmg " << d.x << "," << d.y << " " << d.width << "x" << d.height << "\n";
                    // Lists the items near the pixel too. The bounds are widened by 12 on each
                    // side, hence 24 in width and height, to catch an item whose drawing reaches
                    // slightly past its own bounds.
                    for (auto& it : check.list.items()) if (rt::Rect{it.bounds.x - 12, it.bounds.y - 12, it.bounds.width + 24, it.bounds.height + 24}.contains(px, py)) std::cerr << "  item " << it.object->className() << " " << it.object->name() << " phase " << int(it.phase) << " b " << it.bounds.x << "," << it.bounds.y << " " << it.bounds.width << "x" << it.bounds.height << " pic " << (dynamic_cast<const rt::Shape*>(it.object) ? dynamic_cast<const rt::Shape*>(it.object)->graphic().picture : "") << " parent " << (it.object->parent() ? it.object->parent()->className() : "") << " m " << it.matrix.a << "," << it.matrix.b << "," << it.matrix.c << "," << it.matrix.d << "," << it.matrix.tx << "," << it.matrix.ty << "\n";
                }
                ++bad;
            }
        });
        t.script(scriptSection("", ""));
        EXPECT_EQ(t.shell().lastScreen, "selection") << "the play-through reached the map again";
        // Guards against an empty success: a script that stopped early would compare few frames
        // and find no difference.
        EXPECT_GT(check.frames, 1500);
        EXPECT_EQ(bad, 0) << w << "x" << h << ": first differing frame " << firstBad << " of " << check.frames;
        // Most frames redraw a small part: far less than the whole picture each frame.
        EXPECT_LT(check.redrawnArea, 0.5 * check.frames * w * h) << w << "x" << h;
    }
}

TEST(Redraw, APauseAModuleSwitchAndAResizeRedrawTheWholeStage) {
    for (auto [w, h] : {std::pair{800, 480}, std::pair{1200, 720}}) {
        Level6Run t;
        RedrawCheck check(*t.run, w, h);
        t.toScene();
        t.script("frames 30");
        // The first call fills the kept picture. No tick runs before the second, so the tracker
        // sees the same list twice and must report no damage.
        ASSERT_TRUE(check.frame());
        ASSERT_TRUE(check.frame());
        EXPECT_TRUE(check.tracker.damage().empty()) << "nothing drawn again on a still frame";

        t.script("back"); // the pause screen shows a snapshot of the stage
        EXPECT_TRUE(check.frame()) << w;
        EXPECT_TRUE(check.tracker.wholeTarget()) << "pause";
        // A paused stage must also stay equal while frames go by, not just on the frame where the
        // pause begins.
        for (int i = 0; i < 10; ++i) {
            t.script("frames 1");
            EXPECT_TRUE(check.frame()) << "paused, frame " << i << " at " << w;
        }
        t.script("back\nframes 2");
        EXPECT_TRUE(check.frame());

        // The target's size doesn't change here. Only the tracker is told to forget what it knows,
        // so the next frame must redraw everything even though the stage is the same.
        check.tracker.invalidate(); // what the window does on a resize
        EXPECT_TRUE(check.frame());
        EXPECT_TRUE(check.tracker.wholeTarget()) << "resize";

        t.shell().loadRequiredGame("selection");
        bool whole = false;
        for (int i = 0; i < 5; ++i) {
            t.script("frames 1");
            EXPECT_TRUE(check.frame());
            // The new module may first appear on any of these frames, so one whole redraw among
            // the five is enough, while every one of them must still match.
            whole = whole || check.tracker.wholeTarget();
        }
        EXPECT_TRUE(whole) << "module switch";
    }
}
