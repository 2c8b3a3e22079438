#include "levels/frame/SoundTables.hpp"

namespace {

// Plain entries play once at gain 1.
SoundEntry entry(int id, const char* asset, double gain = 1, bool loops = false) { return {id, asset, gain, loops}; }

} // namespace

SoundController_Step1::SoundController_Step1()
    : SoundController({.sounds = {
                           entry(SOUND_WATCH, "WatchSound_Step1"),
                           entry(SOUND_TENSED, "TensedSound_Step1"),
                           entry(SOUND_MOM_OK, "MomOk_Step1", 3),
                           entry(SOUND_GASOFF, "GasOff_Step1", 3),
                           entry(SOUND_LAUGH, "LaughSound_Step1", 0.8, true),
                           entry(SOUND_SOB, "SobSound_Step1", 1, true),
                           entry(SOUND_CLAP, "ClapSound_Step1", 0.8, true),
                           entry(SOUND_NO, "NoSound_Step1"),
                           entry(SOUND_CLICK, "ClickSound_Step1"),
                           entry(SOUND_DROP, "DropSound_Step1", 0.5),
                           entry(SOUND_TALK, "TalkSound_Step1", 1, true),
                           entry(SOUND_POUR, "PourSound_Step1"),
                           entry(SOUND_GASON, "GasOn_Step1", 3),
                           entry(SOUND_LEVELUP, "LevelUpSound_Step1"),
                           entry(SOUND_DRINK, "DrinkSound_Step1", 1, true),
                           entry(SOUND_MIX, "MixSound_Step1", 0.3),
                           entry(SOUND_CALLMOM, "MomSound_Step1"),
                           entry(SOUND_THANKSMOM, "ThankYouMom_Step1"),
                           entry(SOUND_SMELL, "SmellSound_Step1"),
                           entry(SOUND_DOORBELL, "DoorBell_Step1"),
                           entry(SOUND_APPEAR, "AppearSound"),
                           entry(SOUND_EAT, "EatSound_Step1", 0.5),
                           entry(SOUND_POPUP, "PopupSound_Step1"),
                           entry(SOUND_JUMP, "JumpSound_Step1"),
                           entry(SOUND_HURRAY, "HurraySound_Step1"),
                           entry(SOUND_AFRAID, "PemmySurprised_Step1"),
                           entry(SOUND_CUPFALL, "CupFallSound_Step1"),
                           entry(SOUND_SHOCK, "ShockSound_Step1"),
                           entry(SOUND_COMEON, "Comeon_Step1"),
                           entry(SOUND_TRYAGAIN, "TryAgain_Step1"),
                           entry(SOUND_SUPERB, "Superb_Step1"),
                           entry(SOUND_AWESOME, "Awesome_Step1"),
                           entry(SOUND_SYRUP, "SyrupSound_Step1", 3),
                           entry(SOUND_GRANDPALAUGH, "GrandpaLaugh_Step1"),
                           entry(SOUND_MOMLAUGH, "MomLaugh_Step1"),
                           entry(SOUND_NICE, "NiceSound_Step1"),
                           entry(SOUND_SPARKLE, "SparkleSound_Step1", 2),
                           entry(SOUND_BALL, "BallSound_Step1", 3),
                           entry(SOUND_EGGBREAK, "EggBreakingSound_Step1"),
                           entry(SOUND_LOLLY, "LollySound_Step1", 0.5, true),
                           entry(SOUND_DOOROPEN, "DoorOpen_Step1"),
                           entry(SOUND_DOORCLOSE, "DoorClose_Step1"),
                           entry(SOUND_RING, "RingSound_Step1", 1, true),
                           entry(SOUND_HI, "PemmyHiGrandpaGrandma_Step1"),
                           entry(SOUND_OK, "OkSound_Step1"),
                           entry(SOUND_WOW, "WowSound_Step1"),
                           entry(SOUND_THANKS, "ThanksSound_Step1"),
                           entry(SOUND_THANKSG, "ThankYouG_Step1"),
                           entry(SOUND_HAHA, "PemmyHaHaSound_Step1"),
                           entry(SOUND_COINSADDED, "CoinsAdded_Step1"),
                           entry(SOUND_OBJECTSELECTION, "ObjectSelection_Step1"),
                           entry(SOUND_CUT, "CutSound_Step1", 3),
                           entry(SOUND_BOIL, "BoilSound_Step1", 0.5),
                           entry(SOUND_FRIDGEOPEN, "FridgeOpen_Step1"),
                           entry(SOUND_FRIDGECLOSE, "FridgeClose_Step1"),
                           entry(SOUND_RAT, "RatSound_Step1"),
                           entry(SOUND_RATJUMP, "RatJump_Step1"),
                           entry(SOUND_RATEAT, "RatEat_Step1", 1, true),
                           entry(SOUND_CLOCK, "ClockSound_Step1", 3, true),
                           entry(SOUND_GROUP_CLAP, "GroupClap_Step1"),
                           entry(SOUND_GP_HI, "GrandparentsHi_Step1"),
                           entry(SOUND_T_HI, "TeacherHi_Step1"),
                           entry(SOUND_LEVELUP_LAUGH, "LaughSound_Step1"),
                           entry(SOUND_SPARKLE1, "SparkleSound_Step1", 10),
                       },
                       .musics = {
                           entry(MUSIC_INGAME1, "IngameSound1_Step1", music_gain::happy, true),
                           entry(MUSIC_SONG1, "Song1_Step1", 0.4, true),
                           entry(MUSIC_SONG2, "Song2_Step1", 0.4, true),
                           entry(MUSIC_SONG3, "Song3_Step1", 0.4, true),
                           entry(MUSIC_SONG4, "Song4_Step1", 0.4, true),
                           entry(MUSIC_SONG5, "Song5_Step1", 0.4, true),
                           entry(MUSIC_SONG6, "Song6_Step1", 0.4, true),
                           entry(MUSIC_INGAME2, "IngameSound2_Step1", music_gain::calm, true),
                       }}) {}

