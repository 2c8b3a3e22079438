#include "screens/selection/Step_Selection.hpp"

#include "runtime/Event.hpp"
#include "runtime/Runtime.hpp"
#include "screens/selection/Selection.hpp"
#include "shell/SWCClass.hpp"

#include <array>
#include <utility>

using SC = SoundController_Selection;

namespace {

// The hand points at the level after the one finished last.
constexpr std::array<std::pair<const char*, const char*>, 9> handAfter{{
    {"", "click_level1"},
    {"Level1", "click_level2"},
    {"Step6", "click_level3"},
    {"Step7", "click_level4"},
    {"Step8", "click_level5"},
    {"Step1", "click_level6"},
    {"Step2", "click_level7"},
    {"Step3", "click_level8"},
    {"Step4", "click_level9"},
}};

// "Step1".."Step8" -> 1..8, anything else 0.
int stepNumber(const std::string& name) {
    if (name.size() != 5 || !name.starts_with("Step")) return 0;
    char d = name[4];
    return d >= '1' && d <= '8' ? d - '0' : 0;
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
    for (int n = 1; n < static_cast<int>(Selection::priceArray.size()); ++n) {
        auto button = child<rt::MovieClip>("Step" + std::to_string(n));
        if (!button || button->currentLabel() != "locked") continue;
        if (auto price = button->path<rt::TextField>("priceTag.priceText"))
            price->text = std::to_string(Selection::priceArray[static_cast<std::size_t>(n)]);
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
    for (int n = 1; n <= 8; ++n) {
        std::string name = "Step" + std::to_string(n);
        auto button = child<rt::MovieClip>(name);
        if (button && s->gameData->getFlag("is" + name + "Paid")) button->gotoAndStop("unlocked");
    }
}

void Step_Selection::setHand() {
    auto hand = child<rt::MovieClip>("hand1");
    if (!hand) return;
    for (auto [level, label] : handAfter) {
        if (Selection::recentlyPlayedLevel == level) {
            hand->gotoAndStop(label);
            return;
        }
    }
    hand->gotoAndStop(1);
}

void Step_Selection::onEnter(rt::Event&) { updateScore(); }

void Step_Selection::onDown(rt::MouseEvent& e) {
    if (busy) return;
    auto* target = e.targetObject();
    if (!target) return;
    auto keep = shared_from_this();
    std::string name = target->name();
    if (name == "Level1" || stepNumber(name)) {
        tapLevel(name);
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

void Step_Selection::tapLevel(const std::string& name) {
    // A level bought at this visit is on its way: no tap may buy or start another meanwhile.
    if (unlocking_) return;
    playEffects("click");
    if (auto hand = child<rt::MovieClip>("hand1")) hand->gotoAndStop(1);
    auto* s = shellOf(*this);
    if (name == "Level1") {
        if (s) s->loadRequiredGame("Level1");
        return;
    }
    auto button = child<rt::MovieClip>(name);
    if (!button) return;
    selectedStep = button;
    std::string label = button->currentLabel();
    if (label == "locked") {
        if (!s || !s->gameData) return;
        auto& g = *s->gameData;
        int n = stepNumber(name);
        int price = n < static_cast<int>(Selection::priceArray.size()) ? Selection::priceArray[static_cast<std::size_t>(n)] : 0;
        if (g.TotalCoins >= price) {
            unlocking_ = true;
            showFlyingCoin(button);
            g.TotalCoins -= price;
            g.setFlag("is" + name + "Paid", true);
            if (auto* main = Selection::above(*this)) main->saveRecordNow();
            updateScore();
        } else {
            s->createWatchVideo();
        }
    } else if (label == "unlocked") {
        if (s) s->loadRequiredGame(name);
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
