// What level 9's two scenes share of their data: the keys they play their sounds by, and the shape
// of their tables of prepared clips.
#pragma once
#include "levels/level9/SoundController_Step5.hpp"

#include <map>
#include <string>

namespace level9 {

// The keys both scenes play by: the module's, and "cry", which plays nothing.
inline std::map<std::string, int> sharedSoundKeys() {
    auto keys = SoundController_Step5::soundKeys();
    keys.insert({"cry", -1});
    return keys;
}

} // namespace level9
