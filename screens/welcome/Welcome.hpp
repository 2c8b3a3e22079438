// The title-screen module's main class: the title menu, instructions, credits and the rate-us dialog.
#pragma once
#include "screens/welcome/SoundController_Welcome.hpp"
#include "screens/widgets/WidgetSet.hpp"
#include "shell/ScreenModule.hpp"

#include <memory>
#include <string>

class Step_Welcome;
class Instruction_Welcome;
class CreditScreen_Welcome;
class RateUs_Welcome;

namespace rt {
class Event;
}

class Welcome : public ScreenModule {
public:
    Welcome();
    ~Welcome() override;

    // --- module statics ------------------------------------------------------------------------------
    static std::shared_ptr<SoundController_Welcome> soundController;
    static std::string GameState; // "menu", "instruction", "credit", "rateus"
    static bool musicOff;
    static bool soundOff;
    static bool isBoxOpen1; // the menu's gift box has played its opening once
    // Sets every static to its value at the start of a run.
    static void resetForRun();
    // The module's classes are declared to the runtime; naming this links them into a program.
    static bool declared();

    // --- the screens shown ---------------------------------------------------------------------------
    std::shared_ptr<Step_Welcome> welcome;
    std::shared_ptr<Instruction_Welcome> instruction;
    std::shared_ptr<CreditScreen_Welcome> creditScreen;
    std::shared_ptr<RateUs_Welcome> rateUs;

    // --- the screen contract -------------------------------------------------------------------------
    void Main() override;
    void onBackPressed_Game() override;
    void pauseGame() override;
    void unpauseGame() override;
    void clearGraphics() override;
    void resetAll() override;

    // --- offered to the screens ----------------------------------------------------------------------
    void createWelcome();
    void createInstruction();
    void createCreditScreen();
    void createRateUs();
    void removeRateUs();
    // Asks the shell for an interstitial.
    void showPopup();
    // Leaves the module for another screen module.
    void createScreen(const std::string& screenName);
    // Copies isBoxOpen1 into the record; the shell copies the record to the store.
    void updateSharedObject();
    void setMusicF(bool boo1);
    void setSoundF(bool boo2);

    // The main class above a screen of the module, or null.
    static Welcome* above(const rt::DisplayObject& screen);
    // The widget hooks for the title menu (Home reloads the title screen).
    static widgets::WidgetModule widgetModule(const rt::DisplayObject& screen);

private:
    void initSharedObject();
    void initialise();
    void removeMainListeners();
    void setVolumes(int music, int sound);
    void restoreVolumes();
    void setShellState(const char* state);
    void dropSubScreen(std::shared_ptr<rt::MovieClip> screen);
    void onEnterFrame(rt::Event& e);
    void onActivate(rt::Event& e);
    void onDeactivate(rt::Event& e);
};
