#include "support/TestRun.hpp"
#include "support/VirtualDisplay.hpp"

#include "app/Game.hpp"
#include "app/Window.hpp"
#include "app/WindowState.hpp"
#include "runtime/MovieClip.hpp"

#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <sys/stat.h>

using testing_support::TestRun;

namespace fs = std::filesystem;

namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The window is opened by a second run of this test binary under a virtual display of 1024x768 with
// no window manager; this one only starts it and reads the verdict.
void runInADisplay(const std::string& childTest) {
    if (!testing_support::virtualDisplayAvailable())
        GTEST_SKIP() << "skipped: no display can be had here (Xvfb is not installed)";
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string log = testing::TempDir() + "window-child-" + childTest + ".log";
    std::string cmd = testing_support::onVirtualDisplay() + "env PEMMY_WINDOW_CHILD=1 PEMMY_WINDOW_LOG=" + log +
                      " SDL_AUDIODRIVER=dummy "
                      // the display libraries keep allocations for the process's life
                      "ASAN_OPTIONS=detect_leaks=0 " +
                      self + " --gtest_filter=WindowChild." + childTest + " >" + log + " 2>&1";
    int status = std::system(cmd.c_str());
    std::string text = fileText(log);
    ASSERT_EQ(status, 0) << text;
    EXPECT_NE(text.find("[  PASSED  ] 1 test"), std::string::npos) << text;
}

bool inTheDisplay() { return std::getenv("PEMMY_WINDOW_CHILD") != nullptr; }

std::string writeScript(const std::string& name, const std::string& text) {
    std::string path = testing::TempDir() + name;
    std::ofstream(path) << text;
    return path;
}

// What a shell command prints on its standard output, its last line break taken off.
std::string shellOutput(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        for (int c; (c = std::fgetc(p)) != EOF;) out += static_cast<char>(c);
        ::pclose(p);
    }
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

// Whether `holds` comes true within 30 s, looked at ten times a second: a loaded machine takes its time.
bool within30Seconds(const std::function<bool()>& holds) {
    for (int i = 0; i < 300; ++i) {
        if (holds()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return holds();
}

std::string counterText(rt::Runtime& run) {
    auto counter = run.stage().findDescendant("counter");
    return counter ? static_cast<rt::TextField&>(*counter).text : "(no counter)";
}

} // namespace

TEST(Window, OpensTakesAClickShowsTheGameAndCloses) { runInADisplay("ClickTheFixtureButton"); }

TEST(WindowChild, ClickTheFixtureButton) {
    if (!inTheDisplay()) GTEST_SKIP() << "runs only inside the window test's display";
    TestRun t;
    app::startGame(t.run, app::StartPoint::parse("fixture:FixtureRoot"));
    std::string shot = testing::TempDir() + "window-shot.png";
    ASSERT_EQ(app::runWindow(t.run, writeScript("window.script", "frames 3\ntap button\nframes 2\nscreenshot " + shot + "\n")), 0);
    // The fixture's code counts clicks in its text and sends the button to "pressed".
    EXPECT_EQ(counterText(t.run), "1");
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->w, 800);
    SDL_FreeSurface(png);
}

TEST(Window, KeepsItsOwnSizeWithinTheScreen) { runInADisplay("KeepsItsOwnSizeWithinTheScreen"); }

// A size kept on a larger screen opens within this one, with its proportions; the full screen's size
// is never kept as the window's, Enter alone leaves the window as it is, and the state folder keeps
// what the data folder kept before, which then goes from there.
TEST(WindowChild, KeepsItsOwnSizeWithinTheScreen) {
    if (!inTheDisplay()) GTEST_SKIP() << "runs only inside the window test's display";
    rt::RuntimeOptions options = TestRun::options();
    options.stateDir = options.dataDir + "-state";
    fs::create_directories(options.dataDir);
    const std::string former = R"({"width":4000,"height":2000,"fullscreen":false})";
    std::ofstream(app::windowStatePath(options.dataDir)) << former;
    auto play = [&](const std::string& script) {
        rt::Runtime run(options);
        app::startGame(run, app::StartPoint::parse("fixture:FixtureRoot"));
        EXPECT_EQ(app::runWindow(run, writeScript("window-size.script", script)), 0) << script;
        return app::loadWindowState(options.stateDir);
    };
    app::WindowState opened = play("frames 3\n");
    EXPECT_EQ(opened.width, 1024);
    EXPECT_EQ(opened.height, 512);
    EXPECT_FALSE(opened.fullscreen);
    EXPECT_FALSE(fs::exists(app::windowStatePath(options.dataDir))) << "the moved file is left in the data folder";

    app::WindowState toggled =
        play("frames 2\nkey f11\nframes 3\nkey f11\nframes 3\nkey enter\nframes 3\nkey alt+enter\nframes 3\n");
    EXPECT_EQ(toggled.width, 1024);
    EXPECT_EQ(toggled.height, 512);
    EXPECT_TRUE(toggled.fullscreen);
}

TEST(Window, AScriptTapsWhatItNamesAfterTheWindowIsResizedFromOutside) {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "skipped: xdotool is not installed";
    runInADisplay("TapAfterAResizeFromOutside");
}

// The resize comes while the script waits for its next line, so the window learns its new size only
// once the tap's events are on their way.
TEST(WindowChild, TapAfterAResizeFromOutside) {
    if (!inTheDisplay()) GTEST_SKIP() << "runs only inside the window test's display";
    TestRun t;
    app::startGame(t.run, app::StartPoint::parse("fixture:FixtureRoot"));
    std::string fifo = testing::TempDir() + "window-resize.fifo";
    fs::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string log = std::getenv("PEMMY_WINDOW_LOG");
    // Each step waits for what it needs, up to a time, and names what did not come; the script is
    // ended either way.
    std::thread feeder([&] {
        std::ofstream script(fifo);
        script << "frames 3\necho waiting for the resize\n" << std::flush;
        std::string id, geometry;
        if (!within30Seconds([&] { return fileText(log).find("waiting for the resize") != std::string::npos; }))
            ADD_FAILURE() << "the script never reached its wait for the resize";
        else if (!within30Seconds([&] { return !(id = shellOutput("xdotool search --onlyvisible --name '^Pemmy$' | head -n 1")).empty(); }))
            ADD_FAILURE() << "no window named Pemmy was shown";
        else if (std::system(("xdotool windowsize " + id + " 400 240").c_str()) != 0)
            ADD_FAILURE() << "xdotool could not resize the window " << id;
        else if (!within30Seconds([&] {
                     return (geometry = shellOutput("xdotool getwindowgeometry " + id)).find("Geometry: 400x240") != std::string::npos;
                 }))
            ADD_FAILURE() << "the window never took the size 400x240:\n" << geometry;
        script << "tap button\nframes 2\n" << std::flush;
    });
    int code = app::runWindow(t.run, fifo);
    feeder.join();
    ASSERT_EQ(code, 0);
    EXPECT_EQ(counterText(t.run), "1");
}
