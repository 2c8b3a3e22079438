#include "levels/level6/SoundController_Step2.hpp"

SoundController_Step2::SoundController_Step2()
    : SoundController({.sounds = numberedSounds({STEP2_SOUNDS(PEMMY_SOUND_ROW)}),
                       .musics = numberedSounds({STEP2_MUSICS(PEMMY_SOUND_ROW)})}) {}

std::map<std::string, int> SoundController_Step2::soundKeys() { return soundKeysOf({STEP2_SOUNDS(PEMMY_SOUND_ROW)}); }
