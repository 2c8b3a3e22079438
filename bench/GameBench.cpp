// The game's own figures: a tick parked in each level's scene, the cold start and the peak memory of
// a play-through (the last two in a child process of the game, as a player starts it).
#include "app/Driver.hpp"
#include "app/Game.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/SilentSound.hpp"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kTests = PEMMY_SOURCE_DIR "/tests/";

fs::path freshFolder(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("pemmy-bench-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The script's lines up to (not into) the section marked "# == until ==", or the whole file.
std::string scriptUntil(const std::string& file, const std::string& until) {
    std::ifstream in(kTests + file);
    std::string line, text;
    while (std::getline(in, line)) {
        if (!until.empty() && line == "# == " + until + " ==") break;
        text += line + "\n";
    }
    return text;
}

struct Parking {
    const char* name;
    std::vector<std::string> scripts; // played whole, but for the last, which is played up to `until`
    const char* until;
};

// A strict headless run on the game's assets, saving into the folder.
rt::RuntimeOptions headlessOptions(const fs::path& data) {
    rt::RuntimeOptions options;
    options.strict = true;
    options.assetsDir = PEMMY_SOURCE_DIR "/assets";
    options.dataDir = data.string();
    return options;
}

// A strict headless game saving into the folder, driven by scripts.
struct HeadlessGame {
    explicit HeadlessGame(const fs::path& data) : run(headlessOptions(data)), driver(run, out, err) {
        run.setSoundBackend(std::make_unique<rt::SilentSoundBackend>());
    }
    // The shell started and its first tick run.
    void start() {
        app::startGame(run, app::StartPoint{});
        driver.frames(1);
    }
    // Plays the script up to (not into) the section marked `until`, or whole; false when a line fails.
    bool play(const std::string& script, const std::string& until = "") {
        std::istringstream in(scriptUntil(script, until));
        return driver.runScript(in) == 0;
    }
    // Plays each script whole, but for the last, which is played up to `where.until`, then lets the
    // scene settle for two seconds; false when a line fails.
    bool park(const Parking& where) {
        for (std::size_t i = 0; i < where.scripts.size(); ++i)
            if (!play(where.scripts[i], i + 1 == where.scripts.size() ? where.until : "")) return false;
        driver.frames(48);
        return true;
    }
    rt::Runtime run;
    std::ostringstream out, err;
    app::Driver driver;
};

// Plays each level's script into its scene, lets it settle, then times single ticks there.
void ParkedTick(benchmark::State& state, Parking where) {
    fs::path data = freshFolder(where.name);
    {
        HeadlessGame game(data);
        game.start();
        if (!game.park(where)) {
            state.SkipWithError(("the script did not play: " + game.err.str()).c_str());
            return;
        }
        std::vector<double> us;
        for (auto _ : state) {
            auto t0 = std::chrono::steady_clock::now();
            game.run.tickFrame();
            us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
        std::sort(us.begin(), us.end());
        state.counters["median_us"] = us[us.size() / 2];
        state.counters["p99_us"] = us[us.size() * 99 / 100];
        state.counters["target_us"] = 15;
    }
    fs::remove_all(data);
}
BENCHMARK_CAPTURE(ParkedTick, map, Parking{"map", {"level7/level7_playthrough.script"}, "start card"})
    ->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ParkedTick, classic1, Parking{"classic1", {"classic/level1_playthrough.script"}, "Mom's tasks"})
    ->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ParkedTick, level5, Parking{"level5", {"level5/level5_kitchen.script"}, ""})
    ->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ParkedTick, level6, Parking{"level6", {"level6/level6_playthrough.script"}, "granny spins"})
    ->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ParkedTick, level7, Parking{"level7", {"level7/level7_playthrough.script"}, "dress-up"})
    ->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ParkedTick, level8, Parking{"level8", {"level8/level8_playthrough.script"}, "guitar"})
    ->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ParkedTick, level9, Parking{"level9", {"level9/level9_playthrough.script"}, "phone"})
    ->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The CPU of every tick of each level's whole play-through, from the title screen on (target: a p99
