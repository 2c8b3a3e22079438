// The script of level 9's final: the callbacks with which the clips hand the story on, from the
// welcome through the three performances, the results and Vez's challenge to the trophy for Granny.
#include "levels/level9/SoundController_Step5.hpp"
#include "levels/level9/Step5B_Spinnet2.hpp"

#include "shell/SoundController.hpp"

namespace {
using SC = SoundController_Step5;
} // namespace

// ---- the welcome and Pemmy's performance ----------------------------------------------------------------

void Step5B_Spinnet2::afterMamLetsBegin() {
    playEffects("groupclap");
    addNew("mom", "momclap");
    addNew("duz", "miaclap");
    addNew("vez", "jasclap");
    label("pemmy2", "clap");
    addNew("mam", "mamnormal");
    // The opening applause: the same pause as the others, with its own counter.
    countdowns().add(counts.clapCount, 15, [this] {
        if (takenDown) return;
        addNew("vez", "jasnormal");
        addNew("mom", "momnormal");
        addNew("mam", "mamnormal");
        addNew("duz", "mianormal");
        label("pemmy2", "normal");
        demands().show(Bubble::Other, "h_pickmam");
        stopSound(SC::SOUND_GROUPCLAP);
    });
}

void Step5B_Spinnet2::OnHPerformance1() {
    stopSound(SC::SOUND_GROUPCLAP);
    addNew("mam", "pemmychooseprop");
    addNew("duz", "mianormal");
    addNew("mom", "momnormal");
    label("miamom", "normal");
}

void Step5B_Spinnet2::afterMamChoosePemmy() {
    demands().show(Bubble::Pemmy, "h_askprop");
    demands().place(495, 145);
    addNew("pemmy", "pemmynormal");
    addNew("mam", "mamnormal");
}

void Step5B_Spinnet2::afterPemmyCanUChoose() {
    addNew("pemmy", "pemmynormal");
    demands().show(Bubble::Pemmy, "h_propbox");
    demands().place(495, 145);
}

void Step5B_Spinnet2::afterPemmyDance1() {
    stopDanceTracks();
    playEffects("cheer");
    playEffects("groupclap");
    addNew("duz", "miacheer");
    addNew("vez", "jascheer");
    addNew("mom", "momclap");
    addNew("mam", "mamclap");
    label("miamom", "clap");
    AudienceClap();
    addNew("pemmy", "pemmynormal");
    pause15(&Step5B_Spinnet2::OnHPerformance2);
}

void Step5B_Spinnet2::OnHPerformance2() {
    stopSound(SC::SOUND_GROUPCLAP);
    stopSound(SC::SOUND_CHEER);
    addNew("pemmy", "pemmynormal");
    currentChar = "mam";
    demands().show(Bubble::Other, "h_afterp");
    demands().place(180, 145);
    allNormal();
}

void Step5B_Spinnet2::afterMamPemmyComp() {
    playEffects("groupclap");
    addNew("pemmy", "pemmythanksaudience");
    addNew("mam", "mamclap");
    addNew("duz", "miaclap");
    addNew("vez", "jasclap");
    addNew("mom", "momclap");
    label("miamom", "clap");
}

void Step5B_Spinnet2::afterPemmyThanks() {
    stopSound(SC::SOUND_GROUPCLAP);
    addNew("pemmy", "pemmynormal");
    demands().show(Bubble::Pemmy, "h_wantgoback");
    demands().place(495, 145);
    allNormal();
}

void Step5B_Spinnet2::afterPemmyBackInSeat() {
    demands().show(Bubble::Other, "h_callmia");
    addNew("mom", "momnormal");
    label("pemmy2", "normal");
}

// ---- Duz's and Vez's performances ------------------------------------------------------------------------

void Step5B_Spinnet2::OnMPerformance1() {
    stopSound(SC::SOUND_GROUPCLAP);
    addNew("duz", "mialookmam");
    addNew("mam", "miachooseprop");
    addNew("mom", "momnormal");
    addNew("vez", "jasnormal");
    label("miamom", "normal");
    label("pemmy1", "normal");
}

