// The title screen's sounds.
#pragma once
#include "shell/SoundController.hpp"

class SoundController_Welcome : public SoundController {
public:
    static constexpr int MUSIC_WELCOME = 0;
    static constexpr int SOUND_CLICK = 0;
    static constexpr int SOUND_GIFT_BOX_OPEN = 1;

    SoundController_Welcome()
        : SoundController({.sounds = {{SOUND_CLICK, "ClickSound_Welcome", 1},
                                      {SOUND_GIFT_BOX_OPEN, "GiftBoxOpen_Welcome", 5}},
                           .musics = {{MUSIC_WELCOME, "WelcomeSound_Welcome", 0.5, true}}}) {}
};
