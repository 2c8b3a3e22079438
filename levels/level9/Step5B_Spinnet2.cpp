/*
 * Gives a story scene its data and passes the frame's hooks on to three part objects. levelConfig
 * feeds the StoryScene constructor, prepareClips registers the clips and mood ladders, setUpScene
 * fills the holders, and firstDemand opens the first bubble. Taps, pick-ups and drops go to the
 * performances first and to the results only when those decline; props are caught by name before
 * either. currentChar, the two bubbles and the carried proxy are the shared state: they decide
 * whose mood counts and which frame handFrame picks.
 */
#include "levels/level9/Step5B_Spinnet2.hpp"

#include "levels/level9/SoundController_Step5.hpp"
#include "levels/level9/Step5.hpp"
#include "levels/level9/Level9Data.hpp"
#include "shell/CustomSound.hpp"
#include "shell/SoundController.hpp"

namespace {

using SC = SoundController_Step5;

// The one threshold for all ladders built in prepareClips, so changing it shifts the mood pace of
// every character together.
constexpr int MOOD_FRAMES = 60;
// Frames after Granny's "happy" before the level-up screen.
constexpr int END_FRAMES = 35;
// Frames the story holds while the others clap.
constexpr int PAUSE_FRAMES = 15;

// Runs as an argument of the StoryScene constructor, before performances_, results_ and props_ are
// built. It must therefore stay free of any scene state.
SceneConfig levelConfig() {
    SceneConfig c;
    c.frameSteps = {FrameStep::Ladders,       FrameStep::LoopStops,    FrameStep::LevelEnd,
                    FrameStep::CarriedSounds, FrameStep::BubbleDelays, FrameStep::FirstDemand};
    c.hintClass = "HintStep5_Step5";
    c.otherHintClass = "OtherHint5_Step5";
    c.objectVideo = true;
    c.scoreOnlyWhenPlain = true;
    c.countdownsEndWithScene = true;
    c.miss.flies = false;
    c.miss.movesMoods = false;
    c.end.levelEndFrames = END_FRAMES;
    c.end.levelEndStops = {SC::SOUND_LAUGH, SC::SOUND_ALLLAUGH};
    c.objectArray = {"dropmam",  "dropmam1", "dropall",      "dropmia",          "dropchar",    "pickall",
                     "hitdoll",  "droppemmy3", "dropjudge",  "judge",            "hittropy",    "hitpemmytropy",
                     "granny1",  "grandpa1", "dad1",         "dropgrandparents", "miamom1",     "dropmia4",
                     "propbox",  "hitjaspemmy", "hitmompemmy", "hitgrandparents"};
    c.loopStopFriends = {"vez", "duz"};
    // The key is the character name used by the ladders, while the labels start with "jas". The
    // tense and sobbing labels are the same strings as in the plain "vez" family in prepareClips,
    // so rename them in both places.
    c.moodSounds["vez"] = MoodSounds{"", "jastense", "jassobbing", -1, SC::SOUND_JASTENSE, SC::SOUND_JASSOBBING,
                                     SC::SOUND_JASLAUGH};
    c.moodSounds["duz"] = MoodSounds{"", "miatense", "miasobbing", -1, SC::SOUND_MIATENSE, SC::SOUND_MIASOBBING,
                                     SC::SOUND_MIALAUGH};
    // The shared rows, then this scene's own.
    c.soundKeys = level9::sharedSoundKeys();
    // Must follow the assignment above, which replaces the whole container; inserted earlier,
    // these two rows would be lost.
    c.soundKeys.insert({{"teacher_listen", -1}, {"pemmythanks", SC::SOUND_PEMMYTHANKS}});
    return c;
}


// The left strings are the labels the rest of the scene speaks in: addNew takes them, and
// prepareClips builds the prop ones by joining a mood to a prop name. "pemmytense" joined with
// "propdrum", for example, needs the row "pemmytensepropdrum". A label changed here has to change
// in those places too.
constexpr StoryScene::PreparedClip preparedClips[] = {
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
    {"pemmylaugh", "PemmyLaughRed_Step5"},
    {"pemmyclapred", "PemmyClapRed_Step5"},
    {"pemmylookmiatense", "PemmyLookDuzTense_Step5"},
    {"pemmylookjas", "PemmyLookVez_Step5"},
    {"pemmyangry", "PemmyAngry_Step5"},
    {"pemmydance1", "PemmyDance1_Step5"},
    {"pemmydance2", "PemmyDance2_Step5"},
    {"pemmydance2loop", "PemmyDance2Loop_Step5"},
    {"pemmydance3", "PemmyDance3_Step5"},
    {"pemmydance3loop", "PemmyDance3Loop_Step5"},
    {"pemmychallangejas", "PemmyChallangeVez_Step5"},
    {"pemmyjaswait", "PemmyVezWait_Step5"},
    {"pemmybacktonormal", "PemmyBackToNormal1_Step5"},
    {"pemmygotojas", "PemmyGotoVez_Step5"},
    {"pemmylookfalljas", "PemmyLookFallVez_Step5"},
    {"pemmyhelpjas", "PemmyHelpVez_Step5"},
    // Mom, and Pemmy on her lap
    {"momnormal", "MomNormalNew_Step5"},
    {"momtense", "MomTenseNew_Step5"},
    {"momclap", "MomClapNew_Step5"},
    {"momlaugh", "MomLaugh5_Step5"},
    {"momlookpemmysmile", "MomLookPemmySmile_Step5"},
    {"momlookmiamom", "MomLookDuzMom_Step5"},
    {"momnormalpemmy", "MomNormalPemmy_Step5"},
    {"mompemmylaughnew", "MomPemmyLaughNew_Step5"},
    {"mompemmytrophy", "MomPemmyTrophy_Step5"},
    {"mompemmythanks", "MomPemmyThanks_Step5"},
    {"pemmytaketrophy", "PemmyTakeTrophy_Step5"},
    {"pemmylookgranny", "PemmyLookGranny_Step5"},
    // the teacher
    {"mamnormal", "MamNormalNew_Step5"},
    {"mamtense", "MamTenseNew_Step5"},
    {"mamnormalpad", "MamNormalPad_Step5"},
    {"mamtensepad", "MamTensePad_Step5"},
    {"mamclap", "MamClapNew_Step5"},
    {"mamlaugh", "MamLaugh_Step5"},
    {"mamwelcome", "MamWelcome_Step5"},
    {"mamletsbegin", "MamLetsBegin_Step5"},
    {"pemmychooseprop", "MamPemmyChooseProp_Step5"},
    {"miachooseprop", "MamCallDuz_Step5"},
    {"mampemmycompliment", "MamPemmyCompliment_Step5"},
    {"mammiacompliment", "MamDuzCompliment_Step5"},
    {"mamjascompliment", "MamVezCompliment_Step5"},
    {"mamwrite", "MamWrite_Step5"},
    {"mamlookpad", "MamLookPad_Step5"},
    {"mamannounce11", "MamAnnounce11_Step5"},
    {"mamannounce12", "MamAnnounce12_Step5"},
    {"mamconsolemia", "MamConsoleDuz_Step5"},
    {"mamstartfinalround1", "MamStartFinalRound1_Step5"},
    {"mamstartfinalround2", "MamStartFinalRound2_Step5"},
    {"mamcalljudge", "MamCallJudge_Step5"},
    // Duz
    {"mianormal", "DuzNormalNew_Step5"},
    {"miatense", "DuzTenseNew_Step5"},
    {"miasobbing", "DuzSobbingNew_Step5"},
    {"mianormalpropdrum", "DuzNormalPropDrum_Step5"},
    {"miatensepropdrum", "DuzTensePropDrum_Step5"},
    {"miasobbingpropdrum", "DuzSobbingPropDrum_Step5"},
    {"mianormalpropribbin", "DuzNormalPropRibbin_Step5"},
    {"miatensepropribbin", "DuzTensePropRibbin_Step5"},
    {"miasobbingpropribbin", "DuzSobbingPropRibbin_Step5"},
    {"mianormalpropfan", "DuzNormalPropFan_Step5"},
    {"miatensepropfan", "DuzTensePropFan_Step5"},
    {"miasobbingpropfan", "DuzSobbingPropFan_Step5"},
    {"miadancepropdrum", "DuzDancePropDrum_Step5"},
    {"miadancepropribbin", "DuzDancePropRibbin_Step5"},
    {"miadancepropfan", "DuzDancePropFan_Step5"},
    {"miacheer", "DuzCheer_Step5"},
    {"miaclap", "DuzClap5_Step5"},
    {"mialaugh", "Mialaugh_Step5"},
    {"mialookmam", "DuzLookMam_Step5"},
    {"mialookmamsad", "DuzLookMamSad_Step5"},
    {"miathanksaudience", "DuzThanksAudience_Step5"},
    // Vez
    {"jasnormal", "VezNormalNew_Step5"},
    {"jastense", "VezTenseNew_Step5"},
    {"jassobbing", "VezSobbingNew_Step5"},
    {"jasnormalpropdrum", "VezNormalPropDrum_Step5"},
    {"jastensepropdrum", "VezTensePropDrum_Step5"},
    {"jassobbingpropdrum", "VezSobbingPropDrum_Step5"},
    {"jasnormalpropribbin", "VezNormalPropRibbin_Step5"},
    {"jastensepropribbin", "VezTensePropRibbin_Step5"},
    {"jassobbingpropribbin", "VezSobbingPropRibbin_Step5"},
    {"jasnormalpropfan", "VezNormalPropFan_Step5"},
    {"jastensepropfan", "VezTensePropFan_Step5"},
    {"jassobbingpropfan", "VezSobbingPropFan_Step5"},
    {"jasdancepropdrum", "VezDancePropDrum_Step5"},
    {"jasdancepropribbin", "VezDancePropRibbin_Step5"},
    {"jasdancepropfan", "VezDancePropFan_Step5"},
    {"jascheer", "VezCheer_Step5"},
    {"jasclap", "VezClap_Step5"},
    {"jaslaugh", "VezLaugh5_Step5"},
    {"jaslookmam", "VezLookMam_Step5"},
    {"jasthanksaudience", "VezThanksAudience_Step5"},
    {"jasyes", "VezYes_Step5"},
    {"jasnoonecandefeatme", "VezNoOneCanDefeatMe_Step5"},
    {"jasdance1", "VezDance1_Step5"},
    {"jasdance2", "VezDance2_Step5"},
    {"jasdance3", "VezDance3_Step5"},
    {"jasdance3loop", "VezDance3Loop_Step5"},
    {"jaschallengepemmy", "VezChallengePemmy_Step5"},
    {"jaswait", "VezWait_Step5"},
    {"jasfall", "VezFall_Step5"},
    {"jasfallnormal", "VezFallNormal_Step5"},
    {"jasthankspemmy", "VezThanksPemmy_Step5"},
};

// handFrame compares the carried image's name with these three left strings to tell the objects
// apart, so they must stay the same in both places.
constexpr StoryScene::PreparedClip dragImages[] = {
    {"dragpropbox", "DragPropbox_Step5"},
    {"dragwritingpad", "DragWritingPad_Step5"},
    {"dragtropy", "DragTropy_Step5"},
};

// Places that answer taps under their own names, whatever they show inside.
constexpr const char* wholeClips[] = {"pemmy1", "pemmy2", "pemmy3", "teacher1", "teacher",  "teacher2", "duz1",
                                      "duz2",   "duz3",   "duz4",   "vez1",     "vez2",     "vez3",     "mom1",
                                      "mom2",   "propbox1", "propbox", "miamom", "miamom1", "judge",    "judge1",
                                      "granny1", "grandpa1", "dad1", "writingpad", "trophy", "hitgrandparents"};

} // namespace

