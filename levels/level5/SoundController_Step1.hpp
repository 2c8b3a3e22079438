// The sound table of the story module "Step1": the identifiers its scripts play.
#pragma once
#include "shell/SoundController.hpp"

#include <map>
#include <string>

// Level 5's effects and musics, each a row in the order of its identifiers (two number spaces,
// each from 0): constant, library class ("" for an identifier without a sound), gain, loops, and the
// key its scenes play it by ("" for none). Every class named has its `sound` line in the module's
// library, which says the file it plays.
#define STEP1_SOUNDS(S)                                                                     \
    S(SOUND_WATCH,           "WatchSound_Step1",            1,   false, "watch")            \
    S(SOUND_TENSED,          "TensedSound_Step1",           1,   false, "tense")            \
    S(SOUND_MOM_OK,          "MomOk_Step1",                 3,   false, "mom_ok")           \
    S(SOUND_GASOFF,          "GasOff_Step1",                3,   false, "")                 \
    S(SOUND_LAUGH,           "LaughSound_Step1",            0.8, true,  "laugh")            \
    S(SOUND_SOB,             "SobSound_Step1",              1,   true,  "sobbing")          \
    S(SOUND_CLAP,            "ClapSound_Step1",             0.8, true,  "clap")             \
    S(SOUND_NO,              "NoSound_Step1",               1,   false, "sayno")            \
    S(SOUND_CLICK,           "ClickSound_Step1",            1,   false, "click")            \
    S(SOUND_DROP,            "DropSound_Step1",             0.5, false, "drop")             \
    S(SOUND_TALK,            "TalkSound_Step1",             1,   true,  "talk")             \
    S(SOUND_POUR,            "PourSound_Step1",             1,   false, "pour")             \
    S(SOUND_GASON,           "GasOn_Step1",                 3,   false, "")                 \
    S(SOUND_LEVELUP,         "LevelUpSound_Step1",          1,   false, "")                 \
    S(SOUND_DRINK,           "DrinkSound_Step1",            1,   true,  "drink")            \
    S(SOUND_MIX,             "MixSound_Step1",              0.3, false, "mix")              \
    S(SOUND_CALLMOM,         "MomSound_Step1",              1,   false, "mom")              \
    S(SOUND_THANKSMOM,       "ThankYouMom_Step1",           1,   false, "thanksmom")        \
    S(SOUND_SMELL,           "SmellSound_Step1",            1,   false, "smell")            \
    S(SOUND_DOORBELL,        "DoorBell_Step1",              1,   false, "doorbell")         \
    S(SOUND_APPEAR,          "AppearSound",                 1,   false, "appear")           \
    S(SOUND_EAT,             "EatSound_Step1",              0.5, false, "eat")              \
    S(SOUND_POPUP,           "PopupSound_Step1",            1,   false, "popup")            \
    S(SOUND_JUMP,            "JumpSound_Step1",             1,   false, "jump")             \
    S(SOUND_HURRAY,          "HurraySound_Step1",           1,   false, "hurray")           \
    S(SOUND_AFRAID,          "PemmySurprised_Step1",        1,   false, "afraid")           \
    S(SOUND_CUPFALL,         "CupFallSound_Step1",          1,   false, "cupfall")          \
    S(SOUND_SHOCK,           "ShockSound_Step1",            1,   false, "shock")            \
    S(SOUND_COMEON,          "Comeon_Step1",                1,   false, "")                 \
    S(SOUND_TRYAGAIN,        "TryAgain_Step1",              1,   false, "")                 \
    S(SOUND_SUPERB,          "Superb_Step1",                1,   false, "")                 \
    S(SOUND_AWESOME,         "Awesome_Step1",               1,   false, "")                 \
    S(SOUND_SYRUP,           "SyrupSound_Step1",            3,   false, "")                 \
    S(SOUND_GRANDPALAUGH,    "GrandpaLaugh_Step1",          1,   false, "grandpalaugh")     \
    S(SOUND_MOMLAUGH,        "MomLaugh_Step1",              1,   false, "momlaugh")         \
    S(SOUND_NICE,            "NiceSound_Step1",             1,   false, "")                 \
    S(SOUND_SPARKLE,         "SparkleSound_Step1",          2,   false, "")                 \
    S(SOUND_BALL,            "BallSound_Step1",             3,   false, "ball")             \
    S(SOUND_EGGBREAK,        "EggBreakingSound_Step1",      1,   false, "")                 \
    S(SOUND_LOLLY,           "LollySound_Step1",            0.5, true,  "lolly")            \
    S(SOUND_DOOROPEN,        "DoorOpen_Step1",              1,   false, "dooropen")         \
    S(SOUND_DOORCLOSE,       "DoorClose_Step1",             1,   false, "doorclose")        \
    S(SOUND_RING,            "RingSound_Step1",             1,   true,  "ring")             \
    S(SOUND_HI,              "PemmyHiGrandpaGrandma_Step1", 1,   false, "hi")               \
    S(SOUND_OK,              "OkSound_Step1",               1,   false, "ok")               \
    S(SOUND_WOW,             "WowSound_Step1",              1,   false, "wow")              \
    S(SOUND_THANKS,          "ThanksSound_Step1",           1,   false, "thanks")           \
    S(SOUND_THANKSG,         "ThankYouG_Step1",             1,   false, "thanksg")          \
    S(SOUND_HAHA,            "PemmyHaHaSound_Step1",        1,   false, "haha")             \
    S(SOUND_COINSADDED,      "CoinsAdded_Step1",            1,   false, "coinsadded")       \
    S(SOUND_OBJECTSELECTION, "ObjectSelection_Step1",       1,   false, "objectselection")  \
    S(SOUND_CUT,             "CutSound_Step1",              3,   false, "")                 \
    S(SOUND_BOIL,            "BoilSound_Step1",             0.5, false, "boil")             \
    S(SOUND_FRIDGEOPEN,      "FridgeOpen_Step1",            1,   false, "fridgeopen")       \
    S(SOUND_FRIDGECLOSE,     "FridgeClose_Step1",           1,   false, "fridgeclose")      \
    S(SOUND_RAT,             "RatSound_Step1",              1,   false, "rat")              \
    S(SOUND_RATJUMP,         "RatJump_Step1",               1,   false, "ratjump")          \
    S(SOUND_RATEAT,          "RatEat_Step1",                1,   true,  "rateat")           \
    S(SOUND_CLOCK,           "ClockSound_Step1",            3,   true,  "")                 \
    S(SOUND_GROUP_CLAP,      "GroupClap_Step1",             1,   false, "group_clap")       \
    S(SOUND_GP_HI,           "GrandparentsHi_Step1",        1,   false, "GP_Hi")            \
    S(SOUND_T_HI,            "TeacherHi_Step1",             1,   false, "teacher_hi")       \
    S(SOUND_LEVELUP_LAUGH,   "LaughSound_Step1",            1,   false, "")                 \
    S(SOUND_SPARKLE1,        "SparkleSound_Step1",          10,  false, "")

