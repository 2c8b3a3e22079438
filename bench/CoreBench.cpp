#include "runtime/AssetLibrary.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Runtime.hpp"

#include <benchmark/benchmark.h>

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
    run.addLibrary(library());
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
    for (int row = 0; row < 20; ++row) {
        auto group = rt::make<rt::Sprite>();
        group->y = row * 24;
        run.stage().addChild(group);
        for (int i = 0; i < 50; ++i) {
            auto s = rt::make<rt::Sprite>();
            rt::Graphic g;
            g.shape = rt::Graphic::Shape::Rect;
            g.width = 14;
            g.height = 20;
            s->graphics.push_back(g);
            s->x = i * 16;
            group->addChild(s);
        }
    }
    int n = 0;
    for (auto _ : state) {
        double x = (n * 37) % 800, y = (n * 53) % 480;
        ++n;
        benchmark::DoNotOptimize(run.pointerTarget(x, y));
    }
    state.counters["target_us"] = 20;
}
BENCHMARK(PointerDispatchOver1000Objects)->Unit(benchmark::kMicrosecond);

} // namespace
