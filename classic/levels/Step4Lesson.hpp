// Level 4's lesson: Zizuz comes in, the warm-up, the drink break, the group dance in which Pemmy
// falls and is helped up, the second dance and the spin everybody applauds.
#pragma once

class Step4_StudiolaN;

class Step4Lesson {
public:
    explicit Step4Lesson(Step4_StudiolaN& level) : l_(level) {}

    // The clips' continuations.
    void zizuzCame();
    void gudMrng();
    void gudMrngT();
    void followMySteps();
    void keptHandWaistT();
    void keptHandWaistH();
    void tapFeetT();
    void dntWantDance();
    void grpDance();
    void drinkDone();
    void drinkDoneL();
    void letsGrpDance();
    void lookRibbon();
    void letMeShow();
    void ribbonDone();
    void handInFront();
    void tookInFrontH();
    void saidTapToe();
    void tapDoneH();
    void tapDoneM();
    void pemmyHoldHand();
    void dance2Done();
    void spinDone();
    void danceWell();

private:
    Step4_StudiolaN& l_;
};
