// Level 9, the final of the ballet competition: scene B of the module "Step5". The frame's
// StoryScene runs taps, carrying, bubbles, hand, holders and the level end; this class gives the
// final's data (stage, clips, families, sounds), the props popup with its unlocks by video, and its
// script of wishes as hooks and callbacks.
#pragma once
#include "levels/frame/StoryScene.hpp"

#include <memory>
#include <string>

class Step5B_Spinnet2 : public StoryScene {
public:
    Step5B_Spinnet2();

    // --- hooks of the frame --------------------------------------------------------------------
    void prepareClips() override;
    void setUpScene() override;
    void firstDemand() override;
    bool ownButton(const std::string& name) override;
    void clickActivity(const std::string& name) override;
    bool pickUp(const std::string& name) override;
    bool genericRuleAllows(const std::string&) override { return false; }
    bool dropTests() override;
    int handFrame() override;
    bool finalClipShown() override;
    void stopCarriedSounds(const std::string& proxyName) override;
    // The unlock of a prop by video names the prop asked for, and only one of the three.
    std::string unlockedFlag() override;
    // Props popup: every prop the record marks free shows "unlocked"; the one being unlocked is chosen.
    void unlockAllThings() override;

    // --- labels the clips and tests read ---------------------------------------------------------
    const std::string& currentPemmy() { return character("pemmy").label; }
    const std::string& currentMamClip() { return character("mam").label; }

    // --- props popup ---------------------------------------------------------------------------------
    void openPropsSelection();
    void pressProp(const std::string& name);
    void selectProp(const std::string& name);
    void removePropsSelection();
    // Asks for the video that unlocks the prop (goingToUnlock names it).
    void getFreeVideo(const std::string& freeObject);
    bool propsSelectionShown() const;

    // No more presses or frame steps; the story's pauses end with the scene.
    void removeListeners() override;

    // --- the script's callbacks (called by the prepared and placed clips) ------------------------
    void afterMamLetsBegin();
    void afterMamChoosePemmy();
    void afterPemmyCanUChoose();
    void afterPemmyDance1();
    void afterMamPemmyComp();
    void afterPemmyThanks();
    void afterPemmyBackInSeat();
    void afterMamChooseDuz();
    void afterDuzDance1();
    void afterMamDuzComp();
    void afterDuzThanks();
    void afterVezDance1();
    void afterMamVezComp();
    void afterVezThanks();
    void afterLookPad();
    void afterMamResultAnnouce11();
    void afterVezYes();
    void afterMamResultAnnouce12();
    void afterPemmyLaugh();
    void afterMamConsoleDuz();
    void afterPemmyAngry();
    void afterMamStartRound1();
    void afterDance1();
    void afterMamStartRound2();
    void afterPemmyDance2();
    void afterPemmyChallenge();
    void afterVezDance2();
    void afterVezDance3();
    void afterVezFall();
    void afterPemmyGotoVez();
    void afterPemmyLookFallVez();
    void afterVezThanksPemmy();
    void afterMamCallJudge();
    void afterJudgeAnnouce();
    void afterPemmyJump();
    void afterConfetti();
    void afterConfettiAnim();
    void afterTrophyGiven();
    void afterPemmyThanksJudge();
    void afterThisIsForYou();
    // The audience changes its pose (after Pemmy's dance).
    void AudienceClap();
    // A 15-frame pause of the story, bound to this scene (OnHPerformance1, ...; onMamWrite).
    void pause15(void (Step5B_Spinnet2::*step)());
    void OnHPerformance1();
    void OnMPerformance1();
    void OnJPerformance1();
    void OnHPerformance2();
    // The pause after Duz's or Vez's dance.
    void OnMJPerformance2();
    void OnJHPerformance();
    void onMamWrite();
    // A placed clip of the scene stops on the label.
    void label(const std::string& name, const std::string& frameLabel);
    // The other bubble turns to face the other way; its words stay readable.
    void mirrorOther();
    // A holder moves to a place of the stage.
    void moveTo(const std::string& holderName, double x, double y);

    // --- scene data ----------------------------------------------------------------------------------
    std::string currentPerformer;
    std::string selectedProp = "null";
    std::shared_ptr<rt::MovieClip> propsSelection, blackPatch, confettiAnim;
    bool takenDown = false; // removeListeners ran: no pause acts any more

private:
    bool on(const std::string& target) const;
    bool dropOther(const std::string& proxy, const std::string& other);
    bool dropPemmy(const std::string& proxy, const std::string& pemmy);
    bool pickOther(const std::string& name, const std::string& other);
    void tapOther(const std::string& name, const std::string& other);
    void setBGVolume(int volume);
    void stopDanceTracks();
    // Everybody back at rest after a clap (Mom, Duz, Vez, the teacher; Duz's mother).
    void allNormal();
};
