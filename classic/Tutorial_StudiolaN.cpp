#include "classic/Tutorial_StudiolaN.hpp"

#include "classic/StudiolaN.hpp"
#include "runtime/Event.hpp"
#include "shell/SWCClass.hpp"

using SC = SoundController_StudiolaN;

void askForPlainVideo(StoryScreen& screen) {
    if (auto* s = screen.shell()) s->LevelupAd = false;
    screen.widgets().press("BtnGetFree");
}

Tutorial_StudiolaN::Tutorial_StudiolaN(std::string symbolName) : StoryScreen(std::move(symbolName), StudiolaN::statics) {}

void Tutorial_StudiolaN::init() {
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Tutorial_StudiolaN::onClick);
    addEventListener(rt::MouseEvent::MOUSE_OUT, this, &Tutorial_StudiolaN::onOut);
    addEventListener(rt::MouseEvent::MOUSE_MOVE, this, &Tutorial_StudiolaN::onMove);
    gotoAndStop(StudiolaN::currentLevel);
    updateScore();
}

void Tutorial_StudiolaN::remove() {
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Tutorial_StudiolaN::onClick);
    removeEventListener(rt::MouseEvent::MOUSE_OUT, this, &Tutorial_StudiolaN::onOut);
    removeEventListener(rt::MouseEvent::MOUSE_MOVE, this, &Tutorial_StudiolaN::onMove);
}

void Tutorial_StudiolaN::onClick(rt::MouseEvent& e) {
    auto keep = shared_from_this();
    auto* target = e.targetObject();
    std::string name = target ? target->name() : "";
    if (name == "btnStart") {
        auto* main = dynamic_cast<StudiolaN*>(mainClass());
        remove();
        stopSound(SC::SOUND_MOUSEOVER);
        playSound(SC::SOUND_SELECTION);
        if (main) main->startGame();
        return;
    }
    if (name == "BtnHome") {
        stopSound(SC::SOUND_MOUSEOVER);
        remove();
    }
    if (name == "BtnGetFree") askForPlainVideo(*this);
    else widgets().press(name);
    if (parent()) widgets().closePanelUnlessOwn(name);
}

void Tutorial_StudiolaN::onOut(rt::MouseEvent& e) {
    auto* target = e.targetObject();
    if (target && target->name() == "btnStart") return;
    stopSound(SC::SOUND_MOUSEOVER);
    isOnBtn = false;
}

void Tutorial_StudiolaN::onMove(rt::MouseEvent& e) {
    if (isOnBtn) return;
    isOnBtn = true;
    auto* target = e.targetObject();
    if (target && target->name() == "btnStart") playSound(SC::SOUND_MOUSEOVER);
}
