#include "levels/level5/Step1Clip.hpp"

#include "levels/level5/Step1.hpp"
#include "runtime/Event.hpp"
#include "shell/SoundController.hpp"

Step1Clip::Step1Clip(std::string symbolName, Binder bind) : ActionClip(std::move(symbolName)) {
    addEventListener(rt::Event::REMOVED, this, &Step1Clip::onRemoved);
    bind(*this);
}

void Step1Clip::onRemoved(rt::Event& e) {
    // Only this clip's own removal; a part of it leaving changes nothing.
    if (e.target() == this) stop();
}

void Step1Clip::silence(int frame, int soundId) {
    atFrame(frame, [soundId] {
        if (auto& controller = Step1::soundController) controller->stopSound(soundId);
    });
}

void Step1Clip::loopAt(int frame) {
    // A clip taken out of its place has stopped and stays so.
    atFrame(frame, [this] {
        if (parent()) gotoAndPlay(2);
    });
}
