/*
 * Runs a living-room scene as a chain of demands: a bubble shows a label, a tap or a carried thing
 * answers it, and the answer changes the characters' clips and opens the next demand or leads into
 * a script callback. pickUp() starts a carry, handFrame() picks the pointing hand's frame, and
 * dropTests() settles the drop. Both sides compare the same label strings, so a label must be
 * changed in step everywhere. Serving breakfast is driven by the hand's frame instead of a label:
 * serve() finds its row in a table by that frame and dropServed() finds it again through
 * servingFrom_.
 */
#include "levels/level5/Step1B_Spinnet2.hpp"

#include "levels/level5/SoundController_Step1.hpp"
#include "levels/level5/Step1.hpp"
#include "runtime/Runtime.hpp"

namespace {

using SC = SoundController_Step1;

// Step length given to the mood ladders of Pemmy and of Mom; Granny's ladder takes GRANNY_FRAMES
// instead.
constexpr int MOOD_FRAMES = 50;
// Granny turns tense this soon when her gift is not taken.
constexpr int GRANNY_FRAMES = 10;
// Frames of the family's laugh before the level-up screen.
constexpr int END_FRAMES = 80;

SceneConfig livingRoomConfig() {
    SceneConfig c;
    c.frameSteps = {FrameStep::Ladders,       FrameStep::LoopStops,    FrameStep::LevelEnd, FrameStep::CarriedSounds,
                    FrameStep::BubbleDelays, FrameStep::FirstDemand, FrameStep::Refresh};
    c.hintClass = "Hint1B_Step1";
    c.otherHintClass = "MomHint1B_Step1";
    c.demands.otherName = "mhint";
    c.demands.otherWait = "M";
    c.moods.byLabel = true;
    c.moods.stopsInStep = false;
    c.home = HomeRoute::LoadRequiredGame;
    c.objectVideo = true;
    c.demands.closingPemmysHidesHandAlways = true;
    c.end.levelEndFrames = END_FRAMES;
    // The same three laughs that sound during END_FRAMES are listed here, so a laugh added to the
    // ending belongs in this list too.
    c.end.levelEndStops = {SC::SOUND_LAUGH, SC::SOUND_MOMLAUGH, SC::SOUND_GRANDPALAUGH};
    c.objectArray = {"gift",        "dropmom2",   "breakfastplate", "pastryplate", "droppemmy2",
                     "dropgrandpa", "droppemmy5", "hitgift",        "droppemmy3"};
    c.soundKeys = SC::soundKeys();
    c.soundKeys.insert({{"cry", -1}, {"granny_laugh", -1}});
    c.musicKeys = SC::musicKeys();
    return c;
}

} // namespace

Step1B_Spinnet2::Step1B_Spinnet2() : Step1Scene("Step1B_Spinnet2", livingRoomConfig()) {
    // The other bubble speaks for Granny while it holds out the gift, else for Mom.
    demands().setWaiter([this](Bubble which, bool opens) -> std::string {
        // Pemmy's wait has the same name whether her bubble opens or closes. The other bubble's
        // wait depends on the label it holds at the time of the call: "h_gift" gives "GM", which
        // the granny ladder watches, and another label gives "M", which Mom's ladder watches.
        if (which == Bubble::Pemmy) return "H";
        if (which != Bubble::Other) return opens ? "" : "M";
        return demands().label(Bubble::Other) == "h_gift" ? "GM" : "M";
    });
}

