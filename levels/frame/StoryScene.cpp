#include "levels/frame/StoryScene.hpp"

#include "levels/parts/ClearView.hpp"
#include "levels/frame/SceneClip.hpp"
#include "levels/frame/StoryMain.hpp"
#include "runtime/Event.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Tween.hpp"
#include "screens/widgets/WidgetSet.hpp"
#include "shell/SWCClass.hpp"
#include "shell/SoundController.hpp"

#include <algorithm>
#include <array>

StoryScene::StoryScene(std::string symbolName, StoryStatics& statics, SceneConfig cfg)
    : StoryScreen(std::move(symbolName), statics), config(std::move(cfg)), countdowns_(*this, statics.heldByGate),
      hand_([this] { return part("hand"); }),
      moods_(
          MoodStage{
              [this](const std::string& who) { return posture(who); },
              [this](const std::string& who, const std::string& label) { addNew(who, label); },
              [this](const std::string& path) { return as<rt::MovieClip>(getByPath(path)); },
              [this](const std::string& key) { playEffects(key); },
              [this](int id) { stopSound(id); },
              [this](const std::string& who) { return moodSoundsOf(who); },
              [this] { stopBabySound(); },
              {},
          },
          config.moods),
      demands_(
          DemandStage{
              this,
              &waits_,
              [this] { return hand_.clip(); },
              [this](Bubble which) {
                  onDemandOpened(which);
                  SetHand();
              },
              [this](Bubble which) { onDemandClosed(which); },
              {},
          },
          config.demands) {
    busy = config.startsBusy;
    setHome([this] {
        // The scene stops taking presses before it is taken away.
        mouseEnabled = false;
        mouseChildren = false;
        if (config.home == HomeRoute::LoadRequiredGame) {
            if (auto* s = shell()) s->loadRequiredGame("selection");
        } else if (auto* m = mainClass()) {
            m->createScreen("selection");
        }
    });
}

StoryScene::~StoryScene() = default;

void StoryScene::initialize() {
    StoryScreen::initialize();
    demands_.make(config.hintClass, config.otherHintClass, config.grandpaHintClass);
    prepareClips();
    if (config.setUpWhenMade) {
        statics().levelup = false;
        setInitState();
    }
}

// ---- life cycle ----------------------------------------------------------------------------------

void StoryScene::init() {
    updateScore();
    gf = rt::GlowFilter{};
    if (config.setUpWhenMade) {
        gf1 = rt::GlowFilter{};
        addListeners();
        return;
    }
    statics().levelup = false;
    addListeners();
    setInitState();
}

void StoryScene::addListeners() {
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &StoryScene::onDown);
    addEventListener(rt::Event::ENTER_FRAME, this, &StoryScene::onEnter);
    if (config.pointerNoOps) {
        addEventListener(rt::MouseEvent::MOUSE_OUT, this, &StoryScene::onOut);
        addEventListener(rt::MouseEvent::MOUSE_OVER, this, &StoryScene::onOver);
    }
    listening_ = true;
    if (config.setUpWhenMade) updateScore();
}

void StoryScene::removeListeners() {
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &StoryScene::onDown);
    removeEventListener(rt::Event::ENTER_FRAME, this, &StoryScene::onEnter);
    removeEventListener(rt::MouseEvent::MOUSE_OUT, this, &StoryScene::onOut);
    removeEventListener(rt::MouseEvent::MOUSE_OVER, this, &StoryScene::onOver);
    listening_ = false;
    // Where a countdown belongs to the scene on show, one still running when the scene is taken
    // down must not act on a scene nobody sees (whoever still holds it).
    if (config.countdownsEndWithScene) countdowns_.endAll();
    widgets::stopAll(*this);
}