void Step5B_Spinnet2::afterMamChooseDuz() {
    currentChar = "duz";
    demands().show(Bubble::Other, "h_miaaskprop");
    demands().place(495, 145);
    addNew("mam", "mamnormal");
    addNew("duz", "mianormal");
}

void Step5B_Spinnet2::afterDuzDance1() {
    stopDanceTracks();
    playEffects("cheer");
    playEffects("groupclap");
    addNew("duz", "mianormal");
    label("pemmy2", "cheer");
    addNew("vez", "jascheer");
    addNew("mom", "momclap");
    addNew("mam", "mamclap");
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
    addNew("mam", "mamclap");
    addNew("vez", "jasclap");
    addNew("mom", "momclap");
    label("miamom", "clap");
    addNew("duz", "miathanksaudience");
}

void Step5B_Spinnet2::afterDuzThanks() {
    stopSound(SC::SOUND_GROUPCLAP);
    addNew("duz", "mianormal");
    addNew("mam", "mamnormal");
    currentChar = "duz";
    demands().show(Bubble::Other, "h_miawantgoback");
    demands().place(495, 145);
    addNew("vez", "jasnormal");
    addNew("mom", "momnormal");
    label("miamom", "normal");
    label("pemmy1", "normal");
}

void Step5B_Spinnet2::OnJPerformance1() {
    stopSound(SC::SOUND_GROUPCLAP);
    addNew("duz", "mialookmam");
    addNew("mam", "mamnormal");
    addNew("mom", "momnormal");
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
    addNew("vez", "jasnormal");
    addNew("mom", "momclap");
    addNew("mam", "mamclap");
    label("miamom", "clap");
    pause15(&Step5B_Spinnet2::OnMJPerformance2);
}

void Step5B_Spinnet2::afterMamVezComp() {
    playEffects("groupclap");
    label("pemmy1", "clap");
    addNew("mam", "mamclap");
    addNew("duz", "miaclap");
    addNew("mom", "momclap");
    label("miamom", "clap");
    addNew("vez", "jasthanksaudience");
}

void Step5B_Spinnet2::afterVezThanks() {
    stopSound(SC::SOUND_GROUPCLAP);
    addNew("vez", "jasnormal");
    demands().show(Bubble::Other, "h_askmiapemmy");
    demands().place(180, 145);
    label("pemmy1", "normal");
    addNew("mam", "mamnormal");
    addNew("duz", "mianormal");
    addNew("mom", "momnormal");
    label("miamom", "normal");
}

// ---- the results --------------------------------------------------------------------------------------------

void Step5B_Spinnet2::onMamWrite() {
    addNew("mam", "mamnormal");
    demands().show(Bubble::Other, "h_wantstage");
}

void Step5B_Spinnet2::afterLookPad() {
    addNew("mam", "mamnormalpad");
    demands().show(Bubble::Other, "h_announce11");
}

void Step5B_Spinnet2::afterMamResultAnnouce11() {
    playEffects("groupclap");
    addNew("mam", "mamnormalpad");
    addNew("vez", "jasyes");
    addNew("duz", "miaclap");
    addNew("pemmy", "pemmyclapred");
    addNew("mom", "momclap");
    label("miamom", "clap");
}

void Step5B_Spinnet2::afterVezYes() {
    stopSound(SC::SOUND_GROUPCLAP);
    addNew("vez", "jasnormal");
    addNew("mam", "mamnormalpad");
    demands().show(Bubble::Other, "h_announce12");
    addNew("duz", "mianormal");
    addNew("pemmy", "pemmynormal");
    addNew("mom", "momnormal");
    label("miamom", "normal");
}

void Step5B_Spinnet2::afterMamResultAnnouce12() {
    playEffects("groupclap");
    playEffects("laugh");
    playEffects("momlaugh");
    addNew("mam", "mamnormalpad");
    addNew("pemmy", "pemmylaugh");
    addNew("mom", "momlaugh");
    addNew("duz", "miaclap");
    label("miamom", "clap");
    addNew("vez", "jasclap");
}

