// What every story scene shares: the life cycle, the frame step and the one press handler, with
// its sounds. The mechanics are parts the scene owns (levels/parts: the prepared clips and holders,
// the wish bubbles, who waits, carrying, the mood ladders, countdowns and frame timers); the scene
// wires them to its stage and runs them in its frame step's order. A scene class derives, fills a
// SceneConfig in its constructor, prepares its clips in prepareClips(), and writes its script in
// the hooks (firstDemand, clickActivity, pickUp, dropTests, handFrame, ...); the script's helpers
// are protected, what clip tables, bubbles and the main class reach is public. Everything here is
// bound to the scene object: its listeners, countdowns and return tweens end with it. A level
// registers its scene classes with addStoryClasses (StoryModules.hpp); its library brings the
// scene's symbols, and the bubble symbols named in SceneConfig (frame 1 rest, grow from 2, label
// "end" on the last frame, an inner clip `hint` on every frame whose labels are the demands).
#pragma once
#include "levels/frame/StoryScreen.hpp"
#include "levels/parts/Carrying.hpp"
#include "levels/parts/Countdowns.hpp"
#include "levels/parts/Demands.hpp"
#include "levels/parts/FrameTimer.hpp"
#include "levels/parts/Moods.hpp"
#include "levels/parts/PointingHand.hpp"
#include "levels/parts/PreparedClips.hpp"
#include "levels/parts/Waits.hpp"

#include "runtime/Event.hpp"
#include "runtime/Geometry.hpp"
#include "runtime/Graphic.hpp"

#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

// The steps of the frame step, listed in each scene's order (after the Paused/levelup/gate gates).
enum class FrameStep { Ladders, LoopStops, LevelEnd, CarriedSounds, BubbleDelays, FirstDemand, HappyCounter, Refresh };

// How an input press is gated by `busy` (scenes that have no such gate use None).
enum class BusyGate {
    None,
    BeforeEverything, // level 8 living room: a busy scene takes no press at all
    WithFlight        // level 6, level 9 morning: busy presses stop where the flight gate stops them
};

// Where the settings panel's Home leads a scene.
enum class HomeRoute { CreateScreen, LoadRequiredGame };

// What a source shows when a missed thing is back.
enum class SourceReturn { OneFrameBack, FrameOneUnlessPhone };

// What a miss does: a thing dropped where nothing takes it.
struct MissRules {
    bool flies = true;                      // a missed thing with a source flies back (not 8, 9 final)
    bool movesMoods = true;                 // the waiting characters go one step worse (not 8, 9 final)
    SourceReturn sourceReturn = SourceReturn::OneFrameBack;
    bool sourceChildrenAfterFlight = true;  // a source's children take taps after a flight (not level 7)
};

// How a scene ends: a first part's task-up after the happy laugh, the level end after the final clip.
struct EndRules {
    int taskUpFrames = 0;                   // the happy laugh's frames before the task-up (0: none)
    std::vector<int> taskUpStops;           // sounds stopped before the task-up
    int levelEndFrames = 0;                 // frames from the final clip to the level end (0: no level end)
    std::vector<int> levelEndStops;         // sounds stopped before the level end
    bool setsIsLevelUp = false;             // level 6: the level end sets isLevelUp instead of levelup
    bool savesShoe = false;                 // level 7: the level end also saves the chosen shoe
};

// The per-scene differences that are data.
struct SceneConfig {
    std::vector<FrameStep> frameSteps;       // the frame step's order
    int firstDemandCount = 3;                // frame steps before firstDemand() (level 6: 6)
    std::string hintClass;                   // Pemmy's bubble clip class ("" none)
    std::string otherHintClass;              // the other bubble's clip class ("" none)
    std::string grandpaHintClass;            // level 6 Grandpa's bubble clip class ("" none)
    DemandRules demands;                     // the wish bubbles' ways
    MoodRules moods;                         // the mood ladders' ways
    MissRules miss;
    EndRules end;
    BusyGate busyGate = BusyGate::None;
    bool startsBusy = false;                 // level 6
    HomeRoute home = HomeRoute::CreateScreen;
    bool objectVideo = false;                // addCoins completes an object video (5 LR, 6, 7, 9 final)
    bool saveFlagsAfterUnlock = false;       // level 7: the shell stores the flags after an object video
    bool scoreOnlyWhenPlain = false;         // level 9 final: addCoins shows the balance only at its end
    bool setUpWhenMade = false;              // level 7: levelup cleared and set-up run when the object is made
    bool raiseWidgets = false;               // level 7: Coins, btnSetting, circleLogo raised at set-up
    bool pointerNoOps = true;                // onUp/onOver/onOut registered (not level 6)
    std::vector<std::string> objectArray;    // start list: shown at "blank"
    std::vector<std::string> objectArray1;   // start list: take no presses
    bool objectArray1Children = false;       // level 5 kitchen: nor do their children
    std::vector<std::string> objectArray2;   // start list: hidden
    std::map<std::string, int> soundKeys;    // playEffects: key -> effect identifier (-1: silent)
    std::map<std::string, int> musicKeys;    // playEffects: key -> music identifier (level 5 songs)
    // By character key; "pemmy" defaults to the keys watch, tense, sobbing and the frame's ids, and
    // anyone else not listed steps without a sound.
    std::map<std::string, MoodSounds> moodSounds;
    std::vector<std::string> loopStopFriends;     // friends whose tense and sob sounds the loop step stops
    bool countdownsEndWithScene = false;          // levels 7 to 9: removeListeners also ends the countdowns
};

