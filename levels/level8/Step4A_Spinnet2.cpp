/*
 * Sets the scene up and turns taps and drops into story steps. The label of the open bubble says
 * which wish is current: pickUp checks it before a carry starts, and dropTests checks it again
 * with the carried thing and the zone, closes the bubble and shows the answering clips. Some drops
 * open the next bubble themselves; otherwise a script callback does. currentChar names whose mood
 * ladder may run while the shared other bubble is open. Pemmy's seat lies inside Mom's clip and
 * Duz's inside the aunt's, so both holders are looked up again when those change.
 */
#include "levels/level8/Step4A_Spinnet2.hpp"

#include "levels/level8/SoundController_Step4.hpp"
#include "levels/level8/Step4.hpp"
#include "runtime/Runtime.hpp"

namespace {

using SC = SoundController_Step4;

// Frames a waiting character holds a posture before the next mood step.
constexpr int MOOD_FRAMES = 60;
// Frames of the shared laugh before the task-up screen.
constexpr int LAUGH_FRAMES = 80;

// Builds the settings that the constructor hands to StoryScene. Duz is the one character here with
// a Friend ladder, so she alone gets mood sounds and a loop stop entry.
SceneConfig levelConfig() {
    SceneConfig c;
    c.frameSteps = {FrameStep::Ladders, FrameStep::LoopStops, FrameStep::BubbleDelays, FrameStep::FirstDemand,
                    FrameStep::HappyCounter};
    c.hintClass = "HintStep4_Step4";
    c.otherHintClass = "OtherHint4_Step4";
    c.busyGate = BusyGate::BeforeEverything;
    // Nothing flies back here: a missed thing stays on the finger, with no sound and no mood step.
    c.miss.flies = false;
    c.miss.movesMoods = false;
    // The countdown started in afterPlayGuitar captures this, so it must not outlive the scene.
    c.countdownsEndWithScene = true;
    c.end.taskUpFrames = LAUGH_FRAMES;
    // ownButton starts the laugh and the group clap together just before the closing count; both
    // are named here so that the end can stop them.
    c.end.taskUpStops = {SC::SOUND_LAUGH, SC::SOUND_GROUPCLAP};
    // Four of these are the zones that carryCharacter brings up and dropTests blanks again; "food"
    // is brought up when Dad is set down in his first seat.
    c.objectArray = {"dropdad2", "dropmam", "dropdad1", "food", "dropmam1"};
    c.soundKeys = SC::soundKeys();
    // Inserting into a map leaves an existing key alone, so -1 lands only where soundKeys() has no
    // entry of that name.
    c.soundKeys.insert({{"cry", -1}, {"sayno", -1}, {"teacher_listen", -1}});
    MoodSounds duz;
    duz.tenseKey = "miatense";
    duz.sobKey = "miasobbing";
    duz.tense = SC::SOUND_MIATENSE;
    duz.sob = SC::SOUND_MIASOBBING;
    c.moodSounds["duz"] = duz;
    c.loopStopFriends = {"duz"};
    return c;
}

// The first column is the label that addNew, clip and the mood families use, the second the class
// to build. The labels are plain strings, so a misspelt one is not caught by the compiler. Duz's
// labels begin with "mia" and Vez's with "jas", while their class names use the other names.
constexpr StoryScene::PreparedClip preparedClips[] = {
    // Pemmy, in Mom's lap
    {"pemmynormalsitblue", "PemmyNormalSitBlue_Step4"},
    {"pemmywatchsitblue", "PemmyWatchSitBlue_Step4"},
    {"pemmytensesitblue", "PemmyTenseSitBlue_Step4"},
    {"pemmysobbingsitblue", "PemmySobbingSitBlue_Step4"},
    {"pemmyhungry", "PemmyHungry_Step4"},
    {"pemmyhurraysit", "PemmyHurray_Step4"},
    {"pemmylooktv", "PemmyLookTv_Step4"},
    {"pemmyclapsit", "PemmyClapSit_Step4"},
    {"pemmyplayguitar", "PemmyPlayGuitar_Step4"},
    {"pemmyeatcookie", "PemmyEatCookie_Step4"},
    {"pemmylaughsit", "PemmyLaughSit_Step4"},
    // Mom
    {"momnormalsit", "MomNormalSit4_Step4"},
    {"momlooktv", "MomLookTv_Step4"},
    {"momlaughsit", "MomLaughSit_Step4"},
    // Dad
    {"dadnormalsit", "DadNormalSit_Step4"},
    {"dadtensesit", "DadTenseSit_Step4"},
    {"dadletmebringsomefood", "DadLetMeBringSomeFood_Step4"},
    {"dadlookpemmy", "DadLookPemmy_Step4"},
    {"dadlaugh", "DadLaugh_Step4"},
    {"dadgo", "DadGo4_Step4"},
    {"dadcome", "DadCome4_Step4"},
    {"dadnormalfood", "DadNormalFood_Step4"},
    {"dadtensefood", "DadTenseFood_Step4"},
    // the teacher
    {"mamcome", "MamCome4_Step4"},
    {"mamnormal", "MamNormal_Step4"},
    {"mamtense", "MamTense_Step4"},
    {"mamswitchontv", "MamSwitchOnTv_Step4"},
    {"mamkidsorder", "MamKidsOrder_Step4"},
    {"mamgo", "MamGo4_Step4"},
    // Granny and Grandpa
    {"grannynormalsit", "GrannyNormalSit4_Step4"},
    {"grannyclap", "GrannyClap4_Step4"},
    {"grannyclappemmy", "GrannyClapPemmy_Step4"},
    {"grannylookpemmy", "GrannyLookPemmy_Step4"},
    {"grandpanormalsit", "GrandpaNormalSit4_Step4"},
    {"grandpaclap", "GrandpaClap4_Step4"},
    {"grandpalookpemmy", "GrandpaLookPemmy_Step4"},
    // Duz, in her aunt's lap
    {"mianormalsit", "DuzNormalSit_Step4"},
    {"miatensesit", "DuzTenseSit_Step4"},
    {"miasobbingsit", "DuzSobbingSit_Step4"},
    {"miaeatchips", "DuzEatChips_Step4"},
    {"miaclapsit", "DuzClapSit_Step4"},
    {"mialookpemmy", "DuzLookPemmy_Step4"},
    {"miaeatcookie", "DuzEatCookie_Step4"},
    // Vez and Rose
    {"jasnormalsit", "VezNormalSit_Step4"},
    {"jasclapsit", "VezClapSit_Step4"},
    {"jaslookrosesit", "VezLookRoseSit_Step4"},
    {"jaseatcookie", "VezEatCookie_Step4"},
    {"rosenormalsit", "RoseNormalSit_Step4"},
    {"roseclapsit", "RoseClapSit_Step4"},
    {"roselookpemmy", "RoseLookPemmy_Step4"},
    {"roseeatcookie", "RoseEatCookie_Step4"},
};

// The first column is also what carrying().imageName() is compared with in handFrame and
// dropTests, so a label changed here must change there too.
constexpr StoryScene::PreparedClip dragImages[] = {
    {"dragchips", "DragChips_Step4"},
    {"dragremote", "DragRemote_Step4"},
    {"dragguitar", "DragGuitar_Step4"},
    {"dragcookie", "DragCookie_Step4"},
};

// Holders that answer taps under their own names.
constexpr const char* holders[] = {"granny", "grandpa", "dad1", "dad2", "teacher", "teacher1",
                                   "vez1",   "rose1",   "aunty.inaunty.duz1"};

// The order counts: handFrame adds the position to 17, so h_pemmycookie gives 17 and h_miacookie
// 20. It is also the order in which dropTests opens the four wishes.
constexpr const char* cookieDemands[] = {"h_pemmycookie", "h_rosecookie", "h_jascookie", "h_miacookie"};

} // namespace

