#pragma once
#include "runtime/Runtime.hpp"

#include <string>

namespace app {

// Writes what the player sees (the stage and the runtime's overlays) into an 800x480 PNG.
bool screenshot(rt::Runtime& run, const std::string& pngPath, std::string& error);

} // namespace app
