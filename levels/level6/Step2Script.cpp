// The script of level 6: the callbacks with which the prepared clips hand the story on, wish by wish.
#include "levels/level6/SoundController_Step2.hpp"
#include "levels/level6/Step2_Spinnet2.hpp"

#include "shell/SoundController.hpp"

namespace {
using SC = SoundController_Step2;
} // namespace

// ---- props and music ------------------------------------------------------------------------------

void Step2_Spinnet2::afterThink() {
    demands().close(Bubble::Pemmy);
    counts.actionCount = 0;
    addNew("pemmy", "pemmynormalfront");
    demands().ask(Bubble::Pemmy, "h_props");
}

void Step2_Spinnet2::afterDancePractice() {
    playEffects("appear");
    addNew("granny", "grannycome");
}

void Step2_Spinnet2::afterGrannyCome() {
    stopSound(SC::SOUND_APPEAR);
    addNew("granny", "grannynormalphotostand");
    demands().ask(Bubble::Other, "h_wantchair");
    demands().place(655, 135);
    addNew("katy", "catGoBack");
}

void Step2_Spinnet2::pemmyAskForGranny() {
    addNew("pemmy", "pemmynormalfront");
    demands().ask(Bubble::Pemmy, "h_wannaGranny");
}

// ---- the photo -----------------------------------------------------------------------------------------

void Step2_Spinnet2::afterGrannyGuessWho() {
    addNew("pemmy", "pemmynormal");
    addNew("granny", "grannynormalphotosit");
    demands().ask(Bubble::Pemmy, "h_photo");
    demands().mirror(Bubble::Pemmy);
    demands().place(435, 245);
    showFrame1("hitphoto");
}

void Step2_Spinnet2::afterThinkPhoto() { addNew("pemmy", "pemmygrannyisthatyou"); }

void Step2_Spinnet2::afterPemmyHurray() {
    addNew("pemmy", "pemmynormal");
    demands().ask(Bubble::Other, "h_wantfloor");
    demands().mirror(Bubble::Other);
    demands().place(570, 175);
}

// ---- Granny's spin and the juice -----------------------------------------------------------------------

void Step2_Spinnet2::afterShowStep() {
    stopSound(SC::SOUND_SPIN);
    statics().isGrannySweating = true;
    counts.loopCntH = 0;
    playEffects("clap");
    addNew("pemmy", "pemmyclap");
    playEffects("grannybreath");
    addNew("granny", "grannytired");
}

void Step2_Spinnet2::afterClap() {
    stopSound(SC::SOUND_CLAP);
    counts.loopCntH = 0;
    demands().show(Bubble::Pemmy, "h_juice");
    demands().place(655, 250);
    addNew("pemmy", "pemmyThinkJuice");
}

void Step2_Spinnet2::pemmyAskToClick() {
    demands().close(Bubble::Pemmy);
    counts.loopCntH = 0;
    addNew("pemmy", "pemmynormal");
    demands().ask(Bubble::Pemmy, "h_clickPemmy");
}

void Step2_Spinnet2::grannyWannaSeat() {
    if (isJuiceSelected) {
        stopSound(SC::SOUND_GRANNYBREATH);
        addNew("granny", "grannynormal");
    }
    demands().ask(Bubble::Other, "h_wantchair1");
}

// ---- Pemmy's tries -------------------------------------------------------------------------------------

void Step2_Spinnet2::afterGrannyYouTry() {
    addNew("granny", "grannynormalsit");
    addNew("pemmy", "pemmyOkGranny");
}

void Step2_Spinnet2::pemmyWannaTry() {
    addNew("pemmy", "pemmynormal");
    demands().ask(Bubble::Pemmy, "h_wantfloor");
    demands().place(435, 245);
    demands().mirror(Bubble::Pemmy);
}

void Step2_Spinnet2::afterTryDance1() {
    stopSound(SC::SOUND_SPIN);
    addNew("pemmy", "pemmyFalling");
}

void Step2_Spinnet2::afterTryAgain() {
    addNew("granny", "grannynormalsit");
    demands().ask(Bubble::Other, "h_clickPemmyAgain");
    demands().place(570, 180);
}

void Step2_Spinnet2::afterTryDance2() {
    stopSound(SC::SOUND_SPIN);
    addNew("pemmy", "pemmylookgranny");
    playEffects("grannyclap");
    addNew("granny", "grannyclap");
}

void Step2_Spinnet2::afterFrontLaugh() {
    stopSound(SC::SOUND_LAUGH);
    stopSound(SC::SOUND_GRANNYCLAP);
    addNew("pemmy", "pemmyFrontLookButterfly");
    addNew("granny", "grannynormalsit");
}

void Step2_Spinnet2::pickMeUp() {
    addNew("pemmy", "pemmynormalfront");
    demands().ask(Bubble::Pemmy, "h_pickMeUp");
    demands().place(345, 245);
}
