// A strict run of the whole game (shell, real modules and libraries) for the level-9 tests, driven
// through the script driver, with helpers to reach the level and to look into its scenes.
#pragma once
#include "support/GameRun.hpp"
#include "support/ScriptSections.hpp"
#include "levels/level9/Step5.hpp"
#include "levels/level9/Step5A_Spinnet2.hpp"
#include "levels/level9/Step5B_Spinnet2.hpp"
#include "runtime/LocalStore.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace level9_test {

namespace fs = std::filesystem;

// The replayable play-through: its sections are marked by comment lines "# == NAME ==".
inline fs::path playScript() { return fs::path(PEMMY_TEST_DIR) / "level9" / "level9_playthrough.script"; }

// The lines of the play-through script from the section `from` up to the section `to` ("" for the
// start or the end).
inline std::string scriptSection(const std::string& from, const std::string& to) {
    return testing_support::scriptSection(playScript(), from, to);
}

class Level9Run : public testing_support::GameRun {
public:
    explicit Level9Run(std::string dataDir = "") : GameRun(options(std::move(dataDir))) {}

    Step5* level() { return dynamic_cast<Step5*>(shell().loadedObject.get()); }
    // The morning scene in front, or null.
    Step5A_Spinnet2* morning() {
        auto* main = level();
        return main ? dynamic_cast<Step5A_Spinnet2*>(main->scene(0).get()) : nullptr;
    }
    // The final in front, or null.
    Step5B_Spinnet2* final() {
        auto* main = level();
        return main ? dynamic_cast<Step5B_Spinnet2*>(main->scene(1).get()) : nullptr;
    }
    // From the preloader through the morning to the final, just started.
    void toFinal() {
        script(scriptSection("", "final"));
        for (int i = 0; i < 300 && !final(); ++i) frames(1);
    }
    // From the preloader to level 9's start card, through the title screen and the level map.
    void toStartCard() {
        script(scriptSection("", "start card"));
        script("wait-for btnStart 400");
    }
    // Into the morning with the first tasks drawn by these values of the random source.
    void toMorning(const std::string& draws) {
        toStartCard();
        script("random " + draws + "\ntap btnStart");
    }
    // A value the store holds for the key, as saved.
    rt::StoreValue persisted(const std::string& key) {
        auto values = record().store()->persisted();
        auto it = values.find(key);
        return it == values.end() ? rt::StoreValue{} : it->second;
    }

private:
    static Options options(std::string dataDir) {
        Options o;
        o.dataDir = std::move(dataDir);
        return o;
    }
};

} // namespace level9_test
