// The main class of a story module: the screen contract with the shell, the pieces
// it shows one at a time (start card, scenes, reward screen, pause screen over a snapshot), the
// module's state word, its sounds and the saving of the level's completion. One implementation; the
// main classes give their differences as a MainConfig (from the level catalogue, with their quirks)
// and their start operations.
#pragma once
#include "levels/frame/StoryScreen.hpp"
#include "levels/frame/StoryStatics.hpp"
#include "levels/parts/BehindTheGate.hpp"
#include "shell/GameData_SWCClass.hpp"
#include "shell/ScreenModule.hpp"

#include <memory>
#include <string>
#include <vector>

namespace rt {
class Bitmap;
class BitmapData;
class Event;
} // namespace rt

class SoundController;
class PauseScreen;
class RewardScreen;

// The per-level data of a main class.
struct MainConfig {
    int level = 0;                                  // the level whose record entry it reads and writes (0: none)
    std::string startCardClass;                     // Tutorial_StepN
    std::string pauseScreenClass;                   // PauseScreen_StepN
    std::string rewardClass;                        // LevelUp_StepN
    std::vector<std::string> sceneClasses;          // the scenes, in the order the frame walks them
    bool bgVolume = false;                          // the music volume is BGVolume
    bool taskUpCelebration = true;                  // the return to the front celebrates while isTaskUp
    bool readsShoe = false;                         // selPemmyShoe from the record at entry
    bool removesPiecesOnLeave = true;               // leaving takes the reward screen and start card down
    int GameData_SWCClass::*levelupReward = nullptr;// a reward of the whole module, in place of the level's
};

// The config of the story module of that name as the level catalogue gives it; the module adds its quirks.
MainConfig storyConfig(const std::string& module);

class StoryMain : public ScreenModule {
public:
    StoryMain(StoryStatics& statics, MainConfig config);
    ~StoryMain() override;

    // --- the screen contract ----------------------------------------------------------------------
    // Controller, pause screen, listeners, switches and rewards, volumes, start card.
    void Main() override;
    void setPortal(const std::string& portal = "GP") override;
    // By the state word: "play" leaves for the map, "game" pauses, "pause" resumes.
    void onBackPressed_Game() override;
    // Silence; the pause screen over a snapshot when a coverable piece exists.
    void pauseGame() override;
    // State word back, pause screen down, volumes back (or the way to the title screen).
    void unpauseGame() override;
    // addCoins of the piece in front.
    void afterWatchAd() override;
    // Clears the shell's LevelupAd; the reward screen in front goes on.
    void unlockLevelup() override;
    // The piece in front refreshes its items (levels 5 and 7).
    void afterUnlockObject() override;
    // Removes every piece that exists.
    void clearGraphics() override;
    // Sets back Paused, isLevelUp, the switches; stops the music; drops the activation listeners.
    void resetAll() override;

    // --- what the pieces call ---------------------------------------------------------------------
    // Ends the scene in front and shows the reward screen (task-up form while isTaskUp).
    void createLevelup();
    // Leaves the module for the screen name ("selection", "Welcome").
    void createScreen(const std::string& screenName);
    // Writes the done static and recentlyPlayedLevel into the record and forces the write.
    void updateSharedObject();
    // The level of that screen was played to its end: saved as finished, with recentlyPlayedLevel.
    virtual void levelFinished(const std::string& screen);
    // The shoe a saved choice shows: "pemmyshoe1" to "pemmyshoe6" as saved, anything else
    // ("default" included) "pemmyshoe1".
    static std::string shownShoe(const std::string& saved);
    // Level 7: saves the chosen shoe with a forced write.
    void updatePemmyShoes();
    // Write the switch into the shell's MUSIC_OFF / SOUND_OFF.
    void setMusicF(bool off);
    void setSoundF(bool off);
    // The start card's Start.
    virtual void startFirstPart() = 0;
    // The task-up screen's Next (levels 5, 7, 8, 9).
    virtual void startSecondPart() {}
    // The level-up screen's Replay (isReplayCalled is set).
    virtual void replayLevel() = 0;
    // Level 5: the kitchen's first visit has ended (currentLevel + 1, the cooking panels).
    virtual void handOverToCooking() {}

