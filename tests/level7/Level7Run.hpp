// A strict run of the whole game (shell, real modules and libraries) for the level-7 tests, driven
// through the script driver, with helpers to reach the level's moments and to look into its scene.
#pragma once
#include "support/GameRun.hpp"
#include "support/ScriptSections.hpp"
#include "levels/level7/Step3.hpp"
#include "levels/level7/Step3_Spinnet2.hpp"
#include "runtime/Adverts.hpp"
#include "runtime/LocalStore.hpp"
#include "runtime/Runtime.hpp"
#include "shell/SWCClass.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace level7_test {

namespace fs = std::filesystem;

// The replayable play-through: its sections are marked by comment lines "# == NAME ==".
inline fs::path playScript() { return fs::path(PEMMY_TEST_DIR) / "level7" / "level7_playthrough.script"; }

// The lines of the play-through script from the section `from` up to the section `to` ("" for the
// start or the end).
inline std::string scriptSection(const std::string& from, const std::string& to) {
    return testing_support::scriptSection(playScript(), from, to);
}

class Level7Run : public testing_support::GameRun {
public:
    explicit Level7Run(std::string dataDir = "") : GameRun(options(std::move(dataDir))) {}
    // Each run of the program starts with the module's classes freshly loaded.
    static void freshStatics() {
        Step3::statics = Step3::initialStatics();
        for (auto* s : {&Step3DollDressup::currentDDress, &Step3DollDressup::currentDShoe, &Step3DollDressup::currentDBag,
                        &Step3DollDressup::currentDDress1, &Step3DollDressup::currentDShoe1, &Step3DollDressup::currentDBag1,
                        &Step3DollDressup::prevDDress})
            *s = "null";
    }

    Step3* level() { return dynamic_cast<Step3*>(shell().loadedObject.get()); }
    // The level-7 scene in front, or null.
    Step3_Spinnet2* scene() {
        auto* main = level();
        return main ? dynamic_cast<Step3_Spinnet2*>(main->scene(0).get()) : nullptr;
    }
    // A saved value as the store holds it after its last forced write.
    rt::StoreValue persisted(const std::string& key) {
        auto values = record().store()->persisted();
        auto it = values.find(key);
        return it == values.end() ? rt::StoreValue{} : it->second;
    }

    // From the preloader to the section `to` of the play-through (a new player).
    void playTo(const std::string& to) { script(scriptSection("", to)); }
    // A player who has bought level 7 before: from the preloader through the title screen straight
    // into level 7, to its start card's first scene.
    void reenter() {
        script("wait-for start2 200\ntap start2\nwait-for BtnPlay 200");
        shell().loadRequiredGame("Step3");
        script(scriptSection("start card", "first half"));
    }
    // From the start of the first half to the dress-up screen.
    void firstHalfToDressUp() { script(scriptSection("first half", "dress-up")); }

private:
    static Options options(std::string dataDir) {
        freshStatics();
        Options o;
        o.dataDir = std::move(dataDir);
        return o;
    }
};

} // namespace level7_test
