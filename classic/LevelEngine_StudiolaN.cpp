/*
 * Drives a classic level from mouse presses and the frame event. A request word in nextAction
 * opens its owner's bubble. When that bubble can act, the level's hook enables the target, a press
 * picks up a proxy, and the next press runs the drop tests, which meet the request or let the
 * proxy fly back. Each frame moves the pointer hand, then runs the first-request timer, the level
 * clock, the happy timer, the delay timers and the mood ladders, in that order. The wait counters
 * in waits_ are shared: bubbles open them, ladders count on them, and new faces restart them.
 * initialize() must come before init(), and removeListeners() ends both event paths.
 */
#include "classic/LevelEngine_StudiolaN.hpp"

#include "classic/StudiolaN.hpp"
#include "levels/parts/ClearView.hpp"
#include "runtime/Event.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Stage.hpp"
#include "runtime/Tween.hpp"
#include "screens/widgets/WidgetSet.hpp"
#include "shell/LevelCatalogue.hpp"
#include "shell/SWCClass.hpp"
#include "shell/SoundController.hpp"

#include <cctype>
#include <cmath>

namespace {

using SC = SoundController_StudiolaN;

// Where clockEnd() puts the pointer hand. The header hands carrying_ the same number as a literal
// of its own, so changing one does not change the other.
constexpr double PARKED_X = -300;
constexpr int FRAMES_PER_SECOND = 25;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Pemmy's mood sounds: only the watch's and the sob's are ever stopped by a step.
MoodSounds pemmySounds() {
    MoodSounds m;
    m.watchKey = "watch";
    m.tenseKey = "tense";
    m.sobKey = "sob";
    m.watch = SC::SOUND_WATCH;
    m.sob = SC::SOUND_SOB;
    return m;
}

// Pemmy's looping mood sounds, each kept going while her label names it.
constexpr PemmyLoops PEMMY_LOOPS{
    .watch = SC::SOUND_WATCH, .tense = SC::SOUND_TENSE, .sob = SC::SOUND_SOB, .cry = SC::SOUND_CRY};

// Matches a family anywhere in the label, not just at its end. An empty list matches nothing, so a
// level that names no families never takes that branch.
bool inFamily(const std::string& label, const std::vector<std::string>& families) {
    for (const auto& f : families)
        if (has(label, f)) return true;
    return false;
}

} // namespace

// The members are built in the order the header declares them: config comes before clock_ and the
// rules that read it, and waits_ before demands_, which keeps its address. Moving a declaration
// could make one of them read an unbuilt member. The parameter cfg has been moved from once config
// is built, so the body must read config. The lambdas capture this and look things up when called,
// so the clips need not exist yet.
LevelEngine_StudiolaN::LevelEngine_StudiolaN(std::string symbolName, ClassicConfig cfg)
    : StoryScreen(std::move(symbolName), StudiolaN::statics), config(std::move(cfg)),
      clock_(config.levelTime, FRAMES_PER_SECOND), hand_([this] { return clip("hand"); }),
      demands_(DemandStage{.scene = this,
                           .waits = &waits_,
                           .hand = [this] { return hand_.clip(); },
                           .opened =
                               [this](Bubble b) {
                                   // Keeps the level alive until the hook returns, since the
                                   // script it runs could lead to the last other reference being
                                   // let go.
                                   auto keep = shared_from_this();
                                   if (char owner = letterOf(b)) onActHint(owner);
                               },
                           .closed = {},
                           .request = [this] { return nextAction; }},
               DemandRules{.delay = config.bubbleDelay, .openLabel = "canAct", .placed = true}),
      moods_(MoodStage{.posture = [this](const std::string& who) { return faceLabel(who); },
                       .show = [this](const std::string& who, const std::string& label) { moodFace(who)->gotoAndStop(label); },
                       .clipAt = [this](const std::string& path) { return clip(path); },
                       .play = [this](const std::string& key) { playEffects(key); },
                       .stop = [this](int id) { stopAsTableSays(id); },
                       .sounds = [this](const std::string& who) { return moodSoundsOf(who); },
                       .stopPemmy = [] {},
                       .face = [this](const std::string& who) { return moodFace(who); }},
             MoodRules{.stopsInStep = false,
                       .missStops = false,
                       .easingStopsSob = true,
                       .glancesWhileShut = true,
                       .loopStopsByWord = true}) {
    // The bubble clip's name and the wait's key both come from the letter: owner 'H' gives the
    // clip "hintH" and the key "H", which is the key the ladders and missStep() use.
    for (const auto& [letter, bubble] : config.owners)
        demands_.adopt(bubble, std::string("hint") + letter, std::string(1, letter));
    // Each bubble opens and settles its own owner's wait.
    demands_.setWaiter([this](Bubble b, bool) {
        // A bubble with no owner in this level gives letter 0, which must become an empty key and
        // not a string holding a zero character.
        char owner = letterOf(b);
        return owner ? std::string(1, owner) : std::string();
    });
    // Decides here whether there is a mom ladder and which thresholds apply, so the config must be
    // complete by construction. The family lists and pemmyLadderOnlyWhenOpen are read through this
    // each time and follow later changes.
    addLadders();
    // Stays null when the catalogue has no row for this level, and showLevelUp() then passes an
    // empty screen name.
    for (const auto* row : catalogue::classicLevels())
        if (row->classicLevel == config.level) row_ = row;
    // Level 1 starts with pick-ups off: attachDragObject() ignores presses until canPick is set.
    canPick = config.level != 1;
}

