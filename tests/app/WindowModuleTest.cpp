// What the program says of a window module it cannot use (the program's own runs are in ProgramTest).
#include "app/WindowModule.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(WindowModule, AFileThatCannotServeIsRefusedSayingWhy) {
    std::string dir = testing::TempDir() + "pemmy-module-" + std::to_string(::getpid());
    fs::remove_all(dir);
    fs::create_directories(dir + "/folder.so");
    std::ofstream(dir + "/text.so") << "not a shared object";
    std::ofstream(dir + "/empty.so");
    struct Case {
        std::string path, says;
    } cases[] = {
        {"", "has no place"},
        {"pemmy-window.so", "has no place"}, // never looked for on the library path
        {dir + "/none.so", "is missing"},
        {dir + "/folder.so", "is missing"},
        {dir + "/text.so", "cannot be loaded"},
        {dir + "/empty.so", "cannot be loaded"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(app::loadWindowModule(c.path, error), nullptr) << c.path;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.path << ": " << error;
    }
    fs::remove_all(dir);
}

TEST(WindowModule, IsLookedForBesideTheProgramInTheBuildTree) {
    std::string path = app::windowModulePath();
    EXPECT_EQ(fs::path(path).parent_path(), fs::read_symlink("/proc/self/exe").parent_path());
    EXPECT_EQ(fs::path(path).filename(), "pemmy-window.so");
}

// A long reason is broken at its spaces into lines a box on a small screen can show whole.
TEST(WindowModule, AWarningIsBrokenIntoLinesThatFitABox) {
    struct Case {
        const char* text;
        const char* wrapped;
    } cases[] = {
        {"short line", "short line"},
        {"one two three four", "one two\nthree four"},
        {"one two\n\nthree four five", "one two\n\nthree four\nfive"},
        {"/a/path/longer/than/the/box/is/wide stays", "/a/path/longer/than/the/box/is/wide\nstays"},
        {"a b c d e f", "a b c d e f"},
    };
    for (const auto& c : cases) EXPECT_EQ(app::wrappedForBox(c.text, 11), c.wrapped) << c.text;
}
