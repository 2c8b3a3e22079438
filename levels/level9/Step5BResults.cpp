#include "levels/level9/Step5BResults.hpp"

#include "levels/level9/SoundController_Step5.hpp"
#include "levels/level9/Step5B_Spinnet2.hpp"

namespace {
using SC = SoundController_Step5;
constexpr Bubble P = Bubble::Pemmy;
constexpr Bubble O = Bubble::Other;
} // namespace

void Step5BResults::prepare() { confetti_ = Step5B_Spinnet2::makeClip("ConfettiAnim_Step5", "confettiAnim"); }

// ---- taps --------------------------------------------------------------------------------------------

bool Step5BResults::tap(const std::string& name) {
    auto& d = s_.demands();
    if (name == "pemmy3" && s_.handAt() == 19) {
        if (auto hand = s_.part("hand")) hand->gotoAndStop(1);
        s_.playEffects("FUSIONBG");
        s_.addNew("mam", "mamnormal");
        s_.addNew("vez", "jasdance1");
        s_.addNew("pemmy", "pemmydance1");
    } else if (name == "pemmy3" && d.atEnd(P, "h_pemmyround2")) {
        d.close(P);
        s_.playEffects("cheer");
        s_.addNew("mam", "mamnormal");
        s_.addNew("pemmy", "pemmydance2");
        s_.addNew("vez", "jaswait");
        s_.addNew("duz", "miacheer");
    } else if (name == "pemmy1" && d.atEnd(P, "h_askjas")) {
        d.close(P);
        s_.emptyHolder("vez1");
        s_.addNew("pemmy", "pemmyhelpjas");
    } else if (d.atEnd(O)) {
        return tapOther(name, d.label(O));
    } else {
        return false;
    }
    return true;
}

bool Step5BResults::tapOther(const std::string& name, const std::string& other) {
    if (name == "teacher2" && other == "h_announce11") {
        s_.demands().close(O);
        s_.addNew("mam", "mamannounce11");
    } else if (name == "teacher2" && other == "h_announce12") {
        s_.demands().close(O);
        s_.addNew("mam", "mamannounce12");
    } else if (name == "teacher2" && other == "h_consolemia") {
        s_.demands().close(O);
        s_.addNew("mam", "mamconsolemia");
        s_.addNew("duz", "mialookmamsad");
    } else if (name == "teacher" && other == "h_round2") {
        s_.demands().close(O);
        s_.addNew("mam", "mamstartfinalround2");
    } else if (name == "vez1" && other == "h_jasdance2") {
        s_.demands().close(O);
        s_.addNew("vez", "jasdance2");
    } else if (name == "judge" && other == "h_clickjudge") {
        s_.demands().close(O);
        s_.label("judge", "movepaper");
    } else if (name == "judge" && other == "h_givetrophy") {
        s_.demands().close(O);
        s_.label("judge", "givetrophy");
    } else {
        return false;
    }
    return true;
}

// ---- pick-ups ----------------------------------------------------------------------------------------

bool Step5BResults::pickUp(const std::string& name) {
    auto& d = s_.demands();
    if (d.atEnd(O) && pickOther(name, d.label(O))) return true;
    if (name == "mom1" && s_.handAt() == 29) {
        s_.carry("Dmom");
        s_.emptyHolder("mom1");
        return true;
    }
    if (name == "hitgrandparents" && s_.handAt() == 22) {
        s_.carry("Dgrandparents");
        s_.blank("hitgrandparents");
        if (auto aud = s_.part("aud6")) aud->visible = false;
        s_.showFrame1("dropgrandparents");
        return true;
    }
    if (name == "hitmompemmy" && s_.handAt() == 33) {
        s_.carry("Dbaby");
        if (s_.carrying().proxy()) s_.carrying().proxy()->gotoAndStop(2);
        s_.addNew("mom", "momlookmiamom");
        return true;
    }
    return false;
}

