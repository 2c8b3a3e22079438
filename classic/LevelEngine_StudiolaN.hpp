// The engine the classic levels share: requests with their bubbles, the pointer hand, the mood
// ladders, the delay timers, the widgets and the level end, with the parts it owns (levels/parts:
// carrying with its drop tests and return flight, who waits, the happy timer, the level clock).
// A level derives, fills a ClassicConfig, lays out its stage in setScreen() and writes its script in
// the hooks (decideFirstAction, onActHint, pickOrTap, dropTests, happyEndings, delayTimers, ...).
#pragma once
#include "levels/frame/StoryScreen.hpp"
#include "levels/parts/Carrying.hpp"
#include "levels/parts/Demands.hpp"
#include "levels/parts/Moods.hpp"
#include "levels/parts/FrameTimer.hpp"
#include "levels/parts/LevelClock.hpp"
#include "levels/parts/PointingHand.hpp"
#include "levels/parts/Waits.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

class StudiolaN;
struct LevelRow;
namespace rt {
class MouseEvent;
}

// A bubble's owner: the letter the level's script calls them by, and whose wish the bubble shows.
struct BubbleOwner {
    char letter;
    Bubble bubble;
};

// The per-level differences that are data.
struct ClassicConfig {
    int level = 1;                          // 1 .. 4: the classic level of its catalogue row
    int bubbleDelay = 3;                    // frames from a bubble request to its opening
    int firstRequestDelay = 0;              // frames after init to the first request (0: in init)
    int happyTime = 20;                     // frames of a happy reaction before its endings are tested
    int levelTime = 420;                    // the level clock's seconds
    bool clockCounts = false;               // levels 2 to 4
    bool pemmyLadderOnlyWhenOpen = false;   // level 2
    int pemmyThreshold = 60;
    int momThreshold = 60;                  // the second character's ladder (0: none)
    bool momPosturesStep = false;           // level 3: other "normal_" labels go one frame on
    std::vector<std::string> threeStepFirst;// posture families tested before the four-step ones ("_crownH")
    std::vector<std::string> fourStep;      // four-step posture families ("_crown", "_pony", ...)
    std::string lastHolder = "baby2";       // the holder whose "end_laugh" is the level end
    // The bubbles' owners, in the order they are served.
    std::vector<BubbleOwner> owners{{'H', Bubble::Pemmy}, {'M', Bubble::Mom}};
    bool effectsSilentAtEnd = false;        // playEffects is silent after the end or the clock end
    bool closesPanelWhenPaused = false;     // level 1
    bool settingSoundOnlyWhenToggled = false; // level 3: a carried tap on the shut panel is silent
    std::map<std::string, int> effects;     // playEffects: name -> identifier to play
    std::map<std::string, int> stops;       // playEffects: name -> identifier to stop
};

// What the clip tables mark on the level: the passes of talking clips, and the delay timers a clip
// sets going (the level's delayTimers() runs each set one).
struct ClipCues {
    int loopCnt = 0, loopCntH = 0, loopCntM = 0, loopCntT = 0, loopCntL = 0;
    bool isCan1 = false, isCan2 = false, isCan3 = false, isCan4 = false, isCan5 = false, isCan6 = false,
         isCan7 = false;
};

class LevelEngine_StudiolaN : public StoryScreen {
public:
    LevelEngine_StudiolaN(std::string symbolName, ClassicConfig config);
    ~LevelEngine_StudiolaN() override;
    // Builds the stage and runs setScreen().
    void initialize() override;

    // --- life cycle (called by the main class): init starts the listeners, the balance, the return
    // tweens and the script; removeListeners ends taps and frames and stops every clip of the level.
    void init() override;
    void removeListeners() override;
    void addCoins() override;
    void afterCoinsAdded() override;

    // --- what clips and bubbles call --------------------------------------------------------------
    // The bubbles, one an owner: a bubble reached "canAct" opens its owner's wait and the level
    // enables the request's target (onActHint).
    Demands* wishBubbles() override { return &demands_; }
    Demands& demands() { return demands_; }
    // The bubble of an owner's letter (Pemmy's for a letter the level has no owner of).
    Bubble bubbleOf(char owner) const;
    // The letter of the bubble's owner (0 for none of the level's).
    char letterOf(Bubble which) const;
    // Plays or stops an effect by the level's table of names.
    void playEffects(const std::string& name);
    // The clock end of levels 2 to 4: shows the system pointer, nothing else.
    void gameOver(int) {}

