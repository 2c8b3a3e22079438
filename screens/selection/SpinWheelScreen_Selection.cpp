#include "screens/selection/SpinWheelScreen_Selection.hpp"

#include "runtime/Event.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Timer.hpp"
#include "screens/selection/Selection.hpp"
#include "shell/SWCClass.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

using SC = SoundController_Selection;
using S = Selection;

namespace {

struct ObjectPrize {
    const char* label;
    const char* flag;
};
// What each object sector's label unlocks.
constexpr std::array<ObjectPrize, 6> objectPrizes{{
    {"gift3", "isFree_frenchtoast"},
    {"gift4", "isFree_DGdolldresspurple"},
    {"gift5", "isFree_DGdollshoepurple"},
    {"gift6", "isFree_pemmyshoe4"},
    {"gift7", "isFree_song4"},
    {"gift8", "isFree_song5"},
}};

struct CoinPrize {
    const char* label;
    int coins;
};
constexpr std::array<CoinPrize, 3> coinPrizes{{{"gift2_1", 40}, {"gift2_2", 50}, {"gift2_3", 100}}};

constexpr int TRY_AGAIN_COINS = 10;
constexpr int MIN_TURNS = 40;
constexpr int CLOSE_UP_HOLD = 20;

bool has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

const std::string& pick(const std::vector<std::string>& list) {
    auto i = static_cast<std::size_t>(std::floor(rt::runtime().random() * static_cast<double>(list.size())));
    return list[std::min(i, list.size() - 1)];
}

void sound(int id, bool start) {
    if (!S::soundController) return;
    if (start) S::soundController->playSound(id);
    else S::soundController->stopSound(id);
}

} // namespace

SpinWheelScreen_Selection::SpinWheelScreen_Selection()
    : rt::MovieClip("SpinWheelScreen_Selection"), widgetSet(*this, S::widgetModule(*this, "selection")) {}

SpinWheelScreen_Selection::~SpinWheelScreen_Selection() {
    if (tm) tm->stop();
}

void SpinWheelScreen_Selection::initialize() {
    rt::MovieClip::initialize();
    stop();
    setScreen();
}

Selection* SpinWheelScreen_Selection::main() const {
    auto* m = S::above(*this);
    return m && m->shell() ? m : nullptr;
}

GameData_SWCClass* SpinWheelScreen_Selection::record() const {
    auto* m = main();
    return m ? m->record() : nullptr;
}

std::shared_ptr<rt::MovieClip> SpinWheelScreen_Selection::part(const std::string& p) const {
    auto c = path<rt::MovieClip>(p);
    if (!c) rt::runtime().reportMiss("instance", className() + " " + p);
    return c;
}

// ---- looks ----------------------------------------------------------------------------------------

void SpinWheelScreen_Selection::setSpinBox(int frame) {
    if (auto box = part("btnStart.spinBox")) box->gotoAndStop(frame);
}

void SpinWheelScreen_Selection::showCount() {
    if (auto count = std::dynamic_pointer_cast<rt::TextField>(getByPath("btnStart.spinBox.spinBox1.SpinCount")))
        count->text = std::to_string(S::FreeSpinCnt + S::VideoSpinCnt);
}

void SpinWheelScreen_Selection::spinButtonReady() {
    if (auto b = part("btnStart")) {
        b->gotoAndStop(1);
        b->mouseEnabled = true;
        b->darken = 0;
        b->setGlow(rt::GlowFilter{.color = 0xFFFF66, .blurX = 16, .blurY = 16, .strength = 4});
    }
}

void SpinWheelScreen_Selection::spinButtonOff() {
    if (auto b = part("btnStart")) {
        b->mouseEnabled = false;
        b->darken = 0.3;
        b->setGlow(std::nullopt);
    }
}

void SpinWheelScreen_Selection::extraSpinButtons(bool available) {
    for (const char* name : {"Video_FreeSpin", "Coins_FreeSpin"}) {
        auto b = part(name);
        if (!b) continue;
        b->gotoAndStop(available ? 1 : 2);
        b->darken = available ? 0 : 0.5;
        b->mouseEnabled = available;
    }
}

