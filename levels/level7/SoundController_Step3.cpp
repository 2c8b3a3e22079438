#include "levels/level7/SoundController_Step3.hpp"

SoundController_Step3::SoundController_Step3()
    : SoundController({.sounds = numberedSounds({STEP3_SOUNDS(PEMMY_SOUND_ROW)}),
                       .musics = numberedSounds({STEP3_MUSICS(PEMMY_SOUND_ROW)})}) {}

std::map<std::string, int> SoundController_Step3::soundKeys() { return soundKeysOf({STEP3_SOUNDS(PEMMY_SOUND_ROW)}); }
