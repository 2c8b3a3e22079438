#include "levels/frame/ClearView.hpp"

#include "runtime/DisplayObject.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Stage.hpp"

#include <algorithm>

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
    if (auto panel = box->getChildByName("btnSetting")) box->addChild(panel);
}

} // namespace clear_view
