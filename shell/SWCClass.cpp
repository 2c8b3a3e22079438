#include "shell/SWCClass.hpp"

#include "links/GrownUpGate.hpp"
#include "links/URLHandler.hpp"
#include "runtime/Analytics.hpp"
#include "runtime/NativeServices.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Settings.hpp"
#include "runtime/Timer.hpp"
#include "runtime/ClassRegistry.hpp"
#include "runtime/LocalStore.hpp"
#include "shell/RewardsAA.hpp"
#include "shell/ShellClips.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

std::shared_ptr<SoundController> SWCClass::soundController;
std::string SWCClass::addedCoin = "10";
bool SWCClass::isAdLoading = false;
std::string SWCClass::versionNO;

namespace {

// The screen names, matched exactly, and the module each one loads: the title screen, the map, and
// every level of the catalogue.
struct Screen {
    std::string name;
    std::string module;
    const char* state;
    int classicLevel; // 0: leaves currentLevel as it is
};

std::optional<Screen> findScreen(const std::string& name) {
    static const Screen fixed[] = {{"Welcome", "Welcome", "play", 0},
                                   {"selection", "Selection", "play", 0},
                                   {"modern", "Selection", "play", 0}};
    for (const auto& s : fixed)
        if (name == s.name) return s;
    if (const LevelRow* l = catalogue::byScreen(name))
        return Screen{l->screen, l->module, l->story() ? "play" : "oldLevels", l->classicLevel};
    return std::nullopt;
}

// While a screen shows, the modules a player may open from it are read ahead: every level's from the
// map (the lowest first, a new player's), the map's from the title and from a level.
void readAheadFrom(const std::string& module) {
    auto& modules = rt::runtime().modules();
    const std::string map = findScreen("selection")->module;
    if (module != map) return modules.readAhead(map);
    for (const LevelRow& level : catalogue::levels()) modules.readAhead(level.module);
}

// The daily notification's texts; one is drawn at each start.
constexpr std::array<const char*, 3> notificationTexts{
    "Help Pemmy win Veruzurev Ezevev Avirazozuru trophy.",
    "Let's learn ballet dance for Veruzurev Ezevev Avirazozuru.",
    "Enjoy Pemmy performing at Veruzurev Ezevev Avirazozuru.",
};

std::string setting(const std::string& key, const std::string& fallback = "") {
    const auto& s = rt::settings();
    return s.has(key) ? s.get(key) : fallback;
}

void collectTree(rt::DisplayObject& o, std::vector<rt::DisplayObject*>& out) {
    out.push_back(&o);
    if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(&o))
        for (auto& k : c->children()) collectTree(*k, out);
}

const void* ownerKey(const rt::DisplayObject* o) { return static_cast<const rt::Lifetime*>(o); }

// The shell module's classes: the root object and the clips whose frames carry scripts. Declared
// beside the root so that whatever links the shell links its declaration too.
[[maybe_unused]] const bool declared = rt::ModuleCatalog::declare("shell", [](rt::ClassRegistry& r) {
    r.define<SWCClass>("SWCClass");
    r.define<Mc_Logo_Intro_Animation_85>("Mc_Logo_Intro_Animation_85");
    r.define<QKG_Panpartygame_preloader_animationpre_72>("QKG_Panpartygame_preloader_animationpre_72");
    r.define<Nuvo_preloader_BarDisplay_sg_gfxprecopy_75>("Nuvo_preloader_BarDisplay_sg_gfxprecopy_75");
    r.define<CoinReduce_SWC>("CoinReduce_SWC");
    r.define<mc_addCoin_60>("mc_addCoin_60");
});

std::string notificationText(double draw) {
    int k = std::clamp(static_cast<int>(std::floor(3 * draw)), 0, 2);
    return notificationTexts[static_cast<std::size_t>(k)];
}

} // namespace

SWCClass::SWCClass() : MovieClip("SWCClass") {}

SWCClass::~SWCClass() = default;

// --- start-up --------------------------------------------------------------------------------------

