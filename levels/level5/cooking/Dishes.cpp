/*
 * Runs six cooking dishes as state machines built from tables: each constructor fills the engine's
 * drop, press and hand tables, and a delivery moves a named part to a new frame and sets the word
 * of the step waited for next. Where a step takes time, the animation clips registered at the end
 * carry the chain on: their frame scripts climb their parents to the dish, reset the used source
 * and set the next word or frame. A dish's progress is therefore held jointly by the frames of its
 * parts and by the step word, and a change to one side has to be matched on the other.
 */
#include "levels/level5/cooking/Dishes.hpp"

#include "levels/level5/SoundController_Step1.hpp"
#include "levels/level5/Step1.hpp"
#include "runtime/Event.hpp"
#include "shell/SoundController.hpp"

namespace {

using S = SoundController_Step1;
using Clip = rt::MovieClip;

// The frame or label a dish part shows.
bool at(const DishGame& d, const std::string& path, int frame) {
    // A path that finds no part gives false, so a step that tests a missing part is refused.
    auto c = d.part(path);
    return c && c->currentFrame() == frame;
}
bool in(const DishGame& d, const std::string& path, const std::string& label) {
    auto c = d.part(path);
    return c && c->currentLabel() == label;
}
// A path that finds no part is passed over silently, so callers need not check that a layer exists
// first.
void go(const DishGame& d, const std::string& path, int frame) {
    if (auto c = d.part(path)) c->gotoAndStop(frame);
}
void go(const DishGame& d, const std::string& path, const std::string& label) {
    if (auto c = d.part(path)) c->gotoAndStop(label);
}
void show(const DishGame& d, const std::string& path, bool on) {
    if (auto c = d.part(path)) c->visible = on;
}
// Reads the part's own flag, which some steps use as their state: the biscuit's salt is accepted
// because its cherry is showing.
bool shown(const DishGame& d, const std::string& path) {
    auto c = d.part(path);
    return c && c->visible;
}
// A substring test: "bread" is found in both "bread1" and "bread2", so one pan step can serve both
// slices. An empty nextAction contains none of the words, so clearing it closes every step that is
// guarded this way.
bool waits(const DishGame& d, const char* word) { return d.nextAction.find(word) != std::string::npos; }

// Hand rows pointing at the waited step's source: with nothing carried, and while another thing is.
std::vector<HandRow> sourceRows(const std::string& carried, const std::vector<std::pair<std::vector<std::string>, int>>& list) {
    std::vector<HandRow> rows;
    // The null condition leaves the row depending on what is carried and on the waited step alone.
    for (const auto& [steps, frame] : list) rows.push_back({carried, steps, frame, nullptr});
    return rows;
}
// Rows keep the order of the calls, and the first row that holds wins, so the "*" rows have to be
// appended after the rows that name an image.
void append(std::vector<HandRow>& rows, std::vector<HandRow> more) { rows.insert(rows.end(), more.begin(), more.end()); }

// The stove knob of the pan dishes: on while the stove is off and the dish waits for it, off likewise.
// Returns +1 on, -1 off, 0 nothing.
int stoveTap(DishGame& d, const std::string& name) {
    // Any other tapped name gives 0, which the callers take as "not the stove" and leave their
    // state alone.
    if (name != "hitStoveOn") return 0;
    auto stove = d.part("stove");
    if (!stove) return 0;
    // The knob's frame is the stove's state: 1 is off, 2 is on. Both the frame and the waited word
    // must agree, so a tap at the wrong moment changes nothing. The step word is left as it is
    // here; the caller sets the next one from the returned sign.
    if (stove->currentFrame() == 1 && d.nextAction == "fr_stoveOn") {
        d.playEffects("gason");
        stove->gotoAndStop(2);
        // The knob stops answering once turned. It is enabled again by the script that makes the
        // dish wait for "fr_stoveOff", and a dish that skips that could not be finished.
        d.enable("hitStoveOn", false);
        return 1;
    }
    if (stove->currentFrame() == 2 && d.nextAction == "fr_stoveOff") {
        d.playEffects("gasoff");
        stove->gotoAndStop(1);
        d.enable("hitStoveOn", false);
        return -1;
    }
    return 0;
}

// The common start of the settings of all six dishes, not just those with a pan. Fields not set
// here or by the dish keep the defaults of DishSettings, such as an idlePeriod of 60.
DishSettings panDish(std::string first) {
    DishSettings s;
    s.firstStep = std::move(first);
    s.starSound = S::SOUND_SPARKLE;
    return s;
}

} // namespace

// ---- burger ----------------------------------------------------------------------------------------

namespace {
DishSettings burgerSettings() {
    DishSettings s = panDish("bun1");
    s.idlePeriod = 120;
    s.starAt = {410, 288};
    s.nextHandFrame = 7;
    s.badStopsEarlier = false;
    s.normalStopsSounds = true;
    s.endSetsWaiting = true;
    // The first name of each pair is the key that the drop steps, hand rows and imageFor use, so a
    // rename has to be made in all of them.
    s.dragImages = {{"dragbun1", "DragBun1"}, {"dragbun2", "DragBun2"}, {"dragegg", "DragEgg"},
                    {"dragbecon", "DragBecon"}, {"dragcheese", "DragCheese"}};
    return s;
}
} // namespace

// The order of the parts is enforced by the layers on the plate alone: no drop here reads
// nextAction, which serves the hand rows.
Burger_Step1::Burger_Step1() : DishGame("Burger_Step1", burgerSettings()) {
    // Each part needs the one below it on the plate and its own layer still empty.
    const std::vector<std::tuple<std::string, std::string, std::string, std::string>> layers{
        {"dragbun1", "bun1", "", "egg"},        {"dragegg", "egg1", "bun1", "becon"},
        {"dragbecon", "becon1", "egg1", "cheese"}, {"dragcheese", "cheese1", "becon1", "bun2"},
        {"dragbun2", "bun2", "cheese1", ""}};
    // Each table row becomes one drop step. For "dragegg" the layer is burgerOutput.egg1 and the
    // one below is burgerOutput.bun1: the egg is taken while egg1 is at "blank" and bun1 at frame
    // 1, then egg1 goes to frame 1 and "becon" is waited for.
    for (const auto& [image, layer, below, next] : layers) {
        // The bottom bun has nothing below it. Its b stays empty, and the test then skips the
        // check of the lower layer.
        std::string l = "burgerOutput." + layer, b = below.empty() ? "" : "burgerOutput." + below;
        // A plain copy, because a structured binding cannot be captured by a lambda before C++20.
        // The lambdas hold l, b and n by value since the table is local and gone when the
        // constructor returns.
        std::string n = next;
        dropSteps.push_back({{image}, "plate", DropTest::Pointer, "",
                             [this, l, b] { return in(*this, l, "blank") && (b.empty() || at(*this, b, 1)); },
                             [this, l, n] {
                                 go(*this, l, 1);
                                 nextAction = n;
                                 if (!n.empty()) restartHand();
                                 else {
                                     // Only the top bun has an empty next word. Setting busy keeps
                                     // the sources from being picked up while the star plays, and
                                     // the hand is stopped so that it does not point at a finished
                                     // step.
                                     busy = true;
                                     stopHand();
                                     showStar();
                                 }
                             }});
    }
    // The rows come in three groups: empty-handed, the hand shows the waited source; with the
    // right thing carried it shows frame 8; with another thing it shows the waited source again.
    // Carrying "dragcheese" while "egg" is waited for matches no named row, so the "*" row gives
    // frame 3.
    handRows = sourceRows("", {{{"bun1"}, 2}, {{"egg"}, 3}, {{"becon"}, 4}, {{"cheese"}, 5}, {{"bun2"}, 6}});
    append(handRows, {{"dragbun1", {"bun1"}, 8}, {"dragegg", {"egg"}, 8}, {"dragbecon", {"becon"}, 8},
                      {"dragcheese", {"cheese"}, 8}, {"dragbun2", {"bun2"}, 8}});
    append(handRows, sourceRows("*", {{{"bun1"}, 2}, {{"egg"}, 3}, {{"becon"}, 4}, {{"cheese"}, 5}, {{"bun2"}, 6}}));
}

