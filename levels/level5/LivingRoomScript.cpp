// The living room's script: the callbacks with which its clips hand the story on, from the
// telephone call to the family's cheer.
#include "levels/level5/SoundController_Step1.hpp"
#include "levels/level5/Step1.hpp"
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
    frameOf("DGmagzine", 1);
    addNew("char", "momsitnormal");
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
    counts.loopCntH = 0;
    addNew("pemmy", "pemmysitnormal");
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
    addNew("grandpa", "grandpagiftnormal");
    addNew("granny", "grannynormal");
    addNew("pemmy", "pemmyhigrandparents");
    addNew("char", "momlookdoor");
    frameOf("DGphone", 1);
}

void Step1B_Spinnet2::afterPemmyHi() {
    emptyHolder("granny1");
    addNew("granny", "grannynormal");
    addNew("grandpa", "grandpahi");
    addNew("pemmy", "pemmylookup");
}

void Step1B_Spinnet2::afterGrandParentsHi() {
    addNew("pemmy", "pemmyaskforgift");
    addNew("grandpa", "grandpagiftlookpemmy");
    addNew("granny", "grannylookpemmy");
}

void Step1B_Spinnet2::clickOnGift() {
    addNew("grandpa", "grandpagiftnormal");
    demands().show(Bubble::Other, "h_gwantsofa");
    turn(Bubble::Other, false);
    demands().place(345, 115);
}

void Step1B_Spinnet2::afterOk2() {
    addNew("pemmy", "pemmysitnormal");
    demands().show(Bubble::Pemmy, "h_wantfloor");
    demands().place(560, 115);
}

// ---- the gift ----------------------------------------------------------------------------------------

void Step1B_Spinnet2::afterMyGift() {
    addNew("pemmy", "pemmysitnormal");
    addNew("granny", "grannysitnormalgift");
    frameOf("hitgift", 1);
    demands().show(Bubble::Other, "h_gift");
    turn(Bubble::Other, true);
    demands().place(490, 115);
}

void Step1B_Spinnet2::afterThanks() {
    addNew("pemmy", "pemmySittingLookMomGift");
    addNew("char", "momletshavebreakfast");
}

void Step1B_Spinnet2::afterMomBreakfastDiag() {
    addNew("pemmy", "pemmynormalgift");
    addNew("char", "momsitnormal");
    // The serving begins: the hand's frame tells what the tray gives next.
    handTo(18);
}

// ---- breakfast for all -----------------------------------------------------------------------------------

void Step1B_Spinnet2::afterSoupEat() {
    addNew("granny", "grannysitnormal");
    addNew("grandpa", "grandpasitnormal");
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
        addNew("grandpa", "grandpasitnormal");
        addNew("granny", "grannysitnormal");
        return;
    }
    afterPemmyEat();
    addNew("granny", "grannysitnormal");
    addNew("grandpa", "grandpasitnormal");
}

void Step1B_Spinnet2::afterGrandPThanks() {
    playEffects("laugh");
    addNew("pemmy", oat(Step1::selFoodpemmy) ? "pemmyOatLaugh" : "pemmyfoodlaugh");
    addNew("grandpa", "grandpasitnormal");
    addNew("granny", "grannysitnormal");
}

void Step1B_Spinnet2::afterFoodLaugh() {
    if (++laughCount < FOOD_LAUGHS) return;
    stopSound(SC::SOUND_LAUGH);
    laughCount = 0;
    afterPemmyEat();
}

void Step1B_Spinnet2::afterPemmyEat() {
    addNew("pemmy", "pemmysitnormal");
    demands().show(Bubble::Other, "h_askmom");
    turn(Bubble::Other, true);
    demands().place(570, 100);
    addNew("char", "momsitnormal");
}

void Step1B_Spinnet2::afterHurray() {
    stopSound(SC::SOUND_HURRAY);
    for (const char* key : {"laugh", "momlaugh", "grandpalaugh", "granny_laugh"}) playEffects(key);
    addNew("pemmy", "pemmyhappy");
    addNew("granny", "grannysitlaugh");
    addNew("grandpa", "grandpasitlaugh");
    addNew("char", "momlaugh");
}

// ---- the dance ----------------------------------------------------------------------------------------------

void Step1B_Spinnet2::afterDance() {
    frameOf("musicIcon1", 1);
    if (auto prop = part("prop")) prop->prevFrame();
    if (auto* s = sound()) {
        s->stopMusic();
        s->playMusic(SC::MUSIC_INGAME1);
    }
    playEffects("laugh");
    playEffects("group_clap");
    addNew("pemmy", "pemmyfrontlaugh");
    addNew("granny", "grannysitlaughgift");
    addNew("char", "momclap");
    addNew("grandpa", "grandpaclap");
}

void Step1B_Spinnet2::afterFrontLaugh() {
    stopSound(SC::SOUND_LAUGH);
    stopSound(SC::SOUND_GROUP_CLAP);
    addNew("pemmy", "pemmyfrontnormal");
    addNew("granny", "grannysitnormalgift");
    addNew("char", "momlookdoor");
    addNew("grandpa", "grandpasitnormal");
    demands().show(Bubble::Pemmy, "h_wantsofa");
    demands().place(370, 260);
}
