/*
 * Sets up the competition scene on StoryScene and handles its taps, pick-ups, mood ladders and
 * pointing hand. The story moves by wishes: openOther or openPemmys shows a demand label, and
 * clickActivity or pickUp accepts a press when the pressed name fits that label. A tap starts a
 * clip, while a pick-up leaves the wish for dropTests to settle. currentChar and the two bubbles
 * decide whose mood ladder counts. The hand's current frame is state too, read by handFrame and
 * clickActivity. Holders have to be set before clips are added to them.
 */
#include "levels/level8/Step4B_Spinnet2.hpp"

#include "levels/level8/SoundController_Step4.hpp"
#include "levels/level8/Step4.hpp"
#include "runtime/Runtime.hpp"
#include "shell/CustomSound.hpp"

#include <map>
#include <utility>

namespace {

using SC = SoundController_Step4;

// The threshold given to the mood ladders, in frames of waiting.
constexpr int MOOD_FRAMES = 60;
// Frames of Pemmy's happy face before the level-up screen.
constexpr int END_FRAMES = 50;

// The keys are names of the kind playEffects takes; the numbers are ids of the kind stopSound
// takes. Keep the order tense, sob, laugh, since the compiler cannot tell swapped ids apart.
MoodSounds friendSounds(const char* tenseKey, const char* sobKey, int tense, int sob, int laugh) {
    MoodSounds m;
    m.tenseKey = tenseKey;
    m.sobKey = sobKey;
    m.tense = tense;
    m.sob = sob;
    m.laugh = laugh;
    return m;
}

SceneConfig levelConfig() {
    SceneConfig c;
    c.frameSteps = {FrameStep::Ladders, FrameStep::LoopStops, FrameStep::LevelEnd, FrameStep::CarriedSounds,
                    FrameStep::BubbleDelays, FrameStep::FirstDemand};
    c.hintClass = "HintStep4_Step4";
    c.otherHintClass = "OtherHint4_Step4";
    // Nothing flies back here: a missed character stays on the finger.
    c.miss.flies = false;
    c.miss.movesMoods = false;
    // The callbacks queued by entrance and pause capture this, so they must not run once the scene
    // is gone.
    c.countdownsEndWithScene = true;
    c.end.levelEndFrames = END_FRAMES;
    c.objectArray = {"dropchar", "dropchar1", "droppemmy", "pickall", "droprose", "dropmom1", "miamom1", "dropleftmom"};
    c.soundKeys = SC::soundKeys();
    // insert leaves a key that is already there unchanged, so an id from the controller's own
    // table wins over the -1 given here.
    c.soundKeys.insert({{"cry", -1}, {"sayno", -1}, {"teacher_listen", -1}});
    c.moodSounds["vez"] = friendSounds("jastense", "jassobbing", SC::SOUND_JASTENSE, SC::SOUND_JASSOBBING, SC::SOUND_JASLAUGH);
    c.moodSounds["rose"] =
        friendSounds("rosetense", "rosesobbing", SC::SOUND_ROSETENSE, SC::SOUND_ROSESOBBING, SC::SOUND_ROSELAUGH);
    c.moodSounds["duz"] = friendSounds("miatense", "miasobbing", SC::SOUND_MIATENSE, SC::SOUND_MIASOBBING, SC::SOUND_MIALAUGH);
    c.loopStopFriends = {"duz", "vez", "rose"};
    return c;
}

// On the left is the name that addNew and the mood families use, on the right the clip class.
// Vez's clips are filed under "jas" and Duz's under "mia", while holders and characters use "vez"
// and "duz"; mixing the two would miss the entry.
constexpr StoryScene::PreparedClip preparedClips[] = {
    // Pemmy
    {"pemmynormal", "PemmyNormalBlue4_Step4"},
    {"pemmywatch", "PemmyWatchBlue4_Step4"},
    {"pemmytense", "PemmyTenseBlue4_Step4"},
    {"pemmysobbing", "PemmySobbingBlue4_Step4"},
    {"pemmydancepos1", "PemmyDancePos14_Step4"},
    {"pemmydancepos2", "PemmyDancePos24_Step4"},
    {"pemmydancepos3", "PemmyDancePos34_Step4"},
    {"pemmysobbingsit", "PemmySobbingSit_Step4"},
    {"pemmymybellytorn", "PemmyMyBellyTorn_Step4"},
    {"pemmylooksad", "PemmyLookSad4_Step4"},
    {"pemmylookrose", "PemmyLookRose_Step4"},
    {"pemmytalkrose", "PemmyTalkRose_Step4"},
    {"pemmyhappy", "PemmyHappy_Step4"},
    {"pemmyfalllaugh", "PemmyFallLaugh_Step4"},
    {"pemmyfallnormal", "PemmyFallNormal_Step4"},
    {"pemmylaugh", "PemmyLaugh_Step4"},
    {"pemmyclap", "PemmyClap_Step4"},
    // the teacher
    {"mamnormal", "MamNormal_Step4"},
    {"mamtense", "MamTense_Step4"},
    {"mamclap", "MamClap_Step4"},
    {"mamlookleft", "MamLookLeft_Step4"},
    {"mamnormalpad", "MamNormalPad_Step4"},
    {"mamtensepad", "MamTensePad_Step4"},
    {"mamwelcomeall", "MamWelcomeAll_Step4"},
    {"mamipresentyou", "MamIPresentYou_Step4"},
    {"mamwrite", "MamWrite_Step4"},
    {"mamcalljas", "MamCallVez_Step4"},
    {"mamcallrose", "MamCallRose4_Step4"},
    {"mamcallmia", "MamCallDuz4_Step4"},
    {"mamcallpemmy", "MamCallPemmy4_Step4"},
    {"mamgoodjas", "MamGoodVez_Step4"},
    {"mamdontworryrose", "MamDontWorryRose_Step4"},
    {"mamitsokpemmy", "MamItsOkPemmy_Step4"},
    {"mamlookpad", "MamLookPad_Step4"},
    {"mamannouncepemmy", "MamAnnouncePemmy_Step4"},
    {"mamannouncemia", "MamAnnounceDuz_Step4"},
    {"mamannouncewinner", "MamAnnounceWinner_Step4"},
    {"mamsecondround", "MamSecondRound_Step4"},
    // Vez
    {"jasnormal", "VezNormal4_Step4"},
    {"jastense", "VezTense4_Step4"},
    {"jassobbing", "VezSobbing4_Step4"},
    {"jascheer", "VezCheer_Step4"},
    {"jasclap", "VezClap4_Step4"},
    {"jaslaugh", "VezLaugh4_Step4"},
    {"jasdancepos1", "VezDancePos14_Step4"},
    {"jasdancepos2", "VezDancePos24_Step4"},
    {"jasdancepos3", "VezDancePos34_Step4"},
    {"jasthanks", "VezThanksAudience4_Step4"},
    // Duz
    {"mianormal", "DuzNormal4_Step4"},
    {"miatense", "DuzTense_Step4"},
    {"miasobbing", "DuzSobbing_Step4"},
    {"miacheer", "DuzCheer_Step4"},
    {"miaclap", "DuzClap4_Step4"},
    {"mialaugh", "DuzLaugh4_Step4"},
    {"mialaugh1", "DuzLaugh1_Step4"},
    {"miadancepos1", "DuzDancePos14_Step4"},
    {"miadancepos2", "DuzDancePos24_Step4"},
    {"miadancepos3", "DuzDancePos34_Step4"},
    {"miadancepos4", "DuzDancePos44_Step4"},
    {"miathanks", "DuzThanksAudience4_Step4"},
    // Rose
    {"rosenormal", "RoseNormal4_Step4"},
    {"rosetense", "RoseTense_Step4"},
    {"rosesobbing", "RoseSobbing_Step4"},
    {"rosefalltense", "RoseFallTense_Step4"},
    {"rosecheer", "RoseCheer_Step4"},
    {"roseclap", "RoseClap4_Step4"},
    {"roselaugh", "RoseLaugh_Step4"},
    {"rosedancepos1", "RoseDancePos14_Step4"},
    {"rosedancepos2", "RoseDancePos24_Step4"},
    // Mom
    {"momnormal", "MomNormal4_Step4"},
    {"momtense", "MomTense4_Step4"},
    {"momclap", "MomStandClap4_Step4"},
    {"momlookdown", "MomLookDown_Step4"},
    {"momdontworry", "MomDontWorry_Step4"},
    {"momlaugh", "MomLaugh_Step4"},
};

// Holders and places that answer taps under their own names.
constexpr const char* holders[] = {"mom",  "teacher", "teacher1", "vez1",   "vez2",   "vez3",   "rose1",
                                   "rose2", "rose3",  "duz1",     "duz2",   "duz3",   "pemmy2", "pemmy3",
                                   "pemmy4", "pemmy1", "miamom",  "miamom1", "writingpad"};

// Where each wish's bubble stands: near the one it concerns.
const std::map<std::string, std::pair<double, double>> bubbleAt = {
    {"h_mam1", {520, 105}},     {"h_mam2", {520, 105}},    {"h_vez1", {310, 255}},      {"h_dancejas", {380, 110}},
    {"h_mam3", {130, 95}},      {"h_vez", {380, 110}},     {"h_rose1", {370, 255}},     {"h_dancerose", {380, 110}},
    {"h_rose", {380, 110}},     {"h_duz1", {430, 255}},    {"h_dancemia", {380, 110}},  {"h_duz", {380, 110}},
    {"h_pemmy1", {180, 255}},   {"h_dancepemmy", {380, 110}}, {"h_pemmymam", {130, 95}}, {"h_wantpemmy", {150, 255}},
    {"h_mam5", {130, 95}},      {"h_pickall", {520, 105}}, {"h_pad", {520, 105}},       {"h_pad1", {520, 105}},
    {"h_mam6", {520, 105}},     {"h_miamom", {250, 255}},  {"h_wantrose", {260, 120}},
};

} // namespace

