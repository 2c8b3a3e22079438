// A level's clock: whole seconds left, counted down one frame step at a time.
#pragma once

class LevelClock {
public:
    LevelClock(int seconds, int framesPerSecond) : seconds_(seconds), framesPerSecond_(framesPerSecond) {}
    // Counts a frame; true at the frame the last second runs out (never again after).
    bool tick() {
        if (seconds_ <= 0) return false;
        if (frames_ < framesPerSecond_ - 1) {
            ++frames_;
            return false;
        }
        frames_ = 0;
        return --seconds_ <= 0;
    }
    int secondsLeft() const { return seconds_; }
    bool over() const { return seconds_ <= 0; }
    // So many seconds left from the start of a second.
    void setLeft(int seconds) {
        seconds_ = seconds;
        frames_ = 0;
    }

private:
    int seconds_;
    int frames_ = 0;
    int framesPerSecond_;
};