    // What is carried, with the drop tests' hit tests and the return flight.
    const Carrying& carrying() const { return carrying_; }
    // Who waits for a request and how long (by the owners' letters: "H", "M", ...).
    Waits& waits() { return waits_; }
    const Waits& waits() const { return waits_; }

    // --- what the clip tables reach ---------------------------------------------------------------
    // The current request (a bubble's picture label, "h_..." for Pemmy's).
    std::string nextAction;
    ClipCues cues;
    // The level's data (the tests turn its clock on).
    ClassicConfig config;
    // Pemmy's and the second character's holders, and the places the script marks them at.
    std::shared_ptr<rt::MovieClip> currentBaby, currentMom;
    bool posH1 = false, posH2 = false, posH3 = false, posM1 = false, posM2 = false;
    // Pick-ups are taken (off at the level end).
    bool canPick = false;
    // The bubble of an owner ('H', 'M', ...), or null.
    std::shared_ptr<rt::MovieClip> bubble(char owner) const;
    // The owner's bubble shows "canAct".
    bool canAct(char owner) const;
    // The level clock (levels 2 to 4 count it down).
    LevelClock& clock() { return clock_; }
    // A named object of the level by '.' path, or null (a miss in strict runs).
    std::shared_ptr<rt::MovieClip> clip(const std::string& path) const;
    std::shared_ptr<rt::DisplayObject> object(const std::string& path) const;
    // Sends a clip to a label or frame and stops there.
    void show(const std::string& path, const std::string& label);
    void showFrame(const std::string& path, int frame);
    void hide(const std::string& path);
    void unhide(const std::string& path);
    // Taps: off (no taps for it or its parts), whole (it takes taps under its own name), open (its
    // parts take taps).
    void tapsOff(const std::string& path);
    void tapsWhole(const std::string& path);
    void tapsOpen(const std::string& path);
    // The label of a holder ("" when missing).
    std::string labelOf(const std::string& path) const;
    // Asks for the owner's bubble with the current request.
    void askBubble(char owner);
    // The request becomes the current one and the owner's bubble is asked for with it.
    void ask(char owner, const std::string& request);

protected:
    // --- fields (the names the scripts and clips use) -------------------------------------------
    std::string str;
    bool busy = false;
    bool endGame = false;
    bool levelPop = false;
    bool showHand = true;
    bool isOnBtn = false;

    // --- helpers for the scripts ------------------------------------------------------------------
    // The holder's parts take taps, but only the named one (and any parts named after it).
    void onlyPart(const std::string& holder, const std::string& part);
    // No taps for a part that may not exist on the holder's current frame.
    void partOff(const std::string& path);
    // The pointing hand to a label (frame 1: nothing).
    void handTo(const std::string& label);
    void handOff();
    // Whose bubble the current request word names by its prefix ('H' when none).
    char requestOwner() const;
    // The owner's bubble back to rest: its request is over and the owner waits no more.
    void closeBubble(char owner);
    // The owner's request is being met (its thing taken up, rubbed or put in place): the bubble
    // stays as it is and the owner waits no more.
    void takeUp(char owner);
    // Pemmy shows a new face on that holder: her count starts again.
    void pemmyAnew(const std::string& holder, const std::string& label);
    // Pemmy's clip of her mood (babyMoodClip), when she has one now, shows a new face and her count
    // starts again either way; returns that clip or null.
    rt::MovieClip* pemmyMoodAnew(const std::string& label);
    // The second character shows a new face on her current holder: her count starts again.
    void momAnew(const std::string& label);
    // Moves Pemmy's bubble (whole units; the scale arguments are ignored).
    void setHintHPosition(double x, double y, double sX = 1, double sY = 1);
    void mirrorBubble(char owner);
    // The success bookkeeping of a request met by the owner: the proxy parked, the hit area (may be
    // "") untappable, hand and bubble to frame 1, the owner not waiting, her counter 0.
    void success(char owner, const std::string& hitArea = "");
    // Starts carrying the proxy. The source is what a returning proxy flies back to and what a clock
    // end shows again; hideSource hides it, else it keeps the look the step gave it.
    void carry(const std::string& proxyName, std::shared_ptr<rt::MovieClip> source, bool hideSource, bool click = true);
    // The carried proxy's name, or "".
    std::string carried() const;
    // The pointer lies inside the bounding box of the object.
    bool pointerIn(const std::string& path) const;
    // Ends carrying: proxy parked at x -300, the pointer hand back.
    void removeDragObject();
    // Pemmy's looping mood sounds stop (cry, sob, watch, tense), as the level's table of stops says.
    void stopMoodSounds();
    // Starts the happy timer (does not restart a running one).
    void startHappy();
    // The main class, when the level sits in it under the shell.
    StudiolaN* main() const;

