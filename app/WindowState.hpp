#pragma once
#include <string>

namespace app {

// How the window was left: its size out of full screen and whether it was on the full screen.
struct WindowState {
    int width = 0; // 0: the stage's own size
    int height = 0;
    bool fullscreen = false;
};

// The file in the data folder that keeps it.
std::string windowStatePath(const std::string& dataDir);
// The kept state; the default for a missing, damaged or unlikely file (a window is never kept
// smaller than a quarter of the stage nor larger than MaxWindowSide on a side).
WindowState loadWindowState(const std::string& dataDir);
// Keeps the state for the next start (written whole or not at all); false when it cannot be written.
bool saveWindowState(const std::string& dataDir, const WindowState& state);

inline constexpr int MaxWindowSide = 16384;

} // namespace app
