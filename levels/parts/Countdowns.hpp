// One-shot waits of a scene: each counts frame steps in a counter the script shares and, when its
// frames are done, ends itself and runs its step. They are listeners of the scene, so none outlives
// it; endAll() ends those still running (a scene taken down acts no more). While `held` is set (the
// grown-up gate over the level) they count nothing and go on from there once it clears.
#pragma once
#include "runtime/EventDispatcher.hpp"

#include <functional>
#include <vector>

class Countdowns {
public:
    Countdowns(rt::EventDispatcher& scene, const bool& held) : scene_(scene), held_(held) {}
    // Waits `frames` frame steps counting in `counter`; no gates; runs after the scene's frame step
    // unless given a higher priority.
    void add(int& counter, int frames, std::function<void()> step, int priority = 0);
    void endAll();

private:
    void end(const rt::ListenerKey& key);

    rt::EventDispatcher& scene_;
    const bool& held_;
    std::vector<rt::ListenerKey> running_;
};
