/*
 * Drives a cooking dish from tables: the settings, the drop and press steps and the hand rows say
 * what may happen, and this code carries it out. A press on a source starts a carry through
 * attachDragObject, moves keep it under the pointer, and a release either delivers it to the first
 * drop step that holds or puts it back. A carry begun by attach() has no source and can also be
 * delivered by a press. attachDrag, dragObject and targetObject describe the carry and change
 * together, while nextAction names the step the hand points at. Reaction and star clips report
 * back to the dish on their last frames, which is how idle time resumes and the Next button
 * appears.
 */
#include "levels/level5/cooking/DishGame.hpp"

#include "levels/level5/SoundController_Step1.hpp"
#include "levels/level5/Step1.hpp"
#include "runtime/Event.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Stage.hpp"
#include "screens/widgets/WidgetSet.hpp"
#include "shell/SoundController.hpp"

#include <algorithm>

namespace {

using S = SoundController_Step1;

// A proxy with nothing to carry waits at this x instead of being hidden.
constexpr double PARKED_X = -1000;
// Counted in frames by onEnter.
constexpr int HAND_DELAY = 20;

// The sound names every dish knows, and those only some dishes list (DishSettings::sounds).
const std::map<std::string, int>& soundNames() {
    static const std::map<std::string, int> names{
        {"click", S::SOUND_CLICK},   {"comeon", S::SOUND_COMEON}, {"tryagain", S::SOUND_TRYAGAIN},
        {"laugh", S::SOUND_LAUGH},   {"tense", S::SOUND_TENSED},  {"sayno", S::SOUND_NO},
        {"sobbing", S::SOUND_SOB},   {"awesome", S::SOUND_AWESOME}, {"drop", S::SOUND_DROP},
        {"superb", S::SOUND_SUPERB}, {"nice", S::SOUND_NICE},     {"star", S::SOUND_SPARKLE},
        {"pour", S::SOUND_POUR},     {"syrup", S::SOUND_SYRUP},   {"cut", S::SOUND_CUT},
        {"clock", S::SOUND_CLOCK},   {"gason", S::SOUND_GASON},   {"gasoff", S::SOUND_GASOFF},
        {"mix", S::SOUND_MIX},       {"eggbreak", S::SOUND_EGGBREAK}};
    return names;
}
const std::vector<std::string> SHARED_SOUNDS{"click", "comeon", "tryagain", "laugh", "tense", "sayno",
                                             "sobbing", "awesome", "drop", "superb", "nice", "star"};

// Pemmy's nine reaction clips, by field name.
const std::vector<std::pair<std::string, std::string>> REACTIONS{
    {"pemmyNormal", "PemmyNormal_Mini"},   {"pemmyGood", "PemmyGood_Mini"},
    {"pemmyNice", "PemmyNice_Mini"},       {"pemmyWelldone", "PemmyWelldone_Mini"},
    {"pemmyNo", "PemmyNo_Mini"},           {"pemmyTryAnother", "PemmyTryAnother_Mini"},
    {"pemmySad", "PemmySad_Mini"},         {"pemmyComeon", "PemmyComeon_Mini"},
    {"pemmyWaiting", "PemmyWaiting_Mini"}};

// A press on one of these names ends before clickActivity and before any pick-up. The "instance"
// test covers names like "instance12", which Flash gives to objects without a name of their own.
bool ignoredName(const std::string& s) {
    return s.find("instance") != std::string::npos || s == "hint" || s == "zumbiGames" || s == "scoreText" ||
           s == "txtTime" || s == "gameBar";
}

bool listed(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

DishGame::DishGame(std::string symbolName, DishSettings s) : StoryScreen(std::move(symbolName), Step1::statics),
                                                              settings(std::move(s)) {
    // The clips are made once and stay in made_, so taking one off the stage does not destroy it.
    // A class that yields no clip gets no entry, and made() then returns null. A field named in a
    // later list replaces the same field from an earlier one.
    auto& classes = rt::runtime().classes();
    auto makeAll = [&](const std::vector<std::pair<std::string, std::string>>& list) {
        for (const auto& [field, cls] : list)
            if (auto clip = classes.createAs<rt::MovieClip>(cls)) made_[field] = clip;
    };
    makeAll(REACTIONS);
    makeAll(settings.dragImages);
    makeAll(settings.clips);
    starMc = classes.createAs<rt::MovieClip>("StarMc");
    nextAction = settings.firstStep;
}

DishGame::~DishGame() = default;

Step1* DishGame::level() const { return dynamic_cast<Step1*>(parent()); }

std::shared_ptr<rt::MovieClip> DishGame::part(const std::string& path) const {
    return as<rt::MovieClip>(getByPath(path));
}

std::shared_ptr<rt::MovieClip> DishGame::made(const std::string& field) const {
    auto it = made_.find(field);
    return it == made_.end() ? nullptr : it->second;
}

// A visible Next button means the dish is finished; idle reactions and new pick-ups stop from then
// on.
bool DishGame::nextShown() const {
    auto next = getChildByName("btnNext");
    return next && next->visible;
}

// ---- life cycle ----------------------------------------------------------------------------------

void DishGame::init() {
    updateScore();
    // Has to come before addNewPemmy, which does nothing without a holder.
    currentBaby1 = part("pemmy");
    addNewPemmy("pemmyNormal");
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &DishGame::onDown);
    addEventListener(rt::Event::ENTER_FRAME, this, &DishGame::onEnter);
    Step1::levelup = false;
    // Release and move are heard on the stage, because the pointer may be over something else when
    // a carry ends. These listeners sit outside the dish, so removeListeners has to take them off
    // by hand.
    auto& stage = rt::runtime().stage();
    stage.addEventListener(rt::MouseEvent::MOUSE_UP, this, &DishGame::onUp);
    stage.addEventListener(rt::MouseEvent::MOUSE_MOVE, this, &DishGame::onMove);
    listening_ = true;
    if (auto next = getChildByName("btnNext")) next->visible = false;
    park();
    if (auto hand = part("hand")) hand->gotoAndStop(1);
    // Last, so the dish's own set-up finds everything above in place and can override it.
    start();
}

void DishGame::removeListeners() {
    listening_ = false;
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &DishGame::onDown);
    removeEventListener(rt::Event::ENTER_FRAME, this, &DishGame::onEnter);
    auto& stage = rt::runtime().stage();
    stage.removeEventListener(rt::MouseEvent::MOUSE_UP, this, &DishGame::onUp);
    stage.removeEventListener(rt::MouseEvent::MOUSE_MOVE, this, &DishGame::onMove);
    widgets::stopAll(*this);
    // Clips that are not on display are not among the dish's children, so each one is stopped
    // through made_ as well.
    for (auto& [field, clip] : made_) widgets::stopAll(*clip);
    if (starMc) widgets::stopAll(*starMc);
}