    // --- the level's hooks ------------------------------------------------------------------------
    // The start frames, hidden props and characters, hit areas off (at construction).
    virtual void setScreen() {}
    // The script's lists and the places (in init, before the first request).
    virtual void startScript() {}
    // The first request.
    virtual void decideFirstAction() {}
    // What a request enables when its bubble acts.
    virtual void onActHint(char /*owner*/) {}
    // Picks up or taps for the current request (nothing is carried).
    virtual void pickOrTap(const std::string& /*name*/) {}
    // The drop tests in the level's order; true when one met its request (it ended carrying).
    virtual bool dropTests() { return false; }
    // A missed proxy flies back (returning) rather than staying on the pointer.
    virtual bool returns(const std::string& /*proxyName*/) { return false; }
    // The level's own set-up before a return flight, and its restoring when the thing is back.
    virtual void beforeReturn(const std::string& /*proxyName*/) {}
    virtual void afterReturn(const std::string& /*proxyName*/) {}
    // The happy endings in order; true when one fit (the engine's last case is the level end).
    virtual bool happyEndings() { return false; }
    // The delay timers, each set flag in order.
    virtual void delayTimers() {}
    // The clip whose label carries Pemmy's mood (default: her holder; null: no step now).
    virtual rt::MovieClip* babyMoodClip() const { return currentBaby.get(); }
    // Pointer moves (rubbing).
    virtual void onPointerMove() {}
    // The level's own looping sounds stopped on every frame (after Pemmy's).
    virtual void extraLoopStops() {}
    // The mood ladders: Pemmy's ("pemmy"), the second character's ("mom"), then the level's own.
    Moods& moods() { return moods_; }
    // The clip that shows a character's mood (default: "pemmy" babyMoodClip(), "mom" her holder).
    virtual rt::MovieClip* moodFace(const std::string& who) const;
    // A character's mood sounds (default: Pemmy's).
    virtual MoodSounds moodSoundsOf(const std::string& who) const;
    // The waiting characters' step up after a missed drop (default: Pemmy, and Mom in level 1).
    virtual void missStep();

    // The engine's frame step, press handler and pointer handlers.
    void onEnter(rt::Event& e);
    void onDown(rt::MouseEvent& e);
    void onMove(rt::MouseEvent& e);
    void onOut(rt::MouseEvent& e);
    // Pick-up or tap of the current request (after the drop tests).
    void attachDragObject();
    // The missed drop of a returning proxy.
    void setTweenValue();
    void onMotionFinish();
    void attachHand();
    void levelClock();
    void clockEnd();
    // The level end: sounds, hand, levelPop, showLevelUp (the level of its catalogue row finished).
    void levelEnd();
    void showLevelUp();
    // Ends carrying as a finished return flight would: the source shown and takeable again.
    void returnCarriedAtOnce();

    void playSoundId(int id) const;
    void stopSoundId(int id) const;

private:
    bool widgetPress(const std::string& name);
    void addLadders();
    std::string faceLabel(const std::string& who) const;
    // Stops a sound as the level's table of stops does (silent at the end where the level is), or at once.
    void stopAsTableSays(int id);

    bool listening_ = false;
    const LevelRow* row_ = nullptr;
    Carrying carrying_{-300};
    Waits waits_;
    LevelClock clock_;
    PointingHand hand_;
    Demands demands_;
    Moods moods_;
    FrameTimer happy_;
    FrameTimer firstRequest_;
    // What the source looked like before its pick-up, for a clock end.
    int sourceFrame_ = 0;
    bool bubbleUpAtPick_ = false;
    bool savedPos_[5] = {};
};

