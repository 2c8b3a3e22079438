#include "levels/level9/Step5B_Spinnet2.hpp"

#include "levels/frame/SoundTables.hpp"
#include "levels/frame/Step5.hpp"
#include "runtime/Runtime.hpp"
#include "shell/CustomSound.hpp"
#include "shell/SWCClass.hpp"
#include "shell/SoundController.hpp"

namespace {

using SC = SoundController_Step5;

constexpr int MOOD_FRAMES = 60;
// Frames after Granny's "happy" before the level-up screen.
constexpr int END_FRAMES = 35;
// Frames the story holds while the others clap.
constexpr int PAUSE_FRAMES = 15;

const char* const props[] = {"propribbin", "propdrum", "propfan"};

bool isProp(const std::string& name) {
    for (const char* p : props)
        if (name == p) return true;
    return false;
}

SceneConfig levelConfig() {
    SceneConfig c;
    c.frameSteps = {FrameStep::Ladders,       FrameStep::LoopStops,    FrameStep::LevelEnd,
                    FrameStep::CarriedSounds, FrameStep::BubbleDelays, FrameStep::FirstDemand};
    c.hintClass = "HintStep5_Step5";
    c.otherHintClass = "OtherHint5_Step5";
    c.objectVideo = true;
    c.scoreOnlyWhenPlain = true;
    c.missFlies = false;
    c.missMoodStep = false;
    c.levelEndFrames = END_FRAMES;
    c.levelEndStops = {SC::SOUND_LAUGH, SC::SOUND_ALLLAUGH};
    c.objectArray = {"dropmam",  "dropmam1", "dropall",      "dropmia",          "dropchar",    "pickall",
                     "hitdoll",  "droppemmy3", "dropjudge",  "judge",            "hittropy",    "hitpemmytropy",
                     "granny1",  "grandpa1", "dad1",         "dropgrandparents", "miamom1",     "dropmia4",
                     "propbox",  "hitjaspemmy", "hitmompemmy", "hitgrandparents"};
    c.loopStopFriends = {"vez", "duz"};
    c.moodSounds["vez"] = MoodSounds{"", "jastense", "jassobbing", -1, SC::SOUND_JASTENSE, SC::SOUND_JASSOBBING,
                                     SC::SOUND_JASLAUGH};
    c.moodSounds["duz"] = MoodSounds{"", "miatense", "miasobbing", -1, SC::SOUND_MIATENSE, SC::SOUND_MIASOBBING,
                                     SC::SOUND_MIALAUGH};
    c.soundKeys = {
        {"click", SC::SOUND_CLICK},
        {"cry", -1},
        {"teacher_listen", -1},
        {"watch", SC::SOUND_WATCH},
        {"laugh", SC::SOUND_LAUGH},
        {"tense", SC::SOUND_TENSED},
        {"sayno", SC::SOUND_NO},
        {"sobbing", SC::SOUND_SOB},
        {"clap", SC::SOUND_CLAP},
        {"drop", SC::SOUND_DROP},
        {"talk", SC::SOUND_TALK},
        {"pemmythanks", SC::SOUND_PEMMYTHANKS},
        {"jump", SC::SOUND_JUMP},
        {"miatense", SC::SOUND_MIATENSE},
        {"miasobbing", SC::SOUND_MIASOBBING},
        {"mialaugh", SC::SOUND_MIALAUGH},
        {"jastense", SC::SOUND_JASTENSE},
        {"jassobbing", SC::SOUND_JASSOBBING},
        {"jaslaugh", SC::SOUND_JASLAUGH},
        {"popup", SC::SOUND_POPUP},
        {"groupclap", SC::SOUND_GROUPCLAP},
        {"cheer", SC::SOUND_CHEER},
        {"ohh", SC::SOUND_OHH},
        {"aww", SC::SOUND_AWW},
        {"shortlaugh", SC::SOUND_SHORTLAUGH},
        {"miathanks", SC::SOUND_MIATHANKS},
        {"jasthanks", SC::SOUND_JASTHANKS},
        {"write", SC::SOUND_WRITE},
        {"jasyes", SC::SOUND_JASYES},
        {"grr", SC::SOUND_PEMMYGRR},
        {"fall", SC::SOUND_FALL},
        {"blast", SC::SOUND_BLAST},
        {"ambience", SC::SOUND_AMBIENCE},
        {"done", SC::SOUND_DONE},
        {"result", SC::SOUND_RESULT},
        {"objectselection", SC::SOUND_OBJECTSELECTION},
        {"alllaugh", SC::SOUND_ALLLAUGH},
        {"coinsadded", SC::SOUND_COINSADDED},
        {"haha", SC::SOUND_HAHA},
        {"grannythanks", SC::SOUND_GRANNYTHANKS},
        {"momlaugh", SC::SOUND_MOMLAUGH},
        {"appear", SC::SOUND_APPEAR},
        {"FUSIONBG1", SC::MUSIC_FUSIONBG1},
        {"FUSIONBG", SC::MUSIC_FUSIONBG},
        {"JASBG", SC::MUSIC_JASBG},
        {"MIABG", SC::MUSIC_MIABG},
        {"PEMMYBG", SC::MUSIC_PEMMYBG},
        {"teacher_chooseProp", SC::SOUND_T_CHOOSE_PROP},
        {"teacher_greatPerformance", SC::SOUND_T_GREAT_PERFORMANCE},
        {"teacher_letsStart", SC::SOUND_T_LETS_START},
    };
    return c;
}

struct Prepared {
    const char* label;
    const char* className;
};

constexpr Prepared preparedClips[] = {
    // Pemmy
    {"pemmynormal", "PemmyNormalRed_Step5"},
    {"pemmywatch", "PemmyWatchRed_Step5"},
    {"pemmytense", "PemmyTenseRed_Step5"},
    {"pemmysobbing", "PemmySobbingRed_Step5"},
    {"pemmynormalpropdrum", "PemmyNormalPropDrum_Step5"},
    {"pemmytensepropdrum", "PemmyTensePropDrum_Step5"},
    {"pemmysobbingpropdrum", "PemmySobbingPropDrum_Step5"},
    {"pemmynormalpropribbin", "PemmyNormalPropRibbin_Step5"},
    {"pemmytensepropribbin", "PemmyTensePropRibbin_Step5"},
    {"pemmysobbingpropribbin", "PemmySobbingPropRibbin_Step5"},
    {"pemmynormalpropfan", "PemmyNormalPropFan_Step5"},
    {"pemmytensepropfan", "PemmyTensePropFan_Step5"},
    {"pemmysobbingpropfan", "PemmySobbingPropFan_Step5"},
    {"pemmydancepropdrum", "PemmyDancePropDrum_Step5"},
    {"pemmydancepropribbin", "PemmyDancePropRibbin_Step5"},
    {"pemmydancepropfan", "PemmyDancePropFan_Step5"},
    {"pemmylookmam", "PemmyLookMam_Step5"},
    {"pemmycanuchoose", "PemmyCanUChoose_Step5"},
    {"pemmythanksaudience", "PemmyThanksAudience_Step5"},
    // Mom
    {"momnormal", "MomNormalNew_Step5"},
    {"momtense", "MomTenseNew_Step5"},
    {"momclap", "MomClapNew_Step5"},
    {"momlookpemmysmile", "MomLookPemmySmile_Step5"},
    // the teacher
    {"mamnormal", "MamNormalNew_Step5"},
    {"mamtense", "MamTenseNew_Step5"},
    {"mamclap", "MamClapNew_Step5"},
    {"mamwelcome", "MamWelcome_Step5"},
    {"mamletsbegin", "MamLetsBegin_Step5"},
    {"pemmychooseprop", "MamPemmyChooseProp_Step5"},
    {"mampemmycompliment", "MamPemmyCompliment_Step5"},
    // Duz
    {"mianormal", "DuzNormalNew_Step5"},
    {"miatense", "DuzTenseNew_Step5"},
    {"miasobbing", "DuzSobbingNew_Step5"},
    {"miacheer", "DuzCheer_Step5"},
    {"miaclap", "DuzClap5_Step5"},
    // Vez
    {"jasnormal", "VezNormalNew_Step5"},
    {"jastense", "VezTenseNew_Step5"},
    {"jassobbing", "VezSobbingNew_Step5"},
    {"jascheer", "VezCheer_Step5"},
    {"jasclap", "VezClap_Step5"},
};

constexpr Prepared dragImages[] = {
    {"dragpropbox", "DragPropbox_Step5"},
    {"dragwritingpad", "DragWritingPad_Step5"},
    {"dragtropy", "DragTropy_Step5"},
};

constexpr const char* wholeClips[] = {"pemmy1", "pemmy2", "teacher1", "teacher", "teacher2", "duz2", "duz3",
                                      "vez2",   "vez3",   "mom1",     "mom2",    "propbox1", "miamom"};

} // namespace