void SWCClass::initialize() {
    MovieClip::initialize();
    auto& run = rt::runtime();
    auto& app = run.application();
    // Class-wide values start afresh with each run.
    addedCoin = "10";
    isAdLoading = false;
    URLHandler::resetForRun();

    orvoIntro = child<rt::MovieClip>("orvoIntro");
    mc2 = child<rt::MovieClip>("mc2");
    bar = child<rt::MovieClip>("bar");
    Coins = child<rt::MovieClip>("Coins");

    soundController = std::make_shared<SoundController>();
    soundController->playSound(SoundController::SOUND_ORVO);

    addEventListener(rt::MouseEvent::CLICK, this, &SWCClass::onDown);
    addEventListener(rt::Event::ENTER_FRAME, this, &SWCClass::onEnter);

    if (rt::Analytics::isSupported()) {
        analytics = std::make_shared<rt::Analytics>(setting("analytics.account." + setting("platform", "android")));
        analytics->sendScreenView(setting("analytics.startScreen"));
    }

    // The orientation rule applies only on "ARM" devices, which this platform never reports.

    app.addEventListener(rt::Event::ACTIVATE, this, &SWCClass::handleActive);
    app.addEventListener(rt::Event::DEACTIVATE, this, &SWCClass::handleDeactive);
    app.addEventListener(GrownUpGate::ASK_FOR_HELP, this, &SWCClass::sayAskGrownUp);

    run.stage().scaleMode = "exactFit";
    checkOs();
    initLoader();
    initCoreMobileFeatures();
    versionNO = getAppVersion();

    gameData = std::make_shared<GameData_SWCClass>();
    gameData->initSharedObject();

    app.addEventListener(rt::KeyboardEvent::KEY_DOWN, this, &SWCClass::onBackPressed);
    if (Coins) Coins->visible = false;
}

void SWCClass::checkOs() {
    osType = setting("platform", "android");
    rt::runtime().stage().scaleMode = "exactFit";
}

void SWCClass::setOSDefinitions() {
    // "android" gives the Google Play portal.
    setPortal(osType == "ios" ? "APPS" : osType == "amz" ? "AZS" : "GP");
}

void SWCClass::setPortal(const std::string& portal) {
    if (loadedObject) loadedObject->setPortal(portal);
}

void SWCClass::onEnter(rt::Event&) {}

void SWCClass::handleActive(rt::Event&) {
    gameData->IsGameActive = true;
    rt::runtime().application().keepAwake = true;
    if (mobileApps) mobileApps->setVisibilityBannerAd();
    // Between the intro's end and the start tap the jingle's volume is left as it is.
    if (!(introEnded_ && !startTapped_)) soundController->setSoundVolume(80);
}

void SWCClass::handleDeactive(rt::Event&) {
    gameData->IsGameActive = false;
    if (mobileApps) mobileApps->toggleAdVisibility();
    soundController->setSoundVolume(0);
    // The player may not come back: what was copied so far is kept.
    gameData->flush();
}

void SWCClass::sayAskGrownUp(rt::Event&) {
    // Through the effects switch, and not over itself while a child keeps tapping.
    if (SOUND_OFF) return;
    auto line = soundController->soundEntry(SoundController::SOUND_ASK_GROWN_UP);
    if (line && line->_channel && line->_channel->playing()) return;
    soundController->playSound(SoundController::SOUND_ASK_GROWN_UP);
}

void SWCClass::removeIntroOrvo() {
    introEnded_ = true;
    if (orvoIntro && orvoIntro->parent() == this) removeChild(orvoIntro);
    orvoIntro.reset();
    if (mc2) mc2->gotoAndPlay(2);
    if (bar) bar->gotoAndPlay(2);
}

void SWCClass::removePreloaderCompletly() {
    startTapped_ = true;
    loadRequiredGame("Welcome");
    for (auto* clip : {&mc2, &bar}) {
        if (*clip && (*clip)->parent() == this) removeChild(*clip);
        clip->reset();
    }
}

