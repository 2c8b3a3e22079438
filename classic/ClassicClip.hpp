// The animation clips of the classic levels whose frames carry cues. One class serves them all: each
// clip class is a library symbol plus a table entry that binds its cues (the levels' clip files).
// A clip reaches its level as its parent's parent (a bubble as its parent); a cue that needs the
// level does nothing elsewhere.
#pragma once
#include "classic/LevelEngine_StudiolaN.hpp"
#include "levels/parts/FrameSteps.hpp"

#include "runtime/ClassRegistry.hpp"
#include "runtime/MovieClip.hpp"

#include <functional>
#include <string>

class ClassicClip : public rt::MovieClip {
public:
    using Binder = std::function<void(ClassicClip&)>;
    ClassicClip(std::string symbolName, const Binder& bind);
    void initialize() override;

    // The level up to six holders up (a bubble, a holder's clip, a patch's clip, a nail's painting),
    // when it is of class L.
    template <class L> L* level() const {
        auto* up = parent();
        for (int i = 0; i < 6 && up; ++i, up = up->parent())
            if (auto* l = dynamic_cast<L*>(up)) return l;
        return nullptr;
    }
    LevelEngine_StudiolaN* engine() const { return level<LevelEngine_StudiolaN>(); }

    // Binds a plain script to a frame (0: the last frame).
    void at(int frame, std::function<void()> script);
    // effect "name": playEffects of the level.
    void cue(int frame, const std::string& effect);
    // stop ID: that sound of the module stops at once.
    void silence(int frame, int soundId);
    // rests: the clip stops on the frame.
    void rests(int frame);
    // holder to "label": the parent goes to the label and stops there.
    void holderTo(int frame, const std::string& label);
    // end op: the clip stops and calls op of the level.
    template <class L> void endAt(int frame, void (L::*op)()) {
        at(frame, [this, op] {
            stop();
            if (auto* l = level<L>()) (l->*op)();
        });
    }
    // The same for a step of a part of the level (its letter hunt, its arrival, ...).
    template <class L, class Part> void endAt(int frame, Part& (L::*part)(), void (Part::*op)()) {
        at(frame, [this, part, op] {
            stop();
            if (auto* l = level<L>()) ((l->*part)().*op)();
        });
    }
    // op: calls the level without stopping.
    template <class L> void call(int frame, std::function<void(L&)> fn) {
        at(frame, [this, fn = std::move(fn)] {
            if (auto* l = level<L>()) fn(*l);
        });
    }
    // count N: the level's cues.loopCntH goes up; at N the clip stops, the count goes back to 0 and fn
    // runs; below N the clip plays on (its timeline brings it back).
    void countAt(int frame, int passes, std::function<void(LevelEngine_StudiolaN&)> fn, int ClipCues::*counter = &ClipCues::loopCntH);
    // taps off: from the frame on the clip and its parts take no taps.
    void tapsOffAt(int frame);

private:
    FrameSteps steps_;
};

// Defines a bubble of a classic level: it rests hidden on frame 1, grows from frame 2, and on frame
// "canAct" stops and opens its owner's wish.
void defineBubble(rt::ClassRegistry& registry, const std::string& className, Bubble owner);

// Defines clip classes from a table of class names and binders.
struct ClipScript {
    const char* className;
    ClassicClip::Binder bind;
};
void defineClips(rt::ClassRegistry& registry, const ClipScript* begin, const ClipScript* end);
