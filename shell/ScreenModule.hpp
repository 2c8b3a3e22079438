// The screen contract: the operations of a screen module's main class that the shell calls.
#pragma once
#include "runtime/MovieClip.hpp"

#include <string>

class SWCClass;

// A module's main class derives from this and fills in what matters to it; every operation has an
// empty default. The shell creates it with no arguments, adds it as its topmost child, calls
// setPortal("GP"), takes its loading screen away and calls Main. The shell calls these only on the
// module it holds.
class ScreenModule : public rt::MovieClip {
public:
    // A main class drawn from the library symbol of this name ("" for none).
    explicit ScreenModule(std::string symbolName = "");
    ~ScreenModule() override;

    // The module's state word as the shell reads it ("menu" at creation; "game" and "menu" matter).
    std::string GameStateG = "menu";

    // Starts the module, once per creation, after it has been added to the shell.
    virtual void Main() {}
    // Passes the portal key on to the links handler.
    virtual void setPortal(const std::string& portal = "GP");
    // The back key while the shell's state word is "play".
    virtual void onBackPressed_Game() {}
    // An advert started.
    virtual void pauseGame() {}
    // An advert ended (once or twice per advert; must bear calls while not paused).
    virtual void unpauseGame() {}
    // A rewarded video was watched to the end (paid, or for an object); not for a level-up video.
    virtual void afterWatchAd() {}
    // A level-up video was watched to the end.
    virtual void unlockLevelup() {}
    // The buy pop-up closed, bought or not.
    virtual void afterUnlockObject() {}
    // First step of taking the module down: stop its sounds, remove its screens and their handlers.
    virtual void clearGraphics() {}
    // Second step: set back the statics that must start fresh, stop its music.
    virtual void resetAll() {}

    // The shell when it holds this main class (its parent), else null.
    SWCClass* shell() const;
};
