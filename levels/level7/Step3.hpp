// Level 7: getting ready with Duz; one scene class played for both halves.
#pragma once
#include "levels/level7/SoundController_Step3.hpp"
#include "levels/frame/StoryMain.hpp"

class Step3 : public StoryModule<Step3, SoundController_Step3> {
public:
    Step3();
    static StoryStatics initialStatics();
    static inline bool& Step7Played = statics.levelDone;

    // A new scene; it plays the second half while isTaskUp is set.
    void startLevel();
    void startFirstPart() override { startLevel(); }
    void startSecondPart() override { startLevel(); }
    void replayLevel() override { startLevel(); }
    // The scene refreshes its doll and shoe items.
    void afterUnlockObject() override;
};
