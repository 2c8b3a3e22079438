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
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>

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
    const std::string& dataDir = run.options().dataDir;
    WindowState state = loadWindowState(dataDir);
    int width = state.width ? state.width : rt::Stage::WIDTH, height = state.height ? state.height : rt::Stage::HEIGHT;
    Uint32 flags = SDL_WINDOW_RESIZABLE | (state.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    sdl.window = SDL_CreateWindow("Pemmy", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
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

        // Only what changed is drawn again, nothing on a still screen; exposing or resizing the
        // window draws it all anew.
        auto handle = [&](const SDL_Event& e) {
            switch (e.type) {
            case SDL_QUIT:
                running = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    auto p = toStage(sdl.window, e.button.x, e.button.y);
                    run.queuePointer(e.type == SDL_MOUSEBUTTONDOWN ? rt::Runtime::PointerKind::Down
                                                                   : rt::Runtime::PointerKind::Up,
                                     p.x, p.y);
                }
                break;
            case SDL_MOUSEMOTION: {
                auto p = toStage(sdl.window, e.motion.x, e.motion.y);
                run.queuePointer(rt::Runtime::PointerKind::Move, p.x, p.y);
                break;
            }
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                    run.queueKey(rt::KeyboardEvent::BACK);
                else if (isFullscreenToggle(e.key)) {
                    state.fullscreen = !state.fullscreen;
                    SDL_SetWindowFullscreen(sdl.window, state.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                    sdl.presenter->invalidate();
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    sdl.presenter->invalidate();
                // The size kept is the window's own, not the full screen's.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
                    !(SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
                    state.width = e.window.data1;
                    state.height = e.window.data2;
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    run.queueActivation(false);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                    run.queueActivation(true);
                break;
            default:
                break;
            }
        };
        auto present = [&] { sdl.presenter->present(run); };
        // One frame: wait for its time in the event wait (no spinning), take the events, tick, show.
        auto frame = [&](bool waitForTime) {
            while (true) {
                double elapsed = (SDL_GetPerformanceCounter() - last) / frequency;
                int waitMs = std::max(0, static_cast<int>((frameSeconds - elapsed) * 1000.0));
                SDL_Event e;
                bool got = SDL_WaitEventTimeout(&e, waitForTime ? waitMs : 0) != 0;
                while (got) {
                    handle(e);
                    got = SDL_PollEvent(&e) != 0;
                }
                double seconds = (SDL_GetPerformanceCounter() - last) / frequency;
                if (!waitForTime || seconds + 0.001 >= frameSeconds || !running) break;
            }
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
                    // Real mouse events in window pixels, through the same mapping as a player's.
                    int w = 1, h = 1;
                    SDL_GetWindowSize(sdl.window, &w, &h);
                    int px = static_cast<int>(x * w / rt::Stage::WIDTH);
                    int py = static_cast<int>(y * h / rt::Stage::HEIGHT);
                    SDL_Event e{};
                    if (kind == rt::Runtime::PointerKind::Move) {
                        e.type = SDL_MOUSEMOTION;
                        e.motion.x = px;
                        e.motion.y = py;
                    } else {
                        e.type = kind == rt::Runtime::PointerKind::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                        e.button.button = SDL_BUTTON_LEFT;
                        e.button.x = px;
                        e.button.y = py;
                    }
                    SDL_PushEvent(&e);
                };
                driver.key = [&](const std::string& name) {
                    SDL_Event e{};
                    e.type = SDL_KEYDOWN;
                    e.key.state = SDL_PRESSED;
                    if (name == "escape") e.key.keysym.sym = SDLK_ESCAPE;
                    else if (name == "f11") e.key.keysym.sym = SDLK_F11;
                    else if (name == "alt+enter") {
                        e.key.keysym.sym = SDLK_RETURN;
                        e.key.keysym.mod = KMOD_LALT;
                    } else throw DriverError("no key '" + name + "' (escape, f11, alt+enter)");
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
    if (!dataDir.empty() && !saveWindowState(dataDir, state))
        rt::Runtime::log("cannot keep the window's size in " + windowStatePath(dataDir));
    run.shutdown();
    run.setSoundBackend(nullptr);
    return exitCode;
}

} // namespace app
