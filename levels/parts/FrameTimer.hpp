// A wait counted in frame steps: started, it counts one frame per tick and says when the frames are
// due; stopped, it counts no more and starts from 0 again. The first wish of a scene, a happy laugh
// before its ending, and a first request's delay are such waits.
#pragma once

class FrameTimer {
public:
    explicit FrameTimer(bool running = false) : running_(running) {}
    // Starts from 0; a running timer goes on.
    void start() {
        if (running_) return;
        running_ = true;
        frames_ = 0;
    }
    void stop() {
        running_ = false;
        frames_ = 0;
    }
    // Counts a frame while running; true when `due` frames are counted.
    bool tick(int due) { return running_ && ++frames_ >= due; }
    // The same, true only at the frame the count reaches `due` (it counts on after).
    bool reaches(int due) { return running_ && ++frames_ == due; }
    bool running() const { return running_; }
    int frames() const { return frames_; }

private:
    bool running_;
    int frames_ = 0;
};
