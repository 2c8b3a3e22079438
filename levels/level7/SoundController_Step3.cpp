#include "levels/level7/SoundController_Step3.hpp"

// Each line's sounds take the next identifiers (see the header); "" is an identifier without one.
SoundController_Step3::SoundController_Step3()
    : SoundController({.sounds = numberedSounds("Step3", {
                           "WatchSound", "TensedSound", "CoinsAdded", {"SpinSound", 1, true},
                           {"LaughSound", 0.8, true}, {"SobSound", 1, true}, {"ClapSound", 0.8, true}, "",
                           "ClickSound", {"DropSound", 0.5}, {"TalkSound", 1, true}, {"ApearSound", 0.5}, "",
                           "LevelUpSound", {"DrinkSound", 1, true}, {"SleepSound", 0.8, true}, "MomLaughSound",
                           "OkMom", "YawnSound", "DuzHi", "MomHi", "PemmyOkSound", "DuzOkSound", "PemmyHi",
                           "DuzLaughSound", "SorrySound", "DuzNoSound", "ShockSound", "DoorOpen", "DoorClose",
                           "DrawerSound", "JumpSound", "DogBarkSound", "CatMeow", "CatTense",
                           {"CombSound", 3, true}, {"SparkleSound", 3}, {"BrushSound", 1, true},
                           "DadLaughSound", "DuzTensedSound", "DuzSobbingSound", "DuzWowSound",
                           {"MobileKey", 2}, "PopUp", "ThanksSound", "DollSound", {"PemmySleepExp", 0.8},
                           "FallSound", {"TwistSound", 1, true}, "PemmySurprised", "DrawerClose",
                           "RemoveCloth", "PemmyPain", "DollDressDrop", {"DollFallSound", 3}, "DoneSound",
                           {"ShoeSelect", 3}, {"PemmyOops", 3}, "LaughSound"}),
                       .musics = numberedSounds("Step3", {
                           {"IngameSound1", music_gain::happy, true}})}) {}
