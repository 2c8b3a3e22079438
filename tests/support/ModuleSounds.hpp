// The sound code of each level module, by module name, for the tests that go over every level's
// sounds: a module's sound table is a class of its own, which its catalogue row does not name.
#pragma once
#include "classic/SoundController_StudiolaN.hpp"
#include "levels/level5/SoundController_Step1.hpp"
#include "levels/level6/SoundController_Step2.hpp"
#include "levels/level7/SoundController_Step3.hpp"
#include "levels/level8/SoundController_Step4.hpp"
#include "levels/level9/SoundController_Step5.hpp"
#include "shell/SoundController.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// One list macro of a module and the keys its controller gives for it.
struct SoundList {
    std::string name;
    std::vector<SoundRow> rows;
    std::map<std::string, int> keys;
};

struct ModuleSounds {
    std::function<std::unique_ptr<SoundController>()> make; // the module's controller
    std::vector<SoundList> keyed;                           // its lists that the levels play by key
};

template <class Controller> std::unique_ptr<SoundController> makeSounds() { return std::make_unique<Controller>(); }

inline const std::map<std::string, ModuleSounds>& moduleSounds() {
    static const std::map<std::string, ModuleSounds> modules{
        {"StudiolaN",
         {makeSounds<SoundController_StudiolaN>,
          {{"effects", {STUDIOLAN_SOUNDS(PEMMY_SOUND_ROW)}, SoundController_StudiolaN::soundKeys()}}}},
        {"Step1",
         {makeSounds<SoundController_Step1>,
          {{"effects", {STEP1_SOUNDS(PEMMY_SOUND_ROW)}, SoundController_Step1::soundKeys()},
           {"musics", {STEP1_MUSICS(PEMMY_SOUND_ROW)}, SoundController_Step1::musicKeys()}}}},
        {"Step2",
         {makeSounds<SoundController_Step2>, {{"effects", {STEP2_SOUNDS(PEMMY_SOUND_ROW)}, SoundController_Step2::soundKeys()}}}},
        {"Step3",
         {makeSounds<SoundController_Step3>, {{"effects", {STEP3_SOUNDS(PEMMY_SOUND_ROW)}, SoundController_Step3::soundKeys()}}}},
        {"Step4",
         {makeSounds<SoundController_Step4>, {{"effects", {STEP4_SOUNDS(PEMMY_SOUND_ROW)}, SoundController_Step4::soundKeys()}}}},
        {"Step5",
         {makeSounds<SoundController_Step5>, {{"effects", {STEP5_SOUNDS(PEMMY_SOUND_ROW)}, SoundController_Step5::soundKeys()}}}},
    };
    return modules;
}

} // namespace testing_support
