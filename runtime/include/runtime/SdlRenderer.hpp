#pragma once
#include "runtime/PictureCache.hpp"
#include "runtime/Renderer.hpp"

#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Color;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace rt {

class DisplayList;

// Draws through an SDL renderer. All coordinates it is given are target pixels. It keeps
// textures of that renderer, so it must be destroyed before the SDL renderer is.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* target);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void clear(std::uint32_t rgb) override;
    void drawGraphic(const Graphic& g, const Matrix& m, double alpha, const std::string& caption) override;
    void drawText(const std::string& text, double w, double h, double size, std::uint32_t rgb, int align,
                  const Matrix& m, double alpha) override;
    void drawBitmap(const BitmapData& data, const Matrix& m, double alpha) override;
    void drawGlow(const Rect& globalBox, const GlowFilter& glow, double alpha) override;
    void drawDarken(const Rect& globalBox, double amount) override;
    Rect textExtent(const std::string& text, const Rect& box, double size, std::uint32_t rgb, int align,
                    bool centreVertically, const Matrix& m) override;

    // Limits drawing to a rectangle of whole target pixels (null: the whole target).
    void setClip(const Rect* clip);
    // Fills a rectangle of whole target pixels with the colour, replacing what was there.
    void clearRect(const Rect& area, std::uint32_t rgb);

    // Triangles suit a GPU; row spans are what the software renderer fills fast (its default).
    enum class FillMethod { Triangles, Spans };
    void setFillMethod(FillMethod m) { method_ = m; }
    FillMethod fillMethod() const { return method_; }
    SDL_Renderer* target() const { return target_; }
    // Drops every rasterised picture (they are made again when next drawn).
    void clearPictures() { pictures_.clear(); }
    // Rasterises a picture for a box of that many target pixels before it is first drawn (see
    // PictureCache::prepare).
    bool preparePicture(const std::string& path, double width, double height) {
        return pictures_.prepare(path, width, height);
    }
    // Makes, side by side, the pictures the list draws in these areas that are not made yet, so
    // that a frame showing many new pictures does not make them one after another.
    void preparePictures(const DisplayList& list, const std::vector<Rect>& areas);

private:
    struct TextTexture { SDL_Texture* texture = nullptr; int w = 0, h = 0; };
    struct BitmapTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        unsigned version = 0;
        std::uint64_t hash = 0, lastFrame = 0;
    };
    void setDrawColour(SDL_Color c);
    void fillPolygon(const std::vector<Point>& pts, std::uint32_t rgb, double alpha);
    void fillSpans(const std::vector<Point>& pts);
    void fillRect(const Rect& r, SDL_Color fill, SDL_Color line);
    void outlinePolygon(const std::vector<Point>& pts, std::uint32_t rgb, double alpha);
    void drawTexturedQuad(SDL_Texture* t, const Matrix& m, double w, double h, double alpha);
    void drawShape(const Graphic& g, const Matrix& m, double alpha);
    bool drawPicture(const Graphic& g, const Matrix& m, double alpha);
    const TextTexture* textTexture(const std::string& text, int px, std::uint32_t rgb, int align, int wrap);
    void layoutText(const std::string& text, const Rect& box, double size, std::uint32_t rgb, int align,
                    bool centreVertically, const Matrix& m, double alpha);
    struct PlacedText {
        SDL_Texture* texture;
        Matrix placed;
        double w, h;
    };
    std::optional<PlacedText> placeText(const std::string& text, const Rect& box, double size, std::uint32_t rgb,
                                        int align, bool centreVertically, const Matrix& m);

    SDL_Renderer* target_;
    FillMethod method_ = FillMethod::Triangles;
    std::uint64_t frame_ = 0;
    // Text textures, least recently used at the back.
    std::list<std::pair<std::string, TextTexture>> textOrder_;
    std::unordered_map<std::string, std::list<std::pair<std::string, TextTexture>>::iterator> text_;
    PictureCache pictures_;
    std::map<const BitmapData*, BitmapTexture> bitmaps_;
};

// An off-screen target drawn by SDL's software renderer; needs no window or video init.
class SoftwareCanvas {
public:
    // Owns an ARGB surface of this size.
    SoftwareCanvas(int width, int height);
    // Draws straight into the caller's 0xAARRGGBB pixels (row length = width).
    SoftwareCanvas(std::uint32_t* pixels, int width, int height);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    bool valid() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    SdlRenderer& renderer() { return *renderer_; }
    SDL_Surface* surface() const { return surface_; }
    // Draws the object and its descendants; base maps its parent space to the canvas.
    void draw(const DisplayObject& object, const Matrix& base = {});
    // Finishes the drawing asked of the renderer, so that the pixels hold it.
    void flush();

private:
    void open();
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::string error_;
};

// Writes an 800x480 PNG of the object's tree on white; false with the reason on failure.
bool saveScreenshot(const DisplayObject& root, const std::string& pngPath, std::string& error);
// Draws the source, placed by the identity base transform, over the bitmap's pixels.
void drawIntoBitmap(BitmapData& data, const DisplayObject& source);

} // namespace rt