// The drop steps test for the label "blank", so the layers must be put there before the first
// drop; a layer left on another label would refuse its part.
void Burger_Step1::start() {
    for (const char* layer : {"bun1", "egg1", "becon1", "cheese1", "bun2"}) go(*this, std::string("burgerOutput.") + layer, "blank");
}

// One source stands for both halves of the bun, and its own frame tells which is taken: 1 gives
// "dragbun1", 2 gives "dragbun2". Any other frame, or a missing source, gives "" and nothing is
// picked up.
std::string Burger_Step1::imageFor(const std::string& source) {
    if (source != "DGbun") return DishGame::imageFor(source);
    auto bun = part("DGbun");
    int frame = bun ? bun->currentFrame() : 0;
    return frame == 1 ? "dragbun1" : frame == 2 ? "dragbun2" : "";
}

// ---- biscuit -----------------------------------------------------------------------------------------

namespace {
DishSettings biscuitSettings() {
    DishSettings s = panDish("biscuit");
    s.starAt = {411.85, 288.95};
    // Replaces the sound that panDish has just set, so it must come after that call.
    s.starSound = S::SOUND_SPARKLE1;
    s.nextHandFrame = 6;
    s.sounds = {"pour"};
    s.dragImages = {{"dragbiscuit", "DragBiscuit"}, {"draggravy", "DragGravy"}, {"dragcherry", "DragCherry"},
                    {"dragsalt", "DragSalt"}};
    // A clip has to be listed here to be made with the dish; showClip and takeOff find it by this
    // field name.
    s.clips = {{"saltAnim", "SaltAnim"}};
    return s;
}
} // namespace

// The steps run biscuit, gravy, cherry, salt, and each one tests what the one before left on the
// plate. The gravy is the only one with a wait after it: the cherry is refused until gravy1 has
// played on to its label "end".
Biscuit_Step1::Biscuit_Step1() : DishGame("Biscuit_Step1", biscuitSettings()) {
    dropSteps = {
        {{"dragbiscuit"}, "plate", DropTest::Overlap, "", [this] { return in(*this, "biscuitOutput.biscuit11", "blank"); },
         [this] {
             go(*this, "biscuitOutput.biscuit11", 1);
             go(*this, "biscuitOutput.biscuit22", 1);
             nextAction = "gravy";
             restartHand();
         }},
        {{"draggravy"}, "plate", DropTest::Overlap, "",
         [this] { return at(*this, "biscuitOutput.biscuit11", 1) && in(*this, "biscuitOutput.gravy1", "blank"); },
         [this] {
             if (auto g = part("biscuitOutput.gravy1")) g->gotoAndPlay(2);
             // No hand row waits for the empty word, so the hand gets no new frame while the gravy
             // runs. The gravy clip's script sets "cherry" at its frame 14.
             nextAction = "";
             restartHand();
         }},
        {{"dragcherry"}, "plate", DropTest::Overlap, "",
         [this] { return in(*this, "biscuitOutput.gravy1", "end") && !shown(*this, "biscuitOutput.cherry1"); },
         [this] {
             // The flag of cherry1 is also the state of the step: once it is set, a second cherry
             // is refused and the salt is accepted.
             show(*this, "biscuitOutput.cherry1", true);
             show(*this, "biscuitOutput.cherry2", true);
             enable("DGcherry", false);
             nextAction = "salt";
             restartHand();
         }},
        {{"dragsalt"}, "plate", DropTest::Overlap, "", [this] { return shown(*this, "biscuitOutput.cherry1"); },
         [this] {
             // The salt condition stays true after the drop, so busy is what keeps a second shake
             // from being started while saltAnim runs.
             busy = true;
             stopHand();
             nextAction = "";
             showClip("saltAnim", 442.9, 220.5, 0.663071, 0.663071);
         }}};
    handRows = sourceRows("", {{{"biscuit"}, 2}, {{"gravy"}, 3}, {{"cherry"}, 4}, {{"salt"}, 5}});
    append(handRows, {{"dragbiscuit", {"biscuit"}, 7}, {"draggravy", {"gravy"}, 7}, {"dragcherry", {"cherry"}, 7},
                      {"dragsalt", {"salt"}, 7}});
    append(handRows, sourceRows("*", {{{"biscuit"}, 2}, {{"gravy"}, 3}, {{"cherry"}, 4}, {{"salt"}, 5}}));
}

// These are the states the drops test: biscuit11 and gravy1 at "blank" and cherry1 hidden. With
// cherry1 left visible the salt would be accepted at once and the cherry refused.
void Biscuit_Step1::start() {
    for (const char* p : {"biscuit11", "biscuit22", "gravy1"}) go(*this, std::string("biscuitOutput.") + p, "blank");
    show(*this, "biscuitOutput.cherry1", false);
    show(*this, "biscuitOutput.cherry2", false);
}

// Called once per shake by the SaltAnim script, which has already sent the clip back to frame 2.
// The first call counts 1 and returns, so the clip shakes again; the second takes it off and shows
// the star.
void Biscuit_Step1::afterSaltAnim() {
    if (++loopCount < 2) return;
    loopCount = 0;
    go(*this, "DGsalt", 1);
    enable("DGsalt", false);
    takeOff("saltAnim");
    showStar();
}

// ---- chocolate sandwich ----------------------------------------------------------------------------------

namespace {
DishSettings sandwichSettings() {
    DishSettings s = panDish("bread1");
    s.starAt = {410, 290};
    s.nextHandFrame = 10;
    s.endSetsWaiting = true;
    s.sounds = {"pour", "syrup", "cut"};
    s.dragImages = {{"dragbread", "DragBread"}, {"dragbutterknife", "DragButterknife"},
                    {"dragchocosyrup", "DragChocosyrup"}, {"dragknife", "DragKnife"}};
    s.clips = {{"butterknifeAnim", "ButterKnifeAnim"}};
    return s;
}
const char* SANDWICH = "chocosandwich";
} // namespace

