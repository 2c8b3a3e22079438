// The level map: a tile for each level of the catalogue, coin unlocks, the pointing hand, the gift box, the spin button.
#pragma once
#include "screens/widgets/WidgetSet.hpp"

#include <memory>
#include <string>

namespace rt {
class Event;
class MouseEvent;
}

struct LevelRow;

class Step_Selection : public rt::MovieClip, public widgets::CoinScreen {
public:
    Step_Selection();
    void initialize() override;

    bool busy = true; // until the gift box has opened (at once when it opened on an earlier visit)
    std::shared_ptr<rt::MovieClip> selectedStep;

    void init();
    void removeListeners();
    void addCoins();
    void afterCoinsAdded() override;
    void updateScore();
    void playEffects(const std::string& key);
    // The unlock star has played: the bought button opens and its level loads.
    void afterStarAnimation();
    void setInitState();
    void unlockAllThings();
    void setHand();
    void showFlyingCoin(const std::shared_ptr<rt::MovieClip>& button);
    void afterCoinReduced();

    // A level bought at a tap whose unlock animation still runs (it takes no further purchase).
    bool unlocking() const { return unlocking_; }

    widgets::WidgetSet widgetSet;

private:
    void onDown(rt::MouseEvent& e);
    void onEnter(rt::Event& e);
    void tapLevel(const LevelRow& level);
    bool unlocking_ = false;
};

// The map's gift box: opens over frames 2 to 17 (sound at 7, flag and save at 17), then idles.
class GiftBox_Selection : public rt::MovieClip {
public:
    GiftBox_Selection();
};

// The unlock star `flyStar`: rests at 1, plays from 2, and at 6 hands over to the map.
class FlyStar_Selection : public rt::MovieClip {
public:
    FlyStar_Selection();
};
