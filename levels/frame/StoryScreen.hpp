// A screen that a story module's main class shows: start card, scene, reward screen, level-5 panels
// and dish games. It reaches the main class as its parent and the shell as its parent's parent, and
// drives the shared widget set (coin counter, settings panel, free-coins button, logo).
#pragma once
#include "levels/frame/StoryStatics.hpp"
#include "runtime/MovieClip.hpp"
#include "screens/widgets/WidgetSet.hpp"

#include <functional>
#include <memory>
#include <string>

class Demands;
class StoryMain;
class SWCClass;
class GameData_SWCClass;
class SoundController;

class StoryScreen : public rt::MovieClip, public widgets::CoinScreen {
public:
    // A piece drawn from the library symbol, sharing the module's statics. Its settings panel's
    // Home leads to the level map through the main class's createScreen.
    StoryScreen(std::string symbolName, StoryStatics& statics);
    ~StoryScreen() override;

    // Starts the piece right after the main class has added it.
    virtual void init() {}
    // Drops the piece's handlers (start card, reward screen, panels) before it is taken away.
    virtual void remove() {}
    // Drops the handlers and freezes every clip (scenes, dish games) before it is taken away.
    virtual void removeListeners() {}
    // A rewarded video was watched to its end while this piece is in front (default: the coin
    // animation with the new balance).
    virtual void addCoins();
    // The coin "+" clip of this piece's counter reached its end: stops the coins sound.
    void afterCoinsAdded() override;
    // The buy pop-up closed: refresh the lockable items (level-5 dish panel and living room, level 7).
    virtual void unlockAllThings() {}

    // The module's statics.
    StoryStatics& statics() const { return statics_; }
    // The wish bubbles of a piece that has them (scenes and classic levels), else null.
    virtual Demands* wishBubbles() { return nullptr; }
    // The module's sound controller (null before the first Main of the run).
    SoundController* sound() const;
    // Plays or stops an effect of the module by identifier (nothing without a controller).
    void playSound(int id) const;
    void stopSound(int id) const;

    // The main class when this piece stands under it and the shell, else null.
    StoryMain* mainClass() const;
    // The main class when it is this piece's parent (reachable without the shell), else null.
    StoryMain* parentMain() const;
    // The shell when this piece stands under the main class and the shell, else null.
    SWCClass* shell() const;
    // The shell's progress record when the shell is reachable, else null.
    GameData_SWCClass* gameData() const;

    // The settings panel `btnSetting`, or null.
    std::shared_ptr<rt::MovieClip> settingsPanel() const;
    // Shows the balance in `Coins.txtCoin` when the shell is reachable.
    void updateScore() { widgets_.updateScore(); }
    // The piece's widgets.
    widgets::WidgetSet& widgets() { return widgets_; }

    // The level end: every effect stops, the end's flag is set and, under the main class, the level
    // of that screen is saved as finished (with the shoe when asked) before the reward screen comes.
    void endLevel(bool& ended, const std::string& screen, bool savesShoe = false);

    // Asks the shell for a video that unlocks the object: the notice when none is available; the
    // request counts as an object video only once the shell took it. True when a video started.
    bool requestObjectVideo(const std::string& object);
    // When the video that paid was an object video: clears the mark, sets the flag, runs unlocked,
    // credits ItemUnlockedReward and saves at once; true. False (nothing done) for a plain video.
    bool payObjectVideo(const std::string& flag, const std::function<void()>& unlocked);
    std::string videoObject;            // what the object video asked for last unlocks

protected:
    // Replaces what the settings panel's Home does on this piece.
    void setHome(std::function<void()> home);

private:
    StoryStatics& statics_;
    std::function<void()> home_;
    widgets::WidgetSet widgets_;
};
