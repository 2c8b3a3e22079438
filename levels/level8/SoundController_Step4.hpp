// The sound table of the story module "Step4": the identifiers its scripts play.
#pragma once
#include "shell/SoundController.hpp"

#include <map>
#include <string>

// Level 8's effects and musics, each a row in the order of its identifiers (two number spaces,
// each from 0): constant, library class ("" for an identifier without a sound), gain, loops, and the
// key its scenes play it by ("" for none). Every class named has its `sound` line in the module's
// library, which says the file it plays.
#define STEP4_SOUNDS(S)                                                                 \
    S(SOUND_AMBINENCE,     "CrowdAmbience_Step4",     1,   true,  "ambience")           \
    S(SOUND_WATCH,         "WatchSound_Step4",        1,   false, "watch")              \
    S(SOUND_TENSED,        "TensedSound_Step4",       1,   false, "tense")              \
    S(SOUND_LAUGH,         "LaughSound_Step4",        0.8, true,  "laugh")              \
    S(SOUND_SOB,           "SobSound_Step4",          1,   true,  "sobbing")            \
    S(SOUND_CLAP,          "ClapSound_Step4",         0.8, true,  "clap")               \
    S(SOUND_CLICK,         "ClickSound_Step4",        1,   false, "click")              \
    S(SOUND_DROP,          "DropSound_Step4",         0.5, false, "drop")               \
    S(SOUND_TALK,          "TalkSound_Step4",         1,   true,  "talk")               \
    S(SOUND_COINSADDED,    "CoinsAdded_Step4",        1,   false, "coinsadded")         \
    S(SOUND_LEVELUP,       "LevelUpSound_Step4",      1,   false, "")                   \
    S(SOUND_EAT,           "EatSound_Step4",          0.5, true,  "eat")                \
    S(SOUND_HURRAY,        "HurraySound_Step4",       1,   false, "hurray")             \
    S(SOUND_DADLAUGH,      "DadLaughSound_Step4",     1,   false, "dadlaugh")           \
    S(SOUND_APPEAR,        "AppearSound_Step4",       1,   false, "appear")             \
    S(SOUND_STOMACH,       "StomachSound_Step4",      1,   false, "stomach")            \
    S(SOUND_REMOTE,        "RemoteSound_Step4",       1,   false, "remote")             \
    S(SOUND_GROUPCLAP,     "GroupClap_Step4",         3,   false, "groupclap")          \
    S(SOUND_GUITAR,        "Guitar_Step4",            1,   true,  "guitar")             \
    S(SOUND_POPUP,         "PopUp_Step4",             1,   false, "popup")              \
    S(SOUND_CHEER,         "CrowdCheer_Step4",        1,   false, "cheer")              \
    S(SOUND_JASTHANKS,     "JasmineThankYou_Step4",   1,   false, "jasthanks")          \
    S(SOUND_MIATHANKS,     "DuzThanks_Step4",         1,   false, "miathanks")          \
    S(SOUND_WRITE,         "WriteSound_Step4",        3,   true,  "write")              \
    S(SOUND_MIATENSE,      "DuzTenseSound_Step4",     1,   false, "miatense")           \
    S(SOUND_MIASOBBING,    "DuzSobbingSound_Step4",   1,   false, "miasobbing")         \
    S(SOUND_MIALAUGH,      "DuzLaugh_Step4",          1,   false, "mialaugh")           \
    S(SOUND_JASTENSE,      "VezTense_Step4",          1,   false, "jastense")           \
    S(SOUND_JASSOBBING,    "VezSobbing_Step4",        1,   false, "jassobbing")         \
    S(SOUND_JASLAUGH,      "VezLaugh_Step4",          1,   false, "jaslaugh")           \
    S(SOUND_ROSETENSE,     "RoseTenseSound_Step4",    1,   false, "rosetense")          \
    S(SOUND_ROSESOBBING,   "RoseSobbingSound_Step4",  1,   false, "rosesobbing")        \
    S(SOUND_ROSELAUGH,     "RoseLaughSound_Step4",    1,   false, "roselaugh")          \
    S(SOUND_FALL,          "FallSound_Step4",         1,   false, "fall")               \
    S(SOUND_AWW,           "CrowdAww_Step4",          1,   false, "aww")                \
    S(SOUND_ALLLAUGH,      "AllLaugh_Step4",          1,   false, "alllaugh")           \
    S(SOUND_OHH,           "CrowdOhh_Step4",          1,   false, "ohh")                \
    S(SOUND_CROWDHURRAY,   "CrowdHurray_Step4",       1,   false, "crowdhurray")        \
    S(SOUND_RESULTAPPEAR,  "ResultAppear_Step4",      1,   false, "resultappear")       \
    S(MUSIC_JASBG,         "VezBg_Step4",             0.6, true,  "JASBG")              \
    S(MUSIC_ROSEBG,        "RoseBg_Step4",            0.7, true,  "ROSEBG")             \
    S(MUSIC_MIABG,         "DuzBg_Step4",             0.7, true,  "MIABG")              \
    S(MUSIC_PEMMYBG,       "PemmyBg_Step4",           0.7, true,  "PEMMYBG")            \
    S(SOUND_T_KIDS,        "Teacher_Kids_Step4",      1,   false, "teacher_kids")       \
    S(SOUND_T_LETS_START,  "Teacher_LetsStart_Step4", 1,   false, "teacher_letsStart")  \
    S(SOUND_T_LISTEN,      "Teacher_Listen_Step4",    1,   false, "")                   \
    S(SOUND_T_WELCOME,     "Teacher_Welcome_Step4",   1,   false, "teacher_welcome")    \
    S(SOUND_LEVELUP_LAUGH, "LaughSound_Step4",        1,   false, "")

#define STEP4_MUSICS(S)                                                   \
    S(MUSIC_INGAME1, "IngameSound1_Step4", music_gain::happy, true,  "")  \
    S(MUSIC_INGAME2, "IngameSound2_Step4", music_gain::calm,  true,  "")

// Level 8: 48 effects, 2 musics.
class SoundController_Step4 : public SoundController {
public:
    enum : int { STEP4_MUSICS(PEMMY_SOUND_ID) };
    enum : int { STEP4_SOUNDS(PEMMY_SOUND_ID) };
    SoundController_Step4();
    // The keys its scenes play its effects by.
    static std::map<std::string, int> soundKeys();
};