Step4A_Spinnet2::Step4A_Spinnet2() : StoryScene("Step4A_Spinnet2", Step4::statics, levelConfig()) {}

// ---- structure -----------------------------------------------------------------------------------

void Step4A_Spinnet2::prepareClips() {
    prepareAll(preparedClips, dragImages);
    // The icon is built now but stays off the scene until afterMamCallAll adds it; ownButton
    // checks its parent for that reason.
    stageIcon = makeClip("StageIcon_Step4", "stageIcon");
    // Pemmy's seat in each of Mom's clips ("mom.lap.pemmy1") answers taps as "pemmy1".
    for (const char* mom : {"momnormalsit", "momlooktv", "momlaughsit"})
        if (auto c = clip(mom)) {
            c->setName("lap");
            if (auto seat = c->child<rt::MovieClip>("pemmy1")) seat->mouseChildren = false;
        }

    // A ladder runs only while its demand's bubble stands open.
    moods().addLadder("pemmy", MoodKind::Pemmy, waits().frames("H"), MOOD_FRAMES, [this] { return demands().isOpen(Bubble::Pemmy); });
    // Duz, Dad and the teacher share the other bubble, so an open bubble alone does not tell whose
    // patience is running out. With h_chips open and currentChar "duz", only Duz's ladder runs.
    // The name is copied into each lambda because w ends with its loop pass.
    for (const char* who : {"duz", "dad", "mam"}) {
        std::string w = who;
        moods().addLadder(w, w == "duz" ? MoodKind::Friend : MoodKind::GrownUp, waits().frames("other"), MOOD_FRAMES,
                  [this, w] { return demands().isOpen(Bubble::Other) && currentChar == w; });
    }
    // A posture's place in the list gives its mood, from normal through watching and tense to
    // sobbing, so a new label has to keep to its slot.
    moods().addFamily("pemmy", {"pemmynormalsitblue", "pemmywatchsitblue", "pemmytensesitblue", "pemmysobbingsitblue"});
    moods().addFamily("duz", {"mianormalsit", "", "miatensesit", "miasobbingsit"});
    moods().addFamily("dad", {"dadnormalsit", "", "dadtensesit", ""});
    // Dad's second family keeps the food in his hands when he turns tense; with the first one
    // alone his mood step would have no posture to match "dadnormalfood".
    moods().addFamily("dad", {"dadnormalfood", "", "dadtensefood", ""});
    moods().addFamily("mam", {"mamnormal", "", "mamtense", ""});
}

