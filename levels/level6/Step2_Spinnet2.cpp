#include "levels/level6/Step2_Spinnet2.hpp"

#include "levels/level6/SoundController_Step2.hpp"
#include "levels/level6/Step2.hpp"
#include "runtime/Runtime.hpp"
#include "shell/SWCClass.hpp"

namespace {

using SC = SoundController_Step2;

// Frames a waiting character holds a posture before the next mood step.
constexpr int MOOD_FRAMES = 60;
// Frames of Pemmy's end laugh before the level-up screen.
constexpr int END_FRAMES = 40;

SceneConfig levelConfig() {
    SceneConfig c;
    c.frameSteps = {FrameStep::LevelEnd, FrameStep::Ladders, FrameStep::LoopStops, FrameStep::CarriedSounds,
                    FrameStep::BubbleDelays, FrameStep::FirstDemand};
    c.firstDemandCount = 6;
    c.hintClass = "HintStep2";
    c.otherHintClass = "OtherHint2_Step2";
    c.grandpaHintClass = "GrandpaHint_Step2";
    c.moods.byLabel = true;
    c.moods.stopsInStep = false;
    c.busyGate = BusyGate::WithFlight;
    c.startsBusy = true;
    c.miss.sourceReturn = SourceReturn::FrameOneUnlessPhone;
    c.objectVideo = true;
    c.pointerNoOps = false;
    c.end.setsIsLevelUp = true;
    c.end.levelEndFrames = END_FRAMES;
    c.end.levelEndStops = {SC::SOUND_LAUGH};
    c.objectArray = {"musicIcon2", "dress",           "dropgranny2", "droppemmy2", "hitphoto",  "dropgranny3",
                     "droppemmy1", "hitButterflyOut", "dropGrandpa", "dropDress",  "droppemmy4"};
    c.objectArray1 = {"dropGrandparents", "pickDress", "hitJuice", "granny4"};
    c.soundKeys = SC::soundKeys();
    c.soundKeys.insert({"goout", -1}); // cued as the grandparents reach the door: silent
    return c;
}

constexpr StoryScene::PreparedClip preparedClips[] = {
    // Pemmy
    {"pemmynormalfront", "PemmyFrontNormal_Step2"},
    {"pemmywatchfront", "PemmyFrontWatch_Step2"},
    {"pemmytensefront", "PemmyFrontTense_Step2"},
    {"pemmysobbingfront", "PemmyFrontSobbing_Step2"},
    {"pemmynormal", "PemmyNormal_Step2"},
    {"pemmywatch", "PemmyWatch_Step2"},
    {"pemmytense", "PemmyTense_Step2"},
    {"pemmysobbing", "PemmySobbing_Step2"},
    {"pemmysleepnormal", "PemmySleepNormal_Step2"},
    {"pemmysleepwatch", "PemmySleepWatch_Step2"},
    {"pemmysleeptense", "PemmySleepTense_Step2"},
    {"pemmysleepsob", "PemmySleepSob_Step2"},
    {"pemmyNormalJuice", "PemmyNormalJuice_Step2"},
    {"pemmyTenseJuice", "PemmyTenseJuice_Step2"},
    {"pemmySobbingJuice", "PemmySobbingJuice_Step2"},
    {"pemmyFrontNormalWithProps", "PemmyFrontNormalWithProps_Step2"},
    {"pemmyFrontTenseWithProps", "PemmyFrontTenseWithProps_Step2"},
    {"pemmyFrontSobbingWithProps", "PemmyFrontSobbingWithProps_Step2"},
    {"pemmythink", "PemmyThink2_Step2"},
    {"pemmyPractiseWithProps", "PemmyPractiseWithProps_Step2"},
    {"pemmylookgranny22", "PemmyLookGranny22_Step2"},
    {"pemmyLookAtGranny2", "PemmyLookAtGranny2_Step2"},
    {"pemmyYesGranny", "PemmyYesGranny_Step2"},
    {"pemmylookphoto", "PemmyLookPhoto2_Step2"},
    {"pemmythinkphoto", "PemmyThinkPhoto_Step2"},
    {"pemmygrannyisthatyou", "PemmyGrannyIsThatYou_Step2"},
    {"pemmylookgrannydance", "PemmyLookMom_Step2"},
    {"pemmyohreally", "PemmyOhReally_Step2"},
    {"pemmyhurray", "PemmyHurray2_Step2"},
    {"pemmysurprised", "PemmySurprised_Step2"},
    {"pemmyclap", "PemmyClap_Step2"},
    {"pemmyThinkJuice", "PemmyThinkJuice_Step2"},
    {"pemmyOkGranny", "PemmyOkGranny_Step2"},
    {"pemmytrydancestep", "PemmyTryDanceStep_Step2"},
    {"pemmyFalling", "PemmyFalling_Step2"},
    {"pemmySobbingFall", "PemmySobbingFall_Step2"},
    {"pemmySobbingLookAtGrany", "PemmySobbingLookAtGrany_Step2"},
    {"pemmydanceagain", "PemmyDanceAgain_Step2"},
    {"pemmylookgranny", "PemmyLookGranny2_Step2"},
    {"pemmyFrontLookButterfly", "PemmyFrontLookButterfly_Step2"},
    {"pemmyThinkButterfly", "PemmyThinkButterfly_Step2"},
    {"pemmyLookComingButterFly", "PemmyLookComingButterFly_Step2"},
    {"pemmybutterflylaugh", "PemmyButterflyLaugh_Step2"},
    {"pemmyThinkToCatchButterfly", "PemmyThinkToCatchButterfly_Step2"},
    {"pemmyCatchButterfly", "PemmyCatchButterfly_Step2"},
    {"pemmyLookAtGrannyWithButterfly", "PemmyLookAtGrannyWithButterfly_Step2"},
    {"pemmyOkWithButterfly", "PemmyOkWithButterfly_Step2"},
    {"pemmyNormalButterfly", "PemmyNormalButterfly_Step2"},
    {"pemmyLookGoingButterFly", "PemmyLookGoingButterFly_Step2"},
    {"pemmyyawn", "PemmyYawn_Step2"},
    {"pemmyshiver", "PemmyShiver_Step2"},
    {"pemmyThinkingChutki", "PemmyThinkingChutki_Step2"},
    {"pemmylookgrandpa", "PemmyLookGrandpa_Step2"},
    {"pemmysleepwow", "PemmySleepWow_Step2"},
    {"pemmyrub", "PemmyRub_Step2"},
    {"pemmysleep", "PemmySleep_Step2"},
    {"pemmyendlaugh", "PemmyEndLaugh_Step2"},
    // Granny
    {"grannycome", "GrannyCome2_Step2"},
    {"grannynormalphotostand", "GrannyNormalPhotoStand_Step2"},
    {"grannytensephotostand", "GrannyTensePhotoStand_Step2"},
    {"grannynormalphotosit", "GrannyNormalPhotoSit_Step2"},
    {"areuready", "GrannyAreUReady2_Step2"},
    {"guesswho", "GrannyGuessWho_Step2"},
    {"grannynormalsit", "GrannySitLookPemmy_Step2"},
    {"grannyTenseSit", "GrannyTenseSit_Step2"},
    {"grannyyesdear", "GrannyYesDear_Step2"},
    {"grannyillteach", "GrannyIllTeach_Step2"},
    {"grannynormal", "GrannyNormal_Step2"},
    {"grannytense", "GrannyTense_Step2"},
    {"grannyshowdancestep", "GrannyShowDanceStep_Step2"},
    {"grannytired", "GrannyTired_Step2"},
    {"grannydrinkjuice", "GrannyDrinkJuice_Step2"},
    {"grannyjuicethanks", "GrannyJuiceThanks_Step2"},
    {"grannyyoutrynow", "GrannyYouTryNow_Step2"},
    {"granyTryAgain", "GranyTryAgain_Step2"},
    {"grannyclap", "GrannyClap_Step2"},
    {"granyNo", "GrannyNo_Step2"},
    {"granyNoPemmy", "GranyNoPemmy_Step2"},
    {"grannyjingle", "GrannyJingle_Step2"},
    {"grannyshiver", "GrannyShiver_Step2"},
    {"grannycaringchild", "GrannyCaringChild_Step2"},
    {"grannynormalsitblanket", "GrannyNormalSitBlanket_Step2"},
    {"grannytensesitblanket", "GrannyTenseSitBlanket_Step2"},
    {"grannyRub", "GrannyRub_Step2"},
    // Grandpa
    {"grandpacome", "GrandpaCome_Step2"},
    {"grandpadressnormal", "GrandpaDressNormal_Step2"},
    {"grandpadresstense", "GrandpaDressTense_Step2"},
    {"grandpaballerinadress", "GrandpaBallerinaDress_Step2"},
    {"grandpaLookAtPemmy", "GrandpaLookAtPemmy_Step2"},
    {"grandpanormal", "GrandpaNormal_Step2"},
    {"grandpatense", "GrandpaTense_Step2"},
    {"grandparentsGoOut", "GrandparentsGoOut_Step2"},
    // the cat
    {"catNormal", "CatNormal_Step2"},
    {"catGoNearPemmy", "CatGoNearPemmy_Step2"},
    {"catDance", "CatDance_Step2"},
    {"catGoBack", "CatGoBack_Step2"},
    {"catSleepy", "CatSleepy_Step2"},
    {"catSleep", "CatSleep_Step2"},
    {"catWakeup", "CatWakeup_Step2"},
    {"catscratchbox", "CatScratchBox_Step2"},
    {"catOpeningBox", "CatOpeningBox_Step2"},
    {"catnormal1", "CatNormal1_Step2"},
    {"catPickDoll", "CatPickDoll_Step2"},
    {"catGoOut", "CatGoOut_Step2"},
    // the butterfly
    {"butterflyComeToBed", "ButterflyComeToBed_Step2"},
    {"butterflycome", "ButterflyCome_Step2"},
    {"butterflysit", "ButterflySit_Step2"},
    {"butterflygotopemmy", "ButterflyGotoPemmy_Step2"},
    {"butterflygoout", "ButterflyGoout_Step2"},
};

constexpr StoryScene::PreparedClip dragImages[] = {
    {"dragprops", "DragProps_Step2"},
    {"dragphoto", "DragPhoto_Step2"},
    {"dragjuice", "DragJuice_Step2"},
    {"dragdress", "DragDress_Step2"},
    {"draggrannyblanket", "DragGrannyBlanket_Step2"},
};

// The characters' holders: they answer taps under their own names.
constexpr const char* holders[] = {"pemmy1",  "pemmy2",  "pemmy3",   "pemmy4",   "granny1", "granny2",
                                   "granny3", "granny4", "grandpa1", "grandpa2", "cat1",    "butterfly"};

} // namespace