Step5B_Spinnet2::Step5B_Spinnet2() : StoryScene("Step5B_Spinnet2", Step5::statics, levelConfig()) {}

// ---- structure -------------------------------------------------------------------------------------

void Step5B_Spinnet2::prepareClips() {
    prepareAll(preparedClips, dragImages);
    props_.prepare();
    results_.prepare();

    // Pemmy's ladder is filled in by hand because it also needs a labelClip. It runs on its own
    // counter "H", apart from "other", so her wait and another character's can run side by side.
    MoodLadder pemmy;
    pemmy.who = "pemmy";
    pemmy.kind = MoodKind::Pemmy;
    // The ladder holds a pointer into the waits, so this counter must keep its address for as long
    // as the ladder lives.
    pemmy.counter = &waits().frames("H");
    pemmy.threshold = MOOD_FRAMES;
    pemmy.counts = [this] { return demands().isOpen(Bubble::Pemmy); };
    pemmy.labelClip = "pemmy1";
    moods().addLadder(std::move(pemmy));
    // The other bubble's ladder moves whoever currentChar names; one of them counts at a time.
    for (auto [who, kind] : {std::pair{"mam", MoodKind::GrownUp}, std::pair{"mom", MoodKind::GrownUp},
                             std::pair{"duz", MoodKind::Friend}, std::pair{"vez", MoodKind::Friend}}) {
        // Copied into a string that the closure captures by value, so each ladder keeps its own
        // name after the loop has moved on, and currentChar is compared as text.
        std::string name = who;
        // All four ladders share the counter "other". With the other bubble open and currentChar
        // at "duz", only the duz condition holds, so the frames count towards his mood and the
        // other three stand still.
        moods().addLadder(name, kind, waits().frames("other"), MOOD_FRAMES,
                  [this, name] { return demands().isOpen(Bubble::Other) && currentChar == name; });
    }
    // The labels are positional: normal, watching, tense, sobbing. The rows below keep the same
    // four places, so an entry must not simply be removed, or the later moods would slide forward.
    moods().addFamily("pemmy", {"pemmynormal", "pemmywatch", "pemmytense", "pemmysobbing"});
    // Each prop gets a family of its own per dancer, so the moods of one prop stay grouped
    // together. For a prop "propfan", vez gets jasnormalpropfan, jastensepropfan and
    // jassobbingpropfan.
    for (const char* p : Step5BProps::all) {
        const std::string prop = p;
        moods().addFamily("pemmy", {"pemmynormal" + prop, "", "pemmytense" + prop, "pemmysobbing" + prop});
        moods().addFamily("vez", {"jasnormal" + prop, "", "jastense" + prop, "jassobbing" + prop});
        moods().addFamily("duz", {"mianormal" + prop, "", "miatense" + prop, "miasobbing" + prop});
    }
    moods().addFamily("vez", {"jasnormal", "", "jastense", "jassobbing"});
    moods().addFamily("duz", {"mianormal", "", "miatense", "miasobbing"});
    moods().addFamily("mam", {"mamnormal", "", "mamtense", ""});
    // A second family for the teacher with the pad, kept apart from the plain one so that the
    // tense label with the pad belongs to the normal label with the pad.
    moods().addFamily("mam", {"mamnormalpad", "", "mamtensepad", ""});
    moods().addFamily("mom", {"momnormal", "", "momtense", ""});
    // The judge's moods are her placed clip's labels.
    MoodLadder judge;
    judge.who = "judge";
    judge.kind = MoodKind::GrownUp;
    // The same counter as the four ladders of the loop. This is sound only because each condition
    // asks for a different currentChar.
    judge.counter = &waits().frames("other");
    judge.threshold = MOOD_FRAMES;
    judge.counts = [this] { return demands().isOpen(Bubble::Other) && currentChar == "judge"; };
    judge.labelClip = "judge";
    // The judge gets no holder in setUpScene. Her families therefore list frame labels of the
    // placed clip "judge", not labels from preparedClips.
    judge.labelClipOnly = true;
    moods().addLadder(std::move(judge));
    moods().addFamily("judge", {"normal", "", "tense", ""});
    moods().addFamily("judge", {"normaltropy", "", "tensetropy", ""});
}

