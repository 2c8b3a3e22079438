// The wish bubbles of a scene: asked for with a label, each waits a few frames, grows, and at its
// opening frame ("end"; "canAct" in the classic levels) opens the wish it shows; closing takes it off
// the scene (or back to rest). The part keeps which bubble is pending or open and restarts the waits
// of whoever it speaks for; the scene is told when a wish opens or closes, and where the pointing
// hand is.
#pragma once
#include "levels/parts/Waits.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class DisplayObjectContainer;
class MovieClip;
} // namespace rt

// Whose wish a bubble shows, one bubble and one wish an owner. A story scene has Pemmy's `hint`,
// the other characters' `ohint` (level 5: `mhint`) and Grandpa's `grandpahint` (level 6); a classic
// level has one bubble for each of its owners (`hintH`, `hintN`, ...), whatever letters its script
// calls them by.
enum class Bubble { Pemmy, Other, Grandpa, Mom, Teacher, Mia, Jasmine, Liala };

// What the demands part asks of its scene.
struct DemandStage {
    rt::DisplayObjectContainer* scene = nullptr;          // where the bubbles are shown
    Waits* waits = nullptr;                               // "H" for Pemmy's bubble, "other" for the others
    std::function<std::shared_ptr<rt::MovieClip>()> hand; // the pointing hand (a lookup that may miss)
    std::function<void(Bubble)> opened;                   // after a bubble reached "end" (whether or not it opened)
    std::function<void(Bubble)> closed;                   // after a wish closed
    std::function<std::string()> request;                 // placed bubbles: the wish shown, read as they grow
};

// A scene's quirks in closing.
struct DemandRules {
    bool closingPemmysHidesHandAlways = false; // the hand to frame 1 even when her bubble is not shown (level 5)
    bool closingOtherKeepsHand = false;        // closing the other bubble keeps the hand (level 5 kitchen)
    std::string otherName = "ohint";           // the other bubble's name on the stage (level 5: "mhint")
    std::string otherWait = "other";           // the wait the other bubbles restart (level 5: Mom's "M")
    int delay = 3;                             // frames from the request to the growing
    std::string openLabel = "end";             // the label of the frame where a wish opens
    // The bubbles stand on the stage resting on frame 1 (the classic levels): a request is counted
    // only while its bubble rests, it grows from frame 2 showing the wish asked for at that moment,
    // the right way round in a mirrored bubble, and closing sends it back to rest. Nothing is added,
    // removed, hidden, moved or pointed at, and the waits restart only as a wish opens and closes (and
    // settle as its thing is taken up).
    bool placed = false;
};

class Demands {
public:
    Demands(DemandStage stage, DemandRules rules);

    // The bubbles of the classes ("" for none), made once.
    void make(const std::string& pemmyClass, const std::string& otherClass, const std::string& grandpaClass);
    // A placed bubble: the scene's child of that name, and the wait it opens.
    void adopt(Bubble which, const std::string& name, const std::string& wait);
    // The bubble clip, or null when the scene has none.
    std::shared_ptr<rt::MovieClip> clip(Bubble which) const;

    // Asks for the wish with that label: the bubble on top showing it, its delay starting.
    void show(Bubble which, const std::string& label);
    // Asks for the wish as show() does, and whoever it speaks for waits from now (their count from 0).
    void ask(Bubble which, const std::string& label);
    // The wish is being met (its thing taken up): the bubble hidden (a placed one stays, its wish
    // over), whoever it speaks for waits no more.
    void takeUp(Bubble which);
    // Closes the wish, and whoever it spoke for waits no more, their count from 0.
    void meet(Bubble which);
    // Places the pending bubble (Pemmy's first).
    void place(double x, double y);
    // The frame step: each pending bubble's delay, then its growing.
    void stepDelays();
    // Called by a bubble at its "end" frame: opens its wish.
    void open(Bubble which);
    // Closes a wish: bubble off, the hand to frame 1, open flag and wait restarted.
    void close(Bubble which);
    void mirror(Bubble which);
    // Whose wish a bubble shows, as it opens and as it closes ("" nobody): that one's wish is open
    // from the opening to the closing (Waits::isOpen).
    void setWaiter(std::function<std::string(Bubble, bool opens)> waiter) { waiter_ = std::move(waiter); }

    bool pending(Bubble which) const;
    // The owner's wish is open (from its bubble's opening to its closing).
    bool isOpen(Bubble which) const { return state(which).open; }
    // The label its inner `hint` shows ("" without one).
    std::string label(Bubble which) const;
    // The bubble stands at its opening label (and, with a label, shows it).
    bool atEnd(Bubble which, const std::string& label = "") const;

private:
    struct State {
        Bubble which = Bubble::Pemmy;
        std::shared_ptr<rt::MovieClip> clip; // a made bubble
        std::string name;                    // a placed bubble, looked up on the scene
        std::string wait;
        bool pending = false;
        bool open = false;
        int delay = 0;
    };
    State& state(Bubble which);
    const State& state(Bubble which) const;
    const std::string& waitOf(Bubble which) const { return state(which).wait; }
    void delay(Bubble which);
    void grow(rt::MovieClip& bubble);
    void markWaiter(Bubble which, bool opens);
    std::string speakerOf(Bubble which, bool opens) const { return waiter_ ? waiter_(which, opens) : std::string(); }

    DemandStage stage_;
    DemandRules rules_;
    // In the order their delays are counted and a place looks for a pending one: Pemmy's, the
    // other, Grandpa's, then the rest as they are adopted.
    std::vector<State> bubbles_;
    std::function<std::string(Bubble, bool)> waiter_;
};