// The first screen could not load: the start button comes back so the player can try again.
void SWCClass::restorePreloader() {
    auto& classes = rt::runtime().classes();
    if (!bar) {
        bar = classes.createAs<rt::MovieClip>("Preloader_Back_SWC");
        if (bar) {
            bar->setName("bar");
            addChildAt(bar, 0);
            bar->gotoAndStop(bar->totalFrames());
        }
    }
    if (!mc2) {
        mc2 = classes.createAs<rt::MovieClip>("QKG_Panpartygame_preloader_animationpre_72");
        if (mc2) {
            mc2->setName("mc2");
            addChildAt(mc2, bar ? 1 : 0);
            mc2->gotoAndStop(12);
            if (auto display = mc2->child<rt::MovieClip>("bar")) display->gotoAndStop(50);
        }
    }
    GameState = "preloader";
    startTapped_ = false;
}

// --- screen switching ----------------------------------------------------------------------------------

void SWCClass::loadRequiredGame(const std::string& screenName) {
    const auto screen = findScreen(screenName);
    // An unknown name must not take the screen in front down.
    if (!screen) {
        rt::Runtime::log("shell: no screen named '" + screenName + "'; the screen in front stays");
        return;
    }
    if (isLoaded && !loadedObject) {
        rt::Runtime::log("shell: '" + screenName + "' asked for while a module loads; ignored");
        return;
    }
    lastScreen = screenName;
    removeGame();
    addLoading();
    if (screen->classicLevel) gameData->currentLevel = screen->classicLevel;
    GameState = screen->state;
    loadSwf(screen->module, screen->module);
    prevGameState = GameState;
}

void SWCClass::loadSwf(const std::string& file, const std::string& mainClass) {
    classname = mainClass;
    if (isLoaded) return;
    isLoaded = true;
    myload(file);
}

void SWCClass::myload(const std::string& file) {
    requestedModule = file;
    // A module read before is read again at once; a first load completes on a later tick.
    rt::runtime().modules().load(file, *this, [this](const std::string& error) {
        if (error.empty())
            completeHandler();
        else
            ioErrorHandler(error);
    });
}

void SWCClass::completeHandler() {
    auto created = rt::runtime().classes().createAs<ScreenModule>(classname);
    if (!created) return ioErrorHandler("no screen class '" + classname + "'");
    loadedObject = created;
    heldModule = requestedModule;
    addChild(created);
    setOSDefinitions();
    removeLoading();
    created->Main();
    tellIfProgressNotKept(*created);
    if (!isFirstLoadingComplete) prepareAds();
    isFirstLoadingComplete = true;
    if (loadedObject == created) workingScreen = lastScreen;
    readAheadFrom(heldModule);
}

void SWCClass::ioErrorHandler(const std::string& error) {
    rt::Runtime::log("shell: cannot load the module of '" + lastScreen + "': " + error);
    removeLoading();
    isLoaded = false;
    if (recovering_) return;
    recovering_ = true;
    if (!workingScreen.empty())
        loadRequiredGame(workingScreen);
    else
        restorePreloader();
    recovering_ = false;
}

void SWCClass::removeGame() {
    if (auto module = loadedObject) {
        if (module->parent() == this) {
            module->clearGraphics();
            module->resetAll();
        }
        dropListenersOf(*module);
        if (module->parent() == this) removeChild(module);
        loadedObject.reset();
        rt::runtime().modules().unload(heldModule);
        heldModule.clear();
        lastRemoved = module;
        // Its own handler may be what asked for the switch: it goes at the next tick.
        rt::runtime().post(*this, [module] {});
    }
    isLoaded = false;
}

// Whatever the module forgot to take off, nothing of it may hear another event.
void SWCClass::dropListenersOf(rt::DisplayObject& module) {
    std::vector<rt::DisplayObject*> tree;
    collectTree(module, tree);
    auto& run = rt::runtime();
    std::vector<rt::EventDispatcher*> outside{&run.application(), &run.stage(), this};
    if (nativeServices) outside.push_back(nativeServices.get());
    for (auto* o : tree)
        for (auto* d : outside) d->removeListenersOf(ownerKey(o));
    for (auto* d : tree)
        if (d->hasEventListener(rt::Event::ENTER_FRAME))
            for (auto* o : tree) d->removeListenersOf(ownerKey(o));
}

void SWCClass::addLoading() {
    if (loading) return;
    loading = rt::runtime().classes().createAs<rt::MovieClip>("LoadingScreen");
    if (!loading) return;
    addChild(loading);
    loading->gotoAndStop(2);
    GameState = "loading";
}