void Step5B_Spinnet2::setUpScene() {
    // A name with no placed clip is skipped, so the list may hold more names than the stage does.
    for (const char* name : wholeClips)
        if (auto c = part(name)) c->mouseChildren = false;
    // Pemmy gets a holder but no clip here, unlike the four after her. For those, the holder is
    // set before addNew, which is given only the character's name and not a place.
    setHolder("pemmy", "pemmy1");
    setHolder("duz", "duz2");
    addNew("duz", "mianormal");
    setHolder("vez", "vez2");
    addNew("vez", "jasnormal");
    setHolder("mam", "teacher1");
    addNew("mam", "mamnormal");
    setHolder("mom", "mom1");
    addNew("mom", "momnormal");
    playEffects("ambience");
}

void Step5B_Spinnet2::firstDemand() {
    // The mood ladders compare currentChar with their own name, so it has to name the speaker
    // whenever the other bubble opens; otherwise the wrong character's mood would move.
    currentChar = "mam";
    demands().show(Bubble::Other, "h_mamwelcome");
    demands().place(495, 105);
}

bool Step5B_Spinnet2::finalClipShown() {
    // False while granny1 cannot be found as well as while she shows another label, so the end of
    // the level waits for both.
    auto granny = path<rt::MovieClip>("granny1");
    return granny && granny->currentLabel() == "happy";
}

