// The script of level 9's final: the callbacks with which the clips hand the story on, from the
// welcome through the three performances, the results and Vez's challenge to the trophy for Granny.
#include "levels/frame/SoundTables.hpp"
#include "levels/level9/Step5B_Spinnet2.hpp"

#include "shell/SoundController.hpp"

namespace {
using SC = SoundController_Step5;
} // namespace

// ---- the welcome and Pemmy's performance ----------------------------------------------------------------

void Step5B_Spinnet2::afterMamLetsBegin() {
    playEffects("groupclap");
    addNewMom("momclap");
    addNewDuz("miaclap");
    addNewVez("jasclap");
    label("pemmy2", "clap");
    addNewMam("mamnormal");
    // The opening applause: the same pause as the others, with its own counter.
    addCountdown(clapCount, 15, [this] {
        if (takenDown) return;
        addNewVez("jasnormal");
        addNewMom("momnormal");
        addNewMam("mamnormal");
        addNewDuz("mianormal");
        label("pemmy2", "normal");
        demands().show(Bubble::Other, "h_pickmam");
        stopSound(SC::SOUND_GROUPCLAP);
    });
}

void Step5B_Spinnet2::OnHPerformance1() {
    stopSound(SC::SOUND_GROUPCLAP);
    addNewMam("pemmychooseprop");
    addNewDuz("mianormal");
    addNewMom("momnormal");
    label("miamom", "normal");
}

void Step5B_Spinnet2::afterMamChoosePemmy() {
    demands().show(Bubble::Pemmy, "h_askprop");
    demands().place(495, 145);
    addNewPemmy("pemmynormal");
    addNewMam("mamnormal");
}

void Step5B_Spinnet2::afterPemmyCanUChoose() {
    addNewPemmy("pemmynormal");
    demands().show(Bubble::Pemmy, "h_propbox");
    demands().place(495, 145);
}

void Step5B_Spinnet2::afterPemmyDance1() {
    stopDanceTracks();
    playEffects("cheer");
    playEffects("groupclap");
    addNewDuz("miacheer");
    addNewVez("jascheer");
    addNewMom("momclap");
    addNewMam("mamclap");
    label("miamom", "clap");
    AudienceClap();
    addNewPemmy("pemmynormal");
    pause15(&Step5B_Spinnet2::OnHPerformance2);
}

void Step5B_Spinnet2::OnHPerformance2() {
    stopSound(SC::SOUND_GROUPCLAP);
    stopSound(SC::SOUND_CHEER);
    addNewPemmy("pemmynormal");
    currentChar = "mam";
    demands().show(Bubble::Other, "h_afterp");
    demands().place(180, 145);
    allNormal();
}

void Step5B_Spinnet2::afterMamPemmyComp() {
    playEffects("groupclap");
    addNewPemmy("pemmythanksaudience");
    addNewMam("mamclap");
    addNewDuz("miaclap");
    addNewVez("jasclap");
    addNewMom("momclap");
    label("miamom", "clap");
}

void Step5B_Spinnet2::afterPemmyThanks() {
    stopSound(SC::SOUND_GROUPCLAP);
    addNewPemmy("pemmynormal");
    demands().show(Bubble::Pemmy, "h_wantgoback");
    demands().place(495, 145);
    allNormal();
}

void Step5B_Spinnet2::afterPemmyBackInSeat() {
    demands().show(Bubble::Other, "h_callmia");
    addNewMom("momnormal");
    label("pemmy2", "normal");
}

// ---- Duz's and Vez's performances ------------------------------------------------------------------------

void Step5B_Spinnet2::OnMPerformance1() {
    stopSound(SC::SOUND_GROUPCLAP);
    addNewDuz("mialookmam");
    addNewMam("miachooseprop");
    addNewMom("momnormal");
    addNewVez("jasnormal");
    label("miamom", "normal");
    label("pemmy1", "normal");
}

void Step5B_Spinnet2::afterMamChooseDuz() {
    currentChar = "duz";
    demands().show(Bubble::Other, "h_miaaskprop");
    demands().place(495, 145);
    addNewMam("mamnormal");
    addNewDuz("mianormal");
}

