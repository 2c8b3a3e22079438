// Clips that live inside a story scene: demand bubbles, and the base of characters' action clips.
#pragma once
#include "levels/frame/StoryScene.hpp"
#include "levels/parts/FrameSteps.hpp"

#include "runtime/MovieClip.hpp"

#include <functional>
#include <memory>
#include <string>

// Where a clip counts its passes: one of the scene's shared counts, or a field of its own.
template <class S> struct PassCounter {
    PassCounter(int ScriptCounts::*shared) : shared(shared) {}
    PassCounter(int S::*own) : own(own) {}
    int& in(S& s) const { return shared ? s.counts.*shared : s.*own; }
    int ScriptCounts::*shared = nullptr;
    int S::*own = nullptr;
};

// A demand bubble (`hint`, `ohint`, `grandpahint`; a classic level's `hintH`, `hintM`, ...): rests on
// frame 1, grows from frame 2, and at its frame of the opening label ("end"; "canAct" in the classic
// levels) stops and opens its wish in the scene it sits on. Its inner clip `hint` carries the demand
// labels. Made by the scene with its class name, or placed in the scene's symbol.
class DemandBubble : public rt::MovieClip {
public:
    DemandBubble(std::string symbolName, Bubble which, std::string openLabel = "end");
    // Binds the opening frame's script once the symbol is known.
    void initialize() override;
    Bubble which() const { return which_; }

private:
    Bubble which_;
    std::string openLabel_;
};

// A character's action clip: frame 1 rests, play starts at frame 2, and scripts at given frames
// call into the scene only while the clip sits in a holder of a scene of the expected class
// (its parent's parent). Derive per clip class and bind steps in the constructor.
class ActionClip : public rt::MovieClip {
public:
    explicit ActionClip(std::string symbolName);
    void initialize() override;

    // The scene this clip sits in through a holder (or directly, for a clip that stands on the
    // scene), when it is of class S; else null.
    template <class S> S* scene() const {
        auto* holder = parent();
        if (!holder) return nullptr;
        if (onScene_) return dynamic_cast<S*>(holder);
        return dynamic_cast<S*>(holder->parent());
    }
    // This clip stands on the scene itself rather than in a holder.
    void standsOnScene() { onScene_ = true; }
    // Runs fn with the scene at that frame (0: the last frame), only while in a holder of S.
    template <class S> void at(int frame, std::function<void(S&)> fn) {
        atFrame(frame, [this, fn = std::move(fn)] {
            if (auto* s = scene<S>()) fn(*s);
        });
    }
    // At the last frame: stops and calls fn with the scene (the usual `after...` call).
    template <class S> void atEnd(std::function<void(S&)> fn) {
        atFrame(0, [this, fn = std::move(fn)] {
            stop();
            if (auto* s = scene<S>()) fn(*s);
        });
    }
    // A repeating action: at its last frame calls fn, then plays again from frame 2.
    template <class S> void repeatAtEnd(std::function<void(S&)> fn) {
        atFrame(0, [this, fn = std::move(fn)] {
            gotoAndPlay(2);
            if (auto* s = scene<S>()) fn(*s);
        });
    }
    // A talking stretch played `passes` times: `resetFrame` sets the counter to 0, `endFrame` counts
    // a pass and goes back to `startLabel` until the count is reached (then the counter is 0 again).
    template <class S> void talkLoop(int resetFrame, const std::string& startLabel, int endFrame, int passes,
                                     PassCounter<S> counter) {
        atFrame(resetFrame, [this, counter] {
            if (auto* s = scene<S>()) counter.in(*s) = 0;
        });
        atFrame(endFrame, [this, startLabel, passes, counter] {
            auto* s = scene<S>();
            if (!s) return;
            if (++(counter.in(*s)) >= passes) counter.in(*s) = 0;
            else gotoAndPlay(startLabel);
        });
    }
    // At the frame: plays the sound of the key through the scene (skipped outside it).
    template <class S> void cue(int frame, const std::string& key) {
        at<S>(frame, [key](S& s) { s.playEffects(key); });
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
    template <class S> void countAt(int frame, int passes, PassCounter<S> counter, std::function<void(S&)> fn) {
        atFrame(frame, [this, passes, counter, fn = std::move(fn)] {
            stop();
            auto* s = scene<S>();
            if (!s) return;
            if (++(counter.in(*s)) < passes) {
                gotoAndPlay(2);
                return;
            }
            counter.in(*s) = 0;
            if (fn) fn(*s);
        });
    }
    // At the frame, without a stop: counts a pass; below `passes` jumps back to `again` (a frame or
    // a label) and plays; at `passes` the counter goes back to 0 and fn follows (the clip plays on).
    template <class S, class Target>
    void passAt(int frame, int passes, PassCounter<S> counter, Target again, std::function<void(S&)> fn = {}) {
        atFrame(frame, [this, passes, counter, again, fn = std::move(fn)] {
            auto* s = scene<S>();
            if (!s) return;
            if (++(counter.in(*s)) < passes) {
                gotoAndPlay(again);
                return;
            }
            counter.in(*s) = 0;
            if (fn) fn(*s);
        });
    }
    // Binds a plain script to a frame (0: the last frame, bound once the symbol is known).
    void atFrame(int frame, std::function<void()> script);

private:
    FrameSteps steps_;
    bool onScene_ = false;
};
