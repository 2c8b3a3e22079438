#include "levels/parts/FrameSteps.hpp"

#include "runtime/MovieClip.hpp"

void FrameSteps::at(rt::MovieClip& clip, int frame, std::function<void()> step) {
    steps_[frame].push_back(std::move(step));
    if (frame > 0) bind(clip, frame);
}

void FrameSteps::bindLast(rt::MovieClip& clip) {
    auto first = steps_.find(0);
    if (first == steps_.end()) return;
    int last = clip.totalFrames();
    auto& atLast = steps_[last];
    for (auto& f : first->second) atLast.push_back(f);
    steps_.erase(0);
    bind(clip, last);
}

void FrameSteps::bind(rt::MovieClip& clip, int frame) {
    clip.addFrameScript(frame, [this, &clip, frame] {
        // A step may take the clip away (its holder moves on): keep it to the end of its frame.
        auto keep = clip.shared_from_this();
        auto run = steps_[frame];
        for (auto& f : run) f();
    });
}
