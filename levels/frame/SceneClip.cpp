#include "levels/frame/SceneClip.hpp"

#include "runtime/Runtime.hpp"

DemandBubble::DemandBubble(std::string symbolName, Bubble which) : rt::MovieClip(std::move(symbolName)), which_(which) {
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(1, [this] { stop(); });
}

void DemandBubble::initialize() {
    rt::MovieClip::initialize();
    int end = frameOfLabel("end");
    if (end <= 0) {
        rt::runtime().reportMiss("label", className() + " end");
        return;
    }
    addFrameScript(end, [this] {
        stop();
        auto* scene = dynamic_cast<StoryScene*>(parent());
        if (scene) scene->demands().open(which_);
    });
}

ActionClip::ActionClip(std::string symbolName) : rt::MovieClip(std::move(symbolName)) {
    atFrame(1, [this] { stop(); });
}

void ActionClip::initialize() {
    rt::MovieClip::initialize();
    if (steps_.count(0)) {
        int last = totalFrames();
        auto& at = steps_[last];
        for (auto& f : steps_[0]) at.push_back(f);
        steps_.erase(0);
        addFrameScript(last, [this, last] {
            auto run = steps_[last];
            for (auto& f : run) f();
        });
    }
}

void ActionClip::atFrame(int frame, std::function<void()> script) {
    steps_[frame].push_back(std::move(script));
    if (frame <= 0) return;
    addFrameScript(frame, [this, frame] {
        auto run = steps_[frame];
        for (auto& f : run) f();
    });
}
