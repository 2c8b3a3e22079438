// The sound table of the story module "Step4": the identifiers its scripts play.
#pragma once
#include "shell/SoundController.hpp"

// Level 8: 48 effects, 2 musics.
class SoundController_Step4 : public SoundController {
public:
    static constexpr int MUSIC_INGAME1 = 0;
    static constexpr int MUSIC_INGAME2 = 1;
    static constexpr int SOUND_AMBINENCE = 0;
    static constexpr int SOUND_WATCH = 1;
    static constexpr int SOUND_TENSED = 2;
    static constexpr int SOUND_LAUGH = 3;
    static constexpr int SOUND_SOB = 4;
    static constexpr int SOUND_CLAP = 5;
    static constexpr int SOUND_CLICK = 6;
    static constexpr int SOUND_DROP = 7;
    static constexpr int SOUND_TALK = 8;
    static constexpr int SOUND_COINSADDED = 9;
    static constexpr int SOUND_LEVELUP = 10;
    static constexpr int SOUND_EAT = 11;
    static constexpr int SOUND_HURRAY = 12;
    static constexpr int SOUND_DADLAUGH = 13;
    static constexpr int SOUND_APPEAR = 14;
    static constexpr int SOUND_STOMACH = 15;
    static constexpr int SOUND_REMOTE = 16;
    static constexpr int SOUND_GROUPCLAP = 17;
    static constexpr int SOUND_GUITAR = 18;
    static constexpr int SOUND_POPUP = 19;
    static constexpr int SOUND_CHEER = 20;
    static constexpr int SOUND_JASTHANKS = 21;
    static constexpr int SOUND_MIATHANKS = 22;
    static constexpr int SOUND_WRITE = 23;
    static constexpr int SOUND_MIATENSE = 24;
    static constexpr int SOUND_MIASOBBING = 25;
    static constexpr int SOUND_MIALAUGH = 26;
    static constexpr int SOUND_JASTENSE = 27;
    static constexpr int SOUND_JASSOBBING = 28;
    static constexpr int SOUND_JASLAUGH = 29;
    static constexpr int SOUND_ROSETENSE = 30;
    static constexpr int SOUND_ROSESOBBING = 31;
    static constexpr int SOUND_ROSELAUGH = 32;
    static constexpr int SOUND_FALL = 33;
    static constexpr int SOUND_AWW = 34;
    static constexpr int SOUND_ALLLAUGH = 35;
    static constexpr int SOUND_OHH = 36;
    static constexpr int SOUND_CROWDHURRAY = 37;
    static constexpr int SOUND_RESULTAPPEAR = 38;
    static constexpr int MUSIC_JASBG = 39;
    static constexpr int MUSIC_ROSEBG = 40;
    static constexpr int MUSIC_MIABG = 41;
    static constexpr int MUSIC_PEMMYBG = 42;
    static constexpr int SOUND_T_KIDS = 43;
    static constexpr int SOUND_T_LETS_START = 44;
    static constexpr int SOUND_T_LISTEN = 45;
    static constexpr int SOUND_T_WELCOME = 46;
    static constexpr int SOUND_LEVELUP_LAUGH = 47;
    SoundController_Step4();
};