void DishGame::addCoins() { widgets().addCoins(); }

// ---- per frame -----------------------------------------------------------------------------------

void DishGame::onEnter(rt::Event&) {
    if (Step1::levelup || Step1::Paused || endGame) return;
    if (!isWaitingH && !nextShown()) babyReaction();
    // Once startGlow is raised, the hand is set on the 20th counted frame and the flag drops, so
    // it happens once per raise. Frames spent paused, or without a next step, do not count.
    if (startGlow && !nextAction.empty()) {
        if (++glowCount >= HAND_DELAY) {
            glowCount = 0;
            startGlow = false;
            SetHand();
        }
    }
}

// One round lasts five idle periods: the first plays pemmyComeon, the third pemmyWaiting, and the
// second, fourth and fifth pass quietly. addNewPemmy sets responseTime back to 0, so each new
// reaction restarts the wait.
void DishGame::babyReaction() {
    if (responseTime >= settings.idlePeriod) {
        ++expCount;
        if (expCount == 1) addNewPemmy("pemmyComeon");
        else if (expCount == 3) addNewPemmy("pemmyWaiting");
        else if (expCount == 5) expCount = 0;
        responseTime = 0;
    }
    ++responseTime;
}

// ---- press, drag and release ---------------------------------------------------------------------

void DishGame::onDown(rt::MouseEvent& e) {
    if (!listening_) return;
    auto keep = shared_from_this();
    auto* target = e.targetObject();
    str = target ? target->name() : "";
    // The carried thing jumps to the press point first, so the press steps below test it where the
    // finger is now.
    followPointer();
    if (str == "btnNext") {
        if (auto next = getChildByName("btnNext")) next->visible = false;
        if (auto* main = level()) main->createSelection();
        playSound(S::SOUND_CLICK);
        return;
    }
    if (str == "btnSetting") {
        // While something is carried the panel does not open; an open one still closes.
        if (!carrying() || widgets().panelOpen()) widgets().togglePanel();
        playSound(S::SOUND_CLICK);
    } else if (widgets().press(str)) {
        if (!listening_) return; // Home took the dish away
    }
    widgets().closePanelUnlessOwn(str);
    // Attached carries delivered by a press, whatever else the press is on.
    if (carrying() && !targetObject && !endGame) {
        // targetObject is empty only for carries begun by attach(). The first step that holds wins
        // and ends the press, so the same press cannot also click something.
        for (const auto& step : pressSteps)
            if (holds(step)) {
                if (step.effect) step.effect();
                removeDragObject();
                if (step.react) addPositiveExp();
                return;
            }
    }
    if (settings.busyGatesPress && busy) return;
    if (ignoredName(str)) return;
    // clickActivity may itself start a carry, mark one as pending or finish the dish. The next
    // line therefore checks again before treating the press as a pick-up.
    if (!carrying()) clickActivity(str);
    if (!carrying() && !nextShown() && !attachPending) attachDragObject();
}

