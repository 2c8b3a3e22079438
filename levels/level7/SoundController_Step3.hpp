// The sound table of the story module "Step3": the identifiers its scripts play.
#pragma once
#include "shell/SoundController.hpp"

#include <map>
#include <string>

// Level 7's effects and musics, each a row in the order of its identifiers (two number spaces,
// each from 0): constant, library class ("" for an identifier without a sound), gain, loops, and the
// key its scenes play it by ("" for none). Every class named has its `sound` line in the module's
// library, which says the file it plays.
#define STEP3_SOUNDS(S)                                                           \
    S(SOUND_WATCH,         "WatchSound_Step3",      1,   false, "watch")          \
    S(SOUND_TENSED,        "TensedSound_Step3",     1,   false, "tense")          \
    S(SOUND_COINSADDED,    "CoinsAdded_Step3",      1,   false, "")               \
    S(SOUND_SPIN,          "SpinSound_Step3",       1,   true,  "spin")           \
    S(SOUND_LAUGH,         "LaughSound_Step3",      0.8, true,  "laugh")          \
    S(SOUND_SOB,           "SobSound_Step3",        1,   true,  "sobbing")        \
    S(SOUND_CLAP,          "ClapSound_Step3",       0.8, true,  "clap")           \
    S(SOUND_NO,            "",                      1,   false, "sayno")          \
    S(SOUND_CLICK,         "ClickSound_Step3",      1,   false, "click")          \
    S(SOUND_DROP,          "DropSound_Step3",       0.5, false, "drop")           \
    S(SOUND_TALK,          "TalkSound_Step3",       1,   true,  "talk")           \
    S(SOUND_APPEAR,        "ApearSound_Step3",      0.5, false, "appear")         \
    S(SOUND_MOUSEBUTTON,   "",                      1,   false, "")               \
    S(SOUND_LEVELUP,       "LevelUpSound_Step3",    1,   false, "")               \
    S(SOUND_DRINK,         "DrinkSound_Step3",      1,   true,  "drink")          \
    S(SOUND_SLEEP,         "SleepSound_Step3",      0.8, true,  "sleep")          \
    S(SOUND_MOMLAUGH,      "MomLaughSound_Step3",   1,   false, "momlaugh")       \
    S(SOUND_OKMOM,         "OkMom_Step3",           1,   false, "okmom")          \
    S(SOUND_YAWN,          "YawnSound_Step3",       1,   false, "yawn")           \
    S(SOUND_MIAHELLO,      "DuzHi_Step3",           1,   false, "miahello")       \
    S(SOUND_MOMHI,         "MomHi_Step3",           1,   false, "momhi")          \
    S(SOUND_PEMMYOK,       "PemmyOkSound_Step3",    1,   false, "pemmyok")        \
    S(SOUND_MIAOK,         "DuzOkSound_Step3",      1,   false, "miaok")          \
    S(SOUND_PEMMYHI,       "PemmyHi_Step3",         1,   false, "pemmyhi")        \
    S(SOUND_MIALAUGH,      "DuzLaughSound_Step3",   1,   false, "mialaugh")       \
    S(SOUND_SORRY,         "SorrySound_Step3",      1,   false, "sorry")          \
    S(SOUND_MIANO,         "DuzNoSound_Step3",      1,   false, "miano")          \
    S(SOUND_SHOCK,         "ShockSound_Step3",      1,   false, "shock")          \
    S(SOUND_DOOROPEN,      "DoorOpen_Step3",        1,   false, "dooropen")       \
    S(SOUND_DOORCLOSE,     "DoorClose_Step3",       1,   false, "doorclose")      \
    S(SOUND_DRAWEROPEN,    "DrawerSound_Step3",     1,   false, "drawer")         \
    S(SOUND_JUMP,          "JumpSound_Step3",       1,   false, "jump")           \
    S(SOUND_DOGBARK,       "DogBarkSound_Step3",    1,   false, "dogbark")        \
    S(SOUND_CATMEOW,       "CatMeow_Step3",         1,   false, "catmeow")        \
    S(SOUND_CATTENSE,      "CatTense_Step3",        1,   false, "cattense")       \
    S(SOUND_COMB,          "CombSound_Step3",       3,   true,  "comb")           \
    S(SOUND_SPARKLE,       "SparkleSound_Step3",    3,   false, "sparkle")        \
    S(SOUND_BRUSH,         "BrushSound_Step3",      1,   true,  "brush")          \
    S(SOUND_DADLAUGH,      "DadLaughSound_Step3",   1,   false, "dadlaugh")       \
    S(SOUND_MIATENSE,      "DuzTensedSound_Step3",  1,   false, "miatense")       \
    S(SOUND_MIASOBBING,    "DuzSobbingSound_Step3", 1,   false, "miasobbing")     \
    S(SOUND_MIAWOW,        "DuzWowSound_Step3",     1,   false, "miawow")         \
    S(SOUND_MOBILEKEY,     "MobileKey_Step3",       2,   false, "mobilekey")      \
    S(SOUND_POPUP,         "PopUp_Step3",           1,   false, "popup")          \
    S(SOUND_THANKS,        "ThanksSound_Step3",     1,   false, "thanks")         \
    S(SOUND_DOLL,          "DollSound_Step3",       1,   false, "doll")           \
    S(SOUND_SLEEPEXP,      "PemmySleepExp_Step3",   0.8, false, "sleepexp")       \
    S(SOUND_FALL,          "FallSound_Step3",       1,   false, "fall")           \
    S(SOUND_TWIST,         "TwistSound_Step3",      1,   true,  "twist")          \
    S(SOUND_SURPRISED,     "PemmySurprised_Step3",  1,   false, "surprised")      \
    S(SOUND_DRAWERCLOSE,   "DrawerClose_Step3",     1,   false, "drawerclose")    \
    S(SOUND_REMOVECLOTH,   "RemoveCloth_Step3",     1,   false, "removecloth")    \
    S(SOUND_PEMMYPAIN,     "PemmyPain_Step3",       1,   false, "pemmypain")      \
    S(SOUND_DOLLDRESSDROP, "DollDressDrop_Step3",   1,   false, "dolldressdrop")  \
    S(SOUND_DOLLFALL,      "DollFallSound_Step3",   3,   false, "dollfall")       \
    S(SOUND_DONE,          "DoneSound_Step3",       1,   false, "done")           \
    S(SOUND_SHOESELECT,    "ShoeSelect_Step3",      3,   false, "shoeselect")     \
    S(SOUND_OOPS,          "PemmyOops_Step3",       3,   false, "oops")           \
    S(SOUND_LEVELUP_LAUGH, "LaughSound_Step3",      1,   false, "")

#define STEP3_MUSICS(S)                                                   \
    S(MUSIC_INGAME1, "IngameSound1_Step3", music_gain::happy, true,  "")

// Level 7: 59 effects, 1 musics.
class SoundController_Step3 : public SoundController {
public:
    enum : int { STEP3_MUSICS(PEMMY_SOUND_ID) };
    enum : int { STEP3_SOUNDS(PEMMY_SOUND_ID) };
    SoundController_Step3();
    // The keys its scenes play its effects by.
    static std::map<std::string, int> soundKeys();
};
