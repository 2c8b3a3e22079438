// The start card of a story module: the start button, the coin counter, the settings panel, the
// free-coins button and the logo. Start hands over to the level's first part; Home and the back key
// lead to the level map.
#pragma once
#include "levels/frame/StoryScreen.hpp"

namespace rt {
class MouseEvent;
}

class StartCard : public StoryScreen {
public:
    StartCard(std::string symbolName, StoryStatics& statics);

    // Adds the press handler once and shows the balance.
    void init() override;
    // Removes the press handler.
    void remove() override;
    // The press handler: "btnStart" and the widget set.
    void onClick(rt::MouseEvent& e);
};
