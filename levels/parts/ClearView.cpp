#include "levels/parts/ClearView.hpp"

#include "runtime/DisplayObject.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Stage.hpp"

#include <algorithm>
#include <optional>

namespace clear_view {

namespace {
// How far a span [low, high] moves to lie within [0, size] less the margin.
double shiftInto(double low, double high, double size) {
    if (low < STAGE_MARGIN) return STAGE_MARGIN - low;
    if (high > size - STAGE_MARGIN) return std::max(size - STAGE_MARGIN - high, STAGE_MARGIN - low);
    return 0;
}
} // namespace

void keepOnStage(rt::DisplayObject& object) {
    auto bounds = object.getBounds();
    if (!bounds) return;
    double dx = shiftInto(bounds->x, bounds->right(), rt::Stage::WIDTH);
    double dy = shiftInto(bounds->y, bounds->bottom(), rt::Stage::HEIGHT);
    if (dx == 0 && dy == 0) return;
    // The shift is in stage units; the parent may be scaled.
    rt::Point origin{0, 0}, moved{dx, dy};
    if (auto* parent = object.parent()) {
        origin = parent->globalToLocal(origin);
        moved = parent->globalToLocal(moved);
    }
    object.x += moved.x - origin.x;
    object.y += moved.y - origin.y;
}

void showWish(rt::DisplayObject& bubble, bool open) {
    auto* box = bubble.asContainer();
    if (!box) return;
    if (auto wish = box->child<rt::DisplayObject>("hint")) wish->visible = open;
}

void keepPanelOnTop(rt::DisplayObject& scene) {
    auto* box = scene.asContainer();
    if (!box) return;
    // The pointing hand too, so that a bubble never hides the finger.
    for (const char* name : {"hand", "btnSetting"})
        if (auto part = box->getChildByName(name)) box->addChild(part);
}

namespace {
// Where the hand's finger is, in stage units: the kit hand it shows on its frame, if any.
std::optional<rt::Point> fingertip(const rt::MovieClip& hand) {
    if (!hand.visible) return std::nullopt;
    for (const rt::DisplayObject* p = hand.parent(); p; p = p->parent())
        if (!p->visible) return std::nullopt;
    for (const auto& c : hand.children())
        if (c->visible && c->className() == "Hand_Kit") return hand.localToGlobal({c->x, c->y});
    return std::nullopt;
}
} // namespace

void markDropPlace(rt::DisplayObject& scene, rt::MovieClip* hand, bool carrying) {
    auto* box = scene.asContainer();
    if (!box) return;
    auto glow = box->getChildByName("dropGlow");
    std::optional<rt::Point> at;
    if (carrying && hand && hand->parent() == box) at = fingertip(*hand);
    if (!at) {
        if (glow) glow->visible = false;
        return;
    }
    if (!glow) {
        glow = rt::make<rt::MovieClip>("DropPlace_Kit");
        glow->setName("dropGlow");
    }
    // Just under the hand, so the finger stays on top.
    if (glow->parent() != box || box->getChildIndex(glow.get()) + 1 != box->getChildIndex(hand)) {
        if (glow->parent()) glow->parent()->removeChild(glow.get());
        box->addChildAt(glow, box->getChildIndex(hand));
    }
    rt::Point local = box->globalToLocal(*at);
    glow->x = local.x;
    glow->y = local.y;
    glow->visible = true;
}

} // namespace clear_view

