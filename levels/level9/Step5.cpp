#include "levels/level9/Step5.hpp"

#include "levels/frame/StoryModules.hpp"

namespace {

MainConfig levelConfig() {
    MainConfig c = storyConfig("Step5");
    c.bgVolume = true;
    c.readsShoe = false;
    return c;
}

[[maybe_unused]] const bool registered = addStoryModule<Step5>("Step5");

} // namespace

Step5::Step5() : StoryModule(levelConfig()) {}

StoryStatics Step5::initialStatics() {
    StoryStatics s;
    s.screenName = "Step5";
    s.ids = frameSoundsOf<SoundController_Step5>();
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
    playTransition(1);
    if (auto* s = sound()) s->playMusic(SoundController_Step5::MUSIC_INGAME2);
}
