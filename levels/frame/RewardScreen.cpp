#include "levels/frame/RewardScreen.hpp"

#include "levels/frame/StoryMain.hpp"
#include "runtime/Event.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Tween.hpp"
#include "shell/SWCClass.hpp"
#include "shell/SoundController.hpp"

#include <cmath>

namespace {

constexpr double FLIGHT_SECONDS = 0.2;
constexpr double DIAMOND_X = -717.15;
constexpr double DIAMOND_Y = -452.65;
constexpr int IDLE_HAND_FRAMES = 10;
constexpr int DIAMONDS = 10;

} // namespace

RewardScreen::RewardScreen(std::string symbolName, StoryStatics& statics, RewardConfig config)
    : StoryScreen(std::move(symbolName), statics), config_(std::move(config)) {}

void RewardScreen::initialize() {
    StoryScreen::initialize();
    if (auto patch = rt::runtime().classes().create(config_.backdropClass)) {
        patch->setName("blackPatch");
        patch->x = 400;
        patch->y = 240;
        addChildAt(patch, 0);
    }
    if (config_.hasTaskUp)
        if (auto p = panel()) p->gotoAndStop(statics().isTaskUp ? "endT" : "endL");
}

std::shared_ptr<rt::MovieClip> RewardScreen::panel() const { return child<rt::MovieClip>("levelUp"); }

std::shared_ptr<rt::MovieClip> RewardScreen::inPanel(const std::string& path) const {
    auto p = panel();
    auto c = p ? p->path<rt::MovieClip>(path) : nullptr;
    if (!c) rt::runtime().reportMiss("instance", className() + " levelUp." + path);
    return c;
}

bool RewardScreen::taskUpForm() const {
    auto p = panel();
    return config_.hasTaskUp && p && p->currentLabel() == "endT";
}

int RewardScreen::reward() const { return taskUpForm() ? statics().TaskupReward : statics().LevelupReward; }

void RewardScreen::init() {
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &RewardScreen::onClick);
    addEventListener(rt::Event::ENTER_FRAME, this, &RewardScreen::onEnter);
    showBalance();
    if (auto p = panel()) {
        rt::TweenTo entry;
        entry.to = {{"x", 400}, {"y", 240}};
        entry.seconds = FLIGHT_SECONDS;
        entry.onComplete = [this] { levelUpComplete(); };
        rt::runtime().tweenTo(*this, p, std::move(entry));
    }
    playSound(statics().ids.SOUND_LEVELUP);
}

void RewardScreen::levelUpComplete() {
    if (!statics().Paused) playRandomLevelupExp();
}

void RewardScreen::playRandomLevelupExp() {
    auto pemmy = inPanel("levelpemmy");
    if (!pemmy || pemmy->currentLabel() != "blank") return;
    int r = static_cast<int>(std::floor(rt::runtime().random() * 10)) + 1;
    if (r % 2 == 0) {
        pemmy->gotoAndStop("laugh");
        playSound(statics().ids.SOUND_LAUGH);
    } else {
        pemmy->gotoAndStop("clap");
        playSound(statics().ids.SOUND_CLAP);
    }
}

void RewardScreen::showBalance() {
    auto* record = gameData();
    if (!record) return;
    if (auto text = panel() ? panel()->path<rt::TextField>("Coins.txtCoin") : nullptr)
        text->text = std::to_string(record->TotalCoins);
}

namespace {
std::shared_ptr<rt::MovieClip> handOf(const RewardScreen& screen) {
    if (auto h = screen.child<rt::MovieClip>("hand")) return h;
    auto p = screen.panel();
    return p ? p->child<rt::MovieClip>("hand") : nullptr;
}
} // namespace

void RewardScreen::onEnter(rt::Event&) {
    showBalance();
    if (!isLevelDiamond) return;
    if (++levelCounter >= IDLE_HAND_FRAMES && diamondCount == 0) {
        if (auto hand = handOf(*this)) hand->gotoAndStop("diamond");
        isLevelDiamond = false;
        levelCounter = 0;
    }
}

void RewardScreen::throwEnded() {
    isLevelDiamond = true;
    playSound(statics().ids.SOUND_LEVELUP_LAUGH);
    auto p = panel();
    if (p && p->child<rt::DisplayObject>("btnHome")) {
        for (const char* b : {"btnHome", "btnReplay", "btnNext"})
            if (auto o = p->getChildByName(b)) o->visible = true;
    } else if (p) {
        if (auto o = p->getChildByName("btnNextTaskUp")) o->visible = true;
    }
    if (auto diamonds = inPanel("levelpemmy.lvlDiamond")) diamonds->gotoAndStop("diamond");
    if (auto pemmy = inPanel("levelpemmy")) pemmy->gotoAndStop("normal");
}

