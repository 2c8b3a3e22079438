#include "levels/frame/SceneClip.hpp"

#include "runtime/Runtime.hpp"

DemandBubble::DemandBubble(std::string symbolName, Bubble which, std::string openLabel)
    : rt::MovieClip(std::move(symbolName)), which_(which), openLabel_(std::move(openLabel)) {
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(1, [this] { stop(); });
}

void DemandBubble::initialize() {
    rt::MovieClip::initialize();
    int end = frameOfLabel(openLabel_);
    if (end <= 0) {
        rt::runtime().reportMiss("label", className() + " " + openLabel_);
        return;
    }
    addFrameScript(end, [this] {
        stop();
        // Opening a wish may take the scene's script anywhere: keep the bubble to the end of it.
        auto keep = shared_from_this();
        auto* scene = dynamic_cast<StoryScreen*>(parent());
        if (auto* wishes = scene ? scene->wishBubbles() : nullptr) wishes->open(which_);
    });
}

ActionClip::ActionClip(std::string symbolName) : rt::MovieClip(std::move(symbolName)) {
    atFrame(1, [this] { stop(); });
}

void ActionClip::initialize() {
    rt::MovieClip::initialize();
    steps_.bindLast(*this);
}

void ActionClip::atFrame(int frame, std::function<void()> script) { steps_.at(*this, frame, std::move(script)); }
