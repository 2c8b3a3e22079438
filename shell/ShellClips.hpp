// The shell's timeline clips that carry frame scripts: intro, preloader, coin-spend and coin "+".
#pragma once
#include "runtime/MovieClip.hpp"

class SWCClass;

namespace rt {
class MouseEvent;
}

// The maker's intro; at its end it hands over to the preloader.
class Mc_Logo_Intro_Animation_85 : public rt::MovieClip {
public:
    Mc_Logo_Intro_Animation_85();
};

// The preloader animation (the shell's `mc2`); at frame 12 it starts its inner `bar1` and `bar`.
class QKG_Panpartygame_preloader_animationpre_72 : public rt::MovieClip {
public:
    QKG_Panpartygame_preloader_animationpre_72();
};

// The preloader's bar display, two levels below the shell; at frame 50 it arms `start2`.
class Nuvo_preloader_BarDisplay_sg_gfxprecopy_75 : public rt::MovieClip {
public:
    Nuvo_preloader_BarDisplay_sg_gfxprecopy_75();
    void playGame(rt::MouseEvent& e);
};

// The buy pop-up's coin-spend animation; at frame 11 it closes the pop-up.
class CoinReduce_SWC : public rt::MovieClip {
public:
    CoinReduce_SWC();
};

// The coin display's "+" label: shows "+" and the shell's addedCoin, then rests on that label.
class mc_addCoin_60 : public rt::MovieClip {
public:
    mc_addCoin_60();
};

// The shell when it is this object's parent, else null.
SWCClass* shellAbove(const rt::DisplayObject& object);
