#pragma once
#include "runtime/Runtime.hpp"

#include <string>

namespace app {

// Writes what the player sees (the stage and the runtime's overlays) into an 800x480 PNG, through
// the window module; false with the reason, also when the module cannot be loaded.
bool screenshot(rt::Runtime& run, const std::string& pngPath, std::string& error);
// The drawing itself, inside the window module.
bool drawScreenshot(rt::Runtime& run, const std::string& pngPath, std::string& error);

} // namespace app
