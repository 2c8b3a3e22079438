#include "app/StagePresenter.hpp"

#include "runtime/DisplayList.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/SdlRenderer.hpp"
#include "runtime/Stage.hpp"

#include <SDL.h>

#include <vector>

namespace app {

namespace {

constexpr std::uint32_t kBackground = 0xFFFFFF;

// The stage and the overlay listed and compared with the last frame.
struct Damage {
    rt::DisplayList list;
    rt::DamageTracker tracker;
    // Lists what the frame draws at the target's size; true when something changed.
    bool update(rt::Runtime& run, rt::SdlRenderer& renderer, int w, int h) {
        rt::Matrix base{double(w) / rt::Stage::WIDTH, 0, 0, double(h) / rt::Stage::HEIGHT, 0, 0};
        list.build(run.stage(), base, &renderer);
        list.build(*run.overlay(), base, &renderer, true);
        tracker.update(list, rt::Rect{0, 0, double(w), double(h)});
        return !tracker.damage().empty();
    }
    void redraw(rt::SdlRenderer& renderer) {
        for (const rt::Rect& r : tracker.damage()) {
            renderer.setClip(&r);
            renderer.clearRect(r, kBackground);
            list.draw(renderer, &r);
        }
        renderer.setClip(nullptr);
    }
};

class AcceleratedPresenter : public StagePresenter {
public:
    explicit AcceleratedPresenter(SDL_Renderer* sdl) : sdl_(sdl) {
        renderer_ = std::make_unique<rt::SdlRenderer>(sdl_);
    }
    ~AcceleratedPresenter() override {
        renderer_.reset();
        if (target_) SDL_DestroyTexture(target_);
        SDL_DestroyRenderer(sdl_);
    }
    bool ready() {
        resize();
        keeps_ = target_ && keepsWhatItShows();
        return target_ != nullptr;
    }
    void present(rt::Runtime& run) override {
        bool resized = resize();
        if (!target_) return;
        if (!damage_.update(run, *renderer_, w_, h_)) return;
        SDL_SetRenderTarget(sdl_, target_);
        damage_.redraw(*renderer_);
        SDL_SetRenderTarget(sdl_, nullptr);
        if (keeps_ && !resized) {
            // The window still shows the last frame: only what changed is copied to it.
            for (const rt::Rect& r : damage_.tracker.damage()) {
                SDL_Rect px{int(r.x), int(r.y), int(r.width), int(r.height)};
                SDL_RenderCopy(sdl_, target_, &px, &px);
            }
        } else {
            SDL_RenderCopy(sdl_, target_, nullptr, nullptr);
        }
        SDL_RenderPresent(sdl_);
    }
    void invalidate() override { damage_.tracker.invalidate(); }

private:
    // Whether what the window shows is still there to draw over after a frame is shown, as with
    // software drivers (many GPU drivers swap buffers whose contents are then lost). Two frames of
    // near-white, each read back after it was shown, tell.
    bool keepsWhatItShows() {
        SDL_SetRenderTarget(sdl_, nullptr);
        for (std::uint32_t rgb : {0xFEFEFDu, 0xFDFEFEu}) {
            SDL_SetRenderDrawColor(sdl_, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255);
            SDL_RenderClear(sdl_);
            SDL_RenderPresent(sdl_);
            std::uint32_t shown = 0;
            SDL_Rect corner{0, 0, 1, 1};
            if (SDL_RenderReadPixels(sdl_, &corner, SDL_PIXELFORMAT_ARGB8888, &shown, 4) != 0) return false;
            if ((shown & 0xFFFFFF) != rgb) return false;
        }
        return true;
    }
    // The kept texture follows the window's pixel size, so that pictures and text stay sharp.
    // True when it was made anew.
    bool resize() {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
        if (target_ && w == w_ && h == h_) return false;
        if (target_) SDL_DestroyTexture(target_);
        target_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        w_ = w;
        h_ = h;
        damage_.tracker.invalidate();
        return true;
    }
    SDL_Renderer* sdl_;
    SDL_Texture* target_ = nullptr;
    bool keeps_ = false;
    int w_ = 0, h_ = 0;
    std::unique_ptr<rt::SdlRenderer> renderer_;
    Damage damage_;
};

class SoftwarePresenter : public StagePresenter {
public:
    explicit SoftwarePresenter(SDL_Window* window) : window_(window) {}
    ~SoftwarePresenter() override { close(); }
    bool ready() { return reopen(); }
    void present(rt::Runtime& run) override {
        if (!reopen()) return;
        if (!damage_.update(run, *renderer_, surface_->w, surface_->h)) return;
        damage_.redraw(*renderer_);
        SDL_RenderFlush(sdl_);
        rects_.clear();
        for (const rt::Rect& r : damage_.tracker.damage())
            rects_.push_back({int(r.x), int(r.y), int(r.width), int(r.height)});
        SDL_UpdateWindowSurfaceRects(window_, rects_.data(), int(rects_.size()));
    }
    void invalidate() override { damage_.tracker.invalidate(); }

private:
    // The window's surface changes with its size; the renderer drawing into it goes with it.
    bool reopen() {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) return false;
        // A resized window's new surface may come at the old one's address.
        if (surface == surface_ && renderer_ && surface->w == w_ && surface->h == h_ && surface->pixels == pixels_)
            return true;
        close();
        surface_ = surface;
        w_ = surface->w;
        h_ = surface->h;
        pixels_ = surface->pixels;
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        if (!sdl_) return false;
        renderer_ = std::make_unique<rt::SdlRenderer>(sdl_);
        damage_.tracker.invalidate();
        return true;
    }
    void close() {
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        sdl_ = nullptr;
        surface_ = nullptr;
    }
    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;
    int w_ = 0, h_ = 0;
    void* pixels_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<rt::SdlRenderer> renderer_;
    std::vector<SDL_Rect> rects_;
    Damage damage_;
};

} // namespace

std::unique_ptr<StagePresenter> StagePresenter::open(SDL_Window* window) {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    bool software = driver && SDL_strcasecmp(driver, "software") == 0;
    if (!software) {
        if (SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)) {
            auto accelerated = std::make_unique<AcceleratedPresenter>(sdl);
            if (accelerated->ready()) return accelerated;
        }
    }
    auto fallback = std::make_unique<SoftwarePresenter>(window);
    if (fallback->ready()) return fallback;
    return nullptr;
}

} // namespace app
