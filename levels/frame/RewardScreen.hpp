// The reward screen of a story module in its task-up ("endT") and level-up ("endL") forms: entry,
// Pemmy's celebration and her diamonds, one payment per screen with a forced save, and the way on
// (Next after a level-up video or an interstitial, Home, Replay). Also the clips it holds.
#pragma once
#include "levels/frame/StoryScreen.hpp"
#include "screens/widgets/WidgetSet.hpp"

#include <functional>
#include <memory>
#include <string>

namespace rt {
class Event;
class MouseEvent;
} // namespace rt

struct RewardConfig {
    std::string backdropClass;         // BlackPatch, BlackPatch_Step2 ..
    bool hasTaskUp = true;             // level 6 has the level-up form only
    bool clearsTaskUp = true;          // the task-up Next clears isTaskUp (levels 5, 8, 9)
    std::function<void()> onReplay;    // level 5: currentLevel back to 1
};

class RewardScreen : public StoryScreen {
public:
    RewardScreen(std::string symbolName, StoryStatics& statics, RewardConfig config);
    // Adds the backdrop and picks the form from isTaskUp.
    void initialize() override;

    // Handlers, balance, the panel's entry tween, the level-up sound.
    void init() override;
    // Stops the screen's sounds and drops its handlers.
    void remove() override;
    // The coin animation of the payment reached its end: pay once, then go on.
    void afterCoinsAdded() override;
    // The level-up video was watched: go on at once.
    void unlockLevelup() { gameOver(); }
    // The celebration (laugh or clap), only while Pemmy rests at "blank".
    void playRandomLevelupExp();
    void playRandomTaskupExp() { playRandomLevelupExp(); }
    void celebrate() { playRandomLevelupExp(); }
    // A diamond was clicked: it flies off.
    void clickLevelupDiamonds(const std::string& name);
    // The panel `levelUp`, or null.
    std::shared_ptr<rt::MovieClip> panel() const;
    // The panel shows the task-up form.
    bool taskUpForm() const;
    // The reward this screen pays.
    int reward() const;
    // Pemmy's throw has ended: buttons shown, diamonds tappable.
    void throwEnded();

    bool busy = false;
    bool isPointAdded = false;
    bool isHomeClicked = false, isReplayClicked = false, isNextClicked = false, taskupNextCalled = false;
    bool isLevelDiamond = false;
    int levelCounter = 0;
    int diamondCount = 0;

private:
    void onClick(rt::MouseEvent& e);
    void onEnter(rt::Event& e);
    void levelUpComplete();
    void payOrGoOn();
    void setLevelDiamondTween();
    void removeLevelDiamond();
    void startCoinAnimation();
    void nextOrVideo();
    void gameOver();
    void showBalance();
    std::shared_ptr<rt::MovieClip> inPanel(const std::string& path) const;

    RewardConfig config_;
};

// Pemmy's laugh or clap on the reward screen: at its last frame it stops its sound and sends
// `levelpemmy` to "throwdiamonds".
class RewardCheerClip : public rt::MovieClip {
public:
    RewardCheerClip(std::string symbolName, StoryStatics& statics, bool laugh);
    void initialize() override;

private:
    StoryStatics& statics_;
    bool laugh_;
};

// Pemmy's throw: frame 2 stops the cheer sounds; on a reward screen frame 4 the coins sound and
// frame 15 the end of the throw.
class RewardThrowClip : public rt::MovieClip {
public:
    RewardThrowClip(std::string symbolName, StoryStatics& statics);

private:
    RewardScreen* screen() const;
    StoryStatics& statics_;
};

// One of the ten diamonds: stops, its parts take no taps; a click while it sits on a reward screen
// with `lvlDiamond` at "diamond" sends it flying.
class RewardDiamondClip : public rt::MovieClip {
public:
    explicit RewardDiamondClip(std::string symbolName);
    void initialize() override;

private:
    void onClick(rt::MouseEvent& e);
};

// The level-5 panel hides its buttons on each of its frames; they show after the throw.
class RewardPanelClip : public rt::MovieClip {
public:
    explicit RewardPanelClip(std::string symbolName);
};

// A story module's coin "+" clip: on a reward screen (three holders up) it calls that screen and
// rests on frame 19 (level 7: frame 1); elsewhere it calls the piece two holders up.
class StoryCoinClip : public widgets::CoinAddClip {
public:
    StoryCoinClip(std::string symbolName, int restAfterReward);
    void atEnd() override;

private:
    int restAfterReward_;
};