void Step5B_Spinnet2::stopCarriedSounds(const std::string& proxy) {
    // Separate tests instead of a chain of else, because one proxy can stand for several
    // characters: "Dmiapemmy" stops the baby and duz, "Dboth" stops the baby, duz and vez, and
    // "Djas" stops vez alone.
    if (proxy == "Dbaby" || proxy == "Dmiapemmy" || proxy == "Dboth") stopBabySound();
    if (proxy == "Dmia" || proxy == "Dboth" || proxy == "Dmiapemmy") stopFriendSound("duz");
    if (proxy == "Djas" || proxy == "Dboth") stopFriendSound("vez");
}

// ---- the story's pauses and the music ---------------------------------------------------------------

void Step5B_Spinnet2::pause15(std::function<void()> step) {
    // It counts on under the pause screen, but ends with the scene.
    countdowns().add(counts.onenterCounter, PAUSE_FRAMES, std::move(step));
}

// An unknown part is ignored silently, so a mistyped name shows only as a clip that does not
// change.
void Step5B_Spinnet2::label(const std::string& name, const std::string& frameLabel) {
    if (auto c = part(name)) c->gotoAndStop(frameLabel);
}

void Step5B_Spinnet2::mirrorOther() {
    demands().mirror(Bubble::Other);
    // Reads the bubble's scale after the mirroring, so the order matters. With the bubble at -1
    // the words get -1 too, and -1 times -1 gives 1 on screen; mirrored back, both are 1. Without
    // a bubble or a "hint" child nothing happens.
    if (auto words = demands().clip(Bubble::Other) ? demands().clip(Bubble::Other)->child<rt::MovieClip>("hint") : nullptr) words->scaleX = demands().clip(Bubble::Other)->scaleX;
}

