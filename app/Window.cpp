#include "app/Window.hpp"

#include "app/Driver.hpp"
#include "app/StagePresenter.hpp"
#include "app/WindowState.hpp"

#include "runtime/Links.hpp"
#include "runtime/MixerSound.hpp"
#include "runtime/SilentSound.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

namespace app {

extern const unsigned char windowIconPng[];
extern const std::size_t windowIconPngSize;

namespace {

struct SdlSession {
    SDL_Window* window = nullptr;
    std::unique_ptr<StagePresenter> presenter;
    ~SdlSession() {
        presenter.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

// Window pixels to stage units: the stage is stretched to fill the window.
rt::Point toStage(SDL_Window* window, int x, int y) {
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    return {x * double(rt::Stage::WIDTH) / std::max(1, w), y * double(rt::Stage::HEIGHT) / std::max(1, h)};
}

// Stage units to the nearest window pixel.
SDL_Point toWindow(SDL_Window* window, double x, double y) {
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<int>(std::lround(x * w / rt::Stage::WIDTH)), static_cast<int>(std::lround(y * h / rt::Stage::HEIGHT))};
}

// A window of the kept size, in the usable area of the screen it opens on (a size kept on a larger
// screen would hide the game's edges); once it is shown, with the window manager's frame around it.
WindowPlace startPlace(const WindowState& state, SDL_Window* shown = nullptr) {
    WindowPlace place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, state.width, state.height};
    int top = 0, left = 0, bottom = 0, right = 0;
    if (shown && SDL_GetWindowBordersSize(shown, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(shown ? std::max(0, SDL_GetWindowDisplayIndex(shown)) : 0, &usable) == 0 &&
        usable.w > left + right && usable.h > top + bottom)
        place = placeWindow(state.width, state.height,
                            {usable.x + left, usable.y + top, usable.w - left - right, usable.h - top - bottom});
    return place;
}

void setIcon(SDL_Window* window) {
    SDL_RWops* rw = SDL_RWFromConstMem(windowIconPng, static_cast<int>(windowIconPngSize));
    if (SDL_Surface* icon = rw ? IMG_Load_RW(rw, 1) : nullptr) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

// SDL falls back to drivers that show nothing when there is no display; the game would then run
// unseen. Only a player who names such a driver gets it.
bool showsNothing() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    bool invisible = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    return invisible && !(asked && std::strstr(asked, driver));
}

bool isFullscreenToggle(const SDL_KeyboardEvent& key) {
    SDL_Keycode sym = key.keysym.sym;
    return sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT));
}

} // namespace

