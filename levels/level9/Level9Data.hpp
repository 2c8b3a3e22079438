// What level 9's two scenes share of their data: the rows of their sound-key tables that are the
// same in both, and the shape of their tables of prepared clips.
#pragma once
#include "levels/level9/SoundController_Step5.hpp"

#include <map>
#include <string>

namespace level9 {

// The keys both scenes play alike ("cry" plays nothing).
inline std::map<std::string, int> sharedSoundKeys() {
    using SC = SoundController_Step5;
    return {
        {"click", SC::SOUND_CLICK},   {"cry", -1},
        {"watch", SC::SOUND_WATCH},   {"laugh", SC::SOUND_LAUGH},
        {"tense", SC::SOUND_TENSED},  {"sayno", SC::SOUND_NO},
        {"sobbing", SC::SOUND_SOB},   {"clap", SC::SOUND_CLAP},
        {"drop", SC::SOUND_DROP},     {"talk", SC::SOUND_TALK},
        {"jump", SC::SOUND_JUMP},     {"momlaugh", SC::SOUND_MOMLAUGH},
        {"appear", SC::SOUND_APPEAR}, {"coinsadded", SC::SOUND_COINSADDED},
    };
}

} // namespace level9