Step2_Spinnet2::Step2_Spinnet2() : StoryScene("Step2_Spinnet2", Step2::statics, levelConfig()) {
    // Each bubble speaks for one: Pemmy, Granny, Grandpa.
    demands().setWaiter([](Bubble which, bool) -> std::string {
        return which == Bubble::Pemmy ? "H" : which == Bubble::Other ? "G" : "D";
    });
}

// ---- structure -------------------------------------------------------------------------------------

void Step2_Spinnet2::prepareClips() {
    prepareAll(preparedClips, dragImages);
    juiceScreen = makeClip("JuiceScreen_Step2", "juiceScreen");
    blackPatch = makeClip("BlackPatch_Step2", "blackPatch");
    bedtime_.prepareClips();

    // Each waiting character's wait counts while its demand is open.
    moods().addLadder("pemmy", MoodKind::Pemmy, waits().frames("H"), MOOD_FRAMES, [this] { return waits().isOpen("H"); });
    moods().addLadder("granny", MoodKind::GrownUp, waits().frames("G"), MOOD_FRAMES, [this] { return waits().isOpen("G"); });
    moods().addLadder("grandpa", MoodKind::GrownUp, waits().frames("D"), MOOD_FRAMES, [this] { return waits().isOpen("D"); });
    moods().addFamily("pemmy", {"pemmynormalfront", "pemmywatchfront", "pemmytensefront", "pemmysobbingfront"});
    moods().addFamily("pemmy", {"pemmynormal", "pemmywatch", "pemmytense", "pemmysobbing"});
    moods().addFamily("pemmy", {"pemmysleepnormal", "pemmysleepwatch", "pemmysleeptense", "pemmysleepsob"});
    moods().addFamily("pemmy", {"pemmyNormalJuice", "", "pemmyTenseJuice", "pemmySobbingJuice"});
    moods().addFamily("pemmy", {"pemmyFrontNormalWithProps", "", "pemmyFrontTenseWithProps", "pemmyFrontSobbingWithProps"});
    moods().addFamily("granny", {"grannynormal", "", "grannytense", ""});
    moods().addFamily("granny", {"grannynormalsit", "", "grannyTenseSit", ""});
    moods().addFamily("granny", {"grannynormalsitblanket", "", "grannytensesitblanket", ""});
    moods().addFamily("granny", {"grannynormalphotostand", "", "grannytensephotostand", ""});
    moods().addFamily("grandpa", {"grandpadressnormal", "", "grandpadresstense", ""});
    moods().addFamily("grandpa", {"grandpanormal", "", "grandpatense", ""});
}

