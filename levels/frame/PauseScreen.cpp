#include "levels/frame/PauseScreen.hpp"

#include "levels/frame/StoryMain.hpp"
#include "runtime/Event.hpp"
#include "shell/SWCClass.hpp"
#include "shell/SoundController.hpp"

PauseScreen::PauseScreen(std::string symbolName, StoryStatics& statics) : StoryScreen(std::move(symbolName), statics) {}

void PauseScreen::init() {
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &PauseScreen::handleClick);
    if (auto c = child<rt::MovieClip>("soundBnEffects")) c->gotoAndStop(statics().soundOff ? 2 : 1);
    if (auto c = child<rt::MovieClip>("soundBn")) c->gotoAndStop(statics().musicOff ? 2 : 1);
}

void PauseScreen::remove() { removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &PauseScreen::handleClick); }

void PauseScreen::handleClick(rt::MouseEvent& e) {
    auto keep = shared_from_this();
    auto* target = e.targetObject();
    std::string name = target ? target->name() : "";
    auto& st = statics();
    auto* s = shell();
    auto* c = sound();
    // The switches stay silent: the resume applies them.
    if (name == "s3" || name == "s4") {
        bool off = name == "s3";
        if (auto b = child<rt::MovieClip>("soundBnEffects")) b->gotoAndStop(off ? 2 : 1);
        if (s) s->SOUND_OFF = off;
        st.soundOff = off;
        if (c) c->setSoundVolume(0);
    } else if (name == "s1" || name == "s2") {
        bool off = name == "s1";
        if (auto b = child<rt::MovieClip>("soundBn")) b->gotoAndStop(off ? 2 : 1);
        st.musicOff = off;
        if (s) s->MUSIC_OFF = off;
        if (c) c->setMusicVolume(0);
    } else if (name == "btnPlay") {
        if (!(s && s->SOUND_OFF) && c) c->playSound(st.ids.SOUND_CLICK);
        if (st.Paused) {
            if (auto* main = parentMain()) main->unpauseGame();
            st.Paused = false;
        }
        remove();
    } else if (name == "BtnHome" && st.Paused) {
        remove();
        st.pauseHome = true;
        if (auto* main = parentMain()) main->unpauseGame();
    }
}
