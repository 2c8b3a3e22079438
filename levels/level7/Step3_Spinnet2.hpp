// Level 7, getting ready with Duz: the one scene class of the module "Step3", played in two halves
// (a new object for each). The frame's StoryScene runs taps, carrying, bubbles, hand, holders,
// ladders and the two ends; this class gives the level's data (clips, families, sounds, start
// lists), its script of wishes (Step3Script.cpp), the mirror and looks, the doll dress-up screen,
// the shoe shop and the unlocks (Step3Screens.cpp) as hooks and callbacks.
#pragma once
#include "levels/frame/StoryScene.hpp"

#include <memory>
#include <string>

class Step3_Spinnet2 : public StoryScene {
public:
    Step3_Spinnet2();

    // --- hooks of the frame --------------------------------------------------------------------
    // The frame's start; the tab glow is white, the shoe glow green.
    void init() override;
    void prepareClips() override;
    void setUpScene() override;
    void firstDemand() override;
    bool ownButton(const std::string& name) override;
    void clickActivity(const std::string& name) override;
    bool pickUp(const std::string& name) override;
    bool genericRuleAllows(const std::string& name) override;
    bool dropTests() override;
    bool keepsOnFinger() override;
    rt::Point flightEnd(const rt::MovieClip& source) override;
    void beforeFlight() override;
    void afterFlight(const std::string& image) override;
    int handFrame() override;
    void onDemandOpened(Bubble which) override;
    void onDemandClosed(Bubble which) override;
    void afterAddNew(const std::string& who, const std::string& label) override;
    void refresh() override;
    bool finalClipShown() override;
    void afterObjectUnlock() override;
    std::string unlockedFlag() override;
    void unlockAllThings() override;

    // --- labels the clips and tests read -------------------------------------------------------
    const std::string& currentPemmy() { return character("pemmy").label; }
    const std::string& currentDuzLabel() { return character("duz").label; }
    const std::string& currentMomLabel() { return character("mom").label; }
    const std::string& currentDadLabel() { return character("dad").label; }
    const std::string& currentCatLabel() { return character("cat").label; }
    const std::string& currentDogLabel() { return character("dog").label; }
    // This object plays the second half.
    bool secondHalf() const { return secondHalf_; }

    // --- looks ----------------------------------------------------------------------------------
    // Applies the finished make-up and shoes to the girls' clips (and their mirror copies).
    void setVisibility();
    // Dresses the held doll, Duz's doll and the standing doll from the doll choice.
    void setDollVisiblility();

    // --- first half -----------------------------------------------------------------------------
    void afterMomCome();
    void afterMomLaugh();
    void afterMomHandRub();
    void afterEyeRub();
    void afterPemmyShakeHead();
    void afterBathroomIcon();
    void afterPemmyGotoBathroom();
    void afterMomHi();
    void afterDuzHi();
    void afterMilkDrink();
    void afterMomGo();
    void afterDollSurprise();
    void afterDollDance();
    void afterDollClap();
    void afterThink();
    void afterLookAtMe();
    void afterStartDance();
    void afterDuzLaugh();
    void afterDuzSorry();
    void afterDuzHelpPemmy();
    void afterPemmyLaughBathrob();
    void pemmyGaveDollToDuz();
    void duzSaidWowDoll();
    void afterShakeDoll() {}

    // --- second half ----------------------------------------------------------------------------
    void afterPemmyGetReadyDiag();
    void afterOpenShoeBox();
    void afterCupboardSearch();
    void afterDuzNo();
    void afterMomCome2();
    void afterMomDontWorry();
    void afterMomGo2();
    void afterCatJumpFromChair();
    void afterScratch();
    void afterCatShock();
    void afterPemmyReachCat();
    void afterCatJump1();
    void afterCatJump2();
    void afterDogBark();
    void afterCatRunOut();
    void afterDogPickDoll();
    void afterPamperDog();
    void afterDogGo();
    void afterMomCome3();
    void afterShoeShock();
    void afterMomDontWorry1();
    void afterMomPhoneTalk();
    void afterPemmyThanks();
    void afterMomGoShoe();
    void afterDuzComb();
    void afterDuzMakeup();
    void afterDuzEarring();
    void afterPemmyClapForDuz();
    void afterPemmyChangePos();
    void afterPemmyComb();
    void afterPemmyMakeup();
    void afterPemmyWearEarring();
    void afterDadCome();
    void afterPemmyShoeSurprised();
    void afterPemmyThanksDad();