void StoryScene::setInitState() {
    if (config.pointerNoOps) addEventListener(rt::MouseEvent::MOUSE_UP, this, &StoryScene::onUp);
    carrying_.makeFlight([this] { onMotionFinish(); });
    if (config.raiseWidgets)
        for (const char* name : {"Coins", "btnSetting", "circleLogo"})
            if (auto w = getChildByName(name)) addChild(w);
    objectArray.clear();
    objectArray1.clear();
    objectArray2.clear();
    for (const auto& n : config.objectArray)
        if (auto o = getByPath(n)) {
            objectArray.push_back(o);
            if (auto c = std::dynamic_pointer_cast<rt::MovieClip>(o)) c->gotoAndStop("blank");
        }
    for (const auto& n : config.objectArray1)
        if (auto o = getByPath(n)) {
            objectArray1.push_back(o);
            o->mouseEnabled = false;
            if (config.objectArray1Children)
                if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(o)) c->mouseChildren = false;
        }
    for (const auto& n : config.objectArray2)
        if (auto o = getByPath(n)) {
            objectArray2.push_back(o);
            o->visible = false;
        }
    // The hand points; the tap it points at goes to what lies beneath it.
    if (auto hand = path<rt::DisplayObjectContainer>("hand")) {
        hand->mouseEnabled = false;
        hand->mouseChildren = false;
    }
    setUpScene();
}

bool StoryScene::ignored(const std::string& name) {
    if (name.find("instance") != std::string::npos) return true;
    for (const char* n : {"hint", "zumbiGames", "scoreText", "txtTime", "gameBar"})
        if (name == n) return true;
    return false;
}

// ---- the frame step ------------------------------------------------------------------------------

void StoryScene::onEnter(rt::Event&) {
    if (statics().levelup || statics().Paused || statics().heldByGate) return;
    auto keep = shared_from_this();
    for (FrameStep step : config.frameSteps) {
        if (!listening_) return; // a step ended the scene
        switch (step) {
        case FrameStep::Ladders: moods_.runLadders(); break;
        case FrameStep::LoopStops:
            moods_.stopPemmyLoops({.watch = statics().ids.SOUND_WATCH, .tense = statics().ids.SOUND_TENSED,
                                   .sob = statics().ids.SOUND_SOB});
            for (const auto& f : config.loopStopFriends) moods_.stopFriendLoops(f);
            extraLoopStops();
            break;
        case FrameStep::LevelEnd: levelEndStep(); break;
        case FrameStep::CarriedSounds:
            if (carrying_.proxy()) stopCarriedSounds(carrying_.proxy()->name());
            break;
        case FrameStep::BubbleDelays:
            demands_.stepDelays();
            break;
        case FrameStep::FirstDemand: firstDemandStep(); break;
        case FrameStep::HappyCounter: happyStep(); break;
        case FrameStep::Refresh: refresh(); break;
        }
    }
    if (listening_) clear_view::markDropPlace(*this, part("hand").get(), carrying_.proxy() != nullptr);
}

void StoryScene::firstDemandStep() {
    if (!firstDemand_.tick(config.firstDemandCount)) return;
    firstDemand_.stop();
    firstDemand();
}

void StoryScene::happyStep() {
    if (!happy_.tick(config.end.taskUpFrames)) return;
    happy_.stop();
    for (int id : config.end.taskUpStops) stopSound(id);
    callTaskUp();
}

void StoryScene::levelEndStep() {
    if (config.end.levelEndFrames <= 0 || !finalClipShown()) return;
    ending_.start();
    if (auto hint = demands_.clip(Bubble::Pemmy)) hint->visible = false;
    if (carrying_.proxy() && carrying_.source()) {
        carrying_.source()->prevFrame();
        carrying_.proxy()->visible = false;
        removeDragObject();
    }
    countDown();
}

// ---- the press handler ---------------------------------------------------------------------------

void StoryScene::onDown(rt::MouseEvent& e) {
    auto keep = shared_from_this();
    auto* target = e.targetObject();
    str = target ? target->name() : "";
    pressStartedEmpty_ = carrying_.proxy() == nullptr;
    // A press is a drop at the pointer, wherever the last move left the proxy.
    if (carrying_.following()) carrying_.placeAtPointer();
    if (config.busyGate == BusyGate::BeforeEverything && busy) return;

    // The name switch: widgets and the scene's own buttons.
    if (str == "btnSetting") {
        auto panel = settingsPanel();
        if (panel && (panel->currentFrame() == 2 || !carrying_.proxy())) widgets().togglePanel();
        widgets().play(statics().ids.SOUND_CLICK);
    } else if (str == "BtnHome") {
        widgets().press(str);
        return;
    } else if (!widgets().press(str)) {
        ownButton(str);
    }
    if (!listening_) return; // the button ended the scene
    widgets().closePanelUnlessOwn(str);

    if (carrying_.flying()) return;
    if (config.busyGate == BusyGate::WithFlight && busy) return;
    if (carrying_.proxy()) dropTests();
    if (carrying_.proxy() && carrying_.source()) setTweenValue();
    if (ignored(str)) return;
    if (!carrying_.proxy()) clickActivity(str);
    if (!carrying_.proxy() && !ending_.running()) attachDragObject();
    if (pressStartedEmpty_) afterPickUpStep(str);
}

