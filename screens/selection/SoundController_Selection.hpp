// The level map's sounds (bonus screen, map and spin wheel).
#pragma once
#include "shell/SoundController.hpp"

class SoundController_Selection : public SoundController {
public:
    static constexpr int MUSIC_INGAME1 = 0;
    static constexpr int SOUND_CLICK = 0;
    static constexpr int SOUND_COINTRAVEL = 1;
    static constexpr int SOUND_COINSADDED = 2;
    static constexpr int SOUND_POPUP = 3;
    static constexpr int SOUND_WHEEL = 4;
    static constexpr int SOUND_SPARKLE = 5;
    static constexpr int SOUND_GIFT_BOX_OPEN = 6;

    SoundController_Selection()
        : SoundController({.sounds = {{SOUND_CLICK, "ClickSound_Selection", 1},
                                      {SOUND_COINTRAVEL, "CoinsAdded_Selection", 1},
                                      {SOUND_COINSADDED, "DiamondsAdded_Selection", 1},
                                      {SOUND_POPUP, "PopupSound_Selection", 1},
                                      {SOUND_WHEEL, "WheelRotate_Selection", 1, true},
                                      {SOUND_SPARKLE, "SparkleSound_Selection", 5},
                                      {SOUND_GIFT_BOX_OPEN, "GiftBoxOpenSound_Selection", 5}},
                           .musics = {{MUSIC_INGAME1, "IngameSound1_Selection", 0.4, true}}}) {}
};
