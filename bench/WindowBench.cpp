#include "app/Driver.hpp"
#include "app/Game.hpp"
#include "app/Window.hpp"
#include "runtime/SdlRenderer.hpp"
#include "runtime/Runtime.hpp"
#include "support/Placeholders.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

rt::RuntimeOptions windowRunOptions();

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
        bench_support::addPlaceholders(run.stage(), {.count = 40, .columns = 8, .spacingX = 100, .spacingY = 96,
                                                     .width = 90, .height = 60, .shape = rt::Graphic::Shape::RoundRect,
                                                     .caption = "still ", .rowGroups = false});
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

// CPU use of the whole process (the audio thread with it) while the window shows the game's title
// screen and nothing is done, with the mixer on SDL's dummy audio device (target: 0.25% of a core).
// The start button of the first start is tapped, and the clock starts two seconds after the title's
// play button shows.
void WindowCpuAtRestOnTheTitle(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display: run the benchmarks under xvfb-run");
        return;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (auto _ : state) {
        rt::RuntimeOptions options = windowRunOptions();
        double cpu = 0, wall = 0;
        {
            rt::Runtime run(options);
            app::startGame(run, app::StartPoint{});
            std::ostringstream out, err;
            app::Driver finder(run, out, err);
            const double seconds = 20;
            std::uint64_t restFrom = 0;
            double before = 0, startedAt = 0;
            bool tapped = false;
            rt::Lifetime owner;
            auto seen = [&](const char* name) {
                std::string why;
                return finder.tryResolve(name, why);
            };
            run.stage().addEventListener(rt::Event::ENTER_FRAME, owner, [&](rt::Event&) {
                if (!tapped) {
                    if (auto start = seen("start2"); start && start->getBounds()) {
                        rt::Rect box = *start->getBounds();
                        finder.pointerAt(rt::Runtime::PointerKind::Down, box.x + box.width / 2, box.y + box.height / 2);
                        finder.pointerAt(rt::Runtime::PointerKind::Up, box.x + box.width / 2, box.y + box.height / 2);
                        tapped = true;
                    }
                } else if (!restFrom && seen("BtnPlay")) {
                    restFrom = run.tickCount() + 48;
                } else if (restFrom && run.tickCount() == restFrom) {
                    // Under callgrind, what it counts from here is the rest alone.
                    CALLGRIND_ZERO_STATS;
                    before = cpuSeconds();
                    startedAt = SDL_GetPerformanceCounter() / double(SDL_GetPerformanceFrequency());
                }
            });
            app::runWindow(run, "", seconds);
            if (before > 0) {
                cpu = cpuSeconds() - before;
                wall = SDL_GetPerformanceCounter() / double(SDL_GetPerformanceFrequency()) - startedAt;
            }
        }
        std::filesystem::remove_all(options.dataDir);
        if (wall <= 0) {
            state.SkipWithError("the title did not show");
            return;
        }
        state.counters["cpu_percent"] = 100.0 * cpu / wall;
        state.counters["seconds_at_rest"] = wall;
    }
    state.counters["target_percent"] = 0.25;
}
BENCHMARK(WindowCpuAtRestOnTheTitle)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

