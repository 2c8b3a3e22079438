// The title menu: Play, Instructions, Credits, rate-us, the settings panel and the gift box.
#pragma once
#include "screens/widgets/WidgetSet.hpp"

#include <string>

namespace rt {
class Event;
class MouseEvent;
}

class Step_Welcome : public rt::MovieClip {
public:
    Step_Welcome();
    void initialize() override;

    bool checkBox = false; // the gift box starts on the first frame after init
    int checkCnt = 0;

    void init();
    // Ends the menu's tap and frame handling.
    void remove();
    void playEffects(const std::string& mySound);

    widgets::WidgetSet widgetSet;

private:
    void onClick(rt::MouseEvent& e);
    void onEnter(rt::Event& e);
};

// The title's gift box: opens over frames 2 to 17 (sound at 7, flag and save at 17), then idles.
class GiftBox : public rt::MovieClip {
public:
    GiftBox();
};
