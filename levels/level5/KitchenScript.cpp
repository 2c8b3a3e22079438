// The kitchen's script: the callbacks with which its clips hand the story on, demand by demand.
#include "levels/level5/SoundController_Step1.hpp"
#include "levels/level5/Step1.hpp"
#include "levels/level5/Step1A_Spinnet2.hpp"

namespace {
using SC = SoundController_Step1;
// Mom's stirring brings Pemmy in at its fourth pass.
constexpr int STIRS_BEFORE_PEMMY = 4;
} // namespace

// ---- Mom stirs, Pemmy plays ball and is thirsty ---------------------------------------------------

void Step1A_Spinnet2::afterMomStir() {
    if (++stirCount != STIRS_BEFORE_PEMMY) return;
    playEffects("appear");
    addNew("pemmy", "pemmycome");
}

void Step1A_Spinnet2::pemmyAskToClickToBall() {
    stopSound(SC::SOUND_APPEAR);
    addNew("pemmy", "pemmyBallNormal");
    demands().ask(Bubble::Pemmy, "h_ball");
    demands().place(725, 185);
}

void Step1A_Spinnet2::pemmyAskForMom() {
    addNew("pemmy", "pemmynormal");
    demands().ask(Bubble::Pemmy, "h_mom");
}

void Step1A_Spinnet2::pemmySaidThirsty() {
    stoveShown(true);
    show({"pot.soup.soup2"}, false);
    stopSound(SC::SOUND_MIX);
    addNew("char", "momOK");
    addNew("pemmy", "pemmylookmom");
}

void Step1A_Spinnet2::momAskWater() {
    counts.loopCntH = 0;
    addNew("char", "momNormalSpatula");
    addNew("pemmy", "pemmylookmom");
    demands().show(Bubble::Other, "h_water");
}

void Step1A_Spinnet2::afterWaterFill() {
    stopSound(SC::SOUND_POUR);
    frameOf("DGglass", 3);
    frameOf("fridge.DGjug", 1);
    playEffects("fridgeclose");
    frameOf("fridge", 1);
    addNew("char", "momNormalSpatula");
    demands().show(Bubble::Other, "h_water2");
}

// ---- she drinks, smells the cooking and wants to help ---------------------------------------------

void Step1A_Spinnet2::afterDrink() {
    stopSound(SC::SOUND_DRINK);
    Step1::isSweating = false;
    frameOf("DGglass", 1);
    addNew("pemmy", "pemmyThankYou");
    if (auto c = character("pemmy").shown)
        if (auto head = c->child<rt::MovieClip>("head")) head->gotoAndStop(1);
}

void Step1A_Spinnet2::afterThanku() {
    stoveShown(false);
    playEffects("mix");
    addNew("char", "momStearing");
    addNew("pemmy", "pemmyLookAtCooking");
    counts.loopCntH = 0;
}

void Step1A_Spinnet2::smellReached() {
    counts.loopCntH = 0;
    playEffects("smell");
    addNew("pemmy", "pemmySmell");
}

void Step1A_Spinnet2::momSaysSomethingF() {
    stopSound(SC::SOUND_MIX);
    addNew("char", "momCookingSpecial");
    addNew("pemmy", "pemmylookmom");
    counts.loopCntH = 0;
}

void Step1A_Spinnet2::pemmyDoesHurray() {
    playEffects("hurray");
    playEffects("mix");
    addNew("char", "momStearing");
    addNew("pemmy", "pemmyHurray");
    counts.loopCntH = 0;
}

void Step1A_Spinnet2::afterMomSure() {
    playEffects("mix");
    addNew("char", "momstir");
    addNew("pemmy", "pemmynormal");
    demands().ask(Bubble::Pemmy, "h_wantdrawer");
    demands().place(700, 240);
}

// ---- the bowl, the hamster's fright and the chocolate -----------------------------------------------

void Step1A_Spinnet2::afterBowlPick() {
    addHamster("hamstercome");
    playEffects("rat");
    playEffects("jump");
    addNew("pemmy", "pemmybowlshock");
}

void Step1A_Spinnet2::addNormalHamster() { addHamster("hamsternormal"); }

void Step1A_Spinnet2::afterBowlShock() {
    emptyHolder("pemmy3");
    show({"bowl"}, true);
    frameOf("bowl", 2);
    setHolder("pemmy", "pemmy4");
    addNew("pemmy", "pemmyshock");
}

void Step1A_Spinnet2::afterPemmyShock() {
    addNew("pemmy", "pemmySobbing");
    playEffects("sobbing");
    emptyHolder("mom1");
    stopSound(SC::SOUND_MIX);
    setHolder("char", "mom2");
    addNew("char", "mompemmytense");
    frameOf("bowl", 2);
    show({"pot.soup.soup2"}, false);
    stoveShown(true);
}

void Step1A_Spinnet2::momAskForChoco() {
    addNew("char", "momNormalSpatula");
    demands().show(Bubble::Other, "h_chocolate");
}

void Step1A_Spinnet2::turnMom() {
    stopSound(SC::SOUND_MOMLAUGH);
    taps("mom2", true, false);
    addNew("char", "momNormalSpatula");
    demands().show(Bubble::Other, "h_clickMom");
    counts.loopCntM = 0;
}

// ---- the hamster jumps, is fed and runs away ----------------------------------------------------------

void Step1A_Spinnet2::ratStartJumping() {
    addHamster("ratJump");
    playEffects("ratjump");
}

void Step1A_Spinnet2::pemmyAskForRat() {
    addNew("pemmy", "pemmychoconormal");
    demands().ask(Bubble::Pemmy, "h_rat");
    demands().place(200, 190);
}

void Step1A_Spinnet2::ratRun() {
    emptyHolder("hamster");
    labelOf("hamster", "go_out");
    if (auto run = part("hamster.r1")) run->gotoAndPlay(2);
}

void Step1A_Spinnet2::afterRatRun() {
    emptyHolder("hamster");
    frameOf("hamster", 1);
}

void Step1A_Spinnet2::afterClap() {
    stopSound(SC::SOUND_CLAP);
    stopSound(SC::SOUND_MIX);
    emptyHolder("mom1");
    counts.loopCntH = 0;
    setHolder("char", "mom2");
    addNew("pemmy", "pemmyLookAtMom2");
    addNew("char", "momnormal");
    show({"pot.soup.soup2"}, false);
    stoveShown(true);
    momAskForSpatula();
}

void Step1A_Spinnet2::momAskForSpatula() {
    show({"DGspoon"}, true);
    frameOf("DGspoon", 1);
    addNew("pemmy", "pemmynormal");
    addNew("char", "momnormal");
    demands().show(Bubble::Other, "h_spatula");
}

void Step1A_Spinnet2::soupPourDone() {
    addNew("char", "momnormal");
    addNew("pemmy", "pemmynormal");
    show({"pot.soup.soup2"}, false);
    stoveShown(true);
    for (const char* bowl : {"DGsoupbowl", "DGsoupbowl1"}) {
        show({bowl}, true);
        frameOf(bowl, 2);
    }
    demands().ask(Bubble::Pemmy, "h_fallbowl");
}

// ---- Pemmy and Mom ask the player to choose breakfast ---------------------------------------------------

void Step1A_Spinnet2::afterAskUser() {
    addNew("pemmy", "pemmynormal");
    addNew("char", "momnormal");
    demands().ask(Bubble::Pemmy, "h_tray");
    demands().place(690, 225);
}
