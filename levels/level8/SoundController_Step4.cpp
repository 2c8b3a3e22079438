#include "levels/level8/SoundController_Step4.hpp"

SoundController_Step4::SoundController_Step4()
    : SoundController({.sounds = numberedSounds({STEP4_SOUNDS(PEMMY_SOUND_ROW)}),
                       .musics = numberedSounds({STEP4_MUSICS(PEMMY_SOUND_ROW)})}) {}

std::map<std::string, int> SoundController_Step4::soundKeys() { return soundKeysOf({STEP4_SOUNDS(PEMMY_SOUND_ROW)}); }
