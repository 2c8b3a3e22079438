/*
 * Shows the start card and routes each press on it. A press is identified by the name of the
 * object hit.
 */
#include "levels/frame/StartCard.hpp"

#include "levels/frame/StoryMain.hpp"
#include "runtime/Event.hpp"

StartCard::StartCard(std::string symbolName, StoryStatics& statics) : StoryScreen(std::move(symbolName), statics) {}

void StartCard::init() {
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &StartCard::onClick);
    updateScore();
}

void StartCard::remove() { removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &StartCard::onClick); }

void StartCard::onClick(rt::MouseEvent& e) {
    // Starting the first part can make the module drop this card, and the lines after it still use
    // its members.
    auto keep = shared_from_this();
    auto* target = e.targetObject();
    std::string name = target ? target->name() : "";
    if (name == "btnStart") {
        if (auto* main = mainClass()) main->startFirstPart();
        playSound(statics().ids.SOUND_CLICK);
        remove();
    } else {
        widgets().press(name);
    }
    widgets().closePanelUnlessOwn(name);
}