void SpinWheelScreen_Selection::showCloseButton() {
    if (auto b = getChildByName("btnClose")) b->visible = true;
}

void SpinWheelScreen_Selection::pointHand(const char* label) {
    auto hand = part("hand");
    if (!hand) return;
    if (label) hand->gotoAndStop(label);
    else hand->gotoAndStop(1);
}

// ---- set-up -------------------------------------------------------------------------------------

void SpinWheelScreen_Selection::setScreen() {
    if (auto price = std::dynamic_pointer_cast<rt::TextField>(getByPath("Coins_FreeSpin.SpinCoins")))
        price->text = std::to_string(S::SpinReduceCoins);
    if (auto extra = path<rt::MovieClip>("wheel.wheel1.wheel2.randomOpt"))
        extra->gotoAndStop(pick(SpinOptionsArr));
    tm = std::make_shared<rt::Timer>(10);
    tm->addEventListener(rt::TimerEvent::TIMER, this, &SpinWheelScreen_Selection::update);
    showScore();
    if (auto o = part("wheel.wheel1.wheel2.randomOpt1")) currentGft = o->currentLabel();
    if (auto o = part("wheel.wheel1.wheel2.randomOpt2")) currentGft1 = o->currentLabel();
    if (S::clickOnSpin) pointHand("spin_button");
}

void SpinWheelScreen_Selection::init() {
    updateScore();
    if (S::FreeSpinCnt <= 0 && S::VideoSpinCnt <= 0) S::clickOnSpin = false;
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &SpinWheelScreen_Selection::onDown);
    addEventListener(rt::MouseEvent::CLICK, this, &SpinWheelScreen_Selection::onClick);
    addEventListener(rt::Event::ENTER_FRAME, this, &SpinWheelScreen_Selection::onEnter);
    if (main()) {
        if (S::isSpinTimerStarted) startTimer();
        else extraSpinButtons(false);
    }
    if (S::clickOnSpin) pointHand("spin_button");
}

void SpinWheelScreen_Selection::removeListeners() {
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &SpinWheelScreen_Selection::onDown);
    removeEventListener(rt::MouseEvent::CLICK, this, &SpinWheelScreen_Selection::onClick);
    removeEventListener(rt::Event::ENTER_FRAME, this, &SpinWheelScreen_Selection::onEnter);
    removeEventListener(rt::Event::ENTER_FRAME, this, &SpinWheelScreen_Selection::spin);
    if (tm) tm->stop();
    widgets::stopAll(*this);
}

void SpinWheelScreen_Selection::startTimer() {
    if (tm && !tm->running()) tm->start();
}

void SpinWheelScreen_Selection::showScore() {
    bool inHand = S::FreeSpinCnt > 0 || S::VideoSpinCnt > 0;
    if (S::isSpinTimerStarted) {
        if (inHand) {
            setSpinBox(1);
            showCount();
            spinButtonReady();
            extraSpinButtons(false);
            S::clickOnSpin = true;
            busy = false;
        } else {
            setSpinBox(2);
            spinButtonOff();
            extraSpinButtons(true);
            S::clickOnSpin = false;
        }
        startTimer();
    } else if (S::FreeSpinCnt > 0) {
        setSpinBox(1);
        showCount();
        spinButtonReady();
        extraSpinButtons(false);
        S::clickOnSpin = true;
        busy = false;
    }
}

void SpinWheelScreen_Selection::updateScore() { widgetSet.updateScore(); }

// ---- the wait ---------------------------------------------------------------------------------------