LevelEngine_StudiolaN::~LevelEngine_StudiolaN() = default;

void LevelEngine_StudiolaN::initialize() {
    // setScreen() is virtual, so it is called here and not in the constructor, where the derived
    // level's version would not yet be reached. The base goes first because setScreen() works on
    // the built stage.
    StoryScreen::initialize();
    updateScore();
    setScreen();
}

StudiolaN* LevelEngine_StudiolaN::main() const { return dynamic_cast<StudiolaN*>(mainClass()); }

// ---- life cycle ----------------------------------------------------------------------------------

void LevelEngine_StudiolaN::init() {
    // The flag lets init() run again without adding a second set of listeners. It is also what the
    // handlers read to learn that the level was taken away.
    if (!listening_) {
        addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &LevelEngine_StudiolaN::onDown);
        addEventListener(rt::Event::ENTER_FRAME, this, &LevelEngine_StudiolaN::onEnter);
        addEventListener(rt::MouseEvent::MOUSE_OUT, this, &LevelEngine_StudiolaN::onOut);
        // Moves are heard on the stage, not on the level, so that they arrive wherever the pointer
        // is. removeListeners() has to take this one off the stage as well.
        rt::runtime().stage().addEventListener(rt::MouseEvent::MOUSE_MOVE, this, &LevelEngine_StudiolaN::onMove);
        listening_ = true;
    }
    updateScore();
    carrying_.makeFlight([this] { onMotionFinish(); });
    startScript();
    // With no delay the request is made now, after startScript() has set up the lists it may draw
    // on. Otherwise onEnter() counts the frames and makes it.
    if (config.firstRequestDelay <= 0) decideFirstAction();
    else firstRequest_.start();
}

void LevelEngine_StudiolaN::removeListeners() {
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &LevelEngine_StudiolaN::onDown);
    removeEventListener(rt::Event::ENTER_FRAME, this, &LevelEngine_StudiolaN::onEnter);
    removeEventListener(rt::MouseEvent::MOUSE_OUT, this, &LevelEngine_StudiolaN::onOut);
    auto& stage = rt::runtime().stage();
    stage.removeEventListener(rt::MouseEvent::MOUSE_MOVE, this, &LevelEngine_StudiolaN::onMove);
    carrying_.stopFollowing();
    carrying_.stopFlight();
    // Handlers already running see this after a call that removed the level, and stop before
    // touching it further.
    listening_ = false;
    widgets::stopAll(*this);
}