void Step2_Spinnet2::setUpScene() {
    boxMC = part("boxMC");
    hand = part("hand");
    DGprops = part("DGprops");
    for (const char* name : holders)
        if (auto h = part(name)) h->mouseChildren = false;
    setHolder("pemmy", "pemmy1");
    addNew("pemmy", "pemmynormalfront");
    setHolder("katy", "cat1");
    addNew("katy", "catNormal");
    setHolder("granny", "granny1");
    setHolder("butterfly", "butterfly");
}

void Step2_Spinnet2::firstDemand() {
    demands().show(Bubble::Pemmy, "h_think");
    demands().place(560, 240);
    addNew("pemmy", "pemmythink");
}

void Step2_Spinnet2::afterAddNew(const std::string& who, const std::string&) {
    // Granny keeps her out-of-breath face in whatever she shows until she has had the juice.
    if (who != "granny" || !statics().isGrannySweating) return;
    auto& ch = character("granny");
    if (auto face = ch.shown ? ch.shown->child<rt::MovieClip>("face") : nullptr) face->gotoAndStop(2);
}

bool Step2_Spinnet2::finalClipShown() { return currentPemmy() == "pemmyendlaugh"; }

// ---- helpers -----------------------------------------------------------------------------------------

void Step2_Spinnet2::empty(const std::string& holderName) { empty(part(holderName)); }

