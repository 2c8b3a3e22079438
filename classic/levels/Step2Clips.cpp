// The cues of level 2's clips: Pemmy in the shower with her shampoo blobs and foam, Pemmy beside it,
// the dog and Pemmy's bubble.
#include "classic/ClassicClip.hpp"
#include "classic/StudiolaN.hpp"
#include "classic/levels/Step1_StudiolaN.hpp"
#include "classic/levels/Step2_StudiolaN.hpp"
#include "classic/levels/StudiolaNLevels.hpp"

namespace {

using L = Step2_StudiolaN;
using SC = SoundController_StudiolaN;
using C = ClassicClip;

// A loop that ends after three passes of its frame 11.
C::Binder threePasses(void (L::*op)()) {
    return [op](C& c) { c.countAt(11, 3, [op](LevelEngine_StudiolaN& l) {
        if (auto* two = dynamic_cast<L*>(&l)) (two->*op)();
    }); };
}

C::Binder blob(int end) {
    return [end](C& c) {
        c.rests(1);
        c.endAt<L>(end, &L::shampooDone);
    };
}

C::Binder runOff(int end) {
    return [end](C& c) {
        c.rests(1);
        c.rests(end);
        c.call<L>(end, [](L& l) { l.soapGone(); });
    };
}

const ClipScript clips[] = {
    {"bodyBabyshowercopy_471", threePasses(&L::shower1Done)},
    {"bodyBabyshower_483", threePasses(&L::shower1Done)},
    {"bodyBabyrubssoap1_473", threePasses(&L::soap1Done)},
    {"bodyBabyrubssponge_481", threePasses(&L::sponge1Done)},
    {"bodyBabynormalshower_211",
     [](C& c) {
         // Opens the bubble at the third pass and goes on running; the level sets the count back.
         c.at(11, [&c] {
             if (auto* l = c.level<L>(); l && ++l->cues.loopCntH == 3) l->askBubble('H');
         });
     }},
    {"bodyBabylaughsitOPHcopy7_530",
     [](C& c) {
         c.cue(15, "blowBubble");
         c.at(17, [&c] {
             if (auto* holder = c.parent())
                 if (auto b = holder->child<rt::MovieClip>("bubble")) b->gotoAndPlay(2);
         });
         c.endAt<L>(33, &L::bubbleDone);
     }},
    {"bodyBabyBrunocomehere_539",
     [](C& c) {
         c.cue(7, "talk");
         c.cue(41, "stopTalk");
         c.endAt<L>(45, &L::callDog);
     }},
    {"bodyBabyremovesstarballcopy3_538",
     [](C& c) {
         c.silence(1, SC::SOUND_PULLOUT);
         c.cue(1, "pullOutThing");
         c.silence(6, SC::SOUND_PULLOUT);
         c.cue(22, "balloonBlast");
         c.call<L>(23, [](L& l) { l.show("dog2", "normal"); });
         c.at(28, [&c] {
             auto* two = c.level<L>();
             auto* one = c.level<Step1_StudiolaN>();
             if (!two && !one) return;
             c.stop();
             if (auto& s = StudiolaN::soundController) s->stopSound(SC::SOUND_BLAST);
             if (two) two->burstBalloon();
             else one->letterHunt().burstBalloon();
         });
     }},
    {"bodyBabyhappyOPHcopy2_573", [](C& c) { c.tapsOffAt(11); }},
    {"conditionerani01_517", blob(16)},
    {"conditionerani01copy2_525", blob(15)},
    {"conditionerani01copy_521", blob(14)},
    {"Symbol97copy3_510", runOff(21)},
    {"Symbol97copy_514", runOff(40)},
    {"bodyBabyhappyOPHcopy3_599", [](C& c) { c.tapsOffAt(11); }},
    {"bodyBabynormalrobecopy3_586", threePasses(&L::towel2Done)},
    {"bodyBabynormalrobecopy2_590", [](C& c) { c.endAt<L>(11, &L::dollWrapped); }},
    {"runjumpcopy_568",
     [](C& c) {
         c.rests(1);
         c.silence(2, SC::SOUND_JUMP);
         c.cue(2, "jump");
         c.silence(17, SC::SOUND_JUMP);
         c.cue(17, "jump");
         c.silence(27, SC::SOUND_JUMP);
         c.at(27, [&c] {
             if (auto* l = c.level<L>()) {
                 c.stop();
                 l->dogCame();
             }
         });
     }},
    // The dog runs out and is gone.
    {"DogRunOut_StudiolaN",
     [](C& c) {
         c.rests(1);
         c.at(0, [&c] {
             c.stop();
             if (auto* dog = c.parent()) dog->visible = false;
         });
     }},
};

} // namespace

void defineClassicLevel2Clips(rt::ClassRegistry& registry) {
    defineClips(registry, std::begin(clips), std::end(clips));
    defineBubble(registry, "hintpemmyste02_615", Bubble::Pemmy);
}
