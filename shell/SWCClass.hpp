// The shell: the root object of the run, which shows one screen module at a time and serves it.
#pragma once
#include "runtime/MovieClip.hpp"
#include "shell/GameData_SWCClass.hpp"
#include "shell/ScreenModule.hpp"
#include "shell/SoundController.hpp"

#include <memory>
#include <string>

namespace rt {
class Analytics;
class DialogEvent;
class DisplayObjectContainer;
class Event;
class KeyboardEvent;
class MouseEvent;
class NativeServices;
class NetworkChangedEvent;
class Timer;
class TimerEvent;
} // namespace rt

class RewardsAA;

// Module code reaches it as the parent of its main class (`shell()` of ScreenModule), a screen as
// its parent's parent. State words: "preloader", "loading", "play", "menu", "oldLevels",
// "exitScreen", "buyPopup", "watchVideo", "videoAd", "videoNotAvailable".
class SWCClass : public rt::MovieClip {
public:
    SWCClass();
    ~SWCClass() override;
    // Runs the start-up steps (the shell's timeline is built by then).
    void initialize() override;

    // --- class-wide ------------------------------------------------------------------------------
    static std::shared_ptr<SoundController> soundController; // effects SOUND_ORVO, SOUND_CLICK, SOUND_COINSADDED
    static std::string addedCoin;                            // what the coin "+" clip shows, "10"
    static bool isAdLoading;                                 // a rewarded-video request is pending
    static constexpr int REPEATING_NOTIFICATION_ID = 2;
    static std::string versionNO;

    // --- what modules read and write ---------------------------------------------------------------
    std::shared_ptr<GameData_SWCClass> gameData; // the progress record, made and loaded at start-up
    std::string GameState = "preloader";
    std::string prevGameState;
    bool SOUND_OFF = false; // for the run only; the shell plays its own effects only while false
    bool MUSIC_OFF = false;
    bool isVideoCalled = false;
    bool isOutOfCoinsScreen = false;
    bool isBuyObjectScreen = false;
    bool LevelupAd = false; // the pending rewarded video is a level-up video

    // --- what modules call -------------------------------------------------------------------------
    // Takes the module in front down and shows the screen of that name ("Welcome", "selection",
    // "modern" or a level's screen in the level catalogue).
    void loadRequiredGame(const std::string& screenName);
    // Whether a rewarded video can start now.
    bool isRewardAvailable();
    // Asks for a rewarded video (state "videoAd"); true when a network began to show one.
    bool getFree();
    // Asks for an interstitial advert.
    void showPopup();
    // The video-not-available notice, for two ticks of a 1000 ms timer.
    void createVideoNotAvailable();
    // The out-of-coins pop-up.
    void createWatchVideo();
    // The buy pop-up for the object (the caller has put its price into gameData->requiredAmt).
    void createBuy(const std::string& objectName);
    // Writes the balance into the shell's coin display while it shows.
    void updateTextCoin();
    // Copies the record into the store without forcing the write.
    void updateSharedObject();
    // Writes the chosen shoe alone and forces the write.
    void updatePemmyShoe();
    // Asks the player whether to leave; with force, leaves at once.
    void closeGame(bool force = false);
    // Tells the grown-up, over `screen`, that progress is not being kept: the store could not be
    // opened or its last write failed (told once until a write goes through again), or, with
    // probeFolder, the data folder takes no write (told once a run). Else, once a run, that saved
    // progress was damaged: its file set aside, or values reset at the load.
    void tellIfProgressNotKept(rt::DisplayObjectContainer& screen, bool probeFolder = false);

    // --- the rest of the shell's operations -------------------------------------------------------
    void setPortal(const std::string& portal = "GP");
    void removeBuy();
    void removeWatchVideo();
    void removeVideoNotAvailable();
    void updateScore();
    void showVideoAd();
    void prepareAds();
    void callPause();
    void callUnPause();
    void takeFree();
    void showCoinsCollected();
    void showModalExitQuestionDialog();
    void removeExitScreen();
    void removeIntroOrvo();
    void removePreloaderCompletly();
    void trackScreen(const std::string& screenName = "unknown");
    void cancelRepeatingNotification();
    static std::string getAppVersion();

    // --- state (public for the driver and tests) -------------------------------------------------
    std::string osType = "android";
    std::shared_ptr<ScreenModule> loadedObject; // the module held, or null
    std::string classname;                      // main class of the module being loaded
    std::string requestedModule;                // module file of the last load started
    bool isLoaded = false;
    bool isFirstLoadingComplete = false;
    std::shared_ptr<rt::MovieClip> loading;
    std::shared_ptr<RewardsAA> mobileApps;
    bool isNetworkReachable = true;
    bool isAdComplete = false;
    std::shared_ptr<rt::MovieClip> buyPopup, watchVideo, videoNotAvailable, coinReduce_SWC, exitScreen;
    std::shared_ptr<rt::MovieClip> Coins;
    std::shared_ptr<rt::MovieClip> orvoIntro, mc2, bar; // the intro and the preloader while shown
    std::shared_ptr<rt::Timer> gTimer;
    double gCntr = 0;
    std::shared_ptr<rt::Analytics> analytics;
    std::shared_ptr<rt::NativeServices> nativeServices;
    std::string heldModule;    // module of the main class held
    std::string lastScreen;    // the screen name asked for last
    std::string workingScreen; // the last screen that loaded and started
    // The module taken down last, kept weakly so tests can see it is gone.
    std::weak_ptr<ScreenModule> lastRemoved;

private:
    void checkOs();
    void setOSDefinitions();
    void initLoader() {}
    void initCoreMobileFeatures();
    void scheduleRepeatingNotification();
    void loadSwf(const std::string& file, const std::string& mainClass);
    void myload(const std::string& file);
    void completeHandler();
    void ioErrorHandler(const std::string& error);
    void removeGame();
    void addLoading();
    void removeLoading();
    void leaveNow();
    void buyObject();
    void restorePreloader();
    void dropListenersOf(rt::DisplayObject& module);
    bool shows(const std::shared_ptr<rt::MovieClip>& popup) const;
    std::string shownPopupWord(bool withModuleMenu) const;
    bool inShellDisplay(const rt::DisplayObject* target) const;
    void playClick();

    void onDown(rt::MouseEvent& e);
    void onEnter(rt::Event& e);
    void onBackPressed(rt::KeyboardEvent& e);
    void handleActive(rt::Event& e);
    void handleDeactive(rt::Event& e);
    // The grown-up gate asks for the child to be told to fetch a grown-up.
    void tellIfProgressReset(rt::DisplayObjectContainer& screen);
    // Puts the grown-up's notice of that symbol over the screen, in place of one told before.
    void showNotice(rt::DisplayObjectContainer& screen, const std::string& symbol, const std::string& name);
    void sayAskGrownUp(rt::Event& e);
    void onGTimer(rt::TimerEvent& e);
    void onNetworkChanged(rt::NetworkChangedEvent& e);
    void onNotification(rt::Event& e);
    void onDialogAnswer(rt::DialogEvent& e);

    bool introEnded_ = false;
    bool startTapped_ = false;
    bool recovering_ = false;
    bool toldFolder_ = false; // that the data folder takes no write
    bool toldStore_ = false;  // that the store failed, since its last write that went through
    bool toldReset_ = false;  // that saved progress was damaged
};
