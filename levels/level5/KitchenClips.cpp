// The frame scripts of the kitchen's clips, one table entry per clip class: Pemmy's acts, Mom's and
// the hamster's.
#include "levels/level5/SoundController_Step1.hpp"
#include "levels/level5/Step1.hpp"
#include "levels/level5/Step1A_Spinnet2.hpp"
#include "levels/level5/Step1Clips.hpp"

namespace {

using K = Step1A_Spinnet2;
using SC = SoundController_Step1;
using C = Step1Clip;

// At the frame, after a stop, Pemmy's next clip.
void handsOver(C& c, int frame, const char* key) {
    c.endAt<K>(frame, [key](K& s) { s.addNew("pemmy", key); });
}

const Step1ClipScript kitchenClips[] = {
    // ---- Pemmy -------------------------------------------------------------------------------------
    {"PemmyCome_Step1",
     [](C& c) {
         c.cue<K>(2, "appear");
         c.endAt<K>(7, [](K& s) { s.pemmyAskToClickToBall(); });
     }},
    {"PemmyPlayBall_Step1",
     [](C& c) {
         c.cue<K>(10, "ball");
         c.on<K>(15, [&c](K& s) {
             if (++s.counts.loopCntH >= 4) {
                 s.counts.loopCntH = 0;
                 s.playEffects("balldrop");
                 s.addNew("pemmy", "pemmyThrowBall");
             } else {
                 c.gotoAndPlay(2);
             }
         });
     }},
    {"PemmyThrowBall_Step1", [](C& c) { handsOver(c, 13, "pemmyFeelThirsty"); }},
    {"PemmyFeelThirsty_Step1",
     [](C& c) { c.countAt<K>(9, 2, &ScriptCounts::loopCntH, [](K& s) { s.addNew("pemmy", "pemmySearchWater"); }); }},
    {"PemmySearchWater_Step1",
     [](C& c) {
         c.endAt<K>(20, [](K& s) {
             s.playEffects("tense");
             s.addNew("pemmy", "pemmyTense2");
         });
     }},
    {"PemmyTense2_Step1", [](C& c) { c.countAt<K>(10, 2, &ScriptCounts::loopCntH, [](K& s) { s.pemmyAskForMom(); }); }},
    {"PemmySaysMom_Step1",
     [](C& c) {
         c.cue<K>(4, "mom");
         c.endAt<K>(20, [](K& s) { s.pemmySaidThirsty(); });
     }},
    {"PemmyDrink_Step1", [](C& c) { c.countAt<K>(18, 3, &ScriptCounts::loopCntH, [](K& s) { s.afterDrink(); }); }},
    {"PemmyThankYou_Step1",
     [](C& c) {
         c.cue<K>(4, "thanksmom");
         c.endAt<K>(30, [](K& s) { s.afterThanku(); });
     }},
    {"PemmyLookAtCooking_Step1",
     [](C& c) {
         c.on<K>(10, [&c](K& s) {
             if (++s.counts.loopCntH == 2) {
                 if (auto smell = s.part("smell")) smell->gotoAndPlay(2);
             } else {
                 c.gotoAndPlay(2);
             }
         });
         // After its second look it plays out and rests.
         c.atFrame(0, [&c] { c.gotoAndStop(1); });
     }},
    {"PemmySmell_Step1", [](C& c) { handsOver(c, 16, "pemmyBreakfastSmells"); }},
    {"PemmyBreakfastSmells_Step1",
     [](C& c) {
         c.cue<K>(4, "talk");
         c.silence(43, SC::SOUND_TALK);
         c.endAt<K>(45, [](K& s) { s.momSaysSomethingF(); });
     }},
    {"PemmyHurray_Step1",
     [](C& c) {
         c.countAt<K>(13, 2, &ScriptCounts::loopCntH, [](K& s) {
             if (auto& sc = Step1::soundController) sc->stopSound(SC::SOUND_HURRAY);
             s.addNew("pemmy", "pemmyaskhelp");
         });
     }},
    {"PemmyAskHelp_Step1",
     [](C& c) {
         c.cue<K>(4, "talk");
         c.silence(44, SC::SOUND_TALK);
         c.silence(46, SC::SOUND_MIX);
         c.endAt<K>(46, [](K& s) {
             s.addNew("char", "momsure");
             s.addNew("pemmy", "pemmylookmom");
         });
     }},
    {"PemmyPickBowl_Step1",
     [](C& c) {
         c.on<K>(6, [](K& s) { s.show({"bowl"}, false); });
         c.endAt<K>(12, [](K& s) { s.afterBowlPick(); });
     }},
    {"PemmyBowlShock_Step1",
     [](C& c) {
         c.on<K>(3, [](K& s) {
             s.playEffects("cupfall");
             s.playEffects("afraid");
         });
         c.endAt<K>(10, [](K& s) { s.afterBowlShock(); });
     }},
    {"PemmyShock_Step1",
     [](C& c) {
         c.atFrame(7, [&c] {
             auto* s = c.scene<K>();
             if (!s) return;
             if (++s->counts.loopCntH >= 2) {
                 s->counts.loopCntH = 0;
                 s->afterPemmyShock();
             } else {
                 c.gotoAndPlay(2);
             }
         });
     }},
    {"PemmyEat_Step1",
     [](C& c) {
         c.cue<K>(7, "eat");
         c.silence(21, SC::SOUND_EAT);
         c.silence(27, SC::SOUND_EAT);
         c.atFrame(27, [&c] {
             c.stop();
             if (auto* s = c.scene<K>())
                 if (++s->counts.loopCntH == 3) s->ratStartJumping();
             // It eats on until the rat's jump replaces it.
             if (c.parent()) c.gotoAndPlay(2);
         });
     }},
    {"PemmyPointing_Step1", [](C& c) { handsOver(c, 15, "pemmyratthink"); }},
    {"PemmyRatThink_Step1", [](C& c) { c.countAt<K>(9, 4, &ScriptCounts::loopCntH, [](K& s) { s.pemmyAskForRat(); }); }},
    {"PemmyFeedRat_Step1",
     [](C& c) {
         c.cue<K>(4, "rateat");
         c.silence(15, SC::SOUND_RATEAT);
         c.atFrame(15, [&c] {
             c.stop();
             auto* s = c.scene<K>();
             if (!s) return;
             if (++s->counts.loopCntH >= 3) {
                 s->counts.loopCntH = 0;
                 c.play();
             } else {
                 c.gotoAndPlay("ani1");
             }
         });
         c.endAt<K>(18, [](K& s) {
             ++s.counts.loopCntH;
             s.addNew("pemmy", "pemmyRatJump");
         });
     }},
    {"PemmyRatJump_Step1",
     [](C& c) {
         c.on<K>(6, [](K& s) {
             s.playEffects("shock");
             s.playEffects("jump");
         });
         c.on<K>(13, [](K& s) { s.ratRun(); });
         c.endAt<K>(16, [](K& s) {
             s.counts.loopCntH = 0;
             s.playEffects("clap");
             s.addNew("pemmy", "pemmyClap");
         });
     }},
    {"PemmyClap_Step1", [](C& c) { c.countAt<K>(9, 4, &ScriptCounts::loopCntH, [](K& s) { s.afterClap(); }); }},
    {"PemmyAskUser_Step1",
     [](C& c) {
         c.on<K>(2, [](K& s) { s.counts.loopCntH = 0; });
         c.cue<K>(4, "talk");
         c.passAt<K>(52, 3, &ScriptCounts::loopCntH, "playA6");
         c.silence(53, SC::SOUND_TALK);
         c.endAt<K>(55, [](K& s) { s.afterAskUser(); });
     }},
    // ---- Mom -----------------------------------------------------------------------------------------
    {"MomStir_Step1",
     [](C& c) {
         c.atFrame(2, [&c] {
             auto soup = c.child<rt::MovieClip>("soup1");
             auto cream = soup ? soup->child<rt::MovieClip>("soup2") : nullptr;
             if (cream && cream->currentFrame() == 1) cream->gotoAndPlay(2);
         });
         c.atFrame(17, [&c] {
             if (auto* s = c.scene<K>()) s->afterMomStir();
             if (c.parent()) c.gotoAndPlay(2);
         });
     }},
    {"MomSayOk_Step1",
     [](C& c) {
         c.cue<K>(3, "mom_ok");
         c.endAt<K>(20, [](K& s) { s.momAskWater(); });
     }},
    {"MomCookingSpecial_Step1",
     [](C& c) {
         c.on<K>(2, [](K& s) { s.counts.loopCntM = 0; });
         c.passAt<K>(57, 3, &ScriptCounts::loopCntM, "play4");
         c.endAt<K>(60, [](K& s) { s.pemmyDoesHurray(); });
     }},
    {"MomSure_Step1",
     [](C& c) {
         c.on<K>(2, [](K& s) { s.counts.loopCntM = 0; });
         c.passAt<K>(62, 3, &ScriptCounts::loopCntM, "playA3");
         c.endAt<K>(65, [](K& s) { s.afterMomSure(); });
     }},
    {"MomPemmyTense_Step1",
     [](C& c) { c.countAt<K>(11, 2, &ScriptCounts::loopCntM, [](K& s) { s.addNew("char", "momDontScared"); }); }},
    {"MomDontScared_Step1",
     [](C& c) {
         c.on<K>(2, [](K& s) { s.counts.loopCntM = 0; });
         c.passAt<K>(47, 2, &ScriptCounts::loopCntM, "playA5");
         c.endAt<K>(50, [](K& s) { s.momAskForChoco(); });
     }},
    {"MomLaughSpatuala_Step1", [](C& c) { c.countAt<K>(9, 4, &ScriptCounts::loopCntM, [](K& s) { s.turnMom(); }); }},
    {"MomDropSoup_Step1",
     [](C& c) {
         c.on<K>(74, [](K& s) {
             s.show({"DGwoodenspoon"}, true);
             s.frameOf("DGwoodenspoon", 1);
         });
         c.endAt<K>(75, [](K& s) { s.soupPourDone(); });
     }},
    {"MomAskUser_Step1", [](C& c) { c.atFrame(52, [&c] { c.gotoAndPlay("playA6"); }); }},
    // ---- the hamster ---------------------------------------------------------------------------------
    {"HamsterCome_Step1", [](C& c) { c.endAt<K>(8, [](K& s) { s.addNormalHamster(); }); }},
    {"RatJump_Step1",
     [](C& c) {
         c.cue<K>(3, "jump");
         c.silence(10, SC::SOUND_JUMP);
         c.atFrame(10, [&c] {
             c.stop();
             auto* s = c.scene<K>();
             if (!s) return;
             if (++s->counts.loopCntR >= 2) {
                 s->counts.loopCntH = 0;
                 s->playEffects("haha");
                 s->addNew("pemmy", "pemmyPointing");
                 s->addNormalHamster();
             } else {
                 c.gotoAndPlay(2);
             }
         });
     }},
    {"RatRun_Step1", [](C& c) { c.endAt<K>(35, [](K& s) { s.afterRatRun(); }); }},
};

} // namespace

void defineKitchenClips(rt::ClassRegistry& registry) { defineClips(registry, kitchenClips); }
