// A strict run of the whole game (shell, real modules and libraries) for the level-6 tests, driven
// through the script driver, with helpers to reach the level and to look into its scene.
#pragma once
#include "support/GameRun.hpp"
#include "support/ScriptSections.hpp"
#include "app/Driver.hpp"
#include "app/Game.hpp"
#include "app/ShellCommands.hpp"
#include "levels/level6/Step2.hpp"
#include "levels/level6/Step2_Spinnet2.hpp"
#include "runtime/Adverts.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/SilentSound.hpp"
#include "shell/SWCClass.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace level6_test {

namespace fs = std::filesystem;

// The replayable play-through: its sections are marked by comment lines "# == NAME ==".
inline fs::path playScript() { return fs::path(PEMMY_TEST_DIR) / "level6" / "level6_playthrough.script"; }

// The lines of the play-through script from the section `from` up to the section `to` ("" for the
// start or the end).
inline std::string scriptSection(const std::string& from, const std::string& to) {
    return testing_support::scriptSection(playScript(), from, to);
}

class Level6Run : public testing_support::GameRun {
public:
    explicit Level6Run(std::string dataDir = "") : GameRun(options(std::move(dataDir))) {}

    Step2* level() { return dynamic_cast<Step2*>(shell().loadedObject.get()); }
    // The level-6 scene in front, or null.
    Step2_Spinnet2* scene() {
        auto* main = level();
        return main ? dynamic_cast<Step2_Spinnet2*>(main->scene(0).get()) : nullptr;
    }

    // From the preloader to level 6's start card, through the title screen and the level map.
    void toStartCard() {
        script(scriptSection("", "start card"));
        script("wait-for btnStart 400");
    }
    // From the preloader to the level's scene, just started.
    void toScene() { script(scriptSection("", "scene")); }
    // To Granny's wish "h_clickGranny", open: she waits on the floor to show her spin.
    void toGrannysSpin() {
        script(scriptSection("", "granny spins"));
        script("wait-for ohint.hint h_clickGranny 60\nwait-for ohint end 30");
    }
    // To the juice screen, open.
    void toJuiceScreen() { script(scriptSection("", "juice")); }
    // To Pemmy's wish "h_clickPemmy", open: a tap on her opens the juice screen.
    void toPemmysJuiceWish() { script(scriptSection("", "juice screen")); }

private:
    static Options options(std::string dataDir) {
        Options o;
        o.dataDir = std::move(dataDir);
        return o;
    }
};

} // namespace level6_test