void Step1B_Spinnet2::prepareClips() {
    // The keys on the left are what addNew(), carry(), the mood families and the servings table
    // refer to, so a renamed key must be changed there as well. Four drag keys share the symbol
    // DragFood_Step1; their separate names let dropServed() tell from the image name whose dish is
    // being carried.
    prepareAll(
        {
            // Pemmy: her mood families
            {"pemmybreakfastnormal", "PemmyBreakfastNormal1B_Step1"},
            {"pemmynormal", "PemmyNormal_Step1"},
            {"pemmywatch", "PemmyWatch_Step1"},
            {"pemmytense", "PemmyTense_Step1"},
            {"pemmysobbing", "PemmySobbing_Step1"},
            {"pemmysitnormal", "PemmySitNormal1B_Step1"},
            {"pemmysitwatch", "PemmySitWatch1B_Step1"},
            {"pemmysittense", "PemmySitTense1B_Step1"},
            {"pemmysitsobbing", "PemmySitSobbing1B_Step1"},
            {"pemmyfrontnormal", "PemmyFrontNormal1B_Step1"},
            {"pemmyfrontwatch", "PemmyFrontWatch1B_Step1"},
            {"pemmyfronttense", "PemmyFrontTense1B_Step1"},
            {"pemmyfrontsobbing", "PemmyFrontSobbing1B_Step1"},
            {"pemmyfoodnormal", "PemmyFoodNormal1B_Step1", true},
            {"pemmyfoodtense", "PemmyFoodTense1B_Step1", true},
            {"pemmyfoodsobbing", "PemmyFoodSobbing1B_Step1", true},
            {"pemmyOatNormal", "PemmyOatNormal1B_Step1"},
            {"pemmyOatTense", "PemmyOatTense1B_Step1"},
            {"pemmyOatSobbing", "PemmyOatSobbing1B_Step1"},
            // Pemmy: her acts
            {"pemmyeatcandy", "PemmyEatCandy_Step1"},
            {"pemmylookleft", "PemmyLookLeft_Step1"},
            {"pemmyhigrandparents", "PemmyHiGrandparents_Step1"},
            {"pemmylookup", "PemmyLookUp1B_Step1"},
            {"pemmyaskforgift", "PemmyAskForGift_Step1"},
            {"pemmysitpullgift", "PemmySitPullGift_Step1"},
            {"pemmysitlookup", "PemmySitLookUp1B_Step1"},
            {"pemmyok2", "PemmyOk2_Step1"},
            {"pemmypropribbin", "PemmyPropRibbin_Step1"},
            {"pemmypropfan", "PemmyPropFan_Step1"},
            {"pemmypropdrum", "PemmyPropDrum_Step1"},
            {"pemmyfrontlaugh", "PemmyFrontLaugh_Step1"},
            {"pemmyopengift", "PemmyOpenGift_Step1"},
            {"pemmygiftwow", "PemmyGiftWow_Step1"},
            {"pemmythanks", "PemmyThanks_Step1"},
            {"pemmySittingLookMomGift", "PemmySittingLookMomGift1B_Step1"},
            {"pemmynormalgift", "PemmyNormalGift1B_Step1"},
            {"pemmyeatfood", "PemmyEatFood_Step1", true},
            {"pemmyEatOat", "PemmyEatOat_Step1", true},
            {"pemmyfoodlaugh", "PemmyFoodLaugh_Step1", true},
            {"pemmyOatLaugh", "PemmyOatLaugh_Step1", true},
            {"pemmysithurray", "PemmySitHurray_Step1"},
            {"pemmyhappy", "PemmyHappy1B_Step1"},
            // Mom
            {"mombreakfastnormal", "MomBreakfastNormal_Step1"},
            {"mombreakfasttense", "MomBreakfastTense_Step1"},
            {"momsitnormal", "MomSitNormal1B_Step1"},
            {"momsittense", "MomSitTense1B_Step1"},
            {"momreadmagzine", "MomReadMagazine1B_Step1"},
            {"momphonetalk", "MomPhoneTalk_Step1"},
            {"momlookdoor", "MomLookDoor1B_Step1"},
            {"momclap", "MomClap1B_Step1"},
            {"momletshavebreakfast", "MomLetsHaveBreakfast_Step1"},
            {"momeat", "MomEat1B_Step1", true},
            {"momEatOat", "MomEatOat1B_Step1", true},
            {"momlasttalk", "MomLastTalk_Step1"},
            {"momlaugh", "MomLaugh1B_Step1"},
            // Granny
            {"grannynormal", "GrannyNormal1B_Step1"},
            {"grannylookpemmy", "GrannyLookPemmy1B_Step1"},
            {"grannysitlookpemmy", "GrannySitLookPemmy1B_Step1"},
            {"grannyNo", "GrannyNo_Step1"},
            {"grannytalkpemmy", "GrannyTalkPemmy_Step1"},
            {"grannysitnormalgift", "GrannySitNormalGift1B_Step1"},
            {"grannysittensegift", "GrannySitTenseGift1B_Step1"},
            {"grannysitlaughgift", "GrannySitLaughGift1B_Step1"},
            {"grannysitnormal", "GrannySitNormal1B_Step1"},
            {"grannyEatSoup", "GrannyEatSoup1B_Step1", true},
            {"grannyeat", "GrannyEat_Step1", true},
            {"grannyEatOat", "GrannyEatOat_Step1", true},
            {"grannyeatpastry", "GrannyEatPastry_Step1", true},
            {"grannythanks", "GrannyThanks1B_Step1"},
            {"grannysitlaugh", "GrannySitLaugh1B_Step1"},
            // Grandpa
            {"grandpagiftnormal", "GrandpaGiftNormal1B_Step1"},
            {"grandpahi", "GrandpaHi_Step1"},
            {"grandpagiftlookpemmy", "GrandpaGiftLookPemmy1B_Step1"},
            {"grandpano", "GrandpaNo_Step1"},
            {"grandpasitnormal", "GrandpaSitNormal1B_Step1"},
            {"grandpaclap", "GrandpaClap1B_Step1"},
            {"grandpalookpemmy", "GrandpaLookPemmy1B_Step1"},
            {"grandpaEatSoup", "GrandpaEatSoup1B_Step1", true},
            {"grandpaeat", "GrandpaEat1B_Step1", true},
            {"grandpaEatOat", "GrandpaEatOat1B_Step1", true},
            {"grandpaeatpastry", "GrandpaEatPastry_Step1", true},
            {"grandpathanks", "GrandpaThanks_Step1"},
            {"grandpasitlaugh", "GrandpaSitLaugh1B_Step1"},
        },
        {
            {"dragmagzine", "DragMagazine1B_Step1"},
            {"dragphone", "DragPhone1B_Step1"},
            {"dragcandy", "DragCandy_Step1"},
            {"draggift", "DragGift1B_Step1"},
            {"dragprop", "DragProp1B_Step1"},
            {"dragsoupbowl", "DragSoupbowl_Step1"},
            {"draggrandpafood", "DragFood_Step1", true},
            {"draggrannyfood", "DragFood_Step1", true},
            {"dragmomfood", "DragFood_Step1", true},
            {"dragpemmyfood", "DragFood_Step1", true},
            {"dragpastry", "DragPastry_Step1", true},
        });
    songAndProp_.prepareClips();
    // Kept as a member because the clip stands on the scene itself and clickActivity() has to take
    // it off again when the door opens.
    knockAnim = makeClip("KnockAnim_Step1", "knockAnim");

    // Pemmy's ladder needs both conditions: her wait "H" must be running and her bubble must still
    // be open. The ladders of Mom and Granny look at their wait alone.
    auto pemmyWaits = [this] { return waits().isOpen("H") && demands().isOpen(Bubble::Pemmy); };
    moods().addLadder("pemmy", MoodKind::Pemmy, waits().frames("H"), MOOD_FRAMES, pemmyWaits);
    moods().addLadder("char", MoodKind::GrownUp, waits().frames("M"), MOOD_FRAMES, [this] { return waits().isOpen("M"); });
    moods().addLadder("granny", MoodKind::GrownUp, waits().frames("GM"), GRANNY_FRAMES, [this] { return waits().isOpen("GM"); });
    // The slots of a family go by position: normal, watch, tense, sobbing. Families without a
    // watch clip still fill that slot, so that tense stays third, as in the food and oat families
    // below.
    moods().addFamily("pemmy", {"pemmysitnormal", "pemmysitwatch", "pemmysittense", "pemmysitsobbing"});
    moods().addFamily("pemmy", {"pemmynormal", "pemmywatch", "pemmytense", "pemmysobbing"});
    moods().addFamily("pemmy", {"pemmyfrontnormal", "pemmyfrontwatch", "pemmyfronttense", "pemmyfrontsobbing"});
    moods().addFamily("pemmy", {"pemmyfoodnormal", "", "pemmyfoodtense", "pemmyfoodsobbing"});
    moods().addFamily("pemmy", {"pemmyOatNormal", "", "pemmyOatTense", "pemmyOatSobbing"});
    moods().addFamily("char", {"mombreakfastnormal", "", "mombreakfasttense", ""});
    moods().addFamily("char", {"momsitnormal", "", "momsittense", ""});
    // Granny's one family is the pair in which she holds the gift, matching the "GM" wait that
    // runs for "h_gift".
    moods().addFamily("granny", {"grannysitnormalgift", "", "grannysittensegift", ""});
    currentChar = "char";
}

