// The frame scripts of level 6's clips, one table entry per clip class: Pemmy's acts, Granny's and
// Grandpa's, the cat's and the butterfly's, and the small clips of the level's art.
#include "levels/level6/SoundController_Step2.hpp"
#include "levels/level6/Step2.hpp"
#include "levels/level6/Step2Clip.hpp"

#include <cstddef>

namespace {

using S = Step2_Spinnet2;
using SC = SoundController_Step2;

using ClipScript = StoryClipScript<Step2Clip>;

// ---- Pemmy --------------------------------------------------------------------------------------------

const ClipScript pemmyClips[] = {
    {"PemmyThink2_Step2", [](Step2Clip& c) { c.countAt(9, 5, &ScriptCounts::loopCntH, [](S& s) { s.afterThink(); }); }},
    {"PemmyPractiseWithProps_Step2",
     [](Step2Clip& c) {
         // Granny comes once, after the fourth pass; the practice ends at the first pass that finds
         // her on her chair.
         c.atFrame(17, [&c] {
             c.stop();
             if (auto* s = c.scene()) {
                 if (++s->counts.loopCntH == 4) s->afterDancePractice();
                 if (s->currentDadi() == "grannynormalphotosit") {
                     if (s->DGprops) s->DGprops->gotoAndStop(1);
                     s->counts.loopCntH = 0;
                     s->addNew("pemmy", "pemmylookgranny22");
                 }
             }
             c.gotoAndPlay(2);
         });
     }},
    {"PemmyLookGranny22_Step2", [](Step2Clip& c) { c.endAt(25, [](S& s) { s.pemmyAskForGranny(); }); }},
    {"PemmyYesGranny_Step2",
     [](Step2Clip& c) {
         c.cue(3, "yes");
         c.silence(21, SC::SOUND_YES);
         c.endAt(23, [](S& s) {
             s.addNew("granny", "guesswho");
             s.addNew("pemmy", "pemmyLookAtGranny2");
         });
     }},
    {"PemmyLookPhoto2_Step2", [](Step2Clip& c) { c.endAt(13, [](S& s) { s.addNew("pemmy", "pemmythinkphoto"); }); }},
    {"PemmyThinkPhoto_Step2", [](Step2Clip& c) { c.countAt(11, 4, &ScriptCounts::loopCntH, [](S& s) { s.afterThinkPhoto(); }); }},
    {"PemmyGrannyIsThatYou_Step2",
     [](Step2Clip& c) {
         c.talkLoop<S>(2, "playA1", 40, 2, &ScriptCounts::loopCntH);
         c.cue(3, "talk");
         c.silence(41, SC::SOUND_TALK);
         c.endAt(43, [](S& s) {
             s.addNew("granny", "grannyyesdear");
             s.addNew("pemmy", "pemmylookgrannydance");
         });
     }},
    {"PemmyOhReally_Step2",
     [](Step2Clip& c) {
         c.talkLoop<S>(3, "playA2", 45, 2, &ScriptCounts::loopCntH);
         c.cue(4, "talk");
         c.silence(46, SC::SOUND_TALK);
         c.endAt(48, [](S& s) {
             s.addNew("granny", "grannyillteach");
             s.addNew("pemmy", "pemmylookgrannydance");
         });
     }},
    {"PemmyHurray2_Step2", [](Step2Clip& c) { c.endAt(13, [](S& s) { s.afterPemmyHurray(); }); }},
    {"PemmySurprised_Step2",
     [](Step2Clip& c) {
         c.cue(6, "wow");
         c.endAt(18, [](S& s) { s.addNew("pemmy", "pemmylookgrannydance"); });
     }},
    {"PemmyClap_Step2", [](Step2Clip& c) { c.countAt(5, 4, &ScriptCounts::loopCntH, [](S& s) { s.afterClap(); }); }},
    {"PemmyThinkJuice_Step2", [](Step2Clip& c) { c.countAt(11, 4, &ScriptCounts::loopCntH, [](S& s) { s.pemmyAskToClick(); }); }},
    {"PemmyOkGranny_Step2",
     [](Step2Clip& c) {
         c.cue(3, "ok");
         c.endAt(20, [](S& s) { s.pemmyWannaTry(); });
     }},
    {"PemmyTryDanceStep_Step2",
     [](Step2Clip& c) {
         c.cue(8, "spin");
         c.endAt(18, [](S& s) { s.afterTryDance1(); });
     }},
    {"PemmyFalling_Step2",
     [](Step2Clip& c) {
         c.on(7, [](S& s) {
             s.playEffects("ouch");
             s.playEffects("fall");
         });
         c.endAt(8, [](S& s) {
             s.playEffects("sobbing");
             s.addNew("pemmy", "pemmySobbingFall");
         });
     }},
    {"PemmySobbingFall_Step2",
     [](Step2Clip& c) {
         c.countAt(7, 2, &ScriptCounts::loopCntH, [](S& s) {
             s.addNew("granny", "granyTryAgain");
             s.addNew("pemmy", "pemmySobbingLookAtGrany");
         });
     }},
    {"PemmyDanceAgain_Step2",
     [](Step2Clip& c) {
         c.cue(6, "spin");
         c.endAt(18, [](S& s) { s.afterTryDance2(); });
     }},
    {"PemmyFrontLookButterfly_Step2",
     [](Step2Clip& c) {
         c.cue(3, "surprised");
         c.endAt(15, [](S& s) { s.addNew("pemmy", "pemmyThinkButterfly"); });
     }},
    {"PemmyThinkButterfly_Step2", [](Step2Clip& c) { c.countAt(9, 4, &ScriptCounts::loopCntH, [](S& s) { s.pickMeUp(); }); }},
    {"PemmyButterflyLaugh_Step2",
     [](Step2Clip& c) {
         // The scene counts the passes itself.
         c.atFrame(7, [&c] {
             c.stop();
             if (auto* s = c.scene()) s->butterfly().afterButterflyLaugh();
             c.gotoAndPlay(2);
         });
     }},
    {"PemmyThinkToCatchButterfly_Step2",
     [](Step2Clip& c) {
         c.countAt(11, 4, &ScriptCounts::loopCntH, [](S& s) { s.addNew("pemmy", "pemmyCatchButterfly"); });
     }},
    {"PemmyCatchButterfly_Step2",
     [](Step2Clip& c) {
         c.on(10, [](S& s) { s.addNew("granny", "granyNo"); });
         c.endAt(25, [](S& s) { s.addNew("pemmy", "pemmyLookAtGrannyWithButterfly"); });
     }},
    {"PemmyOkWithButterfly_Step2",
     [](Step2Clip& c) {
         c.cue(3, "ok");
         c.endAt(19, [](S& s) { s.butterfly().afterOk(); });
     }},
    {"PemmyYawn_Step2",
     [](Step2Clip& c) {
         c.cue(3, "yawn");
         c.endAt(16, [](S& s) { s.bedtime().afterYawn(); });
     }},
    {"PemmyThinkingChutki_Step2",
     [](Step2Clip& c) {
         c.passAt(7, 2, &ScriptCounts::loopCntH, 2, nullptr);
         c.cue(8, "chutaki");
         c.endAt(19, [](S& s) { s.bedtime().afterPemmyBlanket(); });
     }},
    {"PemmySleepWow_Step2",
     [](Step2Clip& c) {
         c.cue(3, "wow");
         c.endAt(13, [](S& s) { s.bedtime().afterPemmyGoodNight(); });
     }},
};

// ---- Granny and Grandpa ---------------------------------------------------------------------------------

const ClipScript grownUpClips[] = {
    {"GrannyCome2_Step2", [](Step2Clip& c) { c.endAt(8, [](S& s) { s.afterGrannyCome(); }); }},
    {"GrannyAreUReady2_Step2",
     [](Step2Clip& c) {
         c.endAt(50, [](S& s) {
             s.addNew("pemmy", "pemmyYesGranny");
             s.addNew("granny", "grannynormalphotosit");
         });
     }},
    {"GrannyGuessWho_Step2", [](Step2Clip& c) { c.endAt(45, [](S& s) { s.afterGrannyGuessWho(); }); }},
    {"GrannyYesDear_Step2",
     [](Step2Clip& c) {
         c.cue(3, "granny_yes");
         c.endAt(70, [](S& s) {
             s.addNew("pemmy", "pemmyohreally");
             s.addNew("granny", "grannynormalsit");
         });
     }},
    {"GrannyIllTeach_Step2",
     [](Step2Clip& c) {
         c.cue(4, "granny_yes");
         c.endAt(60, [](S& s) {
             s.playEffects("hurray");
             s.addNew("pemmy", "pemmyhurray");
             s.addNew("granny", "grannynormalsit");
         });
     }},
    {"GrannyShowDanceStep_Step2",
     [](Step2Clip& c) {
         c.cue(5, "surprised");
         c.atFrame(11, [&c] {
             auto* s = c.scene();
             if (!s) {
                 c.stop();
                 return;
             }
             int pass = ++s->counts.loopCntG;
             if (pass >= 4) {
                 c.stop();
                 s->counts.loopCntG = 0;
                 s->afterShowStep();
                 return;
             }
             if (pass == 1) s->addNew("pemmy", "pemmysurprised");
             else if (pass == 2) s->butterfly().butterflyEntry();
             c.gotoAndPlay("ani1");
         });
     }},
    {"GrannyTired_Step2",
     [](Step2Clip& c) {
         c.on(2, [](S& s) {
             if (s.counts.loopCntGM == 0) s.playEffects("granny_tired");
         });
         c.atFrame(7, [&c] {
             if (auto* s = c.scene()) ++s->counts.loopCntGM;
             c.gotoAndPlay(2);
         });
     }},
    {"GrannyDrinkJuice_Step2",
     [](Step2Clip& c) {
         c.passAt(9, 3, &ScriptCounts::loopCntG, 2, [](S& s) {
             s.statics().isGrannySweating = false;
             if (auto& controller = Step2::soundController) controller->stopSound(SC::SOUND_DRINK);
             s.counts.loopCntG = 0;
             s.addNew("pemmy", "pemmyLookAtGranny2");
             s.addNew("granny", "grannyjuicethanks");
         });
     }},
    {"GrannyJuiceThanks_Step2",
     [](Step2Clip& c) {
         c.cue(3, "granny_thanx");
         c.endAt(27, [](S& s) { s.grannyWannaSeat(); });
     }},
    {"GrannyYouTryNow_Step2", [](Step2Clip& c) { c.endAt(50, [](S& s) { s.afterGrannyYouTry(); }); }},
    {"GranyTryAgain_Step2", [](Step2Clip& c) { c.endAt(35, [](S& s) { s.afterTryAgain(); }); }},
    {"GrannyClap_Step2", [](Step2Clip& c) { c.countAt(7, 6, &ScriptCounts::loopCntH, [](S& s) { s.afterFrontLaugh(); }); }},
    {"GrannyNo_Step2",
     [](Step2Clip& c) {
         c.on(2, [](S& s) {
             if (s.counts.loopCntG == 0) s.playEffects("granny_no");
         });
         c.countAt(9, 2, &ScriptCounts::loopCntG, [](S& s) { s.addNew("granny", "granyNoPemmy"); });
     }},
    {"GranyNoPemmy_Step2",
     [](Step2Clip& c) {
         c.endAt(50, [](S& s) {
             s.addNew("pemmy", "pemmyOkWithButterfly");
             s.addNew("granny", "grannynormalsit");
         });
     }},
    {"GrannyJingle_Step2", [](Step2Clip& c) { c.endAt(30, [](S& s) { s.bedtime().afterGrannyJingle(); }); }},
    {"GrannyCaringChild_Step2", [](Step2Clip& c) { c.endAt(40, [](S& s) { s.bedtime().afterGrannyBlanketDiag(); }); }},
    {"GrannyRub_Step2",
     [](Step2Clip& c) {
         c.atFrame(17, [&c] {
             if (auto* s = c.scene(); s && ++s->counts.actionCount >= 4) {
                 s->counts.actionCount = 0;
                 s->playEffects("sleep");
                 s->addNew("pemmy", "pemmysleep");
                 s->demands().show(Bubble::Grandpa, "h_wannaGo");
                 s->addNew("granny", "grannynormalsitblanket");
             }
             c.gotoAndPlay(2);
         });
     }},
    {"GrandpaCome_Step2", [](Step2Clip& c) { c.endAt(7, [](S& s) { s.bedtime().pickGrandpa(); }); }},
    {"GrandpaBallerinaDress_Step2",
     [](Step2Clip& c) {
         c.endAt(40, [](S& s) {
             s.addNew("pemmy", "pemmysleepwow");
             s.addNew("grandpa", "grandpaLookAtPemmy");
         });
     }},
};

// ---- the cat, the butterfly and the grandparents' leaving ---------------------------------------------

const ClipScript otherClips[] = {
    {"CatGoNearPemmy_Step2",
     [](Step2Clip& c) {
         c.cue(4, "jump");
         c.endAt(19, [](S& s) { s.addNew("katy", "catDance"); });
     }},
    {"CatGoBack_Step2",
     [](Step2Clip& c) {
         c.cue(5, "jump");
         c.endAt(20, [](S& s) { s.addNew("katy", "catNormal"); });
     }},
    {"CatSleepy_Step2", [](Step2Clip& c) { c.endAt(10, [](S& s) { s.addNew("katy", "catSleep"); }); }},
    {"ButterflyCome_Step2",
     [](Step2Clip& c) {
         c.on(24, [](S& s) {
             s.counts.loopCntH = 0;
             s.butterfly().butterflyComeToGranny();
         });
     }},
    {"ButterflyGotoPemmy_Step2", [](Step2Clip& c) { c.endAt(16, [](S& s) { s.butterfly().afterButterflyGoesToPemmy(); }); }},
    {"ButterflyGoout_Step2", [](Step2Clip& c) { c.endAt(25, [](S& s) { s.butterfly().removeButterfly(); }); }},
    {"GrandparentsGoOut_Step2", [](Step2Clip& c) { c.endAt(5, [](S& s) { s.bedtime().afterGrandparentsGoOut(); }); }},
    {"CatWakeup_Step2",
     [](Step2Clip& c) {
         c.endAt(15, [](S& s) {
             s.counts.loopCntK = 0;
             if (s.boxMC) s.boxMC->visible = false;
             s.addNew("katy", "catscratchbox");
         });
     }},
    {"CatScratchBox_Step2",
     [](Step2Clip& c) {
         c.cue(3, "scratch");
         c.silence(8, SC::SOUND_SCRATCH);
         c.countAt(8, 4, &ScriptCounts::loopCntK, [](S& s) { s.addNew("katy", "catOpeningBox"); });
     }},
    {"CatOpeningBox_Step2",
     [](Step2Clip& c) {
         c.cue(3, "scratch");
         c.silence(9, SC::SOUND_SCRATCH);
         c.endAt(9, [](S& s) {
             if (s.boxMC) {
                 s.boxMC->gotoAndStop(2);
                 s.boxMC->visible = true;
             }
             if (s.hand) s.hand->gotoAndStop(14);
             s.addNew("katy", "catnormal1");
         });
     }},
    {"CatPickDoll_Step2",
     [](Step2Clip& c) {
         c.on(5, [](S& s) {
             if (s.boxMC) s.boxMC->gotoAndStop(3);
         });
         c.endAt(8, [](S& s) { s.addNew("katy", "catGoOut"); });
     }},
    {"CatGoOut_Step2",
     [](Step2Clip& c) {
         c.cue(4, "jump");
         c.endAt(11, [](S& s) { s.bedtime().afterCatGoOut(); });
     }},
    // The wind's gust: five frames a pass, calling the scene only while the wind is on it.
    {"Hava_609",
     [](Step2Clip& c) {
         c.atFrame(6, [&c] {
             if (auto* s = c.scene()) s->bedtime().afterWindCome();
             c.gotoAndPlay(2);
         });
     }},
};

// Clips of the level's art with small scripts of their own (no scene calls).
class Step2ArtClip : public rt::MovieClip {
public:
    using Binder = void (*)(Step2ArtClip&);
    Step2ArtClip(std::string symbolName, Binder bind) : rt::MovieClip(std::move(symbolName)) { bind(*this); }
};

struct ArtScript {
    const char* className;
    Step2ArtClip::Binder bind;
};

const ArtScript artClips[] = {
    // Plays once shown and rests at its last frame, no longer taking taps.
    {"Mc_catstnd1_572",
     [](Step2ArtClip& c) {
         c.addFrameScript(13, [&c] {
             c.stop();
             c.mouseChildren = false;
         });
     }},
    // Taps go through the bed to what lies beneath.
    {"bed_559",
     [](Step2ArtClip& c) {
         c.addFrameScript(1, [&c] {
             c.mouseEnabled = false;
             c.mouseChildren = false;
         });
     }},
    // Closed, it answers as one object; the scene opens it for the blanket.
    {"cupboard_544",
     [](Step2ArtClip& c) {
         c.addFrameScript(1, [&c] {
             c.stop();
             c.mouseChildren = false;
         });
     }},
    {"face_191",
     [](Step2ArtClip& c) {
         c.addFrameScript(1, [&c] {
             c.stop();
             if (Step2::isGrannySweating) c.gotoAndStop(2);
         });
     }},
    {"DragGrannyBlanket_Step2",
     [](Step2ArtClip& c) {
         c.addFrameScript(1, [&c] {
             c.stop();
             c.mouseChildren = false;
         });
     }},
};

} // namespace

void defineStep2Clips(rt::ClassRegistry& registry) {
    defineStoryClips(registry, pemmyClips);
    defineStoryClips(registry, grownUpClips);
    defineStoryClips(registry, otherClips);
    for (const auto& entry : artClips) {
        std::string name = entry.className;
        auto bind = entry.bind;
        registry.define(name, [name, bind] { return std::static_pointer_cast<rt::DisplayObject>(rt::make<Step2ArtClip>(name, bind)); });
    }
}