bool Step5BResults::pickOther(const std::string& name, const std::string& other) {
    if (name == "teacher" && other == "h_wantstage") {
        s_.lift("Dmam", "teacher", true);
        s_.showFrame1("dropmam1");
    } else if (name == "writingpad" && other == "h_writingpad") {
        s_.carry("Dobject", "dragwritingpad");
        if (auto pad = s_.part("writingpad")) pad->visible = false;
    } else if (name == "teacher2" && other == "h_mamgoback1") {
        s_.lift("Dmam", "teacher2", true);
        s_.showFrame1("dropmam");
    } else if (name == "duz1" && other == "h_miawantgoback1") {
        s_.lift("Dmia", "duz1", true);
        if (s_.carrying().proxy()) s_.carrying().proxy()->gotoAndStop(2);
        s_.showFrame1("dropmia4");
        s_.blank("miamom");
        s_.stopSound(SC::SOUND_MIATENSE);
        s_.stopSound(SC::SOUND_MIASOBBING);
    } else if (name == "vez3" && other == "h_clickjas") {
        s_.lift("Dboth", "vez3", true);
        s_.emptyHolder("pemmy3");
        if (s_.carrying().proxy()) s_.carrying().proxy()->gotoAndStop("jaspemmy");
        s_.showFrame1("dropmia");
    } else if (name == "hitjaspemmy" && other == "h_clickjaspemmy") {
        s_.lift("Dboth", "vez1", false);
        s_.emptyHolder("pemmy3");
        if (s_.carrying().proxy()) s_.carrying().proxy()->gotoAndStop("jaspemmy");
        s_.blank("hitjaspemmy");
        s_.showFrame1("dropchar");
    } else if (name == "pemmy1" && other == "h_pickpemmy") {
        s_.lift("Dbaby", "pemmy1", true);
        if (s_.carrying().proxy()) s_.carrying().proxy()->gotoAndStop(1);
    } else if (name == "judge1" && other == "h_askjudge") {
        s_.carry("Djudge");
        if (auto j = s_.part("judge1")) j->visible = false;
        s_.showFrame1("dropjudge");
    } else if (name == "hittropy" && other == "h_trophy") {
        s_.carry("Dobject", "dragtropy");
        s_.blank("hittropy");
        if (auto t = s_.part("trophy")) t->gotoAndStop(2);
    } else {
        return false;
    }
    return true;
}

// ---- drops -------------------------------------------------------------------------------------------

bool Step5BResults::drop(const std::string& proxy) {
    auto& d = s_.demands();
    if (d.atEnd(O) && dropOther(proxy, d.label(O))) return true;
    if (proxy == "Dmom" && s_.handAt() == 30 && s_.on("droppemmy3")) {
        s_.blank("droppemmy3");
        if (auto hand = s_.part("hand")) hand->gotoAndStop(1);
        s_.removeDragObject();
        s_.setHolder("mom", "mom2");
        s_.addNew("mom", "momnormal");
        d.show(O, "h_pickpemmy");
        d.place(390, 100);
        return true;
    }
    if (proxy == "Dgrandparents" && s_.on("dropgrandparents")) {
        s_.blank("dropgrandparents");
        s_.removeDragObject();
        d.close(P);
        for (const char* who : {"grandpa1", "granny1", "dad1", "judge"}) s_.label(who, "normal");
        if (auto hand = s_.part("hand")) hand->gotoAndStop(33);
        s_.showFrame1("hitmompemmy");
        return true;
    }
    if (proxy == "Dbaby" && s_.handAt() == 23 && s_.on("granny1")) {
        s_.removeDragObject();
        d.close(P);
        s_.label("granny1", "thisisforyou");
        if (auto hand = s_.part("hand")) hand->gotoAndStop(1);
        return true;
    }
    return false;
}