void Step2_Spinnet2::empty(const std::shared_ptr<rt::MovieClip>& holder) {
    if (holder) holder->removeChildren();
}

int Step2_Spinnet2::handAt() const { return hand ? hand->currentFrame() : 0; }

bool Step2_Spinnet2::on(const std::string& target) {
    auto t = part(target);
    return t && carrying().proxyOverlaps(*t);
}

void Step2_Spinnet2::raiseWidgets() {
    for (const char* name : {"btnSetting", "Coins", "circleLogo"})
        if (auto w = getChildByName(name)) addChild(w);
}

// ---- bubbles and hand ----------------------------------------------------------------------------------

void Step2_Spinnet2::onDemandOpened(Bubble) { busy = false; }

int Step2_Spinnet2::handFrame() {
    const std::string carried = carrying().proxyName();
    const std::string pemmy = demands().label(Bubble::Pemmy);
    const std::string granny = demands().label(Bubble::Other);
    const std::string grandpa = demands().label(Bubble::Grandpa);
    if (carried == "Dgranny" && (granny == "h_wantchair" || granny == "h_wantchair1")) return 2;
    if (carried == "Dgranny" && granny == "h_wantfloor") return 4;
    if (carried == "Dbaby" && (pemmy == "h_wannaGranny" || pemmy == "h_pickMeUp")) return 3;
    if (carried == "Dbaby" && pemmy == "h_wantfloor") return 5;
    if (carried == "Dboth" && pemmy == "h_wantbed") return 6;
    if (carried == "Dgrandpa" && grandpa == "h_pickGrandpa") return 11;
    if (carried == "Dgrandparents" && grandpa == "h_wannaGo") return 13;
    if (!carried.empty()) return 0;
    if (pemmy == "h_blanket" && demands().atEnd(Bubble::Pemmy)) return 15;
    if (pemmy == "h_wannaGranny" && demands().atEnd(Bubble::Pemmy)) return 16;
    if (grandpa == "h_wannaGo" && demands().atEnd(Bubble::Grandpa)) return 17;
    if (granny == "h_clickPemmyAgain" && demands().atEnd(Bubble::Other)) return 18;
    return 0;
}