void LevelEngine_StudiolaN::addCoins() {
    updateScore();
    widgets().addCoins();
}

void LevelEngine_StudiolaN::afterCoinsAdded() { stopSoundId(SC::SOUND_COINSADDED); }

// ---- helpers ---------------------------------------------------------------------------------------

std::shared_ptr<rt::DisplayObject> LevelEngine_StudiolaN::object(const std::string& path) const {
    auto o = getByPath(path);
    if (!o) rt::runtime().reportMiss("instance", className() + " " + path);
    return o;
}

std::shared_ptr<rt::MovieClip> LevelEngine_StudiolaN::clip(const std::string& path) const {
    // Reports a miss both when nothing has that path and when the object there is not a movie
    // clip. Callers still have to test for null.
    auto c = as<rt::MovieClip>(getByPath(path));
    if (!c) rt::runtime().reportMiss("instance", className() + " " + path);
    return c;
}

void LevelEngine_StudiolaN::show(const std::string& path, const std::string& label) {
    if (auto c = clip(path)) c->gotoAndStop(label);
}

void LevelEngine_StudiolaN::showFrame(const std::string& path, int frame) {
    if (auto c = clip(path)) c->gotoAndStop(frame);
}

void LevelEngine_StudiolaN::hide(const std::string& path) {
    if (auto o = object(path)) o->visible = false;
}

void LevelEngine_StudiolaN::unhide(const std::string& path) {
    if (auto o = object(path)) o->visible = true;
}

void LevelEngine_StudiolaN::tapsOff(const std::string& path) {
    auto o = object(path);
    if (!o) return;
    o->mouseEnabled = false;
    if (auto* c = o->asContainer()) c->mouseChildren = false;
}

void LevelEngine_StudiolaN::tapsWhole(const std::string& path) {
    auto o = object(path);
    if (!o) return;
    o->mouseEnabled = true;
    // With its children closed to the mouse, a tap anywhere on the object carries the object's own
    // name, which is the name pickOrTap() receives.
    if (auto* c = o->asContainer()) c->mouseChildren = false;
}

void LevelEngine_StudiolaN::tapsOpen(const std::string& path) {
    auto o = object(path);
    if (!o) return;
    o->mouseEnabled = true;
    if (auto* c = o->asContainer()) c->mouseChildren = true;
}

// Sets only the children the holder has at this moment, so it has to be called again after a frame
// change that brings in others. The named part's own children are closed, so a tap inside it
// reports the part's name.
void LevelEngine_StudiolaN::onlyPart(const std::string& holder, const std::string& part) {
    auto h = clip(holder);
    if (!h) return;
    h->mouseEnabled = true;
    h->mouseChildren = true;
    for (const auto& c : h->children()) {
        bool on = c->name() == part;
        c->mouseEnabled = on;
        if (auto* box = c->asContainer()) box->mouseChildren = false;
    }
    if (!h->getChildByName(part)) rt::runtime().reportMiss("instance", className() + " " + holder + "." + part);
}

void LevelEngine_StudiolaN::partOff(const std::string& path) {
    if (auto o = getByPath(path)) {
        o->mouseEnabled = false;
        if (auto* c = o->asContainer()) c->mouseChildren = false;
    }
}

void LevelEngine_StudiolaN::handTo(const std::string& label) { hand_.to(label); }

void LevelEngine_StudiolaN::handOff() { hand_.off(); }

Bubble LevelEngine_StudiolaN::bubbleOf(char owner) const {
    for (const auto& o : config.owners)
        if (o.letter == owner) return o.bubble;
    // An unknown letter therefore acts on Pemmy's bubble in ask(), closeBubble(), takeUp() and
    // success(), whereas letterOf() answers an unknown bubble with 0.
    return Bubble::Pemmy;
}

char LevelEngine_StudiolaN::letterOf(Bubble which) const {
    for (const auto& o : config.owners)
        if (o.bubble == which) return o.letter;
    return 0;
}

std::shared_ptr<rt::MovieClip> LevelEngine_StudiolaN::bubble(char owner) const { return demands_.clip(bubbleOf(owner)); }

