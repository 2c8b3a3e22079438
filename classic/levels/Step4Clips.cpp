// The cues of level 4's clips: Pemmy, the teacher, Mom, Duz, Vez and Zizuz, the car, the door and
// the six bubbles.
#include "classic/ClassicClip.hpp"
#include "classic/StudiolaN.hpp"
#include "classic/levels/Step4_StudiolaN.hpp"
#include "classic/levels/StudiolaNLevels.hpp"

namespace {

using L = Step4_StudiolaN;
using A = Step4Arrival;
using S = Step4Lesson;
using E = LevelEngine_StudiolaN;
using SC = SoundController_StudiolaN;
using C = ClassicClip;

void restart(C& c, int frame, int ClipCues::*counter, int passes, const std::string& label, std::function<void(L&)> atCount) {
    c.at(frame, [&c, counter, passes, label, atCount] {
        auto* l = c.level<L>();
        if (!l) return;
        if (++(l->cues.*counter) < passes) c.gotoAndPlay(label);
        else {
            l->cues.*counter = 0;
            if (atCount) atCount(*l);
        }
    });
}

void again(C& c, int frame, int soundId, const std::string& effect) {
    c.silence(frame, soundId);
    c.cue(frame, effect);
}

void stopTalk(L&) {
    if (auto& s = StudiolaN::soundController) s->stopSound(SC::SOUND_TALK);
}

const ClipScript clips[] = {
    // ---- Pemmy ----
    {"bodyBaby3_4normalhi_981",
     [](C& c) {
         c.cue(5, "hi");
         c.endAt(27, &L::arrival, &A::babyHi);
     }},
    {"bodyBaby3_4clapingtablecopy_987",
     [](C& c) {
         c.cue(3, "pemmy_wow");
         c.cue(26, "stopTalk");
         c.endAt(28, &L::arrival, &A::pemmyWow);
     }},
    {"bodyBabylookingatgirls_1052",
     [](C& c) {
         c.rests(35);
         c.holderTo(35, "go_behind");
     }},
    {"pemmy_behindmom_1054", [](C& c) { c.endAt(8, &L::arrival, &A::behindMom); }},
    {"bodyBabynormalhandbehindwaist_1055", [](C& c) { c.endAt(11, &L::lesson, &S::keptHandWaistH); }},
    {"bodyBabydance_1058",
     [](C& c) {
         again(c, 5, SC::SOUND_TAPPING, "tapping");
         again(c, 14, SC::SOUND_TAPPING, "tapping");
         c.countAt(19, 2, [&c](E&) {
             if (auto& s = StudiolaN::soundController) s->stopSound(SC::SOUND_TAPPING);
             if (auto* holder = dynamic_cast<rt::MovieClip*>(c.parent())) holder->gotoAndStop("dnt_want_dance");
         });
     }},
    {"bodyBabydanceno_1059",
     [](C& c) {
         c.cue(3, "no");
         c.rests(38);
         c.silence(38, SC::SOUND_NO);
         c.cue(38, "stopTalk");
         c.call<L>(38, [](L& l) { l.lesson().dntWantDance(); });
     }},
    {"bodyBabyenergydrink_1060",
     [](C& c) {
         again(c, 1, SC::SOUND_DRINK, "drink");
         c.countAt(11, 2, [](E& e) {
             if (auto& s = StudiolaN::soundController) s->stopSound(SC::SOUND_DRINK);
             if (auto* l = dynamic_cast<L*>(&e)) l->lesson().drinkDone();
         });
     }},
    {"bodyBabyposecopy_1061",
     [](C& c) {
         c.rests(11);
         c.call<L>(11, [](L& l) { l.cues.isCan3 = true; });
     }},
    {"bodyBabynormallookribboncopy2_1068",
     [](C& c) { c.countAt(11, 2, [](E& e) { if (auto* l = dynamic_cast<L*>(&e)) l->lesson().lookRibbon(); }); }},
    {"bodyBabynormallookribboncopy3_1070",
     [](C& c) {
         c.cue(6, "talk");
         c.cue(37, "stopTalk");
         c.endAt(43, &L::lesson, &S::letMeShow);
     }},
    {"bodyBabyribbonani_1063",
     [](C& c) {
         // The dance plays three times; the others clap from the first.
         c.at(17, [&c] {
             auto* l = c.level<L>();
             if (!l) return;
             int pass = ++l->cues.loopCntH;
             if (pass == 1) {
                 for (const char* h : {"mom3", "duz2", "vez3", "zizuz3", "teacher1"}) l->show(h, "clap");
                 l->playEffects("clap1");
             } else if (pass == 3) {
                 c.stop();
                 l->cues.loopCntH = 0;
                 l->lesson().ribbonDone();
             }
         });
     }},
    {"bodyBabynormalclipcopy10_1066", [](C& c) { c.endAt(14, &L::lesson, &S::tookInFrontH); }},
    {"djyujtu_1071",
     [](C& c) {
         c.cue(4, "fall");
         c.cue(6, "fall1");
         c.endAt(13, &L::lesson, &S::tapDoneH);
     }},
    {"djyujtucopy_1075", [](C& c) { c.endAt(8, &L::lesson, &S::dance2Done); }},
    {"gfgf_1144",
     [](C& c) {
         c.cue(6, "pemmySpin");
         c.at(16, [] {
             if (auto& s = StudiolaN::soundController) s->playSound(SC::SOUND_SPIN);
         });
         c.cue(16, "pemmySpin");
         c.rests(25);
         c.silence(25, SC::SOUND_SPIN);
         c.call<L>(25, [](L& l) { l.lesson().spinDone(); });
     }},
    // ---- the teacher ----
    {"teachernormalOh_sheiscutecopy_1046",
     [](C& c) {
         restart(c, 23, &ClipCues::loopCntT, 3, "startTalk", stopTalk);
         c.endAt(28, &L::arrival, &A::letsStart);
     }},
    {"teacherremoteon_1006",
     [](C& c) {
         c.cue(1, "musicOn");
         c.at(4, [&c] {
             if (auto& s = StudiolaN::soundController) {
                 s->stopMusic(SC::MUSIC_INGAME4);
                 s->playMusic(SC::MUSIC_MP);
             }
             if (auto* l = c.level<L>()) l->showFrame("mp", 2);
         });
         c.endAt(10, &L::arrival, &A::mp3Done);
     }},
    {"teachernormalOh_sheiscutecopy4_1047",
     [](C& c) {
         c.cue(4, "teacherHi");
         c.rests(26);
         c.silence(26, SC::SOUND_TEACHERHI);
         c.call<L>(26, [](L& l) { l.arrival().teacherSaidHi(); });
     }},
    {"teachernormalOh_sheiscute_1011",
     [](C& c) {
         c.cue(5, "teacherHi");
         c.call<L>(39, [](L& l) { l.show("baby2", "look_teacher1"); });
         c.endAt(76, &L::arrival, &A::beginDance);
     }},
    {"teachernormalwpemmycopy_1018",
     [](C& c) {
         restart(c, 82, &ClipCues::loopCntT, 2, "startTalk", nullptr);
         c.endAt(86, &L::arrival, &A::dntWry);
     }},
    {"teacher_nono_1038",
     [](C& c) {
         c.cue(5, "teacherNo");
         c.rests(26);
         c.call<L>(26, [](L& l) {
             l.cues.loopCntT = 0;
             l.arrival().scoldHM();
         });
     }},
    {"teachernormalwelldone_1020", [](C& c) { c.endAt(72, &L::arrival, &A::wellDone); }},
    {"teachernormalgoodm_1048", [](C& c) { c.endAt(45, &L::lesson, &S::gudMrngT); }},
    {"teachernormalOh_sheiscutecopy2_1049", [](C& c) { c.endAt(50, &L::lesson, &S::followMySteps); }},
    {"teachernormalcopy2_1021", [](C& c) { c.endAt(7, &L::lesson, &S::keptHandWaistT); }},
    {"teachernormalcopy_1023",
     [](C& c) {
         for (int f : {5, 9, 14, 19}) again(c, f, SC::SOUND_TAPPING, "tapping");
         c.countAt(21, 2, [](E& e) {
             if (auto& s = StudiolaN::soundController) s->stopSound(SC::SOUND_TAPPING);
             if (auto* l = dynamic_cast<L*>(&e)) l->lesson().tapFeetT();
         }, &ClipCues::loopCntT);
     }},
    {"teacherNevergiveup_1030",
     [](C& c) {
         restart(c, 38, &ClipCues::loopCntT, 2, "startTalk", nullptr);
         c.endAt(43, &L::lesson, &S::grpDance);
     }},
    {"teachernormalOh_sheiscutecopy3_1050",
     [](C& c) {
         c.cue(5, "letsGo");
         restart(c, 30, &ClipCues::loopCntT, 2, "startTalk", stopTalk);
         c.rests(36);
         c.silence(36, SC::SOUND_TAPPING);
         c.call<L>(36, [](L& l) { l.lesson().letsGrpDance(); });
     }},
    {"teachernormalcopy6_1032", [](C& c) { c.endAt(9, &L::lesson, &S::handInFront); }},
    {"teacher01tapthetoes_1034", [](C& c) { c.endAt(40, &L::lesson, &S::saidTapToe); }},
    {"teachernormal11_1078", [](C& c) { c.endAt(16, &L::lesson, &S::pemmyHoldHand); }},
    {"teacher_udancesowell_1042",
     [](C& c) {
         restart(c, 28, &ClipCues::loopCntT, 2, "startTalk", nullptr);
         c.endAt(36, &L::lesson, &S::danceWell);
     }},
    // ---- Mom ----
    {"momcome_864",
     [](C& c) {
         c.rests(1);
         c.endAt(5, &L::arrival, &A::momCameIn);
     }},
    {"momlookingHi_1080",
     [](C& c) {
         c.cue(4, "momHello");
         c.endAt(40, &L::arrival, &A::daughterH);
     }},
    // ---- the friends ----
    {"J_normalballerinapose_1088",
     [](C& c) {
         c.call<L>(8, [](L& l) { l.showFrame("door", 3); });
         c.cue(8, "knock");
         c.endAt(17, &L::arrival, &A::bPoseJ1);
     }},
    {"J_normalspinnet_1089",
     [](C& c) {
         c.cue(18, "fall");
         c.endAt(28, &L::arrival, &A::vezFall1);
     }},
    {"J_normal04copy7_894",
     [](C& c) {
         again(c, 1, SC::SOUND_DRINK, "drink");
         c.silence(11, SC::SOUND_DRINK);
     }},
    {"laylacome_957",
     [](C& c) {
         c.rests(1);
         c.endAt(4, &L::lesson, &S::zizuzCame);
     }},
    {"L_normalcopy9_958",
     [](C& c) {
         c.cue(6, "zizuzHi");
         c.endAt(21, &L::lesson, &S::gudMrng);
     }},
    {"L_normalcopy7_946",
     [](C& c) {
         c.countAt(11, 2, [](E& e) {
             if (auto& s = StudiolaN::soundController) s->stopSound(SC::SOUND_DRINK);
             if (auto* l = dynamic_cast<L*>(&e)) l->lesson().drinkDoneL();
         }, &ClipCues::loopCntL);
     }},
    {"vinanormalcopy2_924",
     [](C& c) {
         c.cue(5, "duzHi");
         c.endAt(24, &L::arrival, &A::duzHi);
     }},
    {"vinanormalcopy3_1108",
     [](C& c) {
         // Four passes, two sound parts each, in turn.
         c.at(1, [&c] {
             auto* l = c.level<L>();
             if (!l) return;
             bool even = l->cues.loopCntM % 2 == 0;
             if (auto& s = StudiolaN::soundController) s->stopSound(even ? SC::SOUND_MIAFOUR : SC::SOUND_MIATWO);
             l->playEffects(even ? "duzDance1" : "duzDance3");
         });
         c.at(6, [&c] {
             auto* l = c.level<L>();
             if (!l) return;
             bool even = l->cues.loopCntM % 2 == 0;
             if (auto& s = StudiolaN::soundController) s->stopSound(even ? SC::SOUND_MIAONE : SC::SOUND_MIATHREE);
             l->playEffects(even ? "duzDance2" : "duzDance4");
         });
         c.countAt(14, 4, [](E& e) {
             if (auto& s = StudiolaN::soundController) s->stopSound(SC::SOUND_MIAFOUR);
             if (auto* l = dynamic_cast<L*>(&e)) l->arrival().duzDance1();
         }, &ClipCues::loopCntM);
     }},
    {"gfggfghhhrs_1117", [](C& c) { c.endAt(13, &L::lesson, &S::tapDoneM); }},
    {"gfggfghhhrscopy_1119",
     [](C& c) {
         c.rests(8);
         c.holderTo(8, "normal");
     }},
    // ---- the room ----
    {"fdferr_839",
     [](C& c) {
         c.rests(1);
         c.rests(11);
         c.silence(11, SC::SOUND_CAR);
     }},
    {"knock_854", [](C& c) { c.cue(1, "knock"); }},
};

} // namespace

void defineClassicLevel4Clips(rt::ClassRegistry& registry) {
    defineClips(registry, std::begin(clips), std::end(clips));
    const std::pair<const char*, Bubble> bubbles[] = {
        {"hintmomste04_1180", Bubble::Mom},         {"hintteacherste04_1182", Bubble::Teacher},
        {"hintmiaste04_1188", Bubble::Mia},         {"hintjasmineste04_1184", Bubble::Jasmine},
        {"hintlialaste04_1186", Bubble::Liala}};
    for (auto [name, owner] : bubbles) defineBubble(registry, name, owner);
}