    // --- the doll dress-up screen and the shoe shop ---------------------------------------------
    void openDollDressupScreen();
    void removeDollDressupScreen();
    void setDollPrice();
    void removeShoesScreen();
    void setShoesPrice();
    bool dollScreenShown() const;
    bool shoesScreenShown() const;
    // A tap on a lockable item ("locked": buy; "video": object video), by the unlock table.
    void getLockedObject(const std::string& item, int price);
    void getFreeVideo(const std::string& item);

    // --- scene data -----------------------------------------------------------------------------
    int laughCount = 0, scratchCount = 0;
    bool iscatjump1 = false, iscatjump2 = false;
    bool isDuzShoe = false, isDuzCombDone = false, ishairband = false, isDuzEarring = false;
    bool ispemmycombdone = false, isbowdone = false, isearringdone = false, isshoedrop = false;
    std::string prevDShoe = "null", prevDBag = "null";
    std::shared_ptr<rt::MovieClip> dolldressupScreen, shoesScreen, blackpatch, bathroomIcon;
    std::shared_ptr<rt::MovieClip> hand, mirror;

    // The doll choice: piece names without foot letter, or "null" for the default piece.
    static inline std::string currentDDress = "null", currentDShoe = "null", currentDBag = "null";
    static inline std::string currentDDress1 = "null", currentDShoe1 = "null", currentDBag1 = "null";
    static inline std::string prevDDress = "null";

private:
    // Helpers of the script.
    void blank(const std::string& name);
    void showFrame1(const std::string& name);
    void empty(const std::string& who);
    void flip(Bubble which);
    void flip(const std::string& holderName);
    void setHand(int frame);
    int handAt() const;
    void tappable(const std::string& name, bool on, bool children = false);
    void moveHolder(const std::string& holderName, double x, double y);
    // Carries a character's proxy (at a frame or label when given), hides the bubble, shows the zone.
    void carryCharacter(const std::string& proxy, const std::string& at, Bubble bubble, const std::string& zone);
    bool on(const std::string& target) const;
    // A one-shot wait of that many frames, sharing counts.onenterCount; it counts under the pause screen
    // too and ends with the scene.
    void oneShot(int frames, std::function<void()> step);
    // The ends of the three one-shot waits: Duz at the door, the laugh after the dog, the laugh
    // after the shoe shop.
    void onMomWait();
    void onDogLaugh();
    void onShoeLaugh();
    void raiseWidgets();
    void showScreen(const std::shared_ptr<rt::MovieClip>& screen);
    void closeScreen(std::shared_ptr<rt::MovieClip>& screen);
    // The doll screen and the shop.
    bool dollButton(const std::string& name);
    void showTab(const std::string& label);
    void dollItemTapped(const std::string& name);
    bool dollDrop();
    void shoeTapped(const std::string& name);
    void selectShoe(const std::string& name);
    void dressDoll(rt::MovieClip& doll, bool held);
    void putPiece(rt::MovieClip& doll, const std::string& holder, const std::string& piece);
    void applyPemmyLooks(rt::MovieClip& clip);
    void applyDuzLooks(rt::MovieClip& clip);
    std::shared_ptr<rt::MovieClip> panelItem(const std::string& name) const;
    std::shared_ptr<rt::MovieClip> mirrorHolder(const std::string& who) const;

    bool secondHalf_ = false;
};