void Step1B_Spinnet2::setUpScene() {
    // Each holder takes taps as a whole with its children switched off, so a tap arrives under the
    // holder's name whatever clip sits inside. pickUp() and clickActivity() compare those holder
    // names.
    wholeHolders({"pemmy1", "pemmy2", "pemmy3", "pemmy5", "mom1", "mom2", "granny1", "granny2", "grandpa1",
                  "grandpa2"});
    // The door opens at a tap anywhere on it, the grandparents waiting in it included.
    taps("door", true, false);
    // The sparkle and the notes only show; taps go to what lies beneath them.
    taps("starAnim", false, false);
    taps("musicIcon1", false, false);
    setHolder("pemmy", "pemmy1");
    addNew("pemmy", hasPastry() ? "pemmybreakfastnormal" : "pemmynormal");
    setHolder("char", "mom1");
    addNew("char", "mombreakfastnormal");
    // The grandparents get their holders here but no clip yet.
    setHolder("granny", "granny1");
    setHolder("grandpa", "grandpa1");
    show({"door.both"}, false);
}

void Step1B_Spinnet2::firstDemand() {
    // "h_wantsofa" is the label pickUp() waits for before Mom and Pemmy can be lifted. The same
    // text is used later in Pemmy's own bubble for a different move, so a test must name the
    // bubble along with the label.
    demands().show(Bubble::Other, "h_wantsofa");
    demands().place(350, 125);
}

