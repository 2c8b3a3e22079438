/*
 * Runs one story level over a start card, a list of scenes, a reward screen and a pause screen,
 * which come and go as children of the module. Main builds the sound controller and the pause
 * screen, hooks the application events, copies saved values into the statics and shows the start
 * card. Levels then move on with clearGraphics and playTransition, and createLevelup swaps the
 * scene for the reward. GameState names the piece in front and steers the back key. createScreen
 * leaves the level: it silences, clears and unhooks before the shell loads the next screen.
 */
#include "levels/frame/StoryMain.hpp"

#include "levels/frame/PauseScreen.hpp"
#include "levels/frame/RewardScreen.hpp"
#include "levels/frame/StoryScene.hpp"
#include "links/GrownUpGate.hpp"
#include "links/URLHandler.hpp"
#include "runtime/Event.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Sound.hpp"
#include "runtime/Stage.hpp"
#include "shell/SWCClass.hpp"
#include "shell/SoundController.hpp"

// A module that the catalogue doesn't know gets the default config; fields not copied from the row
// keep their defaults too.
MainConfig storyConfig(const std::string& module) {
    MainConfig c;
    const LevelRow* row = catalogue::byModule(module);
    if (!row) return c;
    c.level = row->level;
    c.startCardClass = row->startCard;
    c.pauseScreenClass = row->pauseScreen;
    c.rewardClass = row->rewardScreen;
    c.sceneClasses = row->scenes;
    return c;
}

StoryMain::StoryMain(StoryStatics& statics, MainConfig config)
    : ScreenModule(statics.screenName), statics_(statics), config_(std::move(config)) {
    // One empty slot for each scene class. playTransition uses the same index for both lists, so
    // their lengths must agree.
    scenes_.resize(config_.sceneClasses.size());
    URLHandler handler;
    URLHandler::setPortal("GP");
    stop();
}

StoryMain::~StoryMain() = default;

SoundController* StoryMain::sound() const { return statics_.soundController.get(); }

// Null without a shell or without a record, so callers test the result.
GameData_SWCClass* StoryMain::gameData() const {
    auto* s = shell();
    return s ? s->gameData.get() : nullptr;
}

// An index out of range and a scene not built yet both give null.
std::shared_ptr<StoryScreen> StoryMain::scene(std::size_t index) const {
    return index < scenes_.size() ? scenes_[index] : nullptr;
}

// Only a direct child counts as shown; a piece that is built but detached, or null, does not.
bool StoryMain::shows(const std::shared_ptr<StoryScreen>& piece) const { return piece && piece->parent() == this; }

int StoryMain::musicVolume() const { return config_.bgVolume ? statics_.BGVolume : 90; }

void StoryMain::setPortal(const std::string& portal) { URLHandler::setPortal(portal); }

// ---- entry ---------------------------------------------------------------------------------------

void StoryMain::Main() {
    // Made first, because initialise ends up playing music through it.
    statics_.soundController = makeSoundController();
    pauseScreen = rt::runtime().classes().createAs<PauseScreen>(config_.pauseScreenClass);
    addEventListener(rt::Event::ENTER_FRAME, this, &StoryMain::onEnterFrame);
    auto& app = rt::runtime().application();
    app.addEventListener(rt::Event::ACTIVATE, this, &StoryMain::handleActive);
    app.addEventListener(rt::Event::DEACTIVATE, this, &StoryMain::handleDeactive);
    app.addEventListener(GrownUpGate::SHOWN, this, &StoryMain::handleGate);
    app.addEventListener(GrownUpGate::CLOSED, this, &StoryMain::handleGate);
    // The gate may already be up when the level opens, with its event long past. Reading it here
    // keeps restoreVolumes silent from the start.
    statics_.heldByGate = GrownUpGate::shown() != nullptr;
    if (statics_.heldByGate) behindTheGate_.hold(*this, {});
    initSharedObject();
    initialise();
}

void StoryMain::onEnterFrame(rt::Event&) {
    GameStateG = statics_.GameState;
    if (statics_.heldByGate) behindTheGate_.keepHolding(*this);
}