// The frame of the one part "chocosandwich" is the whole state. It starts at "blank"; the first
// slice gives 1, the butter 2 and then 3, the syrup 4 and then 5, the second slice 6, the cut 7
// and then 8. Drops and the press make the first move of each pair; the scripts of the clips
// inside the sandwich make the second.
ChocoSandwich_Step1::ChocoSandwich_Step1() : DishGame("ChocoSandwich_Step1", sandwichSettings()) {
    // Both slices use the same image and target, so the frame the sandwich shows decides which of
    // the two steps a release makes.
    auto slice = [this](std::function<bool()> needs, int frame, std::string next) {
        return DropStep{{"dragbread"}, "plate", DropTest::Pointer, "", std::move(needs), [this, frame, next] {
                            go(*this, SANDWICH, frame);
                            nextAction = next;
                            restartHand();
                        }};
    };
    dropSteps = {
        slice([this] { return in(*this, SANDWICH, "blank"); }, 1, "butterknife"),
        slice([this] { return at(*this, SANDWICH, 5); }, 6, "cutting"),
        {{"dragchocosyrup"}, "plate", DropTest::Pointer, "", [this] { return at(*this, SANDWICH, 3); },
         [this] {
             go(*this, SANDWICH, 4);
             nextAction = "bread2";
             // The hand is halted without resetting its counter; the syrup clip calls restartHand
             // at its frame 18, which also sets the counter to 0.
             startGlow = false;
         }},
        {{"dragknife"}, "plate", DropTest::Pointer, "", [this] { return at(*this, SANDWICH, 6); },
         [this] {
             nextAction = "";
             // Stays set through the cut and the star, so that nothing is picked up again from the
             // finished dish.
             busy = true;
             stopHand();
             playEffects("cut");
             go(*this, SANDWICH, 7);
         }},
        {{"dragbutterknife"}, "butter", DropTest::Pointer, "plate", [this] { return at(*this, SANDWICH, 1); },
         [this] {
             stopHand();
             // Nothing else may be picked up until the clip's script at frame 15 hangs the
             // buttered knife on the finger. nextAction keeps "butterknife" meanwhile, because the
             // hand row for "Dbutterknife" waits for that word.
             attachPending = true;
             showClip("butterknifeAnim", 656.05, 341.25, 0.664993, 0.664993);
         }}};
    // The buttered knife spreads its butter by a press on the bread.
    pressSteps = {{{"Dbutterknife"}, SANDWICH, DropTest::Overlap, "", [this] { return at(*this, SANDWICH, 1); },
                   [this] {
                       nextAction = "chocosyrup";
                       restartHand();
                       go(*this, SANDWICH, 2);
                   },
                   false}};
    // "bread1" and "bread2" have their own frames, 2 and 7, while nothing is carried, but share
    // frame 2 when the wrong thing is carried. The plain knife points at the butter with frame 4;
    // once buttered it points with frame 5, like the other things that go to the bread.
    handRows = sourceRows("", {{{"bread1"}, 2}, {{"butterknife"}, 3}, {{"chocosyrup"}, 6}, {{"bread2"}, 7}, {{"cutting"}, 9}});
    append(handRows, {{"dragbread", {"bread1", "bread2"}, 5}, {"dragchocosyrup", {"chocosyrup"}, 5},
                      {"dragbutterknife", {"butterknife"}, 4}, {"Dbutterknife", {"butterknife"}, 5},
                      {"dragknife", {"cutting"}, 5}});
    append(handRows, sourceRows("*", {{{"bread1", "bread2"}, 2}, {{"chocosyrup"}, 6}, {{"butterknife"}, 3}, {{"cutting"}, 9}}));
}

void ChocoSandwich_Step1::start() { go(*this, SANDWICH, "blank"); }

// The second argument replaces the default proxy "Dobject", so the knife hangs on a proxy of its
// own.
void ChocoSandwich_Step1::attachButterKnife() { attach("Dbutterknife", "Dbutterknife"); }

// Called by the knife clip at its frame 8, just before that script sends the sandwich to its last
// frame.
void ChocoSandwich_Step1::afterBreadCut() {
    go(*this, "DGknife", 1);
    showStar();
}

// ---- French toast ----------------------------------------------------------------------------------------

namespace {
DishSettings toastSettings() {
    DishSettings s = panDish("fr_stoveOn");
    s.starAt = {210, 260};
    s.nextHandFrame = 12;
    s.endGame = true;
    s.sounds = {"pour", "syrup", "clock", "gason", "gasoff"};
    // "dragbread" and "dragbread2" are two images of one class, so each slice has its own name and
    // the hand rows can match it to "bread1" or "bread2".
    s.dragImages = {{"dragoil", "DragOil"},         {"dragbread", "DragBreadT"},  {"dragbread2", "DragBreadT"},
                    {"dragspatula1", "DragSpatula1"}, {"dragketchup", "DragKetchup"}, {"dragsalt", "DragSalt"},
                    {"drageggbread", "DragEggBread"}, {"dragbreadspatula", "DragBreadSpatula"}};
    s.clips = {{"breaddipAnim", "BreadDipAnim"}, {"saltAnim", "SaltAnim"}};
    return s;
}
} // namespace