// of 50 us). The first tick of each run and the ticks that load a module or make a scene are in it.
// Each run plays it all anew; the figures are the median run's and the worst run's p99.
double threadCpuUs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}
void TickInsideAPlayThrough(benchmark::State& state, std::vector<std::string> scripts) {
    fs::path data = freshFolder("ticks");
    std::vector<double> p99s, medians, maxes;
    std::size_t ticks = 0;
    for (auto _ : state) {
        std::vector<double> us;
        HeadlessGame game(data);
        game.driver.stepFrame = [&] {
            double t0 = threadCpuUs();
            game.run.tickFrame();
            us.push_back(threadCpuUs() - t0);
        };
        game.start();
        for (const std::string& script : scripts)
            if (!game.play(script)) {
                state.SkipWithError(("the script did not play: " + game.err.str()).c_str());
                return;
            }
        game.run.shutdown();
        fs::remove_all(data);
        fs::create_directories(data);
        std::sort(us.begin(), us.end());
        ticks = us.size();
        p99s.push_back(us[us.size() * 99 / 100]);
        medians.push_back(us[us.size() / 2]);
        maxes.push_back(us.back());
    }
    auto middle = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["ticks"] = double(ticks);
    state.counters["median_us"] = middle(medians);
    state.counters["p99_us"] = middle(p99s);
    state.counters["worst_run_p99_us"] = *std::max_element(p99s.begin(), p99s.end());
    state.counters["max_us"] = *std::max_element(maxes.begin(), maxes.end());
    state.counters["target_p99_us"] = 50;
    fs::remove_all(data);
}
BENCHMARK_CAPTURE(TickInsideAPlayThrough, classic1, std::vector<std::string>{"classic/level1_playthrough.script"})
    ->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TickInsideAPlayThrough, level5,
                  std::vector<std::string>{"level5/level5_kitchen.script", "level5/level5_playthrough.script",
                                           "level5/level5_second_visit.script", "level5/level5_task_up.script",
                                           "level5/level5_living_room.script"})
    ->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TickInsideAPlayThrough, level6, std::vector<std::string>{"level6/level6_playthrough.script"})
    ->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TickInsideAPlayThrough, level7, std::vector<std::string>{"level7/level7_playthrough.script"})
    ->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TickInsideAPlayThrough, level8, std::vector<std::string>{"level8/level8_playthrough.script"})
    ->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TickInsideAPlayThrough, level9, std::vector<std::string>{"level9/level9_playthrough.script"})
    ->Iterations(5)->Unit(benchmark::kMillisecond);

// Instruction counts, which the machine's load does not move, come from callgrind: a benchmark run
// plainly runs itself again under it, filtered to itself, and under it marks what it measures. Each
// measure is one dump of the instructions collected since the last, named. The named counts in the
// order they were dumped; empty, with the error, when callgrind could not run the benchmark.
struct Counted {
    std::string name;
    double instructions;
};
std::vector<Counted> countUnderCallgrind(const std::string& benchmark, std::string& error) {
    fs::path dir = freshFolder("callgrind");
    const std::string outFile = (dir / "counts").string();
    const std::string filter = "--benchmark_filter=^" + benchmark + "/";
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string outOption = "--callgrind-out-file=" + outFile;
    // The game's own thread is counted: what another thread does (reading libraries ahead) holds up
    // no tick.
    const char* argv[] = {"valgrind", "--tool=callgrind", "--instr-atstart=no", "--collect-atstart=no",
                          "--separate-threads=yes", outOption.c_str(), self.c_str(), filter.c_str(), nullptr};
    posix_spawn_file_actions_t io;
    ::posix_spawn_file_actions_init(&io);
    ::posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&io, 2, (dir / "valgrind.log").c_str(), O_WRONLY | O_CREAT, 0644);
    pid_t pid = 0;
    int spawned = ::posix_spawnp(&pid, "valgrind", &io, nullptr, const_cast<char**>(argv), environ);
    ::posix_spawn_file_actions_destroy(&io);
    int status = 0;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = spawned != 0 ? "valgrind is not there to count instructions" : "the run under callgrind failed";
        return {};
    }
    // The dumps are counts.1-01, counts.2-01, ... for the first thread (counts-01 itself is what is
    // left at the end).
    std::vector<Counted> counted;
    for (int n = 1;; ++n) {
        std::ifstream dump(outFile + "." + std::to_string(n) + "-01");
        if (!dump) break;
        Counted c{"", 0};
        for (std::string line; std::getline(dump, line);) {
            if (line.rfind("desc: Trigger: Client Request: ", 0) == 0) c.name = line.substr(31);
            if (line.rfind("totals: ", 0) == 0) c.instructions = std::stod(line.substr(8));
        }
        counted.push_back(c);
    }
    fs::remove_all(dir);
    if (counted.empty()) error = "callgrind dumped nothing";
    return counted;
}

