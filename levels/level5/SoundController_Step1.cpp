#include "levels/level5/SoundController_Step1.hpp"

SoundController_Step1::SoundController_Step1()
    : SoundController({.sounds = numberedSounds({STEP1_SOUNDS(PEMMY_SOUND_ROW)}),
                       .musics = numberedSounds({STEP1_MUSICS(PEMMY_SOUND_ROW)})}) {}

std::map<std::string, int> SoundController_Step1::soundKeys() { return soundKeysOf({STEP1_SOUNDS(PEMMY_SOUND_ROW)}); }

std::map<std::string, int> SoundController_Step1::musicKeys() { return soundKeysOf({STEP1_MUSICS(PEMMY_SOUND_ROW)}); }