// The pan's frame and the step word together guard the pan. Oil takes it from 1 to 2 and the
// bottle's script to 3; the dipped slice gives 4 and its clip 5; the spatula turns it at 5 to give
// 6 and lifts it at 6 to give 7. The lifting clip sets the pan back to 3, ready for the second
// slice.
FrenchToast_Step1::FrenchToast_Step1() : DishGame("FrenchToast_Step1", toastSettings()) {
    // Builds a step for something dropped on the pan. The word is matched as a part of nextAction
    // and is kept as a pointer, which is fine for string literals but not for a temporary string.
    auto pan = [this](std::vector<std::string> images, int frame, const char* word, std::function<void()> effect) {
        return DropStep{std::move(images), "pan", DropTest::Overlap, "",
                        [this, frame, word] { return at(*this, "pan", frame) && waits(*this, word); }, std::move(effect)};
    };
    dropSteps = {
        pan({"dragoil"}, 1, "oil",
            [this] {
                nextAction = "";
                restartHand();
                go(*this, "pan", 2);
            }),
        pan({"drageggbread"}, 3, "bread",
            [this] {
                nextAction = "";
                stopHand();
                playEffects("clock");
                go(*this, "pan", 4);
            }),
        pan({"dragspatula1"}, 5, "spatula",
            [this] {
                // Clearing the word is needed because the next step takes the same spatula at pan
                // frame 6. Without it a second drop could lift the slice before it has browned;
                // the clock's script gives "spatula1" back at its frame 53.
                nextAction = "";
                stopHand();
                playEffects("clock");
                go(*this, "pan", 6);
            }),
        pan({"dragspatula1"}, 6, "spatula",
            [this] {
                nextAction = "";
                stopHand();
                // Blocks other pick-ups until the clip in the pan hangs the loaded spatula on the
                // finger.
                attachPending = true;
                go(*this, "pan", 7);
            }),
        {{"dragbread", "dragbread2"}, "eggbowl", DropTest::Overlap, "pan",
         [this] { return at(*this, "pan", 3) && waits(*this, "bread"); },
         [this] {
             // Counts the slices dipped, 1 or 2. It later selects the toast on the plate and
             // decides whether another slice or the stove comes next.
             ++breadCntr;
             stopHand();
             attachPending = true;
             // showClip multiplies the scale of the one clip made with the dish, so the second dip
             // leaves the factors at 1.
             if (breadCntr == 1) showClip("breaddipAnim", 616.7, 317.3, 0.661667, 0.640518);
             else showClip("breaddipAnim", 616.7, 317.3);
         }},
        {{"dragketchup"}, "bread1", DropTest::Overlap, "pan",
         [this] { return in(*this, "bread1", "roast") && nextAction == "ketchup"; },
         [this] {
             // One drop serves both toasts: the sauce clip of bread1 starts that of bread2 when it
             // ends, and "salt" is waited for after the second.
             nextAction = "";
             stopHand();
             playEffects("syrup");
             go(*this, "bread1", "dropsauce");
         }},
        {{"dragsalt"}, "bread1", DropTest::Overlap, "pan",
         [this] { return in(*this, "bread1", "withsauce") && nextAction == "salt"; },
         [this] {
             nextAction = "";
             // One drop also salts both toasts, and busy keeps the dish still until afterSaltAnim
             // has counted the shakes.
             busy = true;
             stopHand();
             showClip("saltAnim", 218.8, 170.75, 0.661667, 0.661667);
         }}};
    // There is no state to test: the loaded spatula comes only from attachSpatula, so carrying it
    // is proof enough. The first slice goes to bread1 and the second to bread2, by breadCntr.
    pressSteps = {{{"dragbreadspatula"}, "plate", DropTest::Overlap, "", nullptr, [this] {
                       stopHand();
                       if (auto toast = part(breadCntr == 1 ? "bread1" : "bread2")) toast->gotoAndPlay(2);
                   }}};
    handRows = sourceRows("", {{{"fr_stoveOn", "fr_stoveOff"}, 11}, {{"oil"}, 2}, {{"bread1", "bread2"}, 4},
                               {{"spatula1"}, 7}, {{"ketchup"}, 9}, {{"salt"}, 10}});
    // The rows for "drageggbread" and "dragbreadspatula" accept any step. The spatula needs this
    // because its drop on the pan cleared nextAction, so no waited word could match.
    append(handRows, {{"dragoil", {"oil"}, 3}, {"dragbread", {"bread1"}, 5}, {"dragbread2", {"bread2"}, 5},
                      {"drageggbread", {}, 6}, {"dragbreadspatula", {}, 8}, {"dragketchup", {"ketchup"}, 8},
                      {"dragsalt", {"salt"}, 8}, {"dragspatula1", {"spatula1"}, 6}});
    append(handRows, sourceRows("*", {{{"oil"}, 2}, {{"bread1", "bread2"}, 4}, {{"ketchup"}, 9}, {{"salt"}, 10},
                                      {{"spatula1"}, 7}}));
}

void FrenchToast_Step1::start() { show(*this, "pan.smoke", false); }

void FrenchToast_Step1::clickActivity(const std::string& name) {
    int turned = stoveTap(*this, name);
    // Here 0 covers both another tap and a knob turned at the wrong time.
    if (turned == 0) return;
    nextAction = turned > 0 ? "oil" : "ketchup";
    restartHand();
    // restartHand only begins the count again, so the hand is put to its empty frame at once
    // instead of pointing at the knob until the count runs out.
    handTo(1);
    if (turned < 0) show(*this, "pan.smoke", false);
    // A tap goes through no drop step, so the good reaction is asked for here.
    addPositiveExp();
}

// The dipping clip is removed before its result is hung on the finger, so the bread is not seen
// twice.
void FrenchToast_Step1::afterBreadDip() {
    takeOff("breaddipAnim");
    attach("drageggbread");
}

void FrenchToast_Step1::attachSpatula() { attach("dragbreadspatula"); }

// Runs at the end of each shake. Calls 1 to 3 shake at the first place; on the third, loopCount
// returns to 0, the clip moves to x 271.75 and bread2 is salted. Calls 4 and 5 bring loopCount to
// 2 with saltCntr at 5, which ends it and salts bread1.
void FrenchToast_Step1::afterSaltAnim() {
    ++loopCount;
    ++saltCntr;
    if (loopCount == 3) {
        loopCount = 0;
        if (auto salt = made("saltAnim")) {
            salt->x = 271.75;
            salt->y = 170.75;
            salt->gotoAndPlay(2);
        }
        go(*this, "bread2", "withsalt");
    }
    // saltCntr tells the second place from the first: at the second call loopCount is already 2,
    // but saltCntr is only 2, so the shaking goes on.
    if (saltCntr >= 4 && loopCount >= 2) {
        loopCount = 0;
        go(*this, "DGsalt", 1);
        enable("DGsalt", false);
        takeOff("saltAnim");
        showStar();
        go(*this, "bread1", "withsalt");
    }
}

// ---- oatmeal -----------------------------------------------------------------------------------------------

namespace {
DishSettings oatSettings() {
    DishSettings s = panDish("fr_stoveOn");
    s.idlePeriod = 100;
    s.starAt = {597.85, 371.15};
    s.nextHandFrame = 16;
    // Because deliveries leave the hand alone in this dish, the steps below call handTo(1)
    // themselves.
    s.deliveryHidesHand = false;
    s.missHidesHandFirst = true;
    s.sounds = {"pour", "clock", "gason", "gasoff", "mix"};
    s.dragImages = {{"dragwaterjug", "DragWaterjug"}, {"dragoatbox", "DragOatBox"},
                    {"dragwoodenspoon", "DragWoodenSpoon"}, {"dragcherry", "DragCherryOat"},
                    {"dragblueberry", "DragBlueberry"}, {"dragfruits", "DragFruits"},
                    {"dragcashew", "DragCashew"}, {"dragoatspoon", "DragOatSpoon"}};
    s.clips = {{"oatdropAnim", "OatDropAnim"}};
    return s;
}
// The first name makes the source and the drag image, the second is the child of the bowl. They
// differ for two: "fruits" shows "kiwi" and "cashew" shows "dryfruit".
const std::vector<std::pair<std::string, std::string>> TOPPINGS{
    {"cherry", "cherry"}, {"blueberry", "blueberry"}, {"fruits", "kiwi"}, {"cashew", "dryfruit"}};
} // namespace

