#include "classic/SoundController_StudiolaN.hpp"

SoundController_StudiolaN::SoundController_StudiolaN()
    : SoundController({.sounds = numberedSounds({STUDIOLAN_SOUNDS(PEMMY_SOUND_ROW)}),
                       .musics = numberedSounds({STUDIOLAN_MUSICS(PEMMY_SOUND_ROW)})}) {}

std::map<std::string, int> SoundController_StudiolaN::soundKeys() {
    return soundKeysOf({STUDIOLAN_SOUNDS(PEMMY_SOUND_ROW)});
}

FrameSounds SoundController_StudiolaN::frameIds() {
    FrameSounds f;
    f.MUSIC_INGAME1 = MUSIC_INGAME1;
    f.MUSIC_INGAME2 = MUSIC_INGAME2;
    f.SOUND_WATCH = SOUND_WATCH;
    f.SOUND_TENSED = SOUND_TENSE;
    f.SOUND_LAUGH = SOUND_LAUGH;
    f.SOUND_SOB = SOUND_SOB;
    f.SOUND_CLAP = SOUND_CLAP;
    // The module's widgets, screens and cards click with the selection sound.
    f.SOUND_CLICK = SOUND_SELECTION;
    f.SOUND_DROP = SOUND_DROP;
    f.SOUND_TALK = SOUND_TALK;
    f.SOUND_LEVELUP = SOUND_LEVELUP;
    f.SOUND_APPEAR = SOUND_APPEAR;
    f.SOUND_COINSADDED = SOUND_COINSADDED;
    f.SOUND_HURRAY = SOUND_HURRAY;
    f.SOUND_LEVELUP_LAUGH = SOUND_WELLAUGH;
    return f;
}
