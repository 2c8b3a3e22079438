#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace testing_support {

// An empty folder of this test process's own, made anew under the test's temporary folder.
inline std::string freshFolder(const std::string& name) {
    std::string dir = testing::TempDir() + "pemmy-test-" + std::to_string(::getpid()) + "-" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace testing_support
