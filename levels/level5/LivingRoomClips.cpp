// The frame scripts of the living room's clips, one table entry per clip class, in the order in
// which the scene shows them; and Mom's breakfast clips, which the kitchen shows too.
#include "levels/level5/SoundController_Step1.hpp"
#include "levels/level5/Step1.hpp"
#include "levels/level5/Step1A_Spinnet2.hpp"
#include "levels/level5/Step1B_Spinnet2.hpp"
#include "levels/level5/Step1Clips.hpp"

namespace {

using L = Step1B_Spinnet2;
using SC = SoundController_Step1;
using C = Step1Clip;

// At the frame, after a stop, the keys into holders ("pemmy", "char", "granny", "grandpa").
void handsOver(C& c, int frame, std::initializer_list<std::pair<const char*, const char*>> shows) {
    std::vector<std::pair<std::string, std::string>> list(shows.begin(), shows.end());
    c.endAt<L>(frame, [list](L& s) {
        for (const auto& [who, key] : list) s.addNew(who, key);
    });
}

// A pastry clip: on every pass its pastry shows the one chosen.
void eatsPastry(C& c, const char* child) {
    c.atFrame(2, [&c, child] {
        if (Step1::selectedPastry == "null" || !c.scene<L>()) return;
        if (auto pastry = c.child<rt::MovieClip>(child)) pastry->gotoAndStop(Step1::selectedPastry);
    });
    c.loopAt(27);
}

// Granny's eating: three plays, then her meal is over.
void grannyEats(C& c, int frame) { c.countAt<L>(frame, 3, &L::eatCount, [](L& s) { s.afterEatFood(); }); }

// Mom holding the breakfast: its dishes show the choices at every pass through frame 1.
void holdsBreakfast(C& c) {
    c.atFrame(1, [&c] {
        for (const char* member : {"grandpafood", "grannyfood", "momfood", "pemmyfood"}) {
            std::string dish = member == std::string("grandpafood") ? Step1::selFoodgrandpa
                               : member == std::string("grannyfood") ? Step1::selFoodgranny
                               : member == std::string("momfood")    ? Step1::selFoodmom
                                                                     : Step1::selFoodpemmy;
            if (auto picture = c.child<rt::MovieClip>(member)) picture->gotoAndStop(dish);
        }
        if (c.parent()) c.play();
    });
}

const Step1ClipScript livingRoomClips[] = {
    {"PemmyEatCandy_Step1",
     [](C& c) {
         c.cue<L>(4, "lolly");
         c.silence(28, SC::SOUND_LOLLY);
         c.on<L>(34, [](L& s) {
             if (++s.counts.loopCntH == 2) s.momAskForPhone();
         });
         c.loopAt(34);
     }},
    {"MomPhoneTalk_Step1",
     [](C& c) {
         c.cue<L>(5, "teacher_hi");
         c.passAt<L>(44, 3, &ScriptCounts::loopCntM, "playA");
         c.passAt<L>(130, 3, &ScriptCounts::loopCntM, "playA1");
         c.cue<L>(131, "mom_ok");
         c.on<L>(134, [](L& s) { s.doorIsKnocking(); });
         c.endAt<L>(160, [](L& s) {
             s.frameOf("DGphone", 1);
             s.show({"sofaside"}, true);
             s.addNew("char", "momsitnormal");
         });
     }},
    {"KnockAnim_Step1",
     [](C& c) {
         c.standsOnScene();
         c.endAt<L>(31, [&c](L& s) {
             if (++s.counts.loopCntK == 1) {
                 s.counts.loopCntH = 0;
                 s.addNew("pemmy", "pemmylookleft");
             }
             s.playEffects("doorbell");
             c.gotoAndPlay(2);
         });
     }},
    {"PemmyLookLeft_Step1",
     [](C& c) {
         // Each look ends back on its rest frame and counts; after the second she wants the door.
         c.atFrame(0, [&c] {
             auto* s = c.scene<L>();
             if (!s) return;
             c.gotoAndStop(1);
             if (++s->counts.loopCntH >= 2) s->pemmyWantDoor();
             else c.gotoAndPlay(2);
         });
     }},
    {"GrandparentsCome_Step1",
     [](C& c) {
         c.standsOnScene();
         c.endAt<L>(6, [](L& s) { s.afterGrandparentsCome(); });
     }},
    {"PemmyHiGrandparents_Step1",
     [](C& c) {
         c.cue<L>(4, "hi");
         c.endAt<L>(40, [](L& s) { s.afterPemmyHi(); });
     }},
    {"GrandpaHi_Step1",
     [](C& c) {
         c.cue<L>(3, "GP_Hi");
         c.endAt<L>(22, [](L& s) { s.afterGrandParentsHi(); });
     }},
    {"PemmyAskForGift_Step1",
     [](C& c) {
         c.cue<L>(4, "talk");
         c.silence(53, SC::SOUND_TALK);
         handsOver(c, 55, {{"grandpa", "grandpano"}, {"pemmy", "pemmylookup"}});
     }},
    {"GrandpaNo_Step1",
     [](C& c) {
         c.on<L>(9, [](L& s) {
             if (++s.noCount < 3) return;
             s.noCount = 0;
             s.clickOnGift();
         });
         c.loopAt(9);
     }},
    {"PemmySitPullGift_Step1",
     [](C& c) {
         c.countAt<L>(12, 3, &ScriptCounts::actionCount, [](L& s) {
             s.addNew("granny", "grannyNo");
             s.addNew("pemmy", "pemmysitlookup");
         });
     }},
    {"GrannyNo_Step1", [](C& c) { handsOver(c, 15, {{"granny", "grannytalkpemmy"}}); }},
    {"GrannyTalkPemmy_Step1",
     [](C& c) { handsOver(c, 67, {{"pemmy", "pemmyok2"}, {"granny", "grannysitnormalgift"}}); }},
    {"PemmyOk2_Step1",
     [](C& c) {
         c.cue<L>(3, "ok");
         c.endAt<L>(15, [](L& s) { s.afterOk2(); });
     }},
    {"PemmyPropRibbin_Step1", [](C& c) { c.endAt<L>(47, [](L& s) { s.afterDance(); }); }},
    {"PemmyPropFan_Step1", [](C& c) { c.endAt<L>(67, [](L& s) { s.afterDance(); }); }},
    {"PemmyPropDrum_Step1", [](C& c) { c.endAt<L>(66, [](L& s) { s.afterDance(); }); }},
    {"PemmyFrontLaugh_Step1", [](C& c) { c.countAt<L>(5, 6, &ScriptCounts::loopCntH, [](L& s) { s.afterFrontLaugh(); }); }},
    {"PemmyOpenGift_Step1", [](C& c) { handsOver(c, 7, {{"pemmy", "pemmygiftwow"}}); }},
    {"PemmyGiftWow_Step1",
     [](C& c) {
         c.cue<L>(3, "wow");
         c.silence(9, SC::SOUND_WOW);
         handsOver(c, 9, {{"pemmy", "pemmythanks"}});
     }},
    {"PemmyThanks_Step1",
     [](C& c) {
         c.cue<L>(4, "thanks");
         c.endAt<L>(30, [](L& s) { s.afterThanks(); });
     }},
    {"MomLetsHaveBreakfast_Step1", [](C& c) { c.endAt<L>(41, [](L& s) { s.afterMomBreakfastDiag(); }); }},
    {"PemmyEatFood_Step1",
     [](C& c) {
         c.cue<L>(7, "eat");
         c.silence(27, SC::SOUND_EAT);
         c.loopAt(27);
     }},
    // Like her other eating clip it calls nothing: what follows waits for Granny's meal.
    {"PemmyEatOat_Step1",
     [](C& c) {
         c.cue<L>(10, "eat");
         c.silence(40, SC::SOUND_EAT);
         c.loopAt(40);
     }},
    {"GrannyEat_Step1", [](C& c) { grannyEats(c, 27); }},
    {"GrannyEatOat_Step1", [](C& c) { grannyEats(c, 44); }},
    {"GrandpaEatPastry_Step1", [](C& c) { eatsPastry(c, "grandpafood"); }},
    {"GrannyEatPastry_Step1", [](C& c) { eatsPastry(c, "grannyfood"); }},
    {"GrandpaThanks_Step1", [](C& c) { c.endAt<L>(40, [](L& s) { s.afterGrandPThanks(); }); }},
    {"PemmyFoodLaugh_Step1",
     [](C& c) {
         c.endAt<L>(7, [&c](L& s) {
             c.gotoAndPlay(2);
             s.afterFoodLaugh();
         });
     }},
    {"PemmyOatLaugh_Step1",
     [](C& c) {
         c.endAt<L>(7, [&c](L& s) {
             c.gotoAndPlay(2);
             s.afterFoodLaugh();
         });
     }},
    {"MomLastTalk_Step1",
     [](C& c) {
         c.endAt<L>(60, [](L& s) {
             s.playEffects("hurray");
             s.addNew("pemmy", "pemmysithurray");
             s.addNew("char", "momsitnormal");
         });
     }},
    {"PemmySitHurray_Step1", [](C& c) { c.endAt<L>(13, [](L& s) { s.afterHurray(); }); }},
    // Mom with the breakfast tray, in the kitchen and in the living room
    {"MomBreakfastNormal_Step1", holdsBreakfast},
    {"MomBreakfastTense_Step1", holdsBreakfast},
};

} // namespace

void defineLivingRoomClips(rt::ClassRegistry& registry) { defineClips(registry, livingRoomClips); }
