#include "levels/level8/SoundController_Step4.hpp"

// Each line's sounds take the next identifiers (see the header); "" is an identifier without one.
SoundController_Step4::SoundController_Step4()
    : SoundController({.sounds = numberedSounds("Step4", {
                           {"CrowdAmbience", 1, true}, "WatchSound", "TensedSound", {"LaughSound", 0.8, true},
                           {"SobSound", 1, true}, {"ClapSound", 0.8, true}, "ClickSound", {"DropSound", 0.5},
                           {"TalkSound", 1, true}, "CoinsAdded", "LevelUpSound", {"EatSound", 0.5, true},
                           "HurraySound", "DadLaughSound", "AppearSound", "StomachSound", "RemoteSound",
                           {"GroupClap", 3}, {"Guitar", 1, true}, "PopUp", "CrowdCheer", "JasmineThankYou",
                           "DuzThanks", {"WriteSound", 3, true}, "DuzTenseSound", "DuzSobbingSound",
                           "DuzLaugh", "VezTense", "VezSobbing", "VezLaugh", "RoseTenseSound",
                           "RoseSobbingSound", "RoseLaughSound", "FallSound", "CrowdAww", "AllLaugh",
                           "CrowdOhh", "CrowdHurray", "ResultAppear", {"VezBg", 0.6, true},
                           {"RoseBg", 0.7, true}, {"DuzBg", 0.7, true}, {"PemmyBg", 0.7, true}, "Teacher_Kids",
                           "Teacher_LetsStart", "Teacher_Listen", "Teacher_Welcome", "LaughSound"}),
                       .musics = numberedSounds("Step4", {
                           {"IngameSound1", music_gain::happy, true}, {"IngameSound2", music_gain::calm, true}})}) {}
