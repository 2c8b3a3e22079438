// Classic level 1, a bath with Mom: Pemmy into the bath, Mom's two tasks in random order, the soap,
// four searches of the water (a toy, the crown, the lizard toy, a flying toy), Mom's gift and the
// doll, the letter hunt with the crown interlude, the second gift, Mom leaving, and the end laugh.
// The letter hunt, with its finds and Mom's words, is a part of its own.
#pragma once
#include "classic/LevelEngine_StudiolaN.hpp"
#include "classic/levels/Step1LetterHunt.hpp"

#include <string>
#include <vector>

class Step1_StudiolaN : public LevelEngine_StudiolaN {
public:
    Step1_StudiolaN();

    // The clip whose label carries Pemmy's mood (the clips' cues read it too).
    rt::MovieClip* babyMoodClip() const override;

    // The letter hunt, a part of the level's story (the clips call its steps).
    Step1LetterHunt& letterHunt() { return letterHunt_; }

    // --- script steps the clips call -----------------------------------------------------------------
    void showRandomHint();
    void momThrowWater();
    void babyThrowWater();
    void candleDone();
    void soapDropped();
    void gotBallToy1();
    void yesDear();
    void OKBallToy1();
    void gotCrown();
    void lookCrownDone();
    void lizardScared();
    void dntGetScared();
    void startedBallToy2();
    void giveMeGift1();
    void gift1Opened();
    void think1Done();
    void shallVPlay();
    void lookAtWall();
    void saidOK();
    void niceBaby();
    void hereUrGift2();
    void iWlBBack();
    void saidOKCrown();
    void momGone();
    void thinkCDone();

    // --- script state ----------------------------------------------------------------------------------
    std::vector<std::string> randArray;
    int randomCnt = 0;

protected:
    // --- hooks of the engine ------------------------------------------------------------------------
    void setScreen() override;
    void startScript() override;
    void decideFirstAction() override;
    void onActHint(char owner) override;
    void pickOrTap(const std::string& name) override;
    bool dropTests() override;
    bool returns(const std::string& proxyName) override;
    void beforeReturn(const std::string& proxyName) override;
    void afterReturn(const std::string& proxyName) override;
    bool happyEndings() override;
    void delayTimers() override;

private:
    friend class Step1LetterHunt;

    void baby(const std::string& label) { show("baby2", label); }
    void babyAnew(const std::string& label) { pemmyAnew("baby2", label); }
    void mom(const std::string& label) { show("mom1", label); }
    void searchTaps();
    bool pemmyTapped(const std::string& name) const { return name == "baby" || name == "b2"; }
    static int randomIndex(std::size_t n);

    Step1LetterHunt letterHunt_{*this};
};
