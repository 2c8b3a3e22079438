// The sound table of the story module "Step2": the identifiers its scripts play.
#pragma once
#include "shell/SoundController.hpp"

#include <map>
#include <string>

// Level 6's effects and musics, each a row in the order of its identifiers (two number spaces,
// each from 0): constant, library class ("" for an identifier without a sound), gain, loops, and the
// key its scenes play it by ("" for none). Every class named has its `sound` line in the module's
// library, which says the file it plays.
#define STEP2_SOUNDS(S)                                                           \
    S(SOUND_WATCH,         "WatchSound_Step2",       1,   false, "watch")         \
    S(SOUND_TENSED,        "TensedSound_Step2",      1,   false, "tense")         \
    S(SOUND_CRY,           "",                       1,   false, "cry")           \
    S(SOUND_LEVELUP,       "LevelUpSound_Step2",     3,   false, "")              \
    S(SOUND_LAUGH,         "LaughSound_Step2",       0.8, true,  "laugh")         \
    S(SOUND_SOB,           "SobSound_Step2",         1,   true,  "sobbing")       \
    S(SOUND_CLAP,          "ClapSound_Step2",        0.8, true,  "clap")          \
    S(SOUND_GRANNYCLAP,    "GrannyClapSound_Step2",  1,   true,  "grannyclap")    \
    S(SOUND_CLICK,         "ClickSound_Step2",       1,   false, "click")         \
    S(SOUND_DROP,          "DropSound_Step2",        0.5, false, "drop")          \
    S(SOUND_TALK,          "TalkSound_Step2",        1,   true,  "talk")          \
    S(SOUND_JUMP,          "JumpSound_Step2",        1,   false, "jump")          \
    S(SOUND_YES,           "YesSound_Step2",         1,   false, "yes")           \
    S(SOUND_HURRAY,        "HurraySound_Step2",      1,   false, "hurray")        \
    S(SOUND_DRINK,         "DrinkSound_Step2",       1,   true,  "drink")         \
    S(SOUND_APPEAR,        "AppearSound_Step2",      1,   false, "appear")        \
    S(SOUND_GIGGLE,        "GiggleSound_Step2",      1,   false, "giggle")        \
    S(SOUND_OK,            "OkSound_Step2",          1,   false, "ok")            \
    S(SOUND_FALL,          "FallSound_Step2",        1,   false, "fall")          \
    S(SOUND_SURPRISED,     "SurprisedSound_Step2",   1,   false, "surprised")     \
    S(SOUND_YAWN,          "PemmyYawnSound_Step2",   1,   false, "yawn")          \
    S(SOUND_AIR,           "AirSound_Step2",         0.8, true,  "air")           \
    S(SOUND_DOOROPEN,      "DoorOpen_Step2",         1,   false, "dooropen")      \
    S(SOUND_DOORCLOSE,     "DoorClose_Step2",        1,   false, "doorclose")     \
    S(SOUND_WOW,           "WowSound_Step2",         1,   false, "wow")           \
    S(SOUND_GRANNYBREATH,  "GrannyBreath_Step1",     2,   true,  "grannybreath")  \
    S(SOUND_OUCH,          "PemmyOuch_Step2",        1,   false, "ouch")          \
    S(SOUND_COINSADDED,    "CoinsAdded_Step2",       1,   false, "")              \
    S(SOUND_DANCEMUSIC,    "DanceMusic_Step2",       0.7, true,  "dancemusic")    \
    S(SOUND_SCRATCH,       "ScratchSound_Step2",     1,   false, "scratch")       \
    S(SOUND_POPUP,         "PopupSound_Step2",       1,   false, "popup")         \
    S(SOUND_SCARED,        "ScaredSound_Step2",      1.5, false, "scared")        \
    S(SOUND_SLEEP,         "SleepSound_Step2",       1,   true,  "sleep")         \
    S(SOUND_SPIN,          "SpinSound_Step2",        1,   true,  "spin")          \
    S(SOUND_CAT,           "CatSound_Step2",         0.5, false, "cat")           \
    S(SOUND_CATSLEEP,      "CatSleepSound_Step2",    1,   false, "catsleep")      \
    S(SOUND_GOODNIGHT,     "Goodnight_Step2",        1,   false, "goodnight")     \
    S(SOUND_CHUTAKI,       "Chutaki_Step2",          1,   false, "chutaki")       \
    S(SOUND_GRANNY_NO,     "GrannyNoSound_Step2",    1,   false, "granny_no")     \
    S(SOUND_GRANNY_YES,    "GrannyYesSound_Step2",   1,   false, "granny_yes")    \
    S(SOUND_GRANNY_THANX,  "GrannyThanxSound_Step2", 1,   false, "granny_thanx")  \
    S(SOUND_GRANNY_TIRED,  "GrannyTiredSound_Step2", 1,   false, "granny_tired")  \
    S(SOUND_LEVELUP_LAUGH, "LaughSound_Step2",       1,   false, "")

#define STEP2_MUSICS(S)                                                   \
    S(MUSIC_INGAME1, "IngameSound1_Step2", music_gain::happy, true,  "")

// Level 6: 43 effects, 1 musics.
class SoundController_Step2 : public SoundController {
public:
    enum : int { STEP2_MUSICS(PEMMY_SOUND_ID) };
    enum : int { STEP2_SOUNDS(PEMMY_SOUND_ID) };
    SoundController_Step2();
    // The keys its scenes play its effects by.
    static std::map<std::string, int> soundKeys();
};
