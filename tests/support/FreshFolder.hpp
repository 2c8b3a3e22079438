#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace testing_support {

// An empty folder, made anew in the test process's own temporary folder (tests/support/TestMain.cpp).
inline std::string freshFolder(const std::string& name) {
    std::string dir = testing::TempDir() + "pemmy-test-" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace testing_support