Step5B_Spinnet2::Step5B_Spinnet2() : StoryScene("Step5B_Spinnet2", Step5::statics, levelConfig()) {}

// ---- structure -------------------------------------------------------------------------------------

void Step5B_Spinnet2::prepareClips() {
    for (const auto& p : preparedClips) prepare(p.label, p.className);
    for (const auto& d : dragImages) prepareDragImage(d.label, d.className);
    auto make = [](const char* className, const char* name) {
        auto c = rt::runtime().classes().createAs<rt::MovieClip>(className);
        if (c) c->setName(name);
        return c;
    };
    propsSelection = make("PropsSelection_Step5", "propsSelection");
    blackPatch = make("BlackPatch_Step5", "blackPatch");

    MoodLadder pemmy;
    pemmy.who = "pemmy";
    pemmy.kind = MoodKind::Pemmy;
    pemmy.counter = &responseTime;
    pemmy.threshold = MOOD_FRAMES;
    pemmy.counts = [this] { return pemmyHintCalled; };
    pemmy.labelClip = "pemmy1";
    addLadder(std::move(pemmy));
    // The other bubble's ladder moves whoever currentChar names; one of them counts at a time.
    for (auto [who, kind] : {std::pair{"mam", MoodKind::GrownUp}, std::pair{"mom", MoodKind::GrownUp},
                             std::pair{"duz", MoodKind::Friend}, std::pair{"vez", MoodKind::Friend}}) {
        std::string name = who;
        addLadder(name, kind, charresponseTime, MOOD_FRAMES,
                  [this, name] { return charHintCalled && currentChar == name; });
    }
    addFamily("pemmy", {"pemmynormal", "pemmywatch", "pemmytense", "pemmysobbing"});
    for (const char* p : props) {
        const std::string prop = p;
        addFamily("pemmy", {"pemmynormal" + prop, "", "pemmytense" + prop, "pemmysobbing" + prop});
        addFamily("vez", {"jasnormal" + prop, "", "jastense" + prop, "jassobbing" + prop});
        addFamily("duz", {"mianormal" + prop, "", "miatense" + prop, "miasobbing" + prop});
    }
    addFamily("pemmy", {"pemmynormaltropy", "", "pemmytensetropy", "pemmysobbingtropy"});
    addFamily("vez", {"jasnormal", "", "jastense", "jassobbing"});
    addFamily("duz", {"mianormal", "", "miatense", "miasobbing"});
    addFamily("mam", {"mamnormal", "", "mamtense", ""});
    addFamily("mam", {"mamnormalpad", "", "mamtensepad", ""});
    addFamily("mom", {"momnormal", "", "momtense", ""});
}

