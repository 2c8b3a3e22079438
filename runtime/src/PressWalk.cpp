#include "PressWalk.hpp"

#include <algorithm>
#include <cmath>

namespace rt {

// parentMatrix * o.localMatrix(), without the products by the zeros of an unrotated object: most
// of what a press walks past. The values are the same.
[[gnu::always_inline]] inline Matrix PressWalk::placedUnder(const Matrix& p, const DisplayObject& o) {
    if (o.turned()) return p * o.localMatrix();
    return {p.a * o.scaleX, p.b * o.scaleX, p.c * o.scaleY, p.d * o.scaleY,
            p.a * o.x + p.c * o.y + p.tx, p.b * o.x + p.d * o.y + p.ty};
}

// m.mapRect(own).contains(px, py), in place: the walk asks it of every part.
[[gnu::always_inline]] inline bool PressWalk::boxHolds(const Rect& own, const Matrix& m, double px, double py) {
    if (m.b != 0 || m.c != 0) return m.mapRect(own).contains(px, py);
    double x0 = m.a * own.x + m.tx, x1 = m.a * own.right() + m.tx;
    double y0 = m.d * own.y + m.ty, y1 = m.d * own.bottom() + m.ty;
    Rect box{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    return box.contains(px, py);
}

// One pass over the tree below a shown container placed by m: the deepest object that takes
// presses, topmost first. Bounding boxes decide, not drawn shapes. A container that takes presses
// answers for parts that do not. The parts that hold nothing are looked at in the loop itself: they
// are most of what a press walks past. Children whose kept box lies elsewhere are not walked: none
// of them could answer.
PressWalk::Hit PressWalk::below(DisplayObjectContainer& c, const Matrix& m, double px, double py) {
    Hit result;
    const auto& kids = c.children();
    using Held = DisplayObjectContainer::Held;
    Rect box;
    const Held held = c.heldBox(box);
    const bool walk = held == Held::Open || held == Held::Unknown || (held == Held::Box && boxHolds(box, m, px, py));
    // A box out of date is worked out on the way, when the walk passes all the children.
    HeldBoxTally tally;
    bool tallying = held == Held::Unknown;
    for (auto it = kids.rbegin(); walk && it != kids.rend(); ++it) {
        DisplayObject& k = **it;
        // The next part's line is on its way while this one is looked at: most of a press's walk
        // is waiting for parts that are no longer in the nearest cache.
        if (it + 1 != kids.rend()) (it + 1)->get()->prefetchWalked();
        if (!k.visible) {
            if (tallying) tally.takeWorkingOut(k); // passed by, so not worked out on the way
            continue;
        }
        Hit h;
        if (auto* kc = k.asContainer()) {
            h = below(*kc, placedUnder(m, k), px, py);
        } else if (auto own = k.ownBox(); own && boxHolds(*own, placedUnder(m, k), px, py)) {
            h = {k.mouseEnabled ? &k : nullptr, true};
        }
        tallying = tallying && tally.take(k);
        if (h.target && c.mouseChildren) return h;
        if (h.covered || h.target) {
            result.covered = true;
            if (!c.mouseEnabled || !c.mouseChildren) {
                tallying = false;
                break;
            }
        }
    }
    if (tallying) tally.keepIn(c);
    if (!result.covered)
        if (auto own = c.ownBounds()) result.covered = boxHolds(*own, m, px, py);
    if (result.covered && c.mouseEnabled) result.target = &c;
    return result;
}

DisplayObject* PressWalk::target(DisplayObjectContainer& root, double px, double py) {
    if (!root.visible) return nullptr;
    return below(root, placedUnder(Matrix{}, root), px, py).target;
}

} // namespace rt