FrameSounds SoundController_Step1::frameIds() {
    FrameSounds f;
    f.MUSIC_INGAME1 = MUSIC_INGAME1;
    f.MUSIC_INGAME2 = MUSIC_INGAME2;
    f.SOUND_WATCH = SOUND_WATCH;
    f.SOUND_TENSED = SOUND_TENSED;
    f.SOUND_LAUGH = SOUND_LAUGH;
    f.SOUND_SOB = SOUND_SOB;
    f.SOUND_CLAP = SOUND_CLAP;
    f.SOUND_CLICK = SOUND_CLICK;
    f.SOUND_DROP = SOUND_DROP;
    f.SOUND_TALK = SOUND_TALK;
    f.SOUND_LEVELUP = SOUND_LEVELUP;
    f.SOUND_APPEAR = SOUND_APPEAR;
    f.SOUND_POPUP = SOUND_POPUP;
    f.SOUND_COINSADDED = SOUND_COINSADDED;
    f.SOUND_HURRAY = SOUND_HURRAY;
    f.SOUND_LEVELUP_LAUGH = SOUND_LEVELUP_LAUGH;
    return f;
}

SoundController_Step2::SoundController_Step2()
    : SoundController({.sounds = {
                           entry(SOUND_WATCH, "WatchSound_Step2"),
                           entry(SOUND_TENSED, "TensedSound_Step2"),
                           entry(SOUND_LEVELUP, "LevelUpSound_Step2", 3),
                           entry(SOUND_LAUGH, "LaughSound_Step2", 0.8, true),
                           entry(SOUND_SOB, "SobSound_Step2", 1, true),
                           entry(SOUND_CLAP, "ClapSound_Step2", 0.8, true),
                           entry(SOUND_GRANNYCLAP, "GrannyClapSound_Step2", 1, true),
                           entry(SOUND_CLICK, "ClickSound_Step2"),
                           entry(SOUND_DROP, "DropSound_Step2", 0.5),
                           entry(SOUND_TALK, "TalkSound_Step2", 1, true),
                           entry(SOUND_JUMP, "JumpSound_Step2"),
                           entry(SOUND_YES, "YesSound_Step2"),
                           entry(SOUND_HURRAY, "HurraySound_Step2"),
                           entry(SOUND_DRINK, "DrinkSound_Step2", 1, true),
                           entry(SOUND_APPEAR, "AppearSound_Step2"),
                           entry(SOUND_GIGGLE, "GiggleSound_Step2"),
                           entry(SOUND_OK, "OkSound_Step2"),
                           entry(SOUND_FALL, "FallSound_Step2"),
                           entry(SOUND_SURPRISED, "SurprisedSound_Step2"),
                           entry(SOUND_YAWN, "PemmyYawnSound_Step2"),
                           entry(SOUND_AIR, "AirSound_Step2", 0.8, true),
                           entry(SOUND_DOOROPEN, "DoorOpen_Step2"),
                           entry(SOUND_DOORCLOSE, "DoorClose_Step2"),
                           entry(SOUND_WOW, "WowSound_Step2"),
                           entry(SOUND_GRANNYBREATH, "GrannyBreath_Step1", 2, true),
                           entry(SOUND_OUCH, "PemmyOuch_Step2"),
                           entry(SOUND_COINSADDED, "CoinsAdded_Step2"),
                           entry(SOUND_DANCEMUSIC, "DanceMusic_Step2", 0.7, true),
                           entry(SOUND_SCRATCH, "ScratchSound_Step2"),
                           entry(SOUND_POPUP, "PopupSound_Step2"),
                           entry(SOUND_SCARED, "ScaredSound_Step2", 1.5),
                           entry(SOUND_SLEEP, "SleepSound_Step2", 1, true),
                           entry(SOUND_SPIN, "SpinSound_Step2", 1, true),
                           entry(SOUND_CAT, "CatSound_Step2", 0.5),
                           entry(SOUND_CATSLEEP, "CatSleepSound_Step2"),
                           entry(SOUND_GOODNIGHT, "Goodnight_Step2"),
                           entry(SOUND_CHUTAKI, "Chutaki_Step2"),
                           entry(SOUND_GRANNY_NO, "GrannyNoSound_Step2"),
                           entry(SOUND_GRANNY_YES, "GrannyYesSound_Step2"),
                           entry(SOUND_GRANNY_THANX, "GrannyThanxSound_Step2"),
                           entry(SOUND_GRANNY_TIRED, "GrannyTiredSound_Step2"),
                           entry(SOUND_LEVELUP_LAUGH, "LaughSound_Step2"),
                       },
                       .musics = {
                           entry(MUSIC_INGAME1, "IngameSound1_Step2", music_gain::happy, true),
                       }}) {}