bool Step5BResults::dropOther(const std::string& proxy, const std::string& other) {
    if (proxy == "Dmam" && other == "h_wantstage" && s_.on("dropmam1")) {
        s_.settle("dropmam1");
        s_.setHolder("mam", "teacher2");
        s_.addNew("mam", "mamnormal");
        s_.demands().show(O, "h_writingpad");
        s_.demands().place(340, 100);
    } else if (proxy == "Dobject" && s_.carrying().imageName() == "dragwritingpad" && other == "h_writingpad" && s_.on("teacher2")) {
        s_.settle(nullptr);
        s_.addNew("mam", "mamlookpad");
    } else if (proxy == "Dmam" && other == "h_mamgoback1" && s_.on("dropmam")) {
        s_.settle("dropmam");
        s_.setHolder("mam", "teacher");
        s_.addNew("mam", "mamwrite");
        s_.currentChar = "duz";
        s_.demands().show(O, "h_miawantgoback1");
        s_.mirrorOther();
        s_.demands().place(240, 135);
    } else if (proxy == "Dmia" && other == "h_miawantgoback1" && s_.on("dropmia4")) {
        s_.settle("dropmia4");
        s_.setHolder("duz", "duz4");
        s_.addNew("duz", "mianormal");
        s_.currentChar = "vez";
        s_.addNew("vez", "jasnormal");
        s_.demands().show(O, "h_clickjas");
        s_.demands().place(315, 130);
        s_.label("miamom1", "talk");
        s_.addNew("mom", "momlookmiamom");
    } else if (proxy == "Dboth" && other == "h_clickjas" && s_.on("dropmia")) {
        s_.settle("dropmia");
        s_.setHolder("vez", "vez1");
        s_.moveTo("vez1", 330, 235);
        s_.addNew("vez", "jasnoonecandefeatme");
        s_.setHolder("pemmy", "pemmy3");
        s_.moveTo("pemmy3", 450, 235);
        s_.addNew("pemmy", "pemmylookjas");
    } else if (proxy == "Dboth" && other == "h_clickjaspemmy" && s_.on("dropchar")) {
        s_.settle("dropchar");
        s_.moveTo("vez1", 330, 215);
        s_.addNew("vez", "jasnormal");
        s_.addNew("mam", "mamclap");
        s_.moveTo("pemmy3", 470, 215);
        s_.addNew("pemmy", "pemmynormal");
        s_.playEffects("groupclap");
        s_.addNew("duz", "miaclap");
        s_.addNew("mom", "momclap");
        s_.label("miamom1", "clap");
        s_.pause15([this] { OnJHPerformance(); });
    } else if (proxy == "Dbaby" && other == "h_pickpemmy" && s_.on("mom2")) {
        s_.settle(nullptr);
        s_.addNew("mom", "momnormalpemmy");
        s_.addNew("mam", "mamcalljudge");
    } else if (proxy == "Djudge" && other == "h_askjudge" && s_.on("dropjudge")) {
        s_.settle("dropjudge");
        s_.label("judge", "normal");
        s_.currentChar = "judge";
        if (s_.demands().clip(O)->scaleX > 0) s_.mirrorOther();
        s_.demands().show(O, "h_clickjudge");
        s_.demands().place(310, 100);
    } else if (proxy == "Dobject" && s_.carrying().imageName() == "dragtropy" && other == "h_trophy" && s_.on("judge")) {
        s_.settle(nullptr);
        s_.label("judge", "normaltropy");
        s_.demands().show(O, "h_givetrophy");
    } else {
        return false;
    }
    return true;
}

// ---- the story ---------------------------------------------------------------------------------------

void Step5BResults::onMamWrite() {
    s_.addNew("mam", "mamnormal");
    s_.demands().show(O, "h_wantstage");
}

void Step5BResults::afterLookPad() {
    s_.addNew("mam", "mamnormalpad");
    s_.demands().show(O, "h_announce11");
}

void Step5BResults::afterMamResultAnnouce11() {
    s_.playEffects("groupclap");
    s_.addNew("mam", "mamnormalpad");
    s_.addNew("vez", "jasyes");
    s_.addNew("duz", "miaclap");
    s_.addNew("pemmy", "pemmyclapred");
    s_.addNew("mom", "momclap");
    s_.label("miamom", "clap");
}

void Step5BResults::afterVezYes() {
    s_.stopSound(SC::SOUND_GROUPCLAP);
    s_.addNew("vez", "jasnormal");
    s_.addNew("mam", "mamnormalpad");
    s_.demands().show(O, "h_announce12");
    s_.addNew("duz", "mianormal");
    s_.addNew("pemmy", "pemmynormal");
    s_.addNew("mom", "momnormal");
    s_.label("miamom", "normal");
}

void Step5BResults::afterMamResultAnnouce12() {
    s_.playEffects("groupclap");
    s_.playEffects("laugh");
    s_.playEffects("momlaugh");
    s_.addNew("mam", "mamnormalpad");
    s_.addNew("pemmy", "pemmylaugh");
    s_.addNew("mom", "momlaugh");
    s_.addNew("duz", "miaclap");
    s_.label("miamom", "clap");
    s_.addNew("vez", "jasclap");
}