void Step5B_Spinnet2::afterDuzDance1() {
    stopDanceTracks();
    playEffects("cheer");
    playEffects("groupclap");
    addNewDuz("mianormal");
    label("pemmy2", "cheer");
    addNewVez("jascheer");
    addNewMom("momclap");
    addNewMam("mamclap");
    label("miamom", "clap");
    pause15(&Step5B_Spinnet2::OnMJPerformance2);
}

void Step5B_Spinnet2::OnMJPerformance2() {
    stopSound(SC::SOUND_GROUPCLAP);
    stopSound(SC::SOUND_CHEER);
    label("pemmy2", "normal");
    currentChar = "mam";
    demands().show(Bubble::Other, "h_afterp");
    demands().place(180, 145);
    allNormal();
}

void Step5B_Spinnet2::afterMamDuzComp() {
    playEffects("groupclap");
    label("pemmy1", "clap");
    addNewMam("mamclap");
    addNewVez("jasclap");
    addNewMom("momclap");
    label("miamom", "clap");
    addNewDuz("miathanksaudience");
}

void Step5B_Spinnet2::afterDuzThanks() {
    stopSound(SC::SOUND_GROUPCLAP);
    addNewDuz("mianormal");
    addNewMam("mamnormal");
    currentChar = "duz";
    demands().show(Bubble::Other, "h_miawantgoback");
    demands().place(495, 145);
    addNewVez("jasnormal");
    addNewMom("momnormal");
    label("miamom", "normal");
    label("pemmy1", "normal");
}

void Step5B_Spinnet2::OnJPerformance1() {
    stopSound(SC::SOUND_GROUPCLAP);
    addNewDuz("mialookmam");
    addNewMam("mamnormal");
    addNewMom("momnormal");
    label("miamom", "normal");
    label("pemmy1", "normal");
    demands().show(Bubble::Other, "h_jasaskprop");
    demands().place(495, 145);
}

void Step5B_Spinnet2::afterVezDance1() {
    stopDanceTracks();
    stopSound(SC::SOUND_GROUPCLAP);
    stopSound(SC::SOUND_CHEER);
    playEffects("cheer");
    playEffects("groupclap");
    label("pemmy2", "cheer");
    addNewVez("jasnormal");
    addNewMom("momclap");
    addNewMam("mamclap");
    label("miamom", "clap");
    pause15(&Step5B_Spinnet2::OnMJPerformance2);
}

void Step5B_Spinnet2::afterMamVezComp() {
    playEffects("groupclap");
    label("pemmy1", "clap");
    addNewMam("mamclap");
    addNewDuz("miaclap");
    addNewMom("momclap");
    label("miamom", "clap");
    addNewVez("jasthanksaudience");
}

void Step5B_Spinnet2::afterVezThanks() {
    stopSound(SC::SOUND_GROUPCLAP);
    addNewVez("jasnormal");
    demands().show(Bubble::Other, "h_askmiapemmy");
    demands().place(180, 145);
    label("pemmy1", "normal");
    addNewMam("mamnormal");
    addNewDuz("mianormal");
    addNewMom("momnormal");
    label("miamom", "normal");
}

// ---- the results --------------------------------------------------------------------------------------------

void Step5B_Spinnet2::onMamWrite() {
    addNewMam("mamnormal");
    demands().show(Bubble::Other, "h_wantstage");
}

void Step5B_Spinnet2::afterLookPad() {
    addNewMam("mamnormalpad");
    demands().show(Bubble::Other, "h_announce11");
}

void Step5B_Spinnet2::afterMamResultAnnouce11() {
    playEffects("groupclap");
    addNewMam("mamnormalpad");
    addNewVez("jasyes");
    addNewDuz("miaclap");
    addNewPemmy("pemmyclapred");
    addNewMom("momclap");
    label("miamom", "clap");
}

void Step5B_Spinnet2::afterVezYes() {
    stopSound(SC::SOUND_GROUPCLAP);
    addNewVez("jasnormal");
    addNewMam("mamnormalpad");
    demands().show(Bubble::Other, "h_announce12");
    addNewDuz("mianormal");
    addNewPemmy("pemmynormal");
    addNewMom("momnormal");
    label("miamom", "normal");
}

