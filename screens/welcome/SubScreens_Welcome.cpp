#include "screens/welcome/SubScreens_Welcome.hpp"

#include "links/URLHandler.hpp"
#include "runtime/Event.hpp"
#include "screens/welcome/Welcome.hpp"

using SC = SoundController_Welcome;

namespace {
void click() {
    if (Welcome::soundController) Welcome::soundController->playSound(SC::SOUND_CLICK);
}
} // namespace

BackScreen_Welcome::BackScreen_Welcome(std::string symbol) : rt::MovieClip(std::move(symbol)) {}

void BackScreen_Welcome::initialize() {
    rt::MovieClip::initialize();
    stop();
}

void BackScreen_Welcome::init() { addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &BackScreen_Welcome::onDown); }

void BackScreen_Welcome::removeListeners() {
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &BackScreen_Welcome::onDown);
}

void BackScreen_Welcome::onDown(rt::MouseEvent& e) {
    auto* target = e.targetObject();
    if (!target || target->name() != "BtnBack") return;
    auto keep = shared_from_this();
    removeListeners();
    if (auto* main = Welcome::above(*this)) main->createWelcome();
    click();
}

RateUs_Welcome::RateUs_Welcome() : rt::MovieClip("RateUs_Welcome") {}

void RateUs_Welcome::initialize() {
    rt::MovieClip::initialize();
    stop();
}

void RateUs_Welcome::init() { addEventListener(rt::MouseEvent::CLICK, this, &RateUs_Welcome::onClick); }

void RateUs_Welcome::remove() { removeEventListener(rt::MouseEvent::CLICK, this, &RateUs_Welcome::onClick); }

void RateUs_Welcome::onClick(rt::MouseEvent& e) {
    auto* target = e.targetObject();
    if (!target) return;
    auto keep = shared_from_this();
    const std::string name = target->name();
    if (name == "BtnClose") {
        remove();
        if (auto* main = Welcome::above(*this)) main->removeRateUs();
        click();
    } else if (name == "BtnYes" || name == "BtnNo") {
        // Both answers lead to this product's store page.
        click();
        URLHandler::getGameLink("PYSpinnet2");
    }
}
