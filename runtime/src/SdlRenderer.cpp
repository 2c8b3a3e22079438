#include "runtime/SdlRenderer.hpp"
#include "runtime/DisplayList.hpp"

#include "runtime/MovieClip.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Stage.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <set>

namespace rt {

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr std::size_t kTextCacheLimit = 512;
// A bitmap's texture is dropped after this many frames without being drawn.
constexpr std::uint64_t kBitmapIdleFrames = 120;
constexpr int kMaxFontPixels = 256;

void logOnce(const std::string& line) {
    static std::set<std::string> logged;
    if (logged.insert(line).second) Runtime::log(line);
}

SDL_Color colour(std::uint32_t rgb, double alpha) {
    double a = std::clamp(alpha, 0.0, 1.0);
    return SDL_Color{static_cast<Uint8>((rgb >> 16) & 0xFF), static_cast<Uint8>((rgb >> 8) & 0xFF),
                     static_cast<Uint8>(rgb & 0xFF), static_cast<Uint8>(std::lround(a * 255))};
}

void imgReady() {
    static const bool once = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)once;
}

// One font per pixel size, opened on first use and closed at exit.
class Fonts {
public:
    ~Fonts() {
        for (auto& [px, f] : fonts_)
            if (f) TTF_CloseFont(f);
        if (initialised_) TTF_Quit();
    }
    TTF_Font* get(int px) {
        if (!ready()) return nullptr;
        auto it = fonts_.find(px);
        if (it != fonts_.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(kFontPath, px);
        if (!f) logOnce(std::string("cannot open font ") + kFontPath + ": " + TTF_GetError());
        fonts_[px] = f;
        return f;
    }

private:
    bool ready() {
        if (!tried_) {
            tried_ = true;
            initialised_ = TTF_Init() == 0;
            if (!initialised_) Runtime::log(std::string("text disabled: ") + TTF_GetError());
        }
        return initialised_;
    }
    bool tried_ = false;
    bool initialised_ = false;
    std::map<int, TTF_Font*> fonts_;
};

TTF_Font* font(int px) {
    static Fonts fonts;
    return fonts.get(px);
}

bool axisAligned(const Matrix& m) { return m.b == 0 && m.c == 0; }

Matrix translate(double x, double y) { return Matrix{1, 0, 0, 1, x, y}; }

// The outline of a rounded rectangle, clockwise, with `steps` segments per corner; radius 0 gives
// the plain rectangle with the same number of points (so two outlines can be stitched).
// cos and sin of 2*pi*i/n, kept per n: outlines are rebuilt every frame.
const std::vector<Point>& unitCircle(int n) {
    static std::map<int, std::vector<Point>> tables;
    auto& t = tables[n];
    if (t.empty())
        for (int i = 0; i < n; ++i)
            t.push_back({std::cos(2 * std::numbers::pi * i / n), std::sin(2 * std::numbers::pi * i / n)});
    return t;
}

void roundRectOutline(const Rect& r, double radius, int steps, std::vector<Point>& out) {
    out.clear();
    steps = std::max(steps, 1);
    radius = std::clamp(radius, 0.0, std::max(0.0, std::min(r.width, r.height) / 2));
    const Point centres[4] = {{r.right() - radius, r.y + radius}, {r.right() - radius, r.bottom() - radius},
                              {r.x + radius, r.bottom() - radius}, {r.x + radius, r.y + radius}};
    // Corner k starts at angle k*pi/2 - pi/2, i.e. a quarter turn before step k*steps of the circle.
    const std::vector<Point>& unit = unitCircle(4 * steps);
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= steps; ++i) {
            const Point& u = unit[static_cast<std::size_t>((corner * steps + i) % (4 * steps))];
            out.push_back({centres[corner].x + radius * u.y, centres[corner].y - radius * u.x});
        }
    }
}

