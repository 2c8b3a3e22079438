// The frame scripts of level 7's clips, one table entry per clip class: Pemmy's, Duz's and Mom's
// acts, the cat's, the dog's and Dad's, and the small clips of the level's art.
#include "levels/level7/SoundController_Step3.hpp"
#include "levels/level7/Step3.hpp"
#include "levels/frame/StoryClip.hpp"
#include "levels/level7/Step3Labels.hpp"
#include "levels/level7/Step3_Spinnet2.hpp"

#include "runtime/Runtime.hpp"

namespace {

using S = Step3_Spinnet2;
using SC = SoundController_Step3;
using Clip = StoryClip<S, Step3>;
using Script = StoryClipScript<Clip>;

void frameOf(S& s, const char* name, int frame) {
    if (auto c = s.part(name)) c->gotoAndStop(frame);
}

// ---- Pemmy ------------------------------------------------------------------------------------------

// The three postures that hold the doll dress it whenever they start, and loop.
void dollPosture(Clip& c) {
    c.on(1, [](S& s) { s.dollDressup().setDollVisiblility(); });
    c.loopAt(9, nullptr, true);
}

void talkingPemmy(Clip& c, int end, Clip::Call fn) {
    c.cue(4, "talk");
    c.silence(end - 2, SC::SOUND_TALK);
    c.endAt(end, std::move(fn));
}

const Script pemmyClips[] = {
    {"PemmyClapDoll_Step3", [](Clip& c) { c.loopAt(5, [](S& s) { s.morning().afterDollClap(); }, true); }},
    {"PemmyComeoutBathroom_Step3",
     [](Clip& c) {
         c.cue(15, "appear");
         c.endAt(22, [](S& s) {
             s.playEffects("pemmyhi");
             s.addNew("pemmy", "pemmyhimia");
         });
     }},
    {"PemmyDancePos3_Step3", [](Clip& c) { c.endAt(9, [](S& s) { s.addNew("pemmy", "pemmytakeround"); }); }},
    {"PemmyDollMove_Step3", [](Clip& c) { c.loopAt(17, [](S& s) { s.morning().afterDollDance(); }, true, true); }},
    {"PemmyDollThink_Step3", [](Clip& c) { c.loopAt(7, [](S& s) { s.morning().afterThink(); }); }},
    {"PemmyDrinkMilk_Step3", [](Clip& c) { c.loopAt(13, [](S& s) { s.morning().afterMilkDrink(); }); }},
    {"PemmyFall3_Step3",
     [](Clip& c) {
         c.cue(4, "fall");
         c.on(6, [](S& s) {
             s.playEffects("pemmypain");
             s.stopSound(SC::SOUND_CLAP);
             s.playEffects("mialaugh");
             s.addNew("duz", "mialaugh");
         });
         c.endAt(9, [](S& s) {
             s.playEffects("sobbing");
             s.addNew("pemmy", "pemmyfallsob");
         });
     }},
    {"PemmyGotoBathroom_Step3", [](Clip& c) { c.endAt(6, [](S& s) { s.morning().afterPemmyGotoBathroom(); }); }},
    {"PemmyHiDuz_Step3",
     [](Clip& c) {
         c.endAt(20, [](S& s) {
             s.addNew("duz", "miahipemmy");
             s.addNew("pemmy", "pemmylookmia");
         });
     }},
    {"PemmyLaughBathrob_Step3", [](Clip& c) { c.loopAt(7, [](S& s) { s.morning().afterPemmyLaughBathrob(); }); }},
    {"PemmyLookAtMe_Step3", [](Clip& c) { c.endAt(55, [](S& s) { s.morning().afterLookAtMe(); }); }},
    {"PemmyLookDoll_Step3",
     [](Clip& c) {
         c.cue(4, "surprised");
         c.endAt(19, [](S& s) { s.morning().afterDollSurprise(); });
     }},
    {"PemmyNormalDoll_Step3", dollPosture},
    {"PemmyTenseDoll_Step3", dollPosture},
    {"PemmySobbingDoll_Step3", dollPosture},
    {"PemmyOk_Step3",
     [](Clip& c) {
         // Says OK twice; the count starts at 0 in every scene object.
         c.atFrame(9, [&c] {
             auto* s = c.scene();
             if (!s) return;
             if (++s->counts.loopCntH < 2) {
                 c.gotoAndPlay(2);
                 return;
             }
             c.stop();
             s->counts.loopCntH = 0;
             s->demands().show(Bubble::Other, "h_emptytray");
             s->addNew("pemmy", "pemmynormalbed");
         });
     }},
    {"PemmyRubEye_Step3", [](Clip& c) { c.loopAt(7, [](S& s) { s.morning().afterEyeRub(); }, false, true); }},
    {"PemmyShakeDoll_Step3", [](Clip& c) { c.loopAt(11, [](S& s) { s.morning().afterShakeDoll(); }); }},
    {"PemmyShakeHeadBed_Step3",
     [](Clip& c) {
         c.cue(4, "okmom");
         c.silence(31, SC::SOUND_OKMOM);
         c.endAt(33, [](S& s) { s.morning().afterPemmyShakeHead(); });
     }},
    {"PemmySleepNo_Step3",
     [](Clip& c) {
         c.endAt(17, [](S& s) {
             s.playEffects("sleep");
             s.playEffects("momlaugh");
             for (const char* n : {"bed", "blanket"})
                 if (auto p = s.part(n)) p->visible = true;
             frameOf(s, "blanket", 1);
             s.addNew("pemmy", "pemmysleep");
             s.addNew("mom", "momsleeplaugh");
         });
     }},
    {"PemmyTakeRound3_Step3", [](Clip& c) { c.loopAt(12, [](S& s) { s.morning().afterStartDance(); }); }},
    {"PemmyWakeup_Step3",
     [](Clip& c) {
         c.cue(6, "yawn");
         c.endAt(16, [](S& s) {
             s.stopSound(SC::SOUND_YAWN);
             s.addNew("mom", "momgetready");
             s.addNew("pemmy", "pemmylookmombed");
         });
     }},
    // second half
    {"PemmyApplyMakeup_Step3",
     [](Clip& c) {
         c.cue(13, "brush");
         c.silence(24, SC::SOUND_BRUSH);
         c.cue(26, "brush");
         c.silence(39, SC::SOUND_BRUSH);
         c.endAt(41, [](S& s) { s.looks().afterPemmyMakeup(); });
     }},
    {"PemmyCatchCat_Step3",
     [](Clip& c) {
         c.on(4, [](S& s) { s.addNew("cat", "catjump1"); });
         c.cue(7, "tense");
         c.endAt(13, [](S& s) {
             if (auto h = s.part("pemmy6")) h->scaleX = -h->scaleX;
             s.addNew("pemmy", "pemmylookdog");
         });
     }},
    {"PemmyCatShock_Step3", [](Clip& c) { c.loopAt(11, [](S& s) { s.shoeHunt().afterCatShock(); }, false, true); }},
    {"PemmyChangePos_Step3", [](Clip& c) { c.endAt(4, [](S& s) { s.looks().afterPemmyChangePos(); }); }},
    {"PemmyClapBlue_Step3", [](Clip& c) { c.loopAt(5, [](S& s) { s.looks().afterPemmyClapForDuz(); }); }},
    {"PemmyCombHair_Step3",
     [](Clip& c) {
         for (int f : {5, 11, 23, 31, 37, 41}) c.silence(f, SC::SOUND_COMB);
         for (int f : {7, 14, 27, 33}) c.cue(f, "comb");
         c.cue(38, "sparkle");
         c.endAt(44, [](S& s) { s.looks().afterPemmyComb(); });
     }},
    {"PemmyDidUFindIt_Step3",
     [](Clip& c) {
         talkingPemmy(c, 45, [](S& s) {
             s.playEffects("sobbing");
             s.playEffects("miano");
             s.addNew("duz", "miano");
             s.addNew("pemmy", "pemmysobbingblue");
         });
     }},
    {"PemmyDogJump_Step3",
     [](Clip& c) {
         c.cue(3, "oops");
         c.cue(5, "jump");
         c.endAt(25, [](S& s) { s.shoeHunt().afterDogGo(); });
     }},
    {"PemmyDropCloth1_Step3",
     [](Clip& c) {
         c.on(5, [](S& s) { frameOf(s, "cupboard.incloth", 2); });
         c.on(13, [](S& s) { frameOf(s, "cloth1", 1); });
         c.endAt(15, [](S& s) { s.addNew("pemmy", "pemmydropcloth2"); });
     }},
    {"PemmyDropCloth2_Step3",
     [](Clip& c) {
         c.on(5, [](S& s) { frameOf(s, "cupboard.incloth", 3); });
         c.on(13, [](S& s) { frameOf(s, "cloth2", 1); });
         c.endAt(15, [](S& s) { s.shoeHunt().afterCupboardSearch(); });
     }},
    {"PemmyLaughBlue_Step3", [](Clip& c) { c.loopAt(7, nullptr); }},
    {"PemmyLetsFind_Step3", [](Clip& c) { talkingPemmy(c, 45, [](S& s) { s.shoeHunt().afterOpenShoeBox(); }); }},
    {"PemmyLookShoeBox_Step3",
     [](Clip& c) {
         c.endAt(30, [](S& s) {
             s.demands().show(Bubble::Pemmy, "h_shoebox");
             s.addNew("pemmy", "pemmynormalblue");
         });
     }},
    {"PemmyNotFindBellis_Step3",
     [](Clip& c) {
         talkingPemmy(c, 68, [](S& s) {
             s.addNew("mom", "momdontworry");
             s.addNew("pemmy", "pemmytenseblue");
         });
     }},
    {"PemmyOkBlue_Step3",
     [](Clip& c) {
         c.endAt(22, [](S& s) {
             s.demands().show(Bubble::Other, "h_gooutshoe");
             s.addNew("pemmy", "pemmynormalblue");
         });
     }},
    {"PemmyOpenShoeBox_Step3",
     [](Clip& c) {
         c.endAt(14, [](S& s) {
             s.playEffects("shock");
             s.addNew("pemmy", "pemmyshoeboxshocked");
         });
     }},
    {"PemmyPamperDog_Step3", [](Clip& c) { c.loopAt(8, [](S& s) { s.shoeHunt().afterPamperDog(); }, false, true); }},
    {"PemmyShoeBoxShocked_Step3",
     [](Clip& c) {
         c.endAt(13, [](S& s) {
             s.addNew("duz", "miatensepink");
             s.addNew("pemmy", "pemmywhereismyshoe");
         });
     }},
    {"PemmyShoeShock_Step3", [](Clip& c) { c.loopAt(11, [](S& s) { s.shoeHunt().afterShoeShock(); }, false, true); }},
    {"PemmyShoeSurprise_Step3", [](Clip& c) { c.endAt(11, [](S& s) { s.shoeHunt().afterPemmyShoeSurprised(); }); }},
    {"PemmyThanksDad_Step3",
     [](Clip& c) {
         c.cue(4, "thanks");
         c.endAt(45, [](S& s) { s.shoeHunt().afterPemmyThanksDad(); });
     }},
    {"PemmyThanksUser_Step3",
     [](Clip& c) {
         c.talk(3, "playA4", 37, 2, &ScriptCounts::loopCntH);
         c.cue(4, "thanks");
         c.endAt(40, [](S& s) { s.shoeHunt().afterPemmyThanks(); });
     }},
    {"PemmyTryCatchCat_Step3", [](Clip& c) { c.endAt(5, [](S& s) { s.shoeHunt().afterPemmyReachCat(); }); }},
    {"PemmyWearEarring_Step3", [](Clip& c) { c.loopAt(7, [](S& s) { s.looks().afterPemmyWearEarring(); }); }},
    {"PemmyWhereIsMyShoe_Step3", [](Clip& c) { talkingPemmy(c, 60, [](S& s) { s.addNew("pemmy", "pemmyletsfind"); }); }},
};

// ---- Duz --------------------------------------------------------------------------------------------

const Script duzClips[] = {
    {"DuzApplyMakeup_Step3",
     [](Clip& c) {
         c.silence(9, SC::SOUND_BRUSH);
         c.cue(11, "brush");
         c.silence(19, SC::SOUND_BRUSH);
         c.endAt(23, [](S& s) { s.looks().afterDuzMakeup(); });
     }},
    {"DuzCatchCat_Step3",
     [](Clip& c) {
         c.silence(3, SC::SOUND_APPEAR);
         c.on(7, [](S& s) { s.addNew("cat", "catjump2"); });
         c.endAt(14, [](S& s) { s.addNew("duz", "mianormalpink"); });
     }},
    {"DuzCombHair_Step3",
     [](Clip& c) {
         for (int f : {5, 11, 17, 33}) c.silence(f, SC::SOUND_COMB);
         for (int f : {7, 13, 19, 27}) c.cue(f, "comb");
         c.cue(31, "sparkle");
         c.endAt(38, [](S& s) { s.looks().afterDuzComb(); });
     }},
    {"DuzCome3_Step3",
     [](Clip& c) {
         c.cue(2, "appear");
         c.endAt(8, [](S& s) { s.addNew("duz", "miahiaunty"); });
     }},
    {"DuzDollLaugh_Step3",
     [](Clip& c) {
         for (int f : {1, 4}) c.on(f, [](S& s) { s.dollDressup().setDollVisiblility(); });
         c.loopAt(7, [](S& s) { s.dollDressup().setDollVisiblility(); });
     }},
    {"DuzDollWow_Step3",
     [](Clip& c) {
         c.cue(4, "miawow");
         c.endAt(12, [](S& s) { s.morning().duzSaidWowDoll(); });
     }},
    {"DuzDrinkMilk_Step3", [](Clip& c) { c.loopAt(13, nullptr); }},
    {"DuzHelpPemmy_Step3", [](Clip& c) { c.endAt(14, [](S& s) { s.morning().afterDuzHelpPemmy(); }); }},
    {"DuzHiAunty_Step3",
     [](Clip& c) {
         c.cue(4, "miahello");
         c.endAt(31, [](S& s) {
             s.addNew("mom", "momhimia");
             s.addNew("duz", "mianormalbag");
         });
     }},
    {"DuzHiPemmy_Step3",
     [](Clip& c) {
         c.cue(4, "miahello");
         c.endAt(17, [](S& s) { s.morning().afterDuzHi(); });
     }},
    {"DuzLaugh_Step3", [](Clip& c) { c.loopAt(7, [](S& s) { s.morning().afterDuzLaugh(); }); }},
    {"DuzLetsDressupDoll_Step3",
     [](Clip& c) {
         c.endAt(45, [](S& s) {
             s.stopSound(SC::SOUND_SOB);
             s.playEffects("laugh");
             s.playEffects("mialaugh");
             s.addNew("pemmy", "pemmylaughbathrob");
             s.addNew("duz", "mialaugh");
         });
     }},
    {"DuzNo_Step3", [](Clip& c) { c.loopAt(7, [](S& s) { s.shoeHunt().afterDuzNo(); }, false, true); }},
    {"DuzOkPink_Step3", [](Clip& c) { c.endAt(27, [](S& s) { s.addNew("duz", "mianormalpink"); }); }},
    {"DuzOk_Step3",
     [](Clip& c) {
         c.cue(4, "miaok");
         c.endAt(20, [](S& s) { s.addNew("duz", "mianormalbed"); });
     }},
    {"DuzSorryPemmy_Step3",
     [](Clip& c) {
         c.cue(3, "sorry");
         c.endAt(15, [](S& s) { s.morning().afterDuzSorry(); });
     }},
    {"DuzTakeDoll_Step3",
     [](Clip& c) {
         c.on(7, [](S& s) { s.dollDressup().setDollVisiblility(); });
         c.endAt(11, [](S& s) { s.morning().pemmyGaveDollToDuz(); });
     }},
    {"DuzWearEarring_Step3", [](Clip& c) { c.loopAt(7, [](S& s) { s.looks().afterDuzEarring(); }); }},
    {"DuzWow_Step3",
     [](Clip& c) {
         c.cue(3, "miawow");
         c.endAt(9, [](S& s) {
             s.playEffects("appear");
             s.addNew("dad", "dadcome");
             s.addNew("duz", "mianormalpink");
         });
     }},
};

// ---- Mom ------------------------------------------------------------------------------------------

const Script momClips[] = {
    {"MomCanYouHelp_Step3",
     [](Clip& c) {
         c.talk(3, "playA7", 47, 3, &ScriptCounts::loopCntM);
         c.endAt(50, [](S& s) {
             s.playEffects("miaok");
             s.playEffects("pemmyok");
             s.addNew("pemmy", "pemmyokblue");
             s.addNew("duz", "miaokpink");
             s.addNew("mom", "momnormalshoe");
         });
     }},
    {"MomComeNoShoe_Step3",
     [](Clip& c) {
         c.cue(11, "appear");
         c.endAt(18, [](S& s) { s.shoeHunt().afterMomCome2(); });
     }},
    {"MomComeShoe_Step3", [](Clip& c) { c.endAt(5, [](S& s) { s.shoeHunt().afterMomCome3(); }); }},
    {"MomDailyChores_Step3",
     [](Clip& c) {
         c.endAt(41, [](S& s) {
             s.playEffects("pemmyok");
             s.addNew("pemmy", "pemmyok");
             s.addNew("duz", "miaok");
             s.addNew("mom", "momsitnormal");
         });
     }},
    {"MomDontWorry_Step3",
     [](Clip& c) {
         c.talk(3, "playA2", 37, 3, &ScriptCounts::loopCntM);
         c.endAt(40, [](S& s) { s.shoeHunt().afterMomDontWorry(); });
     }},
    {"MomGetReady_Step3",
     [](Clip& c) {
         c.talk(3, "playA1", 39, 2, &ScriptCounts::loopCntM);
         c.endAt(42, [](S& s) {
             s.addNew("pemmy", "pemmyshakeheadbed");
             s.addNew("mom", "momlooksleeppemmy");
         });
     }},
    {"MomGoNoShoe_Step3", [](Clip& c) { c.endAt(6, [](S& s) { s.shoeHunt().afterMomGo2(); }); }},
    {"MomGoShoe_Step3", [](Clip& c) { c.endAt(6, [](S& s) { s.shoeHunt().afterMomGoShoe(); }); }},
    {"MomGoout_Step3", [](Clip& c) { c.endAt(8, [](S& s) { s.morning().afterMomGo(); }); }},
    {"MomHiDuz_Step3",
     [](Clip& c) {
         c.cue(4, "momhi");
         c.endAt(35, [](S& s) { s.morning().afterMomHi(); });
     }},
    {"MomIFoundBellis_Step3",
     [](Clip& c) {
         c.endAt(65, [](S& s) {
             s.playEffects("shock");
             s.addNew("pemmy", "pemmyshoeshock");
             s.addNew("mom", "momnormalshoe");
         });
     }},
    {"MomPhoneTalkShop_Step3", [](Clip& c) { c.endAt(11, [](S& s) { s.shoeShop().afterMomPhoneTalk(); }); }},
    {"MomRemoveBlanket_Step3", [](Clip& c) { c.endAt(7, [](S& s) { s.addNew("mom", "momwakeuppemmy"); }); }},
    {"MomRubHand_Step3", [](Clip& c) { c.callAt(19, [](S& s) { s.morning().afterMomHandRub(); }); }},
    {"MomSleepLaugh_Step3", [](Clip& c) { c.loopAt(11, [](S& s) { s.morning().afterMomLaugh(); }); }},
    {"MomTakeOutPhone_Step3",
     [](Clip& c) {
         c.cue(13, "mobilekey");
         c.endAt(20, [](S& s) { s.addNew("mom", "momphonetalkshoe"); });
     }},
    {"MomWakeupPemmy_Step3",
     [](Clip& c) {
         c.atFrame(39, [&c] { c.gotoAndPlay("playA"); });
         c.endAt(76, [](S& s) {
             s.stopSound(SC::SOUND_SLEEP);
             s.playEffects("sleepexp");
             s.addNew("mom", "pemmysleepno");
         });
     }},
    {"MomWeOrderNew_Step3", [](Clip& c) { c.endAt(63, [](S& s) { s.shoeHunt().afterMomDontWorry1(); }); }},
    {"MomWhatHappened_Step3",
     [](Clip& c) {
         c.talk(3, "playA3", 37, 2, &ScriptCounts::loopCntM);
         c.endAt(40, [](S& s) {
             s.stopSound(SC::SOUND_SOB);
             s.addNew("pemmy", "pemmynotfindbellis");
             s.addNew("mom", "momnormal");
         });
     }},
};

// ---- the cat, the dog and Dad ------------------------------------------------------------------------

const Script animalClips[] = {
    {"CatJumpChair_Step3", [](Clip& c) { c.endAt(14, [](S& s) { s.shoeHunt().afterCatJumpFromChair(); }); }},
    {"CatScratchDoll_Step3", [](Clip& c) { c.loopAt(8, [](S& s) { s.shoeHunt().afterScratch(); }, true); }},
    {"CatPickDoll_Step3",
     [](Clip& c) {
         c.on(4, [](S& s) {
             if (auto d = s.part("falldoll1")) d->gotoAndStop("blank");
         });
         c.endAt(6, [](S& s) { s.addNew("cat", "catdollnormal"); });
     }},
    {"CatJump1_Step3",
     [](Clip& c) {
         c.cue(4, "jump");
         c.silence(15, SC::SOUND_JUMP);
         c.endAt(15, [](S& s) { s.shoeHunt().afterCatJump1(); });
     }},
    {"CatJump2_Step3",
     [](Clip& c) {
         c.cue(4, "jump");
         c.silence(9, SC::SOUND_JUMP);
         c.on(11, [](S& s) {
             s.playEffects("jump");
             s.addNew("dog", "dogsleepup");
         });
         c.silence(19, SC::SOUND_JUMP);
         c.endAt(19, [](S& s) { s.shoeHunt().afterCatJump2(); });
     }},
    {"DogSleepUp_Step3",
     [](Clip& c) {
         c.endAt(5, [](S& s) {
             s.playEffects("dogbark");
             s.addNew("dog", "dogbark");
         });
     }},
    {"DogBark_Step3",
     [](Clip& c) {
         c.cue(5, "dogbark");
         c.loopAt(11, [](S& s) { s.shoeHunt().afterDogBark(); });
     }},
    {"CatDropDoll_Step3",
     [](Clip& c) {
         c.endAt(6, [](S& s) {
             frameOf(s, "falldoll2", 1);
             s.addNew("cat", "catrunout");
         });
     }},
    {"CatRunOut_Step3",
     [](Clip& c) {
         c.cue(4, "jump");
         c.silence(14, SC::SOUND_JUMP);
         c.cue(15, "jump");
         c.silence(20, SC::SOUND_JUMP);
         c.callAt(20, [](S& s) { s.shoeHunt().afterCatRunOut(); });
     }},
    {"DogPickDoll_Step3",
     [](Clip& c) {
         c.on(4, [](S& s) {
             if (auto d = s.part("falldoll2")) d->gotoAndStop("blank");
         });
         c.endAt(7, [](S& s) { s.shoeHunt().afterDogPickDoll(); });
     }},
    {"DadCome_Step3", [](Clip& c) { c.endAt(9, [](S& s) { s.shoeHunt().afterDadCome(); }); }},
    {"DadShoeDiag_Step3",
     [](Clip& c) {
         c.endAt(50, [](S& s) {
             if (auto& m = s.looks().mirror()) m->gotoAndStop(1);
             s.playEffects("surprised");
             s.addNew("pemmy", "pemmyshoesurprise");
             s.addNew("dad", "dadlookpemmy");
         });
     }},
};

// ---- the level's art: clips whose scripts are not a character's act -------------------------------------

class ArtClip : public rt::MovieClip {
public:
    using Binder = void (*)(ArtClip&);
    ArtClip(std::string symbolName, Binder bind) : rt::MovieClip(std::move(symbolName)) { bind(*this); }
    // The level-7 scene `levels` up the tree (1: the parent), or null.
    S* sceneAbove(int levels) const {
        const rt::DisplayObject* at = this;
        for (int i = 0; i < levels && at; ++i) at = at->parent();
        return at ? dynamic_cast<S*>(const_cast<rt::DisplayObject*>(at)) : nullptr;
    }
};

// Stops on the frame and answers a tap as one object.
void whole(ArtClip& c, int frame) {
    c.addFrameScript(frame, [&c] {
        c.stop();
        c.mouseChildren = false;
    });
}

struct ArtScript {
    const char* className;
    ArtClip::Binder bind;
};

const ArtScript artClips[] = {
    {"BathroomIcon_Step3",
     [](ArtClip& c) {
         c.addFrameScript(1, [&c] { c.stop(); });
         c.addFrameScript(9, [&c] {
             c.stop();
             if (auto* s = c.sceneAbove(1)) s->morning().afterBathroomIcon();
         });
     }},
    {"baby_facecopy2_336",
     [](ArtClip& c) {
         c.addFrameScript(1, [&c] {
             c.stop();
             if (auto* s = c.sceneAbove(3); s && s->looks().pemmyEarrings()) c.gotoAndStop(2);
         });
     }},
    {"bag01copy_429",
     [](ArtClip& c) {
         whole(c, 1);
         c.addFrameScript(2, [&c] {
             c.stop();
             c.mouseEnabled = false;
             c.mouseChildren = false;
         });
     }},
    {"cupboard_589", [](ArtClip& c) { whole(c, 1); }},
    {"dollcopy2_143", [](ArtClip& c) { whole(c, 1); }},
    {"dollfalldown_633",
     [](ArtClip& c) {
         c.addFrameScript(21, [&c] {
             c.stop();
             auto* s = c.sceneAbove(2);
             if (!s) return;
             s->playEffects("dollfall");
             if (auto d = s->part("falldoll1")) d->gotoAndStop(1);
             if (auto* doll = dynamic_cast<rt::MovieClip*>(c.parent())) doll->gotoAndStop("blank");
         });
     }},
    {"milktray_618",
     [](ArtClip& c) {
         for (int f : {1, 2, 4}) whole(c, f);
         c.addFrameScript(3, [&c] {
             c.stop();
             c.mouseChildren = true;
         });
     }},
    {"socks21_225",
     [](ArtClip& c) {
         for (int f : {1, 2}) whole(c, f);
     }},
    {"StarMc_Step3",
     [](ArtClip& c) {
         // The burst lies over its item and must not take the item's taps.
         c.addFrameScript(1, [&c] {
             c.stop();
             c.mouseEnabled = false;
             c.mouseChildren = false;
         });
         c.addFrameScript(16, [&c] {
             c.stop();
             if (auto& sc = Step3::soundController) sc->stopSound(SC::SOUND_SPARKLE);
         });
     }},
};

// Doll pieces and drag images that answer a tap as one object.
constexpr const char* wholeClips[] = {"DollBagRed_Step3",         "DollDressBlue_Step3",       "DragComb_Step3",
                                      "DragDollShoeBlue_Step3",   "DragDollShoeGreen_Step3",   "DragDollShoePink_Step3",
                                      "DragDollShoePurple_Step3", "DragDollShoeRed_Step3",     "DragEarring_Step3",
                                      "DragPemmyBow_Step3",       "DragMakeupbox_Step3",       "DragDuzEarring_Step3",
                                      "DragDuzHairband_Step3"};

} // namespace

void defineStep3Clips(rt::ClassRegistry& registry) {
    defineStoryClips(registry, pemmyClips);
    defineStoryClips(registry, duzClips);
    defineStoryClips(registry, momClips);
    defineStoryClips(registry, animalClips);
    for (const auto& entry : artClips) {
        std::string name = entry.className;
        auto bind = entry.bind;
        registry.define(name, [name, bind] { return std::static_pointer_cast<rt::DisplayObject>(rt::make<ArtClip>(name, bind)); });
    }
    for (const char* n : wholeClips) {
        std::string name = n;
        registry.define(name, [name] {
            return std::static_pointer_cast<rt::DisplayObject>(rt::make<ArtClip>(name, [](ArtClip& c) { whole(c, 1); }));
        });
    }
}
