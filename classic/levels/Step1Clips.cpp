// The cues of level 1's clips: Pemmy in the tub, Mom beside it and at the door, the candle, the
// flying toy and the two bubbles.
#include "classic/ClassicClip.hpp"
#include "classic/StudiolaN.hpp"
#include "classic/levels/Step1_StudiolaN.hpp"
#include "classic/levels/StudiolaNLevels.hpp"

namespace {

using L = Step1_StudiolaN;
using SC = SoundController_StudiolaN;
using C = ClassicClip;
using H = Step1LetterHunt;

// A right letter: Pemmy clears the leaves and pulls out the letter balloon.
C::Binder rightLetter(int a) {
    return [a](C& c) {
        c.silence(1, SC::SOUND_PULLOUT);
        c.cue(1, "pullOutThing");
        c.cue(2, "watch1");
        c.silence(a, SC::SOUND_PULLOUT);
        c.endAt(0, &L::letterHunt, &H::rightObjPick);
    };
}

// A wrong find: she shows it, says no and drops it back into the water.
C::Binder wrongLetter(int a, int b, int cc, int d) {
    return [=](C& c) {
        c.silence(1, SC::SOUND_PULLOUT);
        c.cue(1, "pullOutThing");
        c.cue(2, "watch1");
        c.silence(a, SC::SOUND_PULLOUT);
        c.cue(b, "no");
        c.silence(cc, SC::SOUND_NO);
        c.cue(d, "splash");
        c.endAt(0, &L::letterHunt, &H::wrongObjDrop);
    };
}

const ClipScript clips[] = {
    // ---- Pemmy in the tub ----
    {"bodyBabynormalmomthrowwater_216", [](C& c) { c.endAt<L>(20, &L::momThrowWater); }},
    {"bodyBabynormalpemmythrowwater_220",
     [](C& c) {
         c.cue(2, "splash");
         c.rests(16);
         c.silence(16, SC::SOUND_SPLASH);
         c.call<L>(16, [](L& l) { l.babyThrowWater(); });
     }},
    {"bodyBabynormalholdsoap_222",
     [](C& c) {
         c.cue(8, "soapSlip");
         c.cue(11, "splash");
         c.endAt<L>(14, &L::soapDropped);
     }},
    {"bodyBabynormalsearchingsoap_224",
     [](C& c) {
         c.rests(7);
         c.cue(7, "searchLetter");
         c.holderTo(7, "search_loop");
     }},
    {"bodyBabynormalsearching_225",
     [](C& c) {
         c.countAt(5, 2, [&c](LevelEngine_StudiolaN& l) {
             if (auto& s = StudiolaN::soundController) s->stopSound(SC::SOUND_SEARCHL);
             auto* holder = dynamic_cast<rt::MovieClip*>(c.parent());
             if (!holder) return;
             if (l.nextAction == "h_water2") holder->gotoAndStop("got_ballToy1");
             else if (l.nextAction == "h_Dcrown") holder->gotoAndStop("got_crown");
         });
     }},
    {"bodyBabyremovescoin_228",
     [](C& c) {
         c.cue(1, "pullOutThing");
         c.rests(9);
         c.silence(9, SC::SOUND_PULLOUT);
         c.holderTo(9, "i_got_ballToy1");
     }},
    {"bodyBabysaysmomgotcoin_231",
     [](C& c) {
         c.cue(3, "talk");
         c.cue(38, "stopTalk");
         c.endAt<L>(43, &L::gotBallToy1);
     }},
    {"bodyBaby0kcopy_240",
     [](C& c) {
         c.cue(10, "ok");
         c.endAt<L>(26, &L::OKBallToy1);
     }},
    {"bodyBabyremovesstarball_241",
     [](C& c) {
         c.cue(1, "pullOutThing");
         c.cue(1, "watch1");
         c.rests(14);
         c.silence(14, SC::SOUND_PULLOUT);
         c.call<L>(14, [](L& l) { l.gotCrown(); });
     }},
    {"bodyBabylookup_252", [](C& c) { c.endAt<L>(26, &L::lookCrownDone); }},
    {"bodyBabynormalsearching11_253",
     [](C& c) {
         c.countAt(7, 2, [&c](LevelEngine_StudiolaN& e) {
             if (auto& s = StudiolaN::soundController) s->stopSound(SC::SOUND_SEARCHL);
             auto* holder = dynamic_cast<rt::MovieClip*>(c.parent());
             auto* l = dynamic_cast<L*>(&e);
             if (!holder || !l) return;
             if (l->nextAction == "m_Dfrog") holder->gotoAndStop("got_lizard");
             else if (l->nextAction == "m_Dgift1") holder->gotoAndStop("got_ballToy2");
             else holder->gotoAndStop(l->letterHunt().letter());
         });
     }},
    {"pemmylizardtoyani_254",
     [](C& c) {
         c.cue(1, "pullOutThing");
         c.silence(4, SC::SOUND_PULLOUT);
         c.cue(7, "scream");
         c.call<L>(13, [](L& l) {
             if (auto toy = l.clip("baby2.frog11")) {
                 toy->visible = true;
                 toy->gotoAndPlay(2);
             }
         });
         c.cue(15, "waterMove");
         c.endAt<L>(20, &L::lizardScared);
     }},
    {"thrlizardtoy_273",
     [](C& c) {
         c.rests(1);
         c.rests(5);
         c.call<L>(5, [](L& l) {
             l.unhide("frog");
             l.tapsWhole("frog");
         });
     }},
    {"bodyBabyremovescoin_withcrown_274",
     [](C& c) {
         c.silence(1, SC::SOUND_PULLOUT);
         c.cue(1, "pullOutThing");
         c.cue(1, "watch1");
         c.silence(6, SC::SOUND_PULLOUT);
         c.rests(9);
         c.holderTo(9, "start_ballToy2");
     }},
    {"bodyBabyflyingtoy_276", [](C& c) { c.endAt<L>(8, &L::startedBallToy2); }},
    {"bodyBabyGivemegift_285",
     [](C& c) {
         c.cue(2, "talk");
         c.cue(39, "stopTalk");
         c.endAt<L>(43, &L::giveMeGift1);
     }},
    {"bodyBabygiftani_286",
     [](C& c) {
         c.cue(1, "openGift");
         c.silence(11, SC::SOUND_STAR);
         c.cue(11, "talk");
         // The talking stretch runs twice.
         c.at(32, [&c] {
             auto* l = c.level<L>();
             if (!l) return;
             if (++l->cues.loopCntH < 2) c.gotoAndPlay("playA2");
             else l->cues.loopCntH = 0;
         });
         c.cue(33, "stopTalk");
         c.endAt<L>(38, &L::gift1Opened);
     }},
    {"bodyBabynormalPATcopy2_291", [](C& c) { c.countAt(9, 3, [](LevelEngine_StudiolaN& l) { static_cast<L&>(l).think1Done(); }); }},
    {"bodyBaby0k_299",
     [](C& c) {
         c.cue(7, "yes");
         c.endAt<L>(23, &L::saidOK);
     }},
    {"bodyBabyhurray_343",
     [](C& c) {
         c.cue(5, "hurray");
         c.rests(25);
         c.silence(25, SC::SOUND_HURRAY);
         c.call<L>(25, [](L& l) { l.letterHunt().hurrayDone(); });
     }},
    {"bodyBabyyes_344",
     [](C& c) {
         c.cue(6, "hurray");
         c.silence(15, SC::SOUND_HURRAY);
         c.cue(32, "stopTalk");
         c.rests(35);
         c.silence(35, SC::SOUND_YES);
         c.call<L>(35, [](L& l) { l.letterHunt().randomBalloonHint(); });
     }},
    {"bodyBaby0kcopy2_346",
     [](C& c) {
         c.cue(10, "ok");
         c.endAt<L>(23, &L::saidOKCrown);
     }},
    {"bodyBabythinkinganimation_347",
     [](C& c) {
         c.cue(16, "talk");
         c.cue(44, "stopTalk");
         c.endAt<L>(46, &L::thinkCDone);
     }},
    {"bodyBabynormallookingatwall_348", [](C& c) { c.endAt<L>(15, &L::lookAtWall); }},
    {"bodyBabyremovesstarballcopy2_352",
     [](C& c) {
         c.silence(1, SC::SOUND_PULLOUT);
         c.cue(1, "pullOutThing");
         c.silence(5, SC::SOUND_PULLOUT);
         c.cue(19, "balloonBlast");
         c.rests(23);
         c.silence(23, SC::SOUND_BLAST);
         c.call<L>(23, [](L& l) { l.letterHunt().burstBalloon(); });
     }},
    {"bodyBabysplashinganimstep1copy2_355",
     [](C& c) {
         c.silence(6, SC::SOUND_SPLASH);
         c.cue(6, "splash");
         c.countAt(9, 3, [](LevelEngine_StudiolaN& l) {
             if (auto& s = StudiolaN::soundController) s->stopSound(SC::SOUND_SPLASH);
             static_cast<L&>(l).letterHunt().splashDone();
         });
     }},
    // ---- the letter banner ----
    {"bodyBabyremovesgreenleavesrightE_318", rightLetter(5)},
    {"bodyBabyremovesgreenleavesrightN_323", rightLetter(6)},
    {"bodyBabyremovesgreenleavesrightR_308", rightLetter(6)},
    {"bodyBabyremovesgreenleavesrightr1_328", rightLetter(6)},
    {"bodyBabyremovesgreenleaveswrongM_303", wrongLetter(6, 24, 35, 39)},
    {"bodyBabyremovesgreenleaveswrong_300", wrongLetter(8, 29, 40, 43)},
    {"bodyBabywrongsmileyface_306", wrongLetter(6, 24, 35, 39)},
    // ---- Mom ----
    {"momtothrowwater_381",
     [](C& c) {
         c.cue(3, "splash");
         c.rests(17);
         c.silence(17, SC::SOUND_SPLASH);
         c.holderTo(17, "look_baby2");
     }},
    {"mompemmythrowswater_382",
     [](C& c) {
         c.rests(27);
         c.holderTo(27, "look_baby2");
     }},
    {"momttalktopem01_383",
     [](C& c) {
         c.call<L>(2, [](L& l) { l.show("baby2", "look_mom_ballToy1"); });
         c.endAt<L>(110, &L::yesDear);
     }},
    {"momttalktopem01copy_385",
     [](C& c) {
         c.call<L>(6, [](L& l) {
             if (l.labelOf("baby2") != "got_lizard") return;
             if (auto* face = l.babyMoodClip()) face->gotoAndStop("look_mom1");
         });
         c.endAt<L>(46, &L::dntGetScared);
     }},
    {"momttalktopem01copy3_388", [](C& c) { c.endAt<L>(40, &L::shallVPlay); }},
    {"momttalktoNice_389", [](C& c) { c.endAt<L>(30, &L::niceBaby); }},
    {"momshowgift_390",
     [](C& c) {
         c.rests(9);
         c.holderTo(9, "ur_gift2");
     }},
    {"momshowgiftcopy_392", [](C& c) { c.endAt<L>(35, &L::hereUrGift2); }},
    {"momttalktoPLAY_393", [](C& c) { c.endAt<L>(84, &L::iWlBBack); }},
    {"momttalktopem01copy4_394", [](C& c) { c.endAt(28, &L::letterHunt, &H::tarifDone); }},
    {"momttalktopem01copy7_400", [](C& c) { c.endAt(40, &L::letterHunt, &H::dntGetAngry); }},
    {"GO_403",
     [](C& c) {
         c.rests(1);
         c.endAt<L>(5, &L::momGone);
     }},
    // ---- props ----
    {"candlelight_361", [](C& c) { c.endAt<L>(10, &L::candleDone); }},
    {"fdwe_277",
     [](C& c) {
         c.rests(1);
         c.rests(25);
         c.silence(25, SC::SOUND_FLY);
         c.at(25, [&c] { c.visible = false; });
     }},
};

} // namespace

void defineClassicLevel1Clips(rt::ClassRegistry& registry) {
    defineClips(registry, std::begin(clips), std::end(clips));
    defineBubble(registry, "hintpemmyste01_447", Bubble::Pemmy);
    defineBubble(registry, "hintmomste01_457", Bubble::Mom);
}