void StoryMain::initSharedObject() {
    auto* s = shell();
    if (!s || !s->gameData) return;
    statics_.soundOff = s->SOUND_OFF;
    statics_.musicOff = s->MUSIC_OFF;
    auto& record = *s->gameData;
    // The config's field is read first; the level record may then replace it, unless the catalogue
    // row holds a negative reward.
    if (config_.levelupReward) statics_.LevelupReward = record.*config_.levelupReward;
    const LevelRow* row = catalogue::level(config_.level);
    if (const auto* l = record.level(config_.level); row && l) {
        if (row->levelupReward >= 0) statics_.LevelupReward = l->levelupReward;
        if (row->taskupReward >= 0) statics_.TaskupReward = l->taskupReward;
    }
    if (config_.readsShoe) statics_.selPemmyShoe = shownShoe(record.Selected_Pemmy_Shoe);
}

std::string StoryMain::shownShoe(const std::string& saved) {
    // The store may hold anything (an old build, a damaged file): only the six shoes that exist
    // are shown, and everything else shows the first.
    static const char* const shoes[] = {"pemmyshoe1", "pemmyshoe2", "pemmyshoe3",
                                        "pemmyshoe4", "pemmyshoe5", "pemmyshoe6"};
    // For example, "pemmyshoe4" comes back unchanged, while "pemmyshoe7" matches nothing and gives
    // "pemmyshoe1".
    for (const char* shoe : shoes)
        if (saved == shoe) return saved;
    return "pemmyshoe1";
}

void StoryMain::initialise() {
    // Off the stage no start card is made and no flag is reset.
    if (!isOnStage()) return;
    rt::runtime().stage().focus = weak_from_this();
    rt::runtime().stage().stageFocusRect = false;
    if (auto* record = gameData()) {
        if (record->IsGameActive) restoreVolumes();
        else silence();
    }
    createTutorial();
    statics_.Paused = false;
    if (auto* s = shell()) {
        // pauseGame puts up no pause screen while one of these three is set, so one left over
        // would keep this level from pausing.
        s->isOutOfCoinsScreen = false;
        s->isBuyObjectScreen = false;
        s->isVideoCalled = false;
    }
}

void StoryMain::createTutorial() {
    statics_.GameState = "play";
    // A card still held is used again and only gets init once more.
    if (!tutorial) tutorial = rt::runtime().classes().createAs<StoryScreen>(config_.startCardClass);
    if (tutorial) {
        addChildAt(tutorial, 0);
        tutorial->init();
    }
    resetChoices();
    if (auto* s = sound()) s->playMusic(statics_.ids.MUSIC_INGAME1);
}

void StoryMain::restoreVolumes() {
    auto* s = sound();
    if (!s) return;
    // The gate outranks both switches. Without it, and with bgVolume false, music gets 90 and
    // sounds 80; turning sounds off gives 90 and 0.
    if (statics_.heldByGate) return silence();
    s->setMusicVolume(statics_.musicOff ? 0 : musicVolume());
    s->setSoundVolume(statics_.soundOff ? 0 : 80);
}

// Only the volumes drop and nothing is stopped, so restoreVolumes makes whatever still plays
// audible again.
void StoryMain::silence() {
    if (auto* s = sound()) {
        s->setMusicVolume(0);
        s->setSoundVolume(0);
    }
}

// ---- pieces --------------------------------------------------------------------------------------

std::shared_ptr<StoryScreen> StoryMain::playTransition(std::size_t index) {
    // A bad index, or a class that can't be made, gives null and adds nothing.
    if (index >= scenes_.size()) return nullptr;
    if (!scenes_[index]) scenes_[index] = rt::runtime().classes().createAs<StoryScreen>(config_.sceneClasses[index]);
    auto piece = scenes_[index];
    if (!piece) return nullptr;
    // Child 0 lies at the bottom, so the scene stays behind pieces added on top, such as the pause
    // screen.
    addChildAt(piece, 0);
    piece->init();
    return piece;
}

void StoryMain::clearScene(std::size_t index, bool stopAllMusic) {
    auto piece = scene(index);
    // An empty slot returns before any sound is touched, so clearing a level that has no scene yet
    // leaves the music playing.
    if (!piece) return;
    if (auto* s = sound()) {
        s->stopCurrentSound();
        s->stopCurrentMusic();
        s->stopAllSoundEffects();
        if (stopAllMusic) s->stopAllMusics();
    }
    // Done for a detached scene as well, since it may still have listeners when its slot is
    // emptied.
    piece->removeListeners();
    if (piece->parent() == this) removeChild(piece);
    rt::stopAllSounds();
    scenes_[index].reset();
}