// The horizontal extent of a rounded rectangle on the row through y; false when the row misses it.
bool roundRectSpan(const Rect& r, double radius, double y, double& left, double& right) {
    if (y < r.y || y > r.bottom()) return false;
    radius = std::clamp(radius, 0.0, std::max(0.0, std::min(r.width, r.height) / 2));
    double dy = std::max({0.0, r.y + radius - y, y - (r.bottom() - radius)});
    double inset = radius - std::sqrt(std::max(0.0, radius * radius - dy * dy));
    left = r.x + inset;
    right = r.right() - inset;
    return true;
}

void ellipseOutline(const Rect& r, int segments, std::vector<Point>& out) {
    out.clear();
    double cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    for (const Point& u : unitCircle(segments)) out.push_back({cx + r.width / 2 * u.x, cy + r.height / 2 * u.y});
}

// Fast content fingerprint: a freed bitmap's address may be reused by a new one at the same version.
// Four independent lanes keep the multiplier busy on large bitmaps.
std::uint64_t pixelHash(const std::vector<std::uint32_t>& px) {
    std::uint64_t lane[4] = {0x9E3779B97F4A7C15ull ^ px.size(), 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                             0x27D4EB2F165667C5ull};
    std::size_t blocks = px.size() / 8;
    const std::uint32_t* p = px.data();
    for (std::size_t i = 0; i < blocks; ++i, p += 8) {
        for (int k = 0; k < 4; ++k) {
            std::uint64_t w;
            std::memcpy(&w, p + 2 * k, sizeof w);
            lane[k] = (lane[k] ^ w) * 0x100000001B3ull;
            lane[k] ^= lane[k] >> 29;
        }
    }
    std::uint64_t h = lane[0] ^ (lane[1] * 3) ^ (lane[2] * 5) ^ (lane[3] * 7);
    for (std::size_t i = blocks * 8; i < px.size(); ++i) h = (h ^ px[i]) * 0x100000001B3ull;
    return h;
}

