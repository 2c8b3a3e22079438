#pragma once
#include "runtime/Runtime.hpp"

#include <string>

namespace app {

// Opens the game window and runs the frame loop until the window closes or the game exits; with
// a script, the script drives the window instead and the game ends with it. Returns the exit code;
// 2 when no display can be opened. quitAfterSeconds > 0 closes the window after that much real time.
int runWindow(rt::Runtime& run, const std::string& script = "", double quitAfterSeconds = 0);

} // namespace app
