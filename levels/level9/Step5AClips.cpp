// The frame scripts of the morning's clips, one table entry per clip class: Pemmy's acts, the cat's,
// the dog's and Mom's, and the small clips inside the stage (the swinging, the keyboard's notes).
#include "levels/level9/SoundController_Step5.hpp"
#include "levels/level9/Step5.hpp"
#include "levels/level9/Level9Clips.hpp"

namespace {

using S = Step5A_Spinnet2;
using C = ClipA;
using SC = SoundController_Step5;

using ClipScript = StoryClipScript<C>;

const ClipScript pemmyClips[] = {
    {"PemmyThrowBallDog_Step5", [](C& c) { c.endAt(23, [](S& s) { s.afterPemmyThrowBallDog(); }); }},
    {"PemmyCatchBall_Step5",
     [](C& c) {
         c.cue(15, "ball1");
         c.endAt(18, [](S& s) { s.afterPemmyCatchBall(); });
     }},
    {"PemmyPickPhone_Step5",
     [](C& c) {
         c.endAt(9, [](S& s) {
             s.playEffects("talk");
             s.addNew("pemmy", "pemmyphoneplay");
         });
     }},
    {"PemmyPhonePlay_Step5", [](C& c) { c.reportAt(15, [](S& s) { s.afterPhonePlay(); }); }},
    {"PemmyThink_Step5", [](C& c) { c.reportAt(15, [](S& s) { s.afterThink(); }); }},
    {"PemmyClap_Step5", [](C& c) { c.reportAt(11, [](S& s) { s.afterClap(); }); }},
    {"PemmyStartDance_Step5", [](C& c) { c.endAt(8, [](S& s) { s.addNew("pemmy", "dancemove"); }); }},
    {"DanceMove_Step5", [](C& c) { c.reportAt(30, [](S& s) { s.afterDanceMove(); }); }},
    {"PemmyLookShoes_Step5",
     [](C& c) {
         c.silence(9, SC::SOUND_HUMMING);
         c.cue(9, "tense");
         c.endAt(50, [](S& s) {
             s.playEffects("sobbing");
             s.playEffects("cattense");
             s.playEffects("dogtense");
             s.addNew("cat", "cattense");
             s.addNew("dog", "dogtense");
             s.addNew("pemmy", "pemmysobbing");
         });
     }},
    {"PemmyLookPets_Step5",
     [](C& c) {
         c.endAt(61, [](S& s) {
             s.playEffects("clap");
             s.addNew("pemmy", "pemmypetclap");
         });
     }},
    {"PemmyPetClap_Step5", [](C& c) { c.reportAt(7, [](S& s) { s.afterPetClap(); }); }},
    {"PemmyPlayCasio_Step5", [](C& c) { c.reportAt(11, [](S& s) { s.afterPemmyPlayCasio(); }); }},
    {"PemmyThink1_Step5", [](C& c) { c.reportAt(15, [](S& s) { s.afterThink1(); }); }},
    {"PemmyNo_Step5", [](C& c) { c.reportAt(13, [](S& s) { s.afterPemmyNo(); }); }},
    {"PemmyPleaseTellMe_Step5",
     [](C& c) {
         c.cue(4, "talk");
         c.silence(39, SC::SOUND_TALK);
         c.endAt(41, [](S& s) { s.afterPleaseTellMe(); });
     }},
    {"PemmyHurray_Step5",
     [](C& c) {
         c.cue(2, "hurray");
         c.endAt(19, [](S& s) { s.afterPemmyHurray(); });
     }},
    {"PemmyWearShoes_Step5",
     [](C& c) {
         c.endAt(35, [](S& s) {
             s.playEffects("momlaugh");
             s.addNew("mom", "mompemmylaugh");
             s.addNew("pemmy", "pemmydancewithshoes");
         });
     }},
    {"PemmyDanceWithShoes_Step5",
     [](C& c) {
         c.on(37, [](S& s) {
             s.addNew("mom", "momlookpemmy");
             s.playEffects("pemmyjump1");
         });
         c.cue(64, "pemmyjump2");
         c.endAt(67, [](S& s) { s.addNew("pemmy", "pemmythanksmom"); });
     }},
    {"PemmyThanksMom_Step5",
     [](C& c) {
         c.cue(4, "thanks");
         c.silence(40, SC::SOUND_PEMMYTHANKS);
         c.endAt(42, [](S& s) {
             s.playEffects("momlaugh");
             s.addNew("mom", "momlaugh");
             s.addNew("pemmy", "pemmynormal");
         });
     }},
    {"PemmyOk_Step5",
     [](C& c) {
         c.cue(5, "okmom");
         c.silence(24, SC::SOUND_OKMOM);
         c.endAt(28, [](S& s) {
             s.demands().show(Bubble::Other, "h_momwanttogo");
             s.addNew("mom", "momnormal");
             s.addNew("pemmy", "pemmynormal");
         });
     }},
    {"PemmyComb_Step5",
     [](C& c) {
         c.silence(33, SC::SOUND_COMB);
         c.cue(44, "comb");
         c.cue(74, "sparkle");
         c.silence(78, SC::SOUND_COMB);
         c.on(81, [](S& s) { s.showFrame1("DGcomb"); });
         c.endAt(82, [](S& s) {
             s.isHairStyle = true;
             s.demands().show(Bubble::Pemmy, "h_bow");
             s.addNew("pemmy", "pemmynormal");
         });
     }},
    {"PemmyBowClap_Step5", [](C& c) { c.reportAt(11, [](S& s) { s.afterBowClap(); }); }},
    {"PemmyIAmReady_Step5",
     [](C& c) {
         c.cue(4, "talk");
         c.silence(30, SC::SOUND_TALK);
         c.endAt(32, [](S& s) { s.afterPemmyReady(); });
     }},
    {"PemmyLaugh_Step5", [](C& c) { c.reportAt(11, [](S& s) { s.afterLaugh(); }); }},
};

const ClipScript petClips[] = {
    {"CatThrowBall_Step5", [](C& c) { c.endAt(19, [](S& s) { s.afterCatThrowBall(); }); }},
    {"CatTense_Step5", [](C& c) { c.endAt(13, [](S& s) { s.addNew("cat", "catjumpnearcasio"); }); }},
    {"CatJumpNearCasio_Step5",
     [](C& c) {
         c.cue(4, "jump");
         c.silence(17, SC::SOUND_JUMP);
         c.cue(20, "jump");
         c.endAt(43, [](S& s) { s.afterCatJumpPiano(); });
     }},
    {"CatPlayCasio_Step5", [](C& c) { c.reportAt(30, [](S& s) { s.afterCatPlayCasio(); }); }},
    {"DogJumpNearBall_Step5", [](C& c) { c.endAt(15, [](S& s) { s.afterDogJumpNearBall(); }); }},
};

const ClipScript momClips[] = {
    {"MomCome5_Step5", [](C& c) { c.endAt(6, [](S& s) { s.afterMomCome(); }); }},
    {"MomLookPemmyPiano_Step5", [](C& c) { c.endAt(9, [](S& s) { s.afterLookingAtPemmyPiano(); }); }},
    {"MomIHaveSomething_Step5",
     [](C& c) {
         c.cue(2, "mom_sweetie");
         c.talkLoop<S>(3, "playA8", 20, 4, &ScriptCounts::loopCntM);
         c.endAt(24, [](S& s) {
             s.addNew("pemmy", "pemmythink1");
             s.addNew("mom", "momhideshoelookpemmy");
         });
     }},
    {"MomShowShoes_Step5",
     [](C& c) {
         c.endAt(13, [](S& s) {
             s.addNew("pemmy", "pemmyhurray");
             s.addNew("mom", "momshoenormal");
         });
     }},
    {"MomLaugh_Step5", [](C& c) { c.reportAt(9, [](S& s) { s.afterMomLaugh(); }); }},
    {"MomLetsGo_Step5",
     [](C& c) {
         c.talkLoop<S>(3, "playA9", 32, 3, &ScriptCounts::loopCntM);
         c.endAt(35, [](S& s) {
             s.addNew("pemmy", "pemmyok");
             s.addNew("mom", "momnormal");
         });
     }},
    {"MomGo_Step5", [](C& c) { c.endAt(7, [](S& s) { s.afterMomGo(); }); }},
};

const ClipScript stageClips[] = {
    // Pemmy on the swing: no rest, one report a pass; the scene ends it by showing the swing's "normal".
    {"PemmySwinging_Step5",
     [](C& c) {
         c.noRest();
         c.on(21, [](S& s) {
             s.playEffects("swing");
             s.afterPemmySwing();
         });
     }},
    // The keyboard's notes move only inside a clip named "casio".
    {"CasioNotes_Step5",
     [](C& c) {
         c.atFrame(1, [&c] {
             if (c.parent() && c.parent()->name() == "casio") c.play();
         });
         c.atFrame(9, [&c] { c.gotoAndPlay(2); });
     }},
};

} // namespace

void defineStep5AClips(rt::ClassRegistry& registry) {
    defineStoryClips(registry, pemmyClips);
    defineStoryClips(registry, petClips);
    defineStoryClips(registry, momClips);
    defineStoryClips(registry, stageClips);
}
