// Level 9, the morning at home before the final: scene A of the module "Step5". The frame's
// StoryScene runs taps, carrying, bubbles, hand, holders and the task-up; this class gives the
// level's data (clips, families, sounds, start lists) and its script of wishes as hooks and callbacks.
#pragma once
#include "levels/frame/StoryScene.hpp"

#include <string>
#include <vector>

class Step5A_Spinnet2 : public StoryScene {
public:
    Step5A_Spinnet2();

    // --- hooks of the frame --------------------------------------------------------------------
    void prepareClips() override;
    void setUpScene() override;
    void firstDemand() override { getOrder(); }
    void clickActivity(const std::string& name) override;
    bool pickUp(const std::string& name) override;
    bool dropTests() override;
    bool keepsOnFinger() override;
    int handFrame() override;
    void afterAddNew(const std::string& who, const std::string& label) override;
    // The costume rule, every frame step.
    void refresh() override { setVisibility(); }

    // --- labels the clips and tests read ---------------------------------------------------------
    const std::string& currentPemmy() { return character("pemmy").label; }
    const std::string& currentMomClip() { return character("mom").label; }
    const std::string& currentCatClip() { return character("cat").label; }
    const std::string& currentDogClip() { return character("dog").label; }

    // --- the first tasks ---------------------------------------------------------------------------
    // Asks for one of the first tasks not yet asked for, drawn from the run's random source.
    void getOrder();
    // One first task done: the next, or Pemmy thinks after the third.
    void checkAct();
    // Dresses Pemmy's current clip: hair, bow, dress, shoes.
    void setVisibility();

    // --- the script's callbacks (called by the prepared clips) -------------------------------------
    void afterPhonePlay();
    void afterPemmySwing();
    void afterPemmyThrowBallDog();
    void afterCatThrowBall();
    void afterPemmyCatchBall();
    void afterThink();
    void afterClap();
    void afterDanceMove();
    void afterCatJumpPiano();
    void afterDogJumpNearBall();
    void afterCatPlayCasio();
    void afterPetClap();
    void afterPemmyPlayCasio();
    void afterMomCome();
    void afterLookingAtPemmyPiano();
    void afterThink1();
    void afterPemmyNo();
    void afterPleaseTellMe();
    void afterPemmyHurray();
    void afterMomLaugh();
    void afterMomGo();
    void afterBowClap();
    void afterPemmyReady();
    void afterLaugh() {}

    // --- scene data ----------------------------------------------------------------------------------
    std::vector<std::string> orderArray; // first tasks not yet asked for
    int toyCount = 0;                    // first tasks done
    int pianoCount = 0, catpianoCount = 0;
    bool isShoe = false, isNewDress = false, isHairStyle = false, isbow = false;

private:
    // The drop tests of Pemmy, Mom and the things.
    bool dropBaby(const std::string& pemmy);
    bool dropMom(const std::string& mom);
    bool dropThing(const std::string& pemmy);
    bool on(const std::string& target) const;
};
