// The scripted action clips of a story level: one class template serves every clip class of a
// scene, each bound by a table entry (a library symbol plus the frame scripts below). Calls on the
// scene are made only while the clip plays in it; sound stops run anywhere. S is the scene class,
// Main the module's main class (its statics hold the sound controller). With Reach 0 a clip plays in
// the scene through a holder (or standing on it); with Reach N the scene is the nearest of its N
// ancestors (a clip in a seat inside another clip).
#pragma once
#include "levels/frame/SceneClip.hpp"

#include "runtime/ClassRegistry.hpp"
#include "shell/SoundController.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

template <class S, class Main, int Reach = 0> class StoryClip : public ActionClip {
public:
    using Scene = S;
    using Binder = void (*)(StoryClip&);
    using Call = std::function<void(S&)>;

    StoryClip(std::string symbolName, Binder bind) : ActionClip(std::move(symbolName)) { bind(*this); }

    // The scene this clip plays in, else null.
    S* scene() const {
        if constexpr (Reach == 0) {
            return ActionClip::scene<S>();
        } else {
            const rt::DisplayObject* at = this;
            for (int up = 0; up < Reach && at; ++up) {
                at = at->parent();
                if (auto* s = dynamic_cast<const S*>(at)) return const_cast<S*>(s);
            }
            return nullptr;
        }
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
            if (auto& c = Main::statics.soundController) c->stopSound(soundId);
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
    // jump is made in the scene only, unless `alwaysJump`; `stopFirst` stops before the calls.
    void loopAt(int frame, Call fn, bool alwaysJump = false, bool stopFirst = false) {
        atFrame(frame, [this, fn = std::move(fn), alwaysJump, stopFirst] {
            if (stopFirst) stop();
            auto* s = scene();
            if (s && fn) fn(*s);
            if (alwaysJump || scene()) gotoAndPlay(2);
        });
    }
    // A reporting loop: at the frame plays again from frame 2, then calls fn (the scene counts the
    // passes and ends the loop by showing another clip).
    void reportAt(int frame, Call fn) {
        atFrame(frame, [this, fn = std::move(fn)] {
            gotoAndPlay(2);
            if (auto* s = scene()) fn(*s);
        });
    }
    // At the frame: stops and counts a pass in the scene's counter; below `passes` plays again from
    // frame 2, at `passes` the counter goes back to 0 and the end calls follow.
    void countAt(int frame, int passes, PassCounter<S> counter, Call fn) {
        static_assert(Reach == 0, "counted passes are for clips in a holder");
        ActionClip::countAt<S>(frame, passes, counter, std::move(fn));
    }
    // At the frame, without a stop: counts a pass; below `passes` jumps back to `again` and plays, at
    // `passes` the counter goes back to 0 and `fn` follows.
    void passAt(int frame, int passes, PassCounter<S> counter, int again, Call fn) {
        static_assert(Reach == 0, "counted passes are for clips in a holder");
        ActionClip::passAt<S>(frame, passes, counter, again, std::move(fn));
    }
    // A clip without a rest: frame 1 plays on.
    void noRest() {
        atFrame(1, [this] { play(); });
    }
    // A talking stretch: `resetFrame` sets the counter to 0; `loopFrame` counts a pass and, below
    // `passes`, goes back to `label` (frame 2 when empty); at `passes` the counter is 0 again and the
    // clip plays on.
    void talk(int resetFrame, const std::string& label, int loopFrame, int passes, PassCounter<S> counter) {
        if (resetFrame > 0) on(resetFrame, [counter](S& s) { counter.in(s) = 0; });
        atFrame(loopFrame, [this, label, passes, counter] {
            auto* s = scene();
            if (!s) return;
            if (++(counter.in(*s)) >= passes) counter.in(*s) = 0;
            else if (label.empty()) gotoAndPlay(2);
            else gotoAndPlay(label);
        });
    }
};

// One table entry: the clip class and the binding of its frame scripts.
template <class Clip> struct StoryClipScript {
    const char* className;
    typename Clip::Binder bind;
};

// Defines every class of the table as a Clip.
template <class Clip, std::size_t N>
void defineStoryClips(rt::ClassRegistry& registry, const StoryClipScript<Clip> (&table)[N]) {
    for (const auto& entry : table) {
        std::string name = entry.className;
        auto bind = entry.bind;
        registry.define(name, [name, bind] { return std::static_pointer_cast<rt::DisplayObject>(rt::make<Clip>(name, bind)); });
    }
}
