// Level 8: the evening before the show (scene A) and the competition's first round (scene B).
#pragma once
#include "levels/level8/SoundController_Step4.hpp"
#include "levels/frame/StoryMain.hpp"

class Step4 : public StoryModule<Step4, SoundController_Step4> {
public:
    Step4();
    static StoryStatics initialStatics();
    static inline bool& Step8Played = statics.levelDone;

    void startLevel4A();
    // Scene B, with the second music.
    void startLevel4B();
    void startFirstPart() override { startLevel4A(); }
    void startSecondPart() override { startLevel4B(); }
    void replayLevel() override { startLevel4A(); }
};
