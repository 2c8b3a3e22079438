// Level 5's living room: Mom and Pemmy carry the breakfast to the sofa, the telephone rings, the
// grandparents come with a gift, Pemmy dances to a song with a prop she chooses (songs and props
// unlocked with coins or a video), opens the gift, and the family eats what was cooked; the level
// ends on the level-up screen. The script's callbacks are in LivingRoomScript.cpp; the song and
// prop choice is a part of its own.
#pragma once
#include "levels/level5/Step1BSongAndProp.hpp"
#include "levels/level5/Step1Scene.hpp"

#include <memory>
#include <string>

class Step1B_Spinnet2 : public Step1Scene {
public:
    Step1B_Spinnet2();

    // Coin text, and the songs and props unlocked in this run.
    void unlockAllThings() override;

    const std::string& currentPemmy() { return character("pemmy").label; }
    const std::string& currentMom() { return character("char").label; }
    const std::string& currentGM() { return character("granny").label; }

    // --- the script's callbacks (called by the living room's clips) --------------------------------
    void momAskForPhone();
    void doorIsKnocking();
    void pemmyWantDoor();
    void afterGrandparentsCome();
    void afterPemmyHi();
    void afterGrandParentsHi();
    void clickOnGift();
    void afterOk2();
    void afterDance();
    void afterFrontLaugh();
    void afterMyGift();
    void afterThanks();
    void afterMomBreakfastDiag();
    void afterSoupEat();
    void afterEatFood();
    void afterGrandPThanks();
    void afterFoodLaugh();
    void afterPemmyEat();
    void afterHurray();

    // --- the parts of the story ---------------------------------------------------------------------
    Step1BSongAndProp& songAndProp() { return songAndProp_; }

    // --- counters of the clips ---------------------------------------------------------------------
    int noCount = 0, eatCount = 0;

protected:
    // --- hooks of the frame --------------------------------------------------------------------
    void prepareClips() override;
    void setUpScene() override;
    void firstDemand() override;
    bool ownButton(const std::string& name) override;
    void clickActivity(const std::string& name) override;
    bool pickUp(const std::string& name) override;
    bool genericRuleAllows(const std::string& name) override;
    bool dropTests() override;
    bool keepsOnFinger() override { return carrying().imageName() == "dragcandy"; }
    int handFrame() override;
    void missStep() override;
    void extraLoopStops() override;
    bool finalClipShown() override { return currentPemmy() == "pemmyhappy"; }
    void refresh() override;

private:
    friend class Step1BSongAndProp;

    void carryPemmy(const std::string& holder, const std::string& zone);
    bool serve();
    void dressCarried(const std::string& label);
    bool dropServed();
    bool hasPastry() const;
    bool oat(const std::string& dish) const { return dish == "oat"; }
    void pemmyWaitsForPastry();

    std::shared_ptr<rt::MovieClip> knockAnim;
    int laughCount = 0;
    bool pastryWait = false; // the 40 frames after Granny's pastry run
    int servingFrom_ = 0;    // the hand's frame when the thing carried was taken from the tray
    Step1BSongAndProp songAndProp_{*this};
};