std::string SpinWheelScreen_Selection::countdownText(double remainingMs) {
    // Within the wait's length before any cast: no remaining time may overflow the counts.
    remainingMs = remainingMs > 0 ? std::min(remainingMs, WAIT_MS) : 0;
    auto hours = static_cast<long long>(std::floor(remainingMs / 3'600'000));
    auto minutes = static_cast<long long>(std::floor(std::fmod(remainingMs, 3'600'000) / 60'000));
    auto seconds = static_cast<long long>(std::floor(std::fmod(remainingMs, 60'000) / 1000));
    char text[64];
    std::snprintf(text, sizeof text, "%lld:%lld:%02lld", hours, minutes, seconds);
    return text;
}

void SpinWheelScreen_Selection::update(rt::TimerEvent&) {
    auto box = part("btnStart.spinBox");
    if (!box || box->currentFrame() != 2) return;
    double remaining = S::end_Time1 - rt::runtime().wallClockMs();
    // A wait begun on a wrong clock is over, as at load.
    if (!(remaining > 0) || GameData_SWCClass::freeSpinWaitBroken(remaining)) {
        S::isSpinTimerStarted = false;
        S::start_Time1 = 0;
        S::end_Time1 = 0;
        S::FreeSpinCnt = 1;
        if (tm) tm->stop();
        // During a spin the free spin is only recorded: the controls come back with the prize.
        if (!spinning_) {
            setSpinBox(1);
            showCount();
            busy = false;
            spinButtonReady();
            S::clickOnSpin = true;
        }
        if (auto* m = main()) m->updateSharedObject();
        return;
    }
    if (auto text = std::dynamic_pointer_cast<rt::TextField>(box->getByPath("spinBox2.RHours")))
        text->text = countdownText(remaining);
}

// ---- a spin -----------------------------------------------------------------------------------------

void SpinWheelScreen_Selection::onClick(rt::MouseEvent& e) {
    if (busy) return;
    auto* target = e.targetObject();
    if (!target) return;
    auto keep = shared_from_this();
    const std::string& name = target->name();
    if (name == "btnStart") {
        auto button = part("btnStart");
        if (!button || button->currentFrame() != 1 || !S::clickOnSpin) return;
        busy = true;
        spinning_ = true;
        if (S::FreeSpinCnt > 0) {
            --S::FreeSpinCnt;
            if (!S::isSpinTimerStarted && S::FreeSpinCnt < 1) {
                S::isSpinTimerStarted = true;
                S::start_Time1 = rt::runtime().wallClockMs();
                S::end_Time1 = S::start_Time1 + WAIT_MS;
                setSpinBox(2);
                startTimer();
            }
        } else if (S::VideoSpinCnt > 0) {
            --S::VideoSpinCnt;
            if (S::VideoSpinCnt < 1) setSpinBox(2);
        }
        showCount();
        if (auto* m = main()) m->updateSharedObject();
        pointHand(nullptr);
        S::clickOnSpin = false;
        button->setGlow(std::nullopt);
        button->gotoAndStop(2);
        getRandomGift();
        spinWheel();
        sound(SC::SOUND_WHEEL, true);
        sound(SC::SOUND_CLICK, true);
    } else if (name == "Video_FreeSpin") {
        getFreeVideo();
    } else if (name == "Coins_FreeSpin") {
        getLockedObject(S::SpinReduceCoins);
    } else if (name == "btnClose") {
        auto* m = S::above(*this);
        if (!m) return;
        busy = true;
        pointHand(nullptr);
        m->startLevel();
        sound(SC::SOUND_CLICK, true);
    }
}

void SpinWheelScreen_Selection::spliceGift() {
    auto* g = record();
    if (!g) return;
    if (g->isFree_frenchtoast && g->isFree_DGdolldresspurple && g->isFree_DGdollshoepurple)
        std::erase(giftArray, "gift1");
    if (g->isFree_pemmyshoe4 && g->isFree_song4 && g->isFree_song5) std::erase(giftArray, "gift2");
}

void SpinWheelScreen_Selection::getRandomGift() {
    spliceGift();
    double c = rt::runtime().random();
    if (c <= 0.17 && has(giftArray, "gift1")) selectedGift = "gift1";
    else if (c > 0.17 && c < 0.34 && has(giftArray, "gift2")) selectedGift = "gift2";
    else if (c >= 0.35 && c < 0.5) selectedGift = "tryagain";
    else if (c >= 0.5) selectedGift = "coins";
    else selectedGift = "tryagain";
}

double SpinWheelScreen_Selection::stopAngle(const std::string& kind) {
    if (kind == "gift1") return 180;
    if (kind == "gift2") return 0;
    if (kind == "tryagain") return 90;
    return -90;
}

void SpinWheelScreen_Selection::spinWheel() {
    speed = 90;
    spinRotateCount = 0;
    addEventListener(rt::Event::ENTER_FRAME, this, &SpinWheelScreen_Selection::spin);
}

void SpinWheelScreen_Selection::spin(rt::Event&) {
    auto disc = part("wheel.wheel1");
    if (!disc) return;
    disc->setRotation(disc->rotation() + speed);
    ++spinRotateCount;
    if (spinRotateCount < MIN_TURNS || disc->rotation() != stopAngle(selectedGift)) return;
    removeEventListener(rt::Event::ENTER_FRAME, this, &SpinWheelScreen_Selection::spin);
    spinRotateCount = 0;
    disc->setRotation(0);
    disc->gotoAndStop(selectedGift);
    UserGotTheGift();
}

void SpinWheelScreen_Selection::UserGotTheGift() {
    if (auto b = part("btnStart")) b->gotoAndStop(1);
    sound(SC::SOUND_WHEEL, false);
    sound(SC::SOUND_SPARKLE, true);
    auto zoom = part("zoomIn");
    auto* g = record();
    if (g) {
        if (selectedGift == "tryagain") {
            S::addedCoin = std::to_string(TRY_AGAIN_COINS);
            g->addCoins(TRY_AGAIN_COINS);
            if (zoom) zoom->gotoAndStop("tryagain");
        } else if (selectedGift == "coins") {
            auto sector = part("wheel.wheel1.wheel2.gift2");
            std::string label = sector ? sector->currentLabel() : "";
            for (auto [l, coins] : coinPrizes) {
                if (label != l) continue;
                S::addedCoin = std::to_string(coins);
                g->addCoins(coins);
            }
            if (zoom) {
                zoom->gotoAndStop("coins");
                if (auto amount = part("zoomIn.gift2"); amount && !label.empty()) amount->gotoAndStop(label);
            }
        } else {
            bool first = selectedGift == "gift1";
            auto sector = part(first ? "wheel.wheel1.wheel2.randomOpt1" : "wheel.wheel1.wheel2.randomOpt2");
            std::string label = sector ? sector->currentLabel() : "";
            for (auto [l, flag] : objectPrizes)
                if (label == l) g->setFlag(flag, true);
            if (zoom) zoom->gotoAndStop(first ? currentGft : currentGft1);
        }
        // Every prize goes to the store at once: coins and objects alike.
        saveNow();
    }
    if (!zoom) return onMotionFinishGift2();
    rt::runtime().tweenTo(*this, zoom,
                          rt::TweenTo{.to = {{"scaleX", 1.5}, {"scaleY", 1.5}, {"x", 406.6}, {"y", 271.75}},
                                      .seconds = 0.2,
                                      .onComplete = [this] { onMotionFinishGift1(); }});
}

void SpinWheelScreen_Selection::onMotionFinishGift1() {
    startTween2 = true;
    loopCnt = 0;
}

void SpinWheelScreen_Selection::onEnter(rt::Event&) {
    updateScore();
    if (!startTween2) return;
    if (++loopCnt < CLOSE_UP_HOLD) return;
    startTween2 = false;
    loopCnt = 0;
    if (auto zoom = part("zoomIn"))
        rt::runtime().tweenTo(*this, zoom,
                              rt::TweenTo{.to = {{"scaleX", 1}, {"scaleY", 1}, {"x", 406.6}, {"y", 271.75}},
                                          .seconds = 0.2,
                                          .onComplete = [this] { onMotionFinishGift2(); }});
}

void SpinWheelScreen_Selection::onMotionFinishGift2() {
    auto zoom = part("zoomIn");
    auto redress = [&](std::vector<std::string>& left, const char* holder, std::string& shown) {
        if (left.empty()) return;
        if (zoom) std::erase(left, zoom->currentLabel());
        if (left.empty()) return;
        const std::string& next = pick(left);
        if (auto o = part(holder)) o->gotoAndStop(next);
        shown = next;
    };
    if (selectedGift == "gift1") {
        redress(SpinOptionsArr2, "wheel.wheel1.wheel2.randomOpt1", currentGft);
    } else if (selectedGift == "gift2") {
        redress(SpinOptionsArr4, "wheel.wheel1.wheel2.randomOpt2", currentGft1);
    } else if (selectedGift == "coins") {
        addCoins();
        if (auto sector = part("wheel.wheel1.wheel2.gift2")) sector->gotoAndStop(pick(gift2Array));
    } else if (selectedGift == "tryagain") {
        addCoins();
    }
    if (zoom) zoom->gotoAndStop(1);
    if (S::FreeSpinCnt > 0 || S::VideoSpinCnt > 0) {
        extraSpinButtons(false);
        // The wait may have ended during this spin: show the spins in hand again.
        setSpinBox(1);
        showCount();
        spinButtonReady();
        S::clickOnSpin = true;
    } else {
        spinButtonOff();
        extraSpinButtons(true);
    }
    showCloseButton();
    busy = false;
    spinning_ = false;
    pointHand("close_button");
}

// ---- extra spins ----------------------------------------------------------------------------------

void SpinWheelScreen_Selection::addCoins() {
    updateScore();
    auto* g = record();
    if (g && g->isObjVideoAd) {
        g->isObjVideoAd = false;
        startClick();
    } else {
        widgetSet.addCoins();
    }
}

void SpinWheelScreen_Selection::startClick() {
    extraSpinButtons(false);
    ++S::VideoSpinCnt;
    busy = false;
    spinButtonReady();
    showCloseButton();
    S::clickOnSpin = true;
    showScore();
    if (auto* m = main()) m->updateSharedObject();
}

void SpinWheelScreen_Selection::getFreeVideo() {
    pointHand(nullptr);
    if (auto* m = main()) {
        auto* s = m->shell();
        if (s->isRewardAvailable()) {
            s->gameData->isObjVideoAd = true;
            s->getFree();
        } else {
            s->createVideoNotAvailable();
        }
    }
    sound(SC::SOUND_CLICK, true);
}

void SpinWheelScreen_Selection::getLockedObject(int price) {
    for (const char* name : {"Video_FreeSpin", "Coins_FreeSpin"})
        if (auto b = getChildByName(name)) b->mouseEnabled = false;
    pointHand(nullptr);
    auto* m = main();
    auto* g = record();
    if (m && g) {
        if (price <= g->TotalCoins) {
            sound(SC::SOUND_COINSADDED, true);
            if (auto pay = part("coinsReduce")) pay->gotoAndPlay(2);
            // The spin is granted with the charge, in one save: leaving now loses neither.
            g->TotalCoins -= price;
            ++S::VideoSpinCnt;
            showCount();
            saveNow();
            updateScore();
        } else {
            m->shell()->createWatchVideo();
            // Refused: the offer stays open for after the pop-up.
            extraSpinButtons(true);
        }
    }
    sound(SC::SOUND_CLICK, true);
}

void SpinWheelScreen_Selection::afterCoinReduce() {
    extraSpinButtons(false);
    sound(SC::SOUND_COINSADDED, false);
    if (auto pay = part("coinsReduce")) pay->gotoAndStop(1);
    busy = false;
    spinButtonReady();
    showCloseButton();
    S::clickOnSpin = true;
    showScore();
    if (auto* m = main()) m->updateSharedObject();
}

void SpinWheelScreen_Selection::afterCoinsAdded() { widgetSet.afterCoinsAdded(); }

void SpinWheelScreen_Selection::saveNow() {
    if (auto* m = main()) m->saveRecordNow();
}

// ---- presses ------------------------------------------------------------------------------------------

void SpinWheelScreen_Selection::onDown(rt::MouseEvent& e) {
    if (busy) return;
    auto* target = e.targetObject();
    if (!target) return;
    auto keep = shared_from_this();
    std::string name = target->name();
    widgetSet.press(name);
    widgetSet.closePanelUnlessOwn(name);
}

CoinReduce::CoinReduce() : rt::MovieClip("CoinReduce") {
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(1, [this] { stop(); });
    addFrameScript(17, [this] {
        stop();
        if (auto* wheel = dynamic_cast<SpinWheelScreen_Selection*>(parent())) wheel->afterCoinReduce();
    });
}
