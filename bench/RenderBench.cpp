/*
 * Measures the cost of putting frames on screen, in memory and without a window. One benchmark
 * builds the same 300 shapes as sprites and as prepared SDL calls, then times both in turn within
 * each iteration, so their ratio compares like with like. Two more share a still scene: one lists
 * it again and looks for damage, the other asks the list already built whether it still holds. The
 * last draws scaled SVG pictures with the picture cache either emptied before each frame or left
 * filled. Results go out as benchmark counters beside the library's own times.
 */
#include "runtime/DisplayList.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/SdlRenderer.hpp"
#include "support/Placeholders.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int kObjects = 300;
constexpr int kColumns = 20;
constexpr double kW = 36, kH = 28, kFontSize = 10;

// Both sides of the comparison take their shapes from here, so a change alters both frames alike.
// The index picks the look: i = 4 is an opaque rounded rectangle without a caption, i = 6 a
// translucent rectangle reading "Item 6". Only rectangles carry captions, 100 of the 300.
rt::Graphic placeholder(int i) {
    rt::Graphic g;
    g.shape = i % 3 == 0 ? rt::Graphic::Shape::Rect : i % 3 == 1 ? rt::Graphic::Shape::RoundRect
                                                                 : rt::Graphic::Shape::Ellipse;
    g.width = kW;
    g.height = kH;
    g.fill = 0x204080u + static_cast<std::uint32_t>(i) * 0x010305u;
    g.fillAlpha = i % 2 ? 1.0 : 0.7;
    g.fontSize = kFontSize;
    if (i % 3 == 0) g.caption = "Item " + std::to_string(i);
    return g;
}

// Cells are 40 by 32, which leaves 4 pixels between shapes. Index 45 is column 5, row 2, at (202,
// 66); the last, 299, ends at (798, 478), just inside the 800x480 canvas.
double cellX(int i) { return (i % kColumns) * 40 + 2; }
double cellY(int i) { return (i / kColumns) * 32 + 2; }

// The same primitives, prepared once and drawn with plain SDL calls: what a hand-written frame costs.
// Round shapes are filled as exact row spans, the fastest way through the software renderer.
struct DirectScene {
    // All that draw() needs, worked out beforehand so that a frame does no geometry or text work.
    // An empty outline marks a plain rectangle, which is drawn from rect and not from rows.
    struct Item {
        SDL_Color fill, line;
        SDL_Rect rect;
        std::vector<SDL_Rect> rows;
        std::vector<SDL_FPoint> outline;
        SDL_Texture* caption = nullptr;
        SDL_FRect captionRect;
    };
    std::vector<Item> items;

