#include "levels/level7/Step3.hpp"

#include "levels/frame/StoryModules.hpp"

namespace {

MainConfig levelConfig() {
    MainConfig c = storyConfig("Step3");
    return c;
}

[[maybe_unused]] const bool registered = addStoryModule<Step3>("Step3");

} // namespace

Step3::Step3() : StoryModule(levelConfig()) {}

StoryStatics Step3::initialStatics() {
    StoryStatics s;
    s.screenName = "Step3";
    s.ids = frameSoundsOf<SoundController_Step3>();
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
    statics.isReplayCalled = false;
    playTransition(0);
}

void Step3::afterUnlockObject() {
    if (shows(scene(0))) scene(0)->unlockAllThings();
}