void Step5B_Spinnet2::setUpScene() {
    for (const char* name : wholeClips)
        if (auto c = part(name)) c->mouseChildren = false;
    if (auto hand = part("hand")) {
        hand->mouseEnabled = false;
        hand->mouseChildren = false;
    }
    setHolder("pemmy", "pemmy1");
    setHolder("duz", "duz2");
    addNewDuz("mianormal");
    setHolder("vez", "vez2");
    addNewVez("jasnormal");
    setHolder("mam", "teacher1");
    addNewMam("mamnormal");
    setHolder("mom", "mom1");
    addNewMom("momnormal");
    playEffects("ambience");
}

void Step5B_Spinnet2::firstDemand() {
    currentChar = "mam";
    showOHint("h_mamwelcome");
    setHintPos(495, 105);
}

bool Step5B_Spinnet2::finalClipShown() {
    auto granny = std::dynamic_pointer_cast<rt::MovieClip>(getByPath("granny1"));
    return granny && granny->currentLabel() == "happy";
}

void Step5B_Spinnet2::stopCarriedSounds(const std::string& proxy) {
    if (proxy == "Dbaby" || proxy == "Dmiapemmy" || proxy == "Dboth") stopBabySound();
    if (proxy == "Dmia" || proxy == "Dboth" || proxy == "Dmiapemmy") stopDuzSound();
    if (proxy == "Djas" || proxy == "Dboth") stopVezSound();
}

// ---- the story's pauses and the music ---------------------------------------------------------------

