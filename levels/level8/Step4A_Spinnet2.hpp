// Level 8, scene A: the family evening at home before the show. The frame's StoryScene runs taps,
// carrying, bubbles, hand, holders and the task-up end; this class gives the scene's data (clips,
// families, sounds, start lists) and its script of fourteen wishes (Step4AScript.cpp).
#pragma once
#include "levels/frame/StoryScene.hpp"

#include <memory>
#include <string>

class Step4A_Spinnet2 : public StoryScene {
public:
    Step4A_Spinnet2();

    // --- hooks of the frame --------------------------------------------------------------------
    void prepareClips() override;
    void setUpScene() override;
    void firstDemand() override;
    bool ownButton(const std::string& name) override;
    void clickActivity(const std::string& name) override;
    bool pickUp(const std::string& name) override;
    bool genericRuleAllows(const std::string&) override { return false; }
    bool dropTests() override;
    int handFrame() override;
    void afterAddNew(const std::string& who, const std::string& label) override;

    // --- what the clips read ------------------------------------------------------------------
    const std::string& currentPemmy() { return character("pemmy").label; }
    const std::string& currentDad() { return character("dad").label; }
    const std::string& currentMam() { return character("mam").label; }
    const std::string& currentDuz() { return character("duz").label; }
    // Duz's seat in her aunt's lap is read again after the aunt changes her pose.
    void aunty(const std::string& label);
    // The TV's picture to a label.
    void tvPicture(const std::string& label);

    // --- the script's callbacks (called by the prepared clips) ---------------------------------
    void afterPemmyHungry();
    void afterHurray();
    void afterDadLaugh();
    void afterDadGo();
    void setMamIndex();
    void afterMamCome();
    void afterMamAllDBest();
    void afterAllClap();
    void afterMamGo();
    void afterPlayGuitar();
    void onPlayGuitar();
    void afterDadCome();
    void afterDuzEatCookie();
    void afterMamCallAll();

    // --- scene data ------------------------------------------------------------------------------
    int hungryCount = 0;
    int mamIndex = 0;
    std::shared_ptr<rt::MovieClip> tv, stageIcon, hand;

private:
    void empty(const std::string& who);
    // Everybody back in the normal seated clips.
    void allSeated();
    void openOther(const std::string& label, double x, double y);
    // The teacher's holder just behind the sofa (she passes behind it at the door).
    void teacherBehindSofa();
};