void SWCClass::removeLoading() {
    if (!loading) return;
    loading->gotoAndStop(1);
    if (loading->parent() == this) removeChild(loading);
    loading.reset();
    GameState = "play";
}

// --- saving ----------------------------------------------------------------------------------------

void SWCClass::updateSharedObject() { gameData->updateSharedVariables(); }

// The game plays on when its progress cannot be kept, and each save tries again; the grown-up
// learns it on the next screen the child reaches, rather than when the progress is gone.
void SWCClass::tellIfProgressNotKept(rt::DisplayObjectContainer& screen, bool probeFolder) {
    const auto store = gameData ? gameData->store() : nullptr;
    if (store) store->flushRequested(); // what this step saved so far is told now, not on a later screen
    const std::string failure = store ? store->failure() : "";
    if (failure.empty()) toldStore_ = false; // saved again: a new failure is told anew
    std::string why;
    const std::string& folder = rt::runtime().options().dataDir;
    if (probeFolder && !toldFolder_ && !rt::LocalStore::folderTakesWrites(folder, why)) {
        toldFolder_ = toldStore_ = true;
        why = "the data folder " + folder + " cannot be written: " + why;
    } else if (!failure.empty() && !toldStore_) {
        toldStore_ = true;
        why = failure;
    } else {
        return tellIfProgressReset(screen);
    }
    rt::Runtime::log("progress cannot be saved: " + why);
    showNotice(screen, "CannotSave_SWC", "cannotSave");
}

// Progress that was damaged on disk and started again, in part or whole, is told once a run, on a
// screen that tells nothing else.
void SWCClass::tellIfProgressReset(rt::DisplayObjectContainer& screen) {
    const auto store = gameData ? gameData->store() : nullptr;
    if (toldReset_ || !store) return;
    std::string why = store->wasSetAside() ? "the store's file was damaged and set aside" : "";
    for (const auto& key : gameData->resetAtLoad()) why += (why.empty() ? "reset: " : ", ") + key;
    if (why.empty()) return;
    toldReset_ = true;
    rt::Runtime::log("saved progress was damaged: " + why);
    showNotice(screen, "ProgressReset_SWC", "progressReset");
}

void SWCClass::showNotice(rt::DisplayObjectContainer& screen, const std::string& symbol, const std::string& name) {
    auto notice = rt::runtime().classes().createAs<rt::MovieClip>(symbol);
    if (!notice) return;
    notice->setName(name);
    if (auto told = screen.getChildByName(name)) screen.removeChild(told);
    screen.addChild(notice);
}

void SWCClass::updatePemmyShoe() { gameData->updatePemmyShoe(); }

// --- pop-ups and the coin display -------------------------------------------------------------------

bool SWCClass::shows(const std::shared_ptr<rt::MovieClip>& popup) const { return popup && popup->parent() == this; }

void SWCClass::playClick() {
    if (!SOUND_OFF) soundController->playSound(SoundController::SOUND_CLICK);
}

void SWCClass::createBuy(const std::string& objectName) {
    if (Coins) Coins->visible = true;
    // One buy pop-up at a time: a second request turns it to the new object.
    if (!shows(buyPopup)) {
        buyPopup = rt::runtime().classes().createAs<rt::MovieClip>("BuyPopup");
        if (!buyPopup) return;
        prevGameState = GameState;
        GameState = "buyPopup";
        addChild(buyPopup);
        isBuyObjectScreen = true;
    }
    if (Coins) addChild(Coins);
    if (auto picture = buyPopup->child<rt::MovieClip>("buyObject")) picture->gotoAndStop(objectName);
    gameData->goingToUnlock = objectName;
    updateScore();
}