void Step5B_Spinnet2::afterPemmyLaugh() {
    if (++counts.actionCount < 3) return;
    counts.actionCount = 0;
    for (int id : {SC::SOUND_CHEER, SC::SOUND_GROUPCLAP, SC::SOUND_LAUGH, SC::SOUND_MOMLAUGH, SC::SOUND_MIALAUGH})
        stopSound(id);
    addNew("pemmy", "pemmynormal");
    addNew("mom", "momnormal");
    addNew("mam", "mamnormal");
    // One callback serves three steps: the other bubble's last demand tells which.
    const std::string last = demands().label(Bubble::Other);
    if (last == "h_consolemia") {
        addNew("duz", "mianormal");
        demands().show(Bubble::Other, "h_mamgoback1");
    } else if (last == "h_clickjaspemmy") {
        demands().show(Bubble::Other, "h_round2");
        addNew("vez", "jasnormal");
        addNew("mom", "momnormal");
        label("miamom1", "normal");
        addNew("duz", "mianormal");
    } else {
        playEffects("miasobbing");
        playEffects("tense");
        addNew("mam", "mamnormal");
        addNew("pemmy", "pemmylookmiatense");
        addNew("duz", "miasobbing");
        addNew("mom", "momtense");
        addNew("vez", "jasnormal");
        demands().show(Bubble::Other, "h_consolemia");
        label("miamom", "tense");
        if (auto pad = part("writingpad")) pad->visible = true;
    }
}

void Step5B_Spinnet2::afterMamConsoleDuz() {
    playEffects("mialaugh");
    playEffects("laugh");
    addNew("mam", "mamnormal");
    addNew("duz", "mialaugh");
    addNew("pemmy", "pemmylaugh");
    label("miamom", "laugh");
}

// ---- Vez's challenge --------------------------------------------------------------------------------------

void Step5B_Spinnet2::afterPemmyAngry() {
    if (++counts.actionCount < 3) return;
    counts.actionCount = 0;
    stopSound(SC::SOUND_WRITE);
    stopSound(SC::SOUND_PEMMYGRR);
    addNew("pemmy", "pemmylookmam");
    addNew("mam", "mamstartfinalround1");
    label("miamom1", "normal");
    addNew("mom", "momnormal");
}

void Step5B_Spinnet2::afterMamStartRound1() {
    addNew("mam", "mamnormal");
    addNew("pemmy", "pemmynormal");
    currentChar = "mam";
    mirrorOther();
    demands().show(Bubble::Other, "h_clickjaspemmy");
    demands().place(180, 145);
}

void Step5B_Spinnet2::OnJHPerformance() {
    stopSound(SC::SOUND_GROUPCLAP);
    addNew("duz", "mialookmam");
    addNew("mam", "mamnormal");
    addNew("mom", "momnormal");
    label("miamom1", "normal");
    if (auto hand = part("hand")) hand->gotoAndStop(19);
}

void Step5B_Spinnet2::afterDance1() {
    if (++counts.actionCount < 1) return;
    counts.actionCount = 0;
    playEffects("groupclap");
    playEffects("jaslaugh");
    playEffects("laugh");
    addNew("vez", "jaslaugh");
    addNew("pemmy", "pemmylaugh");
    addNew("mom", "momclap");
    label("miamom1", "clap");
    addNew("duz", "miaclap");
}

void Step5B_Spinnet2::afterMamStartRound2() {
    addNew("mam", "mamnormal");
    demands().show(Bubble::Pemmy, "h_pemmyround2");
    demands().place(580, 145);
}

void Step5B_Spinnet2::afterPemmyDance2() {
    if (++counts.actionCount < 2) return;
    counts.actionCount = 0;
    addNew("pemmy", "pemmychallangejas");
}