// ---- moods ------------------------------------------------------------------------------------------------

void Step2_Spinnet2::extraLoopStops() {
    if (currentDadi() != "grannytired") stopSound(SC::SOUND_GRANNYBREATH);
}

void Step2_Spinnet2::missStep() {
    if (demands().isOpen(Bubble::Pemmy)) moods().stepNow("pemmy", MoodKind::Pemmy);
    else if (waits().isOpen("G")) moods().stepNow("granny", MoodKind::GrownUp);
    else if (waits().isOpen("D")) moods().stepNow("grandpa", MoodKind::GrownUp);
}

// ---- taps ---------------------------------------------------------------------------------------------------

bool Step2_Spinnet2::ownButton(const std::string& name) {
    if (name != "BtnGetFree1") return false;
    pressJuiceButton();
    return true;
}

void Step2_Spinnet2::clickActivity(const std::string& name) {
    if (name == "hitmusicplayer" && demands().atEnd(Bubble::Pemmy, "h_musicplayer")) {
        demands().close(Bubble::Pemmy);
        if (auto* s = sound()) s->stopMusic();
        playEffects("dancemusic");
        if (auto icon = part("musicIcon2")) icon->gotoAndPlay(2);
        playEffects("cat");
        addNew("pemmy", "pemmyPractiseWithProps");
        addNew("katy", "catGoNearPemmy");
    } else if (name == "granny3" && demands().atEnd(Bubble::Other, "h_clickGranny")) {
        demands().meet(Bubble::Other);
        playEffects("spin");
        addNew("granny", "grannyshowdancestep");
    } else if (name == "pemmy3" && demands().atEnd(Bubble::Pemmy, "h_clickPemmy")) {
        openJuiceScreen();
    } else if (name == "btnNo" && juiceScreenShown()) {
        // A juice video on its way decides the answer.
        if (juiceVideoPending()) return;
        afterJuiceScreen();
        playSound(SC::SOUND_CLICK);
    } else if (name == "pemmy1" && demands().atEnd(Bubble::Other, "h_clickPemmyAgain")) {
        demands().meet(Bubble::Other);
        addNew("pemmy", "pemmydanceagain");
        addNew("granny", "grannynormalsit");
        addNew("butterfly", "butterflycome");
    } else if (!butterfly_.tap(name)) {
        bedtime_.tap(name);
    }
}

