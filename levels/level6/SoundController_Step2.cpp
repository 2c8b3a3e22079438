#include "levels/level6/SoundController_Step2.hpp"

// Each line's sounds take the next identifiers (see the header); "" is an identifier without one.
SoundController_Step2::SoundController_Step2()
    : SoundController({.sounds = numberedSounds("Step2", {
                           "WatchSound", "TensedSound", "", {"LevelUpSound", 3}, {"LaughSound", 0.8, true},
                           {"SobSound", 1, true}, {"ClapSound", 0.8, true}, {"GrannyClapSound", 1, true},
                           "ClickSound", {"DropSound", 0.5}, {"TalkSound", 1, true}, "JumpSound", "YesSound",
                           "HurraySound", {"DrinkSound", 1, true}, "AppearSound", "GiggleSound", "OkSound",
                           "FallSound", "SurprisedSound", "PemmyYawnSound", {"AirSound", 0.8, true},
                           "DoorOpen", "DoorClose", "WowSound",
                           SoundLine::whole("GrannyBreath_Step1", 2, true), "PemmyOuch", "CoinsAdded",
                           {"DanceMusic", 0.7, true}, "ScratchSound", "PopupSound", {"ScaredSound", 1.5},
                           {"SleepSound", 1, true}, {"SpinSound", 1, true}, {"CatSound", 0.5}, "CatSleepSound",
                           "Goodnight", "Chutaki", "GrannyNoSound", "GrannyYesSound", "GrannyThanxSound",
                           "GrannyTiredSound", "LaughSound"}),
                       .musics = numberedSounds("Step2", {
                           {"IngameSound1", music_gain::happy, true}})}) {}
