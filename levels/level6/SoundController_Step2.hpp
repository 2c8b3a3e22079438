// The sound table of the story module "Step2": the identifiers its scripts play.
#pragma once
#include "shell/SoundController.hpp"

// Level 6: 43 effects, 1 musics.
class SoundController_Step2 : public SoundController {
public:
    static constexpr int MUSIC_INGAME1 = 0;
    static constexpr int SOUND_WATCH = 0;
    static constexpr int SOUND_TENSED = 1;
    static constexpr int SOUND_CRY = 2;
    static constexpr int SOUND_LEVELUP = 3;
    static constexpr int SOUND_LAUGH = 4;
    static constexpr int SOUND_SOB = 5;
    static constexpr int SOUND_CLAP = 6;
    static constexpr int SOUND_GRANNYCLAP = 7;
    static constexpr int SOUND_CLICK = 8;
    static constexpr int SOUND_DROP = 9;
    static constexpr int SOUND_TALK = 10;
    static constexpr int SOUND_JUMP = 11;
    static constexpr int SOUND_YES = 12;
    static constexpr int SOUND_HURRAY = 13;
    static constexpr int SOUND_DRINK = 14;
    static constexpr int SOUND_APPEAR = 15;
    static constexpr int SOUND_GIGGLE = 16;
    static constexpr int SOUND_OK = 17;
    static constexpr int SOUND_FALL = 18;
    static constexpr int SOUND_SURPRISED = 19;
    static constexpr int SOUND_YAWN = 20;
    static constexpr int SOUND_AIR = 21;
    static constexpr int SOUND_DOOROPEN = 22;
    static constexpr int SOUND_DOORCLOSE = 23;
    static constexpr int SOUND_WOW = 24;
    static constexpr int SOUND_GRANNYBREATH = 25;
    static constexpr int SOUND_OUCH = 26;
    static constexpr int SOUND_COINSADDED = 27;
    static constexpr int SOUND_DANCEMUSIC = 28;
    static constexpr int SOUND_SCRATCH = 29;
    static constexpr int SOUND_POPUP = 30;
    static constexpr int SOUND_SCARED = 31;
    static constexpr int SOUND_SLEEP = 32;
    static constexpr int SOUND_SPIN = 33;
    static constexpr int SOUND_CAT = 34;
    static constexpr int SOUND_CATSLEEP = 35;
    static constexpr int SOUND_GOODNIGHT = 36;
    static constexpr int SOUND_CHUTAKI = 37;
    static constexpr int SOUND_GRANNY_NO = 38;
    static constexpr int SOUND_GRANNY_YES = 39;
    static constexpr int SOUND_GRANNY_THANX = 40;
    static constexpr int SOUND_GRANNY_TIRED = 41;
    static constexpr int SOUND_LEVELUP_LAUGH = 42;
    SoundController_Step2();
};
