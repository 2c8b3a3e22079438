/*
 * Frame scripts for clips the shell shows: intro, preloader, start button, coin and buy
 * animations. They hold or end their own timelines and, at the closing frame or click, call up to
 * the shell, which takes the display down.
 */
#include "shell/ShellClips.hpp"

#include "shell/SWCClass.hpp"

// Looks one level up only, and gives null when there is no parent or the parent is not the shell,
// so callers test the result.
SWCClass* shellAbove(const rt::DisplayObject& object) { return dynamic_cast<SWCClass*>(object.parent()); }

Mc_Logo_Intro_Animation_85::Mc_Logo_Intro_Animation_85() : MovieClip("Mc_Logo_Intro_Animation_85") {
    addFrameScript(68, [this] {
        stop();
        if (auto* shell = shellAbove(*this)) {
            if (SWCClass::soundController) SWCClass::soundController->stopSound(SoundController::SOUND_ORVO);
            shell->removeIntroOrvo();
        }
    });
}

QKG_Panpartygame_preloader_animationpre_72::QKG_Panpartygame_preloader_animationpre_72()
    : MovieClip("QKG_Panpartygame_preloader_animationpre_72") {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(12, [this] {
        stop();
        for (const char* inner : {"bar1", "bar"})
            if (auto clip = child<rt::MovieClip>(inner)) clip->play();
    });
}

Nuvo_preloader_BarDisplay_sg_gfxprecopy_75::Nuvo_preloader_BarDisplay_sg_gfxprecopy_75()
    : MovieClip("Nuvo_preloader_BarDisplay_sg_gfxprecopy_75") {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(50, [this] {
        stop();
        if (auto start = getChildByName("start2"))
            start->addEventListener(rt::MouseEvent::CLICK, this, &Nuvo_preloader_BarDisplay_sg_gfxprecopy_75::playGame);
    });
}

// This clip sits one level deeper, so the search starts at its parent and the shell must be its
// grandparent.
void Nuvo_preloader_BarDisplay_sg_gfxprecopy_75::playGame(rt::MouseEvent&) {
    if (parent())
        if (auto* shell = shellAbove(*parent())) shell->removePreloaderCompletly();
    // The button answers once.
    if (auto start = getChildByName("start2"))
        start->removeEventListener(rt::MouseEvent::CLICK, this, &Nuvo_preloader_BarDisplay_sg_gfxprecopy_75::playGame);
}

CoinReduce_SWC::CoinReduce_SWC() : MovieClip("CoinReduce_SWC") {
    addFrameScript(1, [this] { stop(); });
    // Frame 1 stops the clip, so the pop-up closes only after something moves it on to here.
    addFrameScript(11, [this] {
        stop();
        if (auto* shell = shellAbove(*this)) shell->removeBuy();
    });
}

mc_addCoin_60::mc_addCoin_60() : MovieClip("mc_addCoin_60") {
    // An addedCoin of "10" shows as "+10"; it is read when this script runs, so set it beforehand.
    addFrameScript(1, [this] {
        stop();
        if (auto text = child<rt::TextField>("coinTxt")) text->text = "+" + SWCClass::addedCoin;
    });
    addFrameScript(2, [this] { gotoAndStop(SWCClass::addedCoin); });
}
