/*
 * Sets up level 7 as a story module with one scene and passes an unlock on to that scene while it
 * is on display.
 */
#include "levels/frame/Step3.hpp"

namespace {

MainConfig levelConfig() {
    MainConfig c;
    c.level = 7;
    c.startCardClass = "Tutorial_Step3";
    c.pauseScreenClass = "PauseScreen_Step3";
    c.rewardClass = "LevelUp_Step3";
    c.sceneClasses = {"Step3_Spinnet2"};
    c.levelupReward = &GameData_SWCClass::LevelupReward7;
    c.taskupReward = &GameData_SWCClass::TaskupReward7;
    c.doneField = &GameData_SWCClass::isLevel7Done;
    return c;
}

} // namespace

Step3::Step3() : StoryModule(levelConfig()) {}

StoryStatics Step3::initialStatics() {
    StoryStatics s;
    s.screenName = "Step3";
    s.ids = SoundController_Step3::frameIds();
    // This is the four-letter text, not a null pointer, so comparisons must be made with the text.
    s.selPemmyShoe = "null";
    return s;
}

void Step3::startLevel() {
    statics.GameState = "game";
    clearGraphics();
    if (auto* s = sound()) {
        s->playMusic(SoundController_Step3::MUSIC_INGAME1);
        if (statics.isReplayCalled) {
            s->playMusic(SoundController_Step3::MUSIC_INGAME1);
            statics.isReplayCalled = false;
        }
    }
    // Reached without a sound controller too, so the replay mark is dropped either way.
    statics.isReplayCalled = false;
    playTransition(0);
}

void Step3::afterUnlockObject() {
    if (shows(scene(0))) scene(0)->unlockAllThings();
}