// ---- coins -----------------------------------------------------------------------------------------

void StoryScene::addCoins() {
    if (!config.objectVideo) {
        widgets().addCoins();
        return;
    }
    if (!config.scoreOnlyWhenPlain) updateScore();
    bool paid = payObjectVideo(unlockedFlag(), [this] {
        if (config.saveFlagsAfterUnlock)
            if (auto* s = shell()) s->updateSharedObject();
        unlockAllThings();
        afterObjectUnlock();
    });
    if (paid) {
        addCoins();
        return;
    }
    widgets().addCoins();
}

void StoryScene::afterCoinsAdded() { StoryScreen::afterCoinsAdded(); }

// ---- demands and bubbles ---------------------------------------------------------------------------

void StoryScene::SetHand() {
    int frame = handFrame();
    if (frame <= 0) return;
    hand_.to(frame);
}

// ---- holders and clips -----------------------------------------------------------------------------

void StoryScene::setHolder(const std::string& who, const std::string& holderName) {
    character(who).holder = part(holderName);
}

void StoryScene::addNew(const std::string& who, const std::string& label) {
    auto c = clips_.show(who, label);
    if (!c) return;
    c->gotoAndPlay(2);
    if (who == "pemmy") waits_.restart("H");
    afterAddNew(who, label);
}

std::shared_ptr<rt::MovieClip> StoryScene::part(const std::string& path) const {
    auto c = as<rt::MovieClip>(getByPath(path));
    if (!c) rt::runtime().reportMiss("instance", className() + " " + path);
    return c;
}

void StoryScene::blank(const std::string& name) {
    if (auto c = part(name)) c->gotoAndStop("blank");
}

void StoryScene::showFrame1(const std::string& name) {
    if (auto c = part(name)) c->gotoAndStop(1);
}

void StoryScene::emptyHolder(const std::string& holderName) {
    if (auto h = part(holderName)) h->removeChildren();
}

int StoryScene::handAt() const {
    auto hand = path<rt::MovieClip>("hand");
    return hand ? hand->currentFrame() : 0;
}

// ---- scene sounds ----------------------------------------------------------------------------------

void StoryScene::playEffects(const std::string& key) {
    if (auto it = config.soundKeys.find(key); it != config.soundKeys.end()) {
        if (it->second >= 0) playSound(it->second);
        return;
    }
    if (auto it = config.musicKeys.find(key); it != config.musicKeys.end()) {
        if (auto* s = sound(); s && it->second >= 0) s->playMusic(it->second);
        return;
    }
    // A key the scene does not know would leave it mute where it should speak.
    rt::runtime().reportMiss("sound key", className() + " \"" + key + "\"");
}

void StoryScene::stopBabySound() {
    const auto& ids = statics().ids;
    for (int id : {ids.SOUND_WATCH, ids.SOUND_TENSED, ids.SOUND_SOB, ids.SOUND_CLAP, ids.SOUND_LAUGH}) stopSound(id);
}

MoodSounds StoryScene::moodSoundsOf(const std::string& who) const {
    if (auto it = config.moodSounds.find(who); it != config.moodSounds.end()) return it->second;
    MoodSounds m;
    if (who == "pemmy") {
        m.watchKey = "watch";
        m.tenseKey = "tense";
        m.sobKey = "sobbing";
        m.watch = statics().ids.SOUND_WATCH;
        m.tense = statics().ids.SOUND_TENSED;
        m.sob = statics().ids.SOUND_SOB;
        m.laugh = statics().ids.SOUND_LAUGH;
    }
    return m;
}

void StoryScene::stopFriendSound(const std::string& who, bool withLaugh) {
    auto m = moodSoundsOf(who);
    stopSound(m.tense);
    stopSound(m.sob);
    if (withLaugh) stopSound(m.laugh);
}

void StoryScene::stopCarriedSounds(const std::string& proxyName) {
    if (proxyName == "Dbaby" || proxyName == "Dall") stopBabySound();
    else if (proxyName == "Dmia") stopFriendSound("duz", true);
    else if (proxyName == "Djas") stopFriendSound("vez", true);
    else if (proxyName == "Drose") stopFriendSound("rose", true);
}

