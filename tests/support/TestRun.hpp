#pragma once
#include "runtime/AssetLibrary.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Runtime.hpp"

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

namespace testing_support {

// A strict run with a library parsed from text, for unit tests of the runtime and of game classes.
class TestRun {
public:
    explicit TestRun(const std::string& libraryText = "", const std::string& libraryName = "test")
        : run(options()) {
        if (!libraryText.empty()) addLibrary(libraryText, libraryName);
    }
    void addLibrary(const std::string& text, const std::string& name) {
        std::string error;
        auto lib = rt::AssetLibrary::parse(text, name + "/" + name + ".lib", error);
        if (!lib) ADD_FAILURE() << error;
        else run.libraries().add(lib);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) run.tickFrame();
    }
    static rt::RuntimeOptions options() {
        rt::RuntimeOptions o;
        o.strict = true;
        o.frameRate = 24;
        o.assetsDir = PEMMY_TEST_DIR "/fixtures/assets";
        // Each run its own data folder, so saved files never leak between tests or into the tree.
        static int runs = 0;
        o.dataDir = testing::TempDir() + "pemmy-run-" + std::to_string(::getpid()) + "-" + std::to_string(++runs);
        return o;
    }
    rt::Runtime run;
};

} // namespace testing_support
