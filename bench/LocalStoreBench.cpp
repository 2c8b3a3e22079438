#include "runtime/LocalStore.hpp"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

namespace {

// A save of the size the game keeps: 61 keys of mixed types, every key changed before each flush.
// Target: under 5 ms a flush.
void BM_LocalStoreFlush61Keys(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("localstore-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        auto store = rt::LocalStore::open(dir.string(), "save");
        std::int32_t round = 0;
        for (auto _ : state) {
            ++round;
            for (int i = 0; i < 61; ++i) {
                const std::string key = "key" + std::to_string(i);
                switch (i % 4) {
                case 0: store->set(key, round % 2 == 0); break;
                case 1: store->set(key, round + i); break;
                case 2: store->set(key, round * 0.25 + i); break;
                default: store->set(key, "level-" + std::to_string(round) + "-" + std::to_string(i)); break;
                }
            }
            if (store->flush() != rt::FlushStatus::Flushed) state.SkipWithError("flush failed");
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_LocalStoreFlush61Keys)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
