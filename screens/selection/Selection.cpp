#include "screens/selection/Selection.hpp"

#include "runtime/Event.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Sound.hpp"
#include "screens/selection/BonusScreen.hpp"
#include "screens/selection/SpinWheelScreen_Selection.hpp"
#include "screens/selection/Step_Selection.hpp"
#include "shell/SWCClass.hpp"

using SC = SoundController_Selection;

std::shared_ptr<SoundController_Selection> Selection::soundController;
std::string Selection::GameState = "menu";
bool Selection::Paused = false;
bool Selection::musicOff = false;
bool Selection::soundOff = false;
std::string Selection::addedCoin = "10";
std::vector<int> Selection::priceArray;
int Selection::bonusPoint = 0;
int Selection::SpinReduceCoins = 0;
bool Selection::isBoxOpen = false;
std::string Selection::recentlyPlayedLevel;
bool Selection::clickOnSpin = true;
bool Selection::isSpinTimerStarted = false;
double Selection::start_Time1 = GameData_SWCClass::NaN;
double Selection::end_Time1 = GameData_SWCClass::NaN;
int Selection::FreeSpinCnt = 1;
bool Selection::isSpinTimerStarted2 = false;
double Selection::start_Time2 = GameData_SWCClass::NaN;
double Selection::end_Time2 = GameData_SWCClass::NaN;
int Selection::VideoSpinCnt = 0;

void Selection::resetForRun() {
    soundController.reset();
    GameState = "menu";
    Paused = musicOff = soundOff = false;
    addedCoin = "10";
    priceArray.clear();
    bonusPoint = SpinReduceCoins = 0;
    isBoxOpen = false;
    recentlyPlayedLevel.clear();
    clickOnSpin = true;
    isSpinTimerStarted = isSpinTimerStarted2 = false;
    start_Time1 = end_Time1 = start_Time2 = end_Time2 = GameData_SWCClass::NaN;
    FreeSpinCnt = 1;
    VideoSpinCnt = 0;
}

Selection::Selection() : ScreenModule("Selection") {
    addFrameScript(1, [this] { stop(); });
}

Selection::~Selection() = default;

GameData_SWCClass* Selection::record() const {
    auto* s = shell();
    return s ? s->gameData.get() : nullptr;
}

Selection* Selection::above(const rt::DisplayObject& screen) { return dynamic_cast<Selection*>(screen.parent()); }

widgets::WidgetModule Selection::widgetModule(const rt::DisplayObject& screen, const std::string& homeTarget) {
    const rt::DisplayObject* s = &screen;
    widgets::WidgetModule m;
    m.musicOff = &musicOff;
    m.soundOff = &soundOff;
    m.addedCoin = &addedCoin;
    m.sounds = [] { return static_cast<SoundController*>(soundController.get()); };
    m.clickSound = SC::SOUND_CLICK;
    m.coinsAddedSound = SC::SOUND_COINSADDED;
    m.setMusicF = [s](bool off) {
        if (auto* main = above(*s)) main->setMusicF(off);
    };
    m.setSoundF = [s](bool off) {
        if (auto* main = above(*s)) main->setSoundF(off);
    };
    m.home = [s, homeTarget] {
        if (auto* main = above(*s)) main->createScreen(homeTarget);
    };
    return m;
}

// ---- start ----------------------------------------------------------------------------------------

void Selection::Main() {
    soundController = std::make_shared<SoundController_Selection>();
    addEventListener(rt::Event::ENTER_FRAME, this, &Selection::onEnterFrame);
    auto& app = rt::runtime().application();
    app.addEventListener(rt::Event::ACTIVATE, this, &Selection::onActivate);
    app.addEventListener(rt::Event::DEACTIVATE, this, &Selection::onDeactivate);
    initSharedObject();
    initialise();
}

void Selection::initSharedObject() {
    auto* s = shell();
    if (!s || !s->gameData) return;
    soundOff = s->SOUND_OFF;
    musicOff = s->MUSIC_OFF;
    const auto& g = *s->gameData;
    priceArray = g.LevelPriceArray;
    isBoxOpen = g.isBoxOpen;
    SpinReduceCoins = g.SpinCoins;
    bonusPoint = g.BonusPoints;
    recentlyPlayedLevel = g.recentlyPlayedLevel;
    isSpinTimerStarted = g.Spin_Timer_Started1;
    start_Time1 = g.Free_Spin_Start;
    end_Time1 = g.Free_Spin_End;
    FreeSpinCnt = g.Free_Spin_Count;
    isSpinTimerStarted2 = g.Spin_Timer_Started2;
    start_Time2 = g.Video_Spin_Start;
    end_Time2 = g.Video_Spin_End;
    VideoSpinCnt = g.Video_Spin_Count;
}

void Selection::initialise() {
    if (!isOnStage()) return;
    auto& stage = rt::runtime().stage();
    stage.focus = weak_from_this();
    stage.stageFocusRect = false;
    auto* g = record();
    if (g && g->IsGameActive)
        setVolumes(musicOff ? 0 : 90, soundOff ? 0 : 80);
    else
        setVolumes(0, 0);
    decideSound();
    if (g && !g->isGotBonus)
        createBonusScreen();
    else
        startLevel();
    Paused = false;
    if (auto* s = shell()) s->isOutOfCoinsScreen = s->isBuyObjectScreen = s->isVideoCalled = false;
}

void Selection::setVolumes(int music, int sound) {
    if (!soundController) return;
    soundController->setMusicVolume(music);
    soundController->setSoundVolume(sound);
}

