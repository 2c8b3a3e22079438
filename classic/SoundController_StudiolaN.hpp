// The classic module's sound table: 5 musics and 80 effect slots (slot 29 and SOUND_TENSED hold no
// sound). Every piece of the module plays its sounds through StudiolaN::soundController by these.
#pragma once
#include "levels/frame/StoryStatics.hpp"
#include "shell/SoundController.hpp"

#include <map>
#include <string>

// The effects and musics, each a row in the order of its identifiers (two number spaces, each from
// 0): constant, library class ("" for a slot without a sound), gain, loops, and the key the levels
// play it by ("" for none). Every class named has its `sound` line in the module's library, which
// says the file it plays. watch1 is the search clips' glance at what comes out of the water; each
// friend greets with her own voice (duzHi, zizuzHi, momHello).
#define STUDIOLAN_SOUNDS(S)                                                     \
    S(SOUND_WATCH,      "WatchSound_StudiolaN",    2,   false, "watch")         \
    S(SOUND_TENSE,      "TensedSound_StudiolaN",   2,   false, "tense")         \
    S(SOUND_CRY,        "CrySound_StudiolaN",      1,   true,  "cry")           \
    S(SOUND_CLAP,       "ClapSound_StudiolaN",     1,   true,  "clap")          \
    S(SOUND_LAUGH,      "LaughSound_StudiolaN",    1,   true,  "laugh")         \
    S(SOUND_SOB,        "SobSound_StudiolaN",      2,   true,  "sob")           \
    S(SOUND_TALK,       "TalkSound_StudiolaN",     2,   true,  "talk")          \
    S(SOUND_CLICK,      "ClickSound_StudiolaN",    1,   false, "click")         \
    S(SOUND_DROP,       "DropSound_StudiolaN",     1,   false, "drop")          \
    S(SOUND_LEVELUP,    "LevelUpSound_StudiolaN",  3,   false, "levelUp")       \
    S(SOUND_MOUSEOVER,  "MouseOver_StudiolaN",     0,   false, "")              \
    S(SOUND_SELECTION,  "ClickSound_StudiolaN",    4,   false, "")              \
    S(SOUND_LAUGHM,     "MomLaugh_StudiolaN",      4,   false, "momLaugh")      \
    S(SOUND_SHOWER,     "ShowerSound_StudiolaN",   1,   true,  "shower")        \
    S(SOUND_SPLASH,     "SplashSound_StudiolaN",   0.5, false, "splash")        \
    S(SOUND_FLY,        "FlySound_StudiolaN",      1,   true,  "fly")           \
    S(SOUND_OK,         "OkSound_StudiolaN",       7,   false, "ok")            \
    S(SOUND_NO,         "NoSound_StudiolaN",       1,   false, "no")            \
    S(SOUND_HURRAY,     "HurraySound_StudiolaN",   1,   false, "hurray")        \
    S(SOUND_YES,        "YesSound_StudiolaN",      1,   false, "yes")           \
    S(SOUND_APPEAR,     "AppearSound_StudiolaN",   1,   false, "appear")        \
    S(SOUND_OPEND,      "DoorOpen_StudiolaN",      1,   false, "openDoor")      \
    S(SOUND_CLOSED,     "DoorClose_StudiolaN",     1,   false, "closeDoor")     \
    S(SOUND_GIFTM,      "GiftMusic_StudiolaN",     1,   true,  "giftMusic")     \
    S(SOUND_BARK,       "DogBark_StudiolaN",       1,   false, "dogBark")       \
    S(SOUND_TENSED,     "",                        1,   false, "")              \
    S(SOUND_JUMP,       "JumpSound_StudiolaN",     1,   false, "jump")          \
    S(SOUND_EAT,        "EatSound_StudiolaN",      1,   false, "eat")           \
    S(SOUND_CAMERA,     "CameraSound_StudiolaN",   1,   false, "camera")        \
    S(SOUND_UNUSED_29,  "",                        1,   false, "")              \
    S(SOUND_DRINK,      "DrinkSound_StudiolaN",    0.3, false, "drink")         \
    S(SOUND_CAR,        "CarSound_StudiolaN",      1,   false, "car")           \
    S(SOUND_HI,         "HiSound_StudiolaN",       1,   false, "hi")            \
    S(SOUND_KNOCK,      "KnockSound_StudiolaN",    1,   false, "knock")         \
    S(SOUND_WATCHJ,     "WatchVez_StudiolaN",      1,   false, "watchJ")        \
    S(SOUND_TENSEJ,     "TenseVez_StudiolaN",      0.5, false, "tenseJ")        \
    S(SOUND_SOBJ,       "SobVez_StudiolaN",        1,   false, "sobJ")          \
    S(SOUND_WATCHM,     "WatchDuz_StudiolaN",      1,   false, "watchM")        \
    S(SOUND_TENSEM,     "TenseDuz_StudiolaN",      1,   false, "tenseM")        \
    S(SOUND_SOBM,       "SobDuz_StudiolaN",        1,   false, "sobM")          \
    S(SOUND_WATCHL,     "WatchZizuz_StudiolaN",    1,   false, "watchL")        \
    S(SOUND_TENSEL,     "TenseZizuz_StudiolaN",    0.5, false, "tenseL")        \
    S(SOUND_SOBL,       "SobZizuz_StudiolaN",      1,   false, "sobL")          \
    S(SOUND_CLAP1,      "Clap1Sound_StudiolaN",    1,   false, "clap1")         \
    S(SOUND_COMB,       "CombSound_StudiolaN",     1,   false, "comb")          \
    S(SOUND_SEARCHL,    "SearchLetter_StudiolaN",  2,   false, "searchLetter")  \
    S(SOUND_SPIN,       "SpinSound_StudiolaN",     1,   false, "pemmySpin")     \
    S(SOUND_GLOW,       "GlowSound_StudiolaN",     1,   false, "")              \
    S(SOUND_LIGHTER,    "LighterSound_StudiolaN",  1,   false, "lighter")       \
    S(SOUND_STAR,       "StarAppear_StudiolaN",    1,   false, "openGift")      \
    S(SOUND_MUSICON,    "MusicOn_StudiolaN",       1,   false, "musicOn")       \
    S(SOUND_PULLOUT,    "PullOutThing_StudiolaN",  1,   false, "pullOutThing")  \
    S(SOUND_SOAPSLIP,   "SoapSlip_StudiolaN",      1,   false, "soapSlip")      \
    S(SOUND_LAUGHL,     "LaughZizuz_StudiolaN",    1,   false, "laughL")        \
    S(SOUND_LAUGHJ,     "LaughVez_StudiolaN",      1,   false, "laughJ")        \
    S(SOUND_LAUGHN,     "LaughDuz_StudiolaN",      0.5, false, "laughN")        \
    S(SOUND_BLAST,      "BalloonBlast_StudiolaN",  1,   false, "balloonBlast")  \
    S(SOUND_FALL,       "FallSound_StudiolaN",     1,   false, "fall")          \
    S(SOUND_FALL1,      "Fall1Sound_StudiolaN",    1,   false, "fall1")         \
    S(SOUND_SHOCK,      "ShockSound_StudiolaN",    1,   false, "shock")         \
    S(SOUND_WATCH1,     "WatchSound_StudiolaN",    2,   false, "watch1")        \
    S(SOUND_SCREAM,     "ScreamSound_StudiolaN",   1,   false, "scream")        \
    S(SOUND_MIAONE,     "DuzOne_StudiolaN",        1,   false, "duzDance1")     \
    S(SOUND_MIATWO,     "DuzTwo_StudiolaN",        1,   false, "duzDance2")     \
    S(SOUND_MIATHREE,   "DuzThree_StudiolaN",      1,   false, "duzDance3")     \
    S(SOUND_MIAFOUR,    "DuzFour_StudiolaN",       1,   false, "duzDance4")     \
    S(SOUND_TEACHERHI,  "TeacherHi_StudiolaN",     1,   false, "teacherHi")     \
    S(SOUND_TAPPING,    "TappingSound_StudiolaN",  1,   false, "tapping")       \
    S(SOUND_LETSGO,     "LetsGo_StudiolaN",        1,   false, "letsGo")        \
    S(SOUND_MIAHI,      "DuzHi_StudiolaN",         1,   false, "duzHi")         \
    S(SOUND_MOMHI,      "MomHi_StudiolaN",         1,   false, "momHello")      \
    S(SOUND_GRR,        "PemmyGrrrr_StudiolaN",    1,   false, "grr")           \
    S(SOUND_BLOWBUBBLE, "BlowBubble_StudiolaN",    1,   false, "blowBubble")    \
    S(SOUND_CHEAR,      "PemmyChear_StudiolaN",    1,   false, "chear")         \
    S(SOUND_WATERMOVE,  "WaterMovement_StudiolaN", 1,   false, "waterMove")     \
    S(SOUND_TEACHERNO,  "TeacherNoNo_StudiolaN",   1,   false, "teacherNo")     \
    S(SOUND_LAILAHI,    "ZizuzHi_StudiolaN",       1,   false, "zizuzHi")       \
    S(SOUND_COINSADDED, "CoinsAdded_StudiolaN",    1,   false, "coinsadded")    \
    S(SOUND_WELLAUGH,   "LaughSound_StudiolaN",    1,   false, "")              \
    S(SOUND_WOW,        "WowSound_StudiolaN",      1,   false, "pemmy_wow")

#define STUDIOLAN_MUSICS(S)                                                   \
    S(MUSIC_INGAME1, "IngameSound1_StudiolaN", music_gain::calm,  true,  "")  \
    S(MUSIC_INGAME2, "IngameSound2_StudiolaN", music_gain::happy, true,  "")  \
    S(MUSIC_INGAME3, "IngameSound3_StudiolaN", music_gain::dance, true,  "")  \
    S(MUSIC_INGAME4, "IngameSound4_StudiolaN", music_gain::dance, true,  "")  \
    S(MUSIC_MP,      "MPSound_StudiolaN",      0.4,               true,  "")

class SoundController_StudiolaN : public SoundController {
public:
    enum : int { STUDIOLAN_MUSICS(PEMMY_SOUND_ID) };
    enum : int { STUDIOLAN_SOUNDS(PEMMY_SOUND_ID) };

    SoundController_StudiolaN();
    // The keys the levels play the effects by.
    static std::map<std::string, int> soundKeys();
    // The numbers of the identifiers the shared frame plays.
    static FrameSounds frameIds();
};
