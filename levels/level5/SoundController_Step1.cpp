#include "levels/level5/SoundController_Step1.hpp"

// Each line's sounds take the next identifiers (see the header); "" is an identifier without one.
SoundController_Step1::SoundController_Step1()
    : SoundController({.sounds = numberedSounds("Step1", {
                           "WatchSound", "TensedSound", {"MomOk", 3}, {"GasOff", 3}, {"LaughSound", 0.8, true},
                           {"SobSound", 1, true}, {"ClapSound", 0.8, true}, "NoSound", "ClickSound",
                           {"DropSound", 0.5}, {"TalkSound", 1, true}, "PourSound", {"GasOn", 3},
                           "LevelUpSound", {"DrinkSound", 1, true}, {"MixSound", 0.3}, "MomSound",
                           "ThankYouMom", "SmellSound", "DoorBell", SoundLine::whole("AppearSound"),
                           {"EatSound", 0.5}, "PopupSound", "JumpSound", "HurraySound", "PemmySurprised",
                           "CupFallSound", "ShockSound", "Comeon", "TryAgain", "Superb", "Awesome",
                           {"SyrupSound", 3}, "GrandpaLaugh", "MomLaugh", "NiceSound", {"SparkleSound", 2},
                           {"BallSound", 3}, "EggBreakingSound", {"LollySound", 0.5, true}, "DoorOpen",
                           "DoorClose", {"RingSound", 1, true}, "PemmyHiGrandpaGrandma", "OkSound", "WowSound",
                           "ThanksSound", "ThankYouG", "PemmyHaHaSound", "CoinsAdded", "ObjectSelection",
                           {"CutSound", 3}, {"BoilSound", 0.5}, "FridgeOpen", "FridgeClose", "RatSound",
                           "RatJump", {"RatEat", 1, true}, {"ClockSound", 3, true}, "GroupClap",
                           "GrandparentsHi", "TeacherHi", "LaughSound", {"SparkleSound", 10}}),
                       .musics = numberedSounds("Step1", {
                           {"IngameSound1", music_gain::happy, true}, {"Song1", 0.4, true}, {"Song2", 0.4, true},
                           {"Song3", 0.4, true}, {"Song4", 0.4, true}, {"Song5", 0.4, true},
                           {"Song6", 0.4, true}, {"IngameSound2", music_gain::calm, true}})}) {}