void Step5B_Spinnet2::afterMamResultAnnouce12() {
    playEffects("groupclap");
    playEffects("laugh");
    playEffects("momlaugh");
    addNewMam("mamnormalpad");
    addNewPemmy("pemmylaugh");
    addNewMom("momlaugh");
    addNewDuz("miaclap");
    label("miamom", "clap");
    addNewVez("jasclap");
}

void Step5B_Spinnet2::afterPemmyLaugh() {
    if (++actionCount < 3) return;
    actionCount = 0;
    for (int id : {SC::SOUND_CHEER, SC::SOUND_GROUPCLAP, SC::SOUND_LAUGH, SC::SOUND_MOMLAUGH, SC::SOUND_MIALAUGH})
        stopSound(id);
    addNewPemmy("pemmynormal");
    addNewMom("momnormal");
    addNewMam("mamnormal");
    // One callback serves three steps: the other bubble's last demand tells which.
    const std::string last = demands().label(Bubble::Other);
    if (last == "h_consolemia") {
        addNewDuz("mianormal");
        demands().show(Bubble::Other, "h_mamgoback1");
    } else if (last == "h_clickjaspemmy") {
        demands().show(Bubble::Other, "h_round2");
        addNewVez("jasnormal");
        addNewMom("momnormal");
        label("miamom1", "normal");
        addNewDuz("mianormal");
    } else {
        playEffects("miasobbing");
        playEffects("tense");
        addNewMam("mamnormal");
        addNewPemmy("pemmylookmiatense");
        addNewDuz("miasobbing");
        addNewMom("momtense");
        addNewVez("jasnormal");
        demands().show(Bubble::Other, "h_consolemia");
        label("miamom", "tense");
        if (auto pad = part("writingpad")) pad->visible = true;
    }
}

void Step5B_Spinnet2::afterMamConsoleDuz() {
    playEffects("mialaugh");
    playEffects("laugh");
    addNewMam("mamnormal");
    addNewDuz("mialaugh");
    addNewPemmy("pemmylaugh");
    label("miamom", "laugh");
}

// ---- Vez's challenge --------------------------------------------------------------------------------------

void Step5B_Spinnet2::afterPemmyAngry() {
    if (++actionCount < 3) return;
    actionCount = 0;
    stopSound(SC::SOUND_WRITE);
    stopSound(SC::SOUND_PEMMYGRR);
    addNewPemmy("pemmylookmam");
    addNewMam("mamstartfinalround1");
    label("miamom1", "normal");
    addNewMom("momnormal");
}

void Step5B_Spinnet2::afterMamStartRound1() {
    addNewMam("mamnormal");
    addNewPemmy("pemmynormal");
    currentChar = "mam";
    mirrorOther();
    demands().show(Bubble::Other, "h_clickjaspemmy");
    demands().place(180, 145);
}

void Step5B_Spinnet2::OnJHPerformance() {
    stopSound(SC::SOUND_GROUPCLAP);
    addNewDuz("mialookmam");
    addNewMam("mamnormal");
    addNewMom("momnormal");
    label("miamom1", "normal");
    if (auto hand = part("hand")) hand->gotoAndStop(19);
}

void Step5B_Spinnet2::afterDance1() {
    if (++actionCount < 1) return;
    actionCount = 0;
    playEffects("groupclap");
    playEffects("jaslaugh");
    playEffects("laugh");
    addNewVez("jaslaugh");
    addNewPemmy("pemmylaugh");
    addNewMom("momclap");
    label("miamom1", "clap");
    addNewDuz("miaclap");
}

void Step5B_Spinnet2::afterMamStartRound2() {
    addNewMam("mamnormal");
    demands().show(Bubble::Pemmy, "h_pemmyround2");
    demands().place(580, 145);
}

void Step5B_Spinnet2::afterPemmyDance2() {
    if (++actionCount < 2) return;
    actionCount = 0;
    addNewPemmy("pemmychallangejas");
}

void Step5B_Spinnet2::afterPemmyChallenge() {
    mirrorOther();
    currentChar = "vez";
    addNewVez("jasnormal");
    demands().show(Bubble::Other, "h_jasdance2");
    demands().place(230, 135);
    addNewPemmy("pemmyjaswait");
}

