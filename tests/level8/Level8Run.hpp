// A strict run of the whole game (shell, real modules and libraries) for the level-8 tests, driven
// through the script driver, with helpers to reach the level's moments and to look into its scenes.
#pragma once
#include "support/GameRun.hpp"
#include "support/ScriptSections.hpp"
#include "levels/level8/SoundController_Step4.hpp"
#include "levels/level8/Step4.hpp"
#include "levels/level8/Step4A_Spinnet2.hpp"
#include "levels/level8/Step4B_Spinnet2.hpp"
#include "runtime/LocalStore.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace level8_test {

namespace fs = std::filesystem;

inline fs::path playScript() { return fs::path(PEMMY_TEST_DIR) / "level8" / "level8_playthrough.script"; }

// The lines of the play-through script from the section `from` up to the section `to` ("" for the
// start or the end).
inline std::string scriptSection(const std::string& from, const std::string& to) {
    return testing_support::scriptSection(playScript(), from, to);
}

// Keys written into the store before the shell starts (the shoe chosen in level 7, ...).
using Stored = std::vector<std::pair<std::string, rt::StoreValue>>;

class Level8Run : public testing_support::GameRun {
public:
    explicit Level8Run(Stored stored = {}) : GameRun(options(folder(), std::move(stored))) {}
    ~Level8Run() override {
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }

    Step4* level() { return dynamic_cast<Step4*>(shell().loadedObject.get()); }
    Step4A_Spinnet2* evening() {
        auto* main = level();
        return main ? dynamic_cast<Step4A_Spinnet2*>(main->scene(0).get()) : nullptr;
    }
    Step4B_Spinnet2* competition() {
        auto* main = level();
        return main ? dynamic_cast<Step4B_Spinnet2*>(main->scene(1).get()) : nullptr;
    }
    // Plays the script from its start up to the section `to`.
    void to(const std::string& section) { script(scriptSection("", section)); }
    // The shoe that the leg inside Pemmy's clip shows.
    static std::string shoeOf(rt::MovieClip* pemmyClip) {
        auto leg = pemmyClip ? pemmyClip->child<rt::MovieClip>("leg") : nullptr;
        return leg ? leg->currentLabel() : "";
    }
    rt::StoreValue persisted(const std::string& key) {
        auto values = record().store()->persisted();
        auto it = values.find(key);
        return it == values.end() ? rt::StoreValue{} : it->second;
    }

private:
    // A fresh data folder of this run.
    static std::string folder() {
        static int serial = 0;
        auto dir = fs::path(::testing::TempDir()) / ("pemmy-l8-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::remove_all(dir);
        fs::create_directories(dir);
        return dir.string();
    }
    static Options options(std::string dir, Stored stored) {
        // The module's statics live for the run of the test program: each run starts them afresh.
        Step4::statics = Step4::initialStatics();
        if (!stored.empty()) {
            auto store = rt::LocalStore::open(dir, "Spinnet004");
            for (const auto& [k, v] : stored) store->set(k, v);
            EXPECT_EQ(store->flush(), rt::FlushStatus::Flushed);
        }
        Options o;
        o.dataDir = std::move(dir);
        o.wallClock = 1'700'000'000'000;
        return o;
    }
};

} // namespace level8_test