void StoryMain::clearReward() {
    auto screen = stepLevelUp;
    if (!screen || screen->parent() != this) return;
    auto* s = sound();
    if (s) {
        s->stopCurrentSound();
        s->stopAllSoundEffects();
    }
    // The task-up form lets the music run on; any other form stops music and all remaining sounds.
    if (!screen->taskUpForm()) {
        if (s) {
            s->stopCurrentMusic();
            s->stopAllMusics();
        }
        rt::stopAllSounds();
    }
    screen->remove();
    removeChild(screen);
    stepLevelUp.reset();
    // A level-up video asked for by this screen pays nothing any more once the screen is gone.
    if (auto* sh = shell()) sh->LevelupAd = false;
}

// The card's own remove isn't called here: StartCard calls it on Start, and createScreen does so
// when the config asks for it.
void StoryMain::clearTutorial() {
    if (!tutorial) return;
    if (tutorial->parent() == this) removeChild(tutorial);
    tutorial.reset();
}

// The pause screen is only detached and serves the next pause again, while the picture is dropped
// so that a new one gets drawn.
void StoryMain::clearPause() {
    if (shows(pauseScreen)) {
        removeChild(pauseScreen);
        if (pausedBmp) {
            if (pausedBmp->parent()) pauseScreen->removeChild(pausedBmp);
            pausedBmp.reset();
        }
    }
}

void StoryMain::clearGraphics() {
    // Holds the module while its pieces are dropped, as one of them may be what called in. lock
    // gives null rather than throwing when no shared pointer owns the module.
    auto keep = weak_from_this().lock();
    clearFlags();
    for (std::size_t i = 0; i < scenes_.size(); ++i) clearScene(i, false);
    clearReward();
    clearTutorial();
    clearPause();
}

void StoryMain::createLevelup() {
    auto keep = weak_from_this().lock();
    statics_.GameState = "levelUp";
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        auto piece = scenes_[i];
        if (!shows(piece)) continue;
        if (auto* s = sound()) {
            s->stopCurrentSound();
            s->stopAllSoundEffects();
        }
        piece->gotoAndStop(2);
        piece->removeListeners();
        removeChild(piece);
        scenes_[i].reset();
        // Only the first scene on display is taken down; other slots keep what they hold.
        break;
    }
    stepLevelUp = rt::runtime().classes().createAs<RewardScreen>(config_.rewardClass);
    // GameState already says "levelUp" here. With nothing on display, stateInFront is empty and
    // the back key leads to the map.
    if (!stepLevelUp) return;
    addChild(stepLevelUp);
    stepLevelUp->init();
}

// Slots not filled yet come along as null, so users of the list test each entry.
std::vector<std::shared_ptr<StoryScreen>> StoryMain::coverable() const { return scenes_; }

std::vector<std::shared_ptr<StoryScreen>> StoryMain::coinPieces() const {
    std::vector<std::shared_ptr<StoryScreen>> pieces{tutorial};
    pieces.insert(pieces.end(), scenes_.begin(), scenes_.end());
    return pieces;
}

// The pause screen is left out on purpose of the result: unpauseGame needs the state of the piece
// beneath it. An empty word means that none of these pieces is shown.
std::string StoryMain::stateInFront() const {
    for (const auto& p : coverable())
        if (shows(p)) return "game";
    if (shows(tutorial)) return "play";
    if (shows(stepLevelUp)) return "levelUp";
    return "";
}

// ---- leaving ---------------------------------------------------------------------------------------

void StoryMain::stopEverything() {
    if (auto* s = sound()) {
        s->stopCurrentSound();
        s->stopCurrentMusic();
        s->stopAllSoundEffects();
        s->stopAllMusics();
    }
    rt::stopAllSounds();
}

void StoryMain::createScreen(const std::string& screenName) {
    auto* s = shell();
    if (!s) return;
    auto keep = weak_from_this().lock();
    // Set before the teardown, so a deactivation from here on can't put up a pause screen.
    leaving_ = true;
    if (screenName == "Welcome") s->GameState = "menu";
    for (const auto& p : scenes_)
        if (shows(p)) p->removeListeners();
    if (config_.removesPiecesOnLeave) {
        if (shows(stepLevelUp)) stepLevelUp->remove();
        if (shows(tutorial)) tutorial->remove();
    }
    // Hands the switches back to the shell, where initSharedObject of the next story level reads
    // them.
    s->SOUND_OFF = statics_.soundOff;
    s->MUSIC_OFF = statics_.musicOff;
    stopEverything();
    clearGraphics();
    removeEventListener(rt::Event::ENTER_FRAME, this, &StoryMain::onEnterFrame);
    // Must come before the shell loads the next screen, or application events would still reach
    // this module.
    stopListeningToTheApplication();
    s->loadRequiredGame(screenName);
}