int runWindow(rt::Runtime& run, const std::string& script, double quitAfterSeconds) {
    bool opened = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!opened || showsNothing()) {
        std::cerr << "pemmy: no display can be opened (" << (opened ? "none found" : SDL_GetError())
                  << "); run the game with --headless and a script instead" << std::endl;
        if (opened) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 2;
    }
    SdlSession sdl;
    const std::string& stateDir = run.options().stateFolder();
    // The size kept is the window's own: the one it had out of the full screen.
    WindowState state = loadWindowState(stateDir, run.options().dataDir);
    if (!state.width || !state.height) {
        state.width = rt::Stage::WIDTH;
        state.height = rt::Stage::HEIGHT;
    }
    WindowPlace place = startPlace(state);
    state.width = place.width;
    state.height = place.height;
    Uint32 flags = SDL_WINDOW_RESIZABLE | (state.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    sdl.window = SDL_CreateWindow("Pemmy", place.x, place.y, place.width, place.height, flags);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (sdl.window) sdl.presenter = StagePresenter::open(sdl.window);
    // After the renderer, which may make the window again.
    if (sdl.presenter) setIcon(sdl.window);
    if (!sdl.presenter) {
        std::cerr << "pemmy: the window cannot be opened (" << SDL_GetError()
                  << "); run the game with --headless and a script instead" << std::endl;
        return 2;
    }

    if (auto mixer = rt::MixerSoundBackend::open()) run.setSoundBackend(std::move(mixer));
    else run.setSoundBackend(std::make_unique<rt::SilentSoundBackend>());
    rt::Links::setUseBrowser(true);

    int exitCode = 0;
    {
        const double frameSeconds = 1.0 / run.frameRate();
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        std::uint64_t last = SDL_GetPerformanceCounter();
        bool running = true;
        // A script's pointer events carry stage points, made window pixels only when handled: the
        // window may be resized in between (its new size is learnt as events are taken).
        const Uint32 scriptedPointer = SDL_RegisterEvents(1);
        struct ScriptedPointer {
            rt::Runtime::PointerKind kind;
            double x, y;
        };
        std::deque<ScriptedPointer> scripted;
        auto pointerAt = [&](rt::Runtime::PointerKind kind, int x, int y) {
            auto p = toStage(sdl.window, x, y);
            run.queuePointer(kind, p.x, p.y);
        };

        // Only what changed is drawn again, nothing on a still screen; exposing or resizing the
        // window draws it all anew.
        auto handle = [&](const SDL_Event& e) {
            if (e.type == scriptedPointer && !scripted.empty()) {
                // Through the same mapping as a player's mouse, at the window's size of now.
                ScriptedPointer s = scripted.front();
                scripted.pop_front();
                SDL_Point p = toWindow(sdl.window, s.x, s.y);
                pointerAt(s.kind, p.x, p.y);
                return;
            }
            switch (e.type) {
            case SDL_QUIT:
                running = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    pointerAt(e.type == SDL_MOUSEBUTTONDOWN ? rt::Runtime::PointerKind::Down : rt::Runtime::PointerKind::Up,
                              e.button.x, e.button.y);
                break;
            case SDL_MOUSEMOTION:
                pointerAt(rt::Runtime::PointerKind::Move, e.motion.x, e.motion.y);
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                    run.queueKey(rt::KeyboardEvent::BACK);
                else if (isFullscreenToggle(e.key)) {
                    if (!state.fullscreen) SDL_GetWindowSize(sdl.window, &state.width, &state.height);
                    state.fullscreen = !state.fullscreen;
                    SDL_SetWindowFullscreen(sdl.window, state.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                    // Without a window manager, nothing else gives the window its own size back.
                    if (!state.fullscreen) SDL_SetWindowSize(sdl.window, state.width, state.height);
                    sdl.presenter->invalidate();
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    sdl.presenter->invalidate();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    run.queueActivation(false);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                    run.queueActivation(true);
                break;
            default:
                break;
            }
        };
        // The frame comes a little after the window shows; it is looked for in the first seconds.
        const std::uint64_t frameLookedForUntil = last + static_cast<std::uint64_t>(2 * frequency);
        bool frameFitted = false;
        auto fitFrame = [&] {
            int top = 0, left = 0, bottom = 0, right = 0, w = 0, h = 0;
            if (frameFitted || (SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_FULLSCREEN_DESKTOP)) return;
            frameFitted = SDL_GetPerformanceCounter() > frameLookedForUntil;
            if (SDL_GetWindowBordersSize(sdl.window, &top, &left, &bottom, &right) != 0 || top + left + bottom + right == 0)
                return;
            frameFitted = true;
            SDL_GetWindowSize(sdl.window, &w, &h);
            WindowPlace fit = startPlace({w, h, false}, sdl.window);
            if (fit.width == w && fit.height == h) return;
            SDL_SetWindowSize(sdl.window, fit.width, fit.height);
            SDL_SetWindowPosition(sdl.window, fit.x, fit.y);
        };
        auto present = [&] { sdl.presenter->present(run); };
        // One frame: sleep until its time, take the events that came meanwhile, tick, show. Events
        // only queue what the tick handles, so taking them all at once as the frame starts loses
        // nothing; waking for each one, and reading the display's connection at each wake (as the
        // event wait does, three times over), cost more than a still frame's own work.
        auto frame = [&](bool waitForTime) {
            while (waitForTime) {
                double left = frameSeconds - (SDL_GetPerformanceCounter() - last) / frequency;
                if (left <= 0.001) break;
                std::this_thread::sleep_for(std::chrono::duration<double>(left));
            }
            SDL_PumpEvents();
            SDL_Event e;
            while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(e);
            fitFrame();
            std::uint64_t now = SDL_GetPerformanceCounter();
            double seconds = (now - last) / frequency;
            last = now;
            // A scripted frame is exactly one frame; a long stall (a dragged window) must not
            // fast-forward the game.
            run.tick(waitForTime ? std::min(seconds, 0.25) : frameSeconds);
            if (run.application().exitRequested()) {
                exitCode = run.application().exitCode();
                running = false;
            }
            present();
        };

        if (script.empty()) {
            const std::uint64_t opened = SDL_GetPerformanceCounter();
            while (running) {
                frame(true);
                if (quitAfterSeconds > 0 && (SDL_GetPerformanceCounter() - opened) / frequency >= quitAfterSeconds)
                    running = false;
            }
        } else {
            std::ifstream in(script);
            if (!in) {
                std::cerr << "error: cannot read script " << script << std::endl;
                exitCode = 1;
            } else {
                Driver driver(run, std::cout, std::cerr);
                driver.stepFrame = [&] { frame(false); };
                driver.pointer = [&](rt::Runtime::PointerKind kind, double x, double y) {
                    SDL_Event e{};
                    e.type = scriptedPointer;
                    if (SDL_PushEvent(&e) == 1) scripted.push_back({kind, x, y});
                };
                driver.key = [&](const std::string& name) {
                    SDL_Event e{};
                    e.type = SDL_KEYDOWN;
                    e.key.state = SDL_PRESSED;
                    if (name == "escape") e.key.keysym.sym = SDLK_ESCAPE;
                    else if (name == "f11") e.key.keysym.sym = SDLK_F11;
                    else if (name == "enter") e.key.keysym.sym = SDLK_RETURN;
                    else if (name == "alt+enter") {
                        e.key.keysym.sym = SDLK_RETURN;
                        e.key.keysym.mod = KMOD_LALT;
                    } else throw DriverError("no key '" + name + "' (escape, f11, enter, alt+enter)");
                    SDL_PushEvent(&e);
                    e.type = SDL_KEYUP;
                    e.key.state = SDL_RELEASED;
                    SDL_PushEvent(&e);
                };
                exitCode = driver.runScript(in);
            }
        }
    }
    if (!(SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_FULLSCREEN_DESKTOP)) SDL_GetWindowSize(sdl.window, &state.width, &state.height);
    if (!stateDir.empty()) saveWindowState(stateDir, state, run.options().dataDir);
    run.shutdown();
    run.setSoundBackend(nullptr);
    return exitCode;
}

} // namespace app
