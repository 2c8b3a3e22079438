// The sound table of the story module "Step2": the identifiers its scripts play.
#pragma once
#include "shell/SoundController.hpp"

// Level 6: 43 effects, 1 musics.
class SoundController_Step2 : public SoundController {
public:
    // Numbered from 0 in this order, effects and musics apart, as the lines of the table.
    enum : int {
        MUSIC_INGAME1 = 0, SOUND_WATCH = 0, SOUND_TENSED, SOUND_CRY, SOUND_LEVELUP, SOUND_LAUGH,
        SOUND_SOB, SOUND_CLAP, SOUND_GRANNYCLAP, SOUND_CLICK, SOUND_DROP, SOUND_TALK, SOUND_JUMP, SOUND_YES,
        SOUND_HURRAY, SOUND_DRINK, SOUND_APPEAR, SOUND_GIGGLE, SOUND_OK, SOUND_FALL, SOUND_SURPRISED,
        SOUND_YAWN, SOUND_AIR, SOUND_DOOROPEN, SOUND_DOORCLOSE, SOUND_WOW, SOUND_GRANNYBREATH, SOUND_OUCH,
        SOUND_COINSADDED, SOUND_DANCEMUSIC, SOUND_SCRATCH, SOUND_POPUP, SOUND_SCARED, SOUND_SLEEP, SOUND_SPIN,
        SOUND_CAT, SOUND_CATSLEEP, SOUND_GOODNIGHT, SOUND_CHUTAKI, SOUND_GRANNY_NO, SOUND_GRANNY_YES,
        SOUND_GRANNY_THANX, SOUND_GRANNY_TIRED, SOUND_LEVELUP_LAUGH,
    };
    SoundController_Step2();
};
