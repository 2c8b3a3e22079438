// The pause screen of a story module: a frozen picture of the covered screen (the main class puts
// the snapshot in as its lowest child), resume, Home, and the music and effects switches, which
// stay silent until the game resumes.
#pragma once
#include "levels/frame/StoryScreen.hpp"

namespace rt {
class MouseEvent;
}

class PauseScreen : public StoryScreen {
public:
    PauseScreen(std::string symbolName, StoryStatics& statics);

    // Adds the press handler once and shows the switches from the module's musicOff and soundOff.
    void init() override;
    // Removes the press handler.
    void remove() override;
    // The press handler: "s1".."s4", "btnPlay", "BtnHome".
    void handleClick(rt::MouseEvent& e);
};
