#include "screens/welcome/Step_Welcome.hpp"

#include "runtime/Event.hpp"
#include "screens/welcome/Welcome.hpp"

using SC = SoundController_Welcome;

Step_Welcome::Step_Welcome() : rt::MovieClip("Step_Welcome"), widgetSet(*this, Welcome::widgetModule(*this)) {}

void Step_Welcome::initialize() {
    rt::MovieClip::initialize();
    stop();
}

void Step_Welcome::init() {
    addEventListener(rt::MouseEvent::CLICK, this, &Step_Welcome::onClick);
    addEventListener(rt::Event::ENTER_FRAME, this, &Step_Welcome::onEnter);
    checkBox = true;
}

void Step_Welcome::remove() {
    removeEventListener(rt::MouseEvent::CLICK, this, &Step_Welcome::onClick);
    removeEventListener(rt::Event::ENTER_FRAME, this, &Step_Welcome::onEnter);
}

void Step_Welcome::playEffects(const std::string& mySound) {
    if (mySound == "giftBoxOpen" && Welcome::soundController)
        Welcome::soundController->playSound(SC::SOUND_GIFT_BOX_OPEN);
}

void Step_Welcome::onEnter(rt::Event&) {
    if (!checkBox) return;
    if (++checkCnt < 1) return;
    checkBox = false;
    checkCnt = 0;
    if (auto box = child<rt::MovieClip>("BtnGiftBox1")) {
        if (Welcome::isBoxOpen1) box->gotoAndPlay("goLoop");
        else box->gotoAndPlay(2);
    }
}

void Step_Welcome::onClick(rt::MouseEvent& e) {
    auto* target = e.targetObject();
    if (!target) return;
    auto keep = shared_from_this();
    std::string name = target->name();
    auto* main = Welcome::above(*this);
    auto click = [] {
        if (Welcome::soundController) Welcome::soundController->playSound(SC::SOUND_CLICK);
    };
    if (name == "BtnGiftBox1" || name == "BtnGiftBox") {
        widgetSet.askForVideo();
        click();
    } else if (name == "BtnPlay") {
        remove();
        if (main) {
            main->showPopup();
            main->createScreen("selection");
        }
        click();
    } else if (name == "BtnInstruction") {
        remove();
        if (main) main->createInstruction();
        click();
    } else if (name == "BtnCredit") {
        remove();
        if (main) main->createCreditScreen();
        click();
    } else if (name == "btnRateus") {
        if (main) main->createRateUs();
        click();
    } else {
        widgetSet.press(name);
    }
    widgetSet.closePanelUnlessOwn(name);
}

GiftBox::GiftBox() : rt::MovieClip("GiftBox") {
    mouseChildren = false;
    buttonMode = true;
    addFrameScript(1, [this] { stop(); });
    addFrameScript(7, [this] {
        if (auto* menu = dynamic_cast<Step_Welcome*>(parent())) menu->playEffects("giftBoxOpen");
    });
    addFrameScript(17, [this] {
        auto* menu = dynamic_cast<Step_Welcome*>(parent());
        if (!menu) return;
        if (auto* main = Welcome::above(*menu)) {
            Welcome::isBoxOpen1 = true;
            main->updateSharedObject();
        }
    });
    addFrameScript(24, [this] { gotoAndPlay("goLoop"); });
}