// The transform with any mirroring taken out, so that text reads the right way round. The flip is
// about the box centre and keeps the text's "down" pointing down when possible.
Matrix unmirrored(const Matrix& m, const Rect& box) {
    if (m.a * m.d - m.b * m.c >= 0) return m;
    double cx = box.x + box.width / 2, cy = box.y + box.height / 2;
    Matrix flip = m.d >= 0 ? Matrix{-1, 0, 0, 1, 2 * cx, 0} : Matrix{1, 0, 0, -1, 0, 2 * cy};
    return m * flip;
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* target) : target_(target), pictures_(target) {
    // SDL's software triangles cost tens of ns a pixel; row spans are filled at memory speed.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(target_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) method_ = FillMethod::Spans;
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::setDrawColour(SDL_Color c) {
    // Opaque colours skip per-pixel blending, which the software renderer does slowly.
    SDL_SetRenderDrawBlendMode(target_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(target_, c.r, c.g, c.b, c.a);
}

SdlRenderer::~SdlRenderer() {
    for (auto& entry : textOrder_) SDL_DestroyTexture(entry.second.texture);
    pictures_.clear();
    for (auto& [key, b] : bitmaps_) SDL_DestroyTexture(b.texture);
}

void SdlRenderer::clear(std::uint32_t rgb) {
    ++frame_;
    for (auto it = bitmaps_.begin(); it != bitmaps_.end();) {
        if (it->second.lastFrame + kBitmapIdleFrames < frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = bitmaps_.erase(it);
        } else {
            ++it;
        }
    }
    setDrawColour(colour(rgb, 1));
    SDL_RenderClear(target_);
}

void SdlRenderer::fillPolygon(const std::vector<Point>& pts, std::uint32_t rgb, double alpha) {
    SDL_Color c = colour(rgb, alpha);
    if (pts.size() < 3 || c.a == 0) return;
    for (const Point& p : pts)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    setDrawColour(c);
    if (method_ == FillMethod::Spans) {
        fillSpans(pts);
        return;
    }
    static thread_local std::vector<SDL_Vertex> verts;
    static thread_local std::vector<int> indices;
    verts.clear();
    indices.clear();
    for (const Point& p : pts)
        verts.push_back(SDL_Vertex{SDL_FPoint{static_cast<float>(p.x), static_cast<float>(p.y)}, c, SDL_FPoint{0, 0}});
    // All placeholder shapes are convex: a fan covers them.
    for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    SDL_RenderGeometry(target_, nullptr, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlRenderer::fillSpans(const std::vector<Point>& pts) {
    // Rows whose pixel centres fall inside the (convex) polygon, clipped to the target.
    SDL_Rect view{};
    SDL_RenderGetViewport(target_, &view);
    double top = pts[0].y, bottom = pts[0].y;
    for (const Point& p : pts) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    double limit = view.h + 1.0;
    int y0 = static_cast<int>(std::ceil(std::clamp(top, -1.0, limit) - 0.5));
    int y1 = static_cast<int>(std::ceil(std::clamp(bottom, -1.0, limit) - 0.5));
    if (y1 <= y0) return;
    static thread_local std::vector<double> left, right;
    static thread_local std::vector<SDL_Rect> rows;
    left.assign(static_cast<std::size_t>(y1 - y0), std::numeric_limits<double>::infinity());
    right.assign(left.size(), -std::numeric_limits<double>::infinity());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Point p = pts[i], q = pts[(i + 1) % pts.size()];
        if (p.y == q.y) continue;
        if (p.y > q.y) std::swap(p, q);
        // Clamped before the conversion: an edge far off the target (or not a number) has no int.
        int from = std::max(y0, static_cast<int>(std::ceil(std::clamp(p.y, -1.0, limit) - 0.5)));
        int to = std::min(y1, static_cast<int>(std::ceil(std::clamp(q.y, -1.0, limit) - 0.5)));
        if (!(from < to)) continue;
        double slope = (q.x - p.x) / (q.y - p.y);
        for (int y = from; y < to; ++y) {
            double x = p.x + (y + 0.5 - p.y) * slope;
            auto k = static_cast<std::size_t>(y - y0);
            left[k] = std::min(left[k], x);
            right[k] = std::max(right[k], x);
        }
    }
    double widthLimit = view.w + 1.0;
    rows.clear();
    for (std::size_t k = 0; k < left.size(); ++k) {
        if (!(left[k] < right[k])) continue;
        int l = static_cast<int>(std::ceil(std::clamp(left[k], -1.0, widthLimit) - 0.5));
        int r = static_cast<int>(std::ceil(std::clamp(right[k], -1.0, widthLimit) - 0.5));
        if (r <= l) continue;
        // Rows with the same extent as the one above grow it: the renderer pays per rectangle.
        if (!rows.empty() && rows.back().x == l && rows.back().w == r - l &&
            rows.back().y + rows.back().h == y0 + static_cast<int>(k))
            ++rows.back().h;
        else
            rows.push_back({l, y0 + static_cast<int>(k), r - l, 1});
    }
    if (!rows.empty()) SDL_RenderFillRects(target_, rows.data(), static_cast<int>(rows.size()));
}

void SdlRenderer::outlinePolygon(const std::vector<Point>& pts, std::uint32_t rgb, double alpha) {
    if (pts.size() < 2) return;
    SDL_Color c = colour(rgb, alpha);
    if (c.a == 0) return;
    setDrawColour(c);
    if (method_ == FillMethod::Spans) {
        // Our own pixels, each clipped on its own: the software renderer's line clipping moves a
        // cut line's pixels, and a redraw of part of the picture must match a whole one.
        static thread_local std::vector<SDL_Point> dots;
        dots.clear();
        for (std::size_t i = 0; i < pts.size(); ++i) {
            Point p = pts[i], q = pts[(i + 1) % pts.size()];
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(q.x) || !std::isfinite(q.y)) return;
            double dx = q.x - p.x, dy = q.y - p.y;
            int steps = std::min(100000, static_cast<int>(std::ceil(std::max(std::abs(dx), std::abs(dy)))));
            for (int k = 0; k < steps; ++k) { // the end point is the next edge's start
                double f = static_cast<double>(k) / steps;
                dots.push_back({static_cast<int>(std::floor(p.x + dx * f)), static_cast<int>(std::floor(p.y + dy * f))});
            }
        }
        if (!dots.empty()) SDL_RenderDrawPoints(target_, dots.data(), static_cast<int>(dots.size()));
        return;
    }
    static thread_local std::vector<SDL_FPoint> line;
    line.clear();
    for (const Point& p : pts) line.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    line.push_back(line.front());
    SDL_RenderDrawLinesF(target_, line.data(), static_cast<int>(line.size()));
}

void SdlRenderer::drawTexturedQuad(SDL_Texture* t, const Matrix& m, double w, double h, double alpha) {
    Uint8 a = colour(0, alpha).a;
    if (a == 0 || w <= 0 || h <= 0) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    Rect r = m.mapRect(Rect{0, 0, w, h});
    // At the texture's own size (it was made for this size, give or take the rounding to whole
    // pixels) a copy is texel for pixel.
    bool native = axisAligned(m) && std::abs(r.width - tw) <= 1 && std::abs(r.height - th) <= 1;
    bool flipX = m.a < 0, flipY = m.d < 0;
    // A part of the picture redrawn must match the whole, so in software nothing is filtered: a
    // filtered, cut copy samples its edges elsewhere.
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(t, &mode);
    bool exact = native || method_ == FillMethod::Spans;
    if (exact) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    if (native && !flipX && !flipY) {
        // A plain copy: much cheaper than textured triangles in software. It is cut to the clip
        // here and copied unclipped, because the software renderer's own cut can drop an edge column.
        SDL_SetTextureAlphaMod(t, a);
        SDL_Rect dst{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)), tw, th};
        SDL_Rect src{0, 0, tw, th};
        bool clipped = SDL_RenderIsClipEnabled(target_);
        SDL_Rect clip{}, part = dst;
        if (clipped) SDL_RenderGetClipRect(target_, &clip);
        if (!clipped || SDL_IntersectRect(&dst, &clip, &part)) {
            src = {part.x - dst.x, part.y - dst.y, part.w, part.h};
            if (clipped) SDL_RenderSetClipRect(target_, nullptr);
            SDL_RenderCopy(target_, t, &src, &part);
            if (clipped) SDL_RenderSetClipRect(target_, &clip);
        }
    } else {
        // Mirrored, scaled or turned: textured triangles, each pixel sampled on its own. A mirrored
        // copy at its own size keeps to whole pixels.
        SDL_SetTextureAlphaMod(t, 255);
        Point corners[4] = {m.apply({0, 0}), m.apply({w, 0}), m.apply({w, h}), m.apply({0, h})};
        SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        if (native) {
            double x0 = std::lround(r.x), y0 = std::lround(r.y), x1 = x0 + tw, y1 = y0 + th;
            corners[0] = {x0, y0};
            corners[1] = {x1, y0};
            corners[2] = {x1, y1};
            corners[3] = {x0, y1};
            float u0 = flipX ? 1.f : 0.f, u1 = 1.f - u0, v0 = flipY ? 1.f : 0.f, v1 = 1.f - v0;
            uv[0] = {u0, v0};
            uv[1] = {u1, v0};
            uv[2] = {u1, v1};
            uv[3] = {u0, v1};
        }
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = SDL_Vertex{SDL_FPoint{static_cast<float>(corners[i].x), static_cast<float>(corners[i].y)},
                              SDL_Color{255, 255, 255, a}, uv[i]};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(target_, t, v, 4, indices, 6);
    }
    if (exact) SDL_SetTextureScaleMode(t, mode);
}

