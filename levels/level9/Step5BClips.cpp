// The frame scripts of the final's clips, one table entry per clip class: the teacher's, Pemmy's and
// the placed pieces that hand the story on.
#include "levels/frame/SoundTables.hpp"
#include "levels/frame/Step5.hpp"
#include "levels/level9/Level9Clips.hpp"

namespace {

using S = Step5B_Spinnet2;
using C = ClipB;
using SC = SoundController_Step5;

struct ClipScript {
    const char* className;
    C::Binder bind;
};

// A prop dance: at its end the prop is back in the box, then the performer's callback.
template <int Frame> void propDance(C& c, const char* prop, void (S::*after)()) {
    std::string name = prop;
    c.endAt(Frame, [name, after](S& s) {
        if (auto box = s.part("propbox1"))
            if (auto p = box->child<rt::MovieClip>(name)) p->visible = true;
        (s.*after)();
    });
}

const ClipScript clips[] = {
    {"MamWelcome_Step5",
     [](C& c) {
         c.cue(4, "teacher_letsStart");
         c.endAt(50, [](S& s) { s.addNewMam("mamletsbegin"); });
     }},
    {"MamLetsBegin_Step5", [](C& c) { c.endAt(44, [](S& s) { s.afterMamLetsBegin(); }); }},
    {"MamPemmyChooseProp_Step5", [](C& c) { c.endAt(47, [](S& s) { s.afterMamChoosePemmy(); }); }},
    {"MamPemmyCompliment_Step5", [](C& c) { c.endAt(47, [](S& s) { s.afterMamPemmyComp(); }); }},
    {"PemmyCanUChoose_Step5",
     [](C& c) {
         c.talkLoop<S>(5, "playA1", 28, 2, &S::loopCntH);
         c.cue(6, "talk");
         c.silence(29, SC::SOUND_TALK);
         c.endAt(31, [](S& s) { s.afterPemmyCanUChoose(); });
     }},
    {"PemmyDancePropRibbin_Step5", [](C& c) { propDance<64>(c, "propribbin", &S::afterPemmyDance1); }},
    {"PemmyDancePropFan_Step5", [](C& c) { propDance<48>(c, "propfan", &S::afterPemmyDance1); }},
    {"PemmyDancePropDrum_Step5", [](C& c) { propDance<64>(c, "propdrum", &S::afterPemmyDance1); }},
    {"PemmyThanksAudience_Step5",
     [](C& c) {
         c.cue(3, "pemmythanks");
         c.silence(16, SC::SOUND_PEMMYTHANKS);
         c.endAt(18, [](S& s) { s.afterPemmyThanks(); });
     }},
    // Pemmy back in her seat looks at Mom (placed on the seat's "lookmom" frame, no rest).
    {"Babystndstplookmomhappy_774",
     [](C& c) {
         c.noRest();
         c.endAt(21, [](S& s) { s.afterPemmyBackInSeat(); });
     }},
};

} // namespace

void defineStep5BClips(rt::ClassRegistry& registry) { defineScriptedClips<C>(registry, clips); }