void LevelEngine_StudiolaN::askBubble(char owner) { demands_.show(bubbleOf(owner), ""); }

void LevelEngine_StudiolaN::ask(char owner, const std::string& request) {
    // Set before the bubble is asked for, because demands_ reads the request back through its
    // callback; the other way round it could show the previous one.
    nextAction = request;
    askBubble(owner);
}

void LevelEngine_StudiolaN::closeBubble(char owner) { demands_.close(bubbleOf(owner)); }

void LevelEngine_StudiolaN::takeUp(char owner) { demands_.takeUp(bubbleOf(owner)); }

void LevelEngine_StudiolaN::pemmyAnew(const std::string& holder, const std::string& label) {
    show(holder, label);
    // Without the restart, frames counted under the old face would count towards the new one's
    // next step: with a threshold of 60, a face set at 55 would have about five frames left.
    waits_.restart("H");
}

rt::MovieClip* LevelEngine_StudiolaN::pemmyMoodAnew(const std::string& label) {
    rt::MovieClip* face = babyMoodClip();
    if (face) face->gotoAndStop(label);
    waits_.restart("H");
    return face;
}

void LevelEngine_StudiolaN::momAnew(const std::string& label) {
    if (currentMom) currentMom->gotoAndStop(label);
    waits_.restart("M");
}

char LevelEngine_StudiolaN::requestOwner() const {
    // Only a one-letter prefix counts. "m_crown" gives 'M' if the level has that owner, while
    // "crown" has 'r' in second place and falls through to 'H', as does a prefix with no owner.
    // The size test covers an empty request. The cast is needed because toupper() is undefined for
    // negative char values.
    if (nextAction.size() > 1 && nextAction[1] == '_') {
        char o = static_cast<char>(std::toupper(static_cast<unsigned char>(nextAction[0])));
        for (const auto& owner : config.owners)
            if (owner.letter == o) return o;
    }
    return 'H';
}

bool LevelEngine_StudiolaN::canAct(char owner) const { return demands_.atEnd(bubbleOf(owner)); }

void LevelEngine_StudiolaN::setHintHPosition(double x, double y, double, double) {
    if (auto b = bubble('H')) {
        // Truncation goes towards zero: 12.7 becomes 12 and -12.7 becomes -12.
        b->x = std::trunc(x);
        b->y = std::trunc(y);
    }
}

void LevelEngine_StudiolaN::mirrorBubble(char owner) { demands_.mirror(bubbleOf(owner)); }

void LevelEngine_StudiolaN::success(char owner, const std::string& hitArea) {
    // Ends carrying without a flight and without showing the source again, so a source that
    // carry() hid stays hidden once its request is met.
    removeDragObject();
    if (!hitArea.empty()) tapsOff(hitArea);
    handOff();
    demands_.close(bubbleOf(owner));
}

std::string LevelEngine_StudiolaN::carried() const { return carrying_.proxyName(); }

bool LevelEngine_StudiolaN::pointerIn(const std::string& path) const {
    auto o = object(path);
    return o && Carrying::pointerInside(*o);
}

std::string LevelEngine_StudiolaN::labelOf(const std::string& path) const {
    // Looks the clip up without reporting a miss, since a holder that is not there is a valid
    // answer here and reads as an empty label.
    auto c = as<rt::MovieClip>(getByPath(path));
    return c ? c->currentLabel() : "";
}

void LevelEngine_StudiolaN::playSoundId(int id) const {
    if (auto* s = sound()) s->playSound(id);
}

void LevelEngine_StudiolaN::stopSoundId(int id) const {
    if (auto* s = sound()) s->stopSound(id);
}

void LevelEngine_StudiolaN::playEffects(const std::string& name) {
    // This comes before both tables, so at the end of such a level a name from the stops table
    // does nothing either.
    if (config.effectsSilentAtEnd && (endGame || clock_.over())) return;
    // The effects table is tried first, so a name listed in both tables plays.
    if (auto it = config.effects.find(name); it != config.effects.end()) playSoundId(it->second);
    else if (auto st = config.stops.find(name); st != config.stops.end()) stopSoundId(st->second);
    // A key the level does not know would leave it mute where it should speak.
    else rt::runtime().reportMiss("sound key", className() + " \"" + name + "\"");
}

