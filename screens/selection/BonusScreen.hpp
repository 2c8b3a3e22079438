// The one-time welcome bonus: Collect pays BonusPoints once, the coins fly in, then the spin wheel.
#pragma once
#include "screens/widgets/WidgetSet.hpp"

#include <string>

namespace rt {
class Event;
class MouseEvent;
}

class BonusScreen : public rt::MovieClip, public widgets::CoinScreen {
public:
    BonusScreen();
    void initialize() override;

    bool isCoinCollected = false;
    bool busy = false; // set by Collect, never cleared: the screen then takes no taps
    std::string str;   // the name pressed last

    void init();
    void removeListeners();
    // Shows coins just paid: the counter and its "+" animation with addedCoin.
    void addCoins();
    // The coin flight has started (its frame 4): the "+" shows the bonus.
    void afterCoinAnimStarted();
    // The "+" animation has ended: after Collect the module moves on to the spin wheel.
    void afterCoinsAdded() override;
    void playEffects(const std::string& mySound);
    void updateScore();

    widgets::WidgetSet widgetSet;

private:
    void onDown(rt::MouseEvent& e);
    void onEnter(rt::Event& e);
};

// The bonus's coin flight `coinAnim`: rests at 1; frame 4 tells the bonus screen; stops at 14.
class CoinAnim_Selection : public rt::MovieClip {
public:
    CoinAnim_Selection();
};
