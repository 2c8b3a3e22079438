/*
 * Turns tables of cues into frame scripts on animation clips. A clip's binder runs once, in the
 * constructor, and calls helpers such as cue and countAt, which go through at into steps_;
 * initialize then has steps_ bind the last-frame scripts. Scripts look up the level when their
 * frame runs, since a clip has no parent yet while it is being bound.
 */
#include "classic/ClassicClip.hpp"

#include "classic/StudiolaN.hpp"
#include "levels/frame/SceneClip.hpp"

ClassicClip::ClassicClip(std::string symbolName, const Binder& bind) : rt::MovieClip(std::move(symbolName)) {
    if (bind) bind(*this);
}

void ClassicClip::initialize() {
    rt::MovieClip::initialize();
    steps_.bindLast(*this);
}

void ClassicClip::at(int frame, std::function<void()> script) { steps_.at(*this, frame, std::move(script)); }

void ClassicClip::cue(int frame, const std::string& effect) {
    at(frame, [this, effect] {
        if (auto* l = engine()) l->playEffects(effect);
    });
}

void ClassicClip::silence(int frame, int soundId) {
    at(frame, [soundId] {
        if (auto& c = StudiolaN::soundController) c->stopSound(soundId);
    });
}

void ClassicClip::rests(int frame) {
    at(frame, [this] { stop(); });
}

void ClassicClip::holderTo(int frame, const std::string& label) {
    at(frame, [this, label] {
        if (auto* holder = dynamic_cast<rt::MovieClip*>(parent())) holder->gotoAndStop(label);
    });
}

void ClassicClip::countAt(int frame, int passes, std::function<void(LevelEngine_StudiolaN&)> fn,
                          int ClipCues::*counter) {
    at(frame, [this, passes, fn = std::move(fn), counter] {
        auto* l = engine();
        if (!l) return;
        // With passes 3, two visits return here and the clip plays on; the third stops it and
        // zeroes the count before fn runs. The count lives in the level, so clips using the same
        // counter share it.
        if (++(l->cues.*counter) < passes) return;
        stop();
        l->cues.*counter = 0;
        if (fn) fn(*l);
    });
}

void ClassicClip::tapsOffAt(int frame) {
    at(frame, [this] {
        mouseEnabled = false;
        mouseChildren = false;
    });
}

void defineBubble(rt::ClassRegistry& registry, const std::string& className, Bubble owner) {
    registry.define(className, [className, owner] { return rt::make<DemandBubble>(className, owner, "canAct"); });
}

void defineClips(rt::ClassRegistry& registry, const ClipScript* begin, const ClipScript* end) {
    for (auto* s = begin; s != end; ++s) {
        std::string name = s->className;
        // Copied into the factory, which therefore does not need the table afterwards.
        auto bind = s->bind;
        registry.define(name, [name, bind] { return rt::make<ClassicClip>(name, bind); });
    }
}
