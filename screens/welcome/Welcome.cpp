#include "screens/welcome/Welcome.hpp"

#include "runtime/Event.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Sound.hpp"
#include "screens/welcome/Step_Welcome.hpp"
#include "screens/welcome/SubScreens_Welcome.hpp"
#include "shell/SWCClass.hpp"

using SC = SoundController_Welcome;

std::shared_ptr<SoundController_Welcome> Welcome::soundController;
std::string Welcome::GameState = "menu";
bool Welcome::musicOff = false;
bool Welcome::soundOff = false;
bool Welcome::isBoxOpen1 = false;

void Welcome::resetForRun() {
    soundController.reset();
    GameState = "menu";
    musicOff = soundOff = isBoxOpen1 = false;
}

Welcome::Welcome() : ScreenModule("Welcome") {
    addFrameScript(1, [this] { stop(); });
}

Welcome::~Welcome() = default;

Welcome* Welcome::above(const rt::DisplayObject& screen) { return dynamic_cast<Welcome*>(screen.parent()); }

widgets::WidgetModule Welcome::widgetModule(const rt::DisplayObject& screen) {
    const rt::DisplayObject* s = &screen;
    widgets::WidgetModule m;
    m.musicOff = &musicOff;
    m.soundOff = &soundOff;
    m.sounds = [] { return static_cast<SoundController*>(soundController.get()); };
    m.clickSound = SC::SOUND_CLICK;
    m.setMusicF = [s](bool off) {
        if (auto* main = above(*s)) main->setMusicF(off);
    };
    m.setSoundF = [s](bool off) {
        if (auto* main = above(*s)) main->setSoundF(off);
    };
    // Home on the title menu loads the title screen afresh.
    m.home = [s] {
        if (auto* main = above(*s))
            if (auto* shell = main->shell()) shell->loadRequiredGame("Welcome");
    };
    return m;
}

// ---- start ----------------------------------------------------------------------------------------

void Welcome::Main() {
    soundController = std::make_shared<SoundController_Welcome>();
    addEventListener(rt::Event::ENTER_FRAME, this, &Welcome::onEnterFrame);
    auto& app = rt::runtime().application();
    app.addEventListener(rt::Event::ACTIVATE, this, &Welcome::onActivate);
    app.addEventListener(rt::Event::DEACTIVATE, this, &Welcome::onDeactivate);
    initSharedObject();
    initialise();
}

void Welcome::initSharedObject() {
    auto* s = shell();
    if (!s || !s->gameData) return;
    soundOff = s->SOUND_OFF;
    musicOff = s->MUSIC_OFF;
    isBoxOpen1 = s->gameData->isBoxOpen1;
}

void Welcome::initialise() {
    if (!isOnStage()) return;
    auto& stage = rt::runtime().stage();
    stage.focus = weak_from_this();
    stage.stageFocusRect = false;
    auto* s = shell();
    if (s && s->gameData && s->gameData->IsGameActive)
        setVolumes(musicOff ? 0 : 90, soundOff ? 0 : 80);
    else
        setVolumes(0, 0);
    createWelcome();
    if (s) s->isOutOfCoinsScreen = s->isBuyObjectScreen = s->isVideoCalled = false;
}

void Welcome::setVolumes(int music, int sound) {
    if (!soundController) return;
    soundController->setMusicVolume(music);
    soundController->setSoundVolume(sound);
}

void Welcome::restoreVolumes() { setVolumes(musicOff ? 0 : 90, soundOff ? 0 : 80); }

void Welcome::setShellState(const char* state) {
    if (auto* s = shell()) s->GameState = state;
}

// ---- screens ----------------------------------------------------------------------------------------

void Welcome::dropSubScreen(std::shared_ptr<rt::MovieClip> screen) {
    if (soundController) {
        soundController->stopCurrentSound();
        soundController->stopAllSoundEffects();
    }
    if (auto* back = dynamic_cast<BackScreen_Welcome*>(screen.get())) back->removeListeners();
    removeChild(screen.get());
}

void Welcome::createWelcome() {
    GameState = "menu";
    setShellState("menu");
    if (instruction) {
        dropSubScreen(instruction);
        instruction.reset();
    } else if (creditScreen) {
        dropSubScreen(creditScreen);
        creditScreen.reset();
    }
    if (!welcome) welcome = rt::make<Step_Welcome>();
    welcome->init();
    if (soundController) soundController->stopAllSoundEffects();
    if (welcome->parent() != this) addChildAt(welcome, 0);
    // On the title menu the folder itself is tried: a first start has saved nothing yet.
    if (auto* s = shell()) s->tellIfProgressNotKept(*welcome, true);
    // The title music runs on unbroken between the menu and its sub-screens.
    if (soundController) soundController->playMusic(SC::MUSIC_WELCOME);
}

