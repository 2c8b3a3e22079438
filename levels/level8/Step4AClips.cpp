// The frame scripts of the evening's clips, one table entry per clip class, and the pieces that the
// level's art places: the TV's message, the stage icon's button and the leg that shows Pemmy's shoe.
#include "levels/level8/SoundController_Step4.hpp"
#include "levels/level8/Step4A_Spinnet2.hpp"
#include "levels/level8/Step4Clip.hpp"

#include "runtime/Runtime.hpp"

namespace {

using S = Step4A_Spinnet2;
using C = Step4Clip<S>;
using SC = SoundController_Step4;

const StoryClipScript<C> eveningClips[] = {
    {"DadCome4_Step4", [](C& c) { c.endAt(5, [](S& s) { s.afterDadCome(); }); }},
    {"DadGo4_Step4", [](C& c) { c.endAt(5, [](S& s) { s.afterDadGo(); }); }},
    {"DadLaugh_Step4", [](C& c) { c.loopAt(7, [](S& s) { s.afterDadLaugh(); }, false, true); }},
    {"DadLetMeBringSomeFood_Step4",
     [](C& c) {
         c.talk(3, "playA1", 29, 3, &ScriptCounts::loopCntD);
         c.endAt(33, [](S& s) {
             s.playEffects("hurray");
             s.addNew("pemmy", "pemmyhurraysit");
             s.addNew("dad", "dadlookpemmy");
         });
     }},
    {"GrannyClap4_Step4", [](C& c) { c.loopAt(7, [](S& s) { s.afterAllClap(); }, false, true); }},
    {"PemmyHungry_Step4", [](C& c) { c.loopAt(9, [](S& s) { s.afterPemmyHungry(); }, false, true); }},
    {"PemmyHurray_Step4", [](C& c) { c.loopAt(9, [](S& s) { s.afterHurray(); }, false, true); }},
    {"PemmyEatCookie_Step4",
     [](C& c) {
         c.cue(9, "eat");
         c.silence(32, SC::SOUND_EAT);
         c.atFrame(32, [&c] { c.gotoAndPlay(2); });
     }},
    {"PemmyPlayGuitar_Step4", [](C& c) { c.loopAt(22, [](S& s) { s.afterPlayGuitar(); }, false, true); }},
    {"PemmyLaughSit_Step4", [](C& c) { c.loopAt(5, nullptr, false, true); }},
    {"DuzEatChips_Step4",
     [](C& c) {
         c.cue(9, "eat");
         c.silence(32, SC::SOUND_EAT);
         c.atFrame(32, [&c] { c.gotoAndPlay(2); });
     }},
    {"DuzEatCookie_Step4",
     [](C& c) {
         c.atFrame(32, [&c] {
             if (auto* s = c.scene()) s->afterDuzEatCookie();
             c.gotoAndPlay(2);
         });
     }},
    {"MamCome4_Step4",
     [](C& c) {
         c.cue(9, "appear");
         c.on(14, [](S& s) { s.setMamIndex(); });
         c.endAt(15, [](S& s) { s.afterMamCome(); });
     }},
    {"MamSwitchOnTv_Step4",
     [](C& c) {
         c.cue(6, "remote");
         c.on(6, [](S& s) { s.tvPicture("performanceorder"); });
         c.endAt(14, [](S& s) {
             if (auto remote = s.part("DGremote")) remote->gotoAndStop(1);
             s.addNew("mam", "mamkidsorder");
         });
     }},
    {"MamKidsOrder_Step4",
     [](C& c) {
         c.cue(3, "teacher_listen");
         c.talk(3, "playA2", 27, 3, &ScriptCounts::loopCntMam);
         c.endAt(28, [](S& s) { s.afterMamAllDBest(); });
     }},
    {"MamGo4_Step4", [](C& c) { c.endAt(5, [](S& s) { s.afterMamGo(); }); }},
    // The teacher's message in the TV's picture plays as soon as the picture shows it.
    {"TvMamMsg_Step4",
     [](C& c) {
         c.atFrame(1, [&c] { c.play(); }); // no resting frame
         c.cue(3, "teacher_kids");
         c.endAt(30, [](S& s) { s.afterMamCallAll(); });
     }},
};

// Pieces of the level's art with small scripts of their own (no scene calls).
class Step4Piece : public rt::MovieClip {
public:
    using Binder = void (*)(Step4Piece&);
    Step4Piece(std::string symbolName, Binder bind) : rt::MovieClip(std::move(symbolName)) { bind(*this); }
};

const std::pair<const char*, Step4Piece::Binder> pieces[] = {
    // The leg inside every Pemmy clip of the level shows the shoe chosen in level 7. A shoe this
    // leg does not have leaves it as it is: noted in the log, never an error.
    {"PemmyShoe_Step4",
     [](Step4Piece& c) {
         c.addFrameScript(1, [&c] {
             c.stop();
             const std::string& shoe = Step4::selPemmyShoe;
             if (c.hasLabel(shoe)) c.gotoAndStop(shoe);
             else rt::Runtime::log("no shoe \"" + shoe + "\" on " + c.className() + ": left as it is");
         });
     }},
    // A button piece: a tap anywhere on it reports its own name.
    {"StageButton_Step4",
     [](Step4Piece& c) {
         c.addFrameScript(1, [&c] {
             c.stop();
             c.mouseChildren = false;
         });
     }},
    // The judges rest for the whole competition; the first takes a tap as a whole, the other two
    // let taps through to what lies beneath.
    {"Judge1_Step4",
     [](Step4Piece& c) {
         c.addFrameScript(1, [&c] {
             c.stop();
             c.mouseChildren = false;
         });
     }},
    {"Judge_Step4",
     [](Step4Piece& c) {
         c.addFrameScript(1, [&c] {
             c.stop();
             c.mouseEnabled = false;
             c.mouseChildren = false;
         });
     }},
};

} // namespace

void defineStep4AClips(rt::ClassRegistry& registry) { defineStoryClips(registry, eveningClips); }

void defineStep4Pieces(rt::ClassRegistry& registry) {
    for (const auto& [className, bind] : pieces) {
        std::string name = className;
        auto b = bind;
        registry.define(name, [name, b] { return std::static_pointer_cast<rt::DisplayObject>(rt::make<Step4Piece>(name, b)); });
    }
}
