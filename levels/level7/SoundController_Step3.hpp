// The sound table of the story module "Step3": the identifiers its scripts play.
#pragma once
#include "shell/SoundController.hpp"

// Level 7: 59 effects, 1 musics.
class SoundController_Step3 : public SoundController {
public:
    static constexpr int MUSIC_INGAME1 = 0;
    static constexpr int SOUND_WATCH = 0;
    static constexpr int SOUND_TENSED = 1;
    static constexpr int SOUND_COINSADDED = 2;
    static constexpr int SOUND_SPIN = 3;
    static constexpr int SOUND_LAUGH = 4;
    static constexpr int SOUND_SOB = 5;
    static constexpr int SOUND_CLAP = 6;
    static constexpr int SOUND_NO = 7;
    static constexpr int SOUND_CLICK = 8;
    static constexpr int SOUND_DROP = 9;
    static constexpr int SOUND_TALK = 10;
    static constexpr int SOUND_APPEAR = 11;
    static constexpr int SOUND_MOUSEBUTTON = 12;
    static constexpr int SOUND_LEVELUP = 13;
    static constexpr int SOUND_DRINK = 14;
    static constexpr int SOUND_SLEEP = 15;
    static constexpr int SOUND_MOMLAUGH = 16;
    static constexpr int SOUND_OKMOM = 17;
    static constexpr int SOUND_YAWN = 18;
    static constexpr int SOUND_MIAHELLO = 19;
    static constexpr int SOUND_MOMHI = 20;
    static constexpr int SOUND_PEMMYOK = 21;
    static constexpr int SOUND_MIAOK = 22;
    static constexpr int SOUND_PEMMYHI = 23;
    static constexpr int SOUND_MIALAUGH = 24;
    static constexpr int SOUND_SORRY = 25;
    static constexpr int SOUND_MIANO = 26;
    static constexpr int SOUND_SHOCK = 27;
    static constexpr int SOUND_DOOROPEN = 28;
    static constexpr int SOUND_DOORCLOSE = 29;
    static constexpr int SOUND_DRAWEROPEN = 30;
    static constexpr int SOUND_JUMP = 31;
    static constexpr int SOUND_DOGBARK = 32;
    static constexpr int SOUND_CATMEOW = 33;
    static constexpr int SOUND_CATTENSE = 34;
    static constexpr int SOUND_COMB = 35;
    static constexpr int SOUND_SPARKLE = 36;
    static constexpr int SOUND_BRUSH = 37;
    static constexpr int SOUND_DADLAUGH = 38;
    static constexpr int SOUND_MIATENSE = 39;
    static constexpr int SOUND_MIASOBBING = 40;
    static constexpr int SOUND_MIAWOW = 41;
    static constexpr int SOUND_MOBILEKEY = 42;
    static constexpr int SOUND_POPUP = 43;
    static constexpr int SOUND_THANKS = 44;
    static constexpr int SOUND_DOLL = 45;
    static constexpr int SOUND_SLEEPEXP = 46;
    static constexpr int SOUND_FALL = 47;
    static constexpr int SOUND_TWIST = 48;
    static constexpr int SOUND_SURPRISED = 49;
    static constexpr int SOUND_DRAWERCLOSE = 50;
    static constexpr int SOUND_REMOVECLOTH = 51;
    static constexpr int SOUND_PEMMYPAIN = 52;
    static constexpr int SOUND_DOLLDRESSDROP = 53;
    static constexpr int SOUND_DOLLFALL = 54;
    static constexpr int SOUND_DONE = 55;
    static constexpr int SOUND_SHOESELECT = 56;
    static constexpr int SOUND_OOPS = 57;
    static constexpr int SOUND_LEVELUP_LAUGH = 58;
    SoundController_Step3();
};
