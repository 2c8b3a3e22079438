#include "runtime/Renderer.hpp"

#include "runtime/DisplayObject.hpp"
#include "runtime/MovieClip.hpp"

#include <functional>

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
    if (auto* c = o.asContainer())
        for (auto& k : c->children()) renderTree(r, *k, m, a);
    if (box && o.darken > 0) r.drawDarken(m.mapRect(*box), o.darken);
}

namespace {
void mix(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); }
void mix(std::size_t& h, double v) { mix(h, std::hash<double>{}(v)); }

void signature(const DisplayObject& o, std::size_t& h) {
    mix(h, reinterpret_cast<std::size_t>(&o));
    mix(h, static_cast<std::size_t>(o.visible));
    if (!o.visible) return;
    for (double v : {o.x, o.y, o.scaleX, o.scaleY, o.rotation(), o.alpha, o.darken}) mix(h, v);
    mix(h, static_cast<std::size_t>(o.glow().has_value()));
    if (auto* clip = dynamic_cast<const MovieClip*>(&o)) mix(h, static_cast<std::size_t>(clip->currentFrame()));
    if (auto* text = dynamic_cast<const TextField*>(&o)) mix(h, std::hash<std::string>{}(text->text));
    if (auto* sprite = dynamic_cast<const Sprite*>(&o)) {
        for (auto& g : sprite->graphics) {
            for (double v : {g.x, g.y, g.width, g.height, g.fillAlpha}) mix(h, v);
            mix(h, static_cast<std::size_t>(g.fill));
            mix(h, std::hash<std::string>{}(g.caption));
        }
    }
    if (auto* bitmap = dynamic_cast<const Bitmap*>(&o); bitmap && bitmap->bitmapData)
        mix(h, static_cast<std::size_t>(bitmap->bitmapData->version()) ^ reinterpret_cast<std::size_t>(bitmap->bitmapData.get()));
    if (auto* c = o.asContainer())
        for (auto& k : c->children()) signature(*k, h);
}
} // namespace

std::size_t lookSignature(const DisplayObject& object) {
    std::size_t h = 0;
    signature(object, h);
    return h;
}

} // namespace rt
