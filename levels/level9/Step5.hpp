// Level 9: the morning at home (scene A) and the final with the trophy (scene B).
#pragma once
#include "levels/level9/SoundController_Step5.hpp"
#include "levels/frame/StoryMain.hpp"

class Step5 : public StoryModule<Step5, SoundController_Step5> {
public:
    Step5();
    static StoryStatics initialStatics();
    static inline bool& Step9Played = statics.levelDone;

    void startLevel5A();
    // Scene B, with the second music.
    void startLevel5B();
    void startFirstPart() override { startLevel5A(); }
    void startSecondPart() override { startLevel5B(); }
    void replayLevel() override { startLevel5A(); }
};