void RewardScreen::clickLevelupDiamonds(const std::string& name) {
    ++diamondCount;
    if (auto hand = handOf(*this)) hand->gotoAndStop(1);
    isLevelDiamond = false;
    levelCounter = 0;
    playSound(statics().ids.SOUND_CLICK);
    auto diamond = inPanel("levelpemmy.lvlDiamond." + name);
    if (!diamond) return;
    rt::TweenTo flight;
    flight.to = {{"x", DIAMOND_X}, {"y", DIAMOND_Y}};
    flight.seconds = FLIGHT_SECONDS;
    std::weak_ptr<rt::MovieClip> weak = diamond;
    flight.onComplete = [this, weak] {
        if (auto d = weak.lock()) d->gotoAndStop(2);
        isLevelDiamond = true;
        levelCounter = 0;
    };
    rt::runtime().tweenTo(*this, diamond, std::move(flight));
}

void RewardScreen::onClick(rt::MouseEvent& e) {
    if (busy) return;
    auto keep = shared_from_this();
    auto* target = e.targetObject();
    std::string name = target ? target->name() : "";
    int click = statics().ids.SOUND_CLICK;
    if (name == "btnNext") {
        busy = true;
        if (auto hand = handOf(*this)) hand->gotoAndStop(1);
        isNextClicked = true;
        playSound(click);
        payOrGoOn();
    } else if (name == "btnNextTaskUp") {
        busy = true;
        if (auto hand = handOf(*this)) hand->gotoAndStop(1);
        if (panel() && panel()->currentLabel() == "endT") {
            taskupNextCalled = true;
            payOrGoOn();
        }
        playSound(click);
    } else if (name == "btnHome") {
        isHomeClicked = true;
        payOrGoOn();
        playSound(click);
    } else if (name == "btnReplay") {
        statics().isReplayCalled = true;
        isReplayClicked = true;
        if (config_.onReplay) config_.onReplay();
        payOrGoOn();
        playSound(click);
    }
}

void RewardScreen::payOrGoOn() {
    if (!isPointAdded) setLevelDiamondTween();
    else afterCoinsAdded();
}

void RewardScreen::setLevelDiamondTween() {
    if (auto hand = handOf(*this)) hand->gotoAndStop(1);
    auto diamonds = inPanel("levelpemmy.lvlDiamond");
    if (!diamonds) return;
    for (int i = 1; i <= DIAMONDS; ++i) {
        auto d = diamonds->child<rt::MovieClip>("dl" + std::to_string(i));
        if (!d) continue;
        rt::TweenTo flight;
        flight.to = {{"x", DIAMOND_X}, {"y", DIAMOND_Y}};
        flight.seconds = FLIGHT_SECONDS;
        flight.onComplete = [this] { removeLevelDiamond(); };
        rt::runtime().tweenTo(*this, d, std::move(flight));
    }
}

void RewardScreen::removeLevelDiamond() {
    if (auto diamonds = inPanel("levelpemmy.lvlDiamond"))
        for (int i = 1; i <= DIAMONDS; ++i)
            if (auto d = diamonds->child<rt::MovieClip>("dl" + std::to_string(i))) d->gotoAndStop(2);
    startCoinAnimation();
}

void RewardScreen::startCoinAnimation() {
    auto coin = inPanel("Coins.coinAdd1");
    if (!coin || coin->currentFrame() != 1) return;
    showBalance();
    playSound(statics().ids.SOUND_COINSADDED);
    statics().addedCoin = std::to_string(reward());
    coin->gotoAndPlay(2);
    if (auto label = coin->child<widgets::CoinAddLabel>("coinAddText")) label->refresh();
}

void RewardScreen::afterCoinsAdded() {
    auto keep = shared_from_this();
    busy = false;
    stopSound(statics().ids.SOUND_COINSADDED);
    if (!isPointAdded) {
        isPointAdded = true;
        if (auto* record = gameData()) {
            record->addCoins(reward());
            record->updateSharedObject();
        }
    }
    auto* main = mainClass();
    if (isHomeClicked) {
        isHomeClicked = false;
        if (main) main->createScreen("Welcome");
        remove();
    } else if (isReplayClicked) {
        isReplayClicked = false;
        if (main) main->replayLevel();
        remove();
    } else if (isNextClicked) {
        isNextClicked = false;
        nextOrVideo();
    } else if (taskupNextCalled) {
        taskupNextCalled = false;
        if (config_.clearsTaskUp) statics().isTaskUp = false;
        nextOrVideo();
    }
}

void RewardScreen::nextOrVideo() {
    auto* s = shell();
    if (!s) return;
    if (s->isRewardAvailable()) {
        s->LevelupAd = true;
        s->getFree();
    } else {
        s->showPopup();
        gameOver();
    }
}