// Writes the statics as they stand, so levelFinished sets them before it calls this.
void StoryMain::updateSharedObject() {
    auto* s = shell();
    if (!s || !s->gameData) return;
    if (auto* l = s->gameData->level(config_.level)) l->done = statics_.levelDone;
    s->gameData->recentlyPlayedLevel = statics_.recentlyPlayedLevel;
    // Forced: a game killed on the reward screen still knows the level was played.
    s->gameData->updateSharedObject();
}

void StoryMain::levelFinished(const std::string& screen) {
    statics_.levelDone = true;
    statics_.recentlyPlayedLevel = screen;
    updateSharedObject();
}

void StoryMain::updatePemmyShoes() {
    auto* s = shell();
    if (!s || !s->gameData) return;
    s->gameData->Selected_Pemmy_Shoe = statics_.selPemmyShoe;
    s->updatePemmyShoe();
}

// Changes the shell's switch only. restoreVolumes reads the copy in the statics, and createScreen
// writes that copy over the shell's.
void StoryMain::setMusicF(bool off) {
    if (auto* s = shell()) s->MUSIC_OFF = off;
}

void StoryMain::setSoundF(bool off) {
    if (auto* s = shell()) s->SOUND_OFF = off;
}

// ---- pause -----------------------------------------------------------------------------------------

void StoryMain::pauseGame() {
    if (leaving_) return;
    // Comes before the tests below, so the level falls silent even when no pause screen may be
    // shown.
    silence();
    auto* s = shell();
    if (!s || s->isBuyObjectScreen || s->isOutOfCoinsScreen || s->isVideoCalled) return;
    auto pieces = coverable();
    bool any = false;
    for (const auto& p : pieces) any = any || p;
    // One scene that has been built is enough. On the start card alone there is none, so a
    // deactivation there only mutes.
    if (!any || !pauseScreen) return;
    addChild(pauseScreen);
    pauseScreen->init();
    statics_.GameState = "pause";
    if (!pausedBmp)
        pausedBmp = rt::make<rt::Bitmap>(std::make_shared<rt::BitmapData>(800, 480, false, 0xFFFFFFFF));
    for (const auto& p : pieces) {
        if (!shows(p)) continue;
        // A panel on frame 2 goes back to frame 1 before the drawing, so the picture shows it in
        // that state.
        if (auto panel = p->settingsPanel(); panel && panel->currentFrame() == 2) panel->gotoAndStop(1);
        pausedBmp->bitmapData->draw(*p);
        break;
    }
    // Index 0 puts the picture behind the pause screen's other children; the test avoids adding it
    // again on a repeated pause.
    if (pausedBmp->parent() != pauseScreen.get()) pauseScreen->addChildAt(pausedBmp, 0);
    statics_.Paused = true;
}

void StoryMain::unpauseGame() {
    auto keep = weak_from_this().lock();
    // When no piece is shown the word is empty and GameState stays as it was.
    if (std::string word = stateInFront(); !word.empty()) statics_.GameState = word;
    if (shows(stepLevelUp) && stepLevelUp->panel()) stepLevelUp->celebrate();
    if (shows(pauseScreen)) {
        pauseScreen->remove();
        auto* s = shell();
        if (!(s && s->SOUND_OFF)) {
            if (auto* c = sound()) c->playSound(statics_.ids.SOUND_CLICK);
        }
        statics_.Paused = false;
        removeChild(pauseScreen);
    }
    if (pausedBmp) {
        if (pauseScreen && pausedBmp->parent() == pauseScreen.get()) pauseScreen->removeChild(pausedBmp);
        pausedBmp.reset();
    }
    statics_.Paused = false;
    // The mark is cleared before leaving, and the return skips restoring the volumes of a level
    // that is being torn down.
    if (statics_.pauseHome) {
        statics_.pauseHome = false;
        leavingHome();
        createScreen("Welcome");
        return;
    }
    auto* record = gameData();
    if (record && record->IsGameActive) restoreVolumes();
    // A level-up video that ended unwatched gets no unlockLevelup this turn: forget it, so the next
    // plain video pays.
    if (auto* s = shell(); s && s->LevelupAd)
        rt::runtime().post(*this, [this] {
            // The shell is looked up again because this runs later, when the earlier pointer may
            // no longer hold.
            if (auto* sh = shell()) sh->LevelupAd = false;
        });
}

