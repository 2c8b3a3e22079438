#pragma once
#include "runtime/BlockPool.hpp"
#include "runtime/EventDispatcher.hpp"
#include "runtime/Geometry.hpp"
#include "runtime/Graphic.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace rt {

class DisplayObjectContainer;
class DisplayObject;

// One number of an object's place in what holds it (x, y, a scale), read as the number. Writing it
// tells the object: what holds it keeps the box of all it shows, which a move puts out of date.
template <int Which> class PlaceNumber {
public:
    PlaceNumber(double v) : v_(v) {}
    PlaceNumber(const PlaceNumber&) = delete;
    PlaceNumber& operator=(const PlaceNumber& o) { return set(o.v_); }
    PlaceNumber& operator=(double v) { return set(v); }
    PlaceNumber& operator+=(double d) { return set(v_ + d); }
    PlaceNumber& operator-=(double d) { return set(v_ - d); }
    PlaceNumber& operator*=(double d) { return set(v_ * d); }
    PlaceNumber& operator/=(double d) { return set(v_ / d); }
    operator double() const { return v_; }

private:
    friend class DisplayObject;
    PlaceNumber& set(double v);
    double v_;
};

// Counts every change of any container's children (what is in it, and in which order).
std::uint64_t treeChanges();
// Counts every change of how any object looks or where it is (see LookField): a frame in which
// neither count moved lists what the last one listed, but for drawings that change unseen.
std::uint64_t lookChanges();
void lookChanged();

// One field of how an object looks (visible, alpha, darken), read as its value. Writing a new value
// counts as a change of look.
template <class T> class LookField {
public:
    LookField(T v) : v_(v) {}
    LookField(const LookField&) = delete;
    LookField& operator=(const LookField& o) { return set(o.v_); }
    LookField& operator=(T v) { return set(v); }
    LookField& operator+=(T d) requires std::is_floating_point_v<T> { return set(v_ + d); }
    LookField& operator-=(T d) requires std::is_floating_point_v<T> { return set(v_ - d); }
    LookField& operator*=(T d) requires std::is_floating_point_v<T> { return set(v_ * d); }
    operator T() const { return v_; }

private:
    LookField& set(T v) {
        if (v != v_) {
            v_ = v;
            lookChanged();
        }
        return *this;
    }
    T v_;
};
class Stage;
class Renderer;
class MovieClip;

// A node of the display tree. Objects are shared: the tree holds its children, and game code may
// hold any object as long as it likes (it never dangles; once out of the tree it simply shows nowhere).
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
protected:
    mutable std::string name_;
    // Its number while it goes by "instance" and that number, written out only once asked for:
    // most objects are named right away by whoever made them.
    mutable unsigned long instance_ = 0;
    // What kind of object it is, the class name unless one was given.
    const char* kind_ = "DisplayObject";

public:
    // What a press's walk reads of every part it passes, kept together: with the shared count, the
    // bases and the name ahead of it, it starts 128 bytes into the object's block, which starts on
    // a cache line (see BlockPool), and so it is one line.
    PlaceNumber<0> x = 0;
    PlaceNumber<1> y = 0;
    PlaceNumber<2> scaleX = 1;
    PlaceNumber<3> scaleY = 1;

protected:
    double cos_ = 1, sin_ = 0; // of the rotation
    // The own box of a drawing that never changes, where its class keeps it (see ownBox).
    const std::optional<Rect>* fixedBox_ = nullptr;

public:
    LookField<bool> visible = true;
    bool mouseEnabled = true;
    bool buttonMode = false;
    bool useHandCursor = false;

protected:
    bool turned_ = false;     // its rotation is not 0
    bool holdsChildren_ = false; // it is a container
    // Counted in the box its holder keeps (see DisplayObjectContainer::heldBox): a move must put
    // that box out of date. While it is not, no holder keeps one, and a move tells nobody.
    mutable bool inHeldBox_ = false;
    // The end of what the walk reads.

