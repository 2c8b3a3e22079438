// The dish-game engine of level 5: press a source, drag its picture, release it where it belongs.
// Written once; each dish gives its steps, sources, targets and hand as data (DishSettings,
// DropStep tables, HandRow tables) plus a few hooks (its start, its own taps, the pictures its
// sources give). The engine does the press, drag and release, the hand after 20 frames, the
// deliveries and missed drops, the attached carries, Pemmy's reactions, the star and Next.
//
// Library side (instance names on the dish): `pemmy` (the reaction holder), `hand` (frame 1
// nothing, every other frame points somewhere), `Dobject` (the drag proxy), `btnNext`, sources
// named "DG" + thing, the dish's targets, and the widget set.
#pragma once
#include "levels/frame/StoryScreen.hpp"
#include "runtime/ClassRegistry.hpp"
#include "runtime/Geometry.hpp"
#include "runtime/Graphic.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class Event;
class MouseEvent;
} // namespace rt

class Step1;

// How a release is judged against a target: the pointer in the target's box, or the carried
// picture's box meeting the target's box.
enum class DropTest { Pointer, Overlap };

// One right step: what may be carried, where it goes, what the dish must show, what follows.
struct DropStep {
    std::vector<std::string> images;   // drag images that may make it ("dragegg1", ...)
    std::string target;                // instance name of the target on the dish
    DropTest test = DropTest::Overlap;
    std::string notOver;               // never while the carried picture is over this (the pan first)
    std::function<bool()> needs;       // the dish's state of the moment (null: always)
    std::function<void()> effect;      // shows the next layer or starts an animation
    bool react = true;                 // a good reaction follows the delivery

    DropStep(std::vector<std::string> images, std::string target, DropTest test, std::string notOver,
             std::function<bool()> needs, std::function<void()> effect, bool react = true)
        : images(std::move(images)), target(std::move(target)), test(test), notOver(std::move(notOver)),
          needs(std::move(needs)), effect(std::move(effect)), react(react) {}
};

// A row of a dish's hand table; the first row that holds gives the frame, none leaves the hand.
struct HandRow {
    std::string carried;               // "": nothing carried; "*": anything else; else images
    std::vector<std::string> steps;    // the waited step is one of these (empty: any)
    int frame = 1;
    std::function<bool()> when;        // a further condition (null: none)

    HandRow(std::string carried, std::vector<std::string> steps, int frame, std::function<bool()> when = nullptr)
        : carried(std::move(carried)), steps(std::move(steps)), frame(frame), when(std::move(when)) {}
};

// The per-dish settings of the engine.
struct DishSettings {
    std::string firstStep;
    int idlePeriod = 60;               // frames of no change before Pemmy urges
    rt::Point starAt;
    int starSound = -1;                // the sound played with the star
    int nextHandFrame = 7;             // the hand's frame pointing at Next
    bool badStopsEarlier = true;       // the bad cycle stops the sound of its previous clip
    bool normalStopsSounds = false;    // back to normal stops the reaction sounds (burger)
    bool busyGatesPress = true;        // a busy dish picks nothing up (not the scrambled egg)
    bool endSetsWaiting = false;       // no idle reactions from the star on (burger, sandwich)
    bool endGame = false;              // the star's end freezes the dish (French toast)
    bool deliveryHidesHand = true;     // a delivery sends the hand to frame 1 (not the oatmeal)
    bool missHidesHandFirst = false;   // a missed drop hides the hand before pointing (oatmeal)
    std::vector<std::string> sounds;   // sound names of its own beyond the shared ones
    std::vector<std::pair<std::string, std::string>> dragImages; // field name, class
    std::vector<std::pair<std::string, std::string>> clips;      // field name, class
};

class DishGame : public StoryScreen {
public:
    DishGame(std::string symbolName, DishSettings settings);
    ~DishGame() override;

    // --- what the main class and the clips call ---------------------------------------------------
    void init() override;
    void removeListeners() override;
    // A paid free-coins video: the balance and the "+" animation.
    void addCoins() override;
    // A reaction clip has ended: the resting clip again.
    void addNormalPemmy();
    // The star has ended: Next shows, the hand points at it.
    void removeStarMc();
    // Plays a sound by the dish's name for it; a name the dish does not list plays nothing.
    void playEffects(const std::string& name);

    // --- fields (the names the dish scripts use) --------------------------------------------------
    std::string nextAction;
    std::string str;                              // name under the last press
    std::shared_ptr<rt::MovieClip> dragObject;    // the proxy while something is carried
    std::string attachDrag = "null";              // field name of the image on the proxy
    std::shared_ptr<rt::MovieClip> targetObject;  // the source of the carried thing (null: attached)
    int responseTime = 0, expCount = 0, posexpCount = 0, negexpCount = 0;
    bool startGlow = true;
    int glowCount = 0;
    bool isWaitingH = false;
    bool busy = false;
    int loopCount = 0;
    bool endGame = false;
    // An animation runs that ends by hanging a thing on the finger: nothing else is picked up.
    bool attachPending = false;
    std::shared_ptr<rt::MovieClip> currentBaby1;  // Pemmy's holder
    rt::GlowFilter gf;