void Step4A_Spinnet2::setUpScene() {
    tv = part("tv");
    hand = part("hand");
    // With mouseChildren off, a tap on the figure inside is reported under the holder's name,
    // which is what pickUp and clickActivity compare.
    for (const char* name : holders)
        if (auto h = part(name)) h->mouseChildren = false;
    // The set takes no taps of its own parts, nor Duz's drop zone the tap meant for Duz.
    if (tv) tv->mouseChildren = false;
    if (auto hit = part("aunty.inaunty.miahit")) hit->mouseEnabled = false;
    setHolder("granny", "granny");
    addNew("granny", "grannynormalsit");
    setHolder("grandpa", "grandpa");
    addNew("grandpa", "grandpanormalsit");
    setHolder("dad", "dad1");
    addNew("dad", "dadnormalsit");
    setHolder("mom", "mom");
    addNew("mom", "momnormalsit");
    // The teacher gets a holder but no clip yet; she first appears in afterDadGo.
    setHolder("mam", "teacher");
    setHolder("vez", "vez1");
    addNew("vez", "jasnormalsit");
    setHolder("duz", "aunty.inaunty.duz1");
    addNew("duz", "mianormalsit");
    setHolder("rose", "rose1");
    addNew("rose", "rosenormalsit");
    // Pemmy has no setHolder call here: adding Mom's clip above gives her a seat through
    // afterAddNew, so Mom has to come first.
    addNew("pemmy", "pemmynormalsitblue");
}

void Step4A_Spinnet2::afterAddNew(const std::string& who, const std::string&) {
    if (who != "mom") return;
    // Pemmy sits in Mom's lap: her seat is part of Mom's clip, so she moves to the new one.
    auto& mom = character("mom");
    auto seat = mom.shown ? mom.shown->child<rt::MovieClip>("pemmy1") : nullptr;
    auto& pemmy = character("pemmy");
    // Nothing moves if Mom's clip has no seat or Pemmy is already in it. On the first pass Pemmy
    // has no clip yet, so only her holder is set and her own addNew fills it.
    if (!seat || seat == pemmy.holder) return;
    pemmy.holder = seat;
    if (pemmy.shown) seat->addChild(pemmy.shown);
}

void Step4A_Spinnet2::firstDemand() {
    currentChar = "duz";
    openOther("h_chips", 110, 175);
}

// ---- helpers ---------------------------------------------------------------------------------------

void Step4A_Spinnet2::empty(const std::string& who) {
    // Only the holder's children are removed; the character's label and holder are left as they
    // are here.
    if (auto& h = character(who).holder) h->removeChildren();
}