void SdlRenderer::fillRect(const Rect& r, SDL_Color fill, SDL_Color line) {
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height)) return;
    if (method_ == FillMethod::Spans) {
        // Same pixel-centre rule as the polygon spans, so rects and polygons meet exactly.
        auto edge = [](double v) { return static_cast<int>(std::ceil(std::clamp(v, -1e6, 1e6) - 0.5)); };
        int l = edge(r.x), t = edge(r.y);
        SDL_Rect ir{l, t, edge(r.right()) - l, edge(r.bottom()) - t};
        if (fill.a) {
            setDrawColour(fill);
            SDL_RenderFillRect(target_, &ir);
        }
        if (line.a) {
            setDrawColour(line);
            SDL_RenderDrawRect(target_, &ir);
        }
        return;
    }
    SDL_FRect fr{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
                 static_cast<float>(r.height)};
    if (fill.a) {
        setDrawColour(fill);
        SDL_RenderFillRectF(target_, &fr);
    }
    if (line.a) {
        setDrawColour(line);
        SDL_RenderDrawRectF(target_, &fr);
    }
}

void SdlRenderer::drawShape(const Graphic& g, const Matrix& m, double alpha) {
    // An invisible fill marks a hit area: nothing of it shows.
    if (g.shape == Graphic::Shape::None || g.fillAlpha <= 0 || alpha <= 0) return;
    Rect box{g.x, g.y, g.width, g.height};
    if (g.shape == Graphic::Shape::Rect && axisAligned(m)) {
        fillRect(m.mapRect(box), colour(g.fill, alpha * g.fillAlpha), colour(g.line, alpha));
        return;
    }
    static thread_local std::vector<Point> pts;
    double sx = std::hypot(m.a, m.b) * g.width / 2, sy = std::hypot(m.c, m.d) * g.height / 2;
    if (g.shape == Graphic::Shape::Ellipse) {
        int segments = std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi * std::max(sx, sy) / 4)), 16, 96);
        ellipseOutline(box, segments, pts);
    } else if (g.shape == Graphic::Shape::RoundRect) {
        roundRectOutline(box, std::min(std::min(g.width, g.height) / 4, 12.0), 6, pts);
    } else {
        pts = {{box.x, box.y}, {box.right(), box.y}, {box.right(), box.bottom()}, {box.x, box.bottom()}};
    }
    for (Point& p : pts) p = m.apply(p);
    fillPolygon(pts, g.fill, alpha * g.fillAlpha);
    outlinePolygon(pts, g.line, alpha);
}

