// A strict run of the real shell, title screen, level map and story-module frames with their art,
// driven through the driver. The scenes of the levels are the fixture scene, defined under the real
// scene names before any module loads.
#pragma once
#include "frame/FrameFixture.hpp"

#include "support/GameRun.hpp"
#include "app/Driver.hpp"
#include "app/Game.hpp"
#include "app/ShellCommands.hpp"
#include "levels/frame/RewardScreen.hpp"
#include "levels/level5/Step1.hpp"
#include "levels/level6/Step2.hpp"
#include "levels/level7/Step3.hpp"
#include "levels/level8/Step4.hpp"
#include "levels/frame/StoryModules.hpp"
#include "runtime/LocalStore.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/SilentSound.hpp"
#include "shell/LevelCatalogue.hpp"
#include "shell/SWCClass.hpp"
#include "shell/SoundController.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace frame_test {

namespace fs = std::filesystem;

// The module statics of every story module as at the start of a run.
inline void freshStatics() {
    for (const auto& level : catalogue::levels())
        if (const auto* code = level.story() ? storyModuleCode(level.module) : nullptr)
            *code->statics = code->initialStatics();
    Step1::currentLevel = 1;
    Step1::cookingMiniGameDone = false;
}

// The fixture scene of a module, ending the level (or, with taskUp, the first part).
class ModuleScene : public FixtureScene {
public:
    // Level 7's one scene class ends the first half while isTaskUp is clear.
    ModuleScene(StoryStatics& statics, bool taskUp, bool objectVideo)
        : FixtureScene(statics), taskUp_(statics.screenName == "Step3" ? !statics.isTaskUp : taskUp) {
        config.objectVideo = objectVideo;
        if (taskUp_) {
            config.end.levelEndFrames = 0;
            config.end.taskUpFrames = 4;
            config.frameSteps.push_back(FrameStep::HappyCounter);
        }
        if (statics.screenName == "Step2") config.end.setsIsLevelUp = true;
    }
    void afterAddNew(const std::string& who, const std::string& label) override {
        FixtureScene::afterAddNew(who, label);
        if (taskUp_ && label == "pemmyhappy") happy().start();
    }

private:
    bool taskUp_;
};

class FrameRun : public testing_support::GameRun {
public:
    // Scenes named in missing are left undefined, as a module whose scene class is lacking.
    explicit FrameRun(std::vector<std::string> missing = {}) : GameRun(options(std::move(missing))) {
        script("wait-for start2 200\ntap start2\nframes 1");
        waitFor("Welcome");
        record().isGotBonus = true;
    }
    ~FrameRun() override {
        if (run) run->shutdown();
        freshStatics();
    }

    void back() { script("back\nframes 1"); }
    SWCClass& shell() { return *app::findShell(*run); }
    GameData_SWCClass& record() { return *shell().gameData; }
    // The module in front once its load has ended (fails the test after 100 frames).
    void waitFor(const std::string& module) {
        for (int i = 0; i < 100; ++i) {
            if (shell().loadedObject && shell().loadedObject->className() == module && !shell().loading) return;
            frames(1);
        }
        ADD_FAILURE() << "module " << module << " not in front";
    }
    std::string print_() { out.str(""); driver->runLine("print state"); driver->runLine("print tree"); return out.str(); }
    std::string module() { return shell().loadedObject ? shell().loadedObject->className() : ""; }
    // The story main class in front; a test that expects one fails (not crashes) without it.
    StoryMain* main() {
        auto* m = dynamic_cast<StoryMain*>(shell().loadedObject.get());
        if (!m) throw std::runtime_error("no story level in front (module '" + module() + "')");
        return m;
    }
    // The level map, then the level's button (bought before, so it starts at once).
    void enterLevel(const std::string& screen) {
        // Its paid flag by its row: a screen's name need not carry its slot.
        if (const LevelRow* row = catalogue::byScreen(screen); row && !row->free()) record().setFlag(row->paidField(), true);
        shell().loadRequiredGame("selection");
        waitFor("Selection");
        frames(20); // the map takes taps once its gift box has opened
        tap(screen);
        waitFor(screen);
        frames(1);
    }
    // The start card's Start and the fixture's demand: ball to Pemmy, then the level end's count.
    void startAndPlay() {
        tap("btnStart");
        frames(9);
        tap("DGball");
        script("tap-at 170 260");
        frames(8);
    }
    // Pemmy's celebration and throw on the reward screen are over.
    void waitForThrow() {
        for (int i = 0; i < 80; ++i) {
            auto screen = main() ? main()->stepLevelUp : nullptr;
            auto pemmy = screen && screen->panel() ? screen->panel()->path<rt::MovieClip>("levelpemmy") : nullptr;
            if (pemmy && pemmy->currentLabel() == "normal") return;
            frames(1);
        }
        ADD_FAILURE() << "the throw did not end";
    }
    double storedCoins() {
        auto v = record().store()->persisted()["totalCoins"];
        if (auto* d = std::get_if<double>(&v)) return *d;
        if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
        return -1;
    }
    // The music master of the module's controller, in percent.
    int musicVolume() { return static_cast<int>(main()->sound()->_musicTransform.volume * 100 + 0.5); }
    int soundVolume() { return static_cast<int>(main()->sound()->_soundTransform.volume * 100 + 0.5); }

private:
    // The story modules with the fixture scene in place of each level's own.
    static Options options(std::vector<std::string> missing) {
        EXPECT_TRUE(storyModulesDeclared());
        freshStatics();
        Options o;
        o.wallClock = 1'700'000'000'000;
        o.beforeStart = [missing](rt::Runtime& run) {
            std::string error;
            auto lib = rt::AssetLibrary::parse(fixtureLibrary(), "fixture/fixture.lib", error);
            EXPECT_TRUE(lib) << error;
            run.libraries().add(lib);
            // Every scene but a module's last ends its first part.
            for (const auto& level : catalogue::levels()) {
                const auto* code = level.story() ? storyModuleCode(level.module) : nullptr;
                if (!code) continue;
                for (std::size_t i = 0; i < level.scenes.size(); ++i)
                    defineScene(run, level.scenes[i], *code->statics, i + 1 < level.scenes.size(), missing);
            }
        };
        return o;
    }
    static void defineScene(rt::Runtime& run, const std::string& name, StoryStatics& statics, bool taskUp,
                            const std::vector<std::string>& missing) {
        if (std::find(missing.begin(), missing.end(), name) != missing.end()) {
            // First definition wins: the level's own class is shadowed by one that makes nothing.
            run.classes().define(name, [] { return std::shared_ptr<rt::DisplayObject>(); });
            return;
        }
        run.classes().define(name, [&statics, taskUp, name] {
            bool video = name == "Step2_Spinnet2";
            return std::static_pointer_cast<rt::DisplayObject>(rt::make<ModuleScene>(statics, taskUp, video));
        });
    }
};

} // namespace frame_test