// The pot's frame orders the cooking: water from 1 to 2, oats from 3 to 4, the spoon from 5 to 6
// and again from 7 to 8. The moves between, to 3, 5 and 7, are made by onWaterWait, afterOatDrop
// and the tap that turns the stove off. Only the water also asks for the stove to be on.
Oatmeal_Step1::Oatmeal_Step1() : DishGame("Oatmeal_Step1", oatSettings()) {
    // A null `more` means that the pot's frame is the only condition. The word is cleared before
    // the effect runs, and the clips set the next one when their part is done.
    auto pot = [this](std::string image, int frame, std::function<bool()> more, std::function<void()> effect) {
        return DropStep{{std::move(image)}, "pot", DropTest::Overlap, "",
                        [this, frame, more] { return at(*this, "pot", frame) && (!more || more()); },
                        [this, effect] {
                            nextAction = "";
                            stopHand();
                            handTo(1);
                            effect();
                        }};
    };
    dropSteps = {
        pot("dragwaterjug", 1, [this] { return in(*this, "stove", "on"); },
            [this] {
                playEffects("pour");
                go(*this, "pot", 2);
            }),
        pot("dragoatbox", 3, nullptr,
            [this] {
                showClip("oatdropAnim", 471.1, 195.8, 0.662979, 0.662979);
                go(*this, "pot", 4);
            }),
        pot("dragwoodenspoon", 5, nullptr,
            [this] {
                playEffects("mix");
                go(*this, "pot", 6);
            }),
        pot("dragwoodenspoon", 7, nullptr, [this] {
            // The carry follows later, when the clip in the pot reaches frame 14 and calls
            // attachWoodenSpoon.
            attachPending = true;
            go(*this, "pot", 8);
        })};
    // The toppings may come in any order, since each tests only that the bowl is at frame 3. A
    // release over the pot is refused even where it also meets the bowl.
    for (const auto& [thing, inBowl] : TOPPINGS) {
        std::string source = "DG" + thing, shows = "bowl." + inBowl;
        dropSteps.push_back({{"drag" + thing}, "bowl", DropTest::Overlap, "pot", [this] { return at(*this, "bowl", 3); },
                             [this, source, shows] {
                                 if (auto s = part(source)) s->setGlow(std::nullopt);
                                 // A topping used once cannot be taken again. This is what makes a
                                 // toppingCount of 4 mean all four toppings and not one of them
                                 // repeated.
                                 enable(source, false);
                                 show(*this, shows, true);
                                 handTo(1);
                                 if (++toppingCount == 4) {
                                     busy = true;
                                     toppingCount = 0;
                                     showStar();
                                 }
                             }});
    }
    pressSteps = {{{"dragoatspoon"}, "bowl", DropTest::Overlap, "", nullptr, [this] { go(*this, "bowl", 2); }}};
    // Makes a condition that holds while the given source is at frame 1, so the hand does not
    // point at a source showing another frame.
    auto atOne = [this](const char* source) { return [this, source] { return at(*this, source, 1); }; };
    handRows = {{"", {"fr_stoveOn", "fr_stoveOff"}, 11, nullptr},
                {"", {"fr_water"}, 2, atOne("DGwaterjug")},
                {"", {"fr_oatPowder"}, 3, atOne("DGoatbox")},
                {"", {"fr_spatuala"}, 4, [this] {
                     // This condition is not a pure test: it also hides pot.rotateMC whenever it
                     // is evaluated. Moving the row or testing it less often changes when that
                     // part disappears.
                     show(*this, "pot.rotateMC", false);
                     return at(*this, "DGwoodenspoon", 1);
                 }},
                {"", {"fr_spatuala2"}, 4, atOne("DGwoodenspoon")},
                {"dragwaterjug", {"fr_water"}, 6, nullptr},
                {"dragoatbox", {"fr_oatPowder"}, 6, nullptr},
                {"dragwoodenspoon", {"fr_spatuala", "fr_spatuala2"}, 6, nullptr},
                {"dragcherry dragblueberry dragfruits dragcashew", {}, 5, [this] { return at(*this, "bowl", 3); }}};
    append(handRows, sourceRows("*", {{{"fr_water"}, 2}, {{"fr_oatPowder"}, 3}, {{"fr_spatuala", "fr_spatuala2"}, 4}}));
}

void Oatmeal_Step1::start() { go(*this, "timerMC", "blank"); }

void Oatmeal_Step1::clickActivity(const std::string& name) {
    int turned = stoveTap(*this, name);
    if (turned == 0) return;
    // The two spoon steps have different words, "fr_spatuala" for mixing and "fr_spatuala2" for
    // serving, though both point at the same source.
    nextAction = turned > 0 ? "fr_water" : "fr_spatuala2";
    restartHand();
    handTo(1);
    if (turned < 0) {
        go(*this, "pot", 7);
        // afterMixing has disabled the spoon, so it must be enabled again here or the porridge
        // could not be served.
        enable("DGwoodenspoon", true);
    }
    addPositiveExp();
}

void Oatmeal_Step1::afterWaterDrop() {
    stopSound(S::SOUND_POUR);
    go(*this, "DGwaterjug", 1);
    enable("DGwaterjug", false);
    // loopCount is shared by the water wait and the mixing clip, so each of them sets it back to 0
    // when it is done.
    loopCount = 0;
    // Its own count, apart from the frame step: it runs on under the pause screen.
    addEventListener(rt::Event::ENTER_FRAME, this, &Oatmeal_Step1::onWaterWait);
}

// The dish can be taken down during the wait, so the extra listener is removed here before the
// engine's own.
void Oatmeal_Step1::removeListeners() {
    removeEventListener(rt::Event::ENTER_FRAME, this, &Oatmeal_Step1::onWaterWait);
    DishGame::removeListeners();
}

void Oatmeal_Step1::onWaterWait(rt::Event&) {
    // The first 19 calls only count; the 20th goes on. The listener is removed before the pot
    // moves, so the rest runs once per wait.
    if (++loopCount < 20) return;
    loopCount = 0;
    removeEventListener(rt::Event::ENTER_FRAME, this, &Oatmeal_Step1::onWaterWait);
    go(*this, "pot", 3);
    restartHand();
    nextAction = "fr_oatPowder";
}

void Oatmeal_Step1::afterOatDrop() {
    takeOff("oatdropAnim");
    // The emptied box stays at frame 3 instead of going back to frame 1, and it is disabled.
    go(*this, "DGoatbox", 3);
    enable("DGoatbox", false);
    restartHand();
    nextAction = "fr_spatuala";
    go(*this, "pot", 5);
    show(*this, "pot.rotateMC", false);
}

// Called after four rounds of the mixing clip. The spoon is put away and the timer started; no
// word is set yet, because the next step waits for timerDone.
void Oatmeal_Step1::afterMixing() {
    stopSound(S::SOUND_MIX);
    go(*this, "DGwoodenspoon", 1);
    enable("DGwoodenspoon", false);
    show(*this, "pot.woodenspoon", false);
    playEffects("clock");
    go(*this, "timerMC", 1);
}

void Oatmeal_Step1::timerDone() {
    go(*this, "timerMC", "blank");
    nextAction = "fr_stoveOff";
    restartHand();
    // The knob was disabled when the stove was lit, so turning it off needs it enabled again.
    enable("hitStoveOn", true);
}

void Oatmeal_Step1::attachWoodenSpoon() {
    attach("dragoatspoon");
    // No hand row names "dragoatspoon" and the step word is empty at this point, so the bowl's
    // frame is set directly. The topping row uses the same frame 5.
    handTo(5);
}

