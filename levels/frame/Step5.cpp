/*
 * Sets up level 9 as a story module with two scenes, each started by its own method after
 * everything shown is cleared.
 */
#include "levels/frame/Step5.hpp"

namespace {

MainConfig levelConfig() {
    MainConfig c;
    c.level = 9;
    c.startCardClass = "Tutorial_Step5";
    c.pauseScreenClass = "PauseScreen_Step5";
    c.rewardClass = "LevelUp_Step5";
    c.sceneClasses = {"Step5A_Spinnet2", "Step5B_Spinnet2"};
    // Makes musicVolume take BGVolume from the statics instead of the fixed 90.
    c.bgVolume = true;
    c.levelupReward = &GameData_SWCClass::LevelupReward9;
    c.taskupReward = &GameData_SWCClass::TaskupReward9;
    c.doneField = &GameData_SWCClass::isLevel9Done;
    c.readsShoe = false;
    return c;
}

} // namespace

Step5::Step5() : StoryModule(levelConfig()) {}

StoryStatics Step5::initialStatics() {
    StoryStatics s;
    s.screenName = "Step5";
    s.ids = SoundController_Step5::frameIds();
    return s;
}

void Step5::startLevel5A() {
    statics.GameState = "game";
    clearGraphics();
    if (statics.isReplayCalled) {
        statics.isReplayCalled = false;
        if (auto* s = sound()) s->playMusic(SoundController_Step5::MUSIC_INGAME1);
    }
    playTransition(0);
}

void Step5::startLevel5B() {
    statics.GameState = "game";
    clearGraphics();
    // Index 1 is the second entry of sceneClasses. The music follows clearGraphics, which would
    // stop it if it came first.
    playTransition(1);
    if (auto* s = sound()) s->playMusic(SoundController_Step5::MUSIC_INGAME2);
}
