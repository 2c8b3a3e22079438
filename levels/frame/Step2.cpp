/*
 * Sets up level 6 as a story module with one scene; startLevel clears what is shown before it puts
 * up scene 0.
 */
#include "levels/frame/Step2.hpp"

namespace {

MainConfig levelConfig() {
    MainConfig c;
    c.level = 6;
    c.startCardClass = "Tutorial_Step2";
    c.pauseScreenClass = "PauseScreen_Step2";
    c.rewardClass = "LevelUp_Step2";
    c.sceneClasses = {"Step2_Spinnet2"};
    c.taskUpCelebration = false;
    c.levelupReward = &GameData_SWCClass::LevelupReward6;
    c.doneField = &GameData_SWCClass::isLevel6Done;
    return c;
}

} // namespace

Step2::Step2() : StoryModule(levelConfig()) {}

StoryStatics Step2::initialStatics() {
    StoryStatics s;
    s.screenName = "Step2";
    s.ids = SoundController_Step2::frameIds();
    return s;
}

void Step2::startLevel() {
    statics.GameState = "game";
    clearGraphics();
    // clearTutorial stops no sound, so music begun on the start card plays on; a replay restarts
    // it after clearGraphics.
    if (statics.isReplayCalled) {
        statics.isReplayCalled = false;
        if (auto* s = sound()) s->playMusic(SoundController_Step2::MUSIC_INGAME1);
    }
    playTransition(0);
}