void LevelEngine_StudiolaN::stopMoodSounds() {
    for (int id : {PEMMY_LOOPS.cry, PEMMY_LOOPS.sob, PEMMY_LOOPS.watch, PEMMY_LOOPS.tense}) stopAsTableSays(id);
}

void LevelEngine_StudiolaN::startHappy() {
    happy_.start();
}

// ---- carrying ----------------------------------------------------------------------------------------

void LevelEngine_StudiolaN::carry(const std::string& proxyName, std::shared_ptr<rt::MovieClip> source, bool hideSource,
                                  bool click) {
    // Both refusals come before the source is touched; otherwise a source could be hidden with
    // nothing on the pointer to bring it back.
    if (carrying_.proxy()) return;
    auto proxy = clip(proxyName);
    if (!proxy) return;
    if (source) {
        // Kept so that returnCarriedAtOnce() can undo a change of frame made while the thing is
        // carried.
        sourceFrame_ = source->currentFrame();
        if (hideSource) source->visible = false;
    }
    // The order of these flags must match the list in returnCarriedAtOnce(), and the count must
    // match savedPos_. Otherwise a place would be restored into the wrong flag.
    bool* flags[5] = {&posH1, &posH2, &posH3, &posM1, &posM2};
    for (int i = 0; i < 5; ++i) savedPos_[i] = *flags[i];
    // Read at the pick-up because the script may close the bubble afterwards;
    // returnCarriedAtOnce() uses it to decide whether to ask again.
    bubbleUpAtPick_ = canAct(requestOwner());
    if (click) playEffects("click");
    if (auto hand = child<rt::DisplayObject>("bigHand")) hand->visible = false;
    showHand = false;
    carrying_.setProxy(proxy);
    carrying_.setSource(std::move(source));
    carrying_.lift();
    addChild(proxy);
    carrying_.follow();
    carrying_.placeAtPointer();
}

void LevelEngine_StudiolaN::removeDragObject() {
    // Leaves the source as it is, so a caller that wants it visible must show it before its
    // reference is dropped here. The pointer hand comes back only while the level is still going.
    if (!carrying_.proxy()) return;
    carrying_.drop();
    carrying_.setSource(nullptr);
    if (!endGame) {
        showHand = true;
        attachHand();
    }
}

void LevelEngine_StudiolaN::attachDragObject() {
    if (carrying_.proxy() || endGame || !canPick) return;
    pickOrTap(str);
}

void LevelEngine_StudiolaN::setTweenValue() {
    auto source = carrying_.source();
    if (!carrying_.proxy() || !source) return;
    std::string name = carried();
    // The hook runs before the end point is read, so a source it moves or changes is flown to at
    // its new place.
    beforeReturn(name);
    rt::Point end{source->x, source->y};
    // The source's position is in its parent's coordinates, but the flight needs the level's. For
    // a source at (20, 10) in an unscaled parent that sits at (100, 50) in the level, the end
    // point is (120, 60).
    if (auto* from = source->parent(); from && from != this) end = globalToLocal(from->localToGlobal(end));
    carrying_.flyBack(end);
    playEffects("drop");
    missStep();
}

void LevelEngine_StudiolaN::onMotionFinish() {
    auto source = carrying_.source();
    if (!source || !carrying_.proxy()) return;
    auto keep = shared_from_this();
    std::string name = carried();
    // These two proxies do not get their source shown here; what happens to it is left to
    // afterReturn().
    if (name != "Dbaby" && name != "Dmom") {
        source->visible = true;
        source->mouseEnabled = true;
        source->mouseChildren = false;
    }
    // Called while the source and proxy are still set, so the hook can reach them through
    // carrying().
    afterReturn(name);
    carrying_.setSource(nullptr);
    removeDragObject();
}

