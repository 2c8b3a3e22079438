// The living room's script: the callbacks with which its clips hand the story on, from the
// telephone call to the family's cheer.
#include "levels/frame/SoundTables.hpp"
#include "levels/frame/Step1.hpp"
#include "levels/level5/Step1B_Spinnet2.hpp"

namespace {
using SC = SoundController_Step1;
// Pemmy laughs this many times with her grandparents after their pastry.
constexpr int FOOD_LAUGHS = 4;
} // namespace

// ---- the telephone and the knock ------------------------------------------------------------------

void Step1B_Spinnet2::momAskForPhone() {
    playEffects("ring");
    frameOf("DGphone", 2);
    taps("mom2", true, false);
    waits().restart("M");
    frameOf("DGmagzine", 1);
    addNewChar("momsitnormal");
    demands().show(Bubble::Other, "h_phone");
}

void Step1B_Spinnet2::doorIsKnocking() {
    playEffects("doorbell");
    if (knockAnim) {
        knockAnim->x = 261;
        knockAnim->y = 42.15;
        addChild(knockAnim);
        knockAnim->gotoAndPlay(2);
    }
    show({"door.both"}, true);
}

void Step1B_Spinnet2::pemmyWantDoor() {
    loopCntH = 0;
    addNewPemmy("pemmysitnormal");
    demands().show(Bubble::Pemmy, "h_wantdoor");
}

// ---- the grandparents come in ------------------------------------------------------------------------

void Step1B_Spinnet2::afterGrandparentsCome() {
    stopSound(SC::SOUND_APPEAR);
    frameOf("BothGP", 1);
    playEffects("doorclose");
    frameOf("door", 3);
    setHolder("grandpa", "grandpa1");
    setHolder("granny", "granny1");
    addNewGrandpa("grandpagiftnormal");
    addNewGranny("grannynormal");
    addNewPemmy("pemmyhigrandparents");
    addNewChar("momlookdoor");
    frameOf("DGphone", 1);
}

void Step1B_Spinnet2::afterPemmyHi() {
    empty("granny1");
    addNewGranny("grannynormal");
    addNewGrandpa("grandpahi");
    addNewPemmy("pemmylookup");
}

void Step1B_Spinnet2::afterGrandParentsHi() {
    addNewPemmy("pemmyaskforgift");
    addNewGrandpa("grandpagiftlookpemmy");
    addNewGranny("grannylookpemmy");
}

void Step1B_Spinnet2::clickOnGift() {
    addNewGrandpa("grandpagiftnormal");
    demands().show(Bubble::Other, "h_gwantsofa");
    turn(Bubble::Other, false);
    demands().place(345, 115);
}

void Step1B_Spinnet2::afterOk2() {
    addNewPemmy("pemmysitnormal");
    demands().show(Bubble::Pemmy, "h_wantfloor");
    demands().place(560, 115);
}

// ---- the gift ----------------------------------------------------------------------------------------

void Step1B_Spinnet2::afterMyGift() {
    addNewPemmy("pemmysitnormal");
    addNewGranny("grannysitnormalgift");
    frameOf("hitgift", 1);
    demands().show(Bubble::Other, "h_gift");
    turn(Bubble::Other, true);
    demands().place(490, 115);
}

void Step1B_Spinnet2::afterThanks() {
    addNewPemmy("pemmySittingLookMomGift");
    addNewChar("momletshavebreakfast");
}

void Step1B_Spinnet2::afterMomBreakfastDiag() {
    addNewPemmy("pemmynormalgift");
    addNewChar("momsitnormal");
    // The serving begins: the hand's frame tells what the tray gives next.
    handTo(18);
}

// ---- breakfast for all -----------------------------------------------------------------------------------

void Step1B_Spinnet2::afterSoupEat() {
    addNewGranny("grannysitnormal");
    addNewGrandpa("grandpasitnormal");
    frameOf("breakfastplate.soupbowl", 3);
    frameOf("breakfastplate.soupbowl1", 3);
    frameOf("breakfastplate.trayspoon", 1);
    frameOf("breakfastplate.trayspoon1", 1);
    handTo(10);
}

void Step1B_Spinnet2::afterEatFood() {
    if (hasPastry()) {
        demands().show(Bubble::Pemmy, "h_grandpapastry");
        turn(Bubble::Pemmy, false);
        demands().place(560, 117);
        pemmyWaitsForPastry();
        addNewGrandpa("grandpasitnormal");
        addNewGranny("grannysitnormal");
        return;
    }
    afterPemmyEat();
    addNewGranny("grannysitnormal");
    addNewGrandpa("grandpasitnormal");
}

void Step1B_Spinnet2::afterGrandPThanks() {
    playEffects("laugh");
    addNewPemmy(oat(Step1::selFoodpemmy) ? "pemmyOatLaugh" : "pemmyfoodlaugh");
    addNewGrandpa("grandpasitnormal");
    addNewGranny("grannysitnormal");
}

void Step1B_Spinnet2::afterFoodLaugh() {
    if (++laughCount < FOOD_LAUGHS) return;
    stopSound(SC::SOUND_LAUGH);
    laughCount = 0;
    afterPemmyEat();
}

void Step1B_Spinnet2::afterPemmyEat() {
    addNewPemmy("pemmysitnormal");
    demands().show(Bubble::Other, "h_askmom");
    turn(Bubble::Other, true);
    demands().place(570, 100);
    addNewChar("momsitnormal");
}

void Step1B_Spinnet2::afterHurray() {
    stopSound(SC::SOUND_HURRAY);
    for (const char* key : {"laugh", "momlaugh", "grandpalaugh", "granny_laugh"}) playEffects(key);
    addNewPemmy("pemmyhappy");
    addNewGranny("grannysitlaugh");
    addNewGrandpa("grandpasitlaugh");
    addNewChar("momlaugh");
}