// The counters a scene's script and its clip tables share.
struct ScriptCounts {
    int loopCntH = 0, loopCntM = 0, loopCntG = 0, loopCntGM = 0, loopCntK = 0, loopCntR = 0,
        loopCntD = 0, loopCntMam = 0, loopCntT = 0, loopCntJ = 0; // talking clips' passes
    int onenterCount = 0, onenterCounter = 0, enterCount = 0, clapCount = 0; // countdown counters
    int actionCount = 0;                                                     // passes of repeating clips
};

class StoryScene : public StoryScreen {
public:
    using Character = PreparedClips::Character;
    using PreparedClip = PreparedClips::Entry;

    // A scene of the library symbol with the module's statics and the scene's data.
    StoryScene(std::string symbolName, StoryStatics& statics, SceneConfig config);
    ~StoryScene() override;
    // Builds frame 1, the bubbles, the return tweens and the prepared clips (prepareClips()).
    void initialize() override;

    // --- life cycle (called by the main class) --------------------------------------------------
    // Coin text, glow, levelup cleared, listeners, initial state.
    void init() override;
    // No more presses or frame steps; every clip of the scene stops (countdowns and flights go on).
    void removeListeners() override;
    // Refreshes the counter and plays the coin animation; first completes an object video.
    void addCoins() override;
    // The "+" clip ended: stops the coins sound.
    void afterCoinsAdded() override;

    // --- the parts ------------------------------------------------------------------------------
    // The wish bubbles.
    Demands& demands() { return demands_; }
    const Demands& demands() const { return demands_; }
    Demands* wishBubbles() override { return &demands_; }
    // Who waits for a wish and how long: "H" Pemmy, "M" Mom, "GM" Granny (level 5), "G" Granny and
    // "D" Grandpa (level 6); "other" counts for whoever the other bubble speaks for.
    Waits& waits() { return waits_; }
    const Waits& waits() const { return waits_; }
    // What is carried, with the drop tests' hit tests and the return flight.
    Carrying& carrying() { return carrying_; }
    const Carrying& carrying() const { return carrying_; }
    // One-shot waits bound to the scene (removeListeners ends them where the config says so).
    Countdowns& countdowns() { return countdowns_; }
    // The closing laugh of a first part (its end is the task-up), and the level end's count from
    // the first frame the final clip shows (while it runs nothing more is picked up).
    FrameTimer& happy() { return happy_; }
    const FrameTimer& ending() const { return ending_; }
    // The frame steps before the first demand.
    const FrameTimer& firstDemandWait() const { return firstDemand_; }
    // The counters the script and its clip tables share.
    ScriptCounts counts;

    // --- what clip tables, bubbles and the main class reach ----------------------------------------
    // The prepared clip of the label (made anew for fresh labels), or null.
    std::shared_ptr<rt::MovieClip> clip(const std::string& label) { return clips_.clip(label); }
    // The character's record ("pemmy", "mom", "dad", "granny", "grandpa", "mam", "duz", "vez",
    // "rose", "cat", "dog", "char" (level-5 Mom), "katy").
    Character& character(const std::string& who) { return clips_.character(who); }
    // Sets the character's holder to the scene's child of that name (a move happens at addNew).
    void setHolder(const std::string& who, const std::string& holderName);
    // End of the level-5 kitchen's first visit: the main class hands over to the cooking panels.
    void gameOver(int);
    // The name of the object under the last press.
    std::string str;
    // Shows the clip of the label in the character's holder from frame 2 (Pemmy's wait restarts).
    void addNew(const std::string& who, const std::string& label);
    // A child of the scene (a clip) found by '.' path, or null (reported as a miss).
    std::shared_ptr<rt::MovieClip> part(const std::string& path) const;
    // Plays one sound of the module by key (a silent one plays nothing; a key without an entry is a
    // miss, which strict mode fails).
    void playEffects(const std::string& key);
    // Small stage moves the scripts repeat: a placed clip to "blank" or to frame 1, a holder
    // emptied, a bubble mirrored (its horizontal scale negated), the pointing hand's frame.
    void blank(const std::string& name);
    void showFrame1(const std::string& name);
    void emptyHolder(const std::string& holderName);
    int handAt() const;
    // The mood ladders and posture families.
    Moods& moods() { return moods_; }

protected:
    // --- life cycle (own) -----------------------------------------------------------------------
    // Adds the press handler, the frame step and the pointer no-ops once each.
    void addListeners();
    // Return tweens, start lists, then the scene's own set-up (setUpScene()).
    void setInitState();
    // The frame step: gates, then the config's steps in order.
    void onEnter(rt::Event& e);
    // The one press handler (steps: name switch, panel close, flight gate, drops, miss, ignore
    // list, clickActivity, pick-up, afterPickUpStep).
    void onDown(rt::MouseEvent& e);
    void onUp(rt::MouseEvent&) {}
    void onOver(rt::MouseEvent&) {}
    void onOut(rt::MouseEvent&) {}
    // True when the pressed name is on the ignore list ("instance", "hint", "zumbiGames", ...).
    static bool ignored(const std::string& name);