void LevelEngine_StudiolaN::returnCarriedAtOnce() {
    if (!carrying_.proxy()) return;
    // Stops a flight already under way first, so that it does not go on moving a proxy that is
    // being put away.
    carrying_.stopFlight();
    std::string name = carried();
    if (auto source = carrying_.source()) {
        if (source->currentFrame() != sourceFrame_) source->gotoAndStop(sourceFrame_);
        source->visible = true;
        source->mouseEnabled = true;
    }
    // The places go back to their values at the pick-up before afterReturn(), so the hook sees the
    // state from before the thing was taken.
    bool* flags[5] = {&posH1, &posH2, &posH3, &posM1, &posM2};
    for (int i = 0; i < 5; ++i) *flags[i] = savedPos_[i];
    afterReturn(name);
    carrying_.setSource(nullptr);
    removeDragObject();
    // A pick-up that closed its bubble asks for it again, so the thing can be taken once more.
    char owner = requestOwner();
    // Asks again only if the bubble could act at the pick-up and now rests on frame 1. One that is
    // still showing is left alone, and an empty request has nothing to ask for.
    if (auto b = bubble(owner); bubbleUpAtPick_ && b && b->currentFrame() == 1 && !nextAction.empty()) askBubble(owner);
}

// ---- the press handler -------------------------------------------------------------------------------

bool LevelEngine_StudiolaN::widgetPress(const std::string& name) {
    if (!widgets::WidgetSet::isWidgetName(name)) return false;
    if (name == "btnSetting") {
        // While something is carried, an open panel can be closed but a shut one cannot be opened.
        bool toggles = widgets().panelOpen() || !carrying_.proxy();
        if (toggles) widgets().togglePanel();
        if (toggles || !config.settingSoundOnlyWhenToggled) playSoundId(SC::SOUND_SELECTION);
    } else if (name == "BtnHome") {
        stopSoundId(SC::SOUND_MOUSEOVER);
        playSoundId(SC::SOUND_SELECTION);
        if (auto* m = main()) m->createScreen("selection");
    } else if (name == "BtnGetFree") {
        auto* s = shell();
        if (s && s->gameData) StudiolaN::addedCoin = std::to_string(s->gameData->PrmGo1Price);
        if (!carrying_.proxy()) {
            // A plain video pays: it is never taken for a level-up video.
            if (s) s->LevelupAd = false;
            widgets().press(name);
        }
    } else if (!carrying_.proxy()) {
        widgets().press(name);
    }
    return true;
}

void LevelEngine_StudiolaN::onDown(rt::MouseEvent& e) {
    // The Home button can replace this screen from inside widgetPress(), so the level is held
    // until the handler returns.
    auto keep = shared_from_this();
    auto* target = e.targetObject();
    str = target ? target->name() : "";
    // Brings the proxy to the press position first, so the drop tests judge where the press
    // happened and not where the last move left it.
    if (carrying_.following()) carrying_.placeAtPointer();
    widgetPress(str);
    // Home has taken the level away: nothing more is done to it.
    if (!listening_) return;
    widgets().closePanelUnlessOwn(str);
    // During a return flight the proxy is still set, so without this test a press would run the
    // drop tests on it in mid-air.
    if (endGame || busy || carrying_.flying()) return;
    // The order lets one press do two things: a drop that is met leaves no proxy, so the same
    // press can go on to a pick-up. A missed one either starts its flight or stays on the pointer,
    // and in both cases the proxy blocks the pick-up. Names beginning with "instance" are skipped,
    // as Flash gives such names to objects nobody named.
    if (carrying_.proxy()) dropTests();
    if (carrying_.proxy() && carrying_.source() && returns(carried())) setTweenValue();
    if (!carrying_.proxy() && canPick && !str.empty() && str.rfind("instance", 0) != 0) attachDragObject();
}

void LevelEngine_StudiolaN::onMove(rt::MouseEvent&) {
    if (!listening_) return;
    auto keep = shared_from_this();
    onPointerMove();
}

