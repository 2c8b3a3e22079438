#include "levels/level9/SoundController_Step5.hpp"

// Each line's sounds take the next identifiers (see the header); "" is an identifier without one.
SoundController_Step5::SoundController_Step5()
    : SoundController({.sounds = numberedSounds("Step5", {
                           "WatchSound", "TensedSound", "GrannyThanks", "HaHaSound", {"LaughSound", 0.8, true},
                           {"SobSound", 1, true}, {"ClapSound", 0.8, true}, "NoSound", "ClickSound",
                           {"DropSound", 0.5}, {"TalkSound", 1, true}, "HurraySound", "CoinsAdded",
                           "LevelUpSound", "ThanksSound", {"PemmyOkMom", 5}, "SwingSound", "BallThrow1",
                           "JumpSound", {"PianoSound", 1, true}, "AppearSound", {"CombSound", 1, true},
                           "PopUp", "SparkleSound", "MomLaughSound", "CrowedClap", "VezTense", "VezSobbing",
                           "VezLaugh", "DuzTense", "DuzSobbing", "DuzLaugh", "CrowdCheer", "CrowdOhh",
                           "CrowdAww", "PemmyShortLaugh", "DuzThanks", "JasmineThankYou",
                           {"WriteSound", 0.5, true}, "VezYesSound", {"PemmyGrrrr", 1, true}, "FallSound",
                           "DollSound", "BlastSound", "BallThrow2", {"PemmyHumming", 1, true},
                           {"CrowdAmbience", 1, true}, "DoneSound", "ResultAppear", "PemmyJump1", "PemmyJump2",
                           "ObjectSelection", "AllLaugh", "CatTenseSound", "DogTenseSound",
                           {"PemmyBg", 0.9, true}, {"DuzBg", 0.9, true}, {"VezBg", 0.9, true},
                           {"FusionBg", 0.9, true}, {"FusionBg1", 0.9, true}, "MomSweetie",
                           "Teacher_ChooseProp", "Teacher_GreatPerformance", "Teacher_LetsStart",
                           "Teacher_Listen", "LaughSound"}),
                       .musics = numberedSounds("Step5", {
                           {"IngameSound1", music_gain::happy, true}, {"IngameSound2", music_gain::calm, true}})}) {}
