#include "app/WindowState.hpp"

#include "support/FreshFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using testing_support::freshFolder;

namespace {

void keep(const std::string& dir, const std::string& text) { std::ofstream(app::windowStatePath(dir)) << text; }

} // namespace

// A damaged or unlikely file opens the window at the stage's own size, never at a size made of
// what is left of it; what is read well of the rest (the full screen) still counts.
TEST(WindowState, AKeptFileIsReadOnlyWhenBothSidesAreLikely) {
    struct Case {
        const char* text;
        int width, height;
        bool fullscreen;
    };
    const Case cases[] = {
        {R"({"width":640,"height":400,"fullscreen":true})", 640, 400, true},
        {R"({"width":200,"height":120})", 200, 120, false}, // the smallest kept: a quarter of the stage
        {R"({"width":16384,"height":16384})", 16384, 16384, false},
        {R"({"width":1,"height":400})", 0, 0, false},
        {R"({"width":199,"height":400})", 0, 0, false},
        {R"({"width":640,"height":119})", 0, 0, false},
        {R"({"width":0,"height":0})", 0, 0, false},
        {R"({"width":-640,"height":400})", 0, 0, false},
        {R"({"width":16385,"height":400})", 0, 0, false},
        {R"({"width":640,"height":99999999999})", 0, 0, false},
        {R"({"width":640,"fullscreen":true})", 0, 0, true},
        {R"({"height":400})", 0, 0, false},
        {R"({"width":"640","height":400})", 0, 0, false},
        {R"({"width":640.5,"height":400})", 0, 0, false},
        {R"({"width":640,"height":null,"fullscreen":"yes"})", 0, 0, false},
        {R"([640,400])", 0, 0, false},
        {R"(640)", 0, 0, false},
        {R"({"width":640,"height":400)", 0, 0, false},
        {"", 0, 0, false},
    };
    std::string dir = freshFolder("window-state-bad");
    for (const auto& c : cases) {
        keep(dir, c.text);
        app::WindowState s = app::loadWindowState(dir);
        EXPECT_EQ(s.width, c.width) << c.text;
        EXPECT_EQ(s.height, c.height) << c.text;
        EXPECT_EQ(s.fullscreen, c.fullscreen) << c.text;
    }
}

// The state folder's file counts; without one, the window opens at the size an earlier version kept
// in the data folder; what is saved goes to the state folder, made if need be.
TEST(WindowState, IsKeptInTheStateFolderAndStillReadWhereItWasKeptBefore) {
    std::string data = freshFolder("window-state-data"), state = freshFolder("window-state-state") + "/made/pemmy";
    keep(data, R"({"width":640,"height":400,"fullscreen":true})");
    app::WindowState former = app::loadWindowState(state, data);
    EXPECT_EQ(former.width, 640);
    EXPECT_TRUE(former.fullscreen);
    ASSERT_TRUE(app::saveWindowState(state, {700, 420, false}));
    app::WindowState kept = app::loadWindowState(state, data);
    EXPECT_EQ(kept.width, 700);
    EXPECT_EQ(kept.height, 420);
    EXPECT_FALSE(kept.fullscreen);
    // A damaged file in the state folder is not passed over for the older one.
    keep(state, "{");
    EXPECT_EQ(app::loadWindowState(state, data).width, 0);
}

// The size is kept without harm to the progress beside it, whatever a stray file put in the way, and
// once kept in the state folder the copy an earlier version left in the data folder goes.
TEST(WindowState, KeepingTheSizeNeverWritesThroughWhatStandsInItsWay) {
    std::string data = freshFolder("window-state-way-data"), state = freshFolder("window-state-way-state");
    const fs::path store = fs::path(data) / "Spinnet004.sqlite";
    std::ofstream(store) << "coins 1100";
    fs::create_symlink(store, state + "/window.json.new");
    keep(data, R"({"width":640,"height":400})");
    ASSERT_TRUE(app::saveWindowState(state, {700, 420, true}, data));
    std::ifstream in(store);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "coins 1100");
    EXPECT_EQ(app::loadWindowState(state).width, 700);
    EXPECT_FALSE(fs::exists(app::windowStatePath(data))) << "the earlier version's copy is left behind";
    // Kept in the data folder itself (no state folder of its own), the file is the one just saved.
    ASSERT_TRUE(app::saveWindowState(data, {640, 400, false}, data));
    EXPECT_EQ(app::loadWindowState(data).width, 640);
}

// A window opens centred in the screen's usable area and wholly inside it: a kept size too large for
// this screen shrinks with its proportions kept.
TEST(WindowState, AWindowIsPlacedWithinTheUsableArea) {
    struct Case {
        int width, height;
        app::WindowPlace area, expected;
    };
    const Case cases[] = {
        {800, 480, {0, 0, 1280, 800}, {240, 160, 800, 480}},
        {1280, 800, {0, 0, 1280, 800}, {0, 0, 1280, 800}},
        {4000, 3000, {0, 0, 1280, 800}, {107, 0, 1066, 800}},
        {4000, 400, {0, 0, 1280, 800}, {0, 336, 1280, 128}},
        {640, 3000, {0, 0, 1280, 800}, {555, 0, 170, 800}},
        // A panel above and a second screen to the left.
        {4000, 3000, {1920, 32, 1280, 768}, {2048, 32, 1024, 768}},
        {16384, 120, {0, 0, 1024, 768}, {0, 380, 1024, 7}},
    };
    for (const auto& c : cases) {
        app::WindowPlace p = app::placeWindow(c.width, c.height, c.area);
        EXPECT_EQ(p.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_EQ(p.y, c.expected.y) << c.width << "x" << c.height;
        EXPECT_EQ(p.width, c.expected.width) << c.width << "x" << c.height;
        EXPECT_EQ(p.height, c.expected.height) << c.width << "x" << c.height;
        EXPECT_GE(p.x, c.area.x);
        EXPECT_GE(p.y, c.area.y);
        EXPECT_LE(p.x + p.width, c.area.x + c.area.width);
        EXPECT_LE(p.y + p.height, c.area.y + c.area.height);
    }
}
