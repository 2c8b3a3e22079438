#include "app/StagePresenter.hpp"

#include "runtime/AssetLibrary.hpp"
#include "runtime/DisplayList.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/SdlRenderer.hpp"
#include "runtime/Stage.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <filesystem>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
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
        // A still frame keeps the last list, and nothing is compared.
        const rt::DisplayObject* roots[] = {&run.stage(), run.overlay().get()};
        if (!tracker.wholeDue() && list.unchanged(roots, base, &renderer)) return false;
        list.build(run.stage(), base, &renderer);
        list.build(*run.overlay(), base, &renderer, true);
        tracker.update(list, rt::Rect{0, 0, double(w), double(h)});
        return !tracker.damage().empty();
    }
    void redraw(rt::SdlRenderer& renderer) {
        renderer.preparePictures(list, tracker.damage());
        for (const rt::Rect& r : tracker.damage()) {
            renderer.setClip(&r);
            renderer.clearRect(r, kBackground);
            list.draw(renderer, &r);
        }
        renderer.setClip(nullptr);
    }
};

// The pictures of the loaded libraries rasterised before they are first drawn, a few a frame in the
// time the frame leaves, so that a scene's first frame finds them ready instead of making them all at
// once. Each is made at the size its symbol draws it on the window (at the scales other symbols of
// its library place it at, too); the last library loaded goes first, as it is the next to be shown.
class PicturePrep {
public:
    // Prepares pictures until the frame, begun at `started` (a performance counter), has used the
    // budget.
    void step(const rt::Runtime& run, rt::SdlRenderer& renderer, int w, int h, std::uint64_t started) {
        if (w != w_ || h != h_) {
            queue_.clear();
            queued_.clear();
            libraries_.clear();
            seenStamp_ = 0;
            w_ = w;
            h_ = h;
        }
        // The libraries of the last look were all taken in then; most frames load none.
        if (const std::uint64_t stamp = run.libraries().symbolsStamp(); stamp != seenStamp_) {
            const auto& all = run.libraries().all();
            std::vector<std::string> added;
            for (const auto& lib : all)
                if (libraries_.insert(lib->name).second) added.push_back(lib->name);
            if (!added.empty()) find(all, added, double(w) / rt::Stage::WIDTH, double(h) / rt::Stage::HEIGHT);
            seenStamp_ = stamp;
        }
        const double frequency = double(SDL_GetPerformanceFrequency());
        while (!queue_.empty() && (SDL_GetPerformanceCounter() - started) / frequency < kBudgetSeconds) {
            const Picture& p = queue_.front();
            renderer.preparePicture(p.path, p.w, p.h);
            queue_.pop_front();
        }
    }

private:
    static constexpr double kBudgetSeconds = 0.008;
    struct Picture {
        std::string path;
        double w, h;
    };
    // Queues, in front, the pictures that the symbols of the libraries just loaded draw, at the
    // scales they place them at (kit symbols they place, too), that were not queued before. The kit
    // on its own queues nothing: only what a screen or a level uses of it is drawn.
    void find(const std::vector<std::shared_ptr<rt::AssetLibrary>>& libs, const std::vector<std::string>& added,
              double sx, double sy) {
        std::unordered_map<std::string, const rt::Symbol*> symbols;
        for (const auto& lib : libs)
            for (const auto& [name, symbol] : lib->symbols) symbols.emplace(name, symbol.get());
        std::unordered_map<const rt::Symbol*, std::vector<std::pair<double, double>>> scales;
        std::vector<std::pair<const rt::Symbol*, std::pair<double, double>>> work;
        auto reach = [&](const rt::Symbol* symbol, std::pair<double, double> scale) {
            auto& seen = scales[symbol];
            if (seen.size() >= kMaxScales || std::find(seen.begin(), seen.end(), scale) != seen.end()) return;
            seen.push_back(scale);
            work.push_back({symbol, scale});
        };
        for (const auto& lib : libs)
            if (lib->name != rt::Modules::KIT && std::find(added.begin(), added.end(), lib->name) != added.end())
                for (const auto& [name, symbol] : lib->symbols) reach(symbol.get(), {1.0, 1.0});
        std::vector<Picture> found;
        while (!work.empty()) {
            auto [symbol, scale] = work.back();
            work.pop_back();
            for (const rt::Placement& p : symbol->placements) {
                std::pair<double, double> placed{scale.first * std::abs(p.scaleX), scale.second * std::abs(p.scaleY)};
                if (p.kind == rt::Placement::Kind::Child) {
                    if (auto child = symbols.find(p.className); child != symbols.end()) reach(child->second, placed);
                    continue;
                }
                if (p.kind != rt::Placement::Kind::Shape || p.graphic.picture.empty()) continue;
                Picture picture{p.graphic.picture, std::abs(p.graphic.width) * placed.first * sx,
                                std::abs(p.graphic.height) * placed.second * sy};
                std::string key = std::to_string(int(std::ceil(picture.w))) + 'x' +
                                  std::to_string(int(std::ceil(picture.h))) + ' ' + picture.path;
                if (queued_.insert(std::move(key)).second) found.push_back(std::move(picture));
            }
        }
        queue_.insert(queue_.begin(), found.begin(), found.end());
    }
    static constexpr std::size_t kMaxScales = 6;
    int w_ = 0, h_ = 0;
    std::set<std::string> libraries_;
    std::uint64_t seenStamp_ = 0; // the libraries' stamp when they were last looked at (0: never)
    std::set<std::string> queued_;
    std::deque<Picture> queue_;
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
        const std::uint64_t started = SDL_GetPerformanceCounter();
        resize();
        if (!target_) return;
        show(run);
        prep_.step(run, *renderer_, w_, h_, started);
    }
    void invalidate() override { damage_.tracker.invalidate(); }

