// A strict run of the real shell with the real title-screen and level-map modules and their art,
// driven through the driver, in a data folder of its own.
#pragma once
#include "support/GameRun.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/SilentSound.hpp"
#include "runtime/LocalStore.hpp"
#include "screens/selection/BonusScreen.hpp"
#include "screens/selection/Selection.hpp"
#include "screens/selection/SpinWheelScreen_Selection.hpp"
#include "screens/selection/Step_Selection.hpp"
#include "screens/welcome/Step_Welcome.hpp"
#include "screens/welcome/SubScreens_Welcome.hpp"
#include "screens/welcome/Welcome.hpp"
#include "shell/SWCClass.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace screens_test {

namespace fs = std::filesystem;

// A data folder that outlives the runs made in it (a restart reopens it), removed with this.
struct DataFolder {
    DataFolder() {
        static int serial = 0;
        path = fs::path(::testing::TempDir()) /
               ("pemmy-screens-kept-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~DataFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

class ScreensRun : public testing_support::GameRun {
public:
    // A new run; with `dataDir` it runs in that folder (left in place), else in a fresh one of its own;
    // with `assetsDir` on those libraries in place of the game's.
    explicit ScreensRun(std::string dataDir = "", double fps = 24, std::string assetsDir = "")
        : GameRun(options(std::move(dataDir), fps, std::move(assetsDir))) {
        EXPECT_TRUE(Welcome::declared() && Selection::declared());
    }
    ~ScreensRun() override {
        if (run) run->shutdown();
    }

    // The main class of the module in front, as T, or null.
    template <class T> T* front() { return dynamic_cast<T*>(shell().loadedObject.get()); }
    // The screen shown by the module in front: bonus, wheel or map; title menu or a sub-screen.
    std::shared_ptr<rt::MovieClip> screen() {
        if (auto* s = front<Selection>()) {
            if (s->bonus) return s->bonus;
            if (s->spinWheel) return s->spinWheel;
            return s->step;
        }
        if (auto* w = front<Welcome>()) {
            if (w->instruction) return w->instruction;
            if (w->creditScreen) return w->creditScreen;
            return w->welcome;
        }
        return nullptr;
    }
    // A display object of the screen shown, by '.' path, or null.
    template <class T = rt::MovieClip> std::shared_ptr<T> at(const std::string& path) {
        auto s = screen();
        return s ? s->path<T>(path) : nullptr;
    }
    std::string text(const std::string& path) {
        auto t = at<rt::TextField>(path);
        return t ? t->text : "<none>";
    }
    std::string label(const std::string& path) {
        auto c = at(path);
        return c ? c->currentLabel() : "<none>";
    }
    int frame(const std::string& path) {
        auto c = at(path);
        return c ? c->currentFrame() : -1;
    }
    // A key of the store as of its last forced write.
    rt::StoreValue persisted(const std::string& key) {
        auto store = record().store();
        if (!store) return rt::Absent{};
        auto all = store->persisted();
        auto it = all.find(key);
        return it == all.end() ? rt::StoreValue{rt::Absent{}} : it->second;
    }
    // From the preloader to the title menu.
    void toTitle() { script("wait-for start2 200\ntap start2\nwait-for BtnPlay 100"); }
    // From the title menu to the level map's first screen.
    void toMap() {
        toTitle();
        script("tap BtnPlay\nframes 1");
    }

private:
    static Options options(std::string dataDir, double fps, std::string assetsDir) {
        Options o;
        if (!assetsDir.empty()) o.assetsDir = std::move(assetsDir);
        o.dataDir = std::move(dataDir);
        o.fps = fps;
        o.wallClock = 1'700'000'000'000;
        return o;
    }
};

} // namespace screens_test
