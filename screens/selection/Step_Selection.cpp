#include "screens/selection/Step_Selection.hpp"

#include "runtime/Event.hpp"
#include "runtime/Runtime.hpp"
#include "screens/selection/Selection.hpp"
#include "shell/SWCClass.hpp"

#include <algorithm>
#include <vector>

using SC = SoundController_Selection;

namespace {

// The levels the map sells, by their paid slots.
std::vector<const LevelRow*> soldLevels() {
    std::vector<const LevelRow*> out;
    for (const auto& l : catalogue::levels())
        if (!l.free()) out.push_back(&l);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->paidSlot < b->paidSlot; });
    return out;
}

// The hand's label for the level after the one finished last; "" when there is none.
std::string handLabel(const std::string& recentlyPlayed) {
    int next = 1;
    if (!recentlyPlayed.empty()) {
        const LevelRow* played = catalogue::byScreen(recentlyPlayed);
        if (!played) return "";
        next = played->level + 1;
    }
    return catalogue::level(next) ? "click_level" + std::to_string(next) : "";
}

SWCClass* shellOf(const rt::DisplayObject& screen) {
    auto* main = screen.parent();
    return main ? dynamic_cast<SWCClass*>(main->parent()) : nullptr;
}

} // namespace

Step_Selection::Step_Selection()
    : rt::MovieClip("Step_Selection"), widgetSet(*this, Selection::widgetModule(*this, "Welcome")) {}

void Step_Selection::initialize() {
    rt::MovieClip::initialize();
    gotoAndStop(1);
}

void Step_Selection::init() {
    updateScore();
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Step_Selection::onDown);
    addEventListener(rt::Event::ENTER_FRAME, this, &Step_Selection::onEnter);
    setInitState();
}

void Step_Selection::removeListeners() {
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Step_Selection::onDown);
    removeEventListener(rt::Event::ENTER_FRAME, this, &Step_Selection::onEnter);
    widgets::stopAll(*this);
}

void Step_Selection::updateScore() { widgetSet.updateScore(); }
void Step_Selection::addCoins() { widgetSet.addCoins(); }
void Step_Selection::afterCoinsAdded() { widgetSet.afterCoinsAdded(); }

void Step_Selection::playEffects(const std::string& key) {
    auto& sounds = Selection::soundController;
    if (!sounds) return;
    if (key == "click") sounds->playSound(SC::SOUND_CLICK);
    else if (key == "coin") sounds->playSound(SC::SOUND_COINTRAVEL);
    else if (key == "giftBoxOpen") sounds->playSound(SC::SOUND_GIFT_BOX_OPEN);
}

void Step_Selection::setInitState() {
    unlockAllThings();
    for (const auto* level : soldLevels()) {
        auto button = child<rt::MovieClip>(level->screen);
        auto slot = static_cast<std::size_t>(level->paidSlot);
        if (!button || button->currentLabel() != "locked" || slot >= Selection::priceArray.size()) continue;
        if (auto price = button->path<rt::TextField>("priceTag.priceText"))
            price->text = std::to_string(Selection::priceArray[slot]);
    }
    if (auto box = child<rt::MovieClip>("BtnGiftBox")) {
        if (Selection::isBoxOpen) {
            busy = false;
            box->gotoAndPlay("goLoop");
        } else {
            box->gotoAndPlay(2);
        }
    } else if (Selection::isBoxOpen) {
        busy = false;
    }
    setHand();
}

void Step_Selection::unlockAllThings() {
    updateScore();
    auto* s = shellOf(*this);
    if (!s || !s->gameData) return;
    for (const auto* level : soldLevels()) {
        auto button = child<rt::MovieClip>(level->screen);
        auto* progress = s->gameData->level(level->level);
        if (button && progress && progress->paid) button->gotoAndStop("unlocked");
    }
}

void Step_Selection::setHand() {
    auto hand = child<rt::MovieClip>("hand1");
    if (!hand) return;
    std::string label = handLabel(Selection::recentlyPlayedLevel);
    if (label.empty()) hand->gotoAndStop(1);
    else hand->gotoAndStop(label);
}

void Step_Selection::onEnter(rt::Event&) { updateScore(); }

