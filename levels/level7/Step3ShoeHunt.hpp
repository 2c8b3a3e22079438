// Level 7's second half, the shoe hunt: dressed for the show, Pemmy finds her shoe box empty; the
// girls search the cupboard and the drawer, the cat runs off with the doll and the dog brings it
// back, Mom orders new shoes (the shoe shop), and after the make-up Dad brings the new pair.
#pragma once
#include <string>

class Step3_Spinnet2;

class Step3ShoeHunt {
public:
    explicit Step3ShoeHunt(Step3_Spinnet2& scene) : s_(scene) {}

    // Pemmy in her bathrobe beside Duz, the standing doll dressed as chosen.
    void setUp();
    // The taps, pick-ups and drops of the hunt; true when one held.
    bool tap(const std::string& name);
    bool pickUp(const std::string& name);
    bool drop(const std::string& proxy);
    // A missed cloth sets the hand back.
    void beforeFlight();
    // The cat's landing clips stand where its jump ends.
    void afterCatShown(const std::string& label);

    // The clips' callbacks.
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
    void afterPemmyThanks();
    void afterMomGoShoe();
    void afterDadCome();
    void afterPemmyShoeSurprised();
    void afterPemmyThanksDad();

private:
    // The ends of the two laughs, after the dog and after the shoe shop.
    void onDogLaugh();
    void onShoeLaugh();

    Step3_Spinnet2& s_;
    int scratchCount = 0;
    bool iscatjump1 = false, iscatjump2 = false;
};
