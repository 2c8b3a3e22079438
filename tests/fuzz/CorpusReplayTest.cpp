#include "fuzz/Targets.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

// Every input that once crashed a fuzz target or showed a fault is kept and run again here, so
// that no such fault comes back. A target aborts on a fault, which fails the test run.
TEST(FuzzRegressions, EveryKeptInputRunsCleanly) {
    int replayed = 0;
    for (const auto& [name, target] : fuzz::targets()) {
        const fs::path dir = fs::path(PEMMY_FUZZ_DIR) / "regressions" / name;
        ASSERT_TRUE(fs::is_directory(dir)) << dir;
        for (const auto& entry : fs::directory_iterator(dir)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            SCOPED_TRACE(entry.path().string());
            EXPECT_EQ(target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0);
}
