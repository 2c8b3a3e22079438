#include "support/TestRun.hpp"

#include "app/Game.hpp"
#include "app/Window.hpp"
#include "runtime/MovieClip.hpp"

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using testing_support::TestRun;

// The window is opened by a second run of this test binary under a virtual display; this one only
// starts it and reads the verdict.
TEST(Window, OpensTakesAClickShowsTheGameAndCloses) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "skipped: no display can be had here (xvfb-run is not installed)";
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string cmd = "xvfb-run -a -s '-screen 0 1024x768x24' env PEMMY_WINDOW_CHILD=1 SDL_AUDIODRIVER=dummy "
                      // the display libraries keep allocations for the process's life
                      "ASAN_OPTIONS=detect_leaks=0 " +
                      self + " --gtest_filter=WindowChild.* >" + testing::TempDir() + "window-child.log 2>&1";
    int status = std::system(cmd.c_str());
    std::ifstream log(testing::TempDir() + "window-child.log");
    std::string text((std::istreambuf_iterator<char>(log)), {});
    ASSERT_EQ(status, 0) << text;
    EXPECT_NE(text.find("[  PASSED  ] 1 test"), std::string::npos) << text;
}

TEST(WindowChild, ClickTheFixtureButton) {
    if (!std::getenv("PEMMY_WINDOW_CHILD")) GTEST_SKIP() << "runs only inside the window test's display";
    TestRun t;
    app::startGame(t.run, app::StartPoint::parse("fixture:FixtureRoot"));
    std::string shot = testing::TempDir() + "window-shot.png";
    std::string script = testing::TempDir() + "window.script";
    std::ofstream(script) << "frames 3\ntap button\nframes 2\nscreenshot " << shot << "\n";
    ASSERT_EQ(app::runWindow(t.run, script), 0);
    // The fixture's code counts clicks in its text and sends the button to "pressed".
    auto counter = t.run.stage().findDescendant("counter");
    ASSERT_TRUE(counter);
    EXPECT_EQ(static_cast<rt::TextField&>(*counter).text, "1");
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->w, 800);
    SDL_FreeSurface(png);
}