FrameSounds SoundController_Step2::frameIds() {
    FrameSounds f;
    f.MUSIC_INGAME1 = MUSIC_INGAME1;
    f.SOUND_WATCH = SOUND_WATCH;
    f.SOUND_TENSED = SOUND_TENSED;
    f.SOUND_LAUGH = SOUND_LAUGH;
    f.SOUND_SOB = SOUND_SOB;
    f.SOUND_CLAP = SOUND_CLAP;
    f.SOUND_CLICK = SOUND_CLICK;
    f.SOUND_DROP = SOUND_DROP;
    f.SOUND_TALK = SOUND_TALK;
    f.SOUND_LEVELUP = SOUND_LEVELUP;
    f.SOUND_APPEAR = SOUND_APPEAR;
    f.SOUND_POPUP = SOUND_POPUP;
    f.SOUND_COINSADDED = SOUND_COINSADDED;
    f.SOUND_HURRAY = SOUND_HURRAY;
    f.SOUND_LEVELUP_LAUGH = SOUND_LEVELUP_LAUGH;
    return f;
}

SoundController_Step3::SoundController_Step3()
    : SoundController({.sounds = {
                           entry(SOUND_WATCH, "WatchSound_Step3"),
                           entry(SOUND_TENSED, "TensedSound_Step3"),
                           entry(SOUND_COINSADDED, "CoinsAdded_Step3"),
                           entry(SOUND_SPIN, "SpinSound_Step3", 1, true),
                           entry(SOUND_LAUGH, "LaughSound_Step3", 0.8, true),
                           entry(SOUND_SOB, "SobSound_Step3", 1, true),
                           entry(SOUND_CLAP, "ClapSound_Step3", 0.8, true),
                           entry(SOUND_CLICK, "ClickSound_Step3"),
                           entry(SOUND_DROP, "DropSound_Step3", 0.5),
                           entry(SOUND_TALK, "TalkSound_Step3", 1, true),
                           entry(SOUND_APPEAR, "ApearSound_Step3", 0.5),
                           entry(SOUND_LEVELUP, "LevelUpSound_Step3"),
                           entry(SOUND_DRINK, "DrinkSound_Step3", 1, true),
                           entry(SOUND_SLEEP, "SleepSound_Step3", 0.8, true),
                           entry(SOUND_MOMLAUGH, "MomLaughSound_Step3"),
                           entry(SOUND_OKMOM, "OkMom_Step3"),
                           entry(SOUND_YAWN, "YawnSound_Step3"),
                           entry(SOUND_MIAHELLO, "DuzHi_Step3"),
                           entry(SOUND_MOMHI, "MomHi_Step3"),
                           entry(SOUND_PEMMYOK, "PemmyOkSound_Step3"),
                           entry(SOUND_MIAOK, "DuzOkSound_Step3"),
                           entry(SOUND_PEMMYHI, "PemmyHi_Step3"),
                           entry(SOUND_MIALAUGH, "DuzLaughSound_Step3"),
                           entry(SOUND_SORRY, "SorrySound_Step3"),
                           entry(SOUND_MIANO, "DuzNoSound_Step3"),
                           entry(SOUND_SHOCK, "ShockSound_Step3"),
                           entry(SOUND_DOOROPEN, "DoorOpen_Step3"),
                           entry(SOUND_DOORCLOSE, "DoorClose_Step3"),
                           entry(SOUND_DRAWEROPEN, "DrawerSound_Step3"),
                           entry(SOUND_JUMP, "JumpSound_Step3"),
                           entry(SOUND_DOGBARK, "DogBarkSound_Step3"),
                           entry(SOUND_CATMEOW, "CatMeow_Step3"),
                           entry(SOUND_CATTENSE, "CatTense_Step3"),
                           entry(SOUND_COMB, "CombSound_Step3", 3, true),
                           entry(SOUND_SPARKLE, "SparkleSound_Step3", 3),
                           entry(SOUND_BRUSH, "BrushSound_Step3", 1, true),
                           entry(SOUND_DADLAUGH, "DadLaughSound_Step3"),
                           entry(SOUND_MIATENSE, "DuzTensedSound_Step3"),
                           entry(SOUND_MIASOBBING, "DuzSobbingSound_Step3"),
                           entry(SOUND_MIAWOW, "DuzWowSound_Step3"),
                           entry(SOUND_MOBILEKEY, "MobileKey_Step3", 2),
                           entry(SOUND_POPUP, "PopUp_Step3"),
                           entry(SOUND_THANKS, "ThanksSound_Step3"),
                           entry(SOUND_DOLL, "DollSound_Step3"),
                           entry(SOUND_SLEEPEXP, "PemmySleepExp_Step3", 0.8),
                           entry(SOUND_FALL, "FallSound_Step3"),
                           entry(SOUND_TWIST, "TwistSound_Step3", 1, true),
                           entry(SOUND_SURPRISED, "PemmySurprised_Step3"),
                           entry(SOUND_DRAWERCLOSE, "DrawerClose_Step3"),
                           entry(SOUND_REMOVECLOTH, "RemoveCloth_Step3"),
                           entry(SOUND_PEMMYPAIN, "PemmyPain_Step3"),
                           entry(SOUND_DOLLDRESSDROP, "DollDressDrop_Step3"),
                           entry(SOUND_DOLLFALL, "DollFallSound_Step3", 3),
                           entry(SOUND_DONE, "DoneSound_Step3"),
                           entry(SOUND_SHOESELECT, "ShoeSelect_Step3", 3),
                           entry(SOUND_OOPS, "PemmyOops_Step3", 3),
                           entry(SOUND_LEVELUP_LAUGH, "LaughSound_Step3"),
                       },
                       .musics = {
                           entry(MUSIC_INGAME1, "IngameSound1_Step3", music_gain::happy, true),
                       }}) {}

