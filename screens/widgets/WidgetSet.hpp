// The widget set every screen shares: coin counter with its "+" animation, settings panel, free-coins
// button and logo button. A screen owns one WidgetSet, hands it the names its press handler sees,
// and lends it the module's statics through WidgetModule.
//
// Library side (instance names inside the screen):
//   Coins            counter: text `txtCoin`, "+" clip `coinAdd1` (a CoinAddClip) holding the label
//                    clip `coinAddText1` or `coinAddText` (a CoinAddLabel) with its text `coinTxt`
//   btnSetting       SettingsPanelClip: frame 1 closed, frame 2 open; inner clip `inbtns` with
//                    `musicBnEffects` (s1 on frame 1, s2 on frame 2), `soundBnEffects` (s3 / s4), `BtnHome`
//   BtnGetFree       free-coins button, found anywhere in the screen
//   circleLogo       LogoClip holding `btnLogo`
#pragma once
#include "runtime/ClassRegistry.hpp"
#include "runtime/MovieClip.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SWCClass;
class SoundController;

namespace rt {
class MouseEvent;
}

namespace widgets {

// A screen that holds a coin counter: the "+" clip calls it at the end of its animation.
class CoinScreen {
public:
    virtual ~CoinScreen() = default;
    // The "+" animation has ended.
    virtual void afterCoinsAdded() = 0;
};

// What a module lends the widgets of one of its screens.
struct WidgetModule {
    bool* musicOff = nullptr;                  // the module's music switch (static of the main class)
    bool* soundOff = nullptr;                  // the module's effects switch
    std::string* addedCoin = nullptr;          // what the "+" label shows
    std::function<SoundController*()> sounds;  // the module's controller now (null plays nothing)
    int clickSound = -1;                       // the module's SOUND_CLICK
    int coinsAddedSound = -1;                  // the module's SOUND_COINSADDED
    std::function<void(bool)> setMusicF;       // the main class's setMusicF
    std::function<void(bool)> setSoundF;       // the main class's setSoundF
    std::function<void()> home;                // what Home does on this screen
    std::function<SWCClass*()> shell;          // the shell; unset: the screen's parent's parent
};

// The widgets of one screen. It keeps a reference to its screen: make it a member of the screen.
class WidgetSet {
public:
    WidgetSet(rt::DisplayObjectContainer& screen, WidgetModule module);

    // The names the set acts on: "btnSetting", "s1".."s4", "BtnHome", "BtnGetFree".
    static bool isWidgetName(const std::string& name);
    // The names that leave an open panel open: the panel's own and Home.
    static bool isPanelName(const std::string& name);

    // Acts on a pressed name (each action ends with the click); false when it is not a widget name.
    bool press(const std::string& name);
    // After every press: an open panel closes unless the name is one of its own.
    void closePanelUnlessOwn(const std::string& name);
    // press, then closePanelUnlessOwn: the whole widget part of a screen's press handler.
    bool handlePress(const std::string& name);

    // Opens the panel, or closes it when open (no click).
    void togglePanel();
    // Closes the panel when it is open.
    void closePanel();
    // The panel shows its open frame.
    bool panelOpen() const;

    // Music off (s1) or on (s2) as the panel's switches do, without the click.
    void setMusic(bool off);
    // Effects off (s3) or on (s4) as the panel's switches do, without the click.
    void setSound(bool off);
    // Sets addedCoin to the record's video price and asks the shell for a rewarded video.
    void askForVideo();

    // txtCoin shows the record's TotalCoins.
    void updateScore();
    // updateScore, the coins-added sound, "+" plus addedCoin on the label, the "+" clip from frame 2.
    void addCoins();
    // Stops the coins-added sound (the screen's afterCoinsAdded calls it).
    void afterCoinsAdded();

    // The shell, when the screen sits in a main class inside it.
    SWCClass* shell() const;
    // Plays an effect of the module's controller.
    void play(int sound) const;
    const WidgetModule& module() const { return module_; }

private:
    std::shared_ptr<rt::MovieClip> clip(const std::string& path) const;
    rt::DisplayObjectContainer& screen_;
    WidgetModule module_;
};

// A button clip: rests on frame 1, and its parts take no taps, so a tap reports the button's name.
class ButtonClip : public rt::MovieClip {
public:
    explicit ButtonClip(std::string symbol);
};

// A clip that takes no taps and rests on frame 1 (pointing hands, things that fly).
class PassiveClip : public rt::MovieClip {
public:
    explicit PassiveClip(std::string symbol);
};

// The settings panel `btnSetting`: frame 1 closed (taken as one button), frame 2 open (parts take taps).
class SettingsPanelClip : public rt::MovieClip {
public:
    explicit SettingsPanelClip(std::string symbol);
};

// The counter's "+" clip `coinAdd1`: rests on frame 1; at frame 18 calls the CoinScreen two holders
// up (counter, screen) through atEnd and rests on frame 1 again.
class CoinAddClip : public rt::MovieClip {
public:
    static constexpr int END_FRAME = 18;
    explicit CoinAddClip(std::string symbol);
    // What frame 18 does; a module whose counter sits elsewhere overrides it.
    virtual void atEnd();
    // The screen that holds the counter, or null.
    CoinScreen* holder() const;
};

// The "+" label: on its frame 1 it writes "+" and the module's addedCoin into `coinTxt`, and rests.
class CoinAddLabel : public rt::MovieClip {
public:
    CoinAddLabel(std::string symbol, const std::string* addedCoin);
    // Writes the text now.
    void refresh();

private:
    const std::string* addedCoin_;
};

// The logo `circleLogo`: rests on frame 1; a click on its `btnLogo` opens the maker's site.
class LogoClip : public rt::MovieClip {
public:
    explicit LogoClip(std::string symbol);
    void initialize() override;

private:
    void onClick(rt::MouseEvent& e);
};

// The symbol names a module's library gives the widget clips.
struct WidgetClassNames {
    std::string panel = "";                 // SettingsPanelClip ("" for none)
    std::string coinAdd = "";               // CoinAddClip
    std::string coinAddLabel = "";          // CoinAddLabel
    std::string logo = "";                  // LogoClip
    std::vector<std::string> buttons = {};  // ButtonClip, one entry per button symbol
    std::vector<std::string> passive = {};  // PassiveClip
};

// Stops every clip in the object's subtree, the object included.
void stopAll(rt::DisplayObject& object);

// Defines the widget clip classes of a module under its symbol names (call from its registrar).
void defineWidgetClasses(rt::ClassRegistry& registry, const WidgetClassNames& names, const std::string* addedCoin);

} // namespace widgets