void Step5B_Spinnet2::pause15(void (Step5B_Spinnet2::*step)()) {
    // Bound to this scene: it goes with the scene when the scene is taken down.
    addCountdown(onenterCounter, PAUSE_FRAMES, [this, step] { (this->*step)(); });
}

void Step5B_Spinnet2::setBGVolume(int volume) {
    statics().BGVolume = volume;
    if (statics().musicOff || statics().Paused) return;
    if (auto* s = sound())
        if (auto music = s->musicEntry(SC::MUSIC_INGAME2)) music->setVolume(volume);
}

void Step5B_Spinnet2::stopDanceTracks() {
    for (int id : {SC::MUSIC_PEMMYBG, SC::MUSIC_MIABG, SC::MUSIC_JASBG, SC::MUSIC_FUSIONBG, SC::MUSIC_FUSIONBG1})
        stopSound(id);
}

void Step5B_Spinnet2::AudienceClap() {
    for (int i = 1; i <= 7; ++i)
        if (auto aud = part("aud" + std::to_string(i))) aud->gotoAndStop(aud->currentFrame() == 1 ? 2 : 1);
}

// ---- presses -------------------------------------------------------------------------------------------

bool Step5B_Spinnet2::ownButton(const std::string& name) {
    if (name != "btnDone") return false;
    playEffects("done");
    removePropsSelection();
    return true;
}

void Step5B_Spinnet2::clickActivity(const std::string& name) {
    if (isProp(name)) {
        pressProp(name);
        return;
    }
    if (name == "teacher1" && bubbleAtEnd(Bubble::Other, "h_mamwelcome")) {
        resetOHint();
        addNewMam("mamwelcome");
    } else if (name == "pemmy1" && bubbleAtEnd(Bubble::Pemmy, "h_askprop")) {
        resetHint();
        currentPerformer = "pemmy";
        addNewPemmy("pemmycanuchoose");
    } else if ((name == "propbox" || name == "propbox1") && bubbleAtEnd(Bubble::Pemmy, "h_propbox")) {
        addNewPemmy("pemmynormal");
        openPropsSelection();
    } else if (name == "pemmy1" && bubbleAtEnd(Bubble::Pemmy, "h_pemmyaskdance")) {
        resetHint();
        playEffects("PEMMYBG");
        setBGVolume(40);
        addNewPemmy("pemmydance" + selectedProp);
    } else if (name == "teacher" && bubbleAtEnd(Bubble::Other, "h_afterp") && currentPerformer == "pemmy") {
        resetOHint();
        addNewMam("mampemmycompliment");
        addNewPemmy("pemmylookmam");
    }
}

bool Step5B_Spinnet2::pickUp(const std::string& name) {
    if (name == "teacher1" && bubbleAtEnd(Bubble::Other, "h_pickmam")) {
        ohint->visible = false;
        carry("Dmam");
        emptyHolder("teacher1");
        showFrame1("dropmam");
        return true;
    }
    if (name == "propbox1" && bubbleAtEnd(Bubble::Other, "h_propbox")) {
        carry("Dobject", "dragpropbox", part("propbox1"));
        return true;
    }
    if (name == "pemmy2" && bubbleAtEnd(Bubble::Other, "h_callpemmy")) {
        carry("Dbaby");
        blank("pemmy2");
        showFrame1("dropchar");
        return true;
    }
    if (name == "pemmy1" && bubbleAtEnd(Bubble::Pemmy, "h_wantgoback")) {
        hint->visible = false;
        carry("Dbaby");
        emptyHolder("pemmy1");
        showFrame1("dropall");
        return true;
    }
    return false;
}

bool Step5B_Spinnet2::on(const std::string& target) const {
    auto t = part(target);
    return t && hitBoxes(*t);
}