void Selection::decideSound() {
    if (soundController) soundController->playMusic(SC::MUSIC_INGAME1);
}

// ---- screens ----------------------------------------------------------------------------------------

template <class T> void Selection::show(std::shared_ptr<T>& slot, const char* state) {
    GameState = state;
    clearGraphics();
    slot = rt::make<T>();
    addChildAt(slot, 0);
    slot->init();
    // Over every screen of the map: what the wheel or the map could not save shows on the next one.
    if (auto* s = shell()) s->tellIfProgressNotKept(*this);
}

void Selection::createBonusScreen() { show(bonus, "bonus"); }
void Selection::createSpinWheel() { show(spinWheel, "spin"); }

void Selection::startLevel() {
    show(step, "selection");
    decideSound();
}

void Selection::clearGraphics() {
    auto drop = [this](auto& screen) {
        if (!screen) return;
        if (soundController) {
            soundController->stopCurrentSound();
            soundController->stopAllSoundEffects();
        }
        screen->removeListeners();
        removeChild(screen.get());
        screen.reset();
    };
    drop(step);
    drop(bonus);
    drop(spinWheel);
}

void Selection::createScreen(const std::string& screenName) {
    auto* s = shell();
    if (!s) return;
    auto keep = shared_from_this(); // the shell drops this main class on the way
    if (screenName == "Welcome") s->GameState = "menu";
    if (step) step->removeListeners();
    if (bonus) bonus->removeListeners();
    if (spinWheel) spinWheel->removeListeners();
    s->SOUND_OFF = soundOff;
    s->MUSIC_OFF = musicOff;
    if (soundController) {
        soundController->stopCurrentSound();
        soundController->stopCurrentMusic();
        soundController->stopAllSoundEffects();
        soundController->stopAllMusics();
    }
    rt::stopAllSounds();
    clearGraphics();
    removeMainListeners();
    s->loadRequiredGame(screenName);
}

void Selection::removeMainListeners() {
    removeEventListener(rt::Event::ENTER_FRAME, this, &Selection::onEnterFrame);
    auto& app = rt::runtime().application();
    app.removeEventListener(rt::Event::ACTIVATE, this, &Selection::onActivate);
    app.removeEventListener(rt::Event::DEACTIVATE, this, &Selection::onDeactivate);
}

void Selection::resetAll() {
    Paused = musicOff = soundOff = false;
    if (soundController) soundController->stopMusic(SC::MUSIC_INGAME1);
}

// ---- shell calls ----------------------------------------------------------------------------------

void Selection::onBackPressed_Game() {
    if (GameState == "selection") {
        createScreen("Welcome");
    } else if (GameState == "bonus") {
        if (auto* g = record(); g && !g->isGotBonus) {
            g->isGotBonus = true;
            g->addCoins(bonusPoint);
            saveRecordNow();
        }
        createSpinWheel();
    }
}

void Selection::afterWatchAd() {
    // A plain video paid the video price, whichever control asked for it: the "+" says so.
    if (auto* g = record(); g && !g->isObjVideoAd) addedCoin = std::to_string(g->PrmGo1Price);
    if (bonus) bonus->addCoins();
    else if (spinWheel) spinWheel->addCoins();
    else if (step) step->addCoins();
}

void Selection::pauseGame() {
    auto* s = shell();
    if (!s || !(s->isBuyObjectScreen || s->isOutOfCoinsScreen || s->isVideoCalled)) Paused = true;
    setVolumes(0, 0);
}

void Selection::unpauseGame() {
    Paused = false;
    setVolumes(musicOff ? 0 : 100, soundOff ? 0 : 100);
}

void Selection::onActivate(rt::Event&) {
    rt::runtime().application().keepAwake = true;
    auto* s = shell();
    if (s && s->isVideoCalled)
        setVolumes(0, 0);
    else
        setVolumes(musicOff ? 0 : 90, soundOff ? 0 : 80);
}

void Selection::onDeactivate(rt::Event&) {
    auto* s = shell();
    if (s && s->isVideoCalled)
        setVolumes(0, 0);
    else
        pauseGame();
}

void Selection::onEnterFrame(rt::Event&) { GameStateG = GameState; }

// ---- saving -----------------------------------------------------------------------------------------

void Selection::copySpinStateIntoRecord() {
    auto* g = record();
    if (!g) return;
    g->Spin_Timer_Started1 = isSpinTimerStarted;
    g->Free_Spin_Start = start_Time1;
    g->Free_Spin_End = end_Time1;
    g->Free_Spin_Count = FreeSpinCnt;
    g->Spin_Timer_Started2 = isSpinTimerStarted2;
    g->Video_Spin_Start = start_Time2;
    g->Video_Spin_End = end_Time2;
    g->Video_Spin_Count = VideoSpinCnt;
    g->isBoxOpen = isBoxOpen;
}

void Selection::updateSharedObject() {
    auto* s = shell();
    if (!s || !s->gameData) return;
    copySpinStateIntoRecord();
    s->updateSharedObject();
}

void Selection::saveRecordNow() {
    auto* g = record();
    if (!g) return;
    copySpinStateIntoRecord();
    g->updateSharedObject();
}

void Selection::setMusicF(bool boo1) {
    if (auto* s = shell()) s->MUSIC_OFF = boo1;
}

void Selection::setSoundF(bool boo2) {
    if (auto* s = shell()) s->SOUND_OFF = boo2;
}