Step4B_Spinnet2::Step4B_Spinnet2() : StoryScene("Step4B_Spinnet2", Step4::statics, levelConfig()) {}

// ---- structure -----------------------------------------------------------------------------------

void Step4B_Spinnet2::prepareClips() {
    prepareAll(preparedClips);
    prepareDragImage("dragwritingpad", "DragWritingPad_Step4");

    // A ladder runs only while its demand's bubble stands open; Pemmy's reads her seat's labels
    // while she has no holder of her own.
    MoodLadder pemmy;
    pemmy.who = "pemmy";
    pemmy.kind = MoodKind::Pemmy;
    // Pemmy waits on a counter of her own, so her bubble and the other one do not add to each
    // other's time.
    pemmy.counter = &waits().frames("H");
    pemmy.threshold = MOOD_FRAMES;
    pemmy.counts = [this] { return demands().isOpen(Bubble::Pemmy); };
    // She starts on the placed clip pemmy1 and gets her first holder in entrance, so until then
    // her mood shows through that clip's labels.
    pemmy.labelClip = "pemmy1";
    moods().addLadder(pemmy);
    const std::pair<const char*, MoodKind> others[] = {{"mam", MoodKind::GrownUp}, {"vez", MoodKind::Friend},
                                                       {"rose", MoodKind::Friend}, {"duz", MoodKind::Friend},
                                                       {"mom", MoodKind::GrownUp}, {"miamom", MoodKind::GrownUp}};
    // These ladders share the counter "other". That works because the test below lets at most one
    // of them count at a time: with currentChar at "rose" and the bubble open, Rose's ladder
    // counts and the rest stand still.
    for (const auto& [who, kind] : others) {
        MoodLadder l;
        l.who = who;
        l.kind = kind;
        l.counter = &waits().frames("other");
        l.threshold = MOOD_FRAMES;
        // The test outlives this loop, so it captures its own copy of the name.
        std::string w = who;
        l.counts = [this, w] { return demands().isOpen(Bubble::Other) && currentChar == w; };
        if (w == "miamom") {
            l.labelClip = "miamom";
            // The script moves her by labels and gives her no clips through addNew, so her ladder
            // has to work on labels alone.
            l.labelClipOnly = true;
        }
        moods().addLadder(l);
    }
    moods().addFamily("pemmy", {"pemmynormal", "pemmywatch", "pemmytense", "pemmysobbing"});
    // The teacher has two families, one with empty hands and one with the pad, so that growing
    // tense while she holds the pad leads to mamtensepad and the pad does not vanish from her
    // hand.
    moods().addFamily("mam", {"mamnormal", "", "mamtense", ""});
    moods().addFamily("mam", {"mamnormalpad", "", "mamtensepad", ""});
    moods().addFamily("vez", {"jasnormal", "", "jastense", "jassobbing"});
    moods().addFamily("rose", {"rosenormal", "", "rosetense", "rosesobbing"});
    moods().addFamily("duz", {"mianormal", "", "miatense", "miasobbing"});
    moods().addFamily("mom", {"momnormal", "", "momtense", ""});
}

