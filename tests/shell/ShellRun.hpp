// A strict run of the real shell with small fixture screen modules, driven through the driver.
#pragma once
#include "support/GameRun.hpp"
#include "app/Driver.hpp"
#include "app/Game.hpp"
#include "app/ShellCommands.hpp"
#include "runtime/ClassRegistry.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/SilentSound.hpp"
#include "shell/LevelCatalogue.hpp"
#include "shell/SWCClass.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace shell_test {

namespace fs = std::filesystem;

// The keys the record keeps in the store: 44 of its own, and each level's played key and, for a
// level the map sells, its paid key.
inline std::size_t storedKeys() {
    std::size_t n = 44;
    for (const auto& level : catalogue::levels()) n += level.free() ? 1 : 2;
    return n;
}

// What the fixture main classes were asked to do, in order ("Welcome.Main", "Step1.pauseGame").
inline std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
}
// Per test: code a fixture runs for an operation ("Welcome.Main", "Step1.tap", ...).
inline std::map<std::string, std::function<void(ScreenModule&)>>& hooks() {
    static std::map<std::string, std::function<void(ScreenModule&)>> h;
    return h;
}
// Creations of each fixture class in this process: a static that outlives its module.
inline std::map<std::string, int>& created() {
    static std::map<std::string, int> c;
    return c;
}

// A screen module's main class that records every call of the screen contract.
class FixtureModule : public ScreenModule {
public:
    explicit FixtureModule(const std::string& cls) : ScreenModule("Fixture_" + cls), cls_(cls) {
        setClassName(cls);
        ++created()[cls];
    }
    void Main() override {
        record("Main");
        if (auto* s = shell()) s->isOutOfCoinsScreen = s->isBuyObjectScreen = s->isVideoCalled = false;
        addEventListener(rt::MouseEvent::CLICK, this, &FixtureModule::onClick);
    }
    void setPortal(const std::string& portal) override {
        record("setPortal " + portal);
        ScreenModule::setPortal(portal);
    }
    void onBackPressed_Game() override { record("onBackPressed_Game"); }
    void pauseGame() override { record("pauseGame"); }
    void unpauseGame() override { record("unpauseGame"); }
    void afterWatchAd() override { record("afterWatchAd"); }
    void unlockLevelup() override {
        record("unlockLevelup");
        if (auto* s = shell()) s->LevelupAd = false;
    }
    void afterUnlockObject() override { record("afterUnlockObject"); }
    void clearGraphics() override { record("clearGraphics"); }
    void resetAll() override { record("resetAll"); }
    void onClick(rt::MouseEvent& e) {
        if (auto* t = e.targetObject()) record("tap " + t->name());
    }
    void record(const std::string& op) {
        std::string key = cls_ + "." + op.substr(0, op.find(' '));
        calls().push_back(cls_ + "." + op);
        if (auto it = hooks().find(key); it != hooks().end()) it->second(*this);
    }

private:
    std::string cls_;
};

inline const std::vector<std::string>& fixtureModules() {
    static const std::vector<std::string> m{"Welcome", "Selection", "Step1", "Step3", "StudiolaN"};
    return m;
}

struct Options {
    std::string dataDir;  // "" for a fresh one
    bool startShell = true;
    std::function<void(rt::Runtime&)> beforeStart;
};

// A folder of its own for a test, removed with it.
struct TempFolder {
    TempFolder() {
        static int serial = 0;
        path = fs::path(::testing::TempDir()) /
               ("pemmy-folder-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    fs::path path;
};

// Options that run code on the new run before the shell starts.
inline Options before(std::function<void(rt::Runtime&)> f) {
    Options o;
    o.beforeStart = std::move(f);
    return o;
}
inline Options inFolder(std::string dataDir) {
    Options o;
    o.dataDir = std::move(dataDir);
    return o;
}

// The fixture modules' art in a folder of the test's own, beside a link to the shell's real art.
struct FixtureAssets {
    FixtureAssets() {
        static int serial = 0;
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : test)
            if (c == '/') c = '_';
        root = fs::path(::testing::TempDir()) /
               ("pemmy-shell-" + std::to_string(::getpid()) + "-" + test + "-" + std::to_string(++serial));
        fs::remove_all(root);
        fs::create_directories(root / "assets");
        for (const char* shared : {"shell", "kit", "frame"})
            fs::create_directory_symlink(fs::path(PEMMY_TEST_DIR) / ".." / "assets" / shared, root / "assets" / shared);
        for (const auto& m : fixtureModules()) writeFixtureLibrary(m);
    }
    ~FixtureAssets() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void writeFixtureLibrary(const std::string& m) {
        fs::create_directories(root / "assets" / m);
        std::ofstream(root / "assets" / m / "fixture.lib")
            << "library " << m << "\n"
            << "symbol Fixture_" << m << " size=800x480 fill=#e0f0e0 caption=\"" << m << "\"\n"
            << "  child fixtureButton FixtureButton_" << m << " at=20,400\n"
            << "  child btnNo FixtureButton_" << m << " at=200,400\n"
            << "  child BtnGetFree1 FixtureButton_" << m << " at=380,400\n"
            << "  child btnBuyClose FixtureButton_" << m << " at=560,400\n"
            << "symbol FixtureButton_" << m << " size=120x50 fill=#88cc88\n";
    }
    fs::path root;
};

class ShellRun : private FixtureAssets, public testing_support::GameRun {
public:
    explicit ShellRun(shell_test::Options o = {}) : GameRun(gameOptions(root, std::move(o))) {}

    // From the preloader to the first module shown ("Welcome", from the start button).
    // Fails the test (by an exception, not a crash) when no screen module is in front.
    void toFirstScreen() {
        script("wait-for start2 200\ntap start2\nframes 1");
        if (!shell().loadedObject) throw std::runtime_error("the first screen did not load");
    }
    // The calls recorded since the last take.
    std::vector<std::string> takeCalls() {
        auto c = calls();
        calls().clear();
        return c;
    }

private:
    // The real shell with the recording fixture modules in place of the screens.
    static testing_support::GameRunOptions gameOptions(const fs::path& root, shell_test::Options o) {
        testing_support::GameRunOptions g;
        g.dataDir = o.dataDir;
        g.assetsDir = (root / "assets").string();
        g.startShell = o.startShell;
        g.beforeStart = [before = std::move(o.beforeStart)](rt::Runtime& run) {
            for (const auto& m : fixtureModules())
                run.classes().define(m, [m] { return std::static_pointer_cast<rt::DisplayObject>(rt::make<FixtureModule>(m)); });
            calls().clear();
            hooks().clear();
            if (before) before(run);
        };
        return g;
    }
};

} // namespace shell_test
