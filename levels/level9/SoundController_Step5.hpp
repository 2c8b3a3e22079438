// The sound table of the story module "Step5": the identifiers its scripts play.
#pragma once
#include "shell/SoundController.hpp"

#include <map>
#include <string>

// Level 9's effects and musics, each a row in the order of its identifiers (two number spaces,
// each from 0): constant, library class ("" for an identifier without a sound), gain, loops, and the
// key its scenes play it by ("" for none). Every class named has its `sound` line in the module's
// library, which says the file it plays.
#define STEP5_SOUNDS(S)                                                                                     \
    S(SOUND_WATCH,               "WatchSound_Step5",               1,   false, "watch")                     \
    S(SOUND_TENSED,              "TensedSound_Step5",              1,   false, "tense")                     \
    S(SOUND_GRANNYTHANKS,        "GrannyThanks_Step5",             1,   false, "grannythanks")              \
    S(SOUND_HAHA,                "HaHaSound_Step5",                1,   false, "haha")                      \
    S(SOUND_LAUGH,               "LaughSound_Step5",               0.8, true,  "laugh")                     \
    S(SOUND_SOB,                 "SobSound_Step5",                 1,   true,  "sobbing")                   \
    S(SOUND_CLAP,                "ClapSound_Step5",                0.8, true,  "clap")                      \
    S(SOUND_NO,                  "NoSound_Step5",                  1,   false, "sayno")                     \
    S(SOUND_CLICK,               "ClickSound_Step5",               1,   false, "click")                     \
    S(SOUND_DROP,                "DropSound_Step5",                0.5, false, "drop")                      \
    S(SOUND_TALK,                "TalkSound_Step5",                1,   true,  "talk")                      \
    S(SOUND_HURRAY,              "HurraySound_Step5",              1,   false, "hurray")                    \
    S(SOUND_COINSADDED,          "CoinsAdded_Step5",               1,   false, "coinsadded")                \
    S(SOUND_LEVELUP,             "LevelUpSound_Step5",             1,   false, "")                          \
    S(SOUND_PEMMYTHANKS,         "ThanksSound_Step5",              1,   false, "thanks")                    \
    S(SOUND_OKMOM,               "PemmyOkMom_Step5",               5,   false, "okmom")                     \
    S(SOUND_SWING,               "SwingSound_Step5",               1,   false, "swing")                     \
    S(SOUND_BALL1,               "BallThrow1_Step5",               1,   false, "ball1")                     \
    S(SOUND_JUMP,                "JumpSound_Step5",                1,   false, "jump")                      \
    S(SOUND_PIANO,               "PianoSound_Step5",               1,   true,  "piano")                     \
    S(SOUND_APPEAR,              "AppearSound_Step5",              1,   false, "appear")                    \
    S(SOUND_COMB,                "CombSound_Step5",                1,   true,  "comb")                      \
    S(SOUND_POPUP,               "PopUp_Step5",                    1,   false, "popup")                     \
    S(SOUND_SPARKLE,             "SparkleSound_Step5",             1,   false, "sparkle")                   \
    S(SOUND_MOMLAUGH,            "MomLaughSound_Step5",            1,   false, "momlaugh")                  \
    S(SOUND_GROUPCLAP,           "CrowedClap_Step5",               1,   false, "groupclap")                 \
    S(SOUND_JASTENSE,            "VezTense_Step5",                 1,   false, "jastense")                  \
    S(SOUND_JASSOBBING,          "VezSobbing_Step5",               1,   false, "jassobbing")                \
    S(SOUND_JASLAUGH,            "VezLaugh_Step5",                 1,   false, "jaslaugh")                  \
    S(SOUND_MIATENSE,            "DuzTense_Step5",                 1,   false, "miatense")                  \
    S(SOUND_MIASOBBING,          "DuzSobbing_Step5",               1,   false, "miasobbing")                \
    S(SOUND_MIALAUGH,            "DuzLaugh_Step5",                 1,   false, "mialaugh")                  \
    S(SOUND_CHEER,               "CrowdCheer_Step5",               1,   false, "cheer")                     \
    S(SOUND_OHH,                 "CrowdOhh_Step5",                 1,   false, "ohh")                       \
    S(SOUND_AWW,                 "CrowdAww_Step5",                 1,   false, "aww")                       \
    S(SOUND_SHORTLAUGH,          "PemmyShortLaugh_Step5",          1,   false, "shortlaugh")                \
    S(SOUND_MIATHANKS,           "DuzThanks_Step5",                1,   false, "miathanks")                 \
    S(SOUND_JASTHANKS,           "JasmineThankYou_Step5",          1,   false, "jasthanks")                 \
    S(SOUND_WRITE,               "WriteSound_Step5",               0.5, true,  "write")                     \
    S(SOUND_JASYES,              "VezYesSound_Step5",              1,   false, "jasyes")                    \
    S(SOUND_PEMMYGRR,            "PemmyGrrrr_Step5",               1,   true,  "grr")                       \
    S(SOUND_FALL,                "FallSound_Step5",                1,   false, "fall")                      \
    S(SOUND_DOLL,                "DollSound_Step5",                1,   false, "doll")                      \
    S(SOUND_BLAST,               "BlastSound_Step5",               1,   false, "blast")                     \
    S(SOUND_BALL2,               "BallThrow2_Step5",               1,   false, "ball2")                     \
    S(SOUND_HUMMING,             "PemmyHumming_Step5",             1,   true,  "humming")                   \
    S(SOUND_AMBIENCE,            "CrowdAmbience_Step5",            1,   true,  "ambience")                  \
    S(SOUND_DONE,                "DoneSound_Step5",                1,   false, "done")                      \
    S(SOUND_RESULT,              "ResultAppear_Step5",             1,   false, "result")                    \
    S(SOUND_PEMMYJUMP1,          "PemmyJump1_Step5",               1,   false, "pemmyjump1")                \
    S(SOUND_PEMMYJUMP2,          "PemmyJump2_Step5",               1,   false, "pemmyjump2")                \
    S(SOUND_OBJECTSELECTION,     "ObjectSelection_Step5",          1,   false, "objectselection")           \
    S(SOUND_ALLLAUGH,            "AllLaugh_Step5",                 1,   false, "alllaugh")                  \
    S(SOUND_CATTENSE,            "CatTenseSound_Step5",            1,   false, "cattense")                  \
    S(SOUND_DOGTENSE,            "DogTenseSound_Step5",            1,   false, "dogtense")                  \
    S(MUSIC_PEMMYBG,             "PemmyBg_Step5",                  0.9, true,  "PEMMYBG")                   \
    S(MUSIC_MIABG,               "DuzBg_Step5",                    0.9, true,  "MIABG")                     \
    S(MUSIC_JASBG,               "VezBg_Step5",                    0.9, true,  "JASBG")                     \
    S(MUSIC_FUSIONBG,            "FusionBg_Step5",                 0.9, true,  "FUSIONBG")                  \
    S(MUSIC_FUSIONBG1,           "FusionBg1_Step5",                0.9, true,  "FUSIONBG1")                 \
    S(SOUND_MOM_SWEETIE,         "MomSweetie_Step5",               1,   false, "mom_sweetie")               \
    S(SOUND_T_CHOOSE_PROP,       "Teacher_ChooseProp_Step5",       1,   false, "teacher_chooseProp")        \
    S(SOUND_T_GREAT_PERFORMANCE, "Teacher_GreatPerformance_Step5", 1,   false, "teacher_greatPerformance")  \
    S(SOUND_T_LETS_START,        "Teacher_LetsStart_Step5",        1,   false, "teacher_letsStart")         \
    S(SOUND_T_LISTEN,            "Teacher_Listen_Step5",           1,   false, "")                          \
    S(SOUND_LEVELUP_LAUGH,       "LaughSound_Step5",               1,   false, "")

#define STEP5_MUSICS(S)                                                   \
    S(MUSIC_INGAME1, "IngameSound1_Step5", music_gain::happy, true,  "")  \
    S(MUSIC_INGAME2, "IngameSound2_Step5", music_gain::calm,  true,  "")

// Level 9: 66 effects, 2 musics.
class SoundController_Step5 : public SoundController {
public:
    enum : int { STEP5_MUSICS(PEMMY_SOUND_ID) };
    enum : int { STEP5_SOUNDS(PEMMY_SOUND_ID) };
    static constexpr int SOUND_MOUSEBUTTON = SOUND_COINSADDED;
    SoundController_Step5();
    // The keys its scenes play its effects by.
    static std::map<std::string, int> soundKeys();
};