// No choice is stored as the four-letter text "null", not as an empty string or a null pointer.
bool Step1B_Spinnet2::hasPastry() const { return Step1::selectedPastry != "null"; }


void Step1B_Spinnet2::missStep() {
    // The two bubbles are tested separately, so with both open a single miss moves both ladders
    // on.
    if (demands().isOpen(Bubble::Pemmy)) moods().stepNow("pemmy", MoodKind::Pemmy);
    if (demands().isOpen(Bubble::Other)) moods().stepNow("char", MoodKind::GrownUp);
}

void Step1B_Spinnet2::extraLoopStops() {
    // Stops the lollipop sound as soon as another clip has replaced the eating one, so the sound
    // does not outlast the picture.
    if (currentPemmy() != "pemmyeatcandy") stopSound(SC::SOUND_LOLLY);
}

void Step1B_Spinnet2::refresh() {
    // The counter moves only while pastryWait is set, because the first test ends the condition
    // early. dropTests() zeroes it when Granny gets her pastry; calls 1 to 39 then return here,
    // and call 40 goes on to the thanks.
    if (!pastryWait || ++counts.onenterCount < 40) return;
    // Clearing the flag makes the thanks happen once; left set, the clips would be put in again 40
    // calls later.
    pastryWait = false;
    counts.onenterCount = 0;
    addNew("grandpa", "grandpathanks");
    addNew("granny", "grannythanks");
}

// ---- hand --------------------------------------------------------------------------------------------

int Step1B_Spinnet2::handFrame() {
    const std::string carried = carrying().proxyName();
    const std::string pemmy = demands().label(Bubble::Pemmy);
    const std::string other = demands().label(Bubble::Other);
    if (carried.empty()) {
        // The label alone is not enough for the gift: the bubble's clip must also stand on this
        // scene.
        if (other == "h_gift" && demands().clip(Bubble::Other) && demands().clip(Bubble::Other)->parent() == this) return 1;
        // Odd frames from 11 to 17 point at an eater. With nothing carried any more, the hand
        // steps back to the even frame before, which is a tray frame again: 15 gives 14, and
        // servingAt(14) finds Mom's dish.
        int at = handAt();
        if (at == 11 || at == 13 || at == 15 || at == 17) return at - 1;
        return 0;
    }
    // While something is carried the hand shows where it goes. The proxy's name and the demand
    // must both match, since "Dbaby" serves three different moves.
    if (carried == "Dboth" && other == "h_wantsofa") return 2;
    if (carried == "Dgrandparents" && other == "h_gwantsofa") return 4;
    if (carried == "Dbaby" && pemmy == "h_wantdoor") return 3;
    if (carried == "Dbaby" && pemmy == "h_wantfloor") return 5;
    if (carried == "Dbaby" && pemmy == "h_wantsofa") return 6;
    if (carrying().imageName() == "draggift") return 7;
    // At the breakfast the hand follows the thing from the tray to the one who eats it.
    switch (servingFrom_) {
    // Two tray frames lead to Grandpa and two to Granny, for the soup and for the later dish. A
    // pastry uses 10 or 12 as well, so it needs no cases of its own.
    case 18: case 10: return 11;
    case 19: case 12: return 13;
    case 14: return 15;
    case 16: return 17;
    default: return 0;
    }
}

// ---- taps and carrying ----------------------------------------------------------------------------------

void Step1B_Spinnet2::carryPemmy(const std::string& holder, const std::string& zone) {
    // Shared start of Pemmy's three moves: her wish is taken up, she goes on the finger, her
    // holder is emptied so that she is not seen twice, and the target zone is lit on frame 1.
    // dropTests() blanks the same zone on arrival.
    demands().takeUp(Bubble::Pemmy);
    carry("Dbaby");
    emptyHolder(holder);
    frameOf(zone, 1);
}

bool Step1B_Spinnet2::genericRuleAllows(const std::string& name) {
    // The telephone answers only while it rings (its own frame); the lollipop only for its demand.
    return name == "DGmagzine" || name == "DGphone";
}

