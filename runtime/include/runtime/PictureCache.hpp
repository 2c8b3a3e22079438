#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace rt {

// Picture files as textures of one SDL renderer. A vector picture (SVG) is rasterised at the whole
// pixels it is drawn at, so that it is copied texel for pixel, sharp, and a part of it redrawn
// matches the whole; other images are decoded once at their own size. Least recently used textures go
// first once the cache holds more pixels than its budget. A file is read once and its bytes kept; one
// that cannot be read or decoded (missing, empty, a folder, too large) is remembered as broken, so it
// is reported once.
class PictureCache {
public:
    explicit PictureCache(SDL_Renderer* target, std::size_t pixelBudget = 24u << 20);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture for a box of about width x height target pixels, or null when the file is
    // missing or broken (error says why, the first time only; later calls leave it empty).
    SDL_Texture* texture(const std::string& path, double width, double height, std::string& error);
    // Makes the texture texture() would return for that size ahead of its first drawing, while the
    // cache holds less than half its budget. A file that fails is not remembered, so that its
    // drawing still reports it. True when a texture was made.
    bool prepare(const std::string& path, double width, double height);
    // Makes, side by side, the textures of every request not made yet (a frame about to draw many
    // new pictures). Failures are not remembered, as with prepare.
    struct Request {
        std::string path;
        double width = 0, height = 0;
    };
    void prepareAll(const std::vector<Request>& requests);
    // Starts a thread running the work; throws std::system_error when none can be had (a low
    // process limit). prepareAll then decodes the rest on the calling thread.
    using ThreadStarter = std::function<std::thread(std::function<void()>)>;
    void setThreadStarter(ThreadStarter start) { startThread_ = std::move(start); }
    void clear();
    std::size_t pixels() const { return pixels_; }
    std::size_t entries() const { return order_.size(); }

    // The largest picture files read: many times the largest of the kit, far below what would stall.
    static constexpr std::size_t MaxVectorBytes = 128u << 10;
    static constexpr std::size_t MaxImageBytes = 8u << 20;
    // The most pixels a raster picture may declare: far more than any drawn for the game, which
    // shows it at most at the window's size.
    static constexpr std::uint64_t MaxImagePixels = std::uint64_t(4096) * 4096;
    // Decodes the file at that size into a new surface (the caller frees it), or null with the reason.
    static SDL_Surface* decode(const std::string& path, int width, int height, std::string& error);
    // The pixel size (a side) a picture drawn at this size is rasterised at.
    static int bucket(double pixels);
    // True for a vector picture (SVG), which is rasterised at its drawn size.
    static bool isVector(const std::string& path);

private:
    struct Entry {
        std::string key;
        SDL_Texture* texture = nullptr;
        std::size_t pixels = 0;
    };
    void evictTo(std::size_t budget);
    static std::string keyOf(const std::string& path, double width, double height);
    SDL_Texture* make(const std::string& path, double width, double height, bool remember, std::string& error);
    // The vector file's bytes, read once; null when it cannot be read.
    const std::string* fileBytes(const std::string& path, bool remember, std::string& error);
    // Turns a decoded surface (freed here) into a kept texture.
    SDL_Texture* keep(const std::string& key, const std::string& path, SDL_Surface* s, bool remember,
                      std::string& error);
    static constexpr std::size_t kMaxThreads = 8;
    static bool readFile(const std::string& path, std::string& bytes, std::string& error);
    static SDL_Surface* decodeBytes(const std::string& path, const std::string& bytes, int width, int height,
                                    std::string& error);

    SDL_Renderer* target_;
    std::size_t budget_;
    std::size_t pixels_ = 0;
    std::list<Entry> order_; // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> byKey_;
    std::map<std::string, bool> broken_;
    std::unordered_map<std::string, std::string> files_; // each picture file's bytes, read once
    ThreadStarter startThread_ = [](std::function<void()> work) { return std::thread(std::move(work)); };
};

} // namespace rt
