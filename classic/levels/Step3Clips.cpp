// The cues of level 3's clips: Pemmy at her three places, the nail paintings, Mom, the dog, the
// music box and the two bubbles.
#include "classic/ClassicClip.hpp"
#include "classic/StudiolaN.hpp"
#include "classic/levels/Step2_StudiolaN.hpp"
#include "classic/levels/Step3_StudiolaN.hpp"
#include "classic/levels/StudiolaNLevels.hpp"

namespace {

using L = Step3_StudiolaN;
using SC = SoundController_StudiolaN;
using C = ClassicClip;

C::Binder passes(int frame, int count, void (L::*op)(), int ClipCues::*counter = &ClipCues::loopCntH) {
    return [=](C& c) {
        c.countAt(frame, count, [op](LevelEngine_StudiolaN& l) {
            if (auto* three = dynamic_cast<L*>(&l)) (three->*op)();
        }, counter);
    };
}

// A talking stretch run twice: back to the label until the count, then on.
void talkTwice(C& c, int frame, const std::string& label, int ClipCues::*counter, std::function<void(L&)> atCount) {
    c.at(frame, [&c, label, counter, atCount] {
        auto* l = c.level<L>();
        if (!l) return;
        if (++(l->cues.*counter) < 2) c.gotoAndPlay(label);
        else if (atCount) atCount(*l);
    });
}

C::Binder painting(int end, bool pink) {
    return [=](C& c) { c.endAt<L>(end, pink ? &L::pinkDone : &L::blackDone); };
}

// The dog jumps: its jump sound never overlaps the one before.
void jump(C& c, int frame) {
    c.silence(frame, SC::SOUND_JUMP);
    c.cue(frame, "jump");
}

const ClipScript clips[] = {
    {"bodyBabylookingatthegift_807", [](C& c) { c.endAt<L>(28, &L::lookGiftDone); }},
    {"bodyBabynormaldressthinkinganimation1_764", passes(17, 4, &L::think1Done)},
    {"bodyBabynormaldressdooldancing_765", passes(22, 3, &L::dance1Done)},
    {"bodyBabynormaldresscopy_788", passes(13, 2, &L::lookGiftDone)},
    {"bodyBabynormalsiteLATjewelrybox_703", [](C& c) { c.endAt<L>(38, &L::lookJBox); }},
    {"bodyBabynormalsitecopy3_714",
     [](C& c) {
         for (int f : {1, 12, 21}) {
             c.silence(f, SC::SOUND_COMB);
             c.cue(f, "comb");
         }
         c.call<L>(3, [](L& l) { l.dog1Come(); });
         c.call<L>(29, [](L& l) { l.unhide("box.comb"); });
         c.silence(29, SC::SOUND_COMB);
         c.endAt<L>(46, &L::combDone);
     }},
    {"bodyBabyYoualsowant_723",
     [](C& c) {
         c.cue(5, "talk");
         talkTwice(c, 45, "playA1", &ClipCues::loopCntH, [](L& l) {
             l.cues.loopCntH = 0;
             l.playEffects("stopTalk");
         });
         c.call<L>(50, [](L& l) { l.uWantDress(); });
     }},
    {"bodyBabyok_725",
     [](C& c) {
         c.cue(6, "ok");
         c.endAt<L>(63, &L::saidOK);
     }},
    {"bodyBabyYoualsowantcopy_746",
     [](C& c) {
         c.cue(4, "talk");
         talkTwice(c, 38, "startTalk", &ClipCues::loopCntH, [](L&) {
             if (auto& s = StudiolaN::soundController) s->stopSound(SC::SOUND_TALK);
         });
         c.rests(44);
         c.call<L>(44, [](L& l) {
             l.cues.loopCntH = 0;
             l.wowMom();
         });
     }},
    {"bodyBabynormalstep3eatsthebread_753",
     [](C& c) {
         c.silence(13, SC::SOUND_EAT);
         c.cue(13, "eat");
         c.countAt(31, 3, [](LevelEngine_StudiolaN& l) {
             if (auto& s = StudiolaN::soundController) s->stopSound(SC::SOUND_EAT);
             if (auto* three = dynamic_cast<L*>(&l)) three->sandwichDone();
         });
     }},
    {"bodyBabynormalshoe_779", [](C& c) { c.endAt<L>(16, &L::shoeDone); }},
    {"bodyBabynormalclipcopy5_790",
     [](C& c) {
         c.cue(7, "ok");
         c.endAt<L>(30, &L::okMom);
     }},
    {"bodyBabyhappydress_757", [](C& c) { c.tapsOffAt(13); }},
    {"ccxcds_730", painting(10, true)},
    {"fdehtg_739", painting(7, false)},
    {"fdfet45_744", painting(4, false)},
    {"fdfgeb_733", painting(10, false)},
    {"momcomeing_637", [](C& c) { c.endAt<L>(5, &L::momCameIn); }},
    {"momcomenormalcopy6_640", [](C& c) { c.endAt<L>(25, &L::showBowDone); }},
    {"momlookingbeautiful_643",
     [](C& c) {
         talkTwice(c, 45, "startTalk", &ClipCues::loopCntM, nullptr);
         c.rests(50);
         c.call<L>(50, [](L& l) {
             l.cues.loopCntM = 0;
             l.lookingBeautiful();
         });
     }},
    {"momlookingbeautifulcopy_647",
     [](C& c) {
         c.cue(14, "camera");
         c.rests(25);
         c.silence(25, SC::SOUND_CAMERA);
         c.call<L>(25, [](L& l) { l.picTook(); });
     }},
    {"runjump_686",
     [](C& c) {
         c.rests(1);
         for (int f : {7, 21, 38}) jump(c, f);
         c.rests(56);
         c.silence(56, SC::SOUND_JUMP);
         c.call<L>(56, [](L& l) { l.dogCame(); });
     }},
    {"dognormalbark_795",
     [](C& c) {
         c.silence(1, SC::SOUND_BARK);
         c.cue(1, "dogBark");
         c.silence(12, SC::SOUND_BARK);
     }},
    {"dogjump_796", [](C& c) { jump(c, 2); }},
    {"giftcopy_659", [](C& c) { c.endAt<L>(10, &L::giftOpened); }},
};

} // namespace

void defineClassicLevel3Clips(rt::ClassRegistry& registry) {
    defineClips(registry, std::begin(clips), std::end(clips));
    defineBubble(registry, "hintpemmyste03_830", Bubble::Pemmy);
    defineBubble(registry, "hintmomste03_835", Bubble::Mom);
}
