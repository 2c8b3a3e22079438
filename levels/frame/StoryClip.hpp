// The scripted action clips of a story level: one class per level serves every clip class, each
// bound by a table entry (a library symbol plus the frame scripts below). Calls on the scene are
// made only while the clip sits in a holder of a scene of class S; sound stops run anywhere.
#pragma once
#include "levels/frame/SceneClip.hpp"
#include "levels/frame/StoryStatics.hpp"

#include "runtime/ClassRegistry.hpp"
#include "shell/SoundController.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

template <class S> class StoryClip : public ActionClip {
public:
    using Scene = S;
    using Binder = void (*)(StoryClip&);
    using Call = std::function<void(S&)>;

    StoryClip(std::string symbolName, Binder bind, StoryStatics& statics)
        : ActionClip(std::move(symbolName)), statics_(statics) {
        bind(*this);
    }

    // The scene, when this clip sits in one of its holders (its parent's parent), else null.
    S* scene() const { return ActionClip::scene<S>(); }

    // At the frame: calls fn with the scene (skipped outside a holder of the scene).
    void on(int frame, Call fn) {
        atFrame(frame, [this, fn = std::move(fn)] {
            if (auto* s = scene()) fn(*s);
        });
    }
    // At the frame: plays the sound of the key.
    void cue(int frame, const std::string& key) {
        on(frame, [key](S& s) { s.playEffects(key); });
    }
    // At the frame: stops the effect, in a holder or not.
    void silence(int frame, int soundId) {
        atFrame(frame, [this, soundId] {
            if (auto& c = statics_.soundController) c->stopSound(soundId);
        });
    }
    // At the frame: stops, then the end calls.
    void endAt(int frame, Call fn) {
        atFrame(frame, [this, fn = std::move(fn)] {
            stop();
            if (auto* s = scene()) fn(*s);
        });
    }
    // At the frame, without a stop: the end calls.
    void callAt(int frame, Call fn) { on(frame, std::move(fn)); }
    // A loop frame: the calls (the scene counts the passes), then back to frame 2 and play. The
    // jump is made in a holder only, unless `alwaysJump`; `stopFirst` stops before the calls.
    void loopAt(int frame, Call fn, bool alwaysJump = false, bool stopFirst = false) {
        atFrame(frame, [this, fn = std::move(fn), alwaysJump, stopFirst] {
            if (stopFirst) stop();
            auto* s = scene();
            if (s && fn) fn(*s);
            if (alwaysJump || scene()) gotoAndPlay(2);
        });
    }
    // A talking stretch: `resetFrame` sets the counter to 0; `loopFrame` counts a pass and, below
    // `passes`, goes back to `label`; at `passes` the counter is 0 again and the clip plays on.
    void talk(int resetFrame, const std::string& label, int loopFrame, int passes, int S::*counter) {
        if (resetFrame > 0)
            on(resetFrame, [counter](S& s) { s.*counter = 0; });
        atFrame(loopFrame, [this, label, passes, counter] {
            auto* s = scene();
            if (!s) return;
            if (++(s->*counter) >= passes) s->*counter = 0;
            else gotoAndPlay(label);
        });
    }

private:
    StoryStatics& statics_;
};

// One table entry: the clip class and the binding of its frame scripts.
template <class S> struct StoryClipScript {
    const char* className;
    typename StoryClip<S>::Binder bind;
};

// Defines every class of the table as a StoryClip of the scene class S.
template <class S, std::size_t N>
void defineStoryClips(rt::ClassRegistry& registry, const StoryClipScript<S> (&table)[N], StoryStatics& statics) {
    for (const auto& entry : table) {
        std::string name = entry.className;
        auto bind = entry.bind;
        StoryStatics* st = &statics;
        registry.define(name, [name, bind, st] {
            return std::static_pointer_cast<rt::DisplayObject>(rt::make<StoryClip<S>>(name, bind, *st));
        });
    }
}
