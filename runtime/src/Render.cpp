#include "runtime/Renderer.hpp"

#include "runtime/DisplayObject.hpp"

namespace rt {

void renderTree(Renderer& r, const DisplayObject& o, const Matrix& base, double alpha) {
    if (!o.visible || o.alpha <= 0) return;
    Matrix m = base * o.localMatrix();
    double a = alpha * o.alpha;
    bool needsBox = o.glow() || o.darken > 0;
    std::optional<Rect> box = needsBox ? o.getBounds(&o) : std::nullopt;
    if (box && o.glow()) r.drawGlow(m.mapRect(*box), *o.glow(), a);
    r.current = m;
    r.currentAlpha = a;
    o.drawContent(r);
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
        for (auto& k : c->children()) renderTree(r, *k, m, a);
    if (box && o.darken > 0) r.drawDarken(m.mapRect(*box), o.darken);
}

} // namespace rt