    // --- helpers for the dish scripts -------------------------------------------------------------
    // A child of the dish by '.' path, or null.
    std::shared_ptr<rt::MovieClip> part(const std::string& path) const;
    // A drag image or own clip made with the dish, by field name, or null.
    std::shared_ptr<rt::MovieClip> made(const std::string& field) const;
    // The hand counter from 0 (running) or stopped.
    void restartHand() { startGlow = true; glowCount = 0; }
    void stopHand() { startGlow = false; glowCount = 0; }
    void handTo(int frame);
    // Hangs a made image on a proxy as a carry without a source; what was carried goes back first.
    void attach(const std::string& image, const std::string& proxy = "Dobject");
    // Adds a made clip on top at (x, y), its scale multiplied, and plays it from frame 2.
    void showClip(const std::string& field, double x, double y, double sx = 1, double sy = 1);
    // Takes a made clip off the dish.
    void takeOff(const std::string& field);
    // The star on top at the dish's place, with its sound.
    void showStar();
    // Enables or disables a source (presses as one object, or none).
    void enable(const std::string& name, bool on);
    Step1* level() const;
    bool carrying() const { return dragObject != nullptr; }
    bool nextShown() const;
    // Pemmy's holder shows the prepared reaction clip of that field name, from frame 2.
    void addNewPemmy(const std::string& key);
    void addPositiveExp();
    void addNegativeExp();
    void SetHand();
    void removeDragObject();
    void resetDragObject();

protected:
    // The dish's own start (layers to "blank", extras hidden).
    virtual void start() {}
    // The dish's own taps while nothing is carried (the stove knob).
    virtual void clickActivity(const std::string&) {}
    // The drag image a source gives, "" for none (default "drag" + name without "DG").
    virtual std::string imageFor(const std::string& source);

    DishSettings settings;
    std::vector<DropStep> dropSteps;   // tested in order at a release
    std::vector<DropStep> pressSteps;  // attached carries delivered by a press
    std::vector<HandRow> handRows;

private:
    void onDown(rt::MouseEvent& e);
    void onUp(rt::MouseEvent& e);
    void onMove(rt::MouseEvent& e);
    void onEnter(rt::Event& e);
    void babyReaction();
    void attachDragObject();
    void carryOn(const std::shared_ptr<rt::MovieClip>& proxy);
    void followPointer();
    void park();
    bool holds(const DropStep& step) const;
    bool rowHolds(const HandRow& row) const;
    void putBack();
    std::map<std::string, std::shared_ptr<rt::MovieClip>> made_;
    std::shared_ptr<rt::MovieClip> starMc;
    bool listening_ = false;
};

// A dish's animation clip whose frame scripts reach the dish `up` parents above, only while that
// ancestor is a dish of class D.
template <class D> class DishClip : public rt::MovieClip {
public:
    using Script = std::function<void(rt::MovieClip&, D&)>;
    DishClip(std::string symbolName, int up, std::vector<std::pair<int, Script>> scripts)
        : rt::MovieClip(std::move(symbolName)) {
        mouseEnabled = false;
        mouseChildren = false;
        for (auto& [frame, fn] : scripts)
            addFrameScript(frame, [this, up, fn = fn] {
                if (auto* d = dish(up)) fn(*this, *d);
            });
    }
    D* dish(int up) const {
        const rt::DisplayObject* o = this;
        for (int i = 0; i < up && o; ++i) o = o->parent();
        return o ? dynamic_cast<D*>(const_cast<rt::DisplayObject*>(o)) : nullptr;
    }
};

// Registers a DishClip class.
template <class D>
void defineDishClip(rt::ClassRegistry& r, const std::string& name, int up,
                    std::vector<std::pair<int, typename DishClip<D>::Script>> scripts) {
    r.define(name, [name, up, scripts] { return rt::make<DishClip<D>>(name, up, scripts); });
}

// Defines a source symbol that answers presses frame by frame as one of the shared source clips
// ("Mc_Saltbottle_80": frame 1 only; "Mc_becona_234": frames 1 and 2; "rottenfruitscopy_76": 1 of 3).
void defineSourceAs(rt::ClassRegistry& r, const std::string& symbol, const std::string& shape);

// The engine's shared classes: source clips, Pemmy's reaction clips and the star.
void defineDishEngineClasses(rt::ClassRegistry& r);