void Step5BResults::afterPemmyLaugh() {
    if (++s_.counts.actionCount < 3) return;
    s_.counts.actionCount = 0;
    for (int id : {SC::SOUND_CHEER, SC::SOUND_GROUPCLAP, SC::SOUND_LAUGH, SC::SOUND_MOMLAUGH, SC::SOUND_MIALAUGH})
        s_.stopSound(id);
    s_.addNew("pemmy", "pemmynormal");
    s_.addNew("mom", "momnormal");
    s_.addNew("mam", "mamnormal");
    // One callback serves three steps: the other bubble's last demand tells which.
    const std::string last = s_.demands().label(O);
    if (last == "h_consolemia") {
        s_.addNew("duz", "mianormal");
        s_.demands().show(O, "h_mamgoback1");
    } else if (last == "h_clickjaspemmy") {
        s_.demands().show(O, "h_round2");
        s_.addNew("vez", "jasnormal");
        s_.addNew("mom", "momnormal");
        s_.label("miamom1", "normal");
        s_.addNew("duz", "mianormal");
    } else {
        s_.playEffects("miasobbing");
        s_.playEffects("tense");
        s_.addNew("mam", "mamnormal");
        s_.addNew("pemmy", "pemmylookmiatense");
        s_.addNew("duz", "miasobbing");
        s_.addNew("mom", "momtense");
        s_.addNew("vez", "jasnormal");
        s_.demands().show(O, "h_consolemia");
        s_.label("miamom", "tense");
        if (auto pad = s_.part("writingpad")) pad->visible = true;
    }
}

void Step5BResults::afterMamConsoleDuz() {
    s_.playEffects("mialaugh");
    s_.playEffects("laugh");
    s_.addNew("mam", "mamnormal");
    s_.addNew("duz", "mialaugh");
    s_.addNew("pemmy", "pemmylaugh");
    s_.label("miamom", "laugh");
}

void Step5BResults::afterPemmyAngry() {
    if (++s_.counts.actionCount < 3) return;
    s_.counts.actionCount = 0;
    s_.stopSound(SC::SOUND_WRITE);
    s_.stopSound(SC::SOUND_PEMMYGRR);
    s_.addNew("pemmy", "pemmylookmam");
    s_.addNew("mam", "mamstartfinalround1");
    s_.label("miamom1", "normal");
    s_.addNew("mom", "momnormal");
}

void Step5BResults::afterMamStartRound1() {
    s_.addNew("mam", "mamnormal");
    s_.addNew("pemmy", "pemmynormal");
    s_.currentChar = "mam";
    s_.mirrorOther();
    s_.demands().show(O, "h_clickjaspemmy");
    s_.demands().place(180, 145);
}

void Step5BResults::OnJHPerformance() {
    s_.stopSound(SC::SOUND_GROUPCLAP);
    s_.addNew("duz", "mialookmam");
    s_.addNew("mam", "mamnormal");
    s_.addNew("mom", "momnormal");
    s_.label("miamom1", "normal");
    if (auto hand = s_.part("hand")) hand->gotoAndStop(19);
}

void Step5BResults::afterDance1() {
    if (++s_.counts.actionCount < 1) return;
    s_.counts.actionCount = 0;
    s_.playEffects("groupclap");
    s_.playEffects("jaslaugh");
    s_.playEffects("laugh");
    s_.addNew("vez", "jaslaugh");
    s_.addNew("pemmy", "pemmylaugh");
    s_.addNew("mom", "momclap");
    s_.label("miamom1", "clap");
    s_.addNew("duz", "miaclap");
}

void Step5BResults::afterMamStartRound2() {
    s_.addNew("mam", "mamnormal");
    s_.demands().show(P, "h_pemmyround2");
    s_.demands().place(580, 145);
}

void Step5BResults::afterPemmyDance2() {
    if (++s_.counts.actionCount < 2) return;
    s_.counts.actionCount = 0;
    s_.addNew("pemmy", "pemmychallangejas");
}

void Step5BResults::afterPemmyChallenge() {
    s_.mirrorOther();
    s_.currentChar = "vez";
    s_.addNew("vez", "jasnormal");
    s_.demands().show(O, "h_jasdance2");
    s_.demands().place(230, 135);
    s_.addNew("pemmy", "pemmyjaswait");
}

void Step5BResults::afterVezDance2() {
    if (++s_.counts.actionCount < 2) return;
    s_.counts.actionCount = 0;
    s_.addNew("vez", "jaschallengepemmy");
}