// Replaces the first two characters, so "DGEgg" becomes "dragEgg". The name must have at least two
// characters; attachDragObject makes sure of that by looking for "DG" first.
std::string DishGame::imageFor(const std::string& source) { return "drag" + source.substr(2); }

void DishGame::attachDragObject() {
    if (str.find("DG") == std::string::npos) return;
    auto source = part(str);
    std::string image = imageFor(str);
    auto picture = made(image);
    auto proxy = part("Dobject");
    // Nothing has changed up to here, so a missing source, picture or proxy simply leaves the
    // press without a carry.
    if (!source || !picture || !proxy) return;
    proxy->removeChildren();
    proxy->addChild(picture);
    attachDrag = image;
    targetObject = source;
    carryOn(proxy);
    // Must follow carryOn and the attachDrag assignment, since the hand rows test what is being
    // carried.
    SetHand();
    // Moves the source one frame on. For a shape with answers {true, false} that is frame 2, which
    // takes no presses, so the same thing cannot be picked up twice. putBack steps back again.
    source->nextFrame();
}

// The proxy takes no mouse events, so presses reach what lies beneath it. Adding it again as a
// child moves it above the dish's other children, and following the pointer at once brings it in
// from its parking place.
void DishGame::carryOn(const std::shared_ptr<rt::MovieClip>& proxy) {
    dragObject = proxy;
    proxy->visible = true;
    proxy->mouseEnabled = false;
    proxy->mouseChildren = false;
    if (proxy->parent() == this) addChild(proxy);
    followPointer();
}

void DishGame::followPointer() {
    if (dragObject) rt::runtime().stage().placeAtPointer(*dragObject);
}

void DishGame::onMove(rt::MouseEvent&) { followPointer(); }

