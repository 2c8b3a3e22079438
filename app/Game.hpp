#pragma once
#include "runtime/Runtime.hpp"

#include <string>

namespace app {

// What the game is started with: the module to load first and the class of its root object.
struct StartPoint {
    std::string module = "shell";
    std::string rootClass = "SWCClass";
    // "MODULE" or "MODULE:CLASS"; a lone module name is also its root class.
    static StartPoint parse(const std::string& text);
};

// Loads the start module and adds its root object to the stage once it has loaded. Returns the
// error when the level catalogue has two rows on one place or the module's library is refused
// (nothing is started), else "". A later failure is
// logged and leaves the stage empty.
std::string startGame(rt::Runtime& run, const StartPoint& start);

} // namespace app