template <class T> static void openSubScreen(Welcome& main, std::shared_ptr<T>& slot) {
    if (!slot) slot = rt::make<T>();
    slot->init();
    if (Welcome::soundController) Welcome::soundController->stopAllSoundEffects();
    if (main.welcome) {
        main.removeChild(main.welcome.get());
        main.welcome.reset();
    }
    if (slot->parent() != &main) main.addChildAt(slot, 0);
}

void Welcome::createInstruction() {
    GameState = "instruction";
    setShellState("play");
    openSubScreen(*this, instruction);
}

void Welcome::createCreditScreen() {
    GameState = "credit";
    setShellState("play");
    openSubScreen(*this, creditScreen);
}

void Welcome::createRateUs() {
    GameState = "rateus";
    setShellState("play");
    if (!rateUs) rateUs = rt::make<RateUs_Welcome>();
    rateUs->init();
    if (soundController) soundController->stopAllSoundEffects();
    addChild(rateUs);
}

void Welcome::removeRateUs() {
    GameState = "menu";
    setShellState("menu");
    if (!rateUs) return;
    rateUs->remove();
    removeChild(rateUs.get());
    rateUs.reset();
}

void Welcome::showPopup() {
    if (auto* s = shell()) s->showPopup();
}

void Welcome::createScreen(const std::string& screenName) {
    auto* s = shell();
    if (!s) return;
    auto keep = shared_from_this(); // the shell drops this main class on the way
    if (screenName == "Welcome") s->GameState = "menu";
    if (welcome) welcome->remove();
    if (instruction) instruction->removeListeners();
    if (creditScreen) creditScreen->removeListeners();
    if (rateUs) rateUs->remove();
    s->SOUND_OFF = soundOff;
    s->MUSIC_OFF = musicOff;
    if (soundController) {
        soundController->stopMusic(SC::MUSIC_WELCOME);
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

void Welcome::clearGraphics() {
    std::shared_ptr<rt::MovieClip> shown;
    if (instruction) shown = instruction;
    else if (creditScreen) shown = creditScreen;
    else if (welcome) shown = welcome;
    if (!shown) return;
    if (soundController) {
        soundController->stopCurrentSound();
        soundController->stopCurrentMusic();
        soundController->stopAllSoundEffects();
    }
    if (auto* back = dynamic_cast<BackScreen_Welcome*>(shown.get())) back->removeListeners();
    if (shown == welcome) welcome->remove();
    removeChild(shown.get());
    rt::stopAllSounds();
    if (shown == instruction) instruction.reset();
    else if (shown == creditScreen) creditScreen.reset();
    else welcome.reset();
}

void Welcome::removeMainListeners() {
    if (soundController) {
        soundController->stopCurrentSound();
        soundController->stopAllSoundEffects();
        soundController->stopCurrentMusic();
        soundController->stopAllMusics();
    }
    removeEventListener(rt::Event::ENTER_FRAME, this, &Welcome::onEnterFrame);
    auto& app = rt::runtime().application();
    app.removeEventListener(rt::Event::ACTIVATE, this, &Welcome::onActivate);
    app.removeEventListener(rt::Event::DEACTIVATE, this, &Welcome::onDeactivate);
}

void Welcome::resetAll() {
    musicOff = soundOff = false;
    if (soundController) soundController->stopMusic(SC::MUSIC_WELCOME);
}

// ---- shell calls --------------------------------------------------------------------------------------

void Welcome::onBackPressed_Game() {
    if (GameState == "menu") {
        if (auto* s = shell()) s->closeGame();
    } else if (GameState == "rateus") {
        removeRateUs();
    } else if (GameState == "instruction" || GameState == "credit") {
        createWelcome();
    }
}

void Welcome::pauseGame() { setVolumes(0, 0); }

void Welcome::unpauseGame() {
    auto* s = shell();
    if (s && s->gameData && s->gameData->IsGameActive) restoreVolumes();
}

void Welcome::onActivate(rt::Event&) {
    rt::runtime().application().keepAwake = true;
    auto* s = shell();
    if (s && s->isVideoCalled)
        setVolumes(0, 0);
    else
        restoreVolumes();
}

void Welcome::onDeactivate(rt::Event&) {
    auto* s = shell();
    if (s && s->isVideoCalled)
        setVolumes(0, 0);
    else
        pauseGame();
}

void Welcome::onEnterFrame(rt::Event&) { GameStateG = GameState; }

void Welcome::updateSharedObject() {
    auto* s = shell();
    if (!s || !s->gameData) return;
    s->gameData->isBoxOpen1 = isBoxOpen1;
    s->updateSharedObject();
}

void Welcome::setMusicF(bool boo1) {
    if (auto* s = shell()) s->MUSIC_OFF = boo1;
}

void Welcome::setSoundF(bool boo2) {
    if (auto* s = shell()) s->SOUND_OFF = boo2;
}
