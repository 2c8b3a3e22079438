// Every module's library of the game's assets, read as the game loads it, for the tests that look
// over all the art and sounds.
#pragma once
#include "runtime/AssetLibrary.hpp"
#include "runtime/ClassRegistry.hpp"
#include "runtime/Runtime.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

// Each module's library, as the game loads it; a folder only shared with modules is read with each.
inline std::vector<std::shared_ptr<rt::AssetLibrary>> everyLibrary() {
    namespace fs = std::filesystem;
    const fs::path assets = fs::path(PEMMY_TEST_DIR) / ".." / "assets";
    std::vector<std::string> modules;
    std::set<std::string> sharedFolders;
    for (const auto& folder : fs::directory_iterator(assets)) {
        if (!folder.is_directory()) continue;
        modules.push_back(folder.path().filename().string());
        for (const auto& s : rt::ModuleCatalog::sharedLibraries(modules.back()))
            sharedFolders.insert(fs::path(s.file).begin()->string());
    }
    EXPECT_FALSE(sharedFolders.empty());
    std::vector<std::shared_ptr<rt::AssetLibrary>> out;
    for (const auto& module : modules) {
        if (sharedFolders.count(module)) continue;
        std::string error;
        auto lib = rt::Modules::readLibrary(assets.string(), module, error);
        EXPECT_TRUE(lib) << error;
        if (lib) out.push_back(lib);
    }
    return out;
}

} // namespace testing_support