    // --- the script's hooks ---------------------------------------------------------------------
    // Makes the scene's prepared clips and drag images (prepare / prepareFresh / prepareDragImage).
    virtual void prepareClips() {}
    // The first holders and clips and the rest of the set-up (end of setInitState).
    virtual void setUpScene() {}
    // The first demand, asked for `firstDemandCount` frame steps after init.
    virtual void firstDemand() {}
    // The scene's own buttons; true when the name was one and its action ran.
    virtual bool ownButton(const std::string&) { return false; }
    // The scene's tap actions (runs only while nothing is carried).
    virtual void clickActivity(const std::string&) {}
    // The scene's own pick-up branches; true when one picked up (carry() called).
    virtual bool pickUp(const std::string&) { return false; }
    // Whether the generic "DG" rule may take this name.
    virtual bool genericRuleAllows(const std::string&) { return true; }
    // The source of a "DG" name for the generic rule (default: the scene's child of that name).
    virtual std::shared_ptr<rt::MovieClip> genericSource(const std::string& name);
    // Chooses a drag image's frame at a generic pick-up (chosen dish, prop ...).
    virtual void dressDragImage(const std::string&, rt::MovieClip&) {}
    // Runs after the pick-up step of a press that began with nothing carried (level 5 kitchen: the jug).
    virtual void afterPickUpStep(const std::string&) {}
    // The drop tests of the carried proxy; true when one held (it called removeDragObject()).
    virtual bool dropTests() { return false; }
    // A missed thing with a source stays on the finger instead of flying back.
    virtual bool keepsOnFinger() { return false; }
    // Where a missed thing's flight ends, in its parent's space (default: the source's x, y).
    virtual rt::Point flightEnd(const rt::MovieClip& source);
    // A miss is about to fly back (level 7 hand reset).
    virtual void beforeFlight() {}
    // The return flight has ended with its source shown again (level 7 panel refresh).
    virtual void afterFlight(const std::string&) {}
    // Shows the thing again at its source after a flight.
    virtual void restoreSource(rt::MovieClip& source);
    // Shows the source's place empty at a pick-up (default: its next frame).
    virtual void showSourceEmpty(rt::MovieClip& source) { source.nextFrame(); }
    // The hand's frame for what is carried and which demand is open (0: keep the frame).
    virtual int handFrame() { return 0; }
    // Extras when a demand opens (called whether or not it opened) and after it closes.
    virtual void onDemandOpened(Bubble) {}
    virtual void onDemandClosed(Bubble) {}
    // Extras after a character's clip was shown (offsets, mirrors, outfits).
    virtual void afterAddNew(const std::string& /*who*/, const std::string& /*label*/) {}
    // Script steps re-applied every frame step (outfits).
    virtual void refresh() {}
    // Scene-specific looped sounds stopped in the loop-stop step.
    virtual void extraLoopStops() {}
    // Mood sounds stopped while this proxy is carried (default: Dbaby/Dall Pemmy, Dmia Duz, ...).
    virtual void stopCarriedSounds(const std::string& proxyName);
    // The waiting characters' one step after a miss (default: Pemmy if her demand is open, then
    // the other demand's character named by currentChar).
    virtual void missStep();
    // The level's final clip is shown (scenes with a level end).
    virtual bool finalClipShown() { return false; }
    // The object-video unlock: the record's flag to set (default "isFree_" + str).
    // (default: the object its request named, else the last pressed name).
    virtual std::string unlockedFlag() { return "isFree_" + (videoObject.empty() ? str : videoObject); }
    // After the flag is set and unlockAllThings() ran (level 6 juice, level 7 shoe glow).
    virtual void afterObjectUnlock() {}

