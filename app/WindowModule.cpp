/*
 * Fills the table of functions through which the program reaches SDL and returns its address from
 * one extern "C" entry point. Callers go through the table's pointers, so the window, browser and
 * warning functions can stay private here. Warning text passes through wrappedForBox before SDL
 * shows it.
 */
#include "app/WindowModule.hpp"

#include "app/Screenshot.hpp"
#include "app/Window.hpp"

#include "runtime/Links.hpp"
#include "runtime/SdlRenderer.hpp"

#include <SDL.h>

#include <cstdlib>

namespace app {

namespace {

bool openInBrowser(const std::string& url, std::string& error) {
    // Without a launcher the system starts nothing and still reports the address opened.
    const char* path = std::getenv("PATH");
    if (rt::Links::browserLauncher(path ? path : "").empty()) {
        error = "no web browser launcher (xdg-open) is installed";
        return false;
    }
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

int runWindowWithBrowser(rt::Runtime& run, const std::string& script, double quitAfterSeconds) {
    // The browser hook is set just for the length of runWindow.
    rt::Links::setBrowser(openInBrowser);
    int code = runWindow(run, script, quitAfterSeconds);
    rt::Links::setBrowser(nullptr);
    return code;
}

void showWarning(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), wrappedForBox(text).c_str(), nullptr);
}

const WindowModule table{PEMMY_VERSION, sizeof(WindowModule), runWindowWithBrowser, drawScreenshot,
                         rt::drawIntoBitmap, showWarning};

} // namespace

std::string wrappedForBox(const std::string& text, std::size_t width) {
    std::string out;
    std::size_t lineStart = 0, lastSpace = std::string::npos;
    for (char c : text) {
        out += c;
        if (c == '\n') {
            lineStart = out.size();
            lastSpace = std::string::npos;
        } else if (c == ' ') {
            lastSpace = out.size() - 1;
        }
        // Swapping a space for a newline keeps out's length, so the saved indexes stay true. With
        // width 5, "abc def" breaks once the e makes six characters, and the next line starts at
        // index 4.
        if (out.size() - lineStart > width && lastSpace != std::string::npos) {
            out[lastSpace] = '\n';
            lineStart = lastSpace + 1;
            lastSpace = std::string::npos;
        }
    }
    return out;
}

} // namespace app

extern "C" const app::WindowModule* pemmy_window_module() { return &app::table; }
