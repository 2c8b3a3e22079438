// The window module: everything that needs SDL and its image, font and sound libraries (the window,
// drawing pictures, screenshots, the browser, message boxes). The program loads it the first time it
// needs one of them, so that a headless run never pays for loading those libraries. The module binds
// to the runtime and the game inside the program, so there is one copy of each in the process.
#pragma once
#include <cstddef>
#include <string>

namespace rt {
class BitmapData;
class DisplayObject;
class Runtime;
} // namespace rt

namespace app {

// What the module offers. A module is only used with the program it was built with: the version
// and the table's size must match.
struct WindowModule {
    const char* version;
    std::size_t size;
    // See runWindow (Window.hpp); the browser is the system's while it runs.
    int (*runWindow)(rt::Runtime& run, const std::string& script, double quitAfterSeconds);
    // See drawScreenshot (Screenshot.hpp).
    bool (*screenshot)(rt::Runtime& run, const std::string& pngPath, std::string& error);
    // Draws the source over the bitmap's pixels (a movie clip's snapshot).
    void (*drawIntoBitmap)(rt::BitmapData& data, const rt::DisplayObject& source);
    // A warning in a box of its own, for a player who sees no terminal.
    void (*showWarning)(const std::string& title, const std::string& text);
};

// The module's table: linked into the tests and benchmarks, loaded from its file by the program
// (once; a module that cannot be loaded stays so). Null with the reason when it cannot be had.
const WindowModule* windowModule(std::string& error);

// The text with each line longer than `width` broken at its spaces: a message box does not wrap,
// and a long reason would run off the screen. A word longer than that stays whole.
std::string wrappedForBox(const std::string& text, std::size_t width = 72);

// Loads a module file (an absolute path) and takes its table; null with the reason when the file
// is missing, is no module, or was built for another program.
const WindowModule* loadWindowModule(const std::string& path, std::string& error);
// Where the program's module is: beside the program in the build tree, in the private folder
// under the prefix when installed.
std::string windowModulePath();

} // namespace app

// The module's one entry point.
extern "C" const app::WindowModule* pemmy_window_module();
#define PEMMY_WINDOW_MODULE_ENTRY "pemmy_window_module"
