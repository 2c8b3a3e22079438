#include "app/Game.hpp"
#include "app/Window.hpp"
#include "runtime/SdlRenderer.hpp"
#include "runtime/Runtime.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// CPU use of the window showing a still picture at 24 frames a second (target: 0.5% of a core).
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
        // Start-up (window, renderer, first picture) is not counted: the clock starts on frame 24.
        const double seconds = 11;
        double before = 0, startedAt = 0;
        rt::Lifetime owner;
        run.stage().addEventListener(rt::Event::ENTER_FRAME, owner, [&](rt::Event&) {
            if (run.tickCount() == 24) {
                before = cpuSeconds();
                startedAt = SDL_GetPerformanceCounter() / double(SDL_GetPerformanceFrequency());
            }
        });
        app::runWindow(run, "", seconds);
        double wall = SDL_GetPerformanceCounter() / double(SDL_GetPerformanceFrequency()) - startedAt;
        state.counters["cpu_percent"] = 100.0 * (cpuSeconds() - before) / wall;
    }
    state.counters["target_percent"] = 0.5;
}
BENCHMARK(WindowCpuAtRest)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

namespace {

// CPU of one frame of a play-through in the 800x480 window (game, drawing and showing; the display
// server's own share is not counted). Target: 2 ms with the software renderer; with the default
// renderer, at most 1.1 times a frame drawn straight with SDL. The scripts (under tests/) are
// played one after another.
struct PlayThrough {
    const char* driver;
    std::vector<const char*> scripts;
};
void WindowCpuPerPlayingFrame(benchmark::State& state, PlayThrough play) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, play.driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display: run the benchmarks under xvfb-run");
        return;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    for (auto _ : state) {
        rt::RuntimeOptions options;
        options.assetsDir = PEMMY_SOURCE_DIR "/assets";
        options.dataDir = std::filesystem::temp_directory_path() / ("pemmy-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(options.dataDir);
        std::filesystem::create_directories(options.dataDir);
        const std::string script = options.dataDir + "/play.script";
        {
            std::ofstream out(script);
            for (const char* s : play.scripts) out << std::ifstream(std::string(PEMMY_SOURCE_DIR "/tests/") + s).rdbuf() << "\n";
        }
        rt::Runtime run(options);
        run.setSnapshotRenderer(rt::drawIntoBitmap);
        app::startGame(run, app::StartPoint{});
        double before = cpuSeconds();
        app::runWindow(run, script);
        double cpu = cpuSeconds() - before;
        state.counters["frames"] = static_cast<double>(run.tickCount());
        state.counters["cpu_ms_per_frame"] = 1000.0 * cpu / std::max<double>(1, run.tickCount());
        std::filesystem::remove_all(options.dataDir);
    }
    state.counters["target_ms"] = std::string(play.driver) == "software" ? 2 : 0;
}
#define PLAY_THROUGH(name, ...)                                                                                        \
    BENCHMARK_CAPTURE(WindowCpuPerPlayingFrame, software_##name, PlayThrough{"software", {__VA_ARGS__}})               \
        ->Iterations(1)->Unit(benchmark::kSecond);                                                                    \
    BENCHMARK_CAPTURE(WindowCpuPerPlayingFrame, default_##name, PlayThrough{"", {__VA_ARGS__}})                       \
        ->Iterations(1)->Unit(benchmark::kSecond)
PLAY_THROUGH(map, "../bench/map.script");
PLAY_THROUGH(classic1, "classic/level1_playthrough.script");
PLAY_THROUGH(level5, "level5/level5_kitchen.script", "level5/level5_playthrough.script",
             "level5/level5_second_visit.script", "level5/level5_task_up.script", "level5/level5_living_room.script");
PLAY_THROUGH(level6, "level6/level6_playthrough.script");
PLAY_THROUGH(level7, "level7/level7_playthrough.script");
PLAY_THROUGH(level8, "level8/level8_playthrough.script");
PLAY_THROUGH(level9, "level9/level9_playthrough.script");

} // namespace
