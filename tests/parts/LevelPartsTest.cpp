// The small level parts on their own: the frame timers, the level clock and the books of who waits.
#include "levels/parts/FrameTimer.hpp"
#include "levels/parts/LevelClock.hpp"
#include "levels/parts/Waits.hpp"

#include <gtest/gtest.h>

#include <vector>

TEST(LevelParts, AFrameTimerIsDueAfterItsFramesAndAStartDoesNotRestartIt) {
    FrameTimer t;
    EXPECT_FALSE(t.tick(1)) << "a stopped timer counts nothing";
    EXPECT_EQ(t.frames(), 0);
    t.start();
    EXPECT_FALSE(t.tick(3));
    EXPECT_FALSE(t.tick(3));
    t.start(); // already running: goes on
    EXPECT_TRUE(t.tick(3));
    EXPECT_TRUE(t.tick(3)) << "still due until stopped";
    t.stop();
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.frames(), 0);
    t.start();
    EXPECT_EQ(t.frames(), 0);
}

TEST(LevelParts, AFrameTimerReachesItsCountOnceAndCountsOn) {
    FrameTimer t(true);
    std::vector<int> due;
    for (int frame = 1; frame <= 8; ++frame)
        if (t.reaches(4)) due.push_back(frame);
    EXPECT_EQ(due, std::vector<int>{4});
    EXPECT_EQ(t.frames(), 8);
}

TEST(LevelParts, TheLevelClockRunsOutOnceAtTheLastSecond) {
    struct Case {
        int seconds, perSecond, endsAt; // endsAt: the frame the clock runs out (0: never)
    };
    for (Case c : {Case{2, 3, 6}, Case{1, 25, 25}, Case{0, 25, 0}}) {
        LevelClock clock(c.seconds, c.perSecond);
        int endedAt = 0, ends = 0;
        for (int frame = 1; frame <= 100; ++frame)
            if (clock.tick()) {
                endedAt = frame;
                ++ends;
            }
        EXPECT_EQ(endedAt, c.endsAt) << c.seconds << "s at " << c.perSecond;
        EXPECT_EQ(ends, c.endsAt ? 1 : 0);
        EXPECT_TRUE(clock.over());
        EXPECT_EQ(clock.secondsLeft(), 0);
    }
}

TEST(LevelParts, SettingTheClockStartsAWholeSecond) {
    LevelClock clock(5, 4);
    clock.tick();
    clock.tick();
    clock.setLeft(1);
    int frames = 0;
    while (!clock.tick()) ++frames;
    EXPECT_EQ(frames + 1, 4) << "the second begun before does not count";
}

TEST(LevelParts, WaitsKeepWhoseWishIsOpenAndHowLongItWasWaitedFor) {
    Waits w;
    EXPECT_FALSE(w.isOpen("H")) << "nobody waits at first";
    int& frames = w.frames("H");
    frames = 7;
    w.ask("H");
    EXPECT_TRUE(w.isOpen("H"));
    EXPECT_EQ(frames, 0) << "a wish asked starts its count again";
    w.frames("M") = 3; // another character's count is its own
    frames = 9;
    w.setOpen("H", false);
    EXPECT_EQ(w.framesOf("H"), 9) << "only the flag";
    w.ask("H");
    frames = 4;
    w.settle("H");
    EXPECT_FALSE(w.isOpen("H"));
    EXPECT_EQ(w.framesOf("H"), 0);
    w.restart("M");
    EXPECT_EQ(w.framesOf("M"), 0);
    EXPECT_EQ(w.framesOf("nobody"), 0);
}
