// The classic module: one screen module that holds the four classic levels. It runs on the story
// frame's main class (start card, pause screen over a snapshot, level-up screen, volumes, leaving)
// with its own statics: the level to run, the levels finished in this run and the music volume.
#pragma once
#include "classic/SoundController_StudiolaN.hpp"
#include "levels/frame/StoryMain.hpp"

#include <set>
#include <string>

class StudiolaN : public StoryModule<StudiolaN, SoundController_StudiolaN> {
public:
    StudiolaN();
    static StoryStatics initialStatics();

    // The classic level to show (1 to 4), taken from the record when the intro card comes.
    static inline int currentLevel = 1;
    // The numbers of the classic levels finished in this run (their catalogue rows' levels).
    static inline std::set<int> finishedLevels;

    // The level of currentLevel at its intro card, then the frame's start.
    void Main() override;
    // The frame's reset, and currentLevel back to 1.
    void resetAll() override;

    // The intro card's Start.
    void startGame() { startLevel(); }
    // A new instance of the current level (Replay brings the level's music back).
    void startLevel();
    void startFirstPart() override { startLevel(); }
    void replayLevel() override { startLevel(); }

    // The level end: the level joins the finished ones, and they and recentlyPlayedLevel go into the
    // record, written at once.
    void levelFinished(const std::string& screen) override;
    // The music of a classic level (-1 for none).
    static int musicOf(int level);
};