bool Step2_Spinnet2::pickUp(const std::string& name) {
    if (name == "granny1" && demands().atEnd(Bubble::Other, "h_wantchair")) {
        demands().takeUp(Bubble::Other);
        carry("Dgranny");
        if (carrying().proxy()) carrying().proxy()->gotoAndStop(1);
        empty("granny1");
        showFrame1("dropgranny2");
        return true;
    }
    if (name == "pemmy1" && demands().atEnd(Bubble::Pemmy, "h_wannaGranny")) {
        carry("Dbaby");
        empty("pemmy1");
        showFrame1("droppemmy2");
        demands().close(Bubble::Pemmy);
        return true;
    }
    if (name == "pemmy1" && demands().atEnd(Bubble::Pemmy, "h_pickMeUp")) {
        carry("Dbaby");
        empty("pemmy1");
        demands().close(Bubble::Pemmy);
        showFrame1("droppemmy2");
        return true;
    }
    if (name == "hitphoto" && demands().atEnd(Bubble::Pemmy, "h_photo")) {
        blank("hitphoto");
        carry("Dobject", "dragphoto");
        addNew("granny", "grannynormalsit");
        return true;
    }
    if (name == "granny2" && demands().atEnd(Bubble::Other, "h_wantfloor")) {
        demands().takeUp(Bubble::Other);
        carry("Dgranny");
        if (carrying().proxy()) carrying().proxy()->gotoAndStop(2);
        empty("granny2");
        showFrame1("dropgranny3");
        return true;
    }
    if (name == "hitJuice" && demands().atEnd(Bubble::Pemmy, "h_giveJuice")) {
        if (auto juice = part("hitJuice")) juice->mouseEnabled = false;
        carry("Dobject", "dragjuice");
        addNew("pemmy", "pemmynormal");
        return true;
    }
    if (name == "granny3" && demands().atEnd(Bubble::Other, "h_wantchair1")) {
        stopSound(SC::SOUND_GRANNYBREATH);
        demands().takeUp(Bubble::Other);
        carry("Dgranny");
        if (carrying().proxy()) {
            carrying().proxy()->gotoAndStop(2);
            if (statics().isGrannySweating)
                if (auto face = carrying().proxy()->child<rt::MovieClip>("face")) face->gotoAndStop(2);
        }
        empty("granny3");
        showFrame1("dropgranny2");
        addNew("pemmy", "pemmynormal");
        return true;
    }
    if (name == "pemmy2" && demands().atEnd(Bubble::Pemmy, "h_wantfloor")) {
        demands().takeUp(Bubble::Pemmy);
        carry("Dbaby");
        empty("pemmy2");
        showFrame1("droppemmy1");
        return true;
    }
    return bedtime_.pickUp(name);
}

bool Step2_Spinnet2::dropTests() {
    const std::string proxy = carrying().proxy()->name();
    const std::string pemmy = demands().label(Bubble::Pemmy);
    const std::string granny = demands().label(Bubble::Other);

    if (proxy == "Dobject") {
        if (carrying().imageName() == "dragprops" && demands().atEnd(Bubble::Pemmy, "h_props") && on("pemmy1")) {
            demands().close(Bubble::Pemmy);
            addNew("pemmy", "pemmyFrontNormalWithProps");
            removeDragObject();
            demands().ask(Bubble::Pemmy, "h_musicplayer");
            return true;
        }
        if (carrying().imageName() == "dragphoto" && demands().atEnd(Bubble::Pemmy, "h_photo") && on("pemmy2")) {
            demands().close(Bubble::Pemmy);
            addNew("pemmy", "pemmylookphoto");
            removeDragObject();
            return true;
        }
        if (carrying().imageName() == "dragjuice" && demands().atEnd(Bubble::Pemmy, "h_giveJuice") && on("granny3")) {
            counts.loopCntG = 0;
            demands().close(Bubble::Pemmy);
            playEffects("drink");
            addNew("granny", "grannydrinkjuice");
            addNew("pemmy", "pemmyLookAtGranny2");
            removeDragObject();
            return true;
        }
        return bedtime_.dropObject();
    }
    if (proxy == "Dgranny" && granny == "h_wantchair" && on("dropgranny2")) {
        blank("dropgranny2");
        demands().close(Bubble::Other);
        setHolder("granny", "granny2");
        addNew("granny", "grannynormalphotosit");
        counts.loopCntK = 0;
        if (auto* s = sound()) s->playMusic(SC::MUSIC_INGAME1);
        stopSound(SC::SOUND_DANCEMUSIC);
        showFrame1("musicIcon2");
        addNew("katy", "catSleepy");
        removeDragObject();
        return true;
    }
    if (proxy == "Dgranny" && granny == "h_wantfloor" && on("dropgranny3")) {
        blank("dropgranny3");
        demands().close(Bubble::Other);
        setHolder("granny", "granny3");
        demands().ask(Bubble::Other, "h_clickGranny");
        demands().place(260, 175);
        demands().mirror(Bubble::Pemmy);
        addNew("granny", "grannynormal");
        empty("pemmy2");
        setHolder("pemmy", "pemmy3");
        addNew("pemmy", "pemmylookgrannydance");
        removeDragObject();
        return true;
    }
    if (proxy == "Dgranny" && granny == "h_wantchair1" && on("dropgranny2")) {
        blank("dropgranny2");
        demands().close(Bubble::Other);
        setHolder("granny", "granny2");
        addNew("granny", "grannyyoutrynow");
        empty("pemmy3");
        setHolder("pemmy", "pemmy2");
        addNew("pemmy", "pemmylookgrannydance");
        removeDragObject();
        return true;
    }
    if (proxy == "Dbaby" && pemmy == "h_wannaGranny" && handAt() == 3 && on("droppemmy2")) {
        blank("droppemmy2");
        if (hand) hand->gotoAndStop(1);
        setHolder("pemmy", "pemmy2");
        addNew("pemmy", "pemmyLookAtGranny2");
        addNew("granny", "areuready");
        removeDragObject();
        return true;
    }
    if (proxy == "Dbaby" && pemmy == "h_wantfloor" && on("droppemmy1")) {
        blank("droppemmy1");
        demands().close(Bubble::Pemmy);
        setHolder("pemmy", "pemmy1");
        addNew("pemmy", "pemmytrydancestep");
        addNew("granny", "grannynormalsit");
        removeDragObject();
        return true;
    }
    if (proxy == "Dbaby" && pemmy == "h_pickMeUp" && on("droppemmy2")) {
        blank("droppemmy2");
        if (hand) hand->gotoAndStop(1);
        setHolder("pemmy", "pemmy2");
        butterfly_.pemmyAskForButterfly();
        removeDragObject();
        return true;
    }
    return bedtime_.drop(proxy);
}

