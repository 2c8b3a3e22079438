#include "app/Window.hpp"

#include "runtime/Links.hpp"
#include "runtime/MixerSound.hpp"
#include "runtime/SdlRenderer.hpp"
#include "runtime/SilentSound.hpp"

#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <memory>

namespace app {

namespace {

struct SdlSession {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;
    ~SdlSession() {
        if (target) SDL_DestroyTexture(target);
        if (renderer) SDL_DestroyRenderer(renderer);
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

int runWindow(rt::Runtime& run) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "pemmy: no display can be opened (" << SDL_GetError()
                  << "); run the game with --headless and a script instead" << std::endl;
        return 2;
    }
    SdlSession sdl;
    sdl.window = SDL_CreateWindow("Pemmy", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, rt::Stage::WIDTH,
                                  rt::Stage::HEIGHT, SDL_WINDOW_RESIZABLE);
    if (sdl.window) {
        sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (sdl.renderer)
        sdl.target = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       rt::Stage::WIDTH, rt::Stage::HEIGHT);
    if (!sdl.target) {
        std::cerr << "pemmy: the window cannot be opened (" << SDL_GetError()
                  << "); run the game with --headless and a script instead" << std::endl;
        return 2;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    if (auto mixer = rt::MixerSoundBackend::open()) run.setSoundBackend(std::move(mixer));
    else run.setSoundBackend(std::make_unique<rt::SilentSoundBackend>());
    rt::Links::setUseBrowser(true);

    int exitCode = 0;
    {
        rt::SdlRenderer renderer(sdl.renderer);
        const double frameSeconds = 1.0 / run.frameRate();
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        std::uint64_t last = SDL_GetPerformanceCounter();
        bool running = true;
        while (running) {
            // Sleep in the event wait until the next frame is due, so an idle game costs little.
            double elapsed = (SDL_GetPerformanceCounter() - last) / frequency;
            int waitMs = std::max(0, static_cast<int>((frameSeconds - elapsed) * 1000.0));
            SDL_Event e;
            bool got = SDL_WaitEventTimeout(&e, waitMs) != 0;
            while (got) {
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
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                        run.queueActivation(false);
                    else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                             e.window.event == SDL_WINDOWEVENT_RESTORED)
                        run.queueActivation(true);
                    break;
                default:
                    break;
                }
                got = SDL_PollEvent(&e) != 0;
            }
            std::uint64_t now = SDL_GetPerformanceCounter();
            double seconds = (now - last) / frequency;
            if (seconds + 0.001 < frameSeconds) continue;
            last = now;
            // A long stall (a dragged window) must not fast-forward the game.
            run.tick(std::min(seconds, 0.25));
            if (run.application().exitRequested()) {
                exitCode = run.application().exitCode();
                running = false;
            }
            SDL_SetRenderTarget(sdl.renderer, sdl.target);
            renderer.clear(0xFFFFFF);
            rt::renderTree(renderer, run.stage(), rt::Matrix{});
            rt::renderTree(renderer, *run.overlay(), rt::Matrix{});
            SDL_SetRenderTarget(sdl.renderer, nullptr);
            SDL_RenderCopy(sdl.renderer, sdl.target, nullptr, nullptr); // exact fit
            SDL_RenderPresent(sdl.renderer);
        }
    }
    run.shutdown();
    run.setSoundBackend(nullptr);
    return exitCode;
}

} // namespace app