// Returns true when a carry has begun here. False leaves the tap to the caller, which is how the
// magazine and the telephone pass through to the generic rule.
bool Step1B_Spinnet2::pickUp(const std::string& name) {
    // Forgets the previous serving first. A dish dropped in the wrong place leaves servingFrom_
    // set, and a later carry from elsewhere, such as the lollipop, would then make handFrame()
    // point at an eater.
    servingFrom_ = 0;
    auto pemmyOpen = [this](const char* label) { return demands().atEnd(Bubble::Pemmy, label); };
    auto otherOpen = [this](const char* label) { return demands().atEnd(Bubble::Other, label); };
    // Either of the two may be tapped; both are carried together, so both holders are emptied
    // below.
    if ((name == "mom1" || name == "pemmy1") && otherOpen("h_wantsofa")) {
        demands().takeUp(Bubble::Other);
        carry("Dboth");
        // The carried picture follows the pastry choice: frame 2 with one, frame 3 without.
        if (carrying().proxy()) carrying().proxy()->gotoAndStop(hasPastry() ? 2 : 3);
        emptyHolder("mom1");
        emptyHolder("pemmy1");
        frameOf("dropmom2", 1);
        return true;
    }
    if (name == "DGcandy" && pemmyOpen("h_candy")) {
        carry("Dobject", "dragcandy", part("DGcandy"));
        return true;
    }
    if (name == "pemmy2" && pemmyOpen("h_wantdoor")) {
        carryPemmy("pemmy2", "droppemmy3");
        return true;
    }
    if ((name == "granny1" || name == "grandpa1") && otherOpen("h_gwantsofa")) {
        demands().takeUp(Bubble::Other);
        carry("Dgrandparents");
        emptyHolder("granny1");
        emptyHolder("grandpa1");
        // Pemmy is standing at the door when the grandparents are lifted. She leaves with them,
        // and the drop seats her in "pemmy2".
        emptyHolder("pemmy3");
        frameOf("dropgrandpa", 1);
        return true;
    }
    if (name == "pemmy2" && pemmyOpen("h_wantfloor")) {
        carryPemmy("pemmy2", "droppemmy5");
        return true;
    }
    // The chosen prop's name does four jobs: it is the bubble's label, the frame label of the drag
    // image, the name compared again at the drop and, after "pemmy", the key of her dance clip.
    if (name == "prop" && demands().atEnd(Bubble::Pemmy) && demands().label(Bubble::Pemmy) == songAndProp_.selectedProp()) {
        if (auto image = dragImage("dragprop")) image->gotoAndStop(songAndProp_.selectedProp());
        carry("Dobject", "dragprop", part("prop"));
        return true;
    }
    if (name == "pemmy5" && pemmyOpen("h_wantsofa")) {
        carryPemmy("pemmy5", "droppemmy2");
        return true;
    }
    if (name == "hitgift" && otherOpen("h_gift")) {
        carry("Dobject", "draggift");
        // The gift is now on the finger, so Granny changes to a clip without it.
        addNew("granny", "grannysitnormal");
        return true;
    }
    if (name == "pastryplate" && (pemmyOpen("h_grandpapastry") || pemmyOpen("h_grannypastry"))) {
        bool grandpa = demands().label(Bubble::Pemmy) == "h_grandpapastry";
        carry("Dobject", "dragpastry");
        if (hasPastry()) dressCarried(Step1::selectedPastry);
        // The plate shows which pastry is gone: frame 2 while serving Grandpa, frame 3 while
        // serving Granny.
        frameOf("pastryplate", grandpa ? 2 : 3);
        servingFrom_ = grandpa ? 10 : 12; // the hand points at the eater as at the dishes
        return true;
    }
    if (name == "breakfastplate") return serve();
    return false;
}