void SWCClass::buyObject() {
    // The price is taken at most once for each pop-up.
    if (coinReduce_SWC || !shows(buyPopup)) return;
    bool* unlocked = gameData->flag("isFree_" + gameData->goingToUnlock);
    int price = gameData->requiredAmt;
    if (!unlocked) {
        rt::Runtime::log("shell: nothing to buy called '" + gameData->goingToUnlock + "'");
        return;
    }
    if (price < 0 || price > gameData->TotalCoins) {
        rt::Runtime::log("shell: a price of " + std::to_string(price) + " is not covered by " +
                         std::to_string(gameData->TotalCoins) + " coins");
        return;
    }
    coinReduce_SWC = rt::runtime().classes().createAs<rt::MovieClip>("CoinReduce_SWC");
    if (coinReduce_SWC) {
        addChild(coinReduce_SWC);
        coinReduce_SWC->x = 404.75;
        coinReduce_SWC->y = 389.6;
    }
    if (!SOUND_OFF) soundController->playSound(SoundController::SOUND_COINSADDED);
    if (coinReduce_SWC) coinReduce_SWC->gotoAndPlay(2);
    *unlocked = true;
    gameData->TotalCoins -= price;
    playClick();
    updateScore();
    updateSharedObject();
}

void SWCClass::removeBuy() {
    if (!shows(buyPopup)) return;
    if (coinReduce_SWC && coinReduce_SWC->parent() == this) removeChild(coinReduce_SWC);
    coinReduce_SWC.reset();
    isBuyObjectScreen = false;
    removeChild(buyPopup);
    buyPopup.reset();
    if (auto module = loadedObject) {
        if (module->GameStateG == "game") GameState = "play";
        module->afterUnlockObject();
    }
    if (Coins) Coins->visible = false;
    soundController->stopSound(SoundController::SOUND_COINSADDED);
}

void SWCClass::createWatchVideo() {
    if (!shows(watchVideo)) {
        if ((watchVideo = rt::runtime().classes().createAs<rt::MovieClip>("WatchVideo"))) {
            prevGameState = GameState;
            GameState = "watchVideo";
            addChild(watchVideo);
            isOutOfCoinsScreen = true;
        }
    }
    updateScore();
}

void SWCClass::removeWatchVideo() {
    if (!shows(watchVideo)) return;
    removeChild(watchVideo);
    watchVideo.reset();
    isOutOfCoinsScreen = false;
    GameState = prevGameState;
}

void SWCClass::createVideoNotAvailable() {
    if (shows(videoNotAvailable)) return;
    videoNotAvailable = rt::runtime().classes().createAs<rt::MovieClip>("VideoNotAvailable");
    if (!videoNotAvailable) return;
    prevGameState = GameState;
    GameState = "videoNotAvailable";
    addChild(videoNotAvailable);
    gCntr = 0;
    if (gTimer) gTimer->stop();
    gTimer = std::make_shared<rt::Timer>(1000, 0);
    gTimer->addEventListener(rt::TimerEvent::TIMER, this, &SWCClass::onGTimer);
    gTimer->start();
}

void SWCClass::onGTimer(rt::TimerEvent&) {
    if (++gCntr < 2) return;
    gTimer->stop();
    gTimer->removeEventListener(rt::TimerEvent::TIMER, this, &SWCClass::onGTimer);
    removeVideoNotAvailable();
}

void SWCClass::removeVideoNotAvailable() {
    if (shows(videoNotAvailable)) removeChild(videoNotAvailable);
    videoNotAvailable.reset();
    GameState = prevGameState;
}

void SWCClass::updateScore() {
    if (!Coins) return;
    addChild(Coins);
    if (auto text = Coins->child<rt::TextField>("txtCoin")) text->text = std::to_string(gameData->TotalCoins);
}

void SWCClass::updateTextCoin() {
    if (!Coins || !Coins->visible) return;
    if (auto text = Coins->child<rt::TextField>("txtCoin")) text->text = std::to_string(gameData->TotalCoins);
}

// --- rewarded videos and interstitials -------------------------------------------------------------

void SWCClass::prepareAds() {
    if (mobileApps) return;
    mobileApps = rt::make<RewardsAA>();
    addChild(mobileApps);
}

bool SWCClass::isRewardAvailable() {
    if (!mobileApps || !isNetworkReachable) return false;
    return mobileApps->checkRewardVideoAvailable();
}