void StoryMain::handleDeactive(rt::Event&) {
    auto* s = shell();
    if (s && s->isVideoCalled) {
        silence();
        return;
    }
    pauseGame();
}

void StoryMain::handleGate(rt::Event& e) {
    // The level waits behind the gate as under the pause screen, silent, and goes on from where it
    // stood once the gate is down; only a silence of the pause screen or of the background stays.
    // Its shows stand still too, and a wish being said is said again if its bubble still shows.
    const bool up = e.type() == GrownUpGate::SHOWN;
    // A repeated event changes nothing, which keeps each hold paired with one release.
    if (up == statics_.heldByGate) return;
    statics_.heldByGate = up;
    auto* sounds = sound();
    if (up) {
        behindTheGate_.hold(*this, sounds ? sounds->linesBeingSaid() : std::vector<std::string>{});
        return silence();
    }
    // Released before the tests below, so the shows go on even when the level must stay silent;
    // the lines are then not said again.
    const auto lines = behindTheGate_.release(*this);
    auto* s = shell();
    auto* record = gameData();
    const bool paused = shows(pauseScreen);
    if ((s && s->isVideoCalled) || paused || (record && !record->IsGameActive)) return;
    restoreVolumes();
    if (sounds && !statics_.soundOff)
        for (const auto& line : lines) sounds->playLine(line);
}

void StoryMain::handleActive(rt::Event&) {
    rt::runtime().application().keepAwake = true;
    // With taskUpCelebration false, as in level 6, isLevelUp decides instead of isTaskUp.
    bool celebrate = config_.taskUpCelebration ? statics_.isTaskUp : statics_.isLevelUp;
    if (celebrate && stepLevelUp) {
        statics_.Paused = false;
        stepLevelUp->celebrate();
    }
    auto* s = shell();
    if (s && s->isVideoCalled) {
        silence();
        return;
    }
    if (shows(pauseScreen)) {
        silence();
    } else {
        // While the gate is up this call silences instead, so coming back to the front can't make
        // the level heard behind it.
        restoreVolumes();
        statics_.Paused = false;
    }
}

void StoryMain::onBackPressed_Game() {
    const auto& word = statics_.GameState;
    // A scene, reward or pause screen that could not be made leaves nothing to go back through:
    // the back key then leads to the level map, so the player is never stuck on an empty screen.
    const bool paused = shows(pauseScreen);
    const bool stranded = !paused && (stateInFront().empty() || (word == "game" && !pauseScreen));
    // word refers to the live GameState, so the else chain matters: pauseGame turns "game" into
    // "pause", and a separate test would unpause at once. A visible reward screen matches no
    // branch, so the key does nothing.
    if (word == "play" || stranded) createScreen("selection");
    else if (word == "game") pauseGame();
    else if (word == "pause") unpauseGame();
}

void StoryMain::afterWatchAd() {
    // The start card is tried before the scenes, and only the first piece on display gets the
    // coins.
    for (const auto& p : coinPieces())
        if (shows(p)) {
            p->addCoins();
            return;
        }
}

void StoryMain::unlockLevelup() {
    auto* s = shell();
    if (!s) return;
    // Cleared even when the reward screen is gone, so the request can't carry over to a later
    // video.
    s->LevelupAd = false;
    if (shows(stepLevelUp)) stepLevelUp->unlockLevelup();
}

// Does nothing by default; Step3 has its own, which unlocks the things in its scene.
void StoryMain::afterUnlockObject() {}

// Mirrors the four listeners that Main adds to the application; one added there needs its removal
// here.
void StoryMain::stopListeningToTheApplication() {
    auto& app = rt::runtime().application();
    app.removeEventListener(rt::Event::ACTIVATE, this, &StoryMain::handleActive);
    app.removeEventListener(rt::Event::DEACTIVATE, this, &StoryMain::handleDeactive);
    app.removeEventListener(GrownUpGate::SHOWN, this, &StoryMain::handleGate);
    app.removeEventListener(GrownUpGate::CLOSED, this, &StoryMain::handleGate);
}

// Resets flags and stops the music but leaves the pieces in place. Afterwards the module no longer
// hears activation or gate events.
void StoryMain::resetAll() {
    statics_.Paused = false;
    statics_.heldByGate = false;
    statics_.isLevelUp = false;
    statics_.musicOff = false;
    statics_.soundOff = false;
    if (auto* s = sound()) s->stopMusic();
    stopListeningToTheApplication();
}
