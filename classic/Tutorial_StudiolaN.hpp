// The intro card of the classic module: one frame per classic level, Start, and the widget set.
#pragma once
#include "levels/frame/StoryScreen.hpp"

namespace rt {
class MouseEvent;
}

class Tutorial_StudiolaN : public StoryScreen {
public:
    explicit Tutorial_StudiolaN(std::string symbolName);

    // The handlers once each, the card of currentLevel, the balance.
    void init() override;
    void remove() override;
    void onClick(rt::MouseEvent& e);
    void onOut(rt::MouseEvent& e);
    void onMove(rt::MouseEvent& e);

    bool isOnBtn = false;
};

// Asks the shell for a plain rewarded video: never taken for a level-up video.
void askForPlainVideo(StoryScreen& screen);