void Step4A_Spinnet2::openOther(const std::string& label, double x, double y) {
    demands().show(Bubble::Other, label);
    demands().place(x, y);
}

void Step4A_Spinnet2::aunty(const std::string& label) {
    // The pose changes first because another frame may hold another seat; looking up the path
    // before that could leave Duz in the old one.
    if (auto a = part("aunty")) a->gotoAndStop(label);
    setHolder("duz", "aunty.inaunty.duz1");
}

void Step4A_Spinnet2::tvPicture(const std::string& label) {
    auto screen = tv ? tv->child<rt::MovieClip>("inscreen") : nullptr;
    // Without a TV or its inner screen the call does nothing. An empty label selects the first
    // frame.
    if (!screen) return;
    if (label.empty()) screen->gotoAndStop(1);
    else screen->gotoAndStop(label);
}

void Step4A_Spinnet2::teacherBehindSofa() {
    auto teacher = part("teacher");
    auto sofa = part("sofa");
    if (!teacher || !sofa) return;
    int at = getChildIndex(sofa.get());
    // She is moved only when in front. With the sofa at 5 and the teacher at 9, she takes 5 and
    // the sofa goes to 6. Were she already at 3, taking her out would drop the sofa to 4, and
    // putting her in at 5 would bring her in front of it.
    if (getChildIndex(teacher.get()) > at) setChildIndex(teacher, at);
}

// Pemmy, Duz, Dad and the teacher are left out, so callers set those themselves. Mom's new clip
// takes Pemmy along through afterAddNew, in whatever clip she has on.
void Step4A_Spinnet2::allSeated() {
    addNew("vez", "jasnormalsit");
    addNew("rose", "rosenormalsit");
    addNew("granny", "grannynormalsit");
    addNew("grandpa", "grandpanormalsit");
    addNew("mom", "momnormalsit");
}

// ---- hand --------------------------------------------------------------------------------------------

int Step4A_Spinnet2::handFrame() {
    // Picks the hand's frame from the wish and from what is being carried; 0 is the answer
    // whenever the two do not fit. Nothing is chosen before the other bubble has played to its
    // end.
    if (!demands().atEnd(Bubble::Other)) return 0;
    const std::string label = demands().label(Bubble::Other);
    const std::string carried = carrying().proxyName();
    if (carried == "Ddad") return label == "h_door" ? 15 : label == "h_pickdad" ? 16 : 0;
    if (carried == "Dmam") return label == "h_mamwantdoor" ? 15 : label == "h_clickmam" ? 26 : 0;
    for (int i = 0; i < 4; ++i)
        if (label == cookieDemands[i]) {
            // For h_jascookie, at position 2, an empty finger gives 21 and a carried cookie 19;
            // anything else on the finger gives 0.
            if (carried.empty()) return 21;
            return carried == "Dobject" && carrying().imageName() == "dragcookie" ? 17 + i : 0;
        }
    if (carried.empty() && label == "h_dadtv") return 2;
    return 0;
}

// ---- taps ------------------------------------------------------------------------------------------------

bool Step4A_Spinnet2::ownButton(const std::string& name) {
    if (name != "btnStageIcon") return false;
    // The tap counts as handled even when it comes too early, so true is returned without any
    // change to the scene.
    if (!stageIcon || stageIcon->parent() != this || stageIcon->currentLabel() != "end") return true;
    if (carrying().proxy() || !demands().atEnd(Bubble::Pemmy, "h_stageIcon")) return true;
    // Set before the closing clips start, so that the busy gate holds off further taps while
    // everyone laughs.
    busy = true;
    demands().close(Bubble::Pemmy);
    removeChild(stageIcon);
    playEffects("laugh");
    playEffects("groupclap");
    addNew("pemmy", "pemmylaughsit");
    addNew("granny", "grannyclappemmy");
    addNew("grandpa", "grandpaclap");
    setHolder("duz", "aunty.inaunty.duz1");
    addNew("duz", "miaclapsit");
    addNew("vez", "jasclapsit");
    addNew("rose", "roseclapsit");
    playSound(SC::SOUND_CLICK);
    happy().start();
    return true;
}

