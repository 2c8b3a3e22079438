// Level 6, Granny's visit and dance lesson: the one scene of the module "Step2". The frame's
// StoryScene runs taps, carrying, bubbles, hand, holders and the level end; this class gives the
// level's data (clips, families, sounds, start lists) and its script of wishes as hooks and callbacks,
// and hands the butterfly and bedtime, the end of the story, to their parts.
#pragma once
#include "levels/frame/StoryScene.hpp"
#include "levels/level6/Step2Bedtime.hpp"
#include "levels/level6/Step2Butterfly.hpp"

#include <memory>
#include <string>

class Step2_Spinnet2 : public StoryScene {
public:
    Step2_Spinnet2();

    // Coin text, and the juice button unlocked when the juice was unlocked in this run.
    void unlockAllThings() override;

    // --- labels the clips and ladders read ---------------------------------------------------------
    const std::string& currentPemmy() { return character("pemmy").label; }
    const std::string& currentDadi() { return character("granny").label; }
    const std::string& currentDada() { return character("grandpa").label; }

    // --- the parts of the story (the clips call the part that owns their step) ---------------------
    Step2Butterfly& butterfly() { return butterfly_; }
    Step2Bedtime& bedtime() { return bedtime_; }

    // --- the script's callbacks (called by the prepared clips) -------------------------------------
    void afterThink();
    void afterDancePractice();
    void pemmyAskForGranny();
    void afterGrannyCome();
    void afterGrannyGuessWho();
    void afterThinkPhoto();
    void afterPemmyHurray();
    void afterShowStep();
    void afterClap();
    void pemmyAskToClick();
    void grannyWannaSeat();
    void afterGrannyYouTry();
    void pemmyWannaTry();
    void afterTryDance1();
    void afterTryAgain();
    void afterTryDance2();
    void afterFrontLaugh();
    void pickMeUp();

    // --- juice screen -------------------------------------------------------------------------------
    // The juice screen is on the scene.
    bool juiceScreenShown() const;

    // --- scene data ----------------------------------------------------------------------------------
    bool isJuiceSelected = false; // the juice was chosen
    bool isYesClicked = false;    // a juice video was started
    std::shared_ptr<rt::MovieClip> juiceScreen;
    std::shared_ptr<rt::MovieClip> boxMC, hand, DGprops;

protected:
    // --- hooks of the frame --------------------------------------------------------------------
    void prepareClips() override;
    void setUpScene() override;
    void firstDemand() override;
    bool ownButton(const std::string& name) override;
    void clickActivity(const std::string& name) override;
    bool pickUp(const std::string& name) override;
    bool dropTests() override;
    int handFrame() override;
    void onDemandOpened(Bubble which) override;
    void afterAddNew(const std::string& who, const std::string& label) override;
    // The mood ladders of Pemmy, Granny and Grandpa (the frame step's ladder place).
    void extraLoopStops() override;
    void missStep() override;
    bool finalClipShown() override;
    void afterObjectUnlock() override;

private:
    friend class Step2Bedtime;
    friend class Step2Butterfly;

    // Closes the juice screen and goes on with or without the juice (once, while it is open).
    void afterJuiceScreen();
    // The juice screen is up: its taps pass the busy gate.
    void JuiceScreenAdded() { busy = false; }
    // A juice video was accepted by the shell and has not ended yet.
    bool juiceVideoPending() const;
    void openJuiceScreen();
    void pressJuiceButton();
    void raiseWidgets();
    void empty(const std::string& holderName);
    void empty(const std::shared_ptr<rt::MovieClip>& holder);
    int handAt() const;
    // What is carried overlaps the named part.
    bool on(const std::string& target);

    std::shared_ptr<rt::MovieClip> blackPatch;
    Step2Butterfly butterfly_{*this};
    Step2Bedtime bedtime_{*this};
};
