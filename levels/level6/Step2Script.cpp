// The script of level 6: the callbacks with which the prepared clips hand the story on, wish by wish.
#include "levels/frame/SoundTables.hpp"
#include "levels/level6/Step2_Spinnet2.hpp"

#include "shell/SoundController.hpp"

namespace {
using SC = SoundController_Step2;
} // namespace

// ---- props and music ------------------------------------------------------------------------------

void Step2_Spinnet2::afterThink() {
    demands().close(Bubble::Pemmy);
    actionCount = 0;
    waits().ask("H");
    addNewPemmy("pemmynormalfront");
    demands().show(Bubble::Pemmy, "h_props");
}

void Step2_Spinnet2::afterDancePractice() {
    playEffects("appear");
    addNewGranny("grannycome");
}

void Step2_Spinnet2::afterGrannyCome() {
    stopSound(SC::SOUND_APPEAR);
    addNewGranny("grannynormalphotostand");
    demands().show(Bubble::Other, "h_wantchair");
    demands().place(655, 135);
    waits().setOpen("G", true);
    addNewKaty("catGoBack");
}

void Step2_Spinnet2::pemmyAskForGranny() {
    addNewPemmy("pemmynormalfront");
    demands().show(Bubble::Pemmy, "h_wannaGranny");
    waits().setOpen("H", true);
}

// ---- the photo -----------------------------------------------------------------------------------------

void Step2_Spinnet2::afterGrannyGuessWho() {
    addNewPemmy("pemmynormal");
    addNewGranny("grannynormalphotosit");
    demands().show(Bubble::Pemmy, "h_photo");
    mirror(Bubble::Pemmy);
    demands().place(435, 245);
    waits().ask("H");
    showFrame1("hitphoto");
}

void Step2_Spinnet2::afterThinkPhoto() { addNewPemmy("pemmygrannyisthatyou"); }

void Step2_Spinnet2::afterPemmyHurray() {
    addNewPemmy("pemmynormal");
    demands().show(Bubble::Other, "h_wantfloor");
    waits().ask("G");
    mirror(Bubble::Other);
    demands().place(570, 175);
}

// ---- Granny's spin and the juice -----------------------------------------------------------------------

void Step2_Spinnet2::butterflyEntry() {
    if (!butterfly) return;
    butterfly->x = 626.85;
    butterfly->y = 348.2;
    addNew("butterfly", "butterflyComeToBed");
    if (auto b = character("butterfly").shown) {
        b->x = -415.45;
        b->y = -141.45;
    }
}

void Step2_Spinnet2::afterShowStep() {
    stopSound(SC::SOUND_SPIN);
    statics().isGrannySweating = true;
    loopCntH = 0;
    playEffects("clap");
    addNewPemmy("pemmyclap");
    playEffects("grannybreath");
    addNewGranny("grannytired");
}

void Step2_Spinnet2::afterClap() {
    stopSound(SC::SOUND_CLAP);
    loopCntH = 0;
    demands().show(Bubble::Pemmy, "h_juice");
    demands().place(655, 250);
    addNewPemmy("pemmyThinkJuice");
}

void Step2_Spinnet2::pemmyAskToClick() {
    demands().close(Bubble::Pemmy);
    loopCntH = 0;
    addNewPemmy("pemmynormal");
    demands().show(Bubble::Pemmy, "h_clickPemmy");
    waits().setOpen("H", true);
}

void Step2_Spinnet2::grannyWannaSeat() {
    if (isJuiceSelected) {
        stopSound(SC::SOUND_GRANNYBREATH);
        addNewGranny("grannynormal");
    }
    demands().show(Bubble::Other, "h_wantchair1");
    waits().ask("G");
}

// ---- Pemmy's tries -------------------------------------------------------------------------------------

void Step2_Spinnet2::afterGrannyYouTry() {
    addNewGranny("grannynormalsit");
    addNewPemmy("pemmyOkGranny");
}

void Step2_Spinnet2::pemmyWannaTry() {
    addNewPemmy("pemmynormal");
    demands().show(Bubble::Pemmy, "h_wantfloor");
    waits().setOpen("H", true);
    demands().place(435, 245);
    mirror(Bubble::Pemmy);
}

void Step2_Spinnet2::afterTryDance1() {
    stopSound(SC::SOUND_SPIN);
    addNewPemmy("pemmyFalling");
}

void Step2_Spinnet2::afterTryAgain() {
    addNewGranny("grannynormalsit");
    demands().show(Bubble::Other, "h_clickPemmyAgain");
    demands().place(570, 180);
    waits().ask("G");
}

void Step2_Spinnet2::afterTryDance2() {
    stopSound(SC::SOUND_SPIN);
    addNewPemmy("pemmylookgranny");
    playEffects("grannyclap");
    addNewGranny("grannyclap");
}