// The step's image list is checked first, then the forbidden area, then the target, and needs()
// only when all of that fits. A missing or hidden object counts as not touched: it blocks nothing
// as notOver and accepts nothing as target. Overlap compares the two objects, the other test only
// the pointer position.
bool DishGame::holds(const DropStep& step) const {
    if (!dragObject || !listed(step.images, attachDrag)) return false;
    auto over = [this](const std::string& name, DropTest test) {
        auto target = getByPath(name);
        if (!target || !target->visible) return false;
        if (test == DropTest::Overlap) return dragObject->hitTestObject(*target);
        auto& stage = rt::runtime().stage();
        return target->hitTestPoint(stage.mouseX, stage.mouseY);
    };
    if (!step.notOver.empty() && over(step.notOver, step.test)) return false;
    if (!over(step.target, step.test)) return false;
    return !step.needs || step.needs();
}

void DishGame::onUp(rt::MouseEvent&) {
    // Only carries in Dobject react to a release. One in Dbutterknife stays on the pointer when
    // the finger lifts and waits for a press step.
    if (!listening_ || endGame || !dragObject || dragObject != part("Dobject")) return;
    auto keep = shared_from_this();
    followPointer();
    for (const auto& step : dropSteps)
        if (holds(step)) {
            // The effect runs while the carry is still set, so it can read attachDrag. It must not
            // call attach() directly, because removeDragObject on the next line would drop the new
            // carry too.
            if (step.effect) step.effect();
            removeDragObject();
            if (step.react) addPositiveExp();
            break;
        }
    // After a delivery there is no dragObject left and this does nothing. It also leaves an
    // attached carry in place, since that has no source to return to. Only a missed drag from a
    // source is put back and scolded.
    resetDragObject();
}

void DishGame::park() {
    for (const char* name : {"Dobject", "Dbutterknife"})
        if (auto proxy = part(name)) {
            proxy->x = PARKED_X;
            proxy->mouseEnabled = false;
            proxy->mouseChildren = false;
        }
}

// Ends a carry for good. The source is not stepped back, so it stays on the frame the pick-up left
// it on. Only Dobject is emptied, because its picture is put in for each carry; another proxy
// keeps its own content.
void DishGame::removeDragObject() {
    if (!dragObject) return;
    if (settings.deliveryHidesHand) handTo(1);
    dragObject->x = PARKED_X;
    if (dragObject->name() == "Dobject") dragObject->removeChildren();
    attachDrag = "null";
    dragObject.reset();
    targetObject.reset();
}

// Undoes a pick-up without sound or reaction, so attach() can use it quietly and resetDragObject
// can add the scolding. Carries without a source are left alone.
void DishGame::putBack() {
    if (!dragObject || !targetObject) return;
    auto source = targetObject;
    source->prevFrame();
    source->mouseEnabled = true;
    source->mouseChildren = false;
    targetObject.reset();
    dragObject->x = PARKED_X;
    if (dragObject->name() == "Dobject") dragObject->removeChildren();
    attachDrag = "null";
    dragObject.reset();
}

void DishGame::resetDragObject() {
    if (!dragObject || !targetObject) return;
    // Comes before SetHand, so the rows for empty hands can match. Because SetHand leaves the hand
    // as it was when no row holds, some dishes first send it to frame 1.
    putBack();
    playEffects("drop");
    if (settings.missHidesHandFirst) handTo(1);
    SetHand();
    addNegativeExp();
}

// Starts a carry with no source, which marks it as one that a press can deliver. The pending mark
// is cleared even if the proxy or picture turns out to be missing, so pick-ups are not blocked
// afterwards.
void DishGame::attach(const std::string& image, const std::string& proxyName) {
    attachPending = false;
    // One thing at a time: what the finger holds goes back to its source, with no reaction.
    if (dragObject && targetObject) putBack();
    else if (dragObject) removeDragObject();
    auto proxy = part(proxyName);
    if (!proxy) return;
    // Only Dobject is filled with a picture; another proxy already shows its own, and the image
    // name then serves just for matching steps and rows.
    if (proxyName == "Dobject") {
        auto picture = made(image);
        if (!picture) return;
        proxy->removeChildren();
        proxy->addChild(picture);
    }
    attachDrag = image;
    targetObject.reset();
    carryOn(proxy);
    SetHand();
}

