#pragma once
#include <string>

namespace app {

// How the window was left: its size out of full screen and whether it was on the full screen.
struct WindowState {
    int width = 0; // 0: the stage's own size
    int height = 0;
    bool fullscreen = false;
};

// A window's place on the screen: its top-left corner and its size, in screen pixels.
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
};

// The file in a folder that keeps it.
std::string windowStatePath(const std::string& dir);
// The state kept in stateDir or, when none is there, in formerDir (where earlier versions kept it);
// the default for a missing, damaged or unlikely file (a window is never kept smaller than a quarter
// of the stage nor larger than MaxWindowSide on a side).
WindowState loadWindowState(const std::string& stateDir, const std::string& formerDir = "");
// Keeps the state in stateDir for the next start (written whole or not at all) and removes the one
// formerDir held; false, with a log line, when it cannot be written.
bool saveWindowState(const std::string& stateDir, const WindowState& state, const std::string& formerDir = "");
// Where a window of the kept size opens in a screen's usable area: centred in it, at that size or,
// when it does not fit, shrunk to fit with its proportions kept.
WindowPlace placeWindow(int width, int height, const WindowPlace& area);

inline constexpr int MaxWindowSide = 16384;

} // namespace app