void Step_Selection::onDown(rt::MouseEvent& e) {
    if (busy) return;
    auto* target = e.targetObject();
    if (!target) return;
    auto keep = shared_from_this();
    std::string name = target->name();
    if (const LevelRow* level = catalogue::byScreen(name)) {
        tapLevel(*level);
    } else if (name == "BtnGiftBox") {
        widgetSet.askForVideo();
        playEffects("click");
    } else if (name == "btnSpin") {
        if (auto* main = Selection::above(*this)) main->createSpinWheel();
        playEffects("click");
    } else {
        widgetSet.press(name);
    }
    widgetSet.closePanelUnlessOwn(name);
}

void Step_Selection::tapLevel(const LevelRow& level) {
    // A level bought at this visit is on its way: no tap may buy or start another meanwhile.
    if (unlocking_) return;
    playEffects("click");
    if (auto hand = child<rt::MovieClip>("hand1")) hand->gotoAndStop(1);
    auto* s = shellOf(*this);
    if (level.free()) {
        if (s) s->loadRequiredGame(level.screen);
        return;
    }
    auto button = child<rt::MovieClip>(level.screen);
    if (!button) return;
    selectedStep = button;
    std::string label = button->currentLabel();
    if (label == "locked") {
        if (!s || !s->gameData) return;
        auto& g = *s->gameData;
        auto* progress = g.level(level.level);
        if (!progress) return;
        auto slot = static_cast<std::size_t>(level.paidSlot);
        int price = slot < Selection::priceArray.size() ? Selection::priceArray[slot] : 0;
        if (g.TotalCoins >= price) {
            unlocking_ = true;
            showFlyingCoin(button);
            g.TotalCoins -= price;
            progress->paid = true;
            if (auto* main = Selection::above(*this)) main->saveRecordNow();
            updateScore();
        } else {
            s->createWatchVideo();
        }
    } else if (label == "unlocked") {
        if (s) s->loadRequiredGame(level.screen);
    }
}

void Step_Selection::showFlyingCoin(const std::shared_ptr<rt::MovieClip>& button) {
    auto coin = getChildByName("flyCoin");
    if (auto star = getChildByName("flyStar")) {
        star->x = button->x;
        star->y = button->y;
    }
    if (coin) {
        coin->x = 85;
        coin->y = 90;
        rt::runtime().tweenTo(*this, coin,
                              rt::TweenTo{.to = {{"x", button->x}, {"y", button->y}},
                                          .seconds = 0.3,
                                          .onComplete = [this] { afterCoinReduced(); }});
    }
    playEffects("coin");
}

void Step_Selection::afterCoinReduced() {
    if (auto coin = getChildByName("flyCoin")) coin->x = -100;
    if (auto star = child<rt::MovieClip>("flyStar")) star->gotoAndPlay(2);
}

void Step_Selection::afterStarAnimation() {
    auto keep = shared_from_this();
    if (!selectedStep) return;
    selectedStep->gotoAndStop("unlocked");
    if (auto* s = shellOf(*this)) s->loadRequiredGame(selectedStep->name());
}

GiftBox_Selection::GiftBox_Selection() : rt::MovieClip("GiftBox_Selection") {
    mouseChildren = false;
    buttonMode = true;
    addFrameScript(1, [this] { stop(); });
    addFrameScript(7, [this] {
        if (auto* map = dynamic_cast<Step_Selection*>(parent())) map->playEffects("giftBoxOpen");
    });
    addFrameScript(17, [this] {
        auto* map = dynamic_cast<Step_Selection*>(parent());
        if (!map) return;
        map->busy = false;
        if (auto* main = Selection::above(*map)) {
            Selection::isBoxOpen = true;
            main->updateSharedObject();
        }
    });
    addFrameScript(24, [this] { gotoAndPlay("goLoop"); });
}

FlyStar_Selection::FlyStar_Selection() : rt::MovieClip("FlyStar_Selection") {
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(1, [this] { stop(); });
    addFrameScript(6, [this] {
        auto* map = dynamic_cast<Step_Selection*>(parent());
        if (!map) return;
        stop();
        map->afterStarAnimation();
    });
}
