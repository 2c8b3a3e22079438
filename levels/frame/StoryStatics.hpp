// The state a story module's classes share: the statics of its main class, one set per module.
#pragma once
#include <memory>
#include <string>

class SoundController;

// The identifiers the frame plays in every story module; their numbers differ by module (-1: none).
struct FrameSounds {
    int MUSIC_INGAME1 = 0;
    int MUSIC_INGAME2 = -1;
    int SOUND_WATCH = -1;
    int SOUND_TENSED = -1;
    int SOUND_LAUGH = -1;
    int SOUND_SOB = -1;
    int SOUND_CLAP = -1;
    int SOUND_CLICK = -1;
    int SOUND_DROP = -1;
    int SOUND_TALK = -1;
    int SOUND_LEVELUP = -1;
    int SOUND_APPEAR = -1;
    int SOUND_POPUP = -1;
    int SOUND_COINSADDED = -1;
    int SOUND_HURRAY = -1; // none in level 7
    int SOUND_LEVELUP_LAUGH = -1;
};

// Module statics. They keep their values for the run; `Main` and `resetAll` set back the few that
// start fresh. Each main class holds one (`StepN::statics`) and publishes the fields under their
// own names as well (`StepN::Paused`, `StepN::levelup`, ...).
struct StoryStatics {
    std::string screenName;                          // "Step1" .. "Step5"
    FrameSounds ids;                                 // the module's numbers of the shared identifiers
    std::shared_ptr<SoundController> soundController; // made anew by every Main
    std::string GameState = "menu";                  // the module's state word
    bool Paused = false;                             // the pause screen is up
    bool levelup = false;                            // the last scene has ended (not level 6)
    bool musicOff = false;                           // music switched off in this module
    bool soundOff = false;                           // effects switched off in this module
    bool isTaskUp = false;                           // the first part has ended
    bool isLevelUp = false;                          // level 6: the scene has ended
    bool isReplayCalled = false;                     // Replay asked for the first part again
    bool pauseHome = false;                          // the pause screen's Home was pressed
    bool levelDone = false;                          // Step5Played .. Step9Played
    std::string recentlyPlayedLevel;                 // the screen name of the level just finished
    int LevelupReward = 0;                           // coins of the level-up screen
    int TaskupReward = 0;                            // coins of the task-up screen
    std::string addedCoin = "10";                    // what the coin "+" clips show
    std::string goingToUnlock;                       // the object whose unlock is under way
    int BGVolume = 90;                               // levels 8, 9: the music volume applied
    std::string selPemmyShoe;                        // levels 7, 8: the chosen shoe
    bool isGrannySweating = false;                   // level 6: Granny's out-of-breath face
};
