// Every library file of the game's assets, read alone, for the tests that look over all the art.
#pragma once
#include "runtime/AssetLibrary.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// Each library file of each folder of the assets (a failure for one that does not read).
inline std::vector<std::shared_ptr<rt::AssetLibrary>> everyLibrary() {
    namespace fs = std::filesystem;
    std::vector<std::shared_ptr<rt::AssetLibrary>> out;
    for (const auto& folder : fs::directory_iterator(fs::path(PEMMY_TEST_DIR) / ".." / "assets")) {
        if (!folder.is_directory()) continue;
        for (const auto& file : fs::directory_iterator(folder.path())) {
            if (file.path().extension() != ".lib") continue;
            std::string error;
            auto lib = rt::AssetLibrary::loadFile(file.path().string(), error);
            EXPECT_TRUE(lib) << error;
            if (lib) out.push_back(lib);
        }
    }
    return out;
}

} // namespace testing_support