// The instructions of a tick parked in a level's scene, the mean of 2000 ticks there (as
// ParkedTick times them).
void ParkedTickInstructions(benchmark::State& state, Parking where, double target) {
    constexpr int kTicks = 2000;
    if (RUNNING_ON_VALGRIND) {
        fs::path data = freshFolder(where.name);
        for (auto _ : state) {
            HeadlessGame game(data);
            game.start();
            if (!game.park(where)) std::exit(1);
            CALLGRIND_START_INSTRUMENTATION;
            CALLGRIND_TOGGLE_COLLECT;
            for (int i = 0; i < kTicks; ++i) game.run.tickFrame();
            CALLGRIND_TOGGLE_COLLECT;
            CALLGRIND_DUMP_STATS_AT(where.name);
        }
        fs::remove_all(data);
        return;
    }
    for (auto _ : state) {
        std::string error;
        auto counted = countUnderCallgrind(std::string("ParkedTickInstructions/") + where.name, error);
        if (counted.size() != 1) {
            state.SkipWithError(error.empty() ? "not one count" : error.c_str());
            return;
        }
        state.counters["instructions"] = counted[0].instructions / kTicks;
    }
    state.counters["target_instructions"] = target;
}
// The targets: each scene's tick as the unhardened build ran it.
BENCHMARK_CAPTURE(ParkedTickInstructions, level7, Parking{"level7", {"level7/level7_playthrough.script"}, "dress-up"}, 17199)
    ->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(ParkedTickInstructions, level8, Parking{"level8", {"level8/level8_playthrough.script"}, "guitar"}, 38225)
    ->Iterations(1)->Unit(benchmark::kSecond);

// The ticks of a play-through that change the screen, those in which a module's library came or
// went: each one's instructions (callgrind) and thread CPU (the median of five runs), named by its
// place in the play-through and the modules that went (-) and came (+). Beside them, the costliest
// of the other ticks, where a screen change's work put off to a later tick would show.
std::vector<std::string> loadedModules(const rt::Runtime& run) {
    std::vector<std::string> names;
    for (const auto& lib : run.libraries().all()) names.push_back(lib->name);
    return names;
}
std::string changeName(std::size_t index, const std::vector<std::string>& before, const std::vector<std::string>& after) {
    std::string name = std::to_string(index);
    for (const auto& n : before)
        if (std::find(after.begin(), after.end(), n) == after.end()) name += " -" + n;
    for (const auto& n : after)
        if (std::find(before.begin(), before.end(), n) == before.end()) name += " +" + n;
    return name;
}
void ScreenChanges(benchmark::State& state, const char* name, std::vector<std::string> scripts) {
    const bool counting = RUNNING_ON_VALGRIND;
    fs::path data = freshFolder("changes");
    std::vector<std::string> names;
    std::vector<std::vector<double>> us;
    std::vector<double> otherMax;
    for (auto _ : state) {
        for (int round = 0; round < (counting ? 1 : 5); ++round) {
            HeadlessGame game(data);
            std::size_t change = 0;
            double other = 0;
            if (counting) CALLGRIND_START_INSTRUMENTATION;
            game.driver.stepFrame = [&] {
                // A script taps at once; a player looks at a screen first, time in which the
                // libraries it asked for are read ahead on their own thread.
                game.run.modules().awaitReadsAhead();
                auto before = loadedModules(game.run);
                double t0 = threadCpuUs();
                if (counting) CALLGRIND_TOGGLE_COLLECT;
                game.run.tickFrame();
                if (counting) CALLGRIND_TOGGLE_COLLECT;
                double t = threadCpuUs() - t0;
                auto after = loadedModules(game.run);
                if (before == after) {
                    if (counting) CALLGRIND_ZERO_STATS;
                    other = std::max(other, t);
                    return;
                }
                std::string label = changeName(++change, before, after);
                if (counting) CALLGRIND_DUMP_STATS_AT(label.c_str());
                if (change > names.size()) {
                    names.push_back(label);
                    us.emplace_back();
                }
                us[change - 1].push_back(t);
            };
            game.start();
            for (const std::string& script : scripts)
                if (!game.play(script)) {
                    if (counting) std::exit(1);
                    state.SkipWithError(("the script did not play: " + game.err.str()).c_str());
                    return;
                }
            otherMax.push_back(other);
            state.counters["loads that took a library read ahead"] = game.run.modules().loadsReadAhead();
            game.run.shutdown();
            fs::remove_all(data);
            fs::create_directories(data);
        }
    }
    fs::remove_all(data);
    if (counting) return;
    auto middle = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    for (std::size_t i = 0; i < names.size(); ++i) state.counters[names[i] + " us"] = middle(us[i]);
    state.counters["other ticks' max us"] = middle(otherMax);
    std::string error;
    for (const Counted& c : countUnderCallgrind(std::string("ScreenChanges/") + name, error))
        state.counters[c.name + " instructions"] = c.instructions;
    if (!error.empty()) state.SkipWithError(error.c_str());
}
// Classic level 2 from a new player's first start to the map again, and the map left for the title
// and entered again.
BENCHMARK_CAPTURE(ScreenChanges, classic2, "classic2", std::vector<std::string>{"classic/level2_playthrough.script"})
    ->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(ScreenChanges, map, "map", std::vector<std::string>{"../bench/map-and-back.script"})
    ->Iterations(1)->Unit(benchmark::kSecond);