FrameSounds SoundController_Step3::frameIds() {
    FrameSounds f;
    f.MUSIC_INGAME1 = MUSIC_INGAME1;
    f.SOUND_WATCH = SOUND_WATCH;
    f.SOUND_TENSED = SOUND_TENSED;
    f.SOUND_LAUGH = SOUND_LAUGH;
    f.SOUND_SOB = SOUND_SOB;
    f.SOUND_CLAP = SOUND_CLAP;
    f.SOUND_CLICK = SOUND_CLICK;
    f.SOUND_DROP = SOUND_DROP;
    f.SOUND_TALK = SOUND_TALK;
    f.SOUND_LEVELUP = SOUND_LEVELUP;
    f.SOUND_APPEAR = SOUND_APPEAR;
    f.SOUND_POPUP = SOUND_POPUP;
    f.SOUND_COINSADDED = SOUND_COINSADDED;
    f.SOUND_LEVELUP_LAUGH = SOUND_LEVELUP_LAUGH;
    return f;
}

SoundController_Step4::SoundController_Step4()
    : SoundController({.sounds = {
                           entry(SOUND_AMBINENCE, "CrowdAmbience_Step4", 1, true),
                           entry(SOUND_WATCH, "WatchSound_Step4"),
                           entry(SOUND_TENSED, "TensedSound_Step4"),
                           entry(SOUND_LAUGH, "LaughSound_Step4", 0.8, true),
                           entry(SOUND_SOB, "SobSound_Step4", 1, true),
                           entry(SOUND_CLAP, "ClapSound_Step4", 0.8, true),
                           entry(SOUND_CLICK, "ClickSound_Step4"),
                           entry(SOUND_DROP, "DropSound_Step4", 0.5),
                           entry(SOUND_TALK, "TalkSound_Step4", 1, true),
                           entry(SOUND_COINSADDED, "CoinsAdded_Step4"),
                           entry(SOUND_LEVELUP, "LevelUpSound_Step4"),
                           entry(SOUND_EAT, "EatSound_Step4", 0.5, true),
                           entry(SOUND_HURRAY, "HurraySound_Step4"),
                           entry(SOUND_DADLAUGH, "DadLaughSound_Step4"),
                           entry(SOUND_APPEAR, "AppearSound_Step4"),
                           entry(SOUND_STOMACH, "StomachSound_Step4"),
                           entry(SOUND_REMOTE, "RemoteSound_Step4"),
                           entry(SOUND_GROUPCLAP, "GroupClap_Step4", 3),
                           entry(SOUND_GUITAR, "Guitar_Step4", 1, true),
                           entry(SOUND_POPUP, "PopUp_Step4"),
                           entry(SOUND_CHEER, "CrowdCheer_Step4"),
                           entry(SOUND_JASTHANKS, "JasmineThankYou_Step4"),
                           entry(SOUND_MIATHANKS, "DuzThanks_Step4"),
                           entry(SOUND_WRITE, "WriteSound_Step4", 3, true),
                           entry(SOUND_MIATENSE, "DuzTenseSound_Step4"),
                           entry(SOUND_MIASOBBING, "DuzSobbingSound_Step4"),
                           entry(SOUND_MIALAUGH, "DuzLaugh_Step4"),
                           entry(SOUND_JASTENSE, "VezTense_Step4"),
                           entry(SOUND_JASSOBBING, "VezSobbing_Step4"),
                           entry(SOUND_JASLAUGH, "VezLaugh_Step4"),
                           entry(SOUND_ROSETENSE, "RoseTenseSound_Step4"),
                           entry(SOUND_ROSESOBBING, "RoseSobbingSound_Step4"),
                           entry(SOUND_ROSELAUGH, "RoseLaughSound_Step4"),
                           entry(SOUND_FALL, "FallSound_Step4"),
                           entry(SOUND_AWW, "CrowdAww_Step4"),
                           entry(SOUND_ALLLAUGH, "AllLaugh_Step4"),
                           entry(SOUND_OHH, "CrowdOhh_Step4"),
                           entry(SOUND_CROWDHURRAY, "CrowdHurray_Step4"),
                           entry(SOUND_RESULTAPPEAR, "ResultAppear_Step4"),
                           entry(MUSIC_JASBG, "VezBg_Step4", 0.6, true),
                           entry(MUSIC_ROSEBG, "RoseBg_Step4", 0.7, true),
                           entry(MUSIC_MIABG, "DuzBg_Step4", 0.7, true),
                           entry(MUSIC_PEMMYBG, "PemmyBg_Step4", 0.7, true),
                           entry(SOUND_T_KIDS, "Teacher_Kids_Step4"),
                           entry(SOUND_T_LETS_START, "Teacher_LetsStart_Step4"),
                           entry(SOUND_T_LISTEN, "Teacher_Listen_Step4"),
                           entry(SOUND_T_WELCOME, "Teacher_Welcome_Step4"),
                           entry(SOUND_LEVELUP_LAUGH, "LaughSound_Step4"),
                       },
                       .musics = {
                           entry(MUSIC_INGAME1, "IngameSound1_Step4", music_gain::happy, true),
                           entry(MUSIC_INGAME2, "IngameSound2_Step4", music_gain::calm, true),
                       }}) {}

