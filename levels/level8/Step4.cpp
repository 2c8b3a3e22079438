#include "levels/level8/Step4.hpp"

#include "levels/frame/StoryModules.hpp"

namespace {

MainConfig levelConfig() {
    MainConfig c = storyConfig("Step4");
    c.bgVolume = true;
    c.readsShoe = true;
    return c;
}

[[maybe_unused]] const bool registered = addStoryModule<Step4>("Step4");

} // namespace

Step4::Step4() : StoryModule(levelConfig()) {}

StoryStatics Step4::initialStatics() {
    StoryStatics s;
    s.screenName = "Step4";
    s.ids = frameSoundsOf<SoundController_Step4>();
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
    playTransition(1);
    if (auto* s = sound()) s->playMusic(SoundController_Step4::MUSIC_INGAME2);
}
