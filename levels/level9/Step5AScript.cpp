// The script of level 9's morning: the callbacks with which the prepared clips hand the story on.
#include "levels/level9/SoundController_Step5.hpp"
#include "levels/level9/Step5A_Spinnet2.hpp"

#include "shell/SoundController.hpp"

namespace {
using SC = SoundController_Step5;
} // namespace

// ---- the first tasks: phone, swing, ball --------------------------------------------------------------

void Step5A_Spinnet2::afterPhonePlay() {
    if (++counts.actionCount < 5) return;
    counts.actionCount = 0;
    showFrame1("phone");
    addNew("pemmy", "pemmynormal");
    demands().show(Bubble::Pemmy, "h_wantfloor1");
    stopSound(SC::SOUND_TALK);
}

void Step5A_Spinnet2::afterPemmySwing() {
    if (++counts.actionCount < 5) return;
    stopSound(SC::SOUND_SWING);
    counts.actionCount = 0;
    if (auto swing = part("swing")) swing->gotoAndStop("normal");
    demands().show(Bubble::Pemmy, "h_wantfloor");
    showFrame1("hitswingpemmy");
}

void Step5A_Spinnet2::afterPemmyThrowBallDog() {
    playEffects("ball1");
    addNew("cat", "catthrowball");
    addNew("pemmy", "pemmyNormal_Steplookpet");
}

void Step5A_Spinnet2::afterCatThrowBall() {
    playEffects("ball1");
    emptyHolder("cat");
    emptyHolder("dog");
    addNew("pemmy", "pemmycatchball");
}

void Step5A_Spinnet2::afterPemmyCatchBall() {
    if (++counts.actionCount < 3) {
        addNew("pemmy", "pemmythrowballdog");
        addNew("cat", "catnormal");
        emptyHolder("dog");
        return;
    }
    counts.actionCount = 0;
    addNew("pemmy", "pemmynormal");
    addNew("cat", "catnormal");
    addNew("dog", "dognormal");
    showFrame1("DGball");
    checkAct();
}

// ---- the doll and the worn shoes -------------------------------------------------------------------------

void Step5A_Spinnet2::afterThink() {
    if (++counts.actionCount < 5) return;
    counts.actionCount = 0;
    addNew("pemmy", "pemmynormal");
    showFrame1("dropdoll");
    demands().show(Bubble::Pemmy, "h_doll");
}

void Step5A_Spinnet2::afterClap() {
    if (++counts.actionCount < 4) return;
    counts.actionCount = 0;
    addNew("pemmy", "pemmynormal");
    demands().show(Bubble::Pemmy, "h_wanttodance");
    stopSound(SC::SOUND_CLAP);
}

void Step5A_Spinnet2::afterDanceMove() {
    if (++counts.actionCount < 2) return;
    counts.actionCount = 0;
    addNew("pemmy", "pemmylookdown");
}

void Step5A_Spinnet2::afterCatJumpPiano() {
    stopSound(SC::SOUND_JUMP);
    emptyHolder("cat");
    setHolder("cat", "cat1");
    playEffects("piano");
    if (auto casio = part("casio")) casio->gotoAndStop(3);
    addNew("cat", "catplaycasio");
    addNew("dog", "dogjumpnearball");
    if (auto toy = part("toy1")) toy->gotoAndStop(3);
}

void Step5A_Spinnet2::afterDogJumpNearBall() {
    if (auto ball = part("DGball")) ball->visible = false;
    emptyHolder("dog");
    setHolder("dog", "dog1");
    addNew("dog", "dogjumpball");
}

void Step5A_Spinnet2::afterCatPlayCasio() {
    // Counted once: later passes of the cat's play change nothing.
    if (++catpianoCount != 4) return;
    addNew("pemmy", "pemmylookpets");
    stopSound(SC::SOUND_SOB);
}

void Step5A_Spinnet2::afterPetClap() {
    if (++counts.clapCount < 4) return;
    counts.clapCount = 0;
    stopSound(SC::SOUND_CLAP);
    addNew("pemmy", "pemmynormal");
    demands().show(Bubble::Pemmy, "h_piano");
}

// ---- the keyboard and Mom's surprise -----------------------------------------------------------------------

void Step5A_Spinnet2::afterPemmyPlayCasio() {
    if (++pianoCount != 4) return;
    playEffects("appear");
    addNew("mom", "momcome");
}

void Step5A_Spinnet2::afterMomCome() {
    stopSound(SC::SOUND_APPEAR);
    addNew("mom", "momlookpemmypiano");
}

void Step5A_Spinnet2::afterLookingAtPemmyPiano() {
    addNew("mom", "momhideshoenormal");
    demands().show(Bubble::Other, "h_pickmom");
}

void Step5A_Spinnet2::afterThink1() {
    if (++counts.actionCount < 3) return;
    counts.actionCount = 0;
    playEffects("sayno");
    addNew("pemmy", "pemmyno");
}

void Step5A_Spinnet2::afterPemmyNo() {
    if (++counts.actionCount < 3) return;
    counts.actionCount = 0;
    stopSound(SC::SOUND_NO);
    addNew("pemmy", "pemmypleasetellme");
}

void Step5A_Spinnet2::afterPleaseTellMe() {
    addNew("pemmy", "pemmylookmom");
    addNew("mom", "momhideshoenormal");
    demands().show(Bubble::Other, "h_revelshoes");
}

void Step5A_Spinnet2::afterPemmyHurray() {
    addNew("pemmy", "pemmynormal");
    demands().show(Bubble::Pemmy, "h_shoes");
    showFrame1("hitshoes");
}

void Step5A_Spinnet2::afterMomLaugh() {
    if (++counts.actionCount < 4) return;
    counts.actionCount = 0;
    stopSound(SC::SOUND_MOMLAUGH);
    addNew("mom", "momletsgo");
    addNew("pemmy", "pemmylookmom");
}

void Step5A_Spinnet2::afterMomGo() {
    stopSound(SC::SOUND_APPEAR);
    emptyHolder("mom1");
    demands().show(Bubble::Pemmy, "h_dress");
}

// ---- dressed and ready ------------------------------------------------------------------------------------

void Step5A_Spinnet2::afterBowClap() {
    if (++counts.clapCount < 4) return;
    stopSound(SC::SOUND_CLAP);
    counts.clapCount = 0;
    addNew("pemmy", "pemmyiamready");
}

void Step5A_Spinnet2::afterPemmyReady() {
    playEffects("laugh");
    playEffects("jump");
    addNew("pemmy", "pemmylaugh");
    addNew("cat", "catjump");
    addNew("dog", "dogjump");
    happy().start();
}
