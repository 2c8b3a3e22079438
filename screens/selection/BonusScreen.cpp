#include "screens/selection/BonusScreen.hpp"

#include "runtime/Event.hpp"
#include "screens/selection/Selection.hpp"
#include "shell/SWCClass.hpp"

using SC = SoundController_Selection;

BonusScreen::BonusScreen() : rt::MovieClip("BonusScreen"), widgetSet(*this, Selection::widgetModule(*this, "Welcome")) {}

void BonusScreen::initialize() {
    rt::MovieClip::initialize();
    stop();
}

void BonusScreen::init() {
    if (auto text = path<rt::TextField>("bonuspanel.bonusText")) text->text = std::to_string(Selection::bonusPoint);
    updateScore();
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &BonusScreen::onDown);
    addEventListener(rt::Event::ENTER_FRAME, this, &BonusScreen::onEnter);
    if (auto panel = getChildByName("bonuspanel")) {
        panel->x = 400;
        panel->y = 240;
    }
    if (Selection::soundController) Selection::soundController->playSound(SC::SOUND_POPUP);
}

void BonusScreen::removeListeners() {
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &BonusScreen::onDown);
    removeEventListener(rt::Event::ENTER_FRAME, this, &BonusScreen::onEnter);
    widgets::stopAll(*this);
}

void BonusScreen::updateScore() { widgetSet.updateScore(); }

void BonusScreen::onEnter(rt::Event&) {
    if (!Selection::Paused) updateScore();
}

void BonusScreen::onDown(rt::MouseEvent& e) {
    if (busy) return;
    auto* target = e.targetObject();
    if (!target) return;
    auto keep = shared_from_this();
    str = target->name();
    auto* main = Selection::above(*this);
    if (str == "btnCollect") {
        busy = true;
        target->mouseEnabled = false;
        playEffects("click");
        isCoinCollected = true;
        playEffects("cointravel");
        if (auto anim = child<rt::MovieClip>("coinAnim")) anim->gotoAndPlay(2);
        // Paid and saved at the tap: leaving during the flight keeps the bonus.
        if (auto* g = main ? main->record() : nullptr) {
            g->isGotBonus = true;
            g->addCoins(Selection::bonusPoint);
            main->saveRecordNow();
        }
        updateScore();
    } else if (str == "btnClose") {
        afterCoinsAdded();
        playEffects("click");
    } else {
        widgetSet.press(str);
    }
    widgetSet.closePanelUnlessOwn(str);
}

void BonusScreen::afterCoinAnimStarted() {
    Selection::addedCoin = std::to_string(Selection::bonusPoint);
    addCoins();
}

void BonusScreen::addCoins() { widgetSet.addCoins(); }

void BonusScreen::afterCoinsAdded() {
    widgetSet.afterCoinsAdded();
    if (!isCoinCollected) return;
    if (auto* main = Selection::above(*this)) main->createSpinWheel();
}

void BonusScreen::playEffects(const std::string& mySound) {
    if (!Selection::soundController) return;
    if (mySound == "click") Selection::soundController->playSound(SC::SOUND_CLICK);
    else if (mySound == "cointravel") Selection::soundController->playSound(SC::SOUND_COINTRAVEL);
}

CoinAnim_Selection::CoinAnim_Selection() : rt::MovieClip("CoinAnim_Selection") {
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(1, [this] { stop(); });
    addFrameScript(4, [this] {
        if (auto* bonus = dynamic_cast<BonusScreen*>(parent())) bonus->afterCoinAnimStarted();
    });
    addFrameScript(14, [this] { stop(); });
}
