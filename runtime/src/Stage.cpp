#include "runtime/Stage.hpp"

namespace rt {

Stage::Stage() {
    setName("stage");
    kind_ = "Stage";
}

void Stage::placeAtPointer(DisplayObject& object) const {
    Point p{mouseX, mouseY};
    if (auto* holder = object.parent()) p = holder->globalToLocal(p);
    object.x = p.x;
    object.y = p.y;
}

} // namespace rt
