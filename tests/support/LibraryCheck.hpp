#pragma once
#include "runtime/MovieClip.hpp"
#include "runtime/Runtime.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A module's library as a run reads it: the symbols of every library file in its folder.
inline std::shared_ptr<rt::AssetLibrary> folderLibrary(const std::filesystem::path& folder, const std::string& name) {
    auto library = std::make_shared<rt::AssetLibrary>();
    library->name = name;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() != ".lib") continue;
        std::string error;
        auto part = rt::AssetLibrary::loadFile(file.path().string(), error);
        if (!part) ADD_FAILURE() << error;
        else library->symbols.insert(part->symbols.begin(), part->symbols.end());
    }
    return library;
}

// The drawing kit's shared clips, which a run loading modules gets with the first one.
inline void addKit(rt::Runtime& run) {
    run.libraries().add(folderLibrary(std::filesystem::path(PEMMY_TEST_DIR) / ".." / "assets" / "kit", rt::Modules::KIT));
}

// Every clip class defined in code, checked against its symbol: no frame script may sit on a frame
// the symbol does not have. Returns one line per fault.
inline std::vector<std::string> scriptsOutsideTheirSymbols(rt::Runtime& run) {
    std::vector<std::string> faults;
    for (const auto& name : run.classes().codeClasses()) {
        std::shared_ptr<rt::DisplayObject> object;
        try {
            object = run.classes().create(name);
        } catch (const std::exception& e) {
            faults.push_back(name + ": " + e.what());
            continue;
        }
        auto* clip = dynamic_cast<rt::MovieClip*>(object.get());
        if (clip && clip->lastScriptFrame() > clip->totalFrames())
            faults.push_back(name + ": a script on frame " + std::to_string(clip->lastScriptFrame()) +
                             " of " + std::to_string(clip->totalFrames()));
    }
    return faults;
}

} // namespace testing_support