// Runs the game headless on a script in a child process; the child's CPU seconds and peak memory.
struct ChildUse {
    double cpuMs = 0;
    double peakMb = 0;
    int status = -1;
};
// The game run headless on a script fed through its standard input. Once the script's last line has
// run, the game waits for more, and its memory's high-water mark is read from /proc while it is
// still the game's own: the kernel's ru_maxrss would also count the memory of this benchmark, which
// a child carries over across its exec.
ChildUse runGame(const std::string& scriptText, const fs::path& data) {
    ChildUse use;
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return use;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return use;
    }
    // Spawned, not forked: a forked child would first copy this program's memory, and its CPU would
    // count the unmapping of that copy at its exec.
    const char* argv[] = {PEMMY_BINARY, "--headless", "--strict", "--data-dir", data.c_str(), nullptr};
    posix_spawn_file_actions_t io;
    ::posix_spawn_file_actions_init(&io);
    ::posix_spawn_file_actions_adddup2(&io, in[0], 0);
    ::posix_spawn_file_actions_adddup2(&io, out[1], 1);
    ::posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = ::posix_spawn(&pid, PEMMY_BINARY, &io, nullptr, const_cast<char**>(argv), environ);
    ::posix_spawn_file_actions_destroy(&io);
    ::close(in[0]);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(in[1]);
        ::close(out[0]);
        return use;
    }
    const std::string marker = "bench: the script has run";
    // Written from a thread: the game's output must be read while its script goes in.
    std::thread writer([fd = in[1], text = scriptText + "\necho " + marker + "\n"] {
        for (std::size_t at = 0; at < text.size();) {
            ssize_t n = ::write(fd, text.data() + at, text.size() - at);
            if (n <= 0) break;
            at += std::size_t(n);
        }
    });
    std::string seen;
    char buf[65536];
    bool ran = false;
    for (ssize_t n; !ran && (n = ::read(out[0], buf, sizeof buf)) > 0;) {
        seen.append(buf, std::size_t(n));
        ran = seen.find(marker) != std::string::npos;
        if (!ran && seen.size() > marker.size()) seen.erase(0, seen.size() - marker.size());
    }
    writer.join();
    if (ran) {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmHWM:", 0) == 0) use.peakMb = std::stod(line.substr(6)) / 1024.0;
    }
    ::close(in[1]);
    while (::read(out[0], buf, sizeof buf) > 0) {
    }
    ::close(out[0]);
    int status = 0;
    rusage u{};
    ::wait4(pid, &status, 0, &u);
    use.status = ran ? status : -1;
    use.cpuMs = (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    return use;
}

// From launch to the title screen over an empty data folder (target: 10 ms of CPU).
void ColdStartToTitle(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        fs::path data = freshFolder("start");
        ChildUse use = runGame("wait-for start2 200\n", data);
        if (use.status != 0) state.SkipWithError("the game did not reach its title screen");
        ms.push_back(use.cpuMs);
        fs::remove_all(data);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_cpu_ms"] = ms[ms.size() / 2];
    state.counters["target_ms"] = 10;
}
BENCHMARK(ColdStartToTitle)->Iterations(15)->Unit(benchmark::kMillisecond);

// The peak memory of one run playing every level's play-through in a row (target: 25 MB).
void PeakMemoryOfAPlayThrough(benchmark::State& state) {
    std::string all;
    for (const char* s : {"level5/level5_kitchen.script", "level5/level5_playthrough.script",
                          "level5/level5_second_visit.script", "level5/level5_task_up.script",
                          "level5/level5_living_room.script"})
        all += scriptUntil(s, "") + "\n";
    double peak = 0;
    for (auto _ : state) {
        for (const char* level : {"level6", "level7", "level8", "level9"}) {
            fs::path data = freshFolder(level);
            ChildUse use = runGame(scriptUntil(std::string(level) + "/" + level + "_playthrough.script", ""), data);
            if (use.status != 0) state.SkipWithError((std::string(level) + " did not play through").c_str());
            peak = std::max(peak, use.peakMb);
            state.counters[std::string(level) + "_mb"] = use.peakMb;
            fs::remove_all(data);
        }
        fs::path data = freshFolder("level5");
        ChildUse use = runGame(all, data);
        state.counters["level5_mb"] = use.peakMb;
        peak = std::max(peak, use.peakMb);
        fs::remove_all(data);
    }
    state.counters["peak_mb"] = peak;
    state.counters["target_mb"] = 25;
}
BENCHMARK(PeakMemoryOfAPlayThrough)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
