// The daily spin wheel: one free spin a day by the wall clock, extra spins for a video or coins,
// the prize draw, the turning, the close-up of the prize and the saves.
#pragma once
#include "screens/widgets/WidgetSet.hpp"
#include "shell/GameData_SWCClass.hpp"

#include <memory>
#include <string>
#include <vector>

class Selection;

namespace rt {
class Event;
class MouseEvent;
class Timer;
class TimerEvent;
}

class SpinWheelScreen_Selection : public rt::MovieClip, public widgets::CoinScreen {
public:
    static constexpr double WAIT_MS = GameData_SWCClass::FREE_SPIN_WAIT_MS;

    SpinWheelScreen_Selection();
    ~SpinWheelScreen_Selection() override;
    void initialize() override;

    bool busy = false;
    std::string selectedGift; // "gift1", "gift2", "tryagain" or "coins"
    std::string currentGft;   // shown on the first object sector
    std::string currentGft1;  // shown on the second object sector
    std::vector<std::string> giftArray{"gift1", "gift2", "tryagain", "coins"};
    std::vector<std::string> gift2Array{"gift2_1", "gift2_2", "gift2_2"};
    std::vector<std::string> SpinOptionsArr2{"gift3", "gift4", "gift5"};
    std::vector<std::string> SpinOptionsArr4{"gift6", "gift7", "gift8"};
    std::vector<std::string> SpinOptionsArr{"gift3", "gift4", "gift5"};
    double speed = 90;
    int spinRotateCount = 0;
    bool startTween2 = false;
    int loopCnt = 0;
    std::shared_ptr<rt::Timer> tm;

    void init();
    void removeListeners();
    // After a rewarded video: an extra spin for an extra-spin video, else the "+" animation.
    void addCoins();
    void afterCoinsAdded() override;
    // The coin payment clip has ended.
    void afterCoinReduce();
    void updateScore();

    // The countdown text of a remaining time: H:M:SS.
    static std::string countdownText(double remainingMs);
    // The stop angle of the disc for a prize kind.
    static double stopAngle(const std::string& kind);
    // A spin (or close-up) is under way: from the spin tap until the prize has been shown.
    bool spinning() const { return spinning_; }

    widgets::WidgetSet widgetSet;

private:
    void setScreen();
    void showScore();
    void update(rt::TimerEvent& e);
    void getRandomGift();
    void spliceGift();
    void spinWheel();
    void spin(rt::Event& e);
    void UserGotTheGift();
    void onMotionFinishGift1();
    void onMotionFinishGift2();
    void startClick();
    void getFreeVideo();
    void getLockedObject(int price);
    void onDown(rt::MouseEvent& e);
    void onClick(rt::MouseEvent& e);
    void onEnter(rt::Event& e);

    Selection* main() const;
    GameData_SWCClass* record() const;
    std::shared_ptr<rt::MovieClip> part(const std::string& path) const;
    void setSpinBox(int frame);
    void showCount();
    void spinButtonReady();
    void spinButtonOff();
    void extraSpinButtons(bool available);
    void showCloseButton();
    void pointHand(const char* label);
    void saveNow();
    void startTimer();
    bool spinning_ = false;
};

// The coin payment for an extra spin `coinsReduce`: rests at 1, plays from 2, hands over at 17.
class CoinReduce : public rt::MovieClip {
public:
    CoinReduce();
};