public:
    DisplayObject();
    ~DisplayObject() override;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // Instance name; unnamed objects are "instance" plus a number.
    const std::string& name() const {
        if (instance_) nameInstance();
        return name_;
    }
    // name() == n, without writing out an instance name.
    bool isNamed(std::string_view n) const;
    void setName(std::string n) {
        name_ = std::move(n);
        instance_ = 0;
    }
    // The class name the object was made from (symbol or C++ class), or its kind.
    virtual std::string className() const {
        if (!className_.empty()) return className_;
        return kind_ ? kind_ : "";
    }
    void setClassName(std::string c) { className_ = std::move(c); }

    LookField<double> alpha = 1;
    // Degrees, kept in (-180, 180].
    double rotation() const { return rotation_; }
    void setRotation(double degrees) { turn(Turn::of(degrees)); }
    // A rotation worked out ahead, such as a placement's.
    void turn(const Turn& t) {
        if (t.degrees != rotation_) placeChanged();
        setTurn(t);
    }
    // All of its place at once, as a timeline places what it makes.
    void place(double px, double py, double sx, double sy, const Turn& t) {
        // A playing timeline places its parts again on every frame, most where they were.
        if (px != x.v_ || py != y.v_ || sx != scaleX.v_ || sy != scaleY.v_ || t.degrees != rotation_) lookChanged();
        x.v_ = px, y.v_ = py, scaleX.v_ = sx, scaleY.v_ = sy;
        setTurn(t);
        if (inHeldBox_) holderBoxesStale();
    }

    // Reads or writes a numeric property by name (x, y, scaleX, scaleY, alpha, rotation); false if unknown.
    bool setProperty(const std::string& prop, double value);
    std::optional<double> property(const std::string& prop) const;

    // Glow on or off.
    void setGlow(std::optional<GlowFilter> glow) {
        glow_ = glow ? std::make_unique<GlowFilter>(*glow) : nullptr;
        lookChanged();
    }
    // The glow, or null. Few objects ever glow: it is kept aside, not in every object.
    const GlowFilter* glow() const { return glow_.get(); }
    // Darkening tint, 0 (none) to 1 (black).
    LookField<double> darken = 0;

    DisplayObjectContainer* parent() const { return parent_; }
    // The stage this object is shown on, or null.
    Stage* stage() const;
    // The root of the tree this object is in (itself when it has no parent).
    DisplayObject* root();
    bool isOnStage() const { return stage() != nullptr; }
    // It and every object that holds it are visible.
    bool effectivelyVisible() const;
    std::shared_ptr<DisplayObject> self() { return shared_from_this(); }

    // Transform from local to parent coordinates.
    Matrix localMatrix() const {
        if (!turned_) return {scaleX, 0, 0, scaleY, x, y};
        return {cos_ * scaleX, sin_ * scaleX, -sin_ * scaleY, cos_ * scaleY, x, y};
    }
    // Transform from local to stage coordinates.
    Matrix globalMatrix() const;
    Point localToGlobal(Point p) const { return globalMatrix().apply(p); }
    Point globalToLocal(Point p) const { return globalMatrix().inverted().apply(p); }

    // Bounds of what this object and its descendants show, in the space of `space` (null: stage).
    // An object that shows nothing has no bounds.
    std::optional<Rect> getBounds(const DisplayObject* space = nullptr) const;
    // Global bounding boxes overlap.
    bool hitTestObject(const DisplayObject& other) const;
    // Stage point inside the global bounding box.
    bool hitTestPoint(double stageX, double stageY) const;

    // Bounds of this object's own drawing (not its children) in local space.
    virtual std::optional<Rect> ownBounds() const { return std::nullopt; }
    // The same, read in place where the drawing never changes: the walks ask it of every part.
    std::optional<Rect> ownBox() const { return fixedBox_ ? *fixedBox_ : ownBounds(); }
    // Draws this object's own content; children are drawn by the tree walk.
    virtual void drawContent(Renderer&) const {}

    // Dispatches with bubbling through the parent chain when the event bubbles.
    bool dispatchEvent(Event& event) override;

    // Called by the tree when the object is added to or removed from a parent.
    virtual void onParentChanged() {}
    // Cheap type tests for the tree walks that run every frame: read, not called.
    DisplayObjectContainer* asContainer();
    const DisplayObjectContainer* asContainer() const;
    MovieClip* asMovieClip() { return clip_; }
    virtual const Stage* asStage() const { return nullptr; }
    DisplayObject* asDisplayObject() override { return this; }
    // Runs once right after construction through rt::make or the class registry.
    virtual void initialize() {}

    // Whether what drawContent draws changes only through what counts as a change of look (a move,
    // a new drawing): text, pictures and captions that show a label can change unseen.
    virtual bool drawingKept() const { return false; }
    // For a drawing that is not kept: a count that moves whenever what drawContent draws changes
    // (its transform and opacity aside), where the object can tell it cheaply; 0 where it cannot,
    // and a still frame digests its drawing again.
    virtual std::uint64_t drawingVersion() const { return 0; }
    // Whether ownBounds() changes only through what tells the holders (a move, a new drawing): a
    // text or a picture that can change unseen is not kept in their boxes.
    virtual bool ownBoundsKept() const { return false; }