void Step5BResults::afterVezDance3() {
    if (++s_.counts.actionCount < 4) return;
    s_.counts.actionCount = 0;
    s_.addNew("vez", "jasfall");
}

void Step5BResults::afterVezFall() {
    s_.stopSound(SC::SOUND_CHEER);
    s_.stopSound(SC::SOUND_GROUPCLAP);
    s_.playEffects("aww");
    s_.addNew("pemmy", "pemmybacktonormal");
    s_.playEffects("jastense");
    s_.addNew("vez", "jasfallnormal");
    s_.addNew("duz", "mianormal");
}

void Step5BResults::afterPemmyGotoVez() {
    s_.stopDanceTracks();
    s_.setBGVolume(90);
    s_.stopSound(SC::SOUND_APPEAR);
    s_.emptyHolder("pemmy3");
    s_.setHolder("pemmy", "pemmy1");
    s_.addNew("pemmy", "pemmylookfalljas");
}

void Step5BResults::afterPemmyLookFallVez() {
    s_.addNew("pemmy", "pemmynormal");
    s_.demands().show(P, "h_askjas");
    s_.demands().place(500, 160);
}

void Step5BResults::afterVezThanksPemmy() {
    s_.addNew("vez", "jasnormal");
    s_.addNew("pemmy", "pemmynormal");
    s_.currentChar = "mom";
    if (auto hand = s_.part("hand")) hand->gotoAndStop(29);
}

void Step5BResults::afterMamCallJudge() {
    s_.currentChar = "mam";
    s_.addNew("mam", "mamnormal");
    s_.demands().show(O, "h_askjudge");
    s_.mirrorOther();
    s_.demands().place(180, 145);
}

void Step5BResults::afterJudgeAnnouce() {
    s_.playSound(SC::SOUND_LEVELUP);
    s_.playEffects("groupclap");
    s_.playEffects("laugh");
    s_.playEffects("momlaugh");
    s_.addNew("duz", "miaclap");
    s_.addNew("mom", "mompemmylaughnew");
    s_.addNew("vez", "jasclap");
    s_.addNew("mam", "mamclap");
    s_.label("judge", "laugh");
    s_.label("miamom1", "clap");
    for (const char* launcher : {"conffeti1", "conffeti2"})
        if (auto c = s_.part(launcher)) c->gotoAndPlay(2);
}

void Step5BResults::afterConfetti() {
    if (!confetti_) return;
    s_.addChild(confetti_);
    confetti_->gotoAndPlay(2);
}

void Step5BResults::afterConfettiAnim() {
    if (++s_.counts.actionCount < 2) return;
    s_.counts.actionCount = 0;
    if (confetti_ && confetti_->parent() == &s_) s_.removeChild(confetti_);
}

void Step5BResults::afterPemmyJump() {
    if (++s_.counts.actionCount < 3) return;
    s_.counts.actionCount = 0;
    s_.stopSound(SC::SOUND_LAUGH);
    s_.stopSound(SC::SOUND_MOMLAUGH);
    s_.addNew("duz", "mianormal");
    s_.addNew("vez", "jasnormal");
    s_.addNew("mam", "mamnormal");
    s_.addNew("mom", "momnormalpemmy");
    s_.label("miamom1", "normal");
    s_.label("judge", "normal");
    s_.demands().show(O, "h_trophy");
}

void Step5BResults::afterTrophyGiven() {
    s_.playEffects("groupclap");
    s_.playEffects("cheer");
    s_.addNew("mam", "mamclap");
    s_.addNew("duz", "miaclap");
    s_.addNew("vez", "jasclap");
    s_.label("miamom1", "clap");
    s_.label("judge", "normal");
}

void Step5BResults::afterPemmyThanksJudge() {
    s_.playEffects("haha");
    s_.addNew("mom", "pemmylookgranny");
}

void Step5BResults::afterThisIsForYou() {
    s_.playEffects("alllaugh");
    s_.playEffects("laugh");
    s_.label("granny1", "happy");
    s_.label("grandpa1", "laugh");
    s_.label("dad1", "laugh");
    s_.addNew("mom", "momlaugh");
    s_.label("judge", "laugh");
    s_.addNew("mam", "mamlaugh");
    s_.addNew("vez", "jaslaugh");
    s_.label("miamom1", "laugh");
    s_.addNew("duz", "mialaugh");
}