void Step4A_Spinnet2::clickActivity(const std::string& name) {
    if (name == "pemmy1" && demands().atEnd(Bubble::Other, "h_clickdad")) {
        demands().close(Bubble::Other);
        addNew("dad", "dadletmebringsomefood");
    } else if (name == "tv" && demands().atEnd(Bubble::Other, "h_dadtv")) {
        demands().close(Bubble::Other);
        // Dad's ladder may have left him tense while he waited, so his normal clip is put back
        // before the message starts.
        addNew("dad", "dadnormalsit");
        tvPicture("mammsg");
    }
}

// Each case ties a tapped name to the one wish it can answer, and that bubble must have finished.
// True means a carry was begun; false leaves the tap unused.
bool Step4A_Spinnet2::pickUp(const std::string& name) {
    auto carryCharacter = [this](const char* proxy, const char* zone, const char* who) {
        // The bubble is hidden but not closed, because dropTests and handFrame still read its
        // label during the carry.
        demands().clip(Bubble::Other)->visible = false;
        carry(proxy);
        showFrame1(zone);
        // The seat is emptied so that the character is not seen both there and on the finger.
        empty(who);
    };
    if (name == "DGchips" && demands().atEnd(Bubble::Other, "h_chips")) {
        carry("Dobject", "dragchips", part("DGchips"));
        return true;
    }
    if (name == "dad1" && demands().atEnd(Bubble::Other, "h_door")) {
        carryCharacter("Ddad", "dropdad2", "dad");
        // Both of Dad's trips use the same proxy: frame 1 when he leaves for the food, frame 2
        // when he is brought back.
        if (carrying().proxy()) carrying().proxy()->gotoAndStop(1);
        return true;
    }
    if (name == "teacher" && demands().atEnd(Bubble::Other, "h_clickmam")) {
        carryCharacter("Dmam", "dropmam1", "mam");
        return true;
    }
    if (name == "DGremote" && demands().atEnd(Bubble::Other, "h_remote")) {
        carry("Dobject", "dragremote", part("DGremote"));
        return true;
    }
    // The same character is now tapped under another name, since the drop on "dropmam1" moved her
    // from "teacher" to "teacher1".
    if (name == "teacher1" && demands().atEnd(Bubble::Other, "h_mamwantdoor")) {
        carryCharacter("Dmam", "dropmam", "mam");
        return true;
    }
    if (name == "DGguitar" && demands().atEnd(Bubble::Pemmy, "h_guitar")) {
        carry("Dobject", "dragguitar", part("DGguitar"));
        return true;
    }
    if (name == "dad2" && demands().atEnd(Bubble::Other, "h_pickdad")) {
        carryCharacter("Ddad", "dropdad1", "dad");
        if (carrying().proxy()) carrying().proxy()->gotoAndStop(2);
        return true;
    }
    if (name == "food" && demands().atEnd(Bubble::Other))
        for (const char* demand : cookieDemands)
            if (demands().label(Bubble::Other) == demand) {
                // Unlike the chips, remote and guitar, a cookie names no source part, so the food
                // can serve all four wishes.
                carry("Dobject", "dragcookie");
                return true;
            }
    return false;
}

