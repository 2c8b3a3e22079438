#include "app/Window.hpp"

#include "app/Driver.hpp"
#include "app/StagePresenter.hpp"

#include "runtime/Links.hpp"
#include "runtime/MixerSound.hpp"
#include "runtime/SilentSound.hpp"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>

namespace app {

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

} // namespace

int runWindow(rt::Runtime& run, const std::string& script, double quitAfterSeconds) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "pemmy: no display can be opened (" << SDL_GetError()
                  << "); run the game with --headless and a script instead" << std::endl;
        return 2;
    }
    SdlSession sdl;
    sdl.window = SDL_CreateWindow("Pemmy", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, rt::Stage::WIDTH,
                                  rt::Stage::HEIGHT, SDL_WINDOW_RESIZABLE);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (sdl.window) sdl.presenter = StagePresenter::open(sdl.window);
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
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    run.queueKey(rt::KeyboardEvent::BACK);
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
                exitCode = driver.runScript(in);
            }
        }
    }
    run.shutdown();
    run.setSoundBackend(nullptr);
    return exitCode;
}

} // namespace app