// ---- carrying --------------------------------------------------------------------------------------

std::shared_ptr<rt::MovieClip> StoryScene::genericSource(const std::string& name) {
    return child<rt::MovieClip>(name);
}

void StoryScene::carry(const std::string& proxyName, const std::string& imageName,
                       std::shared_ptr<rt::MovieClip> source) {
    carrying_.setProxy(part(proxyName));
    if (!carrying_.proxy()) return;
    if (!imageName.empty())
        if (auto image = dragImage(imageName)) carrying_.attachImage(imageName, image);
    carrying_.setSource(std::move(source));
}

void StoryScene::lift(bool raise) {
    auto proxy = carrying_.proxy();
    carrying_.lift();
    carrying_.follow();
    if (raise && proxy->parent() == this) addChild(proxy);
    carrying_.placeAtPointer();
}

void StoryScene::startCarrying(bool raise, bool emptySource) {
    if (!carrying_.proxy()) return;
    lift(raise);
    SetHand();
    if (auto source = carrying_.source(); source && emptySource) showSourceEmpty(*source);
}

void StoryScene::carryOutside(const std::string& imageName, std::shared_ptr<rt::MovieClip> source, int handFrame,
                              bool raise) {
    carry("Dobject", imageName, std::move(source));
    if (!carrying_.proxy()) return;
    lift(raise);
    hand_.to(handFrame);
}

void StoryScene::attachDragObject() {
    if (carrying_.proxy() || ending_.running()) return;
    if (pickUp(str)) {
        startCarrying();
        return;
    }
    if (str.find("DG") == std::string::npos || !genericRuleAllows(str)) return;
    std::string imageName = "drag" + str.substr(std::min<std::size_t>(2, str.size()));
    auto image = dragImage(imageName);
    if (!image) return;
    dressDragImage(str, *image);
    carry("Dobject", imageName, genericSource(str));
    startCarrying();
}

void StoryScene::removeDragObject() { carrying_.drop(); }

rt::Point StoryScene::flightEnd(const rt::MovieClip& source) { return {source.x, source.y}; }

void StoryScene::setTweenValue() {
    auto source = carrying_.source();
    if (!carrying_.proxy() || !source) return;
    if (!config.miss.flies || keepsOnFinger()) return;
    beforeFlight();
    carrying_.flyBack(flightEnd(*source));
    playEffects("drop");
    waits_.restart("H");
    waits_.restart("other");
    if (config.miss.movesMoods) missStep();
}

void StoryScene::restoreSource(rt::MovieClip& source) {
    if (config.miss.sourceReturn == SourceReturn::FrameOneUnlessPhone && source.name() != "phone") source.gotoAndStop(1);
    else source.prevFrame();
}

void StoryScene::onMotionFinish() {
    auto source = carrying_.source();
    if (!source) return;
    auto keep = shared_from_this();
    source->mouseEnabled = true;
    source->mouseChildren = config.miss.sourceChildrenAfterFlight;
    restoreSource(*source);
    std::string image = carrying_.imageName();
    carrying_.setSource(nullptr);
    removeDragObject();
    afterFlight(image);
    SetHand();
}

void StoryScene::missStep() {
    if (demands_.isOpen(Bubble::Pemmy)) moods_.stepNow("pemmy", MoodKind::Pemmy);
    if (demands_.isOpen(Bubble::Other) && !currentChar.empty()) moods_.stepNow(currentChar, moods_.kindOf(currentChar));
}

// ---- ends --------------------------------------------------------------------------------------------

void StoryScene::callTaskUp() {
    statics().isTaskUp = true;
    if (auto* main = parentMain()) main->createLevelup();
}

void StoryScene::ShowLevelUp() {
    auto keep = shared_from_this();
    endLevel(config.end.setsIsLevelUp ? statics().isLevelUp : statics().levelup, statics().screenName,
             config.end.savesShoe);
}

void StoryScene::countDown() {
    if (!ending_.reaches(config.end.levelEndFrames)) return;
    for (int id : config.end.levelEndStops) stopSound(id);
    ShowLevelUp();
}

void StoryScene::gameOver(int) {
    if (auto* main = parentMain()) main->handOverToCooking();
}