    DirectScene(SDL_Renderer* r, TTF_Font* font) {
        for (int i = 0; i < kObjects; ++i) {
            rt::Graphic g = placeholder(i);
            Item it;
            auto rgb = [](std::uint32_t c, double a) {
                // Each cast keeps the low byte, so bits of the fill above the 24th, which
                // placeholder() produces from i = 222 on, drop out here.
                return SDL_Color{Uint8(c >> 16), Uint8(c >> 8), Uint8(c), Uint8(std::lround(a * 255))};
            };
            it.fill = rgb(g.fill, g.fillAlpha);
            it.line = rgb(g.line, 1);
            int x = int(cellX(i)), y = int(cellY(i));
            it.rect = {x, y, int(kW), int(kH)};
            double rx = kW / 2, ry = kH / 2, rad = std::min(kW, kH) / 4;
            for (int row = 0; row < int(kH); ++row) {
                // Each row is measured through its middle; inset is how far the shape's edge lies
                // in from the left side there, and stays 0 for a rectangle.
                double yc = row + 0.5, inset = 0;
                if (g.shape == rt::Graphic::Shape::Ellipse) {
                    double t = (yc - ry) / ry;
                    // For row 0, t is -13.5/14 and the inset about 13.2, so the top row of the
                    // ellipse covers 10 pixels starting at column 13. The max keeps rounding from
                    // handing sqrt a negative number.
                    inset = rx - rx * std::sqrt(std::max(0.0, 1 - t * t));
                } else if (g.shape == rt::Graphic::Shape::RoundRect) {
                    // dy is the distance into the corner zone and is 0 between the corners. With a
                    // radius of 7, row 0 has dy = 6.5 and an inset of about 4.4, while rows 7 to
                    // 20 have none.
                    double dy = std::max({0.0, rad - yc, yc - (kH - rad)});
                    inset = rad - std::sqrt(std::max(0.0, rad * rad - dy * dy));
                }
                // A pixel belongs to the row when its centre lies inside the span: an inset of 4.4
                // gives l = 4 and, on the right, an end at 32, so w = 28.
                int l = int(std::ceil(inset - 0.5)), w = int(std::ceil(kW - inset - 0.5)) - l;
                // Equal neighbouring rows merge into one taller rectangle, so the 14 straight rows
                // of a rounded rectangle cost a single fill.
                if (!it.rows.empty() && it.rows.back().x == x + l && it.rows.back().w == w) ++it.rows.back().h;
                else it.rows.push_back({x + l, y + row, w, 1});
            }
            if (g.shape == rt::Graphic::Shape::Ellipse) {
                // Gives segments of about 4 pixels: the circumference for a radius of 18 is about
                // 113, hence 29 segments. The loop runs through k = n to return to the starting
                // point.
                int n = int(std::ceil(2 * std::numbers::pi * kW / 2 / 4));
                for (int k = 0; k <= n; ++k) {
                    double t = 2 * std::numbers::pi * k / n;
                    it.outline.push_back({float(x + rx + rx * std::cos(t)), float(y + ry + ry * std::sin(t))});
                }
            } else if (g.shape == rt::Graphic::Shape::RoundRect) {
                // Corner centres run clockwise from the top right, matching the angle below, which
                // starts at straight up and gains a quarter turn for each corner. Changing one
                // order without the other would cross the outline.
                double cx[4] = {x + kW - rad, x + kW - rad, x + rad, x + rad};
                double cy[4] = {y + rad, y + kH - rad, y + kH - rad, y + rad};
                for (int c = 0; c < 4; ++c)
                    for (int k = 0; k <= 6; ++k) {
                        double t = -std::numbers::pi / 2 + c * std::numbers::pi / 2 + std::numbers::pi / 2 * k / 6;
                        it.outline.push_back({float(cx[c] + rad * std::cos(t)), float(cy[c] + rad * std::sin(t))});
                    }
                // SDL joins consecutive points only, so the first is repeated to draw the left
                // side's closing line.
                it.outline.push_back(it.outline.front());
            }
            if (!g.caption.empty()) {
                SDL_Surface* s =
                    TTF_RenderUTF8_Blended_Wrapped(font, g.caption.c_str(), SDL_Color{0, 0, 0, 255}, Uint32(kW));
                it.caption = SDL_CreateTextureFromSurface(r, s);
                SDL_SetTextureBlendMode(it.caption, SDL_BLENDMODE_BLEND);
                // Centred in the cell and rounded to whole pixels, so the text is copied without
                // resampling. The surface's size is read here, before it is freed.
                it.captionRect = {float(std::round(x + (kW - s->w) / 2)), float(std::round(y + (kH - s->h) / 2)),
                                  float(s->w), float(s->h)};
                SDL_FreeSurface(s);
            }
            items.push_back(std::move(it));
        }
    }
    // Must run while the renderer that made the textures still exists.
    ~DirectScene() {
        for (auto& it : items)
            if (it.caption) SDL_DestroyTexture(it.caption);
    }

    static void colour(SDL_Renderer* r, SDL_Color c) {
        // Opaque colours skip blending, which the software renderer would otherwise do for each
        // pixel.
        SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    }

