// Level 8, scene B: the competition's first round, hosted by the teacher before the families, an
// audience and three judges. The frame's StoryScene runs taps, carrying, bubbles, hand, holders and
// the level end; this class gives the stage's data and its script (Step4BScript.cpp): the four
// performances, the results and Pemmy cheering Rose up.
#pragma once
#include "levels/frame/StoryScene.hpp"

#include <memory>
#include <string>

class Step4B_Spinnet2 : public StoryScene {
public:
    Step4B_Spinnet2();

    // --- hooks of the frame --------------------------------------------------------------------
    void prepareClips() override;
    void setUpScene() override;
    void firstDemand() override;
    void clickActivity(const std::string& name) override;
    bool pickUp(const std::string& name) override;
    bool genericRuleAllows(const std::string&) override { return false; }
    bool dropTests() override;
    int handFrame() override;
    bool finalClipShown() override { return character("pemmy").label == "pemmyhappy" && posture("pemmy") != ""; }

    // --- what the clips and tests read -------------------------------------------------------------
    const std::string& currentPemmy() { return character("pemmy").label; }
    const std::string& currentMam() { return character("mam").label; }
    std::string label(const std::string& placed);
    // The placed labelled clip to a label (pemmy1, miamom, miamom1).
    void setLabel(const std::string& placed, const std::string& label);
    // The music volume for the dances: stored in BGVolume, applied at once unless the music is off
    // or the game is paused.
    void danceVolume(int volume);

    // --- the script's callbacks (called by the prepared clips) -------------------------------------
    void afterMamIPresentYou();
    void afterWrite();
    void afterCallVez();
    void afterVezDance();
    void afterVezThanks();
    void afterMamVezGood();
    void afterCallRose();
    void afterRoseDance();
    void afterRoseDontWorry();
    void afterCallDuz();
    void afterDuzDance();
    void afterDuzThanks();
    void afterCallPemmy();
    void afterPemmyDance();
    void afterMamOkPemmy();
    void afterMomDontWorry();
    void afterLookPad();
    void afterMamAnnoucePemmy();
    void afterMamAnnouceDuz();
    void afterMamAnnouce();
    void afterSecondRound();
    void afterJudgeGone();
    void afterSadLook();
    void afterPemmyTalkRose();
    // Toggles each of the seven in the audience between sitting and clapping.
    void AudienceClap();

    // --- scene data ----------------------------------------------------------------------------------
    std::string currentPerformer;
    int lookpadCount = 0;
    bool isWrite1 = false;
    std::shared_ptr<rt::MovieClip> hand;

private:
    void empty(const std::string& who);
    int handAt() const;
    void openOther(const std::string& label);
    void openPemmys(const std::string& label);
    void mirror(Bubble which);
    // A child dropped on the middle of the stage for its turn.
    void entrance(const std::string& who);
    void onPerformanceStart();
    void onResultAnnounce();
    // The pauses between wishes: 30 frames on `counts.onenterCounter`, counting on under the pause screen.
    void pause(std::function<void()> atEnd, bool beforeFrameStep = false);
    void plain(std::initializer_list<const char*> who);
};
