// Classic level 3, dressing up: the present put down, the dress from the cupboard, the music box,
// the doll dance, the jewellery and the comb, the dog dressed up, the nail painting close-up, Mom's
// sandwich and bow, socks and shoes, and the photo with the doll.
#pragma once
#include "classic/LevelEngine_StudiolaN.hpp"

#include "runtime/Graphic.hpp"

#include <string>
#include <vector>

class Step3_StudiolaN : public LevelEngine_StudiolaN {
public:
    Step3_StudiolaN();
    void initialize() override;

    // --- continuations the clips and the timeline call -----------------------------------------------
    void lookGiftDone();
    void giftOpened();
    void think1Done();
    void dance1Done();
    void lookJBox();
    void dog1Come();
    void dogCame();
    void combDone();
    void uWantDress();
    void saidOK();
    void momCameIn();
    void wowMom();
    void showBowDone();
    void sandwichDone();
    void shoeDone();
    void lookingBeautiful();
    void okMom();
    void picTook();
    void zoomIn();
    void zoomOut();
    void pinkDone() { coatDone(); }
    void blackDone() { coatDone(); }

    // --- the close-up ---------------------------------------------------------------------------------
    std::vector<std::string> nailArray; // nails still to paint in this coat, by path in the level
    int nailCnt = 0;
    std::string currentNail;
    rt::GlowFilter gf;

    // The music box's volume: BGVolume, and the music at once unless it is switched off.
    void setBoxVolume(int percent);

protected:
    // --- hooks of the engine ------------------------------------------------------------------------
    void setScreen() override;
    void startScript() override;
    void decideFirstAction() override;
    void onActHint(char owner) override;
    void pickOrTap(const std::string& name) override;
    bool dropTests() override;
    bool happyEndings() override;
    void delayTimers() override;
    void extraLoopStops() override;
    void afterReturn(const std::string& proxyName) override;

private:
    void baby(const std::string& holder, const std::string& label) { show(holder, label); }
    void moveBubble(char owner, double x, double y);
    // Pemmy carried to a new place.
    bool placePemmy(const std::string& hit, const std::string& holder, int place);
    void startCoat(const std::string& bottle);
    bool paintNail();
    void coatDone();
    std::string brush; // "Dpink" or "Dblack" during a coat
};