namespace {

// The target pixels a picture is rasterised at: its box's size on the target, so that a picture is
// as sharp in a big window. False when it draws nothing.
bool pictureSize(const Graphic& g, const Matrix& m, double& w, double& h) {
    w = std::hypot(m.a, m.b) * std::abs(g.width);
    h = std::hypot(m.c, m.d) * std::abs(g.height);
    return w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h);
}

// Stands in for the renderer to list the pictures a redraw will draw, and draws nothing.
class PictureLister : public Renderer {
public:
    std::vector<PictureCache::Request> wanted;
    void clear(std::uint32_t) override {}
    void drawGraphic(const Graphic& g, const Matrix& m, double alpha, const std::string&) override {
        double w = 0, h = 0;
        if (alpha > 0 && !g.picture.empty() && pictureSize(g, m, w, h)) wanted.push_back({g.picture, w, h});
    }
    void drawText(const std::string&, double, double, double, std::uint32_t, int, const Matrix&, double) override {}
    void drawBitmap(const BitmapData&, const Matrix&, double) override {}
    void drawGlow(const Rect&, const GlowFilter&, double) override {}
    void drawDarken(const Rect&, double) override {}
};

} // namespace

void SdlRenderer::preparePictures(const DisplayList& list, const std::vector<Rect>& areas) {
    PictureLister lister;
    for (const Rect& r : areas) list.draw(lister, &r);
    if (!lister.wanted.empty()) pictures_.prepareAll(lister.wanted);
}