    void draw(SDL_Renderer* r) const {
        colour(r, SDL_Color{255, 255, 255, 255});
        SDL_RenderClear(r);
        for (const Item& it : items) {
            colour(r, it.fill);
            if (it.outline.empty()) {
                SDL_RenderFillRect(r, &it.rect);
                colour(r, it.line);
                SDL_RenderDrawRect(r, &it.rect);
            } else {
                SDL_RenderFillRects(r, it.rows.data(), int(it.rows.size()));
                colour(r, it.line);
                SDL_RenderDrawLinesF(r, it.outline.data(), int(it.outline.size()));
            }
            if (it.caption) SDL_RenderCopyF(r, it.caption, nullptr, &it.captionRect);
        }
        // SDL may queue draw calls; flushing makes the work happen before the caller reads the
        // clock.
        SDL_RenderFlush(r);
    }
};

// One frame of 300 placeholders through the tree walk and SdlRenderer, against the same frame drawn
// directly; `ours_ms` should stay under 5 and `ratio` at most 1.5.
void BM_SoftwareFrameOf300Placeholders(benchmark::State& state) {
    rt::Runtime run;
    for (int i = 0; i < kObjects; ++i) {
        auto s = rt::make<rt::Sprite>();
        s->editGraphics().push_back(placeholder(i));
        s->x = cellX(i);
        s->y = cellY(i);
        run.stage().addChild(s);
    }
    rt::SoftwareCanvas ours(800, 480);
    if (!ours.valid()) {
        state.SkipWithError(ours.error().c_str());
        return;
    }
    if (TTF_WasInit() == 0) TTF_Init();
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", int(kFontSize));
    SDL_Surface* directSurface = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* direct = SDL_CreateSoftwareRenderer(directSurface);
    if (!font || !direct) {
        state.SkipWithError("no font or software renderer");
        return;
    }
    {
        // The inner scope ends the scene, and with it the caption textures, before the renderer is
        // destroyed below.
        DirectScene scene(direct, font);
        using clock = std::chrono::steady_clock;
        std::chrono::duration<double> oursTime{0}, directTime{0};
        for (auto _ : state) {
            auto t0 = clock::now();
            ours.renderer().clear(0xFFFFFF);
            ours.draw(run.stage());
            auto t1 = clock::now();
            scene.draw(direct);
            auto t2 = clock::now();
            // t1 ends one measurement and starts the other. The benchmark's own time covers both
            // drawings, so only the counters tell them apart.
            oursTime += t1 - t0;
            directTime += t2 - t1;
        }
        double n = double(state.iterations());
        state.counters["ours_ms"] = oursTime.count() * 1e3 / n;
        state.counters["direct_ms"] = directTime.count() * 1e3 / n;
        // Taken from the totals, as the iteration count cancels out.
        state.counters["ratio"] = oursTime.count() / directTime.count();
    }
    SDL_DestroyRenderer(direct);
    SDL_FreeSurface(directSurface);
    TTF_CloseFont(font);
}
BENCHMARK(BM_SoftwareFrameOf300Placeholders)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// A still screen of 120 captioned placeholders on the game's assets, with a canvas to measure its
// text, listed once.
struct StillScene {
    // Twelve columns of 66 and ten rows of 48 span 792 by 480 of the canvas; the spacing is
    // smaller than the 90x60 shapes, so neighbours overlap.
    StillScene() : run(options()) {
        bench_support::addPlaceholders(run.stage(), {.count = 120, .columns = 12, .spacingX = 66, .spacingY = 48,
                                                     .width = 90, .height = 60, .shape = rt::Graphic::Shape::RoundRect,
                                                     .caption = "thing ", .rowGroups = false});
        list.build(run.stage(), {}, &measure.renderer());
    }
    static rt::RuntimeOptions options() {
        rt::RuntimeOptions o;
        o.assetsDir = PEMMY_SOURCE_DIR "/assets";
        return o;
    }
    rt::Runtime run;
    rt::SoftwareCanvas measure{800, 480};
    rt::DisplayList list;
};