void Step4B_Spinnet2::setUpScene() {
    hand = part("hand");
    // With mouseChildren off, a press on the clip inside a holder is reported as the holder
    // itself. clickActivity and pickUp compare those holder names, so a holder missing from the
    // list could not be matched.
    for (const char* name : holders)
        if (auto h = part(name)) h->mouseChildren = false;
    // Holders come before the addNew calls that fill them. Pemmy gets none here because she begins
    // as the placed clip pemmy1.
    setHolder("mom", "mom");
    setHolder("mam", "teacher1");
    setHolder("vez", "vez1");
    setHolder("duz", "duz1");
    setHolder("rose", "rose1");
    addNew("mom", "momnormal");
    addNew("vez", "jasnormal");
    addNew("duz", "mianormal");
    addNew("rose", "rosenormal");
    addNew("mam", "mamnormal");
    playEffects("ambience");
}

void Step4B_Spinnet2::firstDemand() {
    // The teacher stands in teacher1, the name clickActivity expects for h_mam1.
    currentChar = "mam";
    openOther("h_mam1");
}

// ---- helpers ---------------------------------------------------------------------------------------

void Step4B_Spinnet2::empty(const std::string& who) {
    // Clears the clip but keeps the holder, so a lifted character is not seen both in its place
    // and in the hand. A character without a holder is passed over.
    if (auto& h = character(who).holder) h->removeChildren();
}