private:
    void show(rt::Runtime& run) {
        if (!damage_.update(run, *renderer_, w_, h_)) return;
        if (keeps_) {
            // The window still shows the last frame (or, resized, is drawn whole): what changed is
            // drawn straight over it.
            damage_.redraw(*renderer_);
        } else {
            SDL_SetRenderTarget(sdl_, target_);
            damage_.redraw(*renderer_);
            SDL_SetRenderTarget(sdl_, nullptr);
            SDL_RenderCopy(sdl_, target_, nullptr, nullptr);
        }
        SDL_RenderPresent(sdl_);
    }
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
    PicturePrep prep_;
};

class SoftwarePresenter : public StagePresenter {
public:
    explicit SoftwarePresenter(SDL_Window* window) : window_(window) {}
    ~SoftwarePresenter() override { close(); }
    bool ready() { return reopen(); }
    void present(rt::Runtime& run) override {
        const std::uint64_t started = SDL_GetPerformanceCounter();
        if (!reopen()) return;
        if (damage_.update(run, *renderer_, surface_->w, surface_->h)) {
            damage_.redraw(*renderer_);
            SDL_RenderFlush(sdl_);
            rects_.clear();
            for (const rt::Rect& r : damage_.tracker.damage())
                rects_.push_back({int(r.x), int(r.y), int(r.width), int(r.height)});
            SDL_UpdateWindowSurfaceRects(window_, rects_.data(), int(rects_.size()));
        }
        prep_.step(run, *renderer_, surface_->w, surface_->h, started);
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
    PicturePrep prep_;
};

} // namespace

bool StagePresenter::openGlDrawsOnTheCpu(const std::string& devices) {
    // Hardware OpenGL draws through a DRM render node or a vendor's own device; a display-only card
    // (a server's, a plain frame buffer) has no render node. With neither, Mesa's CPU rasteriser is
    // all there is.
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(fs::path(devices) / "nvidiactl", ec)) return false;
    for (fs::directory_iterator it(fs::path(devices) / "dri", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind("renderD", 0) == 0) return false;
    return true;
}

std::unique_ptr<StagePresenter> StagePresenter::open(SDL_Window* window) {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    bool software = driver && SDL_strcasecmp(driver, "software") == 0;
    const char* video = SDL_GetCurrentVideoDriver();
    const bool x11 = video && std::strcmp(video, "x11") == 0;
    // OpenGL drawn on the CPU compiles its programs at start-up and each variant on its first
    // draw, 100 ms and more each: the launch and every new kind of drawing would stall. The software
    // renderer into the window's own shared-memory pixels shows the first frame in a few ms, so it
    // is chosen there unless a renderer was asked for.
#ifdef __linux__
    if (!software && (!driver || !*driver) && x11 && openGlDrawsOnTheCpu("/dev")) software = true;
#endif
    if (!software) {
        if (SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)) {
            auto accelerated = std::make_unique<AcceleratedPresenter>(sdl);
            if (accelerated->ready()) return accelerated;
        }
    }
    // X11 shows the window's pixels from shared memory, the changed rectangles only; left to
    // itself SDL would show them through an OpenGL texture uploaded whole each frame.
    if (x11) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    auto fallback = std::make_unique<SoftwarePresenter>(window);
    if (fallback->ready()) return fallback;
    return nullptr;
}

} // namespace app