bool Step4A_Spinnet2::dropTests() {
    // Needs something on the finger, as the proxy is used without a test. True means the drop was
    // taken; on false nothing has been changed and the thing stays carried.
    const std::string proxy = carrying().proxy()->name();
    const std::string label = demands().label(Bubble::Other);
    // A missing part counts as not hit, so a lookup that fails simply refuses the drop.
    auto on = [this](const std::shared_ptr<rt::MovieClip>& target) { return target && carrying().proxyOverlaps(*target); };
    auto zone = [this, &on](const char* name) { return on(part(name)); };
    // Forgetting the source leaves its return to the script: showFrame1 brings DGchips back in
    // afterMamCome and DGguitar in afterPlayGuitar.
    auto putDown = [this] {
        removeDragObject();
        carrying().setSource(nullptr);
    };

    if (proxy == "Dobject") {
        // Taken from the character, not by part name, because the seat belongs to whichever of
        // Mom's clips is showing.
        auto pemmySeat = character("pemmy").holder;
        if (carrying().imageName() == "dragchips" && demands().atEnd(Bubble::Other, "h_chips") && zone("aunty.inaunty.miahit")) {
            demands().close(Bubble::Other);
            // The aunt's pose comes before Duz's clip, so that the clip goes into the seat of the
            // new pose.
            aunty("normal");
            addNew("duz", "miaeatchips");
            playEffects("stomach");
            addNew("pemmy", "pemmyhungry");
            putDown();
            return true;
        }
        if (carrying().imageName() == "dragremote" && demands().atEnd(Bubble::Other, "h_remote") && zone("teacher1")) {
            demands().close(Bubble::Other);
            addNew("mam", "mamswitchontv");
            putDown();
            return true;
        }
        if (carrying().imageName() == "dragguitar" && demands().atEnd(Bubble::Pemmy, "h_guitar") && on(pemmySeat)) {
            demands().close(Bubble::Pemmy);
            playEffects("guitar");
            addNew("pemmy", "pemmyplayguitar");
            addNew("granny", "grannylookpemmy");
            addNew("grandpa", "grandpalookpemmy");
            aunty("lookpemmy");
            addNew("duz", "mialookpemmy");
            addNew("vez", "jaslookrosesit");
            addNew("rose", "roselookpemmy");
            putDown();
            return true;
        }
        // From here on only a cookie with a finished bubble can match; chips, remote or guitar
        // dropped in the wrong place end here.
        if (carrying().imageName() != "dragcookie" || !demands().atEnd(Bubble::Other)) return false;
        if (label == "h_pemmycookie" && on(pemmySeat)) {
            demands().close(Bubble::Other);
            playEffects("eat");
            addNew("dad", "dadnormalsit");
            addNew("pemmy", "pemmyeatcookie");
            putDown();
            // The next wish opens at once, while Pemmy still eats. Her cookie leads to Rose's,
            // then Vez's, then Duz's; after Duz's no bubble opens here, as afterDuzEatCookie does
            // that.
            openOther("h_rosecookie", 600, 180);
            return true;
        }
        if (label == "h_rosecookie" && zone("rose1")) {
            demands().close(Bubble::Other);
            addNew("dad", "dadnormalsit");
            addNew("rose", "roseeatcookie");
            putDown();
            openOther("h_jascookie", 600, 180);
            return true;
        }
        if (label == "h_jascookie" && zone("vez1")) {
            demands().close(Bubble::Other);
            addNew("dad", "dadnormalsit");
            addNew("vez", "jaseatcookie");
            putDown();
            openOther("h_miacookie", 600, 180);
            return true;
        }
        if (label == "h_miacookie" && zone("aunty.inaunty.miahit")) {
            demands().close(Bubble::Other);
            addNew("dad", "dadnormalsit");
            setHolder("duz", "aunty.inaunty.duz1");
            addNew("duz", "miaeatcookie");
            putDown();
            return true;
        }
        return false;
    }
    // The character drops compare only the label, since pickUp has already required the finished
    // bubble before the carry.
    if (proxy == "Ddad" && label == "h_door" && zone("dropdad2")) {
        blank("dropdad2");
        demands().close(Bubble::Other);
        setHolder("dad", "dad2");
        playEffects("appear");
        addNew("dad", "dadgo");
        putDown();
        return true;
    }
    if (proxy == "Dmam" && label == "h_clickmam" && zone("dropmam1")) {
        blank("dropmam1");
        demands().close(Bubble::Other);
        setHolder("mam", "teacher1");
        addNew("mam", "mamnormal");
        putDown();
        openOther("h_remote", 480, 175);
        return true;
    }
    if (proxy == "Dmam" && label == "h_mamwantdoor" && zone("dropmam")) {
        blank("dropmam");
        demands().close(Bubble::Other);
        playEffects("appear");
        setHolder("mam", "teacher");
        // She goes behind the sofa before her leaving clip starts, so that no part of the walk is
        // drawn in front of it.
        teacherBehindSofa();
        addNew("mam", "mamgo");
        putDown();
        return true;
    }
    if (proxy == "Ddad" && label == "h_pickdad" && zone("dropdad1")) {
        blank("dropdad1");
        demands().close(Bubble::Other);
        setHolder("dad", "dad1");
        addNew("dad", "dadnormalsit");
        putDown();
        // The food must be up before the cookie wishes, as a tap on it is what starts each cookie
        // carry.
        showFrame1("food");
        openOther("h_pemmycookie", 600, 180);
        return true;
    }
    return false;
}