void Step5B_Spinnet2::moveTo(const std::string& holderName, double x, double y) {
    if (auto h = part(holderName)) {
        h->x = x;
        h->y = y;
    }
}

// Pemmy is not touched, so a caller that wants her at rest must see to it. Duz's mother is a
// placed clip and changes by frame label, while the others get a new clip in their holder.
void Step5B_Spinnet2::allNormal() {
    addNew("mom", "momnormal");
    addNew("duz", "mianormal");
    addNew("vez", "jasnormal");
    addNew("mam", "mamnormal");
    label("miamom", "normal");
}

void Step5B_Spinnet2::setBGVolume(int volume) {
    // Stored before the early return, so the wanted volume is kept even while the music is off or
    // the game is paused and nothing is applied to the playing track.
    statics().BGVolume = volume;
    if (statics().musicOff || statics().Paused) return;
    if (auto* s = sound())
        if (auto music = s->musicEntry(SC::MUSIC_INGAME2)) music->setVolume(volume);
}

// Stops all five without asking which one is playing, so callers need not remember the current
// dance. MUSIC_INGAME2, the track setBGVolume adjusts, is not among them.
void Step5B_Spinnet2::stopDanceTracks() {
    for (int id : {SC::MUSIC_PEMMYBG, SC::MUSIC_MIABG, SC::MUSIC_JASBG, SC::MUSIC_FUSIONBG, SC::MUSIC_FUSIONBG1})
        stopSound(id);
}

// ---- presses: each part answers its own wishes ----------------------------------------------------------

bool Step5B_Spinnet2::ownButton(const std::string& name) { return props_.button(name); }

void Step5B_Spinnet2::clickActivity(const std::string& name) {
    if (Step5BProps::isProp(name)) {
        props_.press(name);
        return;
    }
    // tap tells whether the performances used the press. The results' own answer is dropped, so a
    // press that neither wants simply ends here.
    if (!performances_.tap(name)) results_.tap(name);
}

// The short circuit matters: once the performances have lifted something, the results are not
// asked, so one press cannot lift twice.
bool Step5B_Spinnet2::pickUp(const std::string& name) { return performances_.pickUp(name) || results_.pickUp(name); }

bool Step5B_Spinnet2::dropTests() {
    // Needs something on the finger, since the proxy is used without a test. The name is copied
    // first because a successful drop may go through settle, which removes the drag object while
    // the name is still in use.
    const std::string proxy = carrying().proxy()->name();
    return performances_.drop(proxy) || results_.drop(proxy);
}

bool Step5B_Spinnet2::on(const std::string& target) const {
    auto t = part(target);
    // A part that is missing counts as not hit.
    return t && carrying().proxyOverlaps(*t);
}

