#include "levels/level5/Step1.hpp"

#include "levels/frame/StoryModules.hpp"

#include "runtime/Runtime.hpp"
#include "runtime/Sound.hpp"
#include "shell/SoundController.hpp"

#include <map>

namespace {

MainConfig levelConfig() {
    MainConfig c = storyConfig("Step1");
    c.removesPiecesOnLeave = false;
    return c;
}

// A replay from the reward screen starts again in the kitchen.
[[maybe_unused]] const bool registered = addStoryModule<Step1>("Step1", [] { Step1::currentLevel = 1; });

} // namespace

Step1::Step1() : StoryModule(levelConfig()) {}

StoryStatics Step1::initialStatics() {
    StoryStatics s;
    s.screenName = "Step1";
    s.ids = frameSoundsOf<SoundController_Step1>();
    return s;
}

void Step1::resetTheChoices() {
    statics.isReplayCalled = false;
    selectedFood = "";
    selectedPastry = selFoodgrandpa = selFoodgranny = selFoodmom = selFoodpemmy = "null";
    isSweating = true;
    isgrandpa = isgranny = ispemmy = ismom = false;
    cookingMiniGameDone = false;
    // A new start mixes the cream again.
    creamDone = false;
}

void Step1::resetChoices() {
    currentLevel = 1;
    resetTheChoices();
}

void Step1::startLevel() {
    if (currentLevel == 1) startLevel1A();
    else if (currentLevel == 2) startLevel1B();
}

void Step1::startLevel1A() {
    statics.GameState = "game";
    PemmyHair = "normal_left";
    clearGraphics();
    if (statics.isReplayCalled) {
        resetTheChoices();
        if (auto* s = sound()) s->playMusic(SoundController_Step1::MUSIC_INGAME1);
    }
    if (!cookingMiniGameDone) isSweating = true;
    scenes_[0] = rt::runtime().classes().createAs<StoryScreen>(config().sceneClasses[0]);
    if (!scenes_[0]) return;
    addChild(scenes_[0]);
    scenes_[0]->init();
}

void Step1::startLevel1B() {
    statics.GameState = "game";
    GameStateG = "game";
    PemmyHair = "normal_right";
    clearGraphics();
    isSweating = false;
    statics.isReplayCalled = false;
    scenes_[1] = rt::runtime().classes().createAs<StoryScreen>(config().sceneClasses[1]);
    if (scenes_[1]) {
        addChild(scenes_[1]);
        scenes_[1]->init();
    }
    if (auto* s = sound()) s->playMusic(SoundController_Step1::MUSIC_INGAME1);
}

std::shared_ptr<StoryScreen> Step1::showPiece(const std::string& className) {
    auto piece = rt::runtime().classes().createAs<StoryScreen>(className);
    if (!piece) return nullptr;
    addChild(piece);
    piece->init();
    return piece;
}

void Step1::handOverToCooking() {
    currentLevel += 1;
    createSelection();
}

void Step1::createSelection() {
    clearGraphics();
    selection = showPiece("Selection_Step1");
    if (auto* s = sound()) s->playMusic(SoundController_Step1::MUSIC_INGAME2);
}

void Step1::createFoodSelection() {
    clearGraphics();
    foodselection = showPiece("FoodSelection_Step1");
}

void Step1::startCookingGame() {
    static const std::map<std::string, std::string> games{
        {"burger", "Burger_Step1"},          {"biscuit", "Biscuit_Step1"}, {"chocosandwich", "ChocoSandwich_Step1"},
        {"frenchtoast", "FrenchToast_Step1"}, {"oat", "Oatmeal_Step1"},     {"egg", "ScrumbledEgg_Step1"}};
    clearGraphics();
    auto it = games.find(selectedFood);
    if (it == games.end()) return;
    container = showPiece(it->second);
}

void Step1::createPastrySelection() {
    clearGraphics();
    pastryselection = showPiece("PastrySelection_Step1");
}

void Step1::clearPanel(std::shared_ptr<StoryScreen>& piece, bool stopMusic) {
    if (!piece) return;
    if (auto* s = sound()) {
        s->stopCurrentSound();
        if (stopMusic) s->stopCurrentMusic();
        s->stopAllSoundEffects();
        if (stopMusic) s->stopAllMusics();
    }
    piece->remove();
    if (piece->parent() == this) removeChild(piece);
    if (stopMusic) rt::stopAllSounds();
    piece.reset();
}

void Step1::clearGraphics() {
    auto keep = weak_from_this().lock();
    isSweating = false;
    clearTutorial();
    clearScene(0, true);
    clearScene(1, true);
    clearReward();
    if (container) {
        if (auto* s = sound()) {
            s->stopCurrentSound();
            s->stopAllSoundEffects();
        }
        container->removeListeners();
        if (container->parent() == this) removeChild(container);
        container.reset();
    }
    clearPanel(selection, false);
    clearPanel(foodselection, false);
    clearPanel(pastryselection, true);
    clearPause();
}

std::vector<std::shared_ptr<StoryScreen>> Step1::coverable() const {
    return {scene(0), scene(1), selection, foodselection, container, pastryselection};
}

std::vector<std::shared_ptr<StoryScreen>> Step1::coinPieces() const {
    return {tutorial, scene(0), scene(1), selection, foodselection, pastryselection, container};
}

void Step1::afterUnlockObject() {
    if (shows(foodselection)) foodselection->unlockAllThings();
    else if (shows(scene(1))) scene(1)->unlockAllThings();
}

void Step1::resetAll() {
    currentLevel = 1;
    StoryMain::resetAll();
}