namespace {

// One step of the serving: the hand's frame that asks for it, what is taken from the tray, the drag
// image, whom it goes to (holder and character) and the hand's next frame.
struct Serving {
    // Compared with handAt() at the pick and with servingFrom_ at the drop. Lookup stops at the
    // first match, so this number must be unique in the table.
    int hand;
    const char* part1;
    const char* part2;
    const char* image;
    // The holder is the place tested for overlap, while eater is the character key given to
    // addNew(). They differ in name: Mom sits in "mom2" but is the character "char".
    const char* eaterHolder;
    const char* eater;
    const std::string* dish; // null: a soup
    int next;
};

// The next column links the rows: 18, 19, 14, 16 for the first round and 10, 12 for the second,
// ending in 1, which has no row. The dish column holds addresses, so the choice in Step1 is read
// when the dish is served, not when the table is built.
const Serving servings[] = {
    {18, "soupbowl", "trayspoon", "dragsoupbowl", "grandpa2", "grandpa", nullptr, 19},
    {19, "soupbowl1", "trayspoon1", "dragsoupbowl", "granny2", "granny", nullptr, 14},
    {14, "momfood", nullptr, "dragmomfood", "mom2", "char", &Step1::selFoodmom, 16},
    {16, "pemmyfood", nullptr, "dragpemmyfood", "pemmy2", "pemmy", &Step1::selFoodpemmy, 10},
    {10, "grandpafood", nullptr, "draggrandpafood", "grandpa2", "grandpa", &Step1::selFoodgrandpa, 12},
    {12, "grannyfood", nullptr, "draggrannyfood", "granny2", "granny", &Step1::selFoodgranny, 1},
};

// Returns null for a frame without a row, such as 0, 1 or an eater frame like 11. serve() and
// dropServed() rely on that to refuse.
const Serving* servingAt(int hand) {
    for (const auto& s : servings)
        if (s.hand == hand) return &s;
    return nullptr;
}

// What the eater shows for the dish: its oatmeal clip, its soup clip or its other eating clip.
std::string eatingKey(const std::string& eater, const std::string* dish) {
    // A null dish means soup and must be tested before it is read. Only the grandparents have soup
    // clips; for Mom and Pemmy whatever is not oatmeal gets the general eating clip.
    bool oat = dish && *dish == "oat";
    if (eater == "grandpa") return !dish ? "grandpaEatSoup" : oat ? "grandpaEatOat" : "grandpaeat";
    if (eater == "granny") return !dish ? "grannyEatSoup" : oat ? "grannyEatOat" : "grannyeat";
    if (eater == "char") return oat ? "momEatOat" : "momeat";
    return oat ? "pemmyEatOat" : "pemmyeatfood";
}

} // namespace

// Call it after carry(), because the image is looked up inside the proxy that is on the finger.
// Without a proxy or image it does nothing.
void Step1B_Spinnet2::dressCarried(const std::string& label) {
    // A dish or pastry image is made anew at each pick: dress the one on the finger.
    if (auto image = carrying().proxy() ? carrying().proxy()->child<rt::MovieClip>(carrying().imageName()) : nullptr) image->gotoAndStop(label);
}

bool Step1B_Spinnet2::serve() {
    // The hand's frame decides what is taken, not the spot tapped on the tray: at 18 a tap gives
    // Grandpa's soup, at 14 Mom's dish.
    const Serving* s = servingAt(handAt());
    if (!s) return false;
    // A soup takes two pieces, bowl and spoon, and a dish one, so the second name may be null.
    // Each piece moves on one frame.
    for (const char* p : {s->part1, s->part2})
        if (p)
            if (auto piece = part(std::string("breakfastplate.") + p)) piece->nextFrame();
    carry("Dobject", s->image);
    if (s->dish) dressCarried(*s->dish);
    // The tray frame is remembered because the hand moves to the eater during the carry: 14 is
    // kept here while handFrame() answers 15.
    servingFrom_ = s->hand;
    return true;
}

bool Step1B_Spinnet2::dropServed() {
    const Serving* s = servingAt(servingFrom_);
    // The image must belong to the row found. A pastry also sets servingFrom_ to 10 or 12, and
    // this test keeps it from being taken for a breakfast dish.
    if (!s || carrying().imageName() != s->image) return false;
    auto eater = part(s->eaterHolder);
    if (!eater || !carrying().proxyOverlaps(*eater)) return false;
    removeDragObject();
    servingFrom_ = 0;
    // Example: frame 12 with "oat" chosen for Granny finds her row and gives "grannyEatOat";
    // another dish gives "grannyeat".
    addNew(s->eater, eatingKey(s->eater, s->dish));
    // Pemmy's dish closes the first round. The hand goes to 1 instead of following the table, and
    // the story continues in afterSoupEat(). The std::string makes this a comparison of text, not
    // of pointers.
    if (std::string(s->eater) == "pemmy") {
        handTo(1);
        frameOf("gift", 3);
        afterSoupEat();
    } else {
        handTo(s->next);
    }
    return true;
}