// Without a hand this gives 0, which matches none of the frames tested in handFrame and
// clickActivity.
int Step4B_Spinnet2::handAt() const { return hand ? hand->currentFrame() : 0; }

std::string Step4B_Spinnet2::label(const std::string& placed) {
    auto c = part(placed);
    return c ? c->currentLabel() : "";
}

void Step4B_Spinnet2::setLabel(const std::string& placed, const std::string& label) {
    if (auto c = part(placed)) c->gotoAndPlay(label);
}

void Step4B_Spinnet2::openOther(const std::string& label) {
    demands().show(Bubble::Other, label);
    // A label missing from bubbleAt is still shown, but the bubble is not moved for it.
    if (auto it = bubbleAt.find(label); it != bubbleAt.end()) demands().place(it->second.first, it->second.second);
}

void Step4B_Spinnet2::openPemmys(const std::string& label) {
    demands().show(Bubble::Pemmy, label);
    if (auto it = bubbleAt.find(label); it != bubbleAt.end()) demands().place(it->second.first, it->second.second);
}

// A toggle, not a setting: a scale of 1 becomes -1, and the next call makes it 1 again. The script
// therefore calls it in pairs, once for the turned wish and once for a later one that reads
// straight.
void Step4B_Spinnet2::mirror(Bubble which) {
    auto b = demands().clip(which);
    if (!b) return;
    b->scaleX = -b->scaleX;
    // The bubble turns toward the other side; its picture keeps reading the right way round.
    if (auto inner = b->child<rt::MovieClip>("hint")) inner->scaleX = -inner->scaleX;
}

void Step4B_Spinnet2::plain(std::initializer_list<const char*> who) {
    // at throws for a name that is not in this table. Duz's mother is not in it, which is why the
    // script resets her with setLabel.
    static const std::map<std::string, std::string> normal = {{"vez", "jasnormal"},  {"rose", "rosenormal"},
                                                              {"duz", "mianormal"},  {"mom", "momnormal"},
                                                              {"mam", "mamnormal"},  {"pemmy", "pemmynormal"}};
    for (const char* w : who) addNew(w, normal.at(w));
}

// Runs atEnd after 30 frames. The flag becomes the last argument of add, which the result steps
// use to run ahead of the scene's frame step.
void Step4B_Spinnet2::pause(std::function<void()> atEnd, bool beforeFrameStep) {
    countdowns().add(counts.onenterCounter, 30, std::move(atEnd), beforeFrameStep ? 1 : 0);
}

void Step4B_Spinnet2::danceVolume(int volume) {
    // The volume is stored before the early return, so it is kept even when music is off, the game
    // is paused or there is no controller; just the change to the playing track is skipped then.
    Step4::BGVolume = volume;
    if (Step4::musicOff || Step4::Paused || !Step4::soundController) return;
    auto& musics = Step4::soundController->musics;
    if (SC::MUSIC_INGAME2 < static_cast<int>(musics.size()) && musics[SC::MUSIC_INGAME2])
        musics[SC::MUSIC_INGAME2]->setVolume(volume);
}

// Toggles aud1 to aud7 by their current frame: a part on frame 1 goes to 2, and one on another
// frame goes back to 1 and stops the clapping and cheering. A call meant to start the applause
// must find them on frame 1, or it would silence the sounds just begun.
void Step4B_Spinnet2::AudienceClap() {
    for (int i = 1; i <= 7; ++i) {
        auto a = part("aud" + std::to_string(i));
        if (!a) continue;
        if (a->currentFrame() == 1) {
            a->gotoAndStop(2);
        } else {
            a->gotoAndStop(1);
            stopSound(SC::SOUND_GROUPCLAP);
            stopSound(SC::SOUND_CHEER);
        }
    }
}

