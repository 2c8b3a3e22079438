// The tree flattened into what it draws, in drawing order, with a digest and a target-space box for
// every draw; and the damage between two frames' lists, so that a window redraws only what changed.
#pragma once
#include "runtime/Geometry.hpp"
#include "runtime/Graphic.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace rt {

class DisplayObject;
class Renderer;

// One draw of one object: its glow (below its content), its content, or its darkening (above its
// children).
struct DrawItem {
    enum class Phase : std::uint8_t { Glow, Content, Darken };
    const DisplayObject* object = nullptr;
    Phase phase = Phase::Content;
    Matrix matrix;      // the object's space to the target
    double alpha = 1;   // effective opacity
    Rect box;           // glow and darken: the target-space box they frame or cover
    Rect bounds;        // target pixels this draw may touch (padded)
    std::size_t digest = 0;
};

// What a frame draws. Rebuilt, on each frame that changed, into the same storage: building allocates
// nothing once the lists have grown to the scene's size.
class DisplayList {
public:
    // Lists the object's visible tree, drawn from its parent space by base. The measurer, when
    // given, tells where text lands (text may overflow its box).
    void build(const DisplayObject& root, const Matrix& base, Renderer* measurer = nullptr, bool append = false,
               double alpha = 1.0);
    // Draws every item, or those that touch the clip (target pixels), in order.
    void draw(Renderer& r, const Rect* clip = nullptr) const;
    const std::vector<DrawItem>& items() const { return items_; }
    void clear() {
        items_.clear();
        built_.clear();
        open_.clear();
        boxed_.clear();
    }
    // Whether building again from the roots in turn (the first afresh, the others appended), at full
    // opacity, would list what the last builds listed: they were built from these roots with this
    // base and measurer, nothing in any tree came, went, moved or looks other since (see
    // lookChanges), every drawing that can change unseen (text, pictures) digests as it did, and
    // every glow and darkening frames the box it did.
    bool unchanged(std::span<const DisplayObject* const> roots, const Matrix& base, const Renderer* measurer) const;

private:
    void add(const DisplayObject& o, const Matrix& base, double alpha, Renderer* measurer);
    std::vector<DrawItem> items_;
    // What the last builds were asked, and the counts of changes they saw.
    struct Built {
        const DisplayObject* root;
        Matrix base;
        const Renderer* measurer;
        double alpha;
    };
    std::vector<Built> built_;
    std::uint64_t treeAt_ = 0, lookAt_ = 0;
    // Each object listed whose drawing is not kept (see DisplayObject::drawingKept), as it was digested
    // (and the version of its drawing, where it tells one).
    struct Open {
        const DisplayObject* object;
        Matrix matrix;
        double alpha;
        std::size_t digest;
        bool drew;
        std::uint64_t version;
    };
    std::vector<Open> open_;
    // Each object listed with a glow or a darkening, and the box they frame: it takes in hidden parts
    // too, which the list never reads.
    struct Boxed {
        const DisplayObject* object;
        std::optional<Rect> box;
    };
    std::vector<Boxed> boxed_;
    // Where an object's text landed, by object, for the digest of its draws.
    struct Measured {
        const DisplayObject* object;
        std::size_t digest;
        Rect bounds;
    };
    std::vector<Measured> measured_, measuredNext_;
};

// The target-space rectangles that changed between the previous list and this one: an item's old
// and new bounds when its look, place or depth changed, and the bounds of items that came or went.
class DamageTracker {
public:
    // Compares with the list of the previous update and keeps this one for the next.
    void update(const DisplayList& now, const Rect& target);
    // The next update reports the whole target (first frame, resize, lost contents).
    void invalidate() { whole_ = true; }
    // Whether the next update reports the whole target, whatever the list.
    bool wholeDue() const { return whole_; }
    // Merged rectangles in whole target pixels, empty when nothing changed.
    const std::vector<Rect>& damage() const { return damage_; }
    // True when the damage is the whole target.
    bool wholeTarget() const { return wholeDamage_; }

private:
    struct Seen {
        const DisplayObject* object;
        DrawItem::Phase phase;
        std::size_t digest;
        Rect bounds;
    };
    struct Key {
        const DisplayObject* object;
        DrawItem::Phase phase;
        int index;
    };
    void mark(const Rect& r);
    // Marks where an item was and is when its look or place changed.
    void markChange(const Seen& was, const Seen& now);
    void merge(const Rect& target);
    void gatherOnTiles(const Rect& target);
    std::vector<Seen> previous_, current_;
    std::vector<Key> previousKeys_;
    std::vector<int> matchedOld_, matchedNew_, tails_, tailIndex_, parents_;
    std::vector<char> inOrder_, kept_, tiles_;
    std::vector<Rect> damage_;
    bool whole_ = true;
    bool wholeDamage_ = false;
};

} // namespace rt