    // --- the pointing hand ------------------------------------------------------------------------
    // Chooses the hand's frame from handFrame().
    void SetHand();

    // --- holders and clips ----------------------------------------------------------------------
    // Prepares a clip of the class, kept under the label that scripts pass.
    std::shared_ptr<rt::MovieClip> prepare(const std::string& label, const std::string& className) {
        return clips_.prepare(label, className);
    }
    // Registers a label whose clip is made anew each time it is shown.
    void prepareFresh(const std::string& label, const std::string& className) { clips_.prepareFresh(label, className); }
    // Prepares every clip and every drag image of the tables.
    void prepareAll(std::span<const PreparedClip> clips, std::span<const PreparedClip> dragImages = {}) {
        clips_.prepareAll(clips, dragImages);
    }
    void prepareAll(std::initializer_list<PreparedClip> clips, std::initializer_list<PreparedClip> dragImages) {
        prepareAll(std::span(clips.begin(), clips.size()), std::span(dragImages.begin(), dragImages.size()));
    }
    // A clip of the class under the instance name, or null (an unknown class is a miss).
    static std::shared_ptr<rt::MovieClip> makeClip(const std::string& className, const std::string& name) {
        return PreparedClips::make(className, name);
    }

    // --- scene sounds ---------------------------------------------------------------------------
    // Stops Pemmy's mood, clap and laugh sounds.
    void stopBabySound();
    // Stops a friend's mood sounds (with its laugh when asked).
    void stopFriendSound(const std::string& who, bool withLaugh = false);

    // --- carrying -------------------------------------------------------------------------------
    // Sets the carried proxy (a "D" clip of the scene), attaches the drag image and the source.
    void carry(const std::string& proxyName, const std::string& imageName = "",
               std::shared_ptr<rt::MovieClip> source = nullptr);
    // The common tail of a pick-up: visible, follows the pointer, takes no presses, raised (unless
    // told not to), at the pointer, SetHand; with a source, the source shows its empty place.
    void startCarrying(bool raise = true, bool emptySource = true);
    // Picks up what `str` names: the script's branches, then the generic "DG" rule.
    void attachDragObject();
    // Ends carrying: the proxy off the stage at x -700, its drag image taken off.
    void removeDragObject();
    // The miss: the flight back to the source (or nothing for a thing kept on the finger).
    void setTweenValue();
    // Prepares a drag image, attached to Dobject while its thing is carried (fresh: made anew).
    void prepareDragImage(const std::string& name, const std::string& className, bool fresh = false) {
        clips_.prepareDragImage(name, className, fresh);
    }
    // The drag image of the name, or null.
    std::shared_ptr<rt::MovieClip> dragImage(const std::string& name) { return clips_.dragImage(name); }

    // --- mood ladders -----------------------------------------------------------------------------
    // The posture the character shows ("" when its holder shows nothing, unless the moods go by label).
    std::string posture(const std::string& who) const { return clips_.posture(who, config.moods.byLabel); }

    // --- ends -------------------------------------------------------------------------------------
    // End of a first part: isTaskUp, then the main class's createLevelup.
    void callTaskUp();
    // End of the level: effects stop, levelup, the done static and recentlyPlayedLevel, save, reward.
    void ShowLevelUp();
    // Counts the frames to the level end.
    void countDown();
    // A pick-up outside attachDragObject (level-5 jug, level-6 blanket): the image on Dobject from
    // the source (may be null), with the hand's frame; `raise` puts the proxy on top.
    void carryOutside(const std::string& imageName, std::shared_ptr<rt::MovieClip> source, int handFrame, bool raise);
    // Nothing was carried when the press being handled began (the level-5 jug is taken only then).
    bool pressStartedEmpty() const { return pressStartedEmpty_; }

    // --- fields (the names scripts use) ---------------------------------------------------------
    SceneConfig config;
    bool busy = false;                  // input gate (see BusyGate)
    rt::GlowFilter gf;                  // selection glow of the choice panels
    rt::GlowFilter gf1;                 // level 7: the shoes' glow
    std::string currentChar;            // whose demand the other bubble shows
    std::vector<std::shared_ptr<rt::DisplayObject>> objectArray, objectArray1, objectArray2;

private:
    void onMotionFinish();
    // The proxy shown, following the pointer, raised when asked.
    void lift(bool raise);
    void levelEndStep();
    void firstDemandStep();
    void happyStep();
    MoodSounds moodSoundsOf(const std::string& who) const;

    PreparedClips clips_{*this};
    Carrying carrying_{-700};
    Waits waits_;
    Countdowns countdowns_;
    PointingHand hand_;
    Moods moods_;
    Demands demands_;
    bool pressStartedEmpty_ = true;
    bool listening_ = false;
    FrameTimer firstDemand_{true};
    FrameTimer happy_;
    FrameTimer ending_;
};
