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

// The frame's identifiers as the sound controller class T publishes them; one it lacks stays -1.
template <class T> FrameSounds frameSoundsOf() {
    FrameSounds f;
    f.MUSIC_INGAME1 = T::MUSIC_INGAME1;
    if constexpr (requires { T::MUSIC_INGAME2; }) f.MUSIC_INGAME2 = T::MUSIC_INGAME2;
    if constexpr (requires { T::SOUND_WATCH; }) f.SOUND_WATCH = T::SOUND_WATCH;
    if constexpr (requires { T::SOUND_TENSED; }) f.SOUND_TENSED = T::SOUND_TENSED;
    if constexpr (requires { T::SOUND_LAUGH; }) f.SOUND_LAUGH = T::SOUND_LAUGH;
    if constexpr (requires { T::SOUND_SOB; }) f.SOUND_SOB = T::SOUND_SOB;
    if constexpr (requires { T::SOUND_CLAP; }) f.SOUND_CLAP = T::SOUND_CLAP;
    f.SOUND_CLICK = T::SOUND_CLICK;
    if constexpr (requires { T::SOUND_DROP; }) f.SOUND_DROP = T::SOUND_DROP;
    if constexpr (requires { T::SOUND_TALK; }) f.SOUND_TALK = T::SOUND_TALK;
    if constexpr (requires { T::SOUND_LEVELUP; }) f.SOUND_LEVELUP = T::SOUND_LEVELUP;
    if constexpr (requires { T::SOUND_APPEAR; }) f.SOUND_APPEAR = T::SOUND_APPEAR;
    if constexpr (requires { T::SOUND_POPUP; }) f.SOUND_POPUP = T::SOUND_POPUP;
    f.SOUND_COINSADDED = T::SOUND_COINSADDED;
    if constexpr (requires { T::SOUND_HURRAY; }) f.SOUND_HURRAY = T::SOUND_HURRAY;
    if constexpr (requires { T::SOUND_LEVELUP_LAUGH; }) f.SOUND_LEVELUP_LAUGH = T::SOUND_LEVELUP_LAUGH;
    return f;
}

// Module statics. They keep their values for the run; `Main` and `resetAll` set back the few that
// start fresh. Each main class holds one (`StepN::statics`) and publishes the fields under their
// own names as well (`StepN::Paused`, `StepN::levelup`, ...).
struct StoryStatics {
    std::string screenName;                          // the module's name
    FrameSounds ids;                                 // the module's numbers of the shared identifiers
    std::shared_ptr<SoundController> soundController; // made anew by every Main
    std::string GameState = "menu";                  // the module's state word
    bool Paused = false;                             // the pause screen is up
    bool heldByGate = false;                         // the grown-up gate is up: the scene waits, silent
    bool levelup = false;                            // the last scene has ended (not level 6)
    bool musicOff = false;                           // music switched off in this module
    bool soundOff = false;                           // effects switched off in this module
    bool isTaskUp = false;                           // the first part has ended
    bool isLevelUp = false;                          // level 6: the scene has ended
    bool isReplayCalled = false;                     // Replay asked for the first part again
    bool pauseHome = false;                          // the pause screen's Home was pressed
    bool levelDone = false;                          // the level was played to its end
    std::string recentlyPlayedLevel;                 // the screen name of the level just finished
    int LevelupReward = 0;                           // coins of the level-up screen
    int TaskupReward = 0;                            // coins of the task-up screen
    std::string addedCoin = "10";                    // what the coin "+" clips show
    std::string goingToUnlock;                       // the object whose unlock is under way
    int BGVolume = 90;                               // the music volume applied (bgVolume)
    std::string selPemmyShoe;                        // levels 7, 8: the chosen shoe
    bool isGrannySweating = false;                   // level 6: Granny's out-of-breath face
};