protected:
    friend class DisplayObjectContainer;
    friend class Playheads;
    friend class PressWalk;
    friend class MovieClip;
    template <int> friend class PlaceNumber;
    friend class HeldBoxTally;
    // Its rotation is not 0.
    bool turned() const { return turned_; }
    // Asks for the lines a press's walk reads of this object, ahead of reading them: this one, and
    // the next but two, where a container keeps its children and their box and a drawn part its own.
    void prefetchWalked() const {
        __builtin_prefetch(&x);
        __builtin_prefetch(reinterpret_cast<const char*>(&x) + 192);
    }
    void setTurn(const Turn& t) {
        rotation_ = t.degrees;
        turned_ = t.degrees != 0;
        if (turned_) {
            cos_ = t.cos;
            sin_ = t.sin;
        }
    }
    // Its place or its own drawing changed: the boxes its holders keep are out of date.
    void placeChanged() {
        lookChanged();
        if (inHeldBox_) holderBoxesStale();
    }
    void holderBoxesStale();
    void nameInstance() const;
    std::string className_;
    double rotation_ = 0;
    std::unique_ptr<GlowFilter> glow_;
    DisplayObjectContainer* parent_ = nullptr;
    // This object as a clip, where it is one; set by that class.
    MovieClip* clip_ = nullptr;
    // The change count when what this object holds last changed, and the first clip id in it as
    // the clips' pass found it at a count.
    std::uint64_t heldChangedAt_ = 0;
    std::uint64_t firstClipAt_ = 0;
    std::size_t firstClip_ = 0;
    // The clips' pass whose start order covers this object's tree (see Playheads::placeTree).
    std::uint64_t placedAt_ = 0;
    // The timeline that made it, and for which of its placements.
    const MovieClip* madeBy_ = nullptr;
    std::size_t madeFor_ = 0;
};

// A display object that holds children, drawn in order (last on top).
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer();
    ~DisplayObjectContainer() override;
    // What a container draws of its own is fixed, or changes through what tells its holders.
    bool ownBoundsKept() const override { return true; }
    bool drawingKept() const override { return true; }

    bool mouseChildren = true;

private:
    friend class DisplayObject;
    // Whether heldBox_ is up to date. A container whose box is out of date has every holder's out
    // of date too, so a change tells its holders only as far as the first that is already.
    bool heldBoxKnown_ = false;
    bool heldBoxEmpty_ = false; // nothing in it shows
    bool heldBoxOpen_ = false;  // something in it can change unseen: no box is kept

public:
    // The box in its own space around all that its children show, as it is kept: a press's walk
    // passes over the children of a container whose box lies elsewhere. The box is worked out as
    // walks pass the children (see HeldBoxTally) and kept until something in it moves or changes.
    enum class Held {
        Unknown, // not worked out since the last change
        Open,    // something in it can change unseen (see ownBoundsKept): none is kept
        Empty,   // its children show nothing
        Box,
    };
    Held heldBox(Rect& box) const {
        if (!heldBoxKnown_) return Held::Unknown;
        if (heldBoxOpen_) return Held::Open;
        if (heldBoxEmpty_) return Held::Empty;
        box = {heldBox_[0], heldBox_[1], double(heldBox_[2]) - heldBox_[0], double(heldBox_[3]) - heldBox_[1]};
        return Held::Box;
    }
    // Works the box out now, walking all that is in it.
    void workOutHeldBox();

    // Adds on top (moving it to the top when already a child); returns the child.
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    // Adds at index (0 is the lowest); an index past the end adds on top.
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Removes the child; returns it, or null when it is not a child.
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child);
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    void removeChildren();
    int numChildren() const { return static_cast<int>(children_.size()); }
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    // The first child with the name, or null (an asset miss is reported by the caller, not here).
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    // Follows a path of instance names joined by '.'; null when a step is missing.
    std::shared_ptr<DisplayObject> getByPath(const std::string& path) const;
    // First descendant with the name, depth first, topmost first.
    std::shared_ptr<DisplayObject> findDescendant(const std::string& name) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const std::shared_ptr<DisplayObject>& child, int index);
    // True when the object is this container or one of its descendants.
    bool contains(const DisplayObject* object) const;
    using Children = std::vector<std::shared_ptr<DisplayObject>, PoolAllocator<std::shared_ptr<DisplayObject>>>;
    const Children& children() const { return children_; }

    // Typed lookups that return null when missing or of another type.
    template <class T> std::shared_ptr<T> child(const std::string& name) const { return as<T>(getChildByName(name)); }
    template <class T> std::shared_ptr<T> path(const std::string& p) const { return as<T>(getByPath(p)); }
    // The object as a T, or null. Most lookups ask for a clip: that one is told by the object's
    // own type test, without a walk over the class tree.
    template <class T> static std::shared_ptr<T> as(std::shared_ptr<DisplayObject> o) {
        if constexpr (std::is_same_v<T, MovieClip>) {
            T* clip = o ? o->asMovieClip() : nullptr;
            return clip ? std::shared_ptr<T>(std::move(o), clip) : nullptr;
        } else {
            return std::dynamic_pointer_cast<T>(std::move(o));
        }
    }