void Step5B_Spinnet2::afterVezDance2() {
    if (++actionCount < 2) return;
    actionCount = 0;
    addNewVez("jaschallengepemmy");
}

void Step5B_Spinnet2::afterVezDance3() {
    if (++actionCount < 4) return;
    actionCount = 0;
    addNewVez("jasfall");
}

void Step5B_Spinnet2::afterVezFall() {
    stopSound(SC::SOUND_CHEER);
    stopSound(SC::SOUND_GROUPCLAP);
    playEffects("aww");
    addNewPemmy("pemmybacktonormal");
    playEffects("jastense");
    addNewVez("jasfallnormal");
    addNewDuz("mianormal");
}

void Step5B_Spinnet2::afterPemmyGotoVez() {
    stopDanceTracks();
    setBGVolume(90);
    stopSound(SC::SOUND_APPEAR);
    emptyHolder("pemmy3");
    setHolder("pemmy", "pemmy1");
    addNewPemmy("pemmylookfalljas");
}

void Step5B_Spinnet2::afterPemmyLookFallVez() {
    addNewPemmy("pemmynormal");
    demands().show(Bubble::Pemmy, "h_askjas");
    demands().place(500, 160);
}

void Step5B_Spinnet2::afterVezThanksPemmy() {
    addNewVez("jasnormal");
    addNewPemmy("pemmynormal");
    currentChar = "mom";
    if (auto hand = part("hand")) hand->gotoAndStop(29);
}

// ---- the judge and the trophy -------------------------------------------------------------------------------

void Step5B_Spinnet2::afterMamCallJudge() {
    currentChar = "mam";
    addNewMam("mamnormal");
    demands().show(Bubble::Other, "h_askjudge");
    mirrorOther();
    demands().place(180, 145);
}

void Step5B_Spinnet2::afterJudgeAnnouce() {
    playSound(SC::SOUND_LEVELUP);
    playEffects("groupclap");
    playEffects("laugh");
    playEffects("momlaugh");
    addNewDuz("miaclap");
    addNewMom("mompemmylaughnew");
    addNewVez("jasclap");
    addNewMam("mamclap");
    label("judge", "laugh");
    label("miamom1", "clap");
    for (const char* launcher : {"conffeti1", "conffeti2"})
        if (auto c = part(launcher)) c->gotoAndPlay(2);
}

void Step5B_Spinnet2::afterConfetti() {
    if (!confettiAnim) return;
    addChild(confettiAnim);
    confettiAnim->gotoAndPlay(2);
}

void Step5B_Spinnet2::afterConfettiAnim() {
    if (++actionCount < 2) return;
    actionCount = 0;
    if (confettiAnim && confettiAnim->parent() == this) removeChild(confettiAnim);
}

void Step5B_Spinnet2::afterPemmyJump() {
    if (++actionCount < 3) return;
    actionCount = 0;
    stopSound(SC::SOUND_LAUGH);
    stopSound(SC::SOUND_MOMLAUGH);
    addNewDuz("mianormal");
    addNewVez("jasnormal");
    addNewMam("mamnormal");
    addNewMom("momnormalpemmy");
    label("miamom1", "normal");
    label("judge", "normal");
    demands().show(Bubble::Other, "h_trophy");
}

void Step5B_Spinnet2::afterTrophyGiven() {
    playEffects("groupclap");
    playEffects("cheer");
    addNewMam("mamclap");
    addNewDuz("miaclap");
    addNewVez("jasclap");
    label("miamom1", "clap");
    label("judge", "normal");
}

void Step5B_Spinnet2::afterPemmyThanksJudge() {
    playEffects("haha");
    addNewMom("pemmylookgranny");
}

void Step5B_Spinnet2::afterThisIsForYou() {
    playEffects("alllaugh");
    playEffects("laugh");
    label("granny1", "happy");
    label("grandpa1", "laugh");
    label("dad1", "laugh");
    addNewMom("momlaugh");
    label("judge", "laugh");
    addNewMam("mamlaugh");
    addNewVez("jaslaugh");
    label("miamom1", "laugh");
    addNewDuz("mialaugh");
}
