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

    // --- the script's callbacks ----------------------------------------------------------------------
    void afterMamLetsBegin();
    void afterMamChoosePemmy();
    void afterPemmyCanUChoose();
    void afterPemmyDance1();
    void afterMamPemmyComp();
    void afterPemmyThanks();
    void afterPemmyBackInSeat();
    void AudienceClap();
    // A 15-frame pause of the story, bound to this scene.
    void pause15(void (Step5B_Spinnet2::*step)());
    void OnHPerformance1();
    void OnHPerformance2();

    // --- scene data ----------------------------------------------------------------------------------
    std::string currentPerformer;
    std::string selectedProp = "null";
    std::shared_ptr<rt::MovieClip> propsSelection, blackPatch;

private:
    bool on(const std::string& target) const;
    void setBGVolume(int volume);
    void stopDanceTracks();
};