FrameSounds SoundController_Step4::frameIds() {
    FrameSounds f;
    f.MUSIC_INGAME1 = MUSIC_INGAME1;
    f.MUSIC_INGAME2 = MUSIC_INGAME2;
    f.SOUND_WATCH = SOUND_WATCH;
    f.SOUND_TENSED = SOUND_TENSED;
    f.SOUND_LAUGH = SOUND_LAUGH;
    f.SOUND_SOB = SOUND_SOB;
    f.SOUND_CLAP = SOUND_CLAP;
    f.SOUND_CLICK = SOUND_CLICK;
    f.SOUND_DROP = SOUND_DROP;
    f.SOUND_TALK = SOUND_TALK;
    f.SOUND_LEVELUP = SOUND_LEVELUP;
    f.SOUND_APPEAR = SOUND_APPEAR;
    f.SOUND_POPUP = SOUND_POPUP;
    f.SOUND_COINSADDED = SOUND_COINSADDED;
    f.SOUND_HURRAY = SOUND_HURRAY;
    f.SOUND_LEVELUP_LAUGH = SOUND_LEVELUP_LAUGH;
    return f;
}

SoundController_Step5::SoundController_Step5()
    : SoundController({.sounds = {
                           entry(SOUND_WATCH, "WatchSound_Step5"),
                           entry(SOUND_TENSED, "TensedSound_Step5"),
                           entry(SOUND_GRANNYTHANKS, "GrannyThanks_Step5"),
                           entry(SOUND_HAHA, "HaHaSound_Step5"),
                           entry(SOUND_LAUGH, "LaughSound_Step5", 0.8, true),
                           entry(SOUND_SOB, "SobSound_Step5", 1, true),
                           entry(SOUND_CLAP, "ClapSound_Step5", 0.8, true),
                           entry(SOUND_NO, "NoSound_Step5"),
                           entry(SOUND_CLICK, "ClickSound_Step5"),
                           entry(SOUND_DROP, "DropSound_Step5", 0.5),
                           entry(SOUND_TALK, "TalkSound_Step5", 1, true),
                           entry(SOUND_HURRAY, "HurraySound_Step5"),
                           entry(SOUND_MOUSEBUTTON, "CoinsAdded_Step5"),
                           entry(SOUND_LEVELUP, "LevelUpSound_Step5"),
                           entry(SOUND_PEMMYTHANKS, "ThanksSound_Step5"),
                           entry(SOUND_OKMOM, "PemmyOkMom_Step5", 5),
                           entry(SOUND_SWING, "SwingSound_Step5"),
                           entry(SOUND_BALL1, "BallThrow1_Step5"),
                           entry(SOUND_JUMP, "JumpSound_Step5"),
                           entry(SOUND_PIANO, "PianoSound_Step5", 1, true),
                           entry(SOUND_APPEAR, "AppearSound_Step5"),
                           entry(SOUND_COMB, "CombSound_Step5", 1, true),
                           entry(SOUND_POPUP, "PopUp_Step5"),
                           entry(SOUND_SPARKLE, "SparkleSound_Step5"),
                           entry(SOUND_MOMLAUGH, "MomLaughSound_Step5"),
                           entry(SOUND_GROUPCLAP, "CrowedClap_Step5"),
                           entry(SOUND_JASTENSE, "VezTense_Step5"),
                           entry(SOUND_JASSOBBING, "VezSobbing_Step5"),
                           entry(SOUND_JASLAUGH, "VezLaugh_Step5"),
                           entry(SOUND_MIATENSE, "DuzTense_Step5"),
                           entry(SOUND_MIASOBBING, "DuzSobbing_Step5"),
                           entry(SOUND_MIALAUGH, "DuzLaugh_Step5"),
                           entry(SOUND_CHEER, "CrowdCheer_Step5"),
                           entry(SOUND_OHH, "CrowdOhh_Step5"),
                           entry(SOUND_AWW, "CrowdAww_Step5"),
                           entry(SOUND_SHORTLAUGH, "PemmyShortLaugh_Step5"),
                           entry(SOUND_MIATHANKS, "DuzThanks_Step5"),
                           entry(SOUND_JASTHANKS, "JasmineThankYou_Step5"),
                           entry(SOUND_WRITE, "WriteSound_Step5", 0.5, true),
                           entry(SOUND_JASYES, "VezYesSound_Step5"),
                           entry(SOUND_PEMMYGRR, "PemmyGrrrr_Step5", 1, true),
                           entry(SOUND_FALL, "FallSound_Step5"),
                           entry(SOUND_DOLL, "DollSound_Step5"),
                           entry(SOUND_BLAST, "BlastSound_Step5"),
                           entry(SOUND_BALL2, "BallThrow2_Step5"),
                           entry(SOUND_HUMMING, "PemmyHumming_Step5", 1, true),
                           entry(SOUND_AMBIENCE, "CrowdAmbience_Step5", 1, true),
                           entry(SOUND_DONE, "DoneSound_Step5"),
                           entry(SOUND_RESULT, "ResultAppear_Step5"),
                           entry(SOUND_PEMMYJUMP1, "PemmyJump1_Step5"),
                           entry(SOUND_PEMMYJUMP2, "PemmyJump2_Step5"),
                           entry(SOUND_OBJECTSELECTION, "ObjectSelection_Step5"),
                           entry(SOUND_ALLLAUGH, "AllLaugh_Step5"),
                           entry(SOUND_CATTENSE, "CatTenseSound_Step5"),
                           entry(SOUND_DOGTENSE, "DogTenseSound_Step5"),
                           entry(MUSIC_PEMMYBG, "PemmyBg_Step5", 0.9, true),
                           entry(MUSIC_MIABG, "DuzBg_Step5", 0.9, true),
                           entry(MUSIC_JASBG, "VezBg_Step5", 0.9, true),
                           entry(MUSIC_FUSIONBG, "FusionBg_Step5", 0.9, true),
                           entry(MUSIC_FUSIONBG1, "FusionBg1_Step5", 0.9, true),
                           entry(SOUND_MOM_SWEETIE, "MomSweetie_Step5"),
                           entry(SOUND_T_CHOOSE_PROP, "Teacher_ChooseProp_Step5"),
                           entry(SOUND_T_GREAT_PERFORMANCE, "Teacher_GreatPerformance_Step5"),
                           entry(SOUND_T_LETS_START, "Teacher_LetsStart_Step5"),
                           entry(SOUND_T_LISTEN, "Teacher_Listen_Step5"),
                           entry(SOUND_LEVELUP_LAUGH, "LaughSound_Step5"),
                       },
                       .musics = {
                           entry(MUSIC_INGAME1, "IngameSound1_Step5", music_gain::happy, true),
                           entry(MUSIC_INGAME2, "IngameSound2_Step5", music_gain::calm, true),
                       }}) {}

FrameSounds SoundController_Step5::frameIds() {
    FrameSounds f;
    f.MUSIC_INGAME1 = MUSIC_INGAME1;
    f.MUSIC_INGAME2 = MUSIC_INGAME2;
    f.SOUND_WATCH = SOUND_WATCH;
    f.SOUND_TENSED = SOUND_TENSED;
    f.SOUND_LAUGH = SOUND_LAUGH;
    f.SOUND_SOB = SOUND_SOB;
    f.SOUND_CLAP = SOUND_CLAP;
    f.SOUND_CLICK = SOUND_CLICK;
    f.SOUND_DROP = SOUND_DROP;
    f.SOUND_TALK = SOUND_TALK;
    f.SOUND_LEVELUP = SOUND_LEVELUP;
    f.SOUND_APPEAR = SOUND_APPEAR;
    f.SOUND_POPUP = SOUND_POPUP;
    f.SOUND_COINSADDED = SOUND_COINSADDED;
    f.SOUND_HURRAY = SOUND_HURRAY;
    f.SOUND_LEVELUP_LAUGH = SOUND_LEVELUP_LAUGH;
    return f;
}
