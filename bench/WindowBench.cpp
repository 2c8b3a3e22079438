#include "app/Window.hpp"
#include "runtime/Runtime.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// CPU use of the window showing a still picture at 24 frames a second (target under 5% of a core).
void WindowCpuAtRest(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display: run the benchmarks under xvfb-run");
        return;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    for (auto _ : state) {
        rt::Runtime run;
        for (int i = 0; i < 40; ++i) {
            auto s = rt::make<rt::Sprite>();
            rt::Graphic g;
            g.shape = rt::Graphic::Shape::RoundRect;
            g.width = 90;
            g.height = 60;
            g.caption = "still " + std::to_string(i);
            s->graphics.push_back(g);
            s->x = (i % 8) * 100;
            s->y = (i / 8) * 96;
            run.stage().addChild(s);
        }
        const double seconds = 3;
        double before = cpuSeconds();
        app::runWindow(run, "", seconds);
        state.counters["cpu_percent"] = 100.0 * (cpuSeconds() - before) / seconds;
    }
    state.counters["target_percent"] = 5;
}
BENCHMARK(WindowCpuAtRest)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