// A still screen's display list built again and compared with the last frame's: what a frame
// costs that changed something.
void StillFrameDamageCheck(benchmark::State& state) {
    StillScene scene;
    // Kept outside the loop so that each update meets the list from the iteration before; only the
    // first has no earlier frame.
    rt::DamageTracker tracker;
    for (auto _ : state) {
        scene.list.build(scene.run.stage(), {}, &scene.measure.renderer());
        tracker.update(scene.list, rt::Rect{0, 0, 800, 480});
        benchmark::DoNotOptimize(tracker.damage().size());
    }
    state.counters["items"] = static_cast<double>(scene.list.items().size());
}
BENCHMARK(StillFrameDamageCheck)->Unit(benchmark::kMicrosecond);

// What the window does each frame to find that a still screen needs no drawing: the last list is
// kept, and only what can change unseen is looked at.
void StillFrameKeptList(benchmark::State& state) {
    StillScene scene;
    const rt::DisplayObject* roots[] = {&scene.run.stage()};
    // The scene's constructor built the list from this same stage with the same empty argument and
    // renderer, and nothing rebuilds it here. DoNotOptimize keeps the otherwise unused answer from
    // being optimised away.
    for (auto _ : state) benchmark::DoNotOptimize(scene.list.unchanged(roots, {}, &scene.measure.renderer()));
    state.counters["items"] = static_cast<double>(scene.list.items().size());
}
BENCHMARK(StillFrameKeptList)->Unit(benchmark::kMicrosecond);

// A scene of the game's own pictures (the kit's SVG files) in a 1600x960 window: the first frame
// rasterises each picture at its size, later frames draw the cached textures.
void KitPicturesAtWindowSize(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    std::vector<std::string> files;
    for (const char* name : {"pemmy-body", "pemmy-head", "face-happy", "granny-body", "granny-head", "face-tense",
                             "juice", "chair", "bed", "door", "window", "cupboard", "music", "cat", "hand", "coin"})
        files.push_back(std::string(PEMMY_DEFAULT_ASSETS) + "/kit/" + name + ".svg");
    rt::Runtime run;
    for (int i = 0; i < 64; ++i) {
        auto s = rt::make<rt::Sprite>();
        rt::Graphic g;
        g.shape = rt::Graphic::Shape::Rect;
        g.width = 60 + (i % 4) * 30;
        g.height = g.width;
        // The 64 sprites share 16 files. As 16 is a multiple of the 4 widths, a file keeps one
        // size throughout: index 5 is 90 wide at i = 5, 21, 37 and 53. That makes 16 pictures to
        // rasterise, not 64.
        g.picture = files[static_cast<std::size_t>(i) % files.size()];
        s->editGraphics().push_back(g);
        s->x = (i % 8) * 100;
        s->y = (i / 8) * 60;
        run.stage().addChild(s);
    }
    rt::SoftwareCanvas canvas(1600, 960);
    // Doubles the 800x480 layout to fill the canvas, so a width of 60 is drawn at 120 pixels.
    const rt::Matrix base{2, 0, 0, 2, 0, 0};
    for (auto _ : state) {
        if (cold) {
            // Emptying the cache is setup, so the clock stops for it and the cold figure holds
            // only the drawing with its rasterising.
            state.PauseTiming();
            canvas.renderer().clearPictures();
            state.ResumeTiming();
        }
        canvas.renderer().clear(0xFFFFFF);
        canvas.draw(run.stage(), base);
    }
}
// Argument 1 is the cold run and 0 the one that keeps its cache between frames.
BENCHMARK(KitPicturesAtWindowSize)->Arg(1)->Arg(0)->ArgNames({"cold"})->Unit(benchmark::kMillisecond);

} // namespace
