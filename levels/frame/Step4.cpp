/*
 * Sets up level 8 as a story module with two scenes, each with its own start method and music.
 */
#include "levels/frame/Step4.hpp"

namespace {

MainConfig levelConfig() {
    MainConfig c;
    c.level = 8;
    c.startCardClass = "Tutorial_Step4";
    c.pauseScreenClass = "PauseScreen_Step4";
    c.rewardClass = "LevelUp_Step4";
    // The order matters: startLevel4A plays index 0 and startLevel4B index 1.
    c.sceneClasses = {"Step4A_Spinnet2", "Step4B_Spinnet2"};
    c.bgVolume = true;
    c.levelupReward = &GameData_SWCClass::LevelupReward8;
    c.taskupReward = &GameData_SWCClass::TaskupReward8;
    c.doneField = &GameData_SWCClass::isLevel8Done;
    // With a saved record, initSharedObject replaces the shoe set in initialStatics by the saved
    // one.
    c.readsShoe = true;
    return c;
}

} // namespace

Step4::Step4() : StoryModule(levelConfig()) {}

StoryStatics Step4::initialStatics() {
    StoryStatics s;
    s.screenName = "Step4";
    s.ids = SoundController_Step4::frameIds();
    s.selPemmyShoe = "pemmyshoe1";
    return s;
}

void Step4::startLevel4A() {
    statics.GameState = "game";
    clearGraphics();
    if (statics.isReplayCalled) {
        statics.isReplayCalled = false;
        if (auto* s = sound()) s->playMusic(SoundController_Step4::MUSIC_INGAME1);
    }
    playTransition(0);
}

void Step4::startLevel4B() {
    statics.GameState = "game";
    clearGraphics();
    // clearGraphics has stopped the first scene's music by now, so the second track starts after
    // it.
    playTransition(1);
    if (auto* s = sound()) s->playMusic(SoundController_Step4::MUSIC_INGAME2);
}
