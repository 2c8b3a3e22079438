#include "levels/level6/Step2.hpp"

#include "levels/frame/StoryModules.hpp"

namespace {

MainConfig levelConfig() {
    MainConfig c = storyConfig("Step2");
    c.taskUpCelebration = false;
    return c;
}

[[maybe_unused]] const bool registered = addStoryModule<Step2>("Step2");

} // namespace

Step2::Step2() : StoryModule(levelConfig()) {}

StoryStatics Step2::initialStatics() {
    StoryStatics s;
    s.screenName = "Step2";
    s.ids = frameSoundsOf<SoundController_Step2>();
    return s;
}

void Step2::startLevel() {
    statics.GameState = "game";
    clearGraphics();
    if (statics.isReplayCalled) {
        statics.isReplayCalled = false;
        if (auto* s = sound()) s->playMusic(SoundController_Step2::MUSIC_INGAME1);
    }
    playTransition(0);
}
