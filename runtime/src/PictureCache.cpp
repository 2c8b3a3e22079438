#include "runtime/PictureCache.hpp"
#include "runtime/AddressCheck.hpp"
#include "runtime/FileRead.hpp"
#include "runtime/RasterHeader.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <system_error>
#include <thread>

#if PEMMY_ADDRESS_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace rt {

namespace {

constexpr int kMaxSide = 4096;


void imageReady() {
    static const bool once = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)once;
}

// A decoder allocates what a raster file's header declares, so the header is read first.
std::optional<RasterHeader> rasterWithinCap(const std::string& path, const std::string& bytes, std::string& error) {
    auto header = RasterHeader::read(bytes);
    if (!header) {
        error = path + ": not a PNG, JPEG or BMP picture";
        return std::nullopt;
    }
    if (header->pixels() == 0 || header->pixels() > PictureCache::MaxImagePixels) {
        error = path + ": declares " + std::to_string(header->width) + "x" + std::to_string(header->height) +
                " pixels (at most " + std::to_string(PictureCache::MaxImagePixels) + " a picture)";
        return std::nullopt;
    }
    return header;
}

// Only the decoder of the format read: SVG text in a raster file would be drawn at any size it asks.
SDL_Surface* loadRaster(RasterHeader::Format format, SDL_RWops* rw) {
    switch (format) {
    case RasterHeader::Format::Png: return IMG_LoadPNG_RW(rw);
    case RasterHeader::Format::Jpeg: return IMG_LoadJPG_RW(rw);
    case RasterHeader::Format::Bmp: return IMG_LoadBMP_RW(rw);
    }
    return nullptr;
}

// SDL_image 2.6 drops, without freeing it, what it parsed of an SVG it finds no size in (16
// bytes a file; the game decodes a file once). The leak check passes over what this one call
// allocates, so that it still finds every other leak.
SDL_Surface* loadVector(SDL_RWops* rw, int width, int height) {
#if PEMMY_ADDRESS_CHECK
    __lsan::ScopedDisabler libraryLeak;
#endif
    return IMG_LoadSizedSVG_RW(rw, width, height);
}

} // namespace

PictureCache::PictureCache(SDL_Renderer* target, std::size_t pixelBudget) : target_(target), budget_(pixelBudget) {}

PictureCache::~PictureCache() { clear(); }

void PictureCache::clear() {
    for (auto& e : order_) SDL_DestroyTexture(e.texture);
    order_.clear();
    byKey_.clear();
    pixels_ = 0;
}

bool PictureCache::isVector(const std::string& path) {
    auto dot = path.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == "svg";
}

int PictureCache::bucket(double pixels) {
    // The whole pixels the picture covers: copied at its own size, it needs no scaling on the target
    // (and a part of it redrawn matches the whole).
    return std::clamp(static_cast<int>(std::ceil(pixels)), 1, kMaxSide);
}

std::string PictureCache::keyOf(const std::string& path, double width, double height) {
    // A vector picture is kept for each size it is drawn at, another image once.
    const bool vector = isVector(path);
    return std::to_string(vector ? bucket(width) : 0) + 'x' + std::to_string(vector ? bucket(height) : 0) + ' ' + path;
}

bool PictureCache::readFile(const std::string& path, std::string& bytes, std::string& error) {
    // A picture larger than any drawn for the game is refused before it is parsed: a huge or
    // pathological one would stall the game for as long as it takes.
    if (!readSmallFile(path, isVector(path) ? MaxVectorBytes : MaxImageBytes, bytes, error)) return false;
    if (bytes.empty()) {
        error = path + ": empty";
        return false;
    }
    return true;
}

SDL_Surface* PictureCache::decode(const std::string& path, int width, int height, std::string& error) {
    std::string bytes;
    if (!readFile(path, bytes, error)) return nullptr;
    return decodeBytes(path, bytes, width, height, error);
}

SDL_Surface* PictureCache::decodeBytes(const std::string& path, const std::string& bytes, int width, int height,
                                       std::string& error) {
    imageReady();
    const bool vector = isVector(path);
    // The SVG reader accepts almost any text; a picture with nothing drawn in it counts as broken.
    if (vector && bytes.find("<svg") == std::string::npos) {
        error = path + " is not an SVG picture";
        return nullptr;
    }
    std::optional<RasterHeader> header;
    if (!vector && !(header = rasterWithinCap(path, bytes, error))) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = "cannot read " + path + " (" + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_Surface* s = vector ? loadVector(rw, width, height) : loadRaster(header->format, rw);
    SDL_RWclose(rw);
    if (!s || s->w <= 0 || s->h <= 0) {
        if (s) SDL_FreeSurface(s);
        error = "cannot decode " + path + " (" + IMG_GetError() + ")";
        return nullptr;
    }
    return s;
}

