// Classic level 2, a shower and hair wash: Pemmy is showered, soaped and sponged, puts her doll away,
// calls her dog, bursts a balloon, puts away her crown and dress, has her hair washed with shampoo
// and her body soaped twice by rubbing, is carried out, dried with the towel by rubbing, dressed in
// her robe, gets a second towel, her doll and a gift, and laughs.
#pragma once
#include "classic/LevelEngine_StudiolaN.hpp"

#include <string>
#include <vector>

class Step2_StudiolaN : public LevelEngine_StudiolaN {
public:
    Step2_StudiolaN();

    // --- continuations the clips call ---------------------------------------------------------------
    void shower1Done();
    void soap1Done();
    void sponge1Done();
    void shampooDone();
    void soapGone();
    void towel2Done();
    void dollWrapped();
    void dogCame();
    void callDog();
    void burstBalloon();
    void bubbleDone();

    // --- script state -------------------------------------------------------------------------------
    std::vector<std::string> shampooArr; // the spots being worked, by path in the level
    int shampooCnt = 0;
    std::string currentS, currentF;

protected:
    // --- hooks of the engine ------------------------------------------------------------------------
    void setScreen() override;
    void startScript() override;
    void decideFirstAction() override;
    void onActHint(char owner) override;
    void pickOrTap(const std::string& name) override;
    bool dropTests() override;
    bool returns(const std::string& proxyName) override;
    void afterReturn(const std::string& proxyName) override;
    bool happyEndings() override;
    void delayTimers() override;
    void onPointerMove() override;

private:
    // The bubble to one of its five points (A and D show it mirrored).
    void bubbleAt(char point);
    void baby(const std::string& label) { show("baby1", label); }
    void baby2(const std::string& label) { show("baby2", label); }
    void babyAnew(const std::string& label) { pemmyAnew("baby1", label); }
    void baby2Anew(const std::string& label) { pemmyAnew("baby2", label); }
    // The spot of the list under the pointer, or "".
    std::string spotUnderPointer() const;
    void rubShampoo(const std::string& spot);
    void rubSoap(const std::string& spot);
    void rubTowel(const std::string& spot);
    void askWith(const std::string& request);
    static std::string nameOf(const std::string& path);
};
