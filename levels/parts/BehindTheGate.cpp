/*
 * Freezes the playing clips of a level and later sets them going again. hold stores a list of
 * sound lines and stops what plays, keepHolding can run again to catch clips started since, and
 * release restarts held clips and returns the stored lines that visible clips now stand on.
 */
#include "levels/parts/BehindTheGate.hpp"

#include <algorithm>
#include <functional>

namespace {

void eachClip(const rt::DisplayObjectContainer& root, const std::function<void(rt::MovieClip&)>& fn) {
    for (const auto& child : root.children()) {
        if (auto* clip = dynamic_cast<rt::MovieClip*>(child.get())) fn(*clip);
        if (const auto* inner = child->asContainer()) eachClip(*inner, fn);
    }
}

} // namespace

void BehindTheGate::hold(rt::DisplayObjectContainer& level, std::vector<std::string> lines) {
    holding_ = true;
    lines_ = std::move(lines);
    keepHolding(level);
}

void BehindTheGate::keepHolding(rt::DisplayObjectContainer& level) {
    if (!holding_) return;
    eachClip(level, [this](rt::MovieClip& clip) {
        // Clips that already stand still are not recorded, so release does not start them.
        if (!clip.isPlaying() || clip.totalFrames() <= 1) return;
        clip.stop();
        held_.push_back({std::static_pointer_cast<rt::MovieClip>(clip.shared_from_this()), clip.currentFrame()});
    });
}

std::vector<std::string> BehindTheGate::release(const rt::DisplayObjectContainer& level) {
    holding_ = false;
    auto held = std::move(held_);
    held_.clear();
    // A clip that is gone, plays again or has moved to another frame is left alone.
    for (const auto& h : held)
        if (auto clip = h.clip.lock(); clip && !clip->isPlaying() && clip->currentFrame() == h.frame) clip->play();
    std::vector<std::string> again;
    eachClip(level, [&](rt::MovieClip& clip) {
        const std::string line = clip.frameSound();
        if (line.empty() || !clip.effectivelyVisible()) return;
        if (std::find(lines_.begin(), lines_.end(), line) != lines_.end() &&
            std::find(again.begin(), again.end(), line) == again.end())
            again.push_back(line);
    });
    lines_.clear();
    return again;
}
