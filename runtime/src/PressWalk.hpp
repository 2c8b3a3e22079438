#pragma once
#include "runtime/DisplayObject.hpp"

namespace rt {

// Where a press lands: the walk over a tree for the deepest object that takes presses.
class PressWalk {
public:
    // The object a press at this stage point goes to in the tree below root, or null.
    static DisplayObject* target(DisplayObjectContainer& root, double px, double py);

private:
    // Nothing runs during the walk, so plain pointers do.
    struct Hit {
        DisplayObject* target = nullptr;
        bool covered = false;
    };
    static Hit below(DisplayObjectContainer& c, const Matrix& m, double px, double py);
    static Matrix placedUnder(const Matrix& p, const DisplayObject& o);
    static bool boxHolds(const Rect& own, const Matrix& m, double px, double py);
};

} // namespace rt
