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

    // At the frame: calls fn with the scene (skipped outside it).
    template <class S> void on(int frame, std::function<void(S&)> fn) { at<S>(frame, std::move(fn)); }
    // At the frame: stops the module's effect, whether the clip is shown or not.
    void silence(int frame, int soundId);
    // At the frame: goes back to frame 2 and plays (a clip that repeats until it is replaced).
    void loopAt(int frame);

private:
    void onRemoved(rt::Event& e);
};
