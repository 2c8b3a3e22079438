// The frame scripts of the final's clips, one table entry per clip class: the teacher's, Pemmy's,
// Mom's, Duz's and Vez's acts, and the pieces placed on the stage's clips (the judge, Granny, the
// entrances, the confetti).
#include "levels/level9/SoundController_Step5.hpp"
#include "levels/level9/Step5.hpp"
#include "levels/level9/Level9Clips.hpp"

namespace {

using S = Step5B_Spinnet2;
using C = ClipB;
using SC = SoundController_Step5;

using ClipScript = StoryClipScript<C>;

// A prop dance: at its end the prop is back in the box, then the performer's callback.
template <int Frame> void propDance(C& c, const char* prop, void (Step5BPerformances::*after)()) {
    std::string name = prop;
    c.endAt(Frame, [name, after](S& s) {
        if (auto box = s.part("propbox1"))
            if (auto p = box->child<rt::MovieClip>(name)) p->visible = true;
        (s.performances().*after)();
    });
}

// A placed piece: at the frame it stops and sends the clip that holds it to the label, while that
// clip sits directly in the scene.
void holderTo(C& c, int frame, const char* label) {
    std::string to = label;
    c.atFrame(frame, [&c, to] {
        c.stop();
        if (!c.scene()) return;
        if (auto* holder = dynamic_cast<rt::MovieClip*>(c.parent())) holder->gotoAndStop(to);
    });
}

// A piece that sits directly on the scene (the confetti and its launchers) calls it only there.
template <class Fn> void onScene(C& c, int frame, Fn fn) {
    c.atFrame(frame, [&c, fn] {
        if (auto* s = dynamic_cast<S*>(c.parent())) fn(*s);
    });
}

const ClipScript teacherClips[] = {
    {"MamWelcome_Step5",
     [](C& c) {
         c.cue(4, "teacher_letsStart");
         c.endAt(50, [](S& s) { s.addNew("mam", "mamletsbegin"); });
     }},
    {"MamLetsBegin_Step5", [](C& c) { c.endAt(44, [](S& s) { s.performances().afterMamLetsBegin(); }); }},
    {"MamPemmyChooseProp_Step5", [](C& c) { c.endAt(47, [](S& s) { s.performances().afterMamChoosePemmy(); }); }},
    {"MamPemmyCompliment_Step5", [](C& c) { c.endAt(47, [](S& s) { s.performances().afterMamPemmyComp(); }); }},
    {"MamCallDuz_Step5",
     [](C& c) {
         c.cue(4, "teacher_chooseProp");
         c.endAt(43, [](S& s) { s.performances().afterMamChooseDuz(); });
     }},
    {"MamDuzCompliment_Step5", [](C& c) { c.endAt(43, [](S& s) { s.performances().afterMamDuzComp(); }); }},
    {"MamVezCompliment_Step5",
     [](C& c) {
         c.cue(4, "teacher_greatPerformance");
         c.endAt(37, [](S& s) { s.performances().afterMamVezComp(); });
     }},
    {"MamLookPad_Step5", [](C& c) { c.endAt(18, [](S& s) { s.results().afterLookPad(); }); }},
    {"MamAnnounce11_Step5",
     [](C& c) {
         c.cue(4, "teacher_listen");
         c.endAt(48, [](S& s) { s.results().afterMamResultAnnouce11(); });
     }},
    {"MamAnnounce12_Step5", [](C& c) { c.endAt(37, [](S& s) { s.results().afterMamResultAnnouce12(); }); }},
    {"MamConsoleDuz_Step5", [](C& c) { c.endAt(34, [](S& s) { s.results().afterMamConsoleDuz(); }); }},
    {"MamStartFinalRound1_Step5", [](C& c) { c.endAt(45, [](S& s) { s.results().afterMamStartRound1(); }); }},
    {"MamStartFinalRound2_Step5",
     [](C& c) {
         c.talkLoop<S>(3, "playA1", 31, 2, &ScriptCounts::loopCntT);
         c.endAt(34, [](S& s) { s.results().afterMamStartRound2(); });
     }},
    {"MamCallJudge_Step5",
     [](C& c) {
         c.cue(4, "teacher_listen");
         c.endAt(42, [](S& s) { s.results().afterMamCallJudge(); });
     }},
};

const ClipScript pemmyClips[] = {
    {"PemmyCanUChoose_Step5",
     [](C& c) {
         c.talkLoop<S>(5, "playA1", 28, 2, &ScriptCounts::loopCntH);
         c.cue(6, "talk");
         c.silence(29, SC::SOUND_TALK);
         c.endAt(31, [](S& s) { s.performances().afterPemmyCanUChoose(); });
     }},
    {"PemmyDancePropRibbin_Step5", [](C& c) { propDance<64>(c, "propribbin", &Step5BPerformances::afterPemmyDance1); }},
    {"PemmyDancePropFan_Step5", [](C& c) { propDance<48>(c, "propfan", &Step5BPerformances::afterPemmyDance1); }},
    {"PemmyDancePropDrum_Step5", [](C& c) { propDance<64>(c, "propdrum", &Step5BPerformances::afterPemmyDance1); }},
    {"PemmyThanksAudience_Step5",
     [](C& c) {
         c.cue(3, "pemmythanks");
         c.silence(16, SC::SOUND_PEMMYTHANKS);
         c.endAt(18, [](S& s) { s.performances().afterPemmyThanks(); });
     }},
    {"PemmyLaughRed_Step5", [](C& c) { c.reportAt(5, [](S& s) { s.results().afterPemmyLaugh(); }); }},
    {"PemmyAngry_Step5", [](C& c) { c.reportAt(5, [](S& s) { s.results().afterPemmyAngry(); }); }},
    {"PemmyDance2_Step5",
     [](C& c) {
         c.endAt(8, [](S& s) {
             s.playEffects("ohh");
             s.addNew("pemmy", "pemmydance2loop");
         });
     }},
    {"PemmyDance2Loop_Step5", [](C& c) { c.reportAt(6, [](S& s) { s.results().afterPemmyDance2(); }); }},
    {"PemmyChallangeVez_Step5", [](C& c) { c.endAt(16, [](S& s) { s.results().afterPemmyChallenge(); }); }},
    {"PemmyDance3_Step5", [](C& c) { c.endAt(10, [](S& s) { s.addNew("pemmy", "pemmydance3loop"); }); }},
    {"PemmyBackToNormal1_Step5",
     [](C& c) {
         c.endAt(37, [](S& s) {
             s.playEffects("appear");
             s.addNew("pemmy", "pemmygotojas");
         });
     }},
    {"PemmyGotoVez_Step5", [](C& c) { c.endAt(4, [](S& s) { s.results().afterPemmyGotoVez(); }); }},
    {"PemmyLookFallVez_Step5", [](C& c) { c.endAt(7, [](S& s) { s.results().afterPemmyLookFallVez(); }); }},
    {"PemmyHelpVez_Step5",
     [](C& c) {
         c.endAt(9, [](S& s) {
             s.addNew("vez", "jasthankspemmy");
             s.addNew("pemmy", "pemmylookjas");
         });
     }},
    // Pemmy on Mom's lap, in Mom's holder.
    {"PemmyTakeTrophy_Step5",
     [](C& c) {
         c.endAt(11, [](S& s) {
             s.playEffects("pemmythanks");
             s.addNew("mom", "mompemmythanks");
         });
     }},
    {"PemmyLookGranny_Step5",
     [](C& c) {
         c.endAt(17, [](S& s) {
             if (auto hand = s.part("hand")) hand->gotoAndStop(22);
             s.showFrame1("hitgrandparents");
             s.addNew("mom", "mompemmytrophy");
         });
     }},
    {"MomPemmyLaughNew_Step5", [](C& c) { c.reportAt(7, [](S& s) { s.results().afterPemmyJump(); }); }},
    {"MomPemmyThanks_Step5", [](C& c) { c.endAt(17, [](S& s) { s.results().afterPemmyThanksJudge(); }); }},
};

const ClipScript girlClips[] = {
    {"DuzDancePropRibbin_Step5", [](C& c) { propDance<78>(c, "propribbin", &Step5BPerformances::afterDuzDance1); }},
    {"DuzDancePropFan_Step5", [](C& c) { propDance<101>(c, "propfan", &Step5BPerformances::afterDuzDance1); }},
    {"DuzDancePropDrum_Step5", [](C& c) { propDance<116>(c, "propdrum", &Step5BPerformances::afterDuzDance1); }},
    {"DuzThanksAudience_Step5",
     [](C& c) {
         c.cue(4, "miathanks");
         c.endAt(26, [](S& s) { s.performances().afterDuzThanks(); });
     }},
    {"VezDancePropRibbin_Step5", [](C& c) { propDance<55>(c, "propribbin", &Step5BPerformances::afterVezDance1); }},
    {"VezDancePropFan_Step5",
     [](C& c) {
         c.noRest();
         propDance<99>(c, "propfan", &Step5BPerformances::afterVezDance1);
     }},
    {"VezDancePropDrum_Step5", [](C& c) { propDance<79>(c, "propdrum", &Step5BPerformances::afterVezDance1); }},
    {"VezThanksAudience_Step5",
     [](C& c) {
         c.cue(4, "jasthanks");
         c.endAt(30, [](S& s) { s.performances().afterVezThanks(); });
     }},
    {"VezYes_Step5",
     [](C& c) {
         c.cue(8, "jasyes");
         c.endAt(27, [](S& s) { s.results().afterVezYes(); });
     }},
    {"VezNoOneCanDefeatMe_Step5",
     [](C& c) {
         // Its counter is found at 0 and the limit is 1: the boast plays once.
         c.atFrame(39, [&c] {
             auto* s = c.scene();
             if (!s) return;
             if (++s->counts.loopCntJ >= 1) s->counts.loopCntJ = 0;
             else c.gotoAndPlay("playA9");
         });
         c.endAt(43, [](S& s) {
             s.playEffects("grr");
             s.addNew("pemmy", "pemmyangry");
             s.addNew("vez", "jasnormal");
         });
     }},
    {"VezDance1_Step5", [](C& c) { c.reportAt(67, [](S& s) { s.results().afterDance1(); }); }},
    {"VezDance2_Step5", [](C& c) { c.reportAt(20, [](S& s) { s.results().afterVezDance2(); }); }},
    {"VezChallengePemmy_Step5",
     [](C& c) {
         c.endAt(25, [](S& s) {
             s.addNew("pemmy", "pemmydance3");
             s.addNew("vez", "jasdance3");
         });
     }},
    {"VezDance3_Step5", [](C& c) { c.endAt(9, [](S& s) { s.addNew("vez", "jasdance3loop"); }); }},
    {"VezDance3Loop_Step5", [](C& c) { c.reportAt(5, [](S& s) { s.results().afterVezDance3(); }); }},
    {"VezFall_Step5",
     [](C& c) {
         c.cue(17, "fall");
         c.endAt(25, [](S& s) { s.results().afterVezFall(); });
     }},
    {"VezThanksPemmy_Step5",
     [](C& c) {
         c.cue(4, "jasthanks");
         c.endAt(27, [](S& s) { s.results().afterVezThanksPemmy(); });
     }},
};

// Pieces placed on labelled frames of the stage's clips, and the confetti.
const ClipScript placedClips[] = {
    {"Babystndstplookmomhappy_774",
     [](C& c) {
         c.noRest();
         c.endAt(21, [](S& s) { s.performances().afterPemmyBackInSeat(); });
     }},
    {"JudgeAnnouceresultcopy_751",
     [](C& c) {
         c.noRest();
         holderTo(c, 8, "itspemmy");
     }},
    {"JudgeAnnouceresult_747",
     [](C& c) {
         c.noRest();
         c.endAt(65, [](S& s) { s.results().afterJudgeAnnouce(); });
     }},
    {"mamgivetrophy_Step5",
     [](C& c) {
         c.noRest();
         c.on(4, [](S& s) { s.addNew("mom", "pemmytaketrophy"); });
         c.endAt(11, [](S& s) { s.results().afterTrophyGiven(); });
     }},
    {"Mc_Gmhappyd1_796",
     [](C& c) {
         c.noRest();
         c.cue(4, "talk");
         c.silence(26, SC::SOUND_TALK);
         holderTo(c, 28, "grannythanks");
     }},
    {"Mc_Gmthanks_797",
     [](C& c) {
         c.noRest();
         c.cue(4, "grannythanks");
         c.silence(26, SC::SOUND_GRANNYTHANKS);
         c.endAt(28, [](S& s) { s.results().afterThisIsForYou(); });
     }},
    {"GrandpaCome5_Step5",
     [](C& c) {
         c.noRest();
         holderTo(c, 14, "normal");
     }},
    {"GrannyCome5_Step5",
     [](C& c) {
         c.noRest();
         holderTo(c, 12, "congrates");
     }},
    {"DadCome5_Step5",
     [](C& c) {
         c.noRest();
         holderTo(c, 15, "normal");
     }},
    {"conffetilauncher_ppp_867",
     [](C& c) {
         onScene(c, 5, [](S& s) { s.playEffects("blast"); });
         c.atFrame(15, [&c] { c.stop(); });
         onScene(c, 15, [](S& s) { s.results().afterConfetti(); });
     }},
    {"ConfettiAnim_Step5",
     [](C& c) {
         c.atFrame(6, [&c] { c.gotoAndPlay(2); });
         onScene(c, 6, [](S& s) { s.results().afterConfettiAnim(); });
     }},
};

} // namespace

void defineStep5BClips(rt::ClassRegistry& registry) {
    defineStoryClips(registry, teacherClips);
    defineStoryClips(registry, pemmyClips);
    defineStoryClips(registry, girlClips);
    defineStoryClips(registry, placedClips);
}
