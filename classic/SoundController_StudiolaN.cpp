#include "classic/SoundController_StudiolaN.hpp"

SoundController_StudiolaN::SoundController_StudiolaN()
    : SoundController({.sounds = numberedSounds({STUDIOLAN_SOUNDS(PEMMY_SOUND_ROW)}),
                       .musics = numberedSounds({STUDIOLAN_MUSICS(PEMMY_SOUND_ROW)})}) {}

std::map<std::string, int> SoundController_StudiolaN::soundKeys() {
    return soundKeysOf({STUDIOLAN_SOUNDS(PEMMY_SOUND_ROW)});
}

FrameSounds SoundController_StudiolaN::frameIds() {
    FrameSounds f = frameSoundsOf<SoundController_StudiolaN>();
    // Pemmy's tense voice is SOUND_TENSE here; SOUND_TENSED is an empty slot.
    f.SOUND_TENSED = SOUND_TENSE;
    // The module's widgets, screens and cards click with the selection sound.
    f.SOUND_CLICK = SOUND_SELECTION;
    f.SOUND_LEVELUP_LAUGH = SOUND_WELLAUGH;
    return f;
}