void Oatmeal_Step1::afterServed() {
    // Going to frame 3 opens the bowl for the toppings, whose drops test it; their pictures are
    // hidden afterwards and shown one by one as they arrive.
    if (auto bowl = part("bowl")) bowl->gotoAndStop(3);
    for (const auto& [thing, inBowl] : TOPPINGS) show(*this, "bowl." + inBowl, false);
    restartHand();
    // All four sources glow at once, since any of them may come first. Each loses its glow when it
    // is delivered.
    for (const auto& [thing, inBowl] : TOPPINGS)
        if (auto s = part("DG" + thing)) s->setGlow(gf);
}

// ---- scrambled egg ---------------------------------------------------------------------------------------------

namespace {
DishSettings eggSettings() {
    DishSettings s = panDish("fr_stoveOn");
    s.starAt = {210.15, 263.8};
    s.nextHandFrame = 16;
    s.busyGatesPress = false;
    s.sounds = {"eggbreak", "gason", "gasoff", "syrup", "pour"};
    s.dragImages = {{"dragoil", "DragOil"},         {"dragmasher", "DragMasher"},   {"dragspatula", "DragSpatula"},
                    {"dragparsly", "DragParsly"},   {"dragketchup", "DragKetchup"}, {"drageggspatula", "DragEggSpatula"}};
    // Six eggs share one class under the names "dragegg1" to "dragegg6". The list in EGGS and the
    // hand row of the eggs must hold the same names.
    for (int i = 1; i <= 6; ++i) s.dragImages.push_back({"dragegg" + std::to_string(i), "DragEggM"});
    s.clips = {{"ketchupAnim", "KetchupAnim"}};
    return s;
}
const std::vector<std::string> EGGS{"dragegg1", "dragegg2", "dragegg3", "dragegg4", "dragegg5", "dragegg6"};
} // namespace

// Each pan step asks for the pan's frame or label and for the exact word. Oil starts at frame 1,
// the first egg at 3, the second at 5; then the masher needs the label "egg2" and the spatula
// "masheggfry". The clips in the pan make the moves between and set the words.
ScrumbledEgg_Step1::ScrumbledEgg_Step1() : DishGame("ScrumbledEgg_Step1", eggSettings()) {
    auto pan = [this](std::vector<std::string> images, std::function<bool()> state, const char* word,
                      std::string label, bool keepWord) {
        return DropStep{std::move(images), "pan", DropTest::Overlap, "",
                        [this, state, word] { return state() && nextActionH == word; },
                        [this, label, keepWord] {
                            // Only the spatula step keeps its word: the hand row for
                            // "drageggspatula" still waits for "pickEgg" after the egg is lifted.
                            // In return attachPending holds back other pick-ups until the loaded
                            // spatula is on the finger. The other steps clear the word, so they
                            // cannot be made twice.
                            if (!keepWord) nextActionH = "";
                            else attachPending = true;
                            stopHand();
                            go(*this, "pan", label);
                        }};
    };
    dropSteps = {
        pan({"dragoil"}, [this] { return at(*this, "pan", 1); }, "oil", "pouroil", false),
        pan(EGGS, [this] { return at(*this, "pan", 3); }, "egg1", "eggbreak1", false),
        pan(EGGS, [this] { return at(*this, "pan", 5); }, "egg2", "eggbreak2", false),
        pan({"dragmasher"}, [this] { return in(*this, "pan", "egg2"); }, "massEgg", "mashegg", false),
        pan({"dragspatula"}, [this] { return in(*this, "pan", "masheggfry"); }, "pickEgg", "pickmashegg", true),
        {{"dragparsly"}, "bread1", DropTest::Overlap, "pan", [this] { return nextActionH == "parsley"; },
         [this] {
             handTo(1);
             // The parsley needs no animation, so the next word is set at once; the ketchup
             // instead clears the word and leaves the end to its clip.
             nextActionH = "ketchup";
             restartHand();
             show(*this, "parsly", true);
         }},
        {{"dragketchup"}, "bread1", DropTest::Overlap, "pan", [this] { return nextActionH == "ketchup"; },
         [this] {
             nextActionH = "";
             stopHand();
             playEffects("syrup");
             showClip("ketchupAnim", 193.1, 288.4);
         }}};
    pressSteps = {{{"drageggspatula"}, "bread1", DropTest::Overlap, "", nullptr,
                   [this] {
                       // The clip plays the egg onto the bread, and its script at frame 12 asks
                       // for the stove to be turned off. No good reaction follows this press.
                       stopHand();
                       if (auto lay = part("eggspatulaAnim")) lay->gotoAndPlay(2);
                   },
                   false}};
    // The hand shows frame 5 for the things that go to the pan and 12 for those that go to the
    // bread. The eggs share one row with their names parted by spaces, so any of the six fits
    // either egg step.
    handRows = sourceRows("", {{{"fr_stoveOn", "fr_stoveOff"}, 15}, {{"parsley"}, 13}, {{"oil"}, 4},
                               {{"egg1", "egg2"}, 6}, {{"massEgg"}, 7}, {{"pickEgg"}, 8}, {{"ketchup"}, 9}});
    append(handRows, {{"dragoil", {"oil"}, 5}, {"dragegg1 dragegg2 dragegg3 dragegg4 dragegg5 dragegg6", {"egg1", "egg2"}, 5},
                      {"dragmasher", {"massEgg"}, 5}, {"dragspatula", {"pickEgg"}, 5},
                      {"drageggspatula", {"pickEgg"}, 12}, {"dragparsly", {"parsley"}, 12},
                      {"dragketchup", {"ketchup"}, 12}});
    append(handRows, sourceRows("*", {{{"oil"}, 4}, {{"egg1", "egg2"}, 6}, {{"massEgg"}, 7}, {{"pickEgg"}, 8},
                                      {{"parsley"}, 13}, {{"ketchup"}, 9}}));
}

void ScrumbledEgg_Step1::start() {
    show(*this, "pan.smoke", false);
    for (const char* p : {"eggslice", "parsly", "ketchup"}) show(*this, p, false);
}

void ScrumbledEgg_Step1::clickActivity(const std::string& name) {
    int turned = stoveTap(*this, name);
    if (turned == 0) return;
    // Turning the stove off opens the toppings, which are tested by this word alone. stoveTap
    // reads nextAction, so it has to give the same word as nextActionH for the knob to answer.
    nextActionH = turned > 0 ? "oil" : "parsley";
    restartHand();
    handTo(1);
    if (turned < 0) show(*this, "pan.smoke", false);
    addPositiveExp();
}

void ScrumbledEgg_Step1::attachSpatula() { attach("drageggspatula"); }

// Runs at frame 36 of the ketchup clip: the moving ketchup is taken away and the still picture on
// the bread shown in its place.
void ScrumbledEgg_Step1::afterKetchupAnim() {
    takeOff("ketchupAnim");
    go(*this, "DGketchup", 1);
    showStar();
    show(*this, "ketchup", true);
}

// ---- the dishes' clips ------------------------------------------------------------------------------------------