protected:
    // Hook for timelines: a child was removed by code.
    virtual void childRemovedByCode(DisplayObject*) {}
    void insertChild(std::shared_ptr<DisplayObject> child, std::size_t index);
    void detach(std::size_t index);
    Children children_;

private:
    friend class Playheads;
    friend class PressWalk;
    friend class HeldBoxTally;
    // Counts a change of the children, marking this container and all that hold it.
    void childrenChanged();
    std::uint64_t childrenChangedAt_ = 0; // the change count when its own children last changed
    // The box, in this container's space, of all that its children show, kept until something in
    // it moves or changes (see heldBoxKnown_). In floats, with a margin wider than their rounding:
    // with the list of children, it is the line of a container that a press's walk reads.
    float heldBox_[4] = {}; // left, top, right, bottom
};

// The box of what a container's children show, taken in a child at a time (by a walk that has them
// at hand, or by workOutHeldBox) for the container to keep.
class HeldBoxTally {
public:
    // Takes in what the child shows; false when that is not known (a container whose own box is
    // not), and the tally cannot be finished.
    bool take(const DisplayObject& child);
    // The same for a child the walk passes by: a container's box is worked out first where it is
    // not known.
    void takeWorkingOut(DisplayObject& child);
    // The container keeps the box, known from now on until something in it changes.
    void keepIn(DisplayObjectContainer& c) const;

private:
    // The box in the child's space, placed in the container's.
    void add(const DisplayObject& child, const Rect& box);
    double l_ = 0, t_ = 0, r_ = 0, b_ = 0;
    bool empty_ = true, open_ = false;
};

// Where each number of the place lies in an object, to tell the object of a write.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
template <int Which> PlaceNumber<Which>& PlaceNumber<Which>::set(double v) {
    static constexpr std::size_t at[] = {offsetof(DisplayObject, x), offsetof(DisplayObject, y),
                                         offsetof(DisplayObject, scaleX), offsetof(DisplayObject, scaleY)};
    const bool moved = v != v_;
    v_ = v;
    if (moved) reinterpret_cast<DisplayObject*>(reinterpret_cast<char*>(this) - at[Which])->placeChanged();
    return *this;
}
#pragma GCC diagnostic pop

inline DisplayObjectContainer* DisplayObject::asContainer() {
    return holdsChildren_ ? static_cast<DisplayObjectContainer*>(this) : nullptr;
}
inline const DisplayObjectContainer* DisplayObject::asContainer() const {
    return holdsChildren_ ? static_cast<const DisplayObjectContainer*>(this) : nullptr;
}

// A container with a placeholder look of its own.
class Sprite : public DisplayObjectContainer {
public:
    Sprite();
    const std::vector<Graphic>& graphics() const;
    // For a change of the drawing, made right away.
    std::vector<Graphic>& editGraphics();
    std::optional<Rect> ownBounds() const override;
    void drawContent(Renderer& r) const override;

private:
    // Few sprites draw anything of their own: the drawing is kept aside, and a clip's own fields
    // start on a line of its block.
    std::unique_ptr<std::vector<Graphic>> graphics_;
};

// A drawn part of a symbol: takes no presses of its own; a press on it belongs to its parent.
class Shape : public DisplayObject {
public:
    explicit Shape(Graphic g);
    // Draws a graphic it shares with what holds it, such as the symbol it was placed from.
    explicit Shape(std::shared_ptr<const Graphic> g);
    const Graphic& graphic() const { return *graphic_; }
    std::optional<Rect> ownBounds() const override;
    bool ownBoundsKept() const override { return true; }
    // A "$label" caption changes with the clip's frame.
    bool drawingKept() const override { return !labelled_; }
    void drawContent(Renderer& r) const override;

private:
    std::shared_ptr<const Graphic> graphic_;
    std::optional<Rect> box_; // its graphic's, which never changes
    bool labelled_ = false;   // its caption shows a clip's label
};

// Constructs a display object and runs its set-up (timelines build their first frame here).
template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
    auto object = std::allocate_shared<T>(PoolAllocator<T>{}, std::forward<Args>(args)...);
    object->initialize();
    return object;
}

} // namespace rt
