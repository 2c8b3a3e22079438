// Level 5's kitchen, visited twice: before the cooking Pemmy drinks, helps Mom, feeds the hamster
// and is asked to choose breakfast; after it the cooked breakfast is served to Mom and the first
// part ends on the task-up screen. The frame's StoryScene runs taps, carrying, bubbles, hand,
// holders and ladders; this class gives the kitchen's data as hooks and its script as callbacks
// (KitchenScript.cpp).
#pragma once
#include "levels/level5/Step1Scene.hpp"

#include <string>

class Step1A_Spinnet2 : public Step1Scene {
public:
    Step1A_Spinnet2();

    // --- hooks of the frame --------------------------------------------------------------------
    void prepareClips() override;
    void setUpScene() override;
    void firstDemand() override;
    void clickActivity(const std::string& name) override;
    bool pickUp(const std::string& name) override;
    bool genericRuleAllows(const std::string& name) override;
    void afterPickUpStep(const std::string& name) override;
    bool dropTests() override;
    bool keepsOnFinger() override;
    void showSourceEmpty(rt::MovieClip& source) override;
    void restoreSource(rt::MovieClip& source) override;
    int handFrame() override;
    void onDemandOpened(Bubble which) override;
    void missStep() override;

    // --- the visit --------------------------------------------------------------------------------
    // The second visit: the cooking is done (read once, at set-up).
    bool secondVisit = false;
    int stirCount = 0;
    const std::string& currentPemmy() { return character("pemmy").label; }
    const std::string& currentMom() { return character("char").label; }

    // --- the script's callbacks (called by the kitchen's clips) --------------------------------------
    void afterMomStir();
    void pemmyAskToClickToBall();
    void pemmyAskForMom();
    void pemmySaidThirsty();
    void momAskWater();
    void afterWaterFill();
    void afterDrink();
    void afterThanku();
    void smellReached();
    void momSaysSomethingF();
    void pemmyDoesHurray();
    void afterMomSure();
    void afterBowlPick();
    void addNormalHamster();
    void afterBowlShock();
    void afterPemmyShock();
    void momAskForChoco();
    void turnMom();
    void ratStartJumping();
    void pemmyAskForRat();
    void ratRun();
    void afterRatRun();
    void afterClap();
    void momAskForSpatula();
    void soupPourDone();
    void afterAskUser();

private:
    void setUpFirstVisit();
    void setUpSecondVisit();
    void carryPemmy(const std::string& holder, const std::string& zone);
    void startTheLaugh(const std::string& pemmyKey);
    void stoveShown(bool shown);
    void addHamster(const std::string& key);
};
