// The pointing hand of a scene: a clip whose frames (or labels) point at what to do next; frame 1
// points at nothing. Looked up each time, so a scene that swaps its hand clip is followed.
#pragma once
#include "runtime/MovieClip.hpp"

#include <functional>
#include <memory>
#include <string>

class PointingHand {
public:
    explicit PointingHand(std::function<std::shared_ptr<rt::MovieClip>()> find) : find_(std::move(find)) {}
    void to(int frame) const {
        if (auto hand = find_()) hand->gotoAndStop(frame);
    }
    void to(const std::string& label) const {
        if (auto hand = find_()) hand->gotoAndStop(label);
    }
    void off() const { to(1); }
    std::shared_ptr<rt::MovieClip> clip() const { return find_(); }

private:
    std::function<std::shared_ptr<rt::MovieClip>()> find_;
};