// ---- hand ------------------------------------------------------------------------------------------

void DishGame::handTo(int frame) {
    if (auto hand = part("hand")) hand->gotoAndStop(frame);
}

// An empty carried field asks for empty hands, "*" for any carry, and other text for one of the
// listed images. An empty step list fits any step.
bool DishGame::rowHolds(const HandRow& row) const {
    if (row.carried.empty()) {
        if (carrying()) return false;
    } else if (row.carried != "*") {
        if (!carrying()) return false;
        // A list of images, separated by spaces.
        std::string list = " " + row.carried + " ";
        // The spaces around both sides force whole-name matches: " dragEgg " is found in " dragEgg
        // dragSalt " but not in " dragEggs ".
        if (list.find(" " + attachDrag + " ") == std::string::npos) return false;
    } else if (!carrying()) {
        return false;
    }
    if (!row.steps.empty() && !listed(row.steps, nextAction)) return false;
    return !row.when || row.when();
}

// The first row that holds wins, so narrower rows belong above broader ones. If none holds, the
// hand keeps its frame.
void DishGame::SetHand() {
    for (const auto& row : handRows)
        if (rowHolds(row)) {
            handTo(row.frame);
            return;
        }
}

// ---- reactions -------------------------------------------------------------------------------------

void DishGame::addNewPemmy(const std::string& key) {
    auto clip = made(key);
    if (!currentBaby1 || !clip) return;
    // The loop runs over a copy of the child list, so a change to the list while the clips stop
    // cannot upset it.
    for (const auto& old : std::vector(currentBaby1->children()))
        if (auto* c = old->asMovieClip()) c->stop(); // a clip that left makes no more sound
    currentBaby1->removeChildren();
    currentBaby1->addChild(clip);
    // Reaction clips stop themselves on frame 1, so playing has to begin at frame 2.
    clip->gotoAndPlay(2);
    responseTime = 0;
}

// Praise goes in rounds of four deliveries: good, nice, well done, then a silent one that resets
// the count. The fifth delivery gets pemmyGood again.
void DishGame::addPositiveExp() {
    ++posexpCount;
    if (posexpCount == 1) addNewPemmy("pemmyGood");
    else if (posexpCount == 2) {
        playEffects("nice");
        addNewPemmy("pemmyNice");
    } else if (posexpCount == 3) addNewPemmy("pemmyWelldone");
    else if (posexpCount == 4) posexpCount = 0;
}

// A round is seven misses: the first, third and fifth bring a reaction, the second, fourth and
// sixth pass quietly, and the seventh resets the count. The eighth miss therefore sounds like the
// first. With badStopsEarlier set, the sound of the previous stage is cut before the next one.
void DishGame::addNegativeExp() {
    ++negexpCount;
    bool stops = settings.badStopsEarlier;
    if (negexpCount == 1) {
        playEffects("sayno");
        addNewPemmy("pemmyNo");
    } else if (negexpCount == 3) {
        if (stops) stopSound(S::SOUND_NO);
        addNewPemmy("pemmyTryAnother");
    } else if (negexpCount == 5) {
        if (stops) stopSound(S::SOUND_TRYAGAIN);
        playEffects("tense");
        addNewPemmy("pemmySad");
    } else if (negexpCount == 7) {
        if (stops) stopSound(S::SOUND_TENSED);
        negexpCount = 0;
    }
}

// Called by a reaction clip on its last frame. Clearing isWaitingH lets the idle reactions run
// again, with a fresh wait.
void DishGame::addNormalPemmy() {
    if (settings.normalStopsSounds)
        for (int id : {S::SOUND_COMEON, S::SOUND_TRYAGAIN, S::SOUND_NO, S::SOUND_SOB, S::SOUND_SUPERB,
                       S::SOUND_AWESOME, S::SOUND_NICE})
            stopSound(id);
    responseTime = 0;
    isWaitingH = false;
    addNewPemmy("pemmyNormal");
}

