// The level-map module's main class: welcome bonus, spin wheel and level map, one at a time.
#pragma once
#include "screens/selection/SoundController_Selection.hpp"
#include "screens/widgets/WidgetSet.hpp"
#include "shell/ScreenModule.hpp"

#include <memory>
#include <string>
#include <vector>

class BonusScreen;
class SpinWheelScreen_Selection;
class Step_Selection;
class GameData_SWCClass;

namespace rt {
class Event;
}

class Selection : public ScreenModule {
public:
    Selection();
    ~Selection() override;

    // --- module statics (kept for the run; Main fills most of them again) ------------------------
    static std::shared_ptr<SoundController_Selection> soundController;
    static std::string GameState; // "menu", "bonus", "spin", "selection"
    static bool Paused;
    static bool musicOff;
    static bool soundOff;
    static std::string addedCoin; // what the "+" label shows
    static std::vector<int> priceArray;
    static int bonusPoint;
    static int SpinReduceCoins;
    static bool isBoxOpen;
    static std::string recentlyPlayedLevel;
    static bool clickOnSpin;
    static bool isSpinTimerStarted;
    static double start_Time1;
    static double end_Time1;
    static int FreeSpinCnt;
    static bool isSpinTimerStarted2;
    static double start_Time2;
    static double end_Time2;
    static int VideoSpinCnt;
    // Sets every static to its value at the start of a run (the module's classes load once a run).
    static void resetForRun();
    // The module's classes are declared to the runtime; naming this links them into a program.
    static bool declared();

    // --- the screen shown (at most one) ------------------------------------------------------------
    std::shared_ptr<Step_Selection> step;
    std::shared_ptr<BonusScreen> bonus;
    std::shared_ptr<SpinWheelScreen_Selection> spinWheel;

    // --- the screen contract ---------------------------------------------------------------------
    void Main() override;
    void onBackPressed_Game() override;
    void pauseGame() override;
    void unpauseGame() override;
    void afterWatchAd() override;
    void clearGraphics() override;
    void resetAll() override;

    // --- offered to the screens ------------------------------------------------------------------
    void createBonusScreen();
    void createSpinWheel();
    void startLevel();
    // Leaves the module for another screen module.
    void createScreen(const std::string& screenName);
    // Copies the spin state and the gift-box flag into the record; the shell copies it to the store.
    void updateSharedObject();
    // Copies the spin state and the gift-box flag into the record and forces the write.
    void saveRecordNow();
    void setMusicF(bool boo1);
    void setSoundF(bool boo2);
    void decideSound();

    // The record, when the shell holds this main class.
    GameData_SWCClass* record() const;
    // The main class above a screen of the module, or null.
    static Selection* above(const rt::DisplayObject& screen);
    // The widget hooks for a screen of this module whose Home leads to `homeTarget`.
    static widgets::WidgetModule widgetModule(const rt::DisplayObject& screen, const std::string& homeTarget);

private:
    void initSharedObject();
    void initialise();
    void copySpinStateIntoRecord();
    void removeMainListeners();
    void setVolumes(int music, int sound);
    void onEnterFrame(rt::Event& e);
    void onActivate(rt::Event& e);
    void onDeactivate(rt::Event& e);
    template <class T> void show(std::shared_ptr<T>& slot, const char* state);
};
