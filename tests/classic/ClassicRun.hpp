// A strict run of the whole game (shell, real modules and libraries) for the classic-module tests,
// driven through the script driver, with helpers to reach a classic level and look into it.
#pragma once
#include "support/GameRun.hpp"
#include "support/ScriptSections.hpp"
#include "classic/StudiolaN.hpp"
#include "classic/levels/Step1_StudiolaN.hpp"
#include "runtime/LocalStore.hpp"
#include "runtime/SilentSound.hpp"
#include "shell/SoundController.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace classic_test {

namespace fs = std::filesystem;

inline fs::path scriptFile(const std::string& name) { return fs::path(PEMMY_TEST_DIR) / "classic" / name; }

// The lines of a play-through script from the section `from` up to the section `to` ("" for the
// start or the end).
inline std::string scriptSection(const std::string& file, const std::string& from, const std::string& to) {
    return testing_support::scriptSection(scriptFile(file), from, to);
}

// The library class the classic module's sound table plays for the identifier.
inline std::string soundName(int id) { return StudiolaN::soundController->sounds[id]->assetName(); }

// Whether the sound log starts the classic sound of that identifier.
inline bool played(const std::vector<rt::SoundEvent>& log, int id) {
    const std::string name = soundName(id);
    for (const auto& e : log)
        if (e.event == "play" && e.sound == name) return true;
    return false;
}

inline const std::string level1 = "level1_playthrough.script";
inline const std::string level1Other = "level1_other_order.script";

class ClassicRun : public testing_support::GameRun {
public:
    // A run of its own: the module's class-wide fields start as at program start.
    ClassicRun() : GameRun(fresh()) {}

    StudiolaN* module() { return dynamic_cast<StudiolaN*>(shell().loadedObject.get()); }
    // The classic level in front, or null.
    LevelEngine_StudiolaN* level() {
        auto* m = module();
        if (!m) return nullptr;
        for (std::size_t i = 0; i < 4; ++i)
            if (auto s = std::dynamic_pointer_cast<LevelEngine_StudiolaN>(m->scene(i))) return s.get();
        return nullptr;
    }
    Step1_StudiolaN* level1() { return dynamic_cast<Step1_StudiolaN*>(level()); }

    // Runs a play-through script from one section up to another.
    void play(const std::string& file, const std::string& from, const std::string& to) {
        script(scriptSection(file, from, to));
    }
    // Waits for a request's bubble to act ('H' Pemmy, 'M' the second character).
    void waitFor(char owner, const std::string& request, int frames = 900) {
        std::string b = std::string("hint") + owner;
        script("wait-for " + b + ".hint " + request + " " + std::to_string(frames) + "\nwait-for " + b + " canAct 10");
    }
    rt::StoreValue persisted(const std::string& key) {
        auto values = record().store()->persisted();
        auto it = values.find(key);
        return it == values.end() ? rt::StoreValue{} : it->second;
    }
    static Options fresh() {
        StudiolaN::statics = StudiolaN::initialStatics();
        StudiolaN::currentLevel = 1;
        StudiolaN::finishedLevels.clear();
        return {};
    }
    // The label of a clip of the level in front ("" when missing).
    std::string label(const std::string& path) {
        auto* l = level();
        auto c = l ? std::dynamic_pointer_cast<rt::MovieClip>(l->getByPath(path)) : nullptr;
        return c ? c->currentLabel() : "";
    }
};

} // namespace classic_test