// ---- the end ---------------------------------------------------------------------------------------

void DishGame::showStar() {
    if (!starMc) return;
    // A negative starSound means the star appears without a sound of its own.
    if (settings.starSound >= 0) playSound(settings.starSound);
    starMc->x = settings.starAt.x;
    starMc->y = settings.starAt.y;
    addChild(starMc);
    // The star rests on frame 1, so it is started at 2. At frame 8 StarClip calls removeStarMc,
    // which completes the ending.
    starMc->gotoAndPlay(2);
    if (settings.endSetsWaiting) isWaitingH = true;
}

void DishGame::removeStarMc() {
    if (auto next = getChildByName("btnNext")) {
        next->visible = true;
        // Adding the button again lifts it above the dish's other children, so nothing laid over
        // it takes the tap.
        addChild(next);
    }
    if (starMc && starMc->parent() == this) removeChild(starMc);
    handTo(settings.nextHandFrame);
    if (settings.endGame) endGame = true;
    // Set again here because a reaction that ended while the star was playing would have cleared
    // it through addNormalPemmy.
    if (settings.endSetsWaiting) isWaitingH = true;
}

// ---- clips and sounds ------------------------------------------------------------------------------

void DishGame::showClip(const std::string& field, double x, double y, double sx, double sy) {
    auto clip = made(field);
    if (!clip) return;
    clip->x = x;
    clip->y = y;
    // Multiplies the clip's present scale, so a factor of -1 mirrors it. The same clip object is
    // used each time, so the factors add up: 0.5 on two calls leaves a quarter of the first size.
    clip->scaleX *= sx;
    clip->scaleY *= sy;
    addChild(clip);
    clip->gotoAndPlay(2);
}

// The clip leaves the stage but stays in made_, ready for another showClip.
void DishGame::takeOff(const std::string& field) {
    auto clip = made(field);
    if (clip && clip->parent() == this) removeChild(clip);
}

void DishGame::enable(const std::string& name, bool on) {
    if (auto clip = part(name)) {
        clip->mouseEnabled = on;
        // Off in either case, so a tap is reported under the clip's own name and not that of a
        // piece inside it.
        clip->mouseChildren = false;
    }
}

void DishGame::playEffects(const std::string& name) {
    // Silent once levelup is set. After that a name needs to be in the shared list or the dish's
    // own list, so a misspelt or unlisted one plays nothing.
    if (Step1::levelup) return;
    if (!listed(SHARED_SOUNDS, name) && !listed(settings.sounds, name)) return;
    auto it = soundNames().find(name);
    if (it != soundNames().end()) playSound(it->second);
}

// ---- shared classes --------------------------------------------------------------------------------