void Step5B_Spinnet2::afterPemmyChallenge() {
    mirrorOther();
    currentChar = "vez";
    addNew("vez", "jasnormal");
    demands().show(Bubble::Other, "h_jasdance2");
    demands().place(230, 135);
    addNew("pemmy", "pemmyjaswait");
}

void Step5B_Spinnet2::afterVezDance2() {
    if (++counts.actionCount < 2) return;
    counts.actionCount = 0;
    addNew("vez", "jaschallengepemmy");
}

void Step5B_Spinnet2::afterVezDance3() {
    if (++counts.actionCount < 4) return;
    counts.actionCount = 0;
    addNew("vez", "jasfall");
}

void Step5B_Spinnet2::afterVezFall() {
    stopSound(SC::SOUND_CHEER);
    stopSound(SC::SOUND_GROUPCLAP);
    playEffects("aww");
    addNew("pemmy", "pemmybacktonormal");
    playEffects("jastense");
    addNew("vez", "jasfallnormal");
    addNew("duz", "mianormal");
}

void Step5B_Spinnet2::afterPemmyGotoVez() {
    stopDanceTracks();
    setBGVolume(90);
    stopSound(SC::SOUND_APPEAR);
    emptyHolder("pemmy3");
    setHolder("pemmy", "pemmy1");
    addNew("pemmy", "pemmylookfalljas");
}

void Step5B_Spinnet2::afterPemmyLookFallVez() {
    addNew("pemmy", "pemmynormal");
    demands().show(Bubble::Pemmy, "h_askjas");
    demands().place(500, 160);
}

void Step5B_Spinnet2::afterVezThanksPemmy() {
    addNew("vez", "jasnormal");
    addNew("pemmy", "pemmynormal");
    currentChar = "mom";
    if (auto hand = part("hand")) hand->gotoAndStop(29);
}

// ---- the judge and the trophy -------------------------------------------------------------------------------

void Step5B_Spinnet2::afterMamCallJudge() {
    currentChar = "mam";
    addNew("mam", "mamnormal");
    demands().show(Bubble::Other, "h_askjudge");
    mirrorOther();
    demands().place(180, 145);
}

void Step5B_Spinnet2::afterJudgeAnnouce() {
    playSound(SC::SOUND_LEVELUP);
    playEffects("groupclap");
    playEffects("laugh");
    playEffects("momlaugh");
    addNew("duz", "miaclap");
    addNew("mom", "mompemmylaughnew");
    addNew("vez", "jasclap");
    addNew("mam", "mamclap");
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
    if (++counts.actionCount < 2) return;
    counts.actionCount = 0;
    if (confettiAnim && confettiAnim->parent() == this) removeChild(confettiAnim);
}

void Step5B_Spinnet2::afterPemmyJump() {
    if (++counts.actionCount < 3) return;
    counts.actionCount = 0;
    stopSound(SC::SOUND_LAUGH);
    stopSound(SC::SOUND_MOMLAUGH);
    addNew("duz", "mianormal");
    addNew("vez", "jasnormal");
    addNew("mam", "mamnormal");
    addNew("mom", "momnormalpemmy");
    label("miamom1", "normal");
    label("judge", "normal");
    demands().show(Bubble::Other, "h_trophy");
}

void Step5B_Spinnet2::afterTrophyGiven() {
    playEffects("groupclap");
    playEffects("cheer");
    addNew("mam", "mamclap");
    addNew("duz", "miaclap");
    addNew("vez", "jasclap");
    label("miamom1", "clap");
    label("judge", "normal");
}

void Step5B_Spinnet2::afterPemmyThanksJudge() {
    playEffects("haha");
    addNew("mom", "pemmylookgranny");
}

void Step5B_Spinnet2::afterThisIsForYou() {
    playEffects("alllaugh");
    playEffects("laugh");
    label("granny1", "happy");
    label("grandpa1", "laugh");
    label("dad1", "laugh");
    addNew("mom", "momlaugh");
    label("judge", "laugh");
    addNew("mam", "mamlaugh");
    addNew("vez", "jaslaugh");
    label("miamom1", "laugh");
    addNew("duz", "mialaugh");
}