bool SWCClass::getFree() {
    prevGameState = GameState;
    GameState = "videoAd";
    isVideoCalled = true;
    if (isAdLoading) return false; // the pending request goes on and releases
    if (mobileApps) {
        isAdLoading = true;
        isAdComplete = false;
        // Only a video that showInterstitialVideo started is an interstitial.
        mobileApps->showingRewardVideoAsInterstitial = false;
        if (mobileApps->showRewardVideo()) return true;
    }
    // Nothing will ever end this request: release it as a video closed early.
    bool levelUp = LevelupAd;
    gameData->isObjVideoAd = false;
    LevelupAd = false;
    isVideoCalled = false;
    isAdLoading = false;
    GameState = prevGameState;
    if (auto module = loadedObject) module->unpauseGame();
    createVideoNotAvailable();
    if (levelUp) {
        showPopup();
        if (auto module = loadedObject) module->unlockLevelup();
    }
    return false;
}

void SWCClass::showVideoAd() {
    prevGameState = GameState;
    if (isRewardAvailable())
        getFree();
    else
        createVideoNotAvailable();
}

void SWCClass::showPopup() {
    if (!mobileApps) return;
    isAdComplete = false;
    mobileApps->showInterstitialVideo();
}

void SWCClass::callPause() {
    if (auto module = loadedObject) module->pauseGame();
}

std::string SWCClass::shownPopupWord(bool withModuleMenu) const {
    if (shows(buyPopup)) return "buyPopup";
    if (shows(watchVideo)) return "watchVideo";
    if (shows(exitScreen)) return "exitScreen";
    if (withModuleMenu && loadedObject && loadedObject->GameStateG == "menu") return "menu";
    return "";
}

void SWCClass::callUnPause() {
    if (!isAdComplete) {
        gameData->isObjVideoAd = false;
        LevelupAd = false;
    }
    isVideoCalled = false;
    gameData->IsGameActive = true;
    auto module = loadedObject;
    if (!module) {
        GameState = prevGameState;
    } else if (isAdLoading) {
        std::string shown = shownPopupWord(true);
        std::string atCall = GameState;
        prevGameState = atCall;
        if (atCall == "videoAd") GameState = shown.empty() ? "play" : shown;
        else if (!shown.empty()) GameState = shown;
    } else if (GameState != "videoAd") {
        // A pop-up still shown keeps its word, whichever network released last.
        std::string shown = shownPopupWord(false);
        GameState = shown.empty() ? "play" : shown;
    }
    isAdLoading = false;
    if (module) module->unpauseGame();
}

void SWCClass::takeFree() {
    callUnPause();
    isVideoCalled = false;
    if (loadedObject) showCoinsCollected();
    updateSharedObject();
}

void SWCClass::showCoinsCollected() {
    auto module = loadedObject;
    auto text = Coins ? Coins->child<rt::TextField>("txtCoin") : nullptr;
    if (!gameData->isObjVideoAd && !LevelupAd) {
        gameData->addCoins(gameData->PrmGo1Price);
        addedCoin = std::to_string(gameData->PrmGo1Price);
        if (Coins && Coins->visible) {
            if (text) text->text = std::to_string(gameData->TotalCoins);
            if (!SOUND_OFF) soundController->playSound(SoundController::SOUND_COINSADDED);
            if (auto plus = Coins->child<rt::MovieClip>("coinAdd1")) plus->gotoAndPlay(2);
        }
    }
    if (text) text->text = std::to_string(gameData->TotalCoins);
    updateSharedObject();
    if (!module) return;
    if (LevelupAd)
        module->unlockLevelup();
    else
        module->afterWatchAd();
}

// --- notification, analytics, version -------------------------------------------------------------

void SWCClass::initCoreMobileFeatures() {
    if (!rt::NativeServices::isSupported()) return;
    nativeServices = rt::NativeServices::create();
    nativeServices->addEventListener(rt::NativeServices::NETWORK_CHANGED, this, &SWCClass::onNetworkChanged);
    scheduleRepeatingNotification();
    nativeServices->addEventListener(rt::NativeServices::NOTIFICATION_RECEIVED, this, &SWCClass::onNotification);
    nativeServices->addEventListener(rt::NativeServices::RESUMED_FROM_NOTIFICATION, this, &SWCClass::onNotification);
}

