#include "levels/level9/SoundController_Step5.hpp"

SoundController_Step5::SoundController_Step5()
    : SoundController({.sounds = numberedSounds({STEP5_SOUNDS(PEMMY_SOUND_ROW)}),
                       .musics = numberedSounds({STEP5_MUSICS(PEMMY_SOUND_ROW)})}) {}

std::map<std::string, int> SoundController_Step5::soundKeys() { return soundKeysOf({STEP5_SOUNDS(PEMMY_SOUND_ROW)}); }