    // --- state ------------------------------------------------------------------------------------
    StoryStatics& statics() const { return statics_; }
    const MainConfig& config() const { return config_; }
    SoundController* sound() const;
    // The record, when the shell is the parent.
    GameData_SWCClass* gameData() const;
    // The start card, the reward screen, the pause screen and its snapshot, or null.
    std::shared_ptr<StoryScreen> tutorial;
    std::shared_ptr<RewardScreen> stepLevelUp;
    std::shared_ptr<PauseScreen> pauseScreen;
    std::shared_ptr<rt::Bitmap> pausedBmp;
    // The scene of the config's index, or null.
    std::shared_ptr<StoryScreen> scene(std::size_t index) const;
    // The object is one of this main class's children.
    bool shows(const std::shared_ptr<StoryScreen>& piece) const;
    // The music volume the module applies: 90, or BGVolume in levels 8 and 9.
    int musicVolume() const;

protected:
    // The module's own controller class.
    virtual std::shared_ptr<SoundController> makeSoundController() = 0;
    // The start card and the first music; level 5 resets its choices in resetChoices().
    void createTutorial();
    virtual void resetChoices() {}
    // A new scene of the config's index, added beneath all children and started.
    std::shared_ptr<StoryScreen> playTransition(std::size_t index);
    // Removes one scene: sounds stopped (music too unless keepMusic), listeners, taken off, dropped.
    void clearScene(std::size_t index, bool stopAllMusic);
    // Removes the reward screen (music stopped when it showed the level-up form).
    void clearReward();
    // Removes the start card, and the pause screen with its snapshot.
    void clearTutorial();
    void clearPause();
    // The pieces a pause may cover, in order; the ones that addCoins reaches.
    virtual std::vector<std::shared_ptr<StoryScreen>> coverable() const;
    virtual std::vector<std::shared_ptr<StoryScreen>> coinPieces() const;
    // The state word for the piece in front ("" when none of them is shown).
    virtual std::string stateInFront() const;
    // The clearing of the module's own statics at the start of clearGraphics.
    virtual void clearFlags() {}
    // Just before the pause screen's Home leaves for the title screen (level 5: currentLevel 1).
    virtual void leavingHome() {}
    // Sets both volumes from the switches (music from musicVolume()).
    void restoreVolumes();
    // Both volumes 0.
    void silence();

    std::vector<std::shared_ptr<StoryScreen>> scenes_;

private:
    void onEnterFrame(rt::Event& e);
    void handleActive(rt::Event& e);
    void handleDeactive(rt::Event& e);
    void handleGate(rt::Event& e);
    // Activation, deactivation and the grown-up gate reach this module no more.
    void stopListeningToTheApplication();
    void initSharedObject();
    void initialise();
    void stopEverything();

    StoryStatics& statics_;
    MainConfig config_;
    bool leaving_ = false;
    BehindTheGate behindTheGate_;
};

// The statics of one story module, published under the names the level scripts use. Self is the
// main class (it gives initialStatics()), Sounds its sound controller class.
template <class Self, class Sounds>
class StoryModule : public StoryMain {
public:
    static inline StoryStatics statics = Self::initialStatics();
    static inline std::shared_ptr<Sounds> soundController;
    static inline std::string& GameState = statics.GameState;
    static inline bool& Paused = statics.Paused;
    static inline bool& levelup = statics.levelup;
    static inline bool& musicOff = statics.musicOff;
    static inline bool& soundOff = statics.soundOff;
    static inline bool& isTaskUp = statics.isTaskUp;
    static inline bool& isLevelUp = statics.isLevelUp;
    static inline bool& isReplayCalled = statics.isReplayCalled;
    static inline bool& pauseHome = statics.pauseHome;
    static inline std::string& recentlyPlayedLevel = statics.recentlyPlayedLevel;
    static inline int& LevelupReward = statics.LevelupReward;
    static inline int& TaskupReward = statics.TaskupReward;
    static inline std::string& addedCoin = statics.addedCoin;
    static inline std::string& goingToUnlock = statics.goingToUnlock;
    static inline int& BGVolume = statics.BGVolume;
    static inline std::string& selPemmyShoe = statics.selPemmyShoe;
    static inline bool& isGrannySweating = statics.isGrannySweating;

    explicit StoryModule(MainConfig config) : StoryMain(statics, std::move(config)) {}

protected:
    std::shared_ptr<SoundController> makeSoundController() override {
        soundController = std::make_shared<Sounds>();
        return soundController;
    }
};