namespace {

// A run in a fresh data folder of its own, on the game's assets.
rt::RuntimeOptions windowRunOptions() {
    rt::RuntimeOptions options;
    options.assetsDir = PEMMY_SOURCE_DIR "/assets";
    options.dataDir = std::filesystem::temp_directory_path() / ("pemmy-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(options.dataDir);
    std::filesystem::create_directories(options.dataDir);
    return options;
}

// The scripts (under tests/) one after another, as one play-through.
std::string joinedScripts(const std::vector<const char*>& scripts) {
    std::string all;
    for (const char* s : scripts) {
        std::ifstream in(std::string(PEMMY_SOURCE_DIR "/tests/") + s);
        all += std::string(std::istreambuf_iterator<char>(in), {}) + "\n";
    }
    return all;
}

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
        rt::RuntimeOptions options = windowRunOptions();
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

#include "app/Driver.hpp"
#include "app/StagePresenter.hpp"
#include "runtime/SilentSound.hpp"

#include <chrono>
#include <sstream>

namespace {

// Wall time of each frame of a play-through in a 1600x960 window with the default renderer, from
// opening the window: the first frame (the renderer's start-up with it; run with a cold shader
// cache, MESA_SHADER_CACHE_DISABLE=true, for the player's very first launch) and the worst frame
// after it. Targets: 150 ms and 50 ms.
void WindowWorstFrame(benchmark::State& state, PlayThrough play) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, play.driver);
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        rt::RuntimeOptions options = windowRunOptions();
        std::string all = joinedScripts(play.scripts);
        rt::Runtime run(options);
        run.setSoundBackend(std::make_unique<rt::SilentSoundBackend>());
        run.setSnapshotRenderer(rt::drawIntoBitmap);
        auto opened = Clock::now();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            state.SkipWithError("no display: run the benchmarks under xvfb-run");
            return;
        }
        SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1600, 960, 0);
        auto presenter = window ? app::StagePresenter::open(window) : nullptr;
        if (!presenter) {
            state.SkipWithError("no window");
            return;
        }
        const double openMs = std::chrono::duration<double, std::milli>(Clock::now() - opened).count();
        app::startGame(run, app::StartPoint{});
        std::vector<double> ms;
        // A frame is its tick and its showing; the script's own work between frames is not counted.
        std::vector<double> tickMs;
        auto frame = [&] {
            auto start = ms.empty() ? opened : Clock::now();
            run.tick(1.0 / run.frameRate());
            auto ticked = Clock::now();
            presenter->present(run);
            SDL_PumpEvents();
            auto now = Clock::now();
            ms.push_back(std::chrono::duration<double, std::milli>(now - start).count());
            tickMs.push_back(std::chrono::duration<double, std::milli>(ticked - start).count());
        };
        std::ostringstream out, err;
        app::Driver driver(run, out, err);
        driver.stepFrame = frame;
        frame();
        std::istringstream in(all);
        if (driver.runScript(in) != 0) state.SkipWithError(("the script did not play: " + err.str()).c_str());
        auto worst = std::max_element(ms.begin() + 1, ms.end());
        state.counters["first_ms"] = ms.front();
        state.counters["of_it_opening_ms"] = openMs;
        state.counters["worst_after_first_ms"] = *worst;
        state.counters["worst_frame"] = double(worst - ms.begin());
        state.counters["its_tick_ms"] = tickMs[worst - ms.begin()];
        state.counters["target_first_ms"] = 150;
        state.counters["target_worst_ms"] = 50;
        state.counters["frames"] = double(ms.size());
        run.shutdown();
        presenter.reset();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        std::filesystem::remove_all(options.dataDir);
    }
}
#define WORST_FRAME(name, ...)                                                                                         \
    BENCHMARK_CAPTURE(WindowWorstFrame, name, PlayThrough{"", {__VA_ARGS__}})->Iterations(1)->Unit(benchmark::kSecond)
WORST_FRAME(classic1, "classic/level1_playthrough.script");
WORST_FRAME(level5, "level5/level5_kitchen.script");
WORST_FRAME(level6, "level6/level6_playthrough.script");
WORST_FRAME(level7, "level7/level7_playthrough.script");
WORST_FRAME(level8, "level8/level8_playthrough.script");
WORST_FRAME(level9, "level9/level9_playthrough.script");

} // namespace

#include "runtime/DisplayList.hpp"

