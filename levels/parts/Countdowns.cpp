#include "levels/parts/Countdowns.hpp"

#include "runtime/Event.hpp"

#include <algorithm>
#include <memory>

void Countdowns::add(int& counter, int frames, std::function<void()> step, int priority) {
    auto key = std::make_shared<rt::ListenerKey>();
    *key = scene_.addEventListener(
        rt::Event::ENTER_FRAME, scene_,
        [this, &counter, frames, step = std::move(step), key](rt::Event&) {
            if (held_) return;
            if (++counter < frames) return;
            counter = 0;
            auto run = step; // removing the listener destroys this closure
            end(*key);
            run();
        },
        priority);
    running_.push_back(*key);
}

void Countdowns::end(const rt::ListenerKey& key) {
    scene_.removeEventListener(rt::Event::ENTER_FRAME, key);
    std::erase(running_, key);
}

void Countdowns::endAll() {
    for (auto key : std::vector<rt::ListenerKey>(running_)) end(key);
}
