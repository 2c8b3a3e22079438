#pragma once
#include "support/GameAssets.hpp"
#include "runtime/Modules.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Runtime.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// A module's library of the game's assets as a run reads it (its folder's files and what it shares).
inline std::shared_ptr<rt::AssetLibrary> moduleLibrary(const std::string& module) {
    std::string error;
    auto library = rt::Modules::readLibrary(gameAssetsDir(), module, error);
    if (!library) ADD_FAILURE() << error;
    return library ? library : std::make_shared<rt::AssetLibrary>();
}

// The drawing kit's shared clips, which a run loading modules gets with the first one.
inline void addKit(rt::Runtime& run) {
    run.libraries().add(moduleLibrary(rt::Modules::KIT));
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
