// The animation clips of level 5 whose frames carry scripts. One class serves them all: each clip
// class is a library symbol plus a table entry that binds its frame scripts (Step1Clips.cpp). A
// script reaches its scene only while the clip sits in a holder of it (or, for the few clips that
// stand on the scene itself, on it), and a clip taken out of its place stops at once, so a clip
// that is no longer shown plays no more cues.
#pragma once
#include "levels/frame/SceneClip.hpp"

#include <functional>
#include <string>

class Step1Clip : public ActionClip {
public:
    using Binder = void (*)(Step1Clip&);

    Step1Clip(std::string symbolName, Binder bind);

    // The scene of class S that holds this clip: through a holder, or directly when `onScene`.
    template <class S> S* scene() const {
        auto* p = parent();
        if (!p) return nullptr;
        if (onScene_) return dynamic_cast<S*>(p);
        return dynamic_cast<S*>(p->parent());
    }
    // This clip stands on the scene itself (the knocking, the grandparents at the door, the smell).
    void standsOnScene() { onScene_ = true; }

    // At the frame: calls fn with the scene (skipped outside it).
    template <class S> void on(int frame, std::function<void(S&)> fn) {
        atFrame(frame, [this, fn = std::move(fn)] {
            if (auto* s = scene<S>()) fn(*s);
        });
    }
    // At the frame: plays the sound of the key through the scene.
    template <class S> void cue(int frame, const std::string& key) {
        on<S>(frame, [key](S& s) { s.playEffects(key); });
    }
    // At the frame: stops, then fn with the scene.
    template <class S> void endAt(int frame, std::function<void(S&)> fn) {
        atFrame(frame, [this, fn = std::move(fn)] {
            stop();
            if (auto* s = scene<S>()) fn(*s);
        });
    }
    // At the frame: stops and counts a pass in the scene's counter; below `passes` plays again from
    // frame 2, at `passes` the counter goes back to 0 and fn follows.
    template <class S> void countAt(int frame, int passes, int S::*counter, std::function<void(S&)> fn) {
        atFrame(frame, [this, passes, counter, fn = std::move(fn)] {
            stop();
            auto* s = scene<S>();
            if (!s) return;
            if (++(s->*counter) < passes) {
                gotoAndPlay(2);
                return;
            }
            s->*counter = 0;
            if (fn) fn(*s);
        });
    }
    // At the frame, without a stop: counts a pass; below `passes` jumps to `again` and plays; at
    // `passes` the counter goes back to 0 and fn follows (the clip plays on).
    template <class S> void passAt(int frame, int passes, int S::*counter, const std::string& again,
                                   std::function<void(S&)> fn = {}) {
        atFrame(frame, [this, passes, counter, again, fn = std::move(fn)] {
            auto* s = scene<S>();
            if (!s) return;
            if (++(s->*counter) < passes) {
                gotoAndPlay(again);
                return;
            }
            s->*counter = 0;
            if (fn) fn(*s);
        });
    }
    // At the frame: stops the module's effect, whether the clip is shown or not.
    void silence(int frame, int soundId);
    // At the frame: goes back to frame 2 and plays (a clip that repeats until it is replaced).
    void loopAt(int frame);

private:
    void onRemoved(rt::Event& e);
    bool onScene_ = false;
};