void Step5B_Spinnet2::lift(const char* proxy, const char* holder, bool hideBubble) {
    // The bubble is only made invisible, not closed, so its label can still be read while the
    // character is carried; settle closes it after the drop. Asking for this requires that the
    // bubble's clip exists.
    if (hideBubble) demands().clip(Bubble::Other)->visible = false;
    carry(proxy);
    if (holder) emptyHolder(holder);
}

// The counterpart of lift, for a drop that was accepted. A null zone leaves the stage as it is,
// but the bubble closes and the finger is emptied in either case.
void Step5B_Spinnet2::settle(const char* zone) {
    if (zone) blank(zone);
    demands().close(Bubble::Other);
    removeDragObject();
}

// ---- the props' unlocks ------------------------------------------------------------------------------------

std::string Step5B_Spinnet2::unlockedFlag() { return props_.unlockedFlag(); }

void Step5B_Spinnet2::unlockAllThings() {
    updateScore();
    // Without a record the score is still updated, but the props keep the look they have.
    if (auto* record = gameData()) props_.refreshUnlocks(*record);
}

// ---- the pointing hand -----------------------------------------------------------------------------------

int Step5B_Spinnet2::handFrame() {
    // Returns the frame for the pointing hand, or 0 when no case fits. Each branch for a carried
    // proxy returns on its own, so the cases at the end are reached only with an empty hand.
    const std::string carried = carrying().proxyName();
    const std::string pemmy = demands().label(Bubble::Pemmy);
    const std::string other = demands().label(Bubble::Other);
    // True only once the other bubble has reached its end. Some wishes below wait for that and
    // others do not: with "Dbaby" carried, h_callpemmy needs it for 7, while h_pickpemmy gives 35
    // at once.
    const bool otherOpen = demands().atEnd(Bubble::Other);
    const int shown = handAt();
    if (carried == "Dbaby") {
        // Pemmy's own wish is tested first, so it wins when the other bubble would match as well.
        if (pemmy == "h_wantgoback") return 5;
        if (otherOpen && other == "h_callpemmy") return 7;
        if (other == "h_pickpemmy") return 35;
        // Carries on from the frame the hand already has: only a hand at 33 goes to 23. It stands
        // after the bubble tests, so a matching wish takes precedence.
        if (shown == 33) return 23;
        return 0;
    }
    if (carried == "Dmia") {
        if (other == "h_miawantgoback") return 8;
        if (otherOpen && other == "h_callmia") return 7;
        if (other == "h_miawantgoback1") return 24;
        return 0;
    }
    if (carried == "Djas") return otherOpen && other == "h_calljas" ? 7 : 0;
    if (carried == "Dmam") {
        if (other == "h_pickmam" || other == "h_mamgoback1") return 15;
        if (other == "h_wantstage") return 18;
        return 0;
    }
    if (carried == "Dmiapemmy") return other == "h_askmiapemmy" ? 17 : 0;
    if (carried == "Djudge") return other == "h_askjudge" ? 34 : 0;
    if (carried == "Dgrandparents") return 18;
    if (carried == "Dboth") {
        if (other == "h_clickjas") return 8;
        if (other == "h_clickjaspemmy") return 7;
        return 0;
    }
    // One proxy serves all three drag images, so the image name decides. The box also needs its
    // bubble fully open, while the pad and the trophy give 1 and 32 whatever the bubble says.
    if (carried == "Dobject") {
        if (carrying().imageName() == "dragpropbox" && otherOpen && other == "h_propbox") return 25;
        if (carrying().imageName() == "dragwritingpad") return 1;
        if (carrying().imageName() == "dragtropy") return 32;
        return 0;
    }
    if (carried == "Dmom") {
        if (shown != 29) return 0;
        // Asking for the hand is not a pure query: this case, h_trophy and h_clickjaspemmy also
        // call showFrame1 on a clip, so extra calls have an effect on the stage.
        showFrame1("droppemmy3");
        return 30;
    }
    // From here on nothing is carried and the bubble is fully open. For h_propbox the hand first
    // gets 26; once the box is on the finger, the "Dobject" branch above answers 25 for the same
    // bubble.
    if (!carried.empty() || !otherOpen) return 0;
    if (other == "h_askmiapemmy") return 16;
    if (other == "h_trophy") {
        showFrame1("hittropy");
        return 31;
    }
    if (other == "h_clickjaspemmy") {
        showFrame1("hitjaspemmy");
        return 2;
    }
    if (other == "h_askjudge") return 21;
    if (other == "h_propbox") return 26;
    if (other == "h_writingpad") return 27;
    return 0;
}
