// The sound table of the story module "Step5": the identifiers its scripts play.
#pragma once
#include "shell/SoundController.hpp"

// Level 9: 66 effects, 2 musics.
class SoundController_Step5 : public SoundController {
public:
    static constexpr int MUSIC_INGAME1 = 0;
    static constexpr int MUSIC_INGAME2 = 1;
    static constexpr int SOUND_WATCH = 0;
    static constexpr int SOUND_TENSED = 1;
    static constexpr int SOUND_GRANNYTHANKS = 2;
    static constexpr int SOUND_HAHA = 3;
    static constexpr int SOUND_LAUGH = 4;
    static constexpr int SOUND_SOB = 5;
    static constexpr int SOUND_CLAP = 6;
    static constexpr int SOUND_NO = 7;
    static constexpr int SOUND_CLICK = 8;
    static constexpr int SOUND_DROP = 9;
    static constexpr int SOUND_TALK = 10;
    static constexpr int SOUND_HURRAY = 11;
    static constexpr int SOUND_MOUSEBUTTON = 12;
    static constexpr int SOUND_COINSADDED = 12;
    static constexpr int SOUND_LEVELUP = 13;
    static constexpr int SOUND_PEMMYTHANKS = 14;
    static constexpr int SOUND_OKMOM = 15;
    static constexpr int SOUND_SWING = 16;
    static constexpr int SOUND_BALL1 = 17;
    static constexpr int SOUND_JUMP = 18;
    static constexpr int SOUND_PIANO = 19;
    static constexpr int SOUND_APPEAR = 20;
    static constexpr int SOUND_COMB = 21;
    static constexpr int SOUND_POPUP = 22;
    static constexpr int SOUND_SPARKLE = 23;
    static constexpr int SOUND_MOMLAUGH = 24;
    static constexpr int SOUND_GROUPCLAP = 25;
    static constexpr int SOUND_JASTENSE = 26;
    static constexpr int SOUND_JASSOBBING = 27;
    static constexpr int SOUND_JASLAUGH = 28;
    static constexpr int SOUND_MIATENSE = 29;
    static constexpr int SOUND_MIASOBBING = 30;
    static constexpr int SOUND_MIALAUGH = 31;
    static constexpr int SOUND_CHEER = 32;
    static constexpr int SOUND_OHH = 33;
    static constexpr int SOUND_AWW = 34;
    static constexpr int SOUND_SHORTLAUGH = 35;
    static constexpr int SOUND_MIATHANKS = 36;
    static constexpr int SOUND_JASTHANKS = 37;
    static constexpr int SOUND_WRITE = 38;
    static constexpr int SOUND_JASYES = 39;
    static constexpr int SOUND_PEMMYGRR = 40;
    static constexpr int SOUND_FALL = 41;
    static constexpr int SOUND_DOLL = 42;
    static constexpr int SOUND_BLAST = 43;
    static constexpr int SOUND_BALL2 = 44;
    static constexpr int SOUND_HUMMING = 45;
    static constexpr int SOUND_AMBIENCE = 46;
    static constexpr int SOUND_DONE = 47;
    static constexpr int SOUND_RESULT = 48;
    static constexpr int SOUND_PEMMYJUMP1 = 49;
    static constexpr int SOUND_PEMMYJUMP2 = 50;
    static constexpr int SOUND_OBJECTSELECTION = 51;
    static constexpr int SOUND_ALLLAUGH = 52;
    static constexpr int SOUND_CATTENSE = 53;
    static constexpr int SOUND_DOGTENSE = 54;
    static constexpr int MUSIC_PEMMYBG = 55;
    static constexpr int MUSIC_MIABG = 56;
    static constexpr int MUSIC_JASBG = 57;
    static constexpr int MUSIC_FUSIONBG = 58;
    static constexpr int MUSIC_FUSIONBG1 = 59;
    static constexpr int SOUND_MOM_SWEETIE = 60;
    static constexpr int SOUND_T_CHOOSE_PROP = 61;
    static constexpr int SOUND_T_GREAT_PERFORMANCE = 62;
    static constexpr int SOUND_T_LETS_START = 63;
    static constexpr int SOUND_T_LISTEN = 64;
    static constexpr int SOUND_LEVELUP_LAUGH = 65;
    SoundController_Step5();
};