bool SdlRenderer::drawPicture(const Graphic& g, const Matrix& m, double alpha) {
    double w = 0, h = 0;
    if (!pictureSize(g, m, w, h)) return true;
    std::string error;
    SDL_Texture* t = pictures_.texture(g.picture, w, h, error);
    if (!t) {
        if (!error.empty()) {
            logOnce("picture not drawn, drawing its shape: " + error);
            if (auto* run = Runtime::current()) run->reportMiss("picture", g.picture);
        }
        return false;
    }
    if (!PictureCache::isVector(g.picture)) {
        drawTexturedQuad(t, m * translate(g.x, g.y), g.width, g.height, alpha);
        return true;
    }
    // A vector picture keeps its shape: rasterised to fit the box, it is drawn at its own size in
    // the box's middle.
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    double lw = std::copysign(tw / sx, g.width), lh = std::copysign(th / sy, g.height);
    drawTexturedQuad(t, m * translate(g.x + (g.width - lw) / 2, g.y + (g.height - lh) / 2), lw, lh, alpha);
    return true;
}

void SdlRenderer::drawGraphic(const Graphic& g, const Matrix& m, double alpha, const std::string& caption) {
    if (alpha <= 0) return;
    if (g.picture.empty() || !drawPicture(g, m, alpha)) drawShape(g, m, alpha);
    if (!caption.empty())
        layoutText(caption, Rect{g.x, g.y, g.width, g.height}, g.fontSize, g.textColor, 1, true, m, alpha);
}

void SdlRenderer::drawText(const std::string& text, double w, double h, double size, std::uint32_t rgb, int align,
                           const Matrix& m, double alpha) {
    if (alpha <= 0 || text.empty()) return;
    layoutText(text, Rect{0, 0, w, h}, size, rgb, std::clamp(align, 0, 2), false, m, alpha);
}

const SdlRenderer::TextTexture* SdlRenderer::textTexture(const std::string& text, int px, std::uint32_t rgb,
                                                         int align, int wrap) {
    std::string key = std::to_string(px) + ':' + std::to_string(rgb) + ':' + std::to_string(align) + ':' +
                      std::to_string(wrap) + ':' + text;
    auto found = text_.find(key);
    if (found != text_.end()) {
        textOrder_.splice(textOrder_.begin(), textOrder_, found->second);
        return &found->second->second;
    }
    TTF_Font* f = font(px);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, align);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), colour(rgb, 1), static_cast<Uint32>(wrap));
    if (!s) return nullptr;
    TextTexture tt{SDL_CreateTextureFromSurface(target_, s), s->w, s->h};
    SDL_FreeSurface(s);
    if (!tt.texture) return nullptr;
    SDL_SetTextureBlendMode(tt.texture, SDL_BLENDMODE_BLEND);
    if (textOrder_.size() >= kTextCacheLimit) {
        SDL_DestroyTexture(textOrder_.back().second.texture);
        text_.erase(textOrder_.back().first);
        textOrder_.pop_back();
    }
    textOrder_.emplace_front(key, tt);
    text_[key] = textOrder_.begin();
    return &textOrder_.front().second;
}

