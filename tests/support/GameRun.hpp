// A strict run of the real shell, driven through the driver, in a data folder of its own; the
// behaviour tests of every screen build their harness on it.
#pragma once
#include "support/GameAssets.hpp"
#include "app/Driver.hpp"
#include "app/Game.hpp"
#include "app/ShellCommands.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/SilentSound.hpp"
#include "shell/SWCClass.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace testing_support {

struct GameRunOptions {
    std::string dataDir;                             // "": a fresh folder, removed with the run
    std::string assetsDir = gameAssetsDir();
    double fps = 24;
    std::optional<double> wallClock;                 // ms since the epoch, when fixed
    std::function<void(rt::Runtime&)> beforeStart;   // runs on the new run before the shell starts
    bool startShell = true;
};

class GameRun {
public:
    using Options = GameRunOptions;

    explicit GameRun(Options o = {}) {
        namespace fs = std::filesystem;
        if (o.dataDir.empty()) {
            static int serial = 0;
            ownData = fs::path(::testing::TempDir()) /
                      ("pemmy-game-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
            fs::remove_all(ownData);
            fs::create_directories(ownData);
            o.dataDir = ownData.string();
        }
        dataDir = o.dataDir;
        std::error_code ec;
        fs::create_directories(dataDir, ec); // a test may put a file there to block the store
        rt::RuntimeOptions options;
        options.strict = true;
        options.frameRate = o.fps;
        options.assetsDir = o.assetsDir;
        options.dataDir = dataDir;
        run = std::make_unique<rt::Runtime>(options);
        if (o.wallClock) run->setWallClock(*o.wallClock);
        auto backend = std::make_unique<rt::SilentSoundBackend>();
        sound = backend.get();
        run->setSoundBackend(std::move(backend));
        if (o.beforeStart) o.beforeStart(*run);
        driver = std::make_unique<app::Driver>(*run, out, err);
        if (o.startShell) {
            app::startGame(*run, app::StartPoint{});
            driver->frames(1);
        }
    }
    virtual ~GameRun() {
        driver.reset();
        run.reset();
        if (!ownData.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(ownData, ec);
        }
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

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
    SWCClass& shell() {
        auto* s = app::findShell(*run);
        if (!s) throw std::runtime_error("no shell");
        return *s;
    }
    GameData_SWCClass& record() { return *shell().gameData; }
    std::vector<rt::SoundEvent> takeSounds() { return sound->takeLog(); }

    std::filesystem::path ownData;
    std::string dataDir;
    std::unique_ptr<rt::Runtime> run;
    rt::SilentSoundBackend* sound = nullptr;
    std::ostringstream out, err;
    std::unique_ptr<app::Driver> driver;
};

} // namespace testing_support