void RewardScreen::gameOver() {
    auto keep = shared_from_this();
    auto* main = parentMain();
    if (!main) return;
    if (!taskUpForm()) {
        main->updateSharedObject();
        main->createScreen("selection");
    } else {
        main->startSecondPart();
    }
    remove();
}

void RewardScreen::remove() {
    isLevelDiamond = false;
    if (auto hand = handOf(*this)) hand->gotoAndStop(1);
    levelCounter = 0;
    const auto& ids = statics().ids;
    for (int id : {ids.SOUND_COINSADDED, ids.SOUND_LAUGH, ids.SOUND_CLAP, ids.SOUND_HURRAY, ids.SOUND_LEVELUP_LAUGH})
        if (id >= 0) stopSound(id);
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &RewardScreen::onClick);
    removeEventListener(rt::Event::ENTER_FRAME, this, &RewardScreen::onEnter);
}

// ---- clips ---------------------------------------------------------------------------------------

RewardCheerClip::RewardCheerClip(std::string symbolName, StoryStatics& statics, bool laugh)
    : rt::MovieClip(std::move(symbolName)), statics_(statics), laugh_(laugh) {}

void RewardCheerClip::initialize() {
    rt::MovieClip::initialize();
    addFrameScript(totalFrames(), [this] {
        stop();
        if (auto* s = statics_.soundController.get())
            s->stopSound(laugh_ ? statics_.ids.SOUND_LAUGH : statics_.ids.SOUND_CLAP);
        if (auto* pemmy = dynamic_cast<rt::MovieClip*>(parent())) pemmy->gotoAndStop("throwdiamonds");
    });
}

RewardThrowClip::RewardThrowClip(std::string symbolName, StoryStatics& statics)
    : rt::MovieClip(std::move(symbolName)), statics_(statics) {
    addFrameScript(2, [this] {
        if (auto* s = statics_.soundController.get()) {
            s->stopSound(statics_.ids.SOUND_LAUGH);
            s->stopSound(statics_.ids.SOUND_CLAP);
        }
    });
    addFrameScript(4, [this] {
        if (screen())
            if (auto* s = statics_.soundController.get()) s->playSound(statics_.ids.SOUND_COINSADDED);
    });
    addFrameScript(15, [this] {
        auto* r = screen();
        if (!r) return;
        stop();
        r->throwEnded();
    });
}

RewardScreen* RewardThrowClip::screen() const {
    auto* pemmy = parent();
    auto* panel = pemmy ? pemmy->parent() : nullptr;
    return panel ? dynamic_cast<RewardScreen*>(panel->parent()) : nullptr;
}

RewardDiamondClip::RewardDiamondClip(std::string symbolName) : rt::MovieClip(std::move(symbolName)) {
    mouseChildren = false;
    addFrameScript(1, [this] { stop(); });
}

void RewardDiamondClip::initialize() {
    rt::MovieClip::initialize();
    addEventListener(rt::MouseEvent::CLICK, this, &RewardDiamondClip::onClick);
}

void RewardDiamondClip::onClick(rt::MouseEvent&) {
    auto* diamonds = dynamic_cast<rt::MovieClip*>(parent());
    if (!diamonds || diamonds->currentLabel() != "diamond") return;
    auto* pemmy = diamonds->parent();
    auto* panel = pemmy ? pemmy->parent() : nullptr;
    auto* screen = panel ? dynamic_cast<RewardScreen*>(panel->parent()) : nullptr;
    if (screen) screen->clickLevelupDiamonds(name());
}

RewardPanelClip::RewardPanelClip(std::string symbolName) : rt::MovieClip(std::move(symbolName)) {
    addFrameScript(1, [this] {
        stop();
        for (const char* b : {"btnHome", "btnReplay", "btnNext"})
            if (auto o = getChildByName(b)) o->visible = false;
    });
    addFrameScript(2, [this] {
        stop();
        if (auto o = getChildByName("btnNextTaskUp")) o->visible = false;
    });
}

StoryCoinClip::StoryCoinClip(std::string symbolName, int restAfterReward)
    : widgets::CoinAddClip(std::move(symbolName)), restAfterReward_(restAfterReward) {}

void StoryCoinClip::atEnd() {
    auto* counter = parent();
    auto* panel = counter ? counter->parent() : nullptr;
    auto* reward = panel ? dynamic_cast<RewardScreen*>(panel->parent()) : nullptr;
    if (!reward) {
        widgets::CoinAddClip::atEnd();
        return;
    }
    auto keep = reward->shared_from_this();
    reward->afterCoinsAdded();
    gotoAndStop(restAfterReward_);
}