bool Step5B_Spinnet2::dropTests() {
    const std::string proxy = dragObject->name();
    if (proxy == "Dmam" && bubbleAtEnd(Bubble::Other, "h_pickmam") && on("dropmam")) {
        blank("dropmam");
        resetOHint();
        removeDragObject();
        setHolder("mam", "teacher");
        addNewMam("mamnormal");
        showOHint("h_propbox");
        setHintPos(180, 145);
        return true;
    }
    if (proxy == "Dobject" && attachDrag == "dragpropbox" && bubbleAtEnd(Bubble::Other, "h_propbox") &&
        on("propbox")) {
        resetOHint();
        removeDragObject();
        showFrame1("propbox");
        addNewMam("mamnormal");
        showOHint("h_callpemmy");
        return true;
    }
    if (proxy == "Dbaby" && bubbleAtEnd(Bubble::Other, "h_callpemmy") && on("dropchar")) {
        blank("dropchar");
        resetOHint();
        removeDragObject();
        currentPerformer = "pemmy";
        setHolder("pemmy", "pemmy1");
        playEffects("groupclap");
        addNewDuz("miaclap");
        addNewMom("momclap");
        if (auto m = part("miamom")) m->gotoAndStop("clap");
        addNewPemmy("pemmynormal");
        pause15(&Step5B_Spinnet2::OnHPerformance1);
        return true;
    }
    if (proxy == "Dbaby" && bubbleAtEnd(Bubble::Pemmy, "h_wantgoback") && on("dropall")) {
        blank("dropall");
        resetHint();
        removeDragObject();
        playEffects("shortlaugh");
        if (auto seat = part("pemmy2")) seat->gotoAndStop("lookmom");
        addNewMom("momlookpemmysmile");
        return true;
    }
    return false;
}

// ---- the pointing hand -----------------------------------------------------------------------------------

int Step5B_Spinnet2::handFrame() {
    const std::string carried = dragObject ? dragObject->name() : "";
    const std::string pemmy = demandLabel(Bubble::Pemmy);
    const std::string other = demandLabel(Bubble::Other);
    const bool otherOpen = bubbleAtEnd(Bubble::Other);
    if (carried == "Dbaby") {
        if (pemmy == "h_wantgoback") return 5;
        if (otherOpen && other == "h_callpemmy") return 7;
        return 0;
    }
    if (carried == "Dmam") return other == "h_pickmam" ? 15 : 0;
    if (carried == "Dobject") return attachDrag == "dragpropbox" && otherOpen && other == "h_propbox" ? 25 : 0;
    if (!carried.empty() || !otherOpen) return 0;
    if (other == "h_propbox") return 26;
    return 0;
}

// ---- the props popup, its unlocks by video and the coins ---------------------------------------------

bool Step5B_Spinnet2::propsSelectionShown() const { return propsSelection && propsSelection->parent() == this; }

void Step5B_Spinnet2::openPropsSelection() {
    playEffects("popup");
    resetHint();
    resetOHint();
    for (auto& layer : {blackPatch, propsSelection})
        if (layer) {
            layer->x = 400;
            layer->y = 240;
            addChild(layer);
        }
    // The settings panel, the counter and the logo stay in reach above the popup.
    for (const char* name : {"btnSetting", "Coins", "circleLogo"})
        if (auto w = getChildByName(name)) addChild(w);
    if (auto done = propsSelection ? propsSelection->child<rt::MovieClip>("btnDone") : nullptr) done->gotoAndStop("blank");
    statics().goingToUnlock = "";
    unlockAllThings();
}

void Step5B_Spinnet2::pressProp(const std::string& name) {
    if (!propsSelectionShown()) return;
    auto item = propsSelection->child<rt::MovieClip>(name);
    if (!item) return;
    if (item->currentLabel() == "video") {
        statics().goingToUnlock = name;
        getFreeVideo(name);
        return;
    }
    selectProp(name);
}

void Step5B_Spinnet2::selectProp(const std::string& name) {
    for (const char* p : props)
        if (auto item = propsSelection->child<rt::MovieClip>(p)) item->setGlow(std::nullopt);
    selectedProp = name;
    playEffects("objectselection");
    if (auto item = propsSelection->child<rt::MovieClip>(name)) item->setGlow(gf);
    if (auto done = propsSelection->child<rt::MovieClip>("btnDone")) done->gotoAndStop(1);
}

void Step5B_Spinnet2::removePropsSelection() {
    if (!propsSelectionShown()) return;
    if (auto item = propsSelection->child<rt::MovieClip>(selectedProp)) item->setGlow(std::nullopt);
    removeChild(propsSelection);
    if (blackPatch && blackPatch->parent() == this) removeChild(blackPatch);
    if (currentPerformer == "pemmy") {
        addNewPemmy("pemmynormal" + selectedProp);
        showHint("h_pemmyaskdance");
    }
    blank("propbox");
    showFrame1("propbox1");
    if (auto box = part("propbox1"))
        if (auto prop = box->child<rt::MovieClip>(selectedProp)) prop->visible = false;
}