namespace {

// A source: stops on each frame and there answers presses as one object, or not at all.
class SourceClip : public rt::MovieClip {
public:
    SourceClip(std::string symbol, std::vector<bool> answers) : rt::MovieClip(std::move(symbol)) {
        mouseChildren = false;
        // Entry i serves frame i + 1, as frames count from 1. With {true, true, false} a source
        // can be picked up from frames 1 and 2 and is used up on frame 3. Each answer is captured
        // as a plain bool, because an element of vector<bool> is a proxy into the list, which is
        // gone once the constructor ends.
        for (std::size_t i = 0; i < answers.size(); ++i)
            addFrameScript(static_cast<int>(i + 1), [this, on = static_cast<bool>(answers[i])] {
                stop();
                mouseEnabled = on;
            });
    }
};

// A reaction clip: rests on frame 1; its own sound at a frame; at its last frame it stops and hands
// back to the dish that holds it (its parent's parent).
class ReactionClip : public rt::MovieClip {
public:
    ReactionClip(std::string symbol, int soundFrame, int sound, bool superb, int end)
        : rt::MovieClip(std::move(symbol)) {
        mouseEnabled = false;
        mouseChildren = false;
        addFrameScript(1, [this] { stop(); });
        // A soundFrame of 0 means the clip brings no sound of its own.
        if (soundFrame > 0)
            addFrameScript(soundFrame, [this, sound, superb] {
                // This sound goes through the dish's playEffects, and only for the burger; with
                // other dishes the clip stays silent here.
                if (superb) {
                    if (auto* d = dish(); d && d->className() == "Burger_Step1") d->playEffects("superb");
                } else if (auto& c = Step1::soundController) {
                    c->playSound(sound);
                }
            });
        addFrameScript(end, [this] {
            stop();
            if (auto* d = dish()) d->addNormalPemmy();
        });
    }
    // addNewPemmy puts the clip into the "pemmy" holder, so the dish is two levels up. A clip that
    // has been taken off has no parent and gets null.
    DishGame* dish() const {
        auto* holder = parent();
        return holder ? dynamic_cast<DishGame*>(holder->parent()) : nullptr;
    }
};

// The completion star: rests on frame 1; at frame 8 stops, ends the sparkle and tells its dish.
class StarClip : public rt::MovieClip {
public:
    StarClip() : rt::MovieClip("StarMc") {
        mouseEnabled = false;
        mouseChildren = false;
        addFrameScript(1, [this] { stop(); });
        addFrameScript(8, [this] {
            stop();
            if (auto& c = Step1::soundController) c->stopSound(S::SOUND_SPARKLE);
            // showStar adds the star directly to the dish, so its parent is the dish itself. The
            // star is taken off in the middle of its own frame script, while the dish's starMc
            // still holds it.
            if (auto* d = dynamic_cast<DishGame*>(parent())) d->removeStarMc();
        });
    }
};

} // namespace

// Gives a symbol the frame answers of a known shape, so pictures with different names can behave
// alike. An unknown shape defines nothing and reports nothing.
void defineSourceAs(rt::ClassRegistry& r, const std::string& symbol, const std::string& shape) {
    static const std::map<std::string, std::vector<bool>> shapes{
        {"Mc_Saltbottle_80", {true, false}}, {"DragSpatula", {true, false}},
        {"Mc_becona_234", {true, true, false}}, {"rottenfruitscopy_76", {true, false, false}},
        {"DragOatBox", {true}}};
    auto it = shapes.find(shape);
    if (it == shapes.end()) return;
    r.define(symbol, [symbol, answers = it->second] { return rt::make<SourceClip>(symbol, answers); });
}

void defineDishEngineClasses(rt::ClassRegistry& r) {
    // Each shape's name is also a symbol, defined with its own answers.
    for (const char* name : {"Mc_Saltbottle_80", "DragSpatula", "Mc_becona_234", "rottenfruitscopy_76", "DragOatBox"})
        defineSourceAs(r, name, name);
    struct Reaction {
        const char* name;
        int soundFrame, sound;
        bool superb;
        int end;
    };
    // Rows with sound frame 0 are silent in themselves; for nice, no and sad the dish plays the
    // sound as it shows the clip. PemmyGood_Mini, for example, sounds at frame 6 and hands back to
    // the dish at frame 39. The end frame has to be one the clip reaches, or addNormalPemmy is not
    // called.
    const Reaction reactions[] = {{"PemmyComeon_Mini", 6, S::SOUND_COMEON, false, 40},
                                  {"PemmyGood_Mini", 6, S::SOUND_AWESOME, false, 39},
                                  {"PemmyNice_Mini", 0, -1, false, 15},
                                  {"PemmyNo_Mini", 0, -1, false, 29},
                                  {"PemmySad_Mini", 0, -1, false, 24},
                                  {"PemmyTryAnother_Mini", 6, S::SOUND_TRYAGAIN, false, 48},
                                  {"PemmyWaiting_Mini", 0, -1, false, 18},
                                  {"PemmyWelldone_Mini", 5, -1, true, 28}};
    for (const auto& x : reactions)
        r.define(x.name, [x] { return rt::make<ReactionClip>(x.name, x.soundFrame, x.sound, x.superb, x.end); });
    r.define<StarClip>("StarMc");
}
