// The animation clips of level 8 whose frames carry scripts. One class template serves both scenes:
// each clip class is a library symbol plus a table entry that binds its frame scripts (Step4AClips.cpp,
// Step4BClips.cpp). A clip calls its scene only while it sits inside it: in a holder on the stage, in
// Pemmy's seat in Mom's clip, in Duz's seat in her aunt's lap or in the TV's picture.
#pragma once
#include "levels/frame/SceneClip.hpp"
#include "levels/frame/Step4.hpp"

#include "runtime/ClassRegistry.hpp"

#include <functional>
#include <string>

template <class S> class Step4Clip : public ActionClip {
public:
    using Scene = S;
    using Binder = void (*)(Step4Clip&);
    using Call = std::function<void(S&)>;

    Step4Clip(std::string symbolName, Binder bind) : ActionClip(std::move(symbolName)) { bind(*this); }

    // The scene this clip plays in (at most four levels up), else null.
    S* scene() const {
        const rt::DisplayObject* at = this;
        for (int up = 0; up < 4 && at; ++up) {
            at = at->parent();
            if (auto* s = dynamic_cast<const S*>(at)) return const_cast<S*>(s);
        }
        return nullptr;
    }
    // At the frame: calls fn with the scene (skipped outside it).
    void on(int frame, Call fn) {
        atFrame(frame, [this, fn = std::move(fn)] {
            if (auto* s = scene()) fn(*s);
        });
    }
    // At the frame: plays the sound of the key.
    void cue(int frame, const std::string& key) {
        on(frame, [key](S& s) { s.playEffects(key); });
    }
    // At the frame: stops the effect, in the scene or not.
    void silence(int frame, int soundId) {
        atFrame(frame, [soundId] {
            if (auto& controller = Step4::soundController) controller->stopSound(soundId);
        });
    }
    // At the frame: stops, then the end calls.
    void endAt(int frame, Call fn) {
        atFrame(frame, [this, fn = std::move(fn)] {
            stop();
            if (auto* s = scene()) fn(*s);
        });
    }
    // A pass that reports: at the frame it stops and calls fn; then, while still in the scene, it
    // plays again from frame 2 (the scene counts the passes and gives the holder another clip).
    // With `always` it plays again wherever it is.
    void loopAt(int frame, Call fn, bool always = false) {
        atFrame(frame, [this, fn = std::move(fn), always] {
            stop();
            if (auto* s = scene()) {
                if (fn) fn(*s);
                if (scene()) gotoAndPlay(2);
            } else if (always) {
                gotoAndPlay(2);
            }
        });
    }
    // A stretch played `passes` times: `resetFrame` clears the counter, `endFrame` counts a pass and
    // goes back to `startLabel` (or frame 2 when empty) until the count is reached.
    void talk(int resetFrame, const std::string& startLabel, int endFrame, int passes, int S::*counter) {
        if (resetFrame > 0) on(resetFrame, [counter](S& s) { s.*counter = 0; });
        atFrame(endFrame, [this, startLabel, passes, counter] {
            auto* s = scene();
            if (!s) return;
            if (++(s->*counter) >= passes) {
                s->*counter = 0;
                return;
            }
            if (startLabel.empty()) gotoAndPlay(2);
            else gotoAndPlay(startLabel);
        });
    }
};


// Defines the clip classes of a table of {class name, binder}.
template <class S, std::size_t N>
void defineStep4Clips(rt::ClassRegistry& registry, const std::pair<const char*, typename Step4Clip<S>::Binder> (&table)[N]) {
    for (const auto& [className, bind] : table) {
        std::string name = className;
        auto b = bind;
        registry.define(name, [name, b] { return std::static_pointer_cast<rt::DisplayObject>(rt::make<Step4Clip<S>>(name, b)); });
    }
}

// The level's clips: the evening's, the competition's, and the pieces every Pemmy clip carries.
void defineStep4AClips(rt::ClassRegistry& registry);
void defineStep4BClips(rt::ClassRegistry& registry);
void defineStep4Pieces(rt::ClassRegistry& registry);
