#include "levels/level6/Step2Clip.hpp"

#include "levels/frame/Step2.hpp"

Step2Clip::Step2Clip(std::string symbolName, Binder bind) : ActionClip(std::move(symbolName)) { bind(*this); }

void Step2Clip::on(int frame, Call fn) {
    atFrame(frame, [this, fn = std::move(fn)] {
        if (auto* s = scene()) fn(*s);
    });
}

void Step2Clip::cue(int frame, const std::string& key) {
    on(frame, [key](Scene& s) { s.playEffects(key); });
}

void Step2Clip::silence(int frame, int soundId) {
    atFrame(frame, [soundId] {
        if (auto& controller = Step2::soundController) controller->stopSound(soundId);
    });
}

void Step2Clip::endAt(int frame, Call fn) {
    atFrame(frame, [this, fn = std::move(fn)] {
        stop();
        if (auto* s = scene()) fn(*s);
    });
}

void Step2Clip::countAt(int frame, int passes, int Scene::*counter, Call fn) {
    atFrame(frame, [this, passes, counter, fn = std::move(fn)] {
        stop();
        auto* s = scene();
        if (!s) return;
        if (++(s->*counter) < passes) {
            gotoAndPlay(2);
            return;
        }
        s->*counter = 0;
        fn(*s);
    });
}

void Step2Clip::passAt(int frame, int passes, int Scene::*counter, int again, Call fn) {
    atFrame(frame, [this, passes, counter, again, fn = std::move(fn)] {
        auto* s = scene();
        if (!s) return;
        if (++(s->*counter) < passes) {
            gotoAndPlay(again);
            return;
        }
        s->*counter = 0;
        if (fn) fn(*s);
    });
}
