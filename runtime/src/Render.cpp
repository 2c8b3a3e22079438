#include "runtime/Renderer.hpp"

#include "runtime/DisplayList.hpp"
#include "runtime/DisplayObject.hpp"

namespace rt {

void renderTree(Renderer& r, const DisplayObject& o, const Matrix& base, double alpha) {
    DisplayList list;
    list.build(o, base, nullptr, false, alpha);
    list.draw(r);
}

Rect Renderer::textExtent(const std::string&, const Rect& box, double, std::uint32_t, int, bool, const Matrix& m) {
    return m.mapRect(box);
}

} // namespace rt
