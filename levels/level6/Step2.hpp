// Level 6: Granny's visit, one scene and a level-up screen.
#pragma once
#include "levels/level6/SoundController_Step2.hpp"
#include "levels/frame/StoryMain.hpp"

class Step2 : public StoryModule<Step2, SoundController_Step2> {
public:
    Step2();
    static StoryStatics initialStatics();
    static inline bool& Step6Played = statics.levelDone;

    // The level's one part: a new scene (Replay starts the music again).
    void startLevel();
    void startFirstPart() override { startLevel(); }
    void replayLevel() override { startLevel(); }

protected:
    void clearFlags() override { statics.isGrannySweating = false; }
};
