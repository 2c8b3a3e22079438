#include "runtime/AssetLibrary.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Runtime.hpp"
#include "support/Placeholders.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

std::shared_ptr<rt::AssetLibrary> library() {
    std::string error;
    return rt::AssetLibrary::parse("symbol Spinner frames=24 labels=a,b,c each=8 size=20x20\n"
                                   "  child dot Dot frames=9-16\n"
                                   "symbol Dot size=4x4\n",
                                   "bench/bench.lib", error);
}

// One tick of a tree of 1000 playing clips (some children come and go with their spans).
void TickOf1000PlayingClips(benchmark::State& state) {
    rt::Runtime run;
    run.libraries().add(library());
    for (int row = 0; row < 10; ++row) {
        auto group = rt::make<rt::Sprite>();
        run.stage().addChild(group);
        for (int i = 0; i < 100; ++i) {
            auto clip = rt::make<rt::MovieClip>("Spinner");
            clip->x = i * 8;
            clip->y = row * 48;
            clip->gotoAndPlay(1 + (i % 24));
            group->addChild(clip);
        }
    }
    for (auto _ : state) run.tickFrame();
    state.counters["target_ms"] = 0.5;
}
BENCHMARK(TickOf1000PlayingClips)->Unit(benchmark::kMillisecond);

// Finding the target of a press over 1000 objects, then dispatching down, up and click.
void PointerDispatchOver1000Objects(benchmark::State& state) {
    rt::Runtime run;
    bench_support::addPlaceholders(run.stage(), {.count = 1000, .columns = 50, .spacingX = 16, .spacingY = 24,
                                                 .width = 14, .height = 20, .shape = rt::Graphic::Shape::Rect,
                                                 .caption = "", .rowGroups = true});
    int n = 0;
    for (auto _ : state) {
        double x = (n * 37) % 800, y = (n * 53) % 480;
        ++n;
        benchmark::DoNotOptimize(run.pointerTarget(x, y));
    }
    state.counters["target_us"] = 20;
}
BENCHMARK(PointerDispatchOver1000Objects)->Unit(benchmark::kMicrosecond);

// A press that hits nothing over forty figures of turned and unturned parts (1240 objects), each
// walk after the caches were filled with other data, as a play-through's press finds them. Before
// each press, nothing moved (0), every figure moved (1), or every part of every figure (2): what
// the containers keep of where their children are is out of date that far.
void PressWalkFromColdCaches(benchmark::State& state) {
    rt::Runtime run;
    std::vector<std::shared_ptr<rt::Sprite>> figures, parts;
    for (int f = 0; f < 40; ++f) {
        auto figure = rt::make<rt::Sprite>();
        figure->x = (f % 8) * 100;
        figure->y = (f / 8) * 90;
        run.stage().addChild(figure);
        figures.push_back(figure);
        for (int p = 0; p < 6; ++p) {
            auto part = rt::make<rt::Sprite>();
            parts.push_back(part);
            part->x = p * 3;
            part->y = p * 5;
            if (p % 2) part->setRotation(15.0 * p);
            figure->addChild(part);
            for (int k = 0; k < 4; ++k) {
                rt::Graphic g;
                g.shape = rt::Graphic::Shape::Rect;
                g.x = g.y = k;
                g.width = 6;
                g.height = 8;
                auto drawn = rt::make<rt::Shape>(g);
                drawn->x = k * 2;
                part->addChild(drawn);
            }
        }
    }
    std::vector<char> other(8 << 20);
    double us = 0, step = 1;
    for (auto _ : state) {
        step = -step;
        for (auto& moved : state.range(0) == 0 ? std::vector<std::shared_ptr<rt::Sprite>>{}
                           : state.range(0) == 1 ? figures : parts)
            moved->x += step;
        for (std::size_t i = 0; i < other.size(); i += 64) ++other[i];
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(run.pointerTarget(-5, -5));
        us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["walk_us"] = us / static_cast<double>(state.iterations());
}
BENCHMARK(PressWalkFromColdCaches)->Arg(0)->Arg(1)->Arg(2)->Iterations(1000)->Unit(benchmark::kMillisecond);

} // namespace
