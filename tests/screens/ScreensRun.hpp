// A strict run of the real shell with the real title-screen and level-map modules and their art,
// driven through the driver, in a data folder of its own.
#pragma once
#include "app/Driver.hpp"
#include "app/Game.hpp"
#include "app/ShellCommands.hpp"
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

class ScreensRun {
public:
    // A new run; with `dataDir` it runs in that folder (left in place), else in a fresh one of its own.
    explicit ScreensRun(std::string dataDir = "", double fps = 24) {
        EXPECT_TRUE(Welcome::declared() && Selection::declared());
        if (dataDir.empty()) {
            static int serial = 0;
            ownData = fs::path(::testing::TempDir()) /
                      ("pemmy-screens-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
            fs::remove_all(ownData);
            fs::create_directories(ownData);
            dataDir = ownData.string();
        }
        this->dataDir = dataDir;
        rt::RuntimeOptions options;
        options.strict = true;
        options.frameRate = fps;
        options.assetsDir = PEMMY_TEST_DIR "/../assets";
        options.dataDir = dataDir;
        run = std::make_unique<rt::Runtime>(options);
        run->setWallClock(1'700'000'000'000);
        auto backend = std::make_unique<rt::SilentSoundBackend>();
        sound = backend.get();
        run->setSoundBackend(std::move(backend));
        driver = std::make_unique<app::Driver>(*run, out, err);
        app::startGame(*run, app::StartPoint{});
        driver->frames(1);
    }
    ~ScreensRun() {
        driver.reset();
        if (run) run->shutdown();
        run.reset();
        if (!ownData.empty()) {
            std::error_code ec;
            fs::remove_all(ownData, ec);
        }
    }
    ScreensRun(const ScreensRun&) = delete;
    ScreensRun& operator=(const ScreensRun&) = delete;

    // Runs driver lines, one a line; a line that cannot run fails the test with its text.
    void script(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            try {
                driver->runLine(line);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "'" << line << "': " << e.what();
                throw;
            }
        }
    }
    void frames(long n) { driver->frames(n); }
    void tap(const std::string& path) { script("tap " + path); }
    // The driver's print of this subject.
    std::string print(const std::string& what) {
        out.str("");
        driver->runLine("print " + what);
        return out.str();
    }
    SWCClass& shell() { return *app::findShell(*run); }
    GameData_SWCClass& record() { return *shell().gameData; }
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
    std::vector<rt::SoundEvent> takeSounds() { return sound->takeLog(); }

    // From the preloader to the title menu.
    void toTitle() { script("wait-for start2 200\ntap start2\nwait-for BtnPlay 100"); }
    // From the title menu to the level map's first screen.
    void toMap() {
        toTitle();
        script("tap BtnPlay\nframes 1");
    }

    fs::path ownData;
    std::string dataDir;
    std::unique_ptr<rt::Runtime> run;
    rt::SilentSoundBackend* sound = nullptr;
    std::ostringstream out, err;
    std::unique_ptr<app::Driver> driver;
};

} // namespace screens_test
