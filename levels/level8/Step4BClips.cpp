// The frame scripts of the competition's clips, one table entry per clip class: Pemmy's, the girls',
// Mom's and the teacher's.
#include "levels/level8/SoundController_Step4.hpp"
#include "levels/level8/Step4B_Spinnet2.hpp"
#include "levels/level8/Step4Clip.hpp"

namespace {

using S = Step4B_Spinnet2;
using C = Step4Clip<S>;
using SC = SoundController_Step4;

// A stretch from frame 2 to `frame`, played `passes` times counted in `counter`; then `fn`.
void passes(C& c, int frame, int count, PassCounter<S> counter, void (*fn)(S&)) {
    c.atFrame(frame, [&c, count, counter, fn] {
        // Stopping first holds the clip on this frame even when it has no scene to report to.
        c.stop();
        auto* s = c.scene();
        if (!s) return;
        // With frame 31 and two passes, the first arrival makes the count 1 and jumps back to
        // frame 2; the second makes it 2 and goes on. The count lives in the scene, so clips that
        // run at the same time need different counters.
        if (++(counter.in(*s)) < count) {
            c.gotoAndPlay(2);
            return;
        }
        // Cleared before the callback, because the clip it starts may count in the same counter
        // and would otherwise begin part-way.
        counter.in(*s) = 0;
        fn(*s);
    });
}

// Each entry ties a clip class to the function that hangs its frame actions. Dances run as chains:
// an early posture ends by adding the next label, and the last one calls the scene's script, which
// decides what follows.
const StoryClipScript<C> competitionClips[] = {
    // Pemmy
    {"PemmyDancePos14_Step4", [](C& c) { c.endAt(13, [](S& s) { s.addNew("pemmy", "pemmydancepos2"); }); }},
    {"PemmyDancePos24_Step4",
     [](C& c) { passes(c, 31, 2, &ScriptCounts::actionCount, [](S& s) { s.addNew("pemmy", "pemmydancepos3"); }); }},
    {"PemmyDancePos34_Step4",
     [](C& c) {
         c.cue(5, "ohh");
         c.cue(36, "fall");
         c.endAt(38, [](S& s) { s.afterPemmyDance(); });
     }},
    {"PemmyMyBellyTorn_Step4",
     [](C& c) {
         c.cue(3, "talk");
         // The talking is silenced shortly before the end, so it does not run on into Mom's
         // answer.
         c.silence(44, SC::SOUND_TALK);
         c.endAt(47, [](S& s) {
             s.addNew("mom", "momdontworry");
             s.addNew("pemmy", "pemmylooksad");
         });
     }},
    {"PemmyLookRose_Step4", [](C& c) { passes(c, 7, 3, &ScriptCounts::loopCntH, [](S& s) { s.afterSadLook(); }); }},
    {"PemmyTalkRose_Step4",
     [](C& c) {
         c.cue(3, "talk");
         // Frames 35 and 37 lie past the repeated stretch, so the sound stops and the script moves
         // on only after both passes.
         c.talk(3, "playA7", 34, 2, &ScriptCounts::loopCntH);
         c.silence(35, SC::SOUND_TALK);
         c.endAt(37, [](S& s) { s.afterPemmyTalkRose(); });
     }},
    // Vez
    {"VezDancePos14_Step4", [](C& c) { c.endAt(3, [](S& s) { s.addNew("vez", "jasdancepos2"); }); }},
    {"VezDancePos24_Step4", [](C& c) { c.endAt(5, [](S& s) { s.addNew("vez", "jasdancepos3"); }); }},
    {"VezDancePos34_Step4", [](C& c) { c.loopAt(25, [](S& s) { s.afterVezDance(); }, false, true); }},
    {"VezThanksAudience4_Step4",
     [](C& c) {
         c.cue(3, "jasthanks");
         c.endAt(21, [](S& s) { s.afterVezThanks(); });
     }},
    // Rose
    {"RoseDancePos14_Step4", [](C& c) { c.endAt(3, [](S& s) { s.addNew("rose", "rosedancepos2"); }); }},
    {"RoseDancePos24_Step4",
     [](C& c) {
         c.cue(23, "fall");
         c.on(29, [](S& s) {
             // The cheer stops in the same step that starts the sigh, so the two do not overlap
             // after Rose's fall.
             s.stopSound(SC::SOUND_CHEER);
             s.playEffects("aww");
         });
         c.endAt(32, [](S& s) { s.afterRoseDance(); });
     }},
    // Duz
    {"DuzDancePos14_Step4", [](C& c) { c.endAt(6, [](S& s) { s.addNew("duz", "miadancepos2"); }); }},
    {"DuzDancePos24_Step4", [](C& c) { c.endAt(23, [](S& s) { s.addNew("duz", "miadancepos3"); }); }},
    {"DuzDancePos34_Step4",
     [](C& c) {
         // The effects start together with the change to the last posture, whose own end then
         // calls afterDuzDance.
         c.endAt(6, [](S& s) {
             s.playEffects("ohh");
             s.playEffects("crowdhurray");
             s.addNew("duz", "miadancepos4");
         });
     }},
    {"DuzDancePos44_Step4", [](C& c) { c.loopAt(21, [](S& s) { s.afterDuzDance(); }, false, true); }},
    {"DuzThanksAudience4_Step4",
     [](C& c) {
         c.cue(3, "miathanks");
         c.endAt(20, [](S& s) { s.afterDuzThanks(); });
     }},
    {"DuzLaugh1_Step4", [](C& c) { c.loopAt(5, nullptr, false, true); }},
    // Mom
    {"MomDontWorry_Step4",
     [](C& c) {
         // Mom counts in loopCntM while Pemmy's clips use loopCntH, so the two can play side by
         // side without upsetting each other's passes.
         c.talk(2, "playA3", 27, 3, &ScriptCounts::loopCntM);
         c.endAt(29, [](S& s) { s.afterMomDontWorry(); });
     }},
    // the teacher
    {"MamWelcomeAll_Step4",
     [](C& c) {
         c.talk(3, "playA5", 32, 2, &ScriptCounts::loopCntMam);
         c.cue(4, "teacher_welcome");
         c.on(23, [](S& s) {
             // Frame 23 lies inside the stretch that is played twice; the count is 0 only on the
             // first pass, so the applause starts once.
             if (s.counts.loopCntMam == 0) s.playEffects("groupclap");
         });
         // The welcome leads straight into the presentation without the script;
         // afterMamIPresentYou is the first call back to it.
         c.endAt(36, [](S& s) { s.addNew("mam", "mamipresentyou"); });
     }},
    {"MamIPresentYou_Step4",
     [](C& c) {
         c.talk(3, "playA5", 35, 2, &ScriptCounts::loopCntMam);
         c.cue(4, "teacher_letsStart");
         c.endAt(39, [](S& s) { s.afterMamIPresentYou(); });
     }},
    {"MamWrite_Step4", [](C& c) { c.loopAt(9, [](S& s) { s.afterWrite(); }, false, true); }},
    {"MamCallVez_Step4", [](C& c) { c.endAt(45, [](S& s) { s.afterCallVez(); }); }},
    {"MamCallRose4_Step4", [](C& c) { c.endAt(55, [](S& s) { s.afterCallRose(); }); }},
    {"MamCallDuz4_Step4", [](C& c) { c.endAt(50, [](S& s) { s.afterCallDuz(); }); }},
    {"MamCallPemmy4_Step4", [](C& c) { c.endAt(45, [](S& s) { s.afterCallPemmy(); }); }},
    {"MamGoodVez_Step4", [](C& c) { c.endAt(40, [](S& s) { s.afterMamVezGood(); }); }},
    {"MamDontWorryRose_Step4", [](C& c) { c.endAt(45, [](S& s) { s.afterRoseDontWorry(); }); }},
    {"MamItsOkPemmy_Step4",
     [](C& c) {
         // The teacher's talking clips all count in loopCntMam, which works because she shows one
         // clip at a time.
         c.talk(2, "playA4", 27, 2, &ScriptCounts::loopCntMam);
         c.endAt(30, [](S& s) { s.afterMamOkPemmy(); });
     }},
    {"MamLookPad_Step4", [](C& c) { c.endAt(9, [](S& s) { s.afterLookPad(); }); }},
    {"MamAnnouncePemmy_Step4",
     [](C& c) {
         // Three passes end at frame 30, and the callback waits at 34, so it is reached once,
         // after the last pass.
         c.talk(3, "playA7", 30, 3, &ScriptCounts::loopCntMam);
         c.cue(4, "teacher_listen");
         c.endAt(34, [](S& s) { s.afterMamAnnoucePemmy(); });
     }},
    {"MamAnnounceDuz_Step4", [](C& c) { c.endAt(37, [](S& s) { s.afterMamAnnouceDuz(); }); }},
    {"MamAnnounceWinner_Step4",
     [](C& c) {
         c.talk(3, "playA6", 32, 3, &ScriptCounts::loopCntMam);
         c.endAt(35, [](S& s) { s.afterMamAnnouce(); });
     }},
    {"MamSecondRound_Step4",
     [](C& c) {
         c.talk(3, "playA3", 31, 2, &ScriptCounts::loopCntMam);
         c.endAt(34, [](S& s) { s.afterSecondRound(); });
     }},
};

} // namespace

// The table has static storage and its functions capture nothing, so the entries stay valid after
// this call returns.
void defineStep4BClips(rt::ClassRegistry& registry) { defineStoryClips(registry, competitionClips); }