// Settles a drop and returns true when the thing was accepted. It must be called during a carry,
// since the proxy is used at once. An accepted thing is removed from the finger before the next
// clips and demands are set up.
bool Step1B_Spinnet2::dropTests() {
    const std::string proxy = carrying().proxy()->name();
    // The labels are copied up front because the branches close and replace demands while still
    // comparing against the old label, as the moves of "Dbaby" do.
    const std::string pemmy = demands().label(Bubble::Pemmy);
    const std::string other = demands().label(Bubble::Other);
    auto on = [this](const char* target) {
        auto t = part(target);
        return t && carrying().proxyOverlaps(*t);
    };
    if (proxy == "Dboth" && other == "h_wantsofa" && on("dropmom2")) {
        blank("dropmom2");
        demands().close(Bubble::Other);
        removeDragObject();
        setHolder("pemmy", "pemmy2");
        addNew("pemmy", "pemmysitnormal");
        setHolder("char", "mom2");
        addNew("char", "momsitnormal");
        frameOf("breakfastplate", 1);
        // The pastry plate appears only if a pastry was chosen, the same condition that chose the
        // carried picture.
        if (hasPastry()) frameOf("pastryplate", 1);
        demands().show(Bubble::Other, "h_magzine");
        // turn() sets the sign of scaleX instead of flipping it, so the bubble faces the wanted
        // way whatever the previous demand left. It works on the bubble's clip and therefore
        // follows show().
        turn(Bubble::Other, true);
        demands().place(560, 145);
        return true;
    }
    if (proxy == "Dgrandparents" && other == "h_gwantsofa" && on("dropgrandpa")) {
        blank("dropgrandpa");
        demands().close(Bubble::Other);
        removeDragObject();
        // The hair's side is set before the new clip is added, here to the right for the sofa and
        // in the move to the door to the left.
        Step1::PemmyHair = "normal_right";
        emptyHolder("pemmy3");
        setHolder("pemmy", "pemmy2");
        addNew("pemmy", "pemmysitnormal");
        setHolder("granny", "granny2");
        addNew("granny", "grannysitlookpemmy");
        setHolder("grandpa", "grandpa2");
        addNew("grandpa", "grandpasitnormal");
        demands().show(Bubble::Pemmy, "h_wantgift");
        turn(Bubble::Pemmy, false);
        demands().place(560, 115);
        return true;
    }
    if (proxy == "Dbaby") {
        struct Move {
            // A move counts when the wish and the zone both fit. The row for the sofa has no clip
            // key, because afterMyGift() takes over once Pemmy is back in "pemmy2".
            const char* demand;
            const char* zone;
            const char* holder;
            const char* key;
        };
        static const Move moves[] = {
            {"h_wantdoor", "droppemmy3", "pemmy3", "pemmynormal"},
            {"h_wantfloor", "droppemmy5", "pemmy5", "pemmyfrontnormal"},
            {"h_wantsofa", "droppemmy2", "pemmy2", nullptr},
        };
        for (const auto& m : moves) {
            if (pemmy != m.demand || !on(m.zone)) continue;
            blank(m.zone);
            demands().close(Bubble::Pemmy);
            removeDragObject();
            setHolder("pemmy", m.holder);
            if (pemmy == "h_wantdoor") Step1::PemmyHair = "normal_left";
            if (m.key) addNew("pemmy", m.key);
            if (pemmy == "h_wantdoor") {
                demands().show(Bubble::Pemmy, "h_door");
                turn(Bubble::Pemmy, false);
                demands().place(422, 215);
            } else if (pemmy == "h_wantfloor") {
                demands().show(Bubble::Pemmy, "h_musicplayer");
                demands().place(370, 260);
            } else {
                afterMyGift();
            }
            return true;
        }
        // Pemmy set down in a wrong place ends the tests here; the ones below are for things, not
        // people.
        return false;
    }
    if (proxy != "Dobject") return false;
    if (carrying().imageName() == "dragmagzine" && demands().atEnd(Bubble::Other, "h_magzine") && on("mom2")) {
        removeDragObject();
        demands().close(Bubble::Other);
        addNew("char", "momreadmagzine");
        // Mom's answered demand opens Pemmy's next one, so the lollipop can be picked up only
        // after the magazine has arrived.
        demands().show(Bubble::Pemmy, "h_candy");
        turn(Bubble::Pemmy, true);
        demands().place(395, 150);
        return true;
    }
    if (carrying().imageName() == "dragcandy" && demands().atEnd(Bubble::Pemmy, "h_candy") && on("pemmy2")) {
        removeDragObject();
        demands().close(Bubble::Pemmy);
        addNew("pemmy", "pemmyeatcandy");
        return true;
    }
    if (carrying().imageName() == "dragphone" && demands().atEnd(Bubble::Other, "h_phone") && on("mom2")) {
        removeDragObject();
        // The ringing is stopped by hand before Mom talks. The magazine she had is put back on
        // frame 1 and made deaf to taps, so it cannot be carried again.
        stopSound(SC::SOUND_RING);
        playEffects("popup");
        demands().close(Bubble::Other);
        addNew("char", "momphonetalk");
        frameOf("DGmagzine", 1);
        taps("DGmagzine", false, false);
        show({"sofaside"}, false);
        return true;
    }
    if (carrying().imageName() == "dragprop" && demands().atEnd(Bubble::Pemmy) && pemmy == songAndProp_.selectedProp() &&
        on("pemmy5")) {
        demands().close(Bubble::Pemmy);
        removeDragObject();
        // The key is built from the prop's name and must exist in prepareClips(): "propfan"
        // becomes "pemmypropfan".
        addNew("pemmy", "pemmy" + songAndProp_.selectedProp());
        return true;
    }
    if (carrying().imageName() == "draggift" && demands().atEnd(Bubble::Other, "h_gift") && on("pemmy2")) {
        removeDragObject();
        demands().meet(Bubble::Other);
        blank("hitgift");
        // One drop changes three characters together: Pemmy opens the gift, Granny sits without it
        // and Grandpa turns to look.
        addNew("pemmy", "pemmyopengift");
        addNew("granny", "grannysitnormal");
        addNew("grandpa", "grandpalookpemmy");
        return true;
    }
    if (carrying().imageName() == "dragpastry" && demands().atEnd(Bubble::Pemmy)) {
        bool grandpa = pemmy == "h_grandpapastry";
        // The label is checked again because a false grandpa could also mean some other wish. Each
        // pastry is accepted only by the one it was asked for.
        if (!(grandpa || pemmy == "h_grannypastry") || !on(grandpa ? "grandpa2" : "granny2")) return false;
        removeDragObject();
        servingFrom_ = 0;
        demands().close(Bubble::Pemmy);
        if (grandpa) {
            pemmyWaitsForPastry();
            addNew("grandpa", "grandpaeatpastry");
            // The pastries go in order: Grandpa's drop opens the wish for Granny's, and hers opens
            // no further wish but starts the wait that refresh() counts.
            demands().show(Bubble::Pemmy, "h_grannypastry");
        } else {
            pemmyWaitsForPastry();
            addNew("granny", "grannyeatpastry");
            counts.onenterCount = 0;
            pastryWait = true;
        }
        return true;
    }
    return dropServed();
}