void Step2_Spinnet2::afterFrontLaugh() {
    stopSound(SC::SOUND_LAUGH);
    stopSound(SC::SOUND_GRANNYCLAP);
    addNewPemmy("pemmyFrontLookButterfly");
    addNewGranny("grannynormalsit");
}

void Step2_Spinnet2::pickMeUp() {
    addNewPemmy("pemmynormalfront");
    demands().show(Bubble::Pemmy, "h_pickMeUp");
    demands().place(345, 245);
    waits().setOpen("H", true);
}

// ---- the butterfly --------------------------------------------------------------------------------------

void Step2_Spinnet2::pemmyAskForButterfly() {
    addNewPemmy("pemmynormal");
    demands().show(Bubble::Pemmy, "h_wantButterfly");
    demands().place(435, 245);
    waits().setOpen("H", true);
}

void Step2_Spinnet2::butterflyComeToGranny() { addNew("butterfly", "butterflysit"); }

void Step2_Spinnet2::afterButterflyGoesToPemmy() {
    empty(butterfly);
    playEffects("laugh");
    addNewPemmy("pemmybutterflylaugh");
}

void Step2_Spinnet2::afterButterflyLaugh() {
    if (++laughCount < 4) return;
    stopSound(SC::SOUND_LAUGH);
    laughCount = 0;
    addNewPemmy("pemmyThinkToCatchButterfly");
}

void Step2_Spinnet2::afterOk() {
    addNewPemmy("pemmyNormalButterfly");
    if (hand) hand->gotoAndStop(8);
    showFrame1("hitButterflyOut");
}

void Step2_Spinnet2::removeButterfly() {
    if (butterfly && butterfly->parent() == this) removeChild(butterfly);
    addNewPemmy("pemmyyawn");
}

void Step2_Spinnet2::afterYawn() {
    stopSound(SC::SOUND_YAWN);
    addNewGranny("grannyjingle");
    addNewPemmy("pemmyLookAtGranny2");
}

void Step2_Spinnet2::afterGrannyJingle() {
    addNewPemmy("pemmynormal");
    addNewGranny("grannynormalsit");
    demands().show(Bubble::Pemmy, "h_wantbed");
    waits().setOpen("H", true);
}

// ---- bedtime ----------------------------------------------------------------------------------------------

void Step2_Spinnet2::windComeInside() {
    if (!wind) return;
    wind->x = 467.6;
    wind->y = 240;
    addChild(wind);
    playEffects("air");
    if (auto gust = wind->child<rt::MovieClip>("inwind")) gust->gotoAndPlay(2);
}

void Step2_Spinnet2::afterWindCome() {
    ++actionCount;
    if (actionCount == 2) {
        playEffects("scared");
        addNewPemmy("pemmyshiver");
        addNewGranny("grannyshiver");
    }
    if (actionCount >= 8) {
        actionCount = 0;
        loopCntH = 0;
        addNewPemmy("pemmyThinkingChutki");
        stopSound(SC::SOUND_AIR);
        if (wind && wind->parent() == this) removeChild(wind);
    }
}

void Step2_Spinnet2::afterPemmyBlanket() {
    addNewPemmy("pemmysleepnormal");
    demands().show(Bubble::Pemmy, "h_cupboard");
    demands().place(390, 150);
    mirror(Bubble::Pemmy);
    waits().setOpen("H", true);
}

void Step2_Spinnet2::afterGrannyBlanketDiag() {
    addNewGranny("grannynormalsitblanket");
    setHolder("grandpa", "grandpa1");
    playEffects("appear");
    addNewGrandpa("grandpacome");
}

void Step2_Spinnet2::pickGrandpa() {
    addNewGrandpa("grandpadressnormal");
    demands().show(Bubble::Grandpa, "h_pickGrandpa");
    demands().place(575, 122);
    waits().ask("D");
}

void Step2_Spinnet2::afterPemmyGoodNight() {
    addNewPemmy("pemmyrub");
    demands().show(Bubble::Grandpa, "h_pickDress");
    demands().place(550, 140);
    waits().ask("D");
    if (auto dressPlace = part("pickDress")) dressPlace->mouseEnabled = true;
}

void Step2_Spinnet2::afterGrandparentsGoOut() {
    empty("grandpa1");
    playEffects("catsleep");
    addNewKaty("catWakeup");
}

void Step2_Spinnet2::afterCatGoOut() {
    stopSound(SC::SOUND_JUMP);
    stopSound(SC::SOUND_SLEEP);
    empty("cat1");
    playEffects("laugh");
    addNewPemmy("pemmyendlaugh");
}