std::optional<SdlRenderer::PlacedText> SdlRenderer::placeText(const std::string& text, const Rect& box, double size,
                                                              std::uint32_t rgb, int align, bool centreVertically,
                                                              const Matrix& m) {
    Matrix u = unmirrored(m, box);
    // Glyphs are rasterised at their size on the target so that scaled text stays sharp.
    double scale = std::sqrt(std::abs(u.a * u.d - u.b * u.c));
    double pxExact = size * scale;
    if (pxExact < 1) return std::nullopt;
    int px = std::min(static_cast<int>(std::lround(pxExact)), kMaxFontPixels);
    double s = px / size;
    int wrap = box.width > 0 ? std::max(1, static_cast<int>(box.width * s)) : 0;
    const TextTexture* tt = textTexture(text, px, rgb, align, wrap);
    if (!tt) return std::nullopt;
    double w = tt->w / s, h = tt->h / s;
    double x = align == 0 ? box.x : align == 1 ? box.x + (box.width - w) / 2 : box.right() - w;
    double y = centreVertically ? box.y + (box.height - h) / 2 : box.y;
    Matrix placed = u * translate(x, y);
    if (axisAligned(placed) && placed.a > 0 && placed.d > 0) {
        // Whole pixels at the glyphs' own size keep them crisp.
        placed.tx = std::round(placed.tx);
        placed.ty = std::round(placed.ty);
        w = tt->w / placed.a;
        h = tt->h / placed.d;
    }
    return PlacedText{tt->texture, placed, w, h};
}

void SdlRenderer::layoutText(const std::string& text, const Rect& box, double size, std::uint32_t rgb, int align,
                             bool centreVertically, const Matrix& m, double alpha) {
    if (auto p = placeText(text, box, size, rgb, align, centreVertically, m))
        drawTexturedQuad(p->texture, p->placed, p->w, p->h, alpha);
}

Rect SdlRenderer::textExtent(const std::string& text, const Rect& box, double size, std::uint32_t rgb, int align,
                             bool centreVertically, const Matrix& m) {
    auto p = placeText(text, box, size, rgb, align, centreVertically, m);
    return p ? p->placed.mapRect(Rect{0, 0, p->w, p->h}) : m.mapRect(box);
}

void SdlRenderer::setClip(const Rect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(target_, nullptr);
        return;
    }
    SDL_Rect r{static_cast<int>(clip->x), static_cast<int>(clip->y), static_cast<int>(clip->width),
               static_cast<int>(clip->height)};
    SDL_RenderSetClipRect(target_, &r);
}

void SdlRenderer::clearRect(const Rect& area, std::uint32_t rgb) {
    SDL_Rect r{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
               static_cast<int>(area.height)};
    setDrawColour(colour(rgb, 1)); // opaque: replaces, does not blend
    SDL_RenderFillRect(target_, &r);
}

void SdlRenderer::drawBitmap(const BitmapData& data, const Matrix& m, double alpha) {
    int w = data.width(), h = data.height();
    if (w <= 0 || h <= 0 || alpha <= 0 || data.pixels().size() != static_cast<std::size_t>(w) * h) return;
    BitmapTexture& b = bitmaps_[&data];
    std::uint64_t hash = pixelHash(data.pixels());
    if (b.texture && (b.w != w || b.h != h)) {
        SDL_DestroyTexture(b.texture);
        b.texture = nullptr;
    }
    if (!b.texture) {
        b.texture = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!b.texture) {
            bitmaps_.erase(&data);
            return;
        }
        SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_BLEND);
        b.w = w;
        b.h = h;
        b.version = data.version() + 1; // forces the upload below
    }
    if (b.version != data.version() || b.hash != hash) {
        SDL_UpdateTexture(b.texture, nullptr, data.pixels().data(), w * 4);
        b.version = data.version();
        b.hash = hash;
    }
    b.lastFrame = frame_;
    drawTexturedQuad(b.texture, m, w, h, alpha);
}

