// A strict run of the whole game (shell, real modules and libraries) for the level-5 tests, driven
// through the script driver, with helpers to reach each scene and to look into it. Until the cooking
// games are in, a stand-in family panel marks the kitchen's hand-over, and a test sets the cooking's
// choices in Step1 to play the second visit and the living room.
#pragma once
#include "support/GameRun.hpp"
#include "support/ScriptSections.hpp"
#include "app/Driver.hpp"
#include "levels/frame/RewardScreen.hpp"
#include "levels/level5/Step1.hpp"
#include "levels/level5/Step1A_Spinnet2.hpp"
#include "levels/level5/Step1B_Spinnet2.hpp"
#include "runtime/Adverts.hpp"
#include "runtime/LocalStore.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/SilentSound.hpp"
#include "shell/SWCClass.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace level5_test {

namespace fs = std::filesystem;

inline fs::path scriptFile(const std::string& name) { return fs::path(PEMMY_TEST_DIR) / "level5" / name; }

// The lines of one of the level's play-through scripts from the section `from` up to `to`.
inline std::string scriptSection(const std::string& file, const std::string& from, const std::string& to) {
    return testing_support::scriptSection(scriptFile(file), from, to);
}
inline std::string kitchen(const std::string& from, const std::string& to) {
    return scriptSection("level5_kitchen.script", from, to);
}
inline std::string livingRoom(const std::string& from, const std::string& to) {
    return scriptSection("level5_living_room.script", from, to);
}

// The family panel the kitchen hands over to, standing in for the cooking games.
class CookingStandIn : public StoryScreen {
public:
    CookingStandIn() : StoryScreen("Step1", Step1::statics) {}
    void init() override { ++inits; }
    static inline int inits = 0;
};

// What the cooking chose.
struct Choices {
    std::string grandpa = "burger", pemmy = "egg", granny = "frenchtoast", mom = "biscuit";
    std::string pastry = "chocolate";
};

inline bool played(const std::vector<rt::SoundEvent>& log, const std::string& event, const std::string& sound) {
    return std::any_of(log.begin(), log.end(),
                       [&](const rt::SoundEvent& e) { return e.event == event && e.sound == sound; });
}

class Level5Run : public testing_support::GameRun {
public:
    explicit Level5Run(std::string dataDir = "") : GameRun(options(std::move(dataDir))) {}
    ~Level5Run() override {
        if (run) run->shutdown();
        // The module's statics outlive a run; the next test starts from a fresh program's.
        Step1::statics = Step1::initialStatics();
        Step1::currentLevel = 1;
        Step1::cookingMiniGameDone = false;
        Step1::creamDone = false;
        Step1::isSweating = true;
        Step1::selFoodgrandpa = Step1::selFoodpemmy = Step1::selFoodgranny = Step1::selFoodmom = "null";
        Step1::selectedPastry = "null";
    }

    Step1* level() { return dynamic_cast<Step1*>(shell().loadedObject.get()); }
    Step1A_Spinnet2* kitchenScene() {
        auto* main = level();
        return main ? dynamic_cast<Step1A_Spinnet2*>(main->scene(0).get()) : nullptr;
    }
    Step1B_Spinnet2* livingRoomScene() {
        auto* main = level();
        return main ? dynamic_cast<Step1B_Spinnet2*>(main->scene(1).get()) : nullptr;
    }
    std::shared_ptr<RewardScreen> reward() { return level() ? level()->stepLevelUp : nullptr; }
    rt::StoreValue persisted(const std::string& key) {
        auto values = record().store()->persisted();
        auto it = values.find(key);
        return it == values.end() ? rt::StoreValue{} : it->second;
    }

    // From the preloader to level 5's start card, through the title screen and the level map.
    void toStartCard() {
        script(kitchen("", "start card"));
        script("wait-for btnStart 400");
    }
    // The kitchen's first visit, just started.
    void toKitchen() { script(kitchen("", "kitchen")); }
    // The cooking is done with these choices: the start card's Start leads to the second visit.
    void toSecondVisit(const Choices& c) {
        toStartCard();
        choose(c);
        tap("btnStart");
        frames(1);
    }
    // The living room with these choices, just started, as after the task-up screen.
    void toLivingRoom(const Choices& c) {
        toStartCard();
        choose(c);
        level()->startLevel1B();
        frames(1);
    }
    void choose(const Choices& c) {
        Step1::selFoodgrandpa = c.grandpa;
        Step1::selFoodpemmy = c.pemmy;
        Step1::selFoodgranny = c.granny;
        Step1::selFoodmom = c.mom;
        Step1::selectedPastry = c.pastry;
        Step1::cookingMiniGameDone = true;
        Step1::currentLevel = 2;
    }
    // Runs frames until the test holds (at most `max`); true when it did.
    template <class F> bool until(F test, int max) {
        for (int i = 0; i < max; ++i) {
            if (test()) return true;
            frames(1);
        }
        return test();
    }

private:
    static Options options(std::string dataDir) {
        Options o;
        o.dataDir = std::move(dataDir);
        o.beforeStart = [](rt::Runtime& run) {
            CookingStandIn::inits = 0;
            run.classes().define("Selection_Step1", [] {
                return std::static_pointer_cast<rt::DisplayObject>(rt::make<CookingStandIn>());
            });
        };
        return o;
    }
};

} // namespace level5_test