SDL_Texture* PictureCache::texture(const std::string& path, double width, double height, std::string& error) {
    return make(path, width, height, true, error);
}

bool PictureCache::prepare(const std::string& path, double width, double height) {
    if (broken_.count(path)) return false;
    double size = isVector(path) ? double(bucket(width)) * bucket(height) : 0;
    if ((double(pixels_) + size) * 2 > double(budget_)) return false;
    if (byKey_.count(keyOf(path, width, height))) return false;
    std::string error;
    return make(path, width, height, false, error) != nullptr;
}

void PictureCache::prepareAll(const std::vector<Request>& requests) {
    struct Job {
        std::string key;
        const Request* request;
        const std::string* bytes;
        SDL_Surface* surface = nullptr;
    };
    std::vector<Job> jobs;
    for (const Request& r : requests) {
        if (broken_.count(r.path) || !(r.width > 0 && r.height > 0)) continue;
        std::string key = keyOf(r.path, r.width, r.height);
        if (byKey_.count(key) || std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.key == key; }))
            continue;
        std::string error;
        const std::string* bytes = nullptr;
        if (isVector(r.path) && !(bytes = fileBytes(r.path, false, error))) continue;
        jobs.push_back({std::move(key), &r, bytes});
    }
    if (jobs.empty()) return;
    imageReady();
    // Decoding is the slow part and needs nothing shared: the pictures are decoded side by side.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < jobs.size();) {
            std::string error;
            const Request& r = *jobs[i].request;
            jobs[i].surface = jobs[i].bytes ? decodeBytes(r.path, *jobs[i].bytes, bucket(r.width), bucket(r.height), error)
                                            : decode(r.path, 0, 0, error);
        }
    };
    std::vector<std::thread> helpers;
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    for (std::size_t i = 1; i < std::min({jobs.size(), cores, kMaxThreads}); ++i) {
        try {
            helpers.push_back(startThread_(work));
        } catch (const std::system_error&) {
            break; // no thread to be had: what is left is decoded here
        }
    }
    work();
    for (auto& t : helpers) t.join();
    for (Job& j : jobs) {
        std::string error;
        if (j.surface) keep(j.key, j.request->path, j.surface, false, error);
    }
}

const std::string* PictureCache::fileBytes(const std::string& path, bool remember, std::string& error) {
    auto file = files_.find(path);
    if (file == files_.end()) {
        std::string bytes;
        if (!readFile(path, bytes, error)) {
            if (remember) broken_[path] = true;
            return nullptr;
        }
        file = files_.emplace(path, std::move(bytes)).first;
    }
    return &file->second;
}

SDL_Texture* PictureCache::make(const std::string& path, double width, double height, bool remember,
                                std::string& error) {
    if (broken_.count(path)) return nullptr;
    std::string key = keyOf(path, width, height);
    if (auto it = byKey_.find(key); it != byKey_.end()) {
        order_.splice(order_.begin(), order_, it->second);
        return it->second->texture;
    }
    // A vector file is read once; each size it is drawn at is rasterised from the bytes kept. Other
    // images are decoded once, at their own size.
    SDL_Surface* s = nullptr;
    if (isVector(path)) {
        const std::string* bytes = fileBytes(path, remember, error);
        if (!bytes) return nullptr;
        s = decodeBytes(path, *bytes, bucket(width), bucket(height), error);
    } else {
        s = decode(path, 0, 0, error);
    }
    return keep(key, path, s, remember, error);
}

SDL_Texture* PictureCache::keep(const std::string& key, const std::string& path, SDL_Surface* s, bool remember,
                                std::string& error) {
    SDL_Texture* t = s ? SDL_CreateTextureFromSurface(target_, s) : nullptr;
    if (s && !t) error = "cannot make a texture of " + path + " (" + SDL_GetError() + ")";
    std::size_t px = s ? static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) : 0;
    if (s) SDL_FreeSurface(s);
    if (!t) {
        if (remember) broken_[path] = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    evictTo(budget_ > px ? budget_ - px : 0);
    order_.push_front(Entry{key, t, px});
    byKey_[key] = order_.begin();
    pixels_ += px;
    return t;
}

void PictureCache::evictTo(std::size_t budget) {
    while (pixels_ > budget && !order_.empty()) {
        Entry& e = order_.back();
        SDL_DestroyTexture(e.texture);
        pixels_ -= e.pixels;
        byKey_.erase(e.key);
        order_.pop_back();
    }
}

} // namespace rt
