#include "levels/level6/Step2Clip.hpp"

#include "levels/frame/Step2.hpp"

Step2Clip::Step2Clip(std::string symbolName, Binder bind) : ActionClip(std::move(symbolName)) { bind(*this); }

void Step2Clip::on(int frame, Call fn) { at<Scene>(frame, std::move(fn)); }

void Step2Clip::cue(int frame, const std::string& key) { ActionClip::cue<Scene>(frame, key); }

void Step2Clip::silence(int frame, int soundId) {
    atFrame(frame, [soundId] {
        if (auto& controller = Step2::soundController) controller->stopSound(soundId);
    });
}

void Step2Clip::endAt(int frame, Call fn) { ActionClip::endAt<Scene>(frame, std::move(fn)); }

void Step2Clip::countAt(int frame, int passes, int Scene::*counter, Call fn) {
    ActionClip::countAt<Scene>(frame, passes, counter, std::move(fn));
}

void Step2Clip::passAt(int frame, int passes, int Scene::*counter, int again, Call fn) {
    ActionClip::passAt<Scene>(frame, passes, counter, again, std::move(fn));
}