void LevelEngine_StudiolaN::onOut(rt::MouseEvent& e) {
    auto* target = e.targetObject();
    if (target && target->name() == "btnNext") return;
    stopSoundId(SC::SOUND_MOUSEOVER);
    isOnBtn = false;
}

// ---- the frame step ----------------------------------------------------------------------------------

void LevelEngine_StudiolaN::attachHand() {
    if (!showHand) return;
    auto hand = child<rt::DisplayObject>("bigHand");
    if (!hand) return;
    auto& stage = rt::runtime().stage();
    hand->x = stage.mouseX;
    hand->y = stage.mouseY;
    // The hand sits right under the pointer and would otherwise take the taps meant for what is
    // below it.
    hand->mouseEnabled = false;
    hand->visible = true;
}

void LevelEngine_StudiolaN::onEnter(rt::Event&) {
    auto keep = shared_from_this();
    // Returns before every timer, so no delay, clock or mood count advances while paused.
    if (StudiolaN::Paused) {
        if (config.closesPanelWhenPaused) widgets().closePanel();
        if (auto hand = child<rt::DisplayObject>("bigHand")) hand->x = -500;
        return;
    }
    // Behind the grown-up gate the level waits where it stands.
    if (levelPop || statics().heldByGate) return;
    attachHand();
    clear_view::markDropPlace(*this, child<rt::MovieClip>("hand").get(), carrying_.following());
    moods_.stopPemmyLoops(PEMMY_LOOPS);
    extraLoopStops();
    if (firstRequest_.tick(config.firstRequestDelay)) {
        // Stopped before the request is made, so this timer cannot make it a second time.
        firstRequest_.stop();
        decideFirstAction();
    }
    if (carrying_.proxy()) {
        if (auto hand = child<rt::DisplayObject>("bigHand")) hand->visible = false;
        showHand = false;
    }
    if (config.clockCounts) levelClock();
    // The level's own endings are tried before the end of the level. If neither fits, the timer is
    // not stopped here, so a reaction that is not ready yet does not lose its ending.
    if (happy_.tick(config.happyTime)) {
        if (happyEndings()) {
            happy_.stop();
        } else if (labelOf(config.lastHolder) == "end_laugh") {
            levelEnd();
            return;
        }
    }
    // The hooks and the clock above may have ended or removed the level, and the steps below must
    // not run on it then.
    if (!listening_ || levelPop) return;
    delayTimers();
    demands_.stepDelays();
    moods_.runLadders();
}

void LevelEngine_StudiolaN::levelClock() {
    if (!clock_.tick()) return;
    // Running out of time is ignored once the last holder shows "end_laugh", because the level is
    // then already won and the happy timer will end it.
    if (!endGame && labelOf(config.lastHolder) != "end_laugh") clockEnd();
}

void LevelEngine_StudiolaN::clockEnd() {
    // What is carried goes back as a finished flight would: it can be taken again and the level
    // can still be finished.
    returnCarriedAtOnce();
    // Comes after the return, because removeDragObject() puts the hand back at the pointer. It
    // holds until attachHand() next places the hand.
    if (auto hand = child<rt::DisplayObject>("bigHand")) hand->x = PARKED_X;
    gameOver(0);
}

// ---- moods ---------------------------------------------------------------------------------------------