// ---- juice screen, video unlock and coins --------------------------------------------------------------

bool Step2_Spinnet2::juiceScreenShown() const { return juiceScreen && juiceScreen->parent() == this; }

bool Step2_Spinnet2::juiceVideoPending() const {
    auto* record = gameData();
    return isYesClicked && record && record->isObjVideoAd;
}

void Step2_Spinnet2::openJuiceScreen() {
    busy = true;
    demands().close(Bubble::Pemmy);
    addNew("pemmy", "pemmynormal");
    playEffects("popup");
    if (blackPatch) {
        blackPatch->x = 401.1;
        blackPatch->y = 248.05;
        addChild(blackPatch);
    }
    if (juiceScreen) {
        juiceScreen->x = 400;
        juiceScreen->y = 240;
        addChild(juiceScreen);
    }
    JuiceScreenAdded();
    unlockAllThings();
    raiseWidgets();
}

void Step2_Spinnet2::pressJuiceButton() {
    auto button = juiceScreen ? juiceScreen->child<rt::MovieClip>("BtnGetFree1") : nullptr;
    if (!button || !juiceScreenShown()) return;
    // One juice video at a time: its end decides.
    if (juiceVideoPending()) return;
    if (button->currentLabel() == "video") {
        statics().goingToUnlock = "grannyjuice";
        if (requestObjectVideo("grannyjuice")) isYesClicked = true;
    } else {
        isJuiceSelected = true;
        afterJuiceScreen();
    }
    playSound(SC::SOUND_CLICK);
}

void Step2_Spinnet2::afterJuiceScreen() {
    // The story goes on from the open screen once only.
    if (!juiceScreenShown()) return;
    removeChild(juiceScreen);
    if (blackPatch && blackPatch->parent() == this) removeChild(blackPatch);
    if (isJuiceSelected) {
        addNew("pemmy", "pemmyNormalJuice");
        demands().ask(Bubble::Pemmy, "h_giveJuice");
        if (auto juice = part("hitJuice")) juice->mouseEnabled = true;
    } else {
        addNew("pemmy", "pemmyLookAtGranny2");
        grannyWannaSeat();
    }
}

void Step2_Spinnet2::unlockAllThings() {
    updateScore();
    auto* record = gameData();
    if (!record || !record->isFree_grannyjuice || !juiceScreen) return;
    if (auto button = juiceScreen->child<rt::MovieClip>("BtnGetFree1")) button->gotoAndStop("unlocked");
}

void Step2_Spinnet2::afterObjectUnlock() {
    // A video that ends after the screen has closed unlocks and pays, and the story stays where it is.
    if (!isYesClicked || !juiceScreenShown()) return;
    isJuiceSelected = true;
    afterJuiceScreen();
}