// ---- hand --------------------------------------------------------------------------------------------

int Step4B_Spinnet2::handFrame() {
    const std::string other = demands().label(Bubble::Other);
    const std::string pemmys = demands().label(Bubble::Pemmy);
    // The frame the hand stands on tells a first lift from a later one, so it is read before any
    // choice is made.
    const int at = handAt();
    if (carrying().proxy()) {
        const std::string carried = carrying().proxy()->name();
        // Lifted for h_vez1, the hand is still on 4 and the answer is 5. If it already stands on 5
        // with that same label, neither test holds and the answer is 0. Rose and Duz work alike
        // from 7 and 10.
        if (carried == "Djas") return at == 4 ? 5 : other == "h_vez" ? 6 : 0;
        if (carried == "Drose") return at == 7 ? 5 : other == "h_rose" ? 9 : 0;
        if (carried == "Dmia") return at == 10 ? 5 : other == "h_duz" ? 11 : 0;
        // The || binds tighter than the ?, so frame 12 or the wish h_wantrose gives 5. Both of
        // those wishes are dropped on dropchar, while h_wantpemmy goes to droppemmy and gives 13.
        if (carried == "Dbaby") return at == 12 || pemmys == "h_wantrose" ? 5 : other == "h_wantpemmy" ? 13 : 0;
        if (carried == "Dall") return demands().atEnd(Bubble::Other, "h_pickall") ? 23 : 0;
        if (carried == "Dmam") {
            // Both wishes send the teacher to dropleftmom and so share frame 22; h_mam5 sends her
            // to dropchar and gives 5.
            if (demands().atEnd(Bubble::Other, "h_mam2") || demands().atEnd(Bubble::Other, "h_mam6")) return 22;
            return demands().atEnd(Bubble::Other, "h_mam5") ? 5 : 0;
        }
        if (carried == "Dmiamom") return other == "h_miamom" ? 13 : 0;
        return 0;
    }
    // Frames for a wish that waits with nothing in hand. 4, 7 and 10 here, and 12 below, are the
    // values the carrying branch compares with, so they must be changed in both places.
    const std::pair<const char*, int> waiting[] = {{"h_vez1", 4}, {"h_rose1", 7}, {"h_duz1", 10}};
    for (const auto& [demand, frame] : waiting)
        if (demands().atEnd(Bubble::Other, demand)) return frame;
    if (demands().atEnd(Bubble::Pemmy, "h_pemmy1")) return 12;
    if (demands().atEnd(Bubble::Other, "h_pickall")) return 14;
    if (demands().atEnd(Bubble::Other, "h_pad")) return 25;
    return 0;
}

// ---- taps ------------------------------------------------------------------------------------------------

void Step4B_Spinnet2::clickActivity(const std::string& name) {
    // One holder answers several wishes: teacher takes h_mam3 and h_pemmymam, teacher1 takes
    // h_mam1 and h_pad1. The name alone is therefore not enough to choose a branch.
    auto open = [this](const char* demand) { return demands().atEnd(Bubble::Other, demand); };
    if (name == "teacher1" && open("h_mam1")) {
        demands().close(Bubble::Other);
        addNew("mam", "mamwelcomeall");
    } else if (name == "teacher" && open("h_mam3")) {
        demands().close(Bubble::Other);
        addNew("mam", "mamgoodjas");
    } else if (name == "teacher" && open("h_pemmymam")) {
        demands().close(Bubble::Other);
        addNew("mam", "mamitsokpemmy");
    } else if (name == "vez2" && open("h_dancejas")) {
        demands().close(Bubble::Other);
        addNew("vez", "jasdancepos1");
        playEffects("JASBG");
        // Lowers the in-game music under the dance tune. The other dances do not set it again;
        // afterPemmyDance raises it to 90.
        danceVolume(30);
    } else if (name == "rose2" && handAt() == 8) {
        // Frame 8 stands in for a bubble here, so moving the hand off it is what keeps a second
        // tap from starting this step again.
        if (hand) hand->gotoAndStop(1);
        addNew("rose", "rosetense");
        addNew("mam", "mamdontworryrose");
    } else if (name == "rose2" && open("h_dancerose")) {
        demands().close(Bubble::Other);
        addNew("rose", "rosedancepos1");
        playEffects("ROSEBG");
    } else if (name == "duz2" && open("h_dancemia")) {
        demands().close(Bubble::Other);
        addNew("duz", "miadancepos1");
        playEffects("MIABG");
    } else if (name == "pemmy2" && demands().atEnd(Bubble::Pemmy, "h_dancepemmy")) {
        demands().close(Bubble::Pemmy);
        addNew("pemmy", "pemmydancepos1");
        playEffects("PEMMYBG");
    } else if (name == "teacher1" && open("h_pad1")) {
        demands().close(Bubble::Other);
        // Counts up to the next result before the clip starts, since afterLookPad chooses the
        // announcement from this number.
        ++lookpadCount;
        addNew("mam", "mamlookpad");
    }
}

