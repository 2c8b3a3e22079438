#pragma once
#include "runtime/Runtime.hpp"

namespace app {

// Opens the game window and runs the frame loop until the window closes or the game exits.
// Returns the exit code; 2 when no display can be opened.
int runWindow(rt::Runtime& run);

} // namespace app