void Step5B_Spinnet2::getFreeVideo(const std::string& freeObject) {
    // The popup stays open whatever the shell answers; a watched video comes back as addCoins.
    requestObjectVideo(freeObject);
}

std::string Step5B_Spinnet2::unlockedFlag() {
    // The prop whose unlock is under way, whatever was pressed since; nothing else is ever freed.
    const std::string& prop = statics().goingToUnlock;
    return isProp(prop) ? "isFree_" + prop : "";
}

void Step5B_Spinnet2::unlockAllThings() {
    updateScore();
    auto* record = gameData();
    if (!record || !propsSelection) return;
    for (const char* p : props) {
        if (!record->getFlag(std::string("isFree_") + p)) continue;
        if (auto item = propsSelection->child<rt::MovieClip>(p)) item->gotoAndStop("unlocked");
        if (statics().goingToUnlock == p && propsSelectionShown()) selectProp(p);
    }
}

// ---- the script ----------------------------------------------------------------------------------------------

void Step5B_Spinnet2::afterMamLetsBegin() {
    playEffects("groupclap");
    addNewMom("momclap");
    addNewDuz("miaclap");
    addNewVez("jasclap");
    if (auto seat = part("pemmy2")) seat->gotoAndStop("clap");
    addNewMam("mamnormal");
    addCountdown(clapCount, PAUSE_FRAMES, [this] {
        addNewVez("jasnormal");
        addNewMom("momnormal");
        addNewMam("mamnormal");
        addNewDuz("mianormal");
        if (auto seat = part("pemmy2")) seat->gotoAndStop("normal");
        showOHint("h_pickmam");
        stopSound(SC::SOUND_GROUPCLAP);
    });
}

void Step5B_Spinnet2::OnHPerformance1() {
    stopSound(SC::SOUND_GROUPCLAP);
    addNewMam("pemmychooseprop");
    addNewDuz("mianormal");
    addNewMom("momnormal");
    if (auto m = part("miamom")) m->gotoAndStop("normal");
}

void Step5B_Spinnet2::afterMamChoosePemmy() {
    showHint("h_askprop");
    setHintPos(495, 145);
    addNewPemmy("pemmynormal");
    addNewMam("mamnormal");
}

void Step5B_Spinnet2::afterPemmyCanUChoose() {
    addNewPemmy("pemmynormal");
    showHint("h_propbox");
    setHintPos(495, 145);
}

void Step5B_Spinnet2::afterPemmyDance1() {
    stopDanceTracks();
    playEffects("cheer");
    playEffects("groupclap");
    addNewDuz("miacheer");
    addNewVez("jascheer");
    addNewMom("momclap");
    addNewMam("mamclap");
    if (auto m = part("miamom")) m->gotoAndStop("clap");
    AudienceClap();
    addNewPemmy("pemmynormal");
    pause15(&Step5B_Spinnet2::OnHPerformance2);
}

void Step5B_Spinnet2::OnHPerformance2() {
    stopSound(SC::SOUND_GROUPCLAP);
    stopSound(SC::SOUND_CHEER);
    addNewPemmy("pemmynormal");
    currentChar = "mam";
    showOHint("h_afterp");
    setHintPos(180, 145);
    addNewMom("momnormal");
    addNewDuz("mianormal");
    addNewVez("jasnormal");
    addNewMam("mamnormal");
    if (auto m = part("miamom")) m->gotoAndStop("normal");
}

void Step5B_Spinnet2::afterMamPemmyComp() {
    playEffects("groupclap");
    addNewPemmy("pemmythanksaudience");
    addNewMam("mamclap");
    addNewDuz("miaclap");
    addNewVez("jasclap");
    addNewMom("momclap");
    if (auto m = part("miamom")) m->gotoAndStop("clap");
}

void Step5B_Spinnet2::afterPemmyThanks() {
    stopSound(SC::SOUND_GROUPCLAP);
    addNewPemmy("pemmynormal");
    showHint("h_wantgoback");
    setHintPos(495, 145);
    addNewMam("mamnormal");
    addNewDuz("mianormal");
    addNewVez("jasnormal");
    addNewMom("momnormal");
    if (auto m = part("miamom")) m->gotoAndStop("normal");
}

void Step5B_Spinnet2::afterPemmyBackInSeat() {
    showOHint("h_callmia");
    addNewMom("momnormal");
    if (auto seat = part("pemmy2")) seat->gotoAndStop("normal");
}
