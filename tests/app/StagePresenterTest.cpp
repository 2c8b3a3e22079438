// The window's presenter in a window of SDL's dummy video driver, drawn by the software renderer:
// what the window would show is read back from its surface.
#include "support/TestRun.hpp"

#include "app/StagePresenter.hpp"
#include "runtime/NativeServices.hpp"
#include "runtime/Stage.hpp"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using testing_support::TestRun;

namespace {

class DummyWindow {
public:
    DummyWindow() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (video_) window = SDL_CreateWindow("presenter", 0, 0, rt::Stage::WIDTH, rt::Stage::HEIGHT, 0);
        if (window) presenter = app::StagePresenter::open(window);
    }
    ~DummyWindow() {
        presenter.reset();
        if (window) SDL_DestroyWindow(window);
        if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    DummyWindow(const DummyWindow&) = delete;
    DummyWindow& operator=(const DummyWindow&) = delete;

    // The colour the window shows at a pixel, as 0xRRGGBB.
    std::uint32_t pixel(int x, int y) const {
        SDL_Surface* s = SDL_GetWindowSurface(window);
        if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0xDEAD;
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        std::uint32_t raw = 0;
        SDL_memcpy(&raw, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
        std::uint8_t r = 0, g = 0, b = 0;
        SDL_GetRGB(raw, s->format, &r, &g, &b);
        return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<app::StagePresenter> presenter;

private:
    bool video_ = false;
};

std::shared_ptr<rt::Sprite> box(double x, double y, double w, double h, std::uint32_t fill) {
    auto s = rt::make<rt::Sprite>();
    rt::Graphic g;
    g.shape = rt::Graphic::Shape::Rect;
    g.width = w;
    g.height = h;
    g.fill = fill;
    s->editGraphics().push_back(g);
    s->x = x;
    s->y = y;
    return s;
}

} // namespace

// A yes/no dialog lies in the overlay, above the stage; the window shows it as it takes taps.
TEST(Presenter, ShowsTheOverlayAboveTheStage) {
    TestRun t;
    DummyWindow w;
    ASSERT_TRUE(w.presenter) << SDL_GetError();
    t.run.stage().addChild(box(0, 0, 800, 480, 0xFF0000));
    w.presenter->present(t.run);
    EXPECT_EQ(w.pixel(210, 140), 0xFF0000u);
    rt::NativeServices::create()->showDialog("Leave?", "", "Yes", "No");
    w.presenter->present(t.run);
    EXPECT_EQ(w.pixel(210, 140), 0xF4F4F4u) << "the dialog's panel";
    EXPECT_EQ(w.pixel(240, 298), 0x9BDB9Bu) << "its yes button";
    EXPECT_LT(w.pixel(20, 20) >> 16, 0xC0u) << "the stage dimmed beneath";
}

// A bigger window gets a new surface: the next present fills all of it, the background too.
TEST(Presenter, AfterAResizeTheWholeNewSurfaceIsDrawn) {
    TestRun t;
    DummyWindow w;
    ASSERT_TRUE(w.presenter) << SDL_GetError();
    t.run.stage().addChild(box(100, 100, 120, 80, 0xFF0000));
    w.presenter->present(t.run);
    EXPECT_EQ(w.pixel(160, 140), 0xFF0000u);
    EXPECT_EQ(w.pixel(700, 400), 0xFFFFFFu);
    SDL_SetWindowSize(w.window, 1000, 600);
    w.presenter->present(t.run);
    struct Spot {
        int x, y;
        std::uint32_t colour;
    };
    for (auto s : {Spot{200, 175, 0xFF0000}, Spot{20, 20, 0xFFFFFF}, Spot{700, 400, 0xFFFFFF}, Spot{990, 590, 0xFFFFFF}})
        EXPECT_EQ(w.pixel(s.x, s.y), s.colour) << s.x << "," << s.y;
}

// OpenGL counts as drawn on the CPU only where no GPU device is there to draw with: a DRM render
// node or a vendor's control device keeps the accelerated renderer; a display-only card does not.
TEST(Presenter, OpenGlOnTheCpuIsTakenOnlyWithoutAGpuDevice) {
    namespace fs = std::filesystem;
    struct Case {
        const char* made;
        bool cpu;
    };
    for (auto c : {Case{"", true}, Case{"dri/renderD128", false}, Case{"dri/card0", true}, Case{"nvidiactl", false},
                   Case{"null", true}}) {
        fs::path dev = fs::path(::testing::TempDir()) / ("pemmy-dev-" + std::to_string(::getpid()));
        fs::remove_all(dev);
        fs::create_directories(dev);
        if (*c.made) {
            fs::create_directories((dev / c.made).parent_path());
            std::ofstream(dev / c.made).put('\n');
        }
        EXPECT_EQ(app::StagePresenter::openGlDrawsOnTheCpu(dev.string()), c.cpu) << "with /dev/" << c.made;
        fs::remove_all(dev);
    }
}