#define STEP1_MUSICS(S)                                                        \
    S(MUSIC_INGAME1, "IngameSound1_Step1", music_gain::happy, true,  "")       \
    S(MUSIC_SONG1,   "Song1_Step1",        0.4,               true,  "song1")  \
    S(MUSIC_SONG2,   "Song2_Step1",        0.4,               true,  "song2")  \
    S(MUSIC_SONG3,   "Song3_Step1",        0.4,               true,  "song3")  \
    S(MUSIC_SONG4,   "Song4_Step1",        0.4,               true,  "song4")  \
    S(MUSIC_SONG5,   "Song5_Step1",        0.4,               true,  "song5")  \
    S(MUSIC_SONG6,   "Song6_Step1",        0.4,               true,  "song6")  \
    S(MUSIC_INGAME2, "IngameSound2_Step1", music_gain::calm,  true,  "")

// Level 5: 64 effects, 8 musics.
class SoundController_Step1 : public SoundController {
public:
    enum : int { STEP1_MUSICS(PEMMY_SOUND_ID) };
    enum : int { STEP1_SOUNDS(PEMMY_SOUND_ID) };
    static constexpr int SOUND_MOUSEBUTTON = SOUND_GASON;
    SoundController_Step1();
    // The keys its scenes play its effects by.
    static std::map<std::string, int> soundKeys();
    // The keys its scenes play its musics by.
    static std::map<std::string, int> musicKeys();
};