namespace {

// CPU a frame of a play-through in the 800x480 window with the default renderer, the game's way
// (what changed drawn into the kept texture, and copied to the window) against the same changed
// rectangles drawn straight into the window with SDL (right only where the window keeps what it
// shows, as the virtual display does). Target: at most 1.1 times.
double cpuPerFrame(const std::vector<const char*>& scripts, bool straight, long& frames) {
    rt::RuntimeOptions options = windowRunOptions();
    std::string all = joinedScripts(scripts);
    double cpu = -1;
    {
        rt::Runtime run(options);
        run.setSoundBackend(std::make_unique<rt::SilentSoundBackend>());
        run.setSnapshotRenderer(rt::drawIntoBitmap);
        SDL_Window* window = SDL_CreateWindow("bench", 0, 0, rt::Stage::WIDTH, rt::Stage::HEIGHT, 0);
        std::unique_ptr<app::StagePresenter> presenter;
        SDL_Renderer* sdl = nullptr;
        std::unique_ptr<rt::SdlRenderer> renderer;
        rt::DisplayList list;
        rt::DamageTracker damage;
        if (straight) {
            sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
            if (sdl) renderer = std::make_unique<rt::SdlRenderer>(sdl);
        } else {
            presenter = app::StagePresenter::open(window);
        }
        if (presenter || renderer) {
            app::startGame(run, app::StartPoint{});
            auto frame = [&] {
                run.tick(1.0 / run.frameRate());
                if (presenter) {
                    presenter->present(run);
                } else {
                    list.build(run.stage(), {}, renderer.get());
                    list.build(*run.overlay(), {}, renderer.get(), true);
                    damage.update(list, rt::Rect{0, 0, double(rt::Stage::WIDTH), double(rt::Stage::HEIGHT)});
                    if (!damage.damage().empty()) {
                        for (const rt::Rect& r : damage.damage()) {
                            renderer->setClip(&r);
                            renderer->clearRect(r, 0xFFFFFF);
                            list.draw(*renderer, &r);
                        }
                        renderer->setClip(nullptr);
                        SDL_RenderPresent(sdl);
                    }
                }
                SDL_PumpEvents();
            };
            std::ostringstream out, err;
            app::Driver driver(run, out, err);
            driver.stepFrame = frame;
            frame();
            double before = cpuSeconds();
            std::istringstream in(all);
            if (driver.runScript(in) == 0) cpu = cpuSeconds() - before;
            frames = run.tickCount();
        }
        run.shutdown();
        presenter.reset();
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
    }
    std::filesystem::remove_all(options.dataDir);
    return cpu < 0 ? cpu : 1000.0 * cpu / std::max(1L, frames);
}
void WindowVersusStraightSdl(benchmark::State& state, PlayThrough play) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, play.driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display: run the benchmarks under xvfb-run");
        return;
    }
    // Interleaved, as the machine's load varies; the medians of three each.
    std::vector<double> ours, straight;
    long frames = 0;
    for (auto _ : state)
        for (int i = 0; i < 3; ++i) {
            ours.push_back(cpuPerFrame(play.scripts, false, frames));
            straight.push_back(cpuPerFrame(play.scripts, true, frames));
        }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    std::sort(ours.begin(), ours.end());
    std::sort(straight.begin(), straight.end());
    if (ours.front() < 0 || straight.front() < 0) {
        state.SkipWithError("the script did not play");
        return;
    }
    state.counters["frames"] = double(frames);
    state.counters["game_ms_per_frame"] = ours[1];
    state.counters["straight_ms_per_frame"] = straight[1];
    state.counters["ratio"] = ours[1] / straight[1];
    state.counters["target_ratio"] = 1.1;
}
#define VERSUS_SDL(name, ...)                                                                                          \
    BENCHMARK_CAPTURE(WindowVersusStraightSdl, name, PlayThrough{"", {__VA_ARGS__}})                                  \
        ->Iterations(1)->Unit(benchmark::kSecond)
VERSUS_SDL(map, "../bench/map.script");
VERSUS_SDL(level6, "level6/level6_playthrough.script");
VERSUS_SDL(level8, "level8/level8_playthrough.script");

} // namespace