void SdlRenderer::drawGlow(const Rect& globalBox, const GlowFilter& glow, double alpha) {
    // Rings around the box, fading outwards, filled row by row so that neighbouring rings share
    // their edges exactly; they never cover the box itself, whatever the draw order.
    constexpr int kRings = 6;
    double base = std::clamp(glow.alpha * alpha * glow.strength * 0.25, 0.0, 1.0);
    if (base <= 0 || glow.inner || globalBox.width < 0 || globalBox.height < 0) return;
    static thread_local std::vector<SDL_Rect> rows;
    Rect inner = globalBox;
    double innerRadius = 0;
    for (int ring = 1; ring <= kRings; ++ring) {
        double ex = glow.blurX * 0.75 * ring / kRings, ey = glow.blurY * 0.75 * ring / kRings;
        Rect outer{globalBox.x - ex, globalBox.y - ey, globalBox.width + 2 * ex, globalBox.height + 2 * ey};
        double outerRadius = std::max(ex, ey);
        rows.clear();
        for (int y = static_cast<int>(std::floor(outer.y)); y < static_cast<int>(std::ceil(outer.bottom())); ++y) {
            double l, r, il, ir;
            if (!roundRectSpan(outer, outerRadius, y + 0.5, l, r)) continue;
            int L = static_cast<int>(std::lround(l)), R = static_cast<int>(std::lround(r));
            if (roundRectSpan(inner, innerRadius, y + 0.5, il, ir)) {
                int IL = static_cast<int>(std::lround(il)), IR = static_cast<int>(std::lround(ir));
                if (IL > L) rows.push_back({L, y, IL - L, 1});
                if (R > IR) rows.push_back({IR, y, R - IR, 1});
            } else if (R > L) {
                rows.push_back({L, y, R - L, 1});
            }
        }
        setDrawColour(colour(glow.color, base * (kRings - ring + 1) / kRings));
        if (!rows.empty()) SDL_RenderFillRects(target_, rows.data(), static_cast<int>(rows.size()));
        inner = outer;
        innerRadius = outerRadius;
    }
}

void SdlRenderer::drawDarken(const Rect& globalBox, double amount) {
    SDL_Color c = colour(0, amount);
    if (c.a == 0) return;
    fillRect(globalBox, c, SDL_Color{0, 0, 0, 0});
}

// --- software canvas ---------------------------------------------------------------------------

SoftwareCanvas::SoftwareCanvas(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    open();
}

SoftwareCanvas::SoftwareCanvas(std::uint32_t* pixels, int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    open();
}

void SoftwareCanvas::open() {
    if (!surface_) {
        error_ = std::string("cannot make surface: ") + SDL_GetError();
        return;
    }
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        error_ = std::string("cannot make software renderer: ") + SDL_GetError();
        return;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdl_);
}

SoftwareCanvas::~SoftwareCanvas() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareCanvas::draw(const DisplayObject& object, const Matrix& base) {
    if (!renderer_) return;
    renderTree(*renderer_, object, base);
    SDL_RenderFlush(sdl_);
}

void SoftwareCanvas::flush() {
    if (sdl_) SDL_RenderFlush(sdl_);
}

bool saveScreenshot(const DisplayObject& root, const std::string& pngPath, std::string& error) {
    SoftwareCanvas canvas(Stage::WIDTH, Stage::HEIGHT);
    if (!canvas.valid()) {
        error = canvas.error();
        return false;
    }
    canvas.renderer().clear(0xFFFFFF);
    canvas.draw(root);
    imgReady();
    if (IMG_SavePNG(canvas.surface(), pngPath.c_str()) != 0) {
        error = "cannot write " + pngPath + ": " + IMG_GetError();
        return false;
    }
    return true;
}

void drawIntoBitmap(BitmapData& data, const DisplayObject& source) {
    int w = data.width(), h = data.height();
    if (w <= 0 || h <= 0 || data.pixels().size() != static_cast<std::size_t>(w) * h) return;
    SoftwareCanvas canvas(data.pixels().data(), w, h);
    if (!canvas.valid()) {
        logOnce("snapshot not drawn: " + canvas.error());
        return;
    }
    // Drawn in the source's own space, as if it stood at the origin unscaled.
    canvas.draw(source, source.localMatrix().inverted());
}

} // namespace rt
