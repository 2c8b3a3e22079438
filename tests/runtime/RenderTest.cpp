#include "runtime/DisplayList.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/PictureCache.hpp"
#include "runtime/SdlRenderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>
#include <system_error>
#include <thread>

namespace {

namespace fs = std::filesystem;

fs::path tempFile(const std::string& name) {
    return fs::temp_directory_path() / ("pemmy_render_" + std::to_string(getpid()) + "_" + name);
}

// A screenshot written to disk and read back, as a tester would look at it; or, given a fill
// method, the same frame drawn on a canvas with it.
struct Picture {
    explicit Picture(const rt::DisplayObject& root, std::optional<rt::SdlRenderer::FillMethod> method = {}) {
        if (method) {
            rt::SoftwareCanvas canvas(800, 480);
            canvas.renderer().setFillMethod(*method);
            canvas.renderer().clear(0xFFFFFF);
            canvas.draw(root);
            surface = SDL_DuplicateSurface(canvas.surface());
            return;
        }
        fs::path path = tempFile("shot.png");
        std::string error;
        EXPECT_TRUE(rt::saveScreenshot(root, path.string(), error)) << error;
        SDL_Surface* loaded = IMG_Load(path.string().c_str());
        fs::remove(path);
        if (!loaded) {
            ADD_FAILURE() << "cannot read the screenshot back: " << IMG_GetError();
            return;
        }
        surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture() { SDL_FreeSurface(surface); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    // 0xRRGGBB at a pixel.
    std::uint32_t at(int x, int y) const {
        if (!surface) return 0xDEADBE;
        auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
    }
    SDL_Surface* surface = nullptr;
};

bool near(std::uint32_t a, std::uint32_t b, int tolerance = 3) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

rt::Graphic box(rt::Graphic::Shape shape, double x, double y, double w, double h, std::uint32_t fill) {
    rt::Graphic g;
    g.shape = shape;
    g.x = x;
    g.y = y;
    g.width = w;
    g.height = h;
    g.fill = fill;
    g.line = fill;
    return g;
}

std::shared_ptr<rt::Sprite> add(rt::Runtime& run, std::vector<rt::Graphic> graphics, double x, double y) {
    auto s = rt::make<rt::Sprite>();
    s->editGraphics() = std::move(graphics);
    s->x = x;
    s->y = y;
    run.stage().addChild(s);
    return s;
}

constexpr auto Rect = rt::Graphic::Shape::Rect;

TEST(Render, ScreenshotPutsShapesWhereTheTransformSays) {
    rt::Runtime run;
    add(run, {box(Rect, 0, 0, 200, 100, 0xFF0000)}, 100, 100);
    // Green on the left, blue on the right; mirrored, they swap sides.
    auto mirrored = add(run, {box(Rect, 0, 0, 50, 40, 0x00FF00), box(Rect, 50, 0, 50, 40, 0x0000FF)}, 600, 300);
    mirrored->scaleX = -1;
    // Turned a quarter clockwise: a 100x20 bar becomes 20 wide and 100 tall, left of its origin.
    add(run, {box(Rect, 0, 0, 100, 20, 0xFF00FF)}, 700, 50)->setRotation(90);
    // Mirrored and turned, through the polygon path.
    auto both = add(run, {box(Rect, 0, 0, 50, 40, 0x00FF00), box(Rect, 50, 0, 50, 40, 0x0000FF)}, 400, 200);
    both->scaleX = -1;
    both->setRotation(90);
    // A square on its tip: a diamond centred at (550, 192), tips 42 away.
    add(run, {box(Rect, 0, 0, 60, 60, 0x00FFFF)}, 550, 150)->setRotation(45);
    add(run, {box(rt::Graphic::Shape::Ellipse, 0, 0, 100, 60, 0xFFFF00)}, 300, 20);
    add(run, {box(Rect, 0, 0, 80, 80, 0x000000)}, 100, 300)->alpha = 0.5;
    auto faint = box(Rect, 0, 0, 80, 80, 0x000000);
    faint.fillAlpha = 0.5;
    add(run, {faint}, 200, 300);
    add(run, {box(Rect, 0, 0, 60, 60, 0xFF0000)}, 30, 400)->darken = 0.5;

    struct Case { const char* what; int x, y; std::uint32_t rgb; };
    const Case cases[] = {
        {"inside the red rect", 150, 150, 0xFF0000},
        {"near its far corner", 297, 197, 0xFF0000},
        {"left of it", 95, 150, 0xFFFFFF},
        {"below it", 150, 205, 0xFFFFFF},
        {"mirrored: green now right", 575, 320, 0x00FF00},
        {"mirrored: blue now left", 525, 320, 0x0000FF},
        {"mirrored: nothing right of the origin", 610, 320, 0xFFFFFF},
        {"turned bar", 690, 140, 0xFF00FF},
        {"turned bar leaves its old place", 750, 60, 0xFFFFFF},
        {"mirrored and turned: green below the origin", 380, 175, 0x00FF00},
        {"mirrored and turned: blue above it", 380, 125, 0x0000FF},
        {"mirrored and turned: nothing further left", 350, 175, 0xFFFFFF},
        {"diamond near its top tip", 550, 160, 0x00FFFF},
        {"diamond near its right tip", 585, 192, 0x00FFFF},
        {"diamond near its bottom tip", 550, 228, 0x00FFFF},
        {"outside the diamond in its box corner", 520, 160, 0xFFFFFF},
        {"ellipse centre", 350, 50, 0xFFFF00},
        {"outside the ellipse in its box corner", 303, 23, 0xFFFFFF},
        {"half-transparent object", 140, 340, 0x808080},
        {"half-transparent fill", 240, 340, 0x808080},
        {"darkened red", 60, 430, 0x800000},
    };
    using Method = std::optional<rt::SdlRenderer::FillMethod>;
    for (Method method : {Method{}, Method{rt::SdlRenderer::FillMethod::Triangles}}) {
        Picture shot(run.stage(), method);
        for (const Case& c : cases)
            EXPECT_TRUE(near(shot.at(c.x, c.y), c.rgb))
                << (method ? "triangles, " : "screenshot, ") << c.what << ": got " << std::hex << shot.at(c.x, c.y);
    }
}

// Counts pixels darker than mid grey in a box.
int inkIn(const Picture& p, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if ((p.at(x, y) & 0xFF) < 128) ++n;
    return n;
}

TEST(Render, TextShowsInItsFieldAndCaptionsStayReadableWhenMirrored) {
    rt::Runtime run;
    auto field = rt::make<rt::TextField>();
    field->text = "Hello there";
    field->fontSize = 20;
    field->width = 200;
    field->x = 450;
    field->y = 400;
    run.stage().addChild(field);

    rt::Graphic caption;
    caption.caption = "Ab3";
    caption.fontSize = 24;
    caption.width = 120;
    caption.height = 40;
    add(run, {caption}, 100, 100);
    // Same box on the stage (300..420), but drawn through a mirror.
    add(run, {caption}, 420, 100)->scaleX = -1;

    Picture shot(run.stage());
    EXPECT_GT(inkIn(shot, 450, 400, 650, 424), 40);
    EXPECT_EQ(inkIn(shot, 450, 430, 650, 480), 0);

    int differsFromMirror = 0, differsFromPlain = 0;
    for (int y = 100; y < 140; ++y) {
        for (int x = 0; x < 120; ++x) {
            differsFromPlain += shot.at(100 + x, y) != shot.at(300 + x, y);
            differsFromMirror += shot.at(100 + x, y) != shot.at(219 - x, y);
        }
    }
    EXPECT_GT(inkIn(shot, 100, 100, 220, 140), 40);
    EXPECT_EQ(differsFromPlain, 0) << "the mirrored caption must read like the plain one";
    EXPECT_GT(differsFromMirror, 40) << "the caption itself is not symmetric, so the check means something";
}

TEST(Render, PicturesFillTheirBoxAndMissingOnesFallBackToTheShape) {
    // Green on the left half, blue on the right.
    fs::path png = tempFile("halves.png");
    SDL_Surface* tile = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(tile, nullptr);
    SDL_Rect left{0, 0, 2, 4}, right{2, 0, 2, 4};
    SDL_FillRect(tile, &left, 0xFF00FF00);
    SDL_FillRect(tile, &right, 0xFF0000FF);
    ASSERT_EQ(IMG_SavePNG(tile, png.string().c_str()), 0);
    SDL_FreeSurface(tile);

    rt::Runtime run;
    auto pictured = box(Rect, 10, 10, 100, 100, 0xFF0000);
    pictured.picture = png.string();
    auto missing = box(Rect, 0, 0, 50, 50, 0xFF00FF);
    missing.picture = tempFile("missing.png").string();
    add(run, {pictured}, 0, 0)->scaleX = 2;
    add(run, {pictured}, 500, 0)->scaleX = -1;
    add(run, {missing}, 300, 300);

    Picture shot(run.stage());
    fs::remove(png);
    EXPECT_TRUE(near(shot.at(30, 20), 0x00FF00));
    EXPECT_TRUE(near(shot.at(210, 100), 0x0000FF)) << "scaled with its object";
    EXPECT_TRUE(near(shot.at(225, 100), 0xFFFFFF));
    EXPECT_TRUE(near(shot.at(400, 50), 0x0000FF)) << "mirrored with its object";
    EXPECT_TRUE(near(shot.at(480, 50), 0x00FF00));
    EXPECT_TRUE(near(shot.at(325, 325), 0xFF00FF)) << "a missing picture shows its placeholder";
}

// Red on the left half, blue on the right, `width` wide and 100 high: sharp edges show at what size
// the picture was rasterised.
fs::path halvesSvg(int width = 100) {
    fs::path svg = tempFile("halves" + std::to_string(width) + ".svg");
    const std::string w = std::to_string(width), half = std::to_string(width / 2);
    std::ofstream(svg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + w + " 100\">"
                          "<rect x=\"0\" y=\"0\" width=\"" + half + "\" height=\"100\" fill=\"#ff0000\"/>"
                          "<rect x=\"" + half + "\" y=\"0\" width=\"" + half + "\" height=\"100\" fill=\"#0000ff\"/></svg>";
    return svg;
}

// The window draws the stage scaled to its size; a picture is drawn sharp at either size.
TEST(Render, VectorPicturesAreRasterisedAtTheSizeTheyAreDrawn) {
    fs::path svg = halvesSvg();
    rt::Runtime run;
    auto pictured = box(Rect, 0, 0, 100, 100, 0x00FF00);
    pictured.picture = svg.string();
    add(run, {pictured}, 10, 10);
    for (int scale : {1, 2}) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        rt::SoftwareCanvas canvas(800 * scale, 480 * scale);
        canvas.renderer().clear(0xFFFFFF);
        canvas.draw(run.stage(), rt::Matrix{double(scale), 0, 0, double(scale), 0, 0});
        auto at = [&](int x, int y) {
            auto* row = static_cast<const std::uint8_t*>(canvas.surface()->pixels) + y * canvas.surface()->pitch;
            return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
        };
        EXPECT_TRUE(near(at(30 * scale, 50 * scale), 0xFF0000));
        EXPECT_TRUE(near(at(90 * scale, 50 * scale), 0x0000FF));
        EXPECT_TRUE(near(at(60 * scale - 1, 50 * scale), 0xFF0000, 8)) << "no blur at the edge";
        EXPECT_TRUE(near(at(60 * scale, 50 * scale), 0x0000FF, 8)) << "no blur at the edge";
        EXPECT_TRUE(near(at(115 * scale, 50 * scale), 0xFFFFFF)) << "nothing outside the box";
    }

    // Rasterised at the whole pixels asked for, once per size, and kept.
    rt::SoftwareCanvas canvas(64, 64);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(canvas.surface());
    ASSERT_NE(target, nullptr);
    {
        rt::PictureCache cache(target, 1u << 20);
        std::string error;
        auto size = [](SDL_Texture* t) {
            int w = 0, h = 0;
            SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
            return std::pair{w, h};
        };
        SDL_Texture* small = cache.texture(svg.string(), 100, 100, error);
        ASSERT_NE(small, nullptr) << error;
        EXPECT_EQ(size(small), (std::pair{100, 100}));
        SDL_Texture* big = cache.texture(svg.string(), 202.5, 202.5, error);
        EXPECT_EQ(size(big), (std::pair{203, 203}));
        EXPECT_EQ(cache.texture(svg.string(), 202.2, 202.9, error), big) << "the same whole-pixel size is kept";
        EXPECT_EQ(cache.entries(), 2u);
        // Over its budget, the least recently used pictures go.
        cache.texture(svg.string(), 1020, 1020, error);
        EXPECT_LE(cache.pixels(), 1u << 20);
        EXPECT_EQ(cache.entries(), 1u);
    }
    SDL_DestroyRenderer(target);
    fs::remove(svg);
}

// A small picture of three by two pixels saved in the format (png, bmp or jpg), its header then
// made to declare the sides given (as its pixels are not there, what decodes it reads past its data).
std::string rasterOfSides(const std::string& format, int width, int height) {
    SDL_Surface* tile = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(tile, nullptr, 0xFF8000);
    fs::path file = tempFile("sides." + format);
    const int saved = format == "png"   ? IMG_SavePNG(tile, file.string().c_str())
                      : format == "jpg" ? IMG_SaveJPG(tile, file.string().c_str(), 90)
                                        : SDL_SaveBMP(tile, file.string().c_str());
    SDL_FreeSurface(tile);
    EXPECT_EQ(saved, 0) << format << ": " << SDL_GetError();
    std::ifstream in(file, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(file);
    if (width == 3 && height == 2) return b;
    auto put = [&](std::size_t at, std::uint32_t v, int size, bool big) {
        for (int i = 0; i < size; ++i) b.at(at + i) = static_cast<char>(v >> 8 * (big ? size - 1 - i : i));
    };
    if (format == "png") {
        put(16, width, 4, true);
        put(20, height, 4, true);
    } else if (format == "jpg") {
        const std::size_t frame = b.find("\xFF\xC0\x00\x11");
        EXPECT_NE(frame, std::string::npos);
        put(frame + 5, height, 2, true);
        put(frame + 7, width, 2, true);
    } else {
        put(18, width, 4, false);
        put(22, height, 4, false);
    }
    return b;
}

// A raster picture is decoded by its own format's decoder, and only when it declares no more pixels
// than the cap; what a file declares is read before any decoding.
TEST(Render, RasterPicturesAreDecodedWithinAPixelCap) {
    for (const char* format : {"png", "jpg", "bmp"}) {
        SCOPED_TRACE(format);
        for (auto [width, height] : {std::pair{3, 2}, std::pair{4097, 4096}, std::pair{65535, 300}}) {
            fs::path file = tempFile(std::string("cap.") + format);
            std::ofstream(file, std::ios::binary) << rasterOfSides(format, width, height);
            std::string error;
            SDL_Surface* s = rt::PictureCache::decode(file.string(), 0, 0, error);
            fs::remove(file);
            if (width == 3) {
                ASSERT_NE(s, nullptr) << error;
                EXPECT_EQ(s->w, 3);
                EXPECT_EQ(s->h, 2);
                SDL_FreeSurface(s);
                continue;
            }
            EXPECT_EQ(s, nullptr) << "decoded " << width << "x" << height;
            if (s) SDL_FreeSurface(s);
            EXPECT_NE(error.find(file.string()), std::string::npos) << error;
            EXPECT_NE(error.find(std::to_string(width) + "x" + std::to_string(height)), std::string::npos) << error;
        }
    }
}

// A picture file that cannot be drawn, made under its name: its bytes, or a folder in its place, or
// nothing at all.
struct BrokenFile {
    const char* name;
    std::optional<std::string> data; // none: a folder in its place
    bool exists = true;
    fs::path make() const {
        fs::path file = tempFile(name);
        if (data) std::ofstream(file, std::ios::binary) << *data;
        else if (exists) fs::create_directories(file);
        return file;
    }
};

// A strict run's drawing of the picture ends in a miss naming its file.
void expectMissNaming(const std::function<void()>& draw, const fs::path& file) {
    try {
        draw();
        ADD_FAILURE() << "no miss";
    } catch (const rt::AssetMiss& miss) {
        EXPECT_NE(std::string(miss.what()).find(file.string()), std::string::npos) << miss.what();
    }
}

// A run showing the picture in a box of 100x100 at (100, 100), its shape magenta.
void addPictureBox(rt::Runtime& run, const fs::path& file) {
    auto g = box(Rect, 0, 0, 100, 100, 0xFF00FF);
    g.picture = file.string();
    add(run, {g}, 100, 100);
}

TEST(Render, ABrokenPictureIsAMissInStrictModeAndElseShowsItsShape) {
    // Each a picture file that cannot be drawn: text, nothing at all, a folder, a file far larger
    // than any picture of the game (which would stall the game while it is parsed).
    const std::string tooLarge = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><!--" +
                                 std::string(rt::PictureCache::MaxVectorBytes, ' ') + "--><rect width=\"10\" height=\"10\"/></svg>";
    // SVG text is drawn only as a vector picture, at its drawn size: in a raster file it could ask
    // for any size. A raster picture is refused when its header declares more pixels than the cap.
    const std::string svgText = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                                "<rect width=\"100\" height=\"100\" fill=\"#00ff00\"/></svg>";
    const std::string hugeBmp = rasterOfSides("bmp", 4097, 4096);
    for (const BrokenFile& c : {BrokenFile{"text.svg", "not a picture"}, BrokenFile{"empty.svg", ""},
                                BrokenFile{"empty.png", ""}, BrokenFile{"folder.svg", {}}, BrokenFile{"folder.png", {}},
                                BrokenFile{"large.svg", tooLarge}, BrokenFile{"svg-text.png", svgText},
                                BrokenFile{"huge.bmp", hugeBmp}}) {
        SCOPED_TRACE(c.name);
        const fs::path broken = c.make();
        for (bool strict : {false, true}) {
            SCOPED_TRACE(strict ? "strict" : "normal");
            rt::RuntimeOptions o;
            o.strict = strict;
            rt::Runtime run(o);
            addPictureBox(run, broken);
            for (int scale : {1, 2}) {
                rt::SoftwareCanvas canvas(800 * scale, 480 * scale);
                canvas.renderer().clear(0xFFFFFF);
                rt::Matrix base{double(scale), 0, 0, double(scale), 0, 0};
                if (strict) {
                    expectMissNaming([&] { canvas.draw(run.stage(), base); }, broken);
                    continue;
                }
                canvas.draw(run.stage(), base);
                auto* row = static_cast<const std::uint8_t*>(canvas.surface()->pixels) + 150 * scale * canvas.surface()->pitch;
                EXPECT_TRUE(near(reinterpret_cast<const std::uint32_t*>(row)[150 * scale] & 0xFFFFFF, 0xFF00FF))
                    << "the shape in its place";
            }
            if (!strict) {
                EXPECT_EQ(run.misses().size(), 2u) << "reported once a renderer";
            }
        }
        fs::remove_all(broken);
    }
}

// A vector picture's file is read once: later sizes are rasterised from what was read.
TEST(Render, AVectorPictureFileIsReadOnce) {
    fs::path svg = halvesSvg();
    rt::SoftwareCanvas canvas(64, 64);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(canvas.surface());
    ASSERT_NE(target, nullptr);
    {
        rt::PictureCache cache(target, 1u << 20);
        std::string error;
        ASSERT_NE(cache.texture(svg.string(), 40, 40, error), nullptr) << error;
        std::ofstream(svg, std::ios::trunc) << "changed";
        EXPECT_NE(cache.texture(svg.string(), 60, 60, error), nullptr) << error;
        EXPECT_EQ(cache.entries(), 2u);
    }
    SDL_DestroyRenderer(target);
    fs::remove(svg);
}

// Pictures made ahead of their drawing (a window's idle time, a frame showing many new ones) are
// the ones later drawn; a file that fails ahead is still reported when it is drawn.
TEST(Render, PicturesMadeAheadAreTheOnesDrawnAndFailuresStillReported) {
    fs::path svg = halvesSvg();
    fs::path broken = tempFile("ahead-broken.svg");
    std::ofstream(broken) << "not a picture";
    rt::SoftwareCanvas canvas(64, 64);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(canvas.surface());
    ASSERT_NE(target, nullptr);
    {
        rt::PictureCache cache(target, 1u << 20);
        EXPECT_TRUE(cache.prepare(svg.string(), 100, 100));
        EXPECT_FALSE(cache.prepare(svg.string(), 99.5, 100)) << "the same whole-pixel size is made once";
        EXPECT_FALSE(cache.prepare(broken.string(), 50, 50));
        EXPECT_FALSE(cache.prepare(svg.string(), 800, 800)) << "made ahead only while under half the budget";
        cache.prepareAll({{svg.string(), 40, 40}, {svg.string(), 40, 40}, {svg.string(), 60.2, 30}, {broken.string(), 40, 40},
                          {svg.string(), 0, 40}});
        EXPECT_EQ(cache.entries(), 3u);
        std::string error;
        EXPECT_NE(cache.texture(svg.string(), 61, 30, error), nullptr);
        EXPECT_EQ(cache.entries(), 3u) << "drawn from what was made ahead";
        EXPECT_EQ(cache.texture(broken.string(), 40, 40, error), nullptr);
        EXPECT_NE(error.find(broken.string()), std::string::npos) << "the failure is told when it is drawn";
    }
    SDL_DestroyRenderer(target);
    // Through the renderer, strict or not: APictureThatFailsAheadIsReportedWhenDrawn.
    fs::remove(svg);
    fs::remove(broken);
}

// A picture made ahead, one at a time or side by side with others, shows the same pixels as one
// made when it is first drawn. A wide picture in a box of its shape shows it: rasterised with its
// sides swapped, it would come out at a quarter of its size.
TEST(Render, PicturesMadeAheadShowTheSamePixelsAsThoseMadeWhenDrawn) {
    fs::path wide = halvesSvg(200), square = halvesSvg(100);
    rt::Runtime run;
    auto g = box(Rect, 0, 0, 200, 100, 0x00FF00);
    g.picture = wide.string();
    auto other = box(Rect, 0, 100, 60, 60, 0x00FF00);
    other.picture = square.string();
    auto shown = add(run, {g, other}, 10.5, 20);
    shown->scaleX = shown->scaleY = 1.25;
    enum class Ahead { No, OneAtATime, SideBySide };
    auto shot = [&](Ahead ahead) {
        rt::SoftwareCanvas canvas(400, 240);
        canvas.renderer().clear(0xFFFFFF);
        rt::DisplayList list;
        list.build(run.stage(), {}, &canvas.renderer());
        if (ahead == Ahead::OneAtATime) {
            EXPECT_TRUE(canvas.renderer().preparePicture(wide.string(), 250, 125));
            EXPECT_TRUE(canvas.renderer().preparePicture(square.string(), 75, 75));
        }
        if (ahead == Ahead::SideBySide) canvas.renderer().preparePictures(list, {rt::Rect{0, 0, 400, 240}});
        list.draw(canvas.renderer());
        canvas.flush();
        SDL_Surface* s = canvas.surface();
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
            pixels.insert(pixels.end(), row, row + s->w);
        }
        return pixels;
    };
    const auto drawn = shot(Ahead::No);
    ASSERT_EQ(drawn.size(), 400u * 240u);
    EXPECT_TRUE(near(drawn[70 * 400 + 20], 0xFF0000)) << "the wide picture fills its box";
    EXPECT_TRUE(near(drawn[70 * 400 + 255], 0x0000FF));
    EXPECT_TRUE(shot(Ahead::OneAtATime) == drawn) << "made ahead one at a time";
    EXPECT_TRUE(shot(Ahead::SideBySide) == drawn) << "made ahead side by side";
    fs::remove(wide);
    fs::remove(square);
}

// A picture file that fails when it is made ahead is not marked there: its drawing reports it, with
// a miss (which ends a strict run) and a log line, as if nothing had been made ahead.
TEST(Render, APictureThatFailsAheadIsReportedWhenDrawn) {
    for (const BrokenFile& c :
         {BrokenFile{"ahead-missing.svg", {}, false}, BrokenFile{"ahead-missing.png", {}, false},
          BrokenFile{"ahead-folder.svg", {}}, BrokenFile{"ahead-folder.png", {}},
          BrokenFile{"ahead-text.svg", "not a picture"}, BrokenFile{"ahead-text.png", "not a picture"}}) {
        SCOPED_TRACE(c.name);
        const fs::path file = c.make();
        for (int ahead : {0, 1}) {
            SCOPED_TRACE(ahead ? "side by side" : "one at a time");
            for (bool strict : {false, true}) {
                SCOPED_TRACE(strict ? "strict" : "normal");
                rt::RuntimeOptions o;
                o.strict = strict;
                rt::Runtime run(o);
                addPictureBox(run, file);
                rt::SoftwareCanvas canvas(800, 480);
                rt::DisplayList list;
                list.build(run.stage(), {}, &canvas.renderer());
                if (ahead) canvas.renderer().preparePictures(list, {rt::Rect{0, 0, 800, 480}});
                else EXPECT_FALSE(canvas.renderer().preparePicture(file.string(), 100, 100));
                EXPECT_TRUE(run.misses().empty()) << "nothing reported ahead";
                if (strict) {
                    expectMissNaming([&] { list.draw(canvas.renderer()); }, file);
                    continue;
                }
                testing::internal::CaptureStderr();
                list.draw(canvas.renderer());
                const std::string logged = testing::internal::GetCapturedStderr();
                ASSERT_EQ(run.misses().size(), 1u);
                EXPECT_NE(run.misses()[0].find(file.string()), std::string::npos);
                EXPECT_NE(logged.find(file.string()), std::string::npos) << "a log line names it: " << logged;
            }
        }
        fs::remove_all(file);
    }
}

// With no thread to be had (a low process limit), pictures made ahead are all made on the
// calling thread, as well as with the helpers.
TEST(Render, PicturesMadeAheadWithoutHelperThreadsAreMadeHere) {
    fs::path svg = halvesSvg();
    std::vector<rt::PictureCache::Request> wanted;
    for (int side = 20; side < 30; ++side) wanted.push_back({svg.string(), double(side), double(side)});
    rt::SoftwareCanvas canvas(64, 64);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(canvas.surface());
    ASSERT_NE(target, nullptr);
    for (int granted : {0, 1}) {
        SCOPED_TRACE(std::to_string(granted) + " threads granted");
        rt::PictureCache cache(target, 1u << 20);
        int asked = 0;
        cache.setThreadStarter([&](std::function<void()> work) {
            if (asked++ >= granted)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            return std::thread(std::move(work));
        });
        cache.prepareAll(wanted);
        if (std::thread::hardware_concurrency() > 1) {
            EXPECT_GT(asked, granted) << "a thread was asked for and refused";
        }
        EXPECT_EQ(cache.entries(), wanted.size());
        std::string error;
        for (const auto& r : wanted) EXPECT_NE(cache.texture(r.path, r.width, r.height, error), nullptr) << error;
        EXPECT_EQ(cache.entries(), wanted.size()) << "each drawn from what was made ahead";
    }
    SDL_DestroyRenderer(target);
    fs::remove(svg);
}

TEST(Render, SnapshotsWriteArgbPixelsAndShownBitmapsFollowThem) {
    rt::Runtime run;
    run.setSnapshotRenderer(rt::drawIntoBitmap);
    auto source = rt::make<rt::Sprite>();
    source->editGraphics() = {box(Rect, 10, 5, 10, 10, 0xFF0000)};

    auto data = std::make_shared<rt::BitmapData>(40, 20, true, 0x00000000);
    auto shown = std::make_shared<rt::Bitmap>(data);
    shown->x = 100;
    shown->y = 100;
    run.stage().addChild(shown);

    rt::SoftwareCanvas canvas(800, 480);
    ASSERT_TRUE(canvas.valid()) << canvas.error();
    auto pixel = [&](int x, int y) {
        auto* row = static_cast<const std::uint8_t*>(canvas.surface()->pixels) + y * canvas.surface()->pitch;
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    };
    canvas.renderer().clear(0xFFFFFF);
    canvas.draw(run.stage());
    EXPECT_EQ(pixel(115, 110), 0xFFFFFFFFu) << "a clear bitmap shows nothing";

    data->draw(*source);
    EXPECT_EQ(data->pixels()[10 * 40 + 15], 0xFFFF0000u);
    EXPECT_EQ(data->pixels()[2 * 40 + 2], 0x00000000u);

    canvas.renderer().clear(0xFFFFFF);
    canvas.draw(run.stage());
    EXPECT_EQ(pixel(115, 110), 0xFFFF0000u) << "the shown copy follows the changed pixels";
    EXPECT_EQ(pixel(102, 102), 0xFFFFFFFFu);
}

// Found by fuzzing: a shape scaled far past the target gave edges with no int value.
TEST(Render, AShapeFarBeyondTheTargetStillFillsItsPart) {
    auto outer = rt::make<rt::Sprite>();
    auto inner = rt::make<rt::Sprite>();
    inner->editGraphics() = {box(Rect, -10, -10, 20, 20, 0xFF0000)};
    inner->setProperty("rotation", 30); // drawn as a polygon
    outer->addChild(inner);
    for (auto* o : {static_cast<rt::DisplayObject*>(outer.get()), static_cast<rt::DisplayObject*>(inner.get())})
        o->scaleX = o->scaleY = 1e6;
    auto root = rt::make<rt::Sprite>();
    root->addChild(outer);
    rt::BitmapData data(40, 20, true, 0x00000000);
    rt::drawIntoBitmap(data, *root);
    EXPECT_EQ(data.pixels()[10 * 40 + 20], 0xFFFF0000u);
    EXPECT_EQ(data.pixels()[0], 0xFFFF0000u);
}

TEST(Render, ANewBitmapInTheOldOnesPlaceIsNotShownStale) {
    rt::Runtime run;
    run.setSnapshotRenderer(rt::drawIntoBitmap);
    auto red = rt::make<rt::Sprite>(), blue = rt::make<rt::Sprite>();
    red->editGraphics() = {box(Rect, 0, 0, 40, 20, 0xFF0000)};
    blue->editGraphics() = {box(Rect, 0, 0, 40, 20, 0x0000FF)};

    // Same address and same version for both bitmaps: only their pixels differ.
    alignas(rt::BitmapData) std::byte slot[sizeof(rt::BitmapData)];
    auto* data = std::construct_at(reinterpret_cast<rt::BitmapData*>(slot), 40, 20);
    data->draw(*red);
    auto shown = std::make_shared<rt::Bitmap>(std::shared_ptr<rt::BitmapData>(std::shared_ptr<void>(), data));
    run.stage().addChild(shown);
    rt::SoftwareCanvas canvas(100, 100);
    ASSERT_TRUE(canvas.valid()) << canvas.error();
    auto centre = [&] { return static_cast<const std::uint32_t*>(canvas.surface()->pixels)[10 * 100 + 20]; };
    canvas.draw(run.stage());
    EXPECT_EQ(centre(), 0xFFFF0000u);

    std::destroy_at(data);
    data = std::construct_at(reinterpret_cast<rt::BitmapData*>(slot), 40, 20);
    data->draw(*blue);
    canvas.draw(run.stage());
    EXPECT_EQ(centre(), 0xFF0000FFu);
    run.stage().removeChildren();
    std::destroy_at(data);
}

TEST(Render, GlowSurroundsTheBoxWithoutCoveringIt) {
    rt::Runtime run;
    auto lit = add(run, {box(Rect, 0, 0, 40, 40, 0xFF0000)}, 100, 100);
    rt::GlowFilter glow;
    glow.color = 0x0000FF;
    glow.blurX = glow.blurY = 16;
    lit->setGlow(glow);

    Picture shot(run.stage());
    std::uint32_t halo = shot.at(97, 120), far = shot.at(80, 120);
    EXPECT_TRUE((halo & 0xFF) > ((halo >> 16) & 0xFF) + 40) << std::hex << halo;
    EXPECT_EQ(far, 0xFFFFFFu);
    EXPECT_TRUE(near(shot.at(120, 120), 0xFF0000));
}

} // namespace
