// Steps bound to a clip's frames by number: several a frame, run in the order bound each time the
// playhead enters it; frame 0 stands for the last frame, known once the clip's symbol is.
#pragma once
#include <functional>
#include <map>
#include <vector>

namespace rt {
class MovieClip;
}

class FrameSteps {
public:
    void at(rt::MovieClip& clip, int frame, std::function<void()> step);
    // Moves the steps of frame 0 to the last frame (from the clip's initialize()).
    void bindLast(rt::MovieClip& clip);

private:
    void bind(rt::MovieClip& clip, int frame);
    std::map<int, std::vector<std::function<void()>>> steps_;
};
