// The classic module's sound table: 5 musics and 80 effect slots (slot 29 and SOUND_TENSED hold no
// sound). Every piece of the module plays its sounds through StudiolaN::soundController by these.
#pragma once
#include "levels/frame/StoryStatics.hpp"
#include "shell/SoundController.hpp"

class SoundController_StudiolaN : public SoundController {
public:
    static constexpr int MUSIC_INGAME1 = 0;
    static constexpr int MUSIC_INGAME2 = 1;
    static constexpr int MUSIC_INGAME3 = 2;
    static constexpr int MUSIC_INGAME4 = 3;
    static constexpr int MUSIC_MP = 4;
    static constexpr int SOUND_WATCH = 0;
    static constexpr int SOUND_TENSE = 1;
    static constexpr int SOUND_CRY = 2;
    static constexpr int SOUND_CLAP = 3;
    static constexpr int SOUND_LAUGH = 4;
    static constexpr int SOUND_SOB = 5;
    static constexpr int SOUND_TALK = 6;
    static constexpr int SOUND_CLICK = 7;
    static constexpr int SOUND_DROP = 8;
    static constexpr int SOUND_LEVELUP = 9;
    static constexpr int SOUND_MOUSEOVER = 10;
    static constexpr int SOUND_SELECTION = 11;
    static constexpr int SOUND_LAUGHM = 12;
    static constexpr int SOUND_SHOWER = 13;
    static constexpr int SOUND_SPLASH = 14;
    static constexpr int SOUND_FLY = 15;
    static constexpr int SOUND_OK = 16;
    static constexpr int SOUND_NO = 17;
    static constexpr int SOUND_HURRAY = 18;
    static constexpr int SOUND_YES = 19;
    static constexpr int SOUND_APPEAR = 20;
    static constexpr int SOUND_OPEND = 21;
    static constexpr int SOUND_CLOSED = 22;
    static constexpr int SOUND_GIFTM = 23;
    static constexpr int SOUND_BARK = 24;
    static constexpr int SOUND_TENSED = 25;
    static constexpr int SOUND_JUMP = 26;
    static constexpr int SOUND_EAT = 27;
    static constexpr int SOUND_CAMERA = 28;
    static constexpr int SOUND_DRINK = 30;
    static constexpr int SOUND_CAR = 31;
    static constexpr int SOUND_HI = 32;
    static constexpr int SOUND_KNOCK = 33;
    static constexpr int SOUND_WATCHJ = 34;
    static constexpr int SOUND_TENSEJ = 35;
    static constexpr int SOUND_SOBJ = 36;
    static constexpr int SOUND_WATCHM = 37;
    static constexpr int SOUND_TENSEM = 38;
    static constexpr int SOUND_SOBM = 39;
    static constexpr int SOUND_WATCHL = 40;
    static constexpr int SOUND_TENSEL = 41;
    static constexpr int SOUND_SOBL = 42;
    static constexpr int SOUND_CLAP1 = 43;
    static constexpr int SOUND_COMB = 44;
    static constexpr int SOUND_SEARCHL = 45;
    static constexpr int SOUND_SPIN = 46;
    static constexpr int SOUND_GLOW = 47;
    static constexpr int SOUND_LIGHTER = 48;
    static constexpr int SOUND_STAR = 49;
    static constexpr int SOUND_MUSICON = 50;
    static constexpr int SOUND_PULLOUT = 51;
    static constexpr int SOUND_SOAPSLIP = 52;
    static constexpr int SOUND_LAUGHL = 53;
    static constexpr int SOUND_LAUGHJ = 54;
    static constexpr int SOUND_LAUGHN = 55;
    static constexpr int SOUND_BLAST = 56;
    static constexpr int SOUND_FALL = 57;
    static constexpr int SOUND_FALL1 = 58;
    static constexpr int SOUND_SHOCK = 59;
    static constexpr int SOUND_WATCH1 = 60;
    static constexpr int SOUND_SCREAM = 61;
    static constexpr int SOUND_MIAONE = 62;
    static constexpr int SOUND_MIATWO = 63;
    static constexpr int SOUND_MIATHREE = 64;
    static constexpr int SOUND_MIAFOUR = 65;
    static constexpr int SOUND_TEACHERHI = 66;
    static constexpr int SOUND_TAPPING = 67;
    static constexpr int SOUND_LETSGO = 68;
    static constexpr int SOUND_MIAHI = 69;
    static constexpr int SOUND_MOMHI = 70;
    static constexpr int SOUND_GRR = 71;
    static constexpr int SOUND_BLOWBUBBLE = 72;
    static constexpr int SOUND_CHEAR = 73;
    static constexpr int SOUND_WATERMOVE = 74;
    static constexpr int SOUND_TEACHERNO = 75;
    static constexpr int SOUND_LAILAHI = 76;
    static constexpr int SOUND_COINSADDED = 77;
    static constexpr int SOUND_WELLAUGH = 78;
    static constexpr int SOUND_WOW = 79;

    SoundController_StudiolaN();
    // The numbers of the identifiers the shared frame plays.
    static FrameSounds frameIds();
};