namespace {

template <class D> using Scripts = std::vector<std::pair<int, typename DishClip<D>::Script>>;

// The clip's parent goes to a frame (the pan, the pot, the sandwich, a toast).
void parentTo(rt::MovieClip& clip, int frame) {
    // Does nothing when the clip has no parent or the parent is not a movie clip.
    if (auto* p = clip.parent(); p && p->asMovieClip()) p->asMovieClip()->gotoAndStop(frame);
}
void parentTo(rt::MovieClip& clip, const std::string& label) {
    if (auto* p = clip.parent(); p && p->asMovieClip()) p->asMovieClip()->gotoAndStop(label);
}
// 0 stands for no such parent; frames count from 1, so it matches no real frame.
int parentFrame(rt::MovieClip& clip) {
    auto* p = clip.parent();
    return p && p->asMovieClip() ? p->asMovieClip()->currentFrame() : 0;
}

void defineBiscuitClips(rt::ClassRegistry& r) {
    // The number after the name is how many parents lie between the clip and its dish: 2 for a
    // layer inside biscuitOutput, 1 for a clip that showClip puts straight on the dish. With a
    // wrong count the scripts find no dish and do nothing.
    defineDishClip<Biscuit_Step1>(r, "mc_gravyonbiscuit_86", 2,
                                  Scripts<Biscuit_Step1>{{5, [](Clip&, Biscuit_Step1& d) { d.playEffects("pour"); }},
                                                         {14, [](Clip&, Biscuit_Step1& d) {
                                                              d.nextAction = "cherry";
                                                              d.startGlow = true;
                                                              go(d, "DGgravy", 3);
                                                          }}});
    // The shake repeats until its dish takes it away.
    defineDishClip<DishGame>(r, "SaltAnim", 1, Scripts<DishGame>{{10, [](Clip& c, DishGame& d) {
                                 // The replay comes first, because the dish may then take the clip
                                 // off or move it. The class is bound to DishGame since two dishes
                                 // use the same symbol, and the cast finds which one is counting.
                                 c.gotoAndPlay(2);
                                 if (auto* b = dynamic_cast<Biscuit_Step1*>(&d)) b->afterSaltAnim();
                                 else if (auto* f = dynamic_cast<FrenchToast_Step1*>(&d)) f->afterSaltAnim();
                             }}});
}

void defineSandwichClips(rt::ClassRegistry& r) {
    using D = ChocoSandwich_Step1;
    defineDishClip<D>(r, "ButterKnifeAnim", 1, Scripts<D>{{15, [](Clip&, D& d) { d.attachButterKnife(); }}});
    defineDishClip<D>(r, "butteerr_251", 2, Scripts<D>{{6, [](Clip& c, D& d) {
                          go(d, "DGbutterknife", 1);
                          d.restartHand();
                          // Frame 3 is what the syrup step tests, so the syrup is refused until
                          // the butter has been spread.
                          parentTo(c, 3);
                      }}});
    defineDishClip<D>(r, "chodrop_253", 2,
                      Scripts<D>{{5, [](Clip&, D& d) {
                                      d.playEffects("syrup");
                                      if (auto syrup = d.part("chocosandwich.syrup")) syrup->gotoAndPlay(2);
                                  }},
                                 {18, [](Clip& c, D& d) {
                                      go(d, "DGchocosyrup", 1);
                                      d.restartHand();
                                      // The syrup ends at the sandwich's frame 4, so this gives 5,
                                      // the frame the second slice tests.
                                      parentTo(c, parentFrame(c) + 1);
                                  }}});
    defineDishClip<D>(r, "nifeee_258", 2, Scripts<D>{{8, [](Clip& c, D& d) {
                          d.afterBreadCut();
                          parentTo(c, 8);
                      }}});
    // The sandwich answers presses as one object.
    r.define("MC_TOASTBREAD_01_249", [] {
        auto c = rt::make<rt::MovieClip>("MC_TOASTBREAD_01_249");
        // Without this a press could report a child inside the sandwich, while the buttered
        // knife's press step looks for the name "chocosandwich".
        c->mouseChildren = false;
        return std::static_pointer_cast<rt::DisplayObject>(c);
    });
}

void definePanClips(rt::ClassRegistry& r) {
    defineDishClip<DishGame>(r, "Oil1_305", 2, Scripts<DishGame>{{7, [](Clip&, DishGame& d) { show(d, "pan.smoke", true); }}});
    // The bottle serves the French toast and the scrambled egg, and the type of the dish selects
    // the differing parts. Both end with the pan at frame 3, where the bread or the first egg is
    // accepted.
    defineDishClip<DishGame>(r, "oilbttel_307", 2,
                             Scripts<DishGame>{{2, [](Clip&, DishGame& d) {
                                                    d.playEffects("pour");
                                                    if (dynamic_cast<FrenchToast_Step1*>(&d))
                                                        if (auto oil = d.part("pan.oil1")) oil->gotoAndPlay(2);
                                                }},
                                               {10, [](Clip&, DishGame& d) { d.stopSound(S::SOUND_POUR); }},
                                               {12, [](Clip&, DishGame& d) {
                                                    // The toast's oil drop has already restarted the
                                                    // hand, so only the word is set. The egg's drop
                                                    // stopped it, hence the restart in the other branch.
                                                    if (dynamic_cast<FrenchToast_Step1*>(&d)) d.nextAction = "bread1";
                                                    else {
                                                        d.restartHand();
                                                        d.nextAction = "egg1";
                                                    }
                                                    go(d, "DGoil", 1);
                                                    go(d, "pan", 3);
                                                }}});
}

void defineToastClips(rt::ClassRegistry& r) {
    using D = FrenchToast_Step1;
    defineDishClip<D>(r, "mc_Pan__302", 1, Scripts<D>{{6, [](Clip&, D& d) { go(d, "pan.timerMC", "blank"); }}});
    defineDishClip<D>(r, "BreadDipAnim", 1, Scripts<D>{{15, [](Clip&, D& d) { d.afterBreadDip(); }}});
    auto browns = [](Clip&, D& d) {
        // Resumes the bread in the pan; the clock hand calls this at frames 7, 12, 19, 25 and 33,
        // so the bread browns in step with the timer.
        if (auto bread = d.part("pan.bread")) bread->play();
    };
    // The clock hand lies three levels down, inside the timer in the pan. Its last script browns
    // once more, then stops the hand and the ticking and blanks the timer.
    defineDishClip<D>(r, "mc_clockHand_315", 3,
                      Scripts<D>{{7, browns}, {12, browns}, {19, browns}, {25, browns}, {33, [browns](Clip& c, D& d) {
                                      browns(c, d);
                                      c.stop();
                                      d.stopSound(S::SOUND_CLOCK);
                                      go(d, "pan.timerMC", "blank");
                                  }}});
    defineDishClip<D>(r, "mc_normalbreadcopy2_310", 2, Scripts<D>{{11, [](Clip&, D& d) {
                          // The word and the pan frame 5 are both needed before the spatula can
                          // turn the slice.
                          d.nextAction = "spatula1";
                          d.restartHand();
                          go(d, "pan", 5);
                      }}});
    defineDishClip<D>(r, "mc_normalbreadcopy3_317", 2, Scripts<D>{{15, [](Clip&, D& d) {
                          // The timer starts for the second side only after the turning has been
                          // shown; the spatula source is put back at the same time.
                          go(d, "pan.timerMC", 1);
                          go(d, "DGspatula1", 1);
                      }}});
    defineDishClip<D>(r, "mc_clockHandcopy_319", 3, Scripts<D>{{53, [](Clip& c, D& d) {
                          c.stop();
                          d.nextAction = "spatula1";
                          d.restartHand();
                          d.stopSound(S::SOUND_CLOCK);
                          go(d, "pan.timerMC", "blank");
                      }}});
    // The spatula is hung on before the pan leaves frame 7. Frame 3 is the state in which both the
    // bowl and the pan accept a second slice.
    defineDishClip<D>(r, "mc_normalbreadcopy4_320", 2, Scripts<D>{{7, [](Clip&, D& d) {
                          d.attachSpatula();
                          go(d, "pan", 3);
                      }}});
    defineDishClip<D>(r, "breaddrop_321", 1, Scripts<D>{{9, [](Clip&, D& d) {
                          go(d, "DGspatula1", 1);
                          // After the first slice "bread2" is waited for; after the second the
                          // stove must go off. The press stopped the hand's counter, so frame 11
                          // is set directly instead of being left to the rows.
                          if (d.breadCntr >= 2) {
                              d.nextAction = "fr_stoveOff";
                              d.handTo(11);
                              d.enable("hitStoveOn", true);
                          } else {
                              d.nextAction = "bread2";
                              d.restartHand();
                          }
                      }}});
    defineDishClip<D>(r, "brssssdcopy2_322", 2, Scripts<D>{{34, [](Clip& c, D& d) {
                          // The script runs once for each toast. The first run starts the sauce on
                          // bread2; the second asks for the salt. Each then leaves its own toast
                          // at "withsauce", the label the salt step tests on bread1.
                          ++d.sauceCntr;
                          if (d.sauceCntr == 1) {
                              go(d, "bread2", "dropsauce");
                          } else if (d.sauceCntr == 2) {
                              d.nextAction = "salt";
                              d.restartHand();
                              go(d, "DGketchup", 1);
                          }
                          parentTo(c, "withsauce");
                      }}});
}

void defineOatClips(rt::ClassRegistry& r) {
    using D = Oatmeal_Step1;
    defineDishClip<D>(r, "wteer_953", 2, Scripts<D>{{10, [](Clip&, D& d) { d.afterWaterDrop(); }}});
    defineDishClip<D>(r, "OatDropAnim", 1, Scripts<D>{{15, [](Clip&, D& d) { d.afterOatDrop(); }}});
    defineDishClip<D>(r, "sopppnro_964", 2, Scripts<D>{{13, [](Clip& c, D& d) {
                          // The early return leaves the clip playing, so it goes round until the
                          // fourth pass. Only then are it and the mix in the pot stopped.
                          if (++d.loopCount < 4) return;
                          c.stop();
                          d.loopCount = 0;
                          if (auto mix = d.part("pot.mix")) mix->stop();
                          d.afterMixing();
                      }}});
    defineDishClip<D>(r, "mc_clockHandoat_977", 2, Scripts<D>{{45, [](Clip& c, D& d) {
                          c.stop();
                          d.stopSound(S::SOUND_CLOCK);
                          d.timerDone();
                      }}});
    defineDishClip<D>(r, "droooppcopy_968", 2, Scripts<D>{{14, [](Clip&, D& d) { d.attachWoodenSpoon(); }}});
    defineDishClip<D>(r, "drooopp_971", 2, Scripts<D>{{7, [](Clip&, D& d) {
                          // The empty spoon goes back before the bowl is opened for the toppings.
                          go(d, "DGwoodenspoon", 1);
                          d.afterServed();
                      }}});
}

void defineEggClips(rt::ClassRegistry& r) {
    using D = ScrumbledEgg_Step1;
    defineDishClip<D>(r, "EGG001copy2_999", 2,
                      Scripts<D>{{14, [](Clip&, D& d) { d.playEffects("eggbreak"); }},
                                 {33, [](Clip& c, D& d) {
                                      d.stopSound(S::SOUND_EGGBREAK);
                                      // The same clip breaks both eggs, and the pan's frame tells
                                      // them apart. From frame 6, the second egg, "massEgg"
                                      // follows and the pan goes to 7; otherwise "egg2" follows,
                                      // and the pan goes to the frame where the second egg is
                                      // accepted. The frame is read before parentTo changes it.
                                      int pan = parentFrame(c);
                                      d.nextActionH = pan == 6 ? "massEgg" : "egg2";
                                      d.restartHand();
                                      parentTo(c, pan + 1);
                                  }}});
    defineDishClip<D>(r, "masherr_1009", 2, Scripts<D>{{25, [](Clip& c, D& d) {
                          // The masher plays through twice: the first pass returns here, the
                          // second puts the source back and moves the pan on by one frame.
                          if (++d.loopCount < 2) return;
                          d.loopCount = 0;
                          go(d, "DGmasher", 1);
                          parentTo(c, parentFrame(c) + 1);
                      }}});
    defineDishClip<D>(r, "eggfryyy_1011", 2, Scripts<D>{{5, [](Clip&, D& d) {
                          d.nextActionH = "pickEgg";
                          d.restartHand();
                          // The label is what the spatula's drop tests, together with the word set
                          // above.
                          go(d, "pan", "masheggfry");
                      }}});
    defineDishClip<D>(r, "Mc_burjipick_1012", 2, Scripts<D>{{8, [](Clip&, D& d) { d.attachSpatula(); }}});
    defineDishClip<D>(r, "Mc_burjipickdrop_995", 1, Scripts<D>{{12, [](Clip&, D& d) {
                          d.nextActionH = "fr_stoveOff";
                          // The press stopped the hand's counter, so the knob's frame 15 is shown
                          // directly, the same frame the rows give for "fr_stoveOff".
                          d.handTo(15);
                          go(d, "DGspatula", 1);
                          show(d, "eggslice", true);
                          d.enable("hitStoveOn", true);
                      }}});
    defineDishClip<D>(r, "KetchupAnim", 1, Scripts<D>{{36, [](Clip&, D& d) { d.afterKetchupAnim(); }}});
}

} // namespace

// Links the symbol names to the classes, so it has to run before a dish or one of its clips is
// created by name. Some groups serve more than one dish: SaltAnim is registered with the biscuit's
// clips but also used by the toast, and the oil clips serve both the toast and the scrambled egg.
void defineDishes(rt::ClassRegistry& r) {
    r.define<Burger_Step1>("Burger_Step1");
    r.define<Biscuit_Step1>("Biscuit_Step1");
    r.define<ChocoSandwich_Step1>("ChocoSandwich_Step1");
    r.define<FrenchToast_Step1>("FrenchToast_Step1");
    r.define<Oatmeal_Step1>("Oatmeal_Step1");
    r.define<ScrumbledEgg_Step1>("ScrumbledEgg_Step1");
    defineDishEngineClasses(r);
    defineBiscuitClips(r);
    defineSandwichClips(r);
    definePanClips(r);
    defineToastClips(r);
    defineOatClips(r);
    defineEggClips(r);
}