bool Step4B_Spinnet2::pickUp(const std::string& name) {
    // A character lifted from its holder; the zone it goes to is shown.
    auto lift = [this](const char* proxy, const char* zone, const char* who, bool hideBubble) {
        // The bubble is hidden and not closed, so its label stays for dropTests to match when the
        // character is put down.
        if (hideBubble) demands().clip(Bubble::Other)->visible = false;
        carry(proxy);
        // Empty strings skip these steps, for a lift with no single holder to clear.
        if (*zone) showFrame1(zone);
        if (*who) empty(who);
    };
    auto open = [this](const char* demand) { return demands().atEnd(Bubble::Other, demand); };
    if (name == "teacher1" && open("h_mam2")) lift("Dmam", "dropleftmom", "mam", true);
    else if (name == "vez1" && open("h_vez1")) lift("Djas", "dropchar", "vez", true);
    else if (name == "vez2" && open("h_vez")) lift("Djas", "dropchar1", "vez", true);
    else if (name == "rose1" && open("h_rose1")) lift("Drose", "dropchar", "rose", true);
    else if (name == "rose2" && open("h_rose")) lift("Drose", "droprose", "rose", true);
    else if (name == "duz1" && open("h_duz1")) lift("Dmia", "dropchar", "duz", true);
    else if (name == "duz2" && open("h_duz")) lift("Dmia", "dropchar1", "duz", true);
    else if (name == "pemmy1" && demands().atEnd(Bubble::Pemmy, "h_pemmy1")) {
        // lift can hide just the other bubble, so Pemmy's is hidden here.
        demands().clip(Bubble::Pemmy)->visible = false;
        lift("Dbaby", "dropchar", "", false);
        // She sits here as a placed clip and not in a holder, so a blank label takes her off the
        // seat where empty would not.
        setLabel("pemmy1", "blank");
    } else if (name == "pemmy2" && open("h_wantpemmy")) lift("Dbaby", "droppemmy", "pemmy", false);
    else if (name == "teacher" && open("h_mam5")) lift("Dmam", "dropchar", "mam", true);
    else if (name == "pickall" && open("h_pickall")) {
        lift("Dall", "dropchar", "", false);
        blank("pickall");
        // The whole group travels as one proxy. dropTests gives the four children new holders and
        // clips when it lands.
        for (const char* who : {"duz", "rose", "vez", "pemmy"}) empty(who);
    } else if (name == "writingpad" && open("h_pad")) {
        // The image name matters: dropTests checks for "dragwritingpad" as well as for the proxy.
        carry("Dobject", "dragwritingpad");
        if (hand) hand->gotoAndStop(1);
        // Hidden while it is carried and used; afterMamAnnouce shows it again.
        if (auto pad = part("writingpad")) pad->visible = false;
    } else if (name == "teacher1" && open("h_mam6")) lift("Dmam", "dropleftmom", "mam", true);
    else if (name == "miamom" && open("h_miamom")) {
        lift("Dmiamom", "droppemmy", "", true);
        // Like Pemmy's seat, this is a placed clip, so it is cleared by its label. The drop
        // continues on miamom1.
        setLabel("miamom", "blank");
    } else if (name == "pemmy4" && demands().atEnd(Bubble::Pemmy, "h_wantrose")) {
        // This wish is in Pemmy's bubble, so it is hidden by hand and lift is told to leave the
        // other one alone.
        demands().clip(Bubble::Pemmy)->visible = false;
        lift("Dbaby", "dropchar", "pemmy", false);
    } else {
        return false;
    }
    // A matched press still reports failure if carry produced no proxy, so true means that
    // something is in hand.
    return carrying().proxy() != nullptr;
}