void Step1B_Spinnet2::pemmyWaitsForPastry() {
    // Both clips are the normal stage of a mood family, so Pemmy's ladder can climb from here. The
    // family follows what she was served.
    addNew("pemmy", oat(Step1::selFoodpemmy) ? "pemmyOatNormal" : "pemmyfoodnormal");
}

void Step1B_Spinnet2::clickActivity(const std::string& name) {
    if (name == "door" && demands().atEnd(Bubble::Pemmy, "h_door")) {
        demands().close(Bubble::Pemmy);
        stopSound(SC::SOUND_DOORBELL);
        show({"door.both"}, false);
        // The knocking clip may not be on the scene, and removeChild() is meant for a child of
        // this scene, so its parent is checked first.
        if (knockAnim && knockAnim->parent() == this) removeChild(knockAnim);
        playEffects("dooropen");
        frameOf("door", 2);
        addNew("pemmy", "pemmynormal");
        playEffects("appear");
        if (auto both = part("BothGP")) both->gotoAndPlay(2);
    } else if (name == "pemmy2" && demands().atEnd(Bubble::Pemmy, "h_wantgift")) {
        demands().close(Bubble::Pemmy);
        addNew("pemmy", "pemmysitpullgift");
    } else if (name == "musicplayer" && demands().atEnd(Bubble::Pemmy, "h_musicplayer")) {
        // Opening a panel leaves Pemmy's demand standing, here and for the prop; the choice itself
        // is handled by songAndProp_.
        songAndProp_.openSongPanel();
    } else if (name == "prop" && demands().atEnd(Bubble::Pemmy, "h_prop")) {
        songAndProp_.openPropPanel();
    } else if (name == "mom2" && demands().atEnd(Bubble::Other, "h_askmom")) {
        demands().close(Bubble::Other);
        addNew("pemmy", "pemmysitlookup");
        addNew("char", "momlasttalk");
    }
}

// Panel buttons belong to the song and prop part, whose answer is passed on unchanged.
bool Step1B_Spinnet2::ownButton(const std::string& name) { return songAndProp_.tap(name); }

void Step1B_Spinnet2::unlockAllThings() {
    updateScore();
    songAndProp_.unlockAll();
}