void SWCClass::scheduleRepeatingNotification() {
    std::string text = notificationText(rt::runtime().random());
    nativeServices->scheduleRepeatingNotification(REPEATING_NOTIFICATION_ID, rt::NativeServices::timeFromNow(86400),
                                                  86400, setting("product.title"), text);
}

void SWCClass::cancelRepeatingNotification() {
    if (nativeServices) nativeServices->cancelNotification(REPEATING_NOTIFICATION_ID);
}

void SWCClass::onNotification(rt::Event&) {}

void SWCClass::onNetworkChanged(rt::NetworkChangedEvent& e) { isNetworkReachable = e.reachable; }

void SWCClass::trackScreen(const std::string& screenName) {
    if (rt::Analytics::isSupported() && analytics) analytics->sendScreenView(setting("analytics.screenPrefix") + screenName);
}

std::string SWCClass::getAppVersion() {
    std::string v = rt::runtime().application().version();
    return v.size() > 4 ? v.substr(0, v.size() - 4) : std::string();
}

// --- back key, exit and taps ------------------------------------------------------------------------

void SWCClass::onBackPressed(rt::KeyboardEvent& e) {
    // Taken already by what stands above the game (the grown-up gate closing).
    if (e.keyCode != rt::KeyboardEvent::BACK || e.isDefaultPrevented()) return;
    e.preventDefault();
    if (GameState == "loading" && loading) return;
    if (GameState == "buyPopup" && shows(buyPopup)) return removeBuy();
    if (GameState == "watchVideo" && shows(watchVideo)) return removeWatchVideo();
    if (GameState == "play") {
        if (auto module = loadedObject) module->onBackPressed_Game();
        return;
    }
    if (GameState == "menu" || GameState == "preloader") closeGame();
}

void SWCClass::closeGame(bool force) {
    if (force)
        leaveNow();
    else
        showModalExitQuestionDialog();
}

void SWCClass::showModalExitQuestionDialog() {
    if (GameState == "preloader") {
        if (!nativeServices) {
            rt::Runtime::log("shell: no native dialog on this device; the back key does nothing");
            return;
        }
        nativeServices->addEventListener(rt::NativeServices::DIALOG_ANSWER, this, &SWCClass::onDialogAnswer);
        nativeServices->showDialog("Do you really want to exit?", "Yes or no?", "YES!", "NO!");
        return;
    }
    if (exitScreen) return;
    exitScreen = rt::runtime().classes().createAs<rt::MovieClip>("ExitScreen");
    if (!exitScreen) return;
    addChild(exitScreen);
    GameState = "exitScreen";
}

void SWCClass::onDialogAnswer(rt::DialogEvent& e) {
    if (e.label == "YES!") closeGame(true);
}

void SWCClass::removeExitScreen() {
    if (!shows(exitScreen)) return;
    showPopup();
    removeChild(exitScreen);
    exitScreen.reset();
    GameState = "menu";
}

void SWCClass::leaveNow() {
    if (mobileApps) mobileApps->destroyAd();
    // Copies that were never forced are kept as well.
    gameData->flush();
    rt::runtime().application().exit();
}

bool SWCClass::inShellDisplay(const rt::DisplayObject* target) const {
    for (const auto* own : {&buyPopup, &watchVideo, &exitScreen, &Coins})
        if (shows(*own) && (*own)->contains(target)) return true;
    return false;
}

void SWCClass::onDown(rt::MouseEvent& e) {
    auto* target = e.targetObject();
    // Controls of the module in front are the module's, whatever their names.
    if (!target || !inShellDisplay(target)) return;
    const std::string& name = target->name();
    if (name == "btnYes") {
        playClick();
        removeGame();
        leaveNow();
    } else if (name == "btnNo") {
        removeExitScreen();
        playClick();
    } else if (name == "btnWatchVideo") {
        removeWatchVideo();
        if (isRewardAvailable())
            getFree();
        else
            createVideoNotAvailable();
        playClick();
    } else if (name == "btnWatchVideoClose") {
        removeWatchVideo();
        playClick();
    } else if (name == "btnBuyObject") {
        buyObject();
    } else if (name == "btnBuyClose") {
        removeBuy();
        playClick();
    } else if (name == "BtnGetFree1") {
        showVideoAd();
        playClick();
    }
}