void LevelEngine_StudiolaN::addLadders() {
    // Her face: the four moods by label, then families whose moods are parts of their labels a
    // frame apart ("normal_crown", "watch_crown", ...), with a watch or without.
    moods_.addFamily("pemmy", {"normal", "watch", "tense", "sob"});
    // A longer family name can contain a shorter one. With "_crown" in fourStep and "_crownH" in
    // threeStepFirst, "normal_crownH" contains both and is refused here, so it falls to the
    // three-step family below, which has no watch step. "normal_crown" is accepted.
    moods_.addFrameFamily("pemmy", {"normal_", "watch_", "tense_", "sob_"}, [this](const std::string& l) {
        return inFamily(l, config.fourStep) && !inFamily(l, config.threeStepFirst);
    });
    // Its test accepts every label, so it is the catch-all and is added after Pemmy's narrower
    // families.
    moods_.addFrameFamily("pemmy", {"normal_", "", "tense_", "sob_"}, [](const std::string&) { return true; });
    MoodLadder pemmy;
    pemmy.who = "pemmy";
    // Points into waits_, which is declared before moods_ and so outlives it. Restarting "H" and
    // counting here work on the same number.
    pemmy.counter = &waits_.frames("H");
    pemmy.threshold = config.pemmyThreshold;
    pemmy.counts = [this] {
        // Her count stands still while she is herself being carried or has no holder. Only levels
        // that set the flag also require her wait to be open.
        return (!config.pemmyLadderOnlyWhenOpen || waits_.isOpen("H")) && currentBaby && carried() != "Dbaby";
    };
    pemmy.open = [this] { return waits_.isOpen("H"); };
    moods_.addLadder(pemmy);
    moods_.addFamily("mom", {"normal", "", "tense", ""});
    moods_.addFamily("mom", {"normal_crown", "", "tense_crown", ""});
    if (config.momPosturesStep)
        moods_.addFrameFamily("mom", {"normal_", "", "tense_", ""},
                              [](const std::string& l) { return l.rfind("normal_", 0) == 0; });
    // Unlike Pemmy's, this ladder counts only while her wait is open, in every level that has it.
    if (config.momThreshold > 0)
        moods_.addLadder("mom", MoodKind::GrownUp, waits_.frames("M"), config.momThreshold,
                         [this] { return waits_.isOpen("M") && currentMom && carried() != "Dmom"; });
}

rt::MovieClip* LevelEngine_StudiolaN::moodFace(const std::string& who) const {
    return who == "pemmy" ? babyMoodClip() : who == "mom" ? currentMom.get() : nullptr;
}

// Mom's steps make no sound.
MoodSounds LevelEngine_StudiolaN::moodSoundsOf(const std::string& who) const {
    return who == "pemmy" ? pemmySounds() : MoodSounds{};
}

std::string LevelEngine_StudiolaN::faceLabel(const std::string& who) const {
    auto* c = moodFace(who);
    return c ? c->currentLabel() : "";
}

void LevelEngine_StudiolaN::stopAsTableSays(int id) {
    if (id < 0) return;
    // Goes from the id back to its name so that the stop passes through playEffects() and follows
    // the same rule for the end of the level. An id that is not in the table is stopped directly,
    // and a negative one means there is no sound.
    for (const auto& [name, stopped] : config.stops)
        if (stopped == id) {
            playEffects(name);
            return;
        }
    stopSoundId(id);
}

void LevelEngine_StudiolaN::missStep() {
    // The count restarts only if a step was really taken; a refused step keeps the frames already
    // waited.
    if (waits_.isOpen("H") && moods_.stepNow("pemmy", MoodKind::Pemmy)) waits_.restart("H");
    if (waits_.isOpen("M") && config.level == 1 && moods_.stepNow("mom", MoodKind::GrownUp)) waits_.restart("M");
}

// ---- the level end -------------------------------------------------------------------------------------

void LevelEngine_StudiolaN::levelEnd() {
    stopSoundId(SC::SOUND_LAUGH);
    stopSoundId(SC::SOUND_LAUGHM);
    showHand = false;
    if (auto hand = child<rt::DisplayObject>("bigHand")) hand->visible = false;
    if (carrying_.proxy()) {
        removeDragObject();
        canPick = false;
    }
    // From here on onEnter() returns early, which freezes the timers and ladders behind the
    // level-up screen.
    levelPop = true;
    showLevelUp();
    endGame = true;
    happy_.stop();
}

void LevelEngine_StudiolaN::showLevelUp() {
    // Set again because removeDragObject(), called by levelEnd() for something still carried,
    // turns the hand back on while endGame is not yet set.
    showHand = false;
    endGame = true;
    endLevel(StudiolaN::isLevelUp, row_ ? row_->screen : std::string());
}
