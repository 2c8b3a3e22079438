// Level 7, getting ready with Duz: the one scene class of the module "Step3", played in two halves
// (a new object for each). The frame's StoryScene runs taps, carrying, bubbles, hand, holders,
// ladders and the two ends; this class gives the level's data (clips, families, sounds, start
// lists) and hands each hook to the part of the story it belongs to: the morning (first half), the
// shoe hunt (second half), the make-up at the mirror, the doll dress-up screen and the shoe shop.
#pragma once
#include "levels/frame/StoryScene.hpp"
#include "levels/level7/Step3DollDressup.hpp"
#include "levels/level7/Step3Looks.hpp"
#include "levels/level7/Step3Morning.hpp"
#include "levels/level7/Step3ShoeHunt.hpp"
#include "levels/level7/Step3ShoeShop.hpp"

#include <functional>
#include <memory>
#include <span>
#include <string>

// A character lifted from its holder for a wish: the proxy carried (at a frame or label when
// given), the drop zone shown, and whose holders are emptied.
struct Step3Lift {
    const char* holder;
    const char* wish;
    Bubble bubble;
    const char* proxy;
    const char* at;
    const char* zone;
    const char* who;
    const char* alsoWho = nullptr;
};

class Step3_Spinnet2 : public StoryScene {
public:
    Step3_Spinnet2();

    // The frame's start; the tab glow is white, the shoe glow green.
    void init() override;
    // Refreshes the doll and shoe items of whichever screen is shown.
    void unlockAllThings() override;

    // --- labels the clips and tests read -------------------------------------------------------
    const std::string& currentPemmy() { return character("pemmy").label; }
    const std::string& currentDuzLabel() { return character("duz").label; }
    const std::string& currentMomLabel() { return character("mom").label; }
    const std::string& currentDadLabel() { return character("dad").label; }
    const std::string& currentCatLabel() { return character("cat").label; }
    const std::string& currentDogLabel() { return character("dog").label; }
    // This object plays the second half.
    bool secondHalf() const { return secondHalf_; }

    // --- the parts of the story (the clips call the part that owns their step) -----------------
    Step3Morning& morning() { return morning_; }
    Step3ShoeHunt& shoeHunt() { return shoeHunt_; }
    Step3Looks& looks() { return looks_; }
    Step3DollDressup& dollDressup() { return dollDressup_; }
    Step3ShoeShop& shoeShop() { return shoeShop_; }

    // A tap on a lockable item ("locked": buy; "video": object video), by the unlock table.
    void getLockedObject(const std::string& item, int price);
    void getFreeVideo(const std::string& item);

protected:
    // --- hooks of the frame --------------------------------------------------------------------
    void prepareClips() override;
    void setUpScene() override;
    void firstDemand() override;
    bool ownButton(const std::string& name) override;
    void clickActivity(const std::string& name) override;
    bool pickUp(const std::string& name) override;
    bool genericRuleAllows(const std::string& name) override;
    bool dropTests() override;
    bool keepsOnFinger() override;
    rt::Point flightEnd(const rt::MovieClip& source) override;
    void beforeFlight() override;
    void afterFlight(const std::string& image) override;
    int handFrame() override;
    void onDemandOpened(Bubble which) override;
    void onDemandClosed(Bubble which) override;
    void afterAddNew(const std::string& who, const std::string& label) override;
    void refresh() override;
    bool finalClipShown() override;
    void afterObjectUnlock() override;
    std::string unlockedFlag() override;

private:
    friend class Step3Morning;
    friend class Step3ShoeHunt;
    friend class Step3Looks;
    friend class Step3DollDressup;
    friend class Step3ShoeShop;

    // The wish waits, open, in Pemmy's or the other bubble.
    bool pemmyWants(const char* wish) const { return demands().atEnd(Bubble::Pemmy, wish); }
    bool otherWants(const char* wish) const { return demands().atEnd(Bubble::Other, wish); }
    // What is carried shows this drag image.
    bool carries(const char* image) const { return carrying().imageName() == image; }
    // A drop held: nothing is carried any more.
    bool dropped() {
        removeDragObject();
        return true;
    }
    // Stage moves the parts' scripts repeat.
    void empty(const std::string& who);
    void flip(const std::string& holderName);
    void setHand(int frame);
    void tappable(const std::string& name, bool on, bool children = false);
    void moveHolder(const std::string& holderName, double x, double y);
    // Carries a character's proxy (at a frame or label when given), hides the bubble, shows the zone.
    void carryCharacter(const std::string& proxy, const std::string& at, Bubble bubble, const std::string& zone);
    // Lifts the character of the row the press answers; true when one did.
    bool lift(std::span<const Step3Lift> lifts, const std::string& name);
    bool on(const std::string& target) const;
    // A one-shot wait of that many frames, sharing counts.onenterCount; it counts under the pause screen
    // too and ends with the scene.
    void oneShot(int frames, std::function<void()> step);
    void raiseWidgets();
    // The dress-up screen and the shop come over the room on the black patch.
    void showScreen(const std::shared_ptr<rt::MovieClip>& screen);
    void closeScreen(std::shared_ptr<rt::MovieClip>& screen);
    // A tap on a lockable item in its look: "video" asks for the video, "locked" buys it.
    void buyOrWatch(const std::string& item, const std::string& look);

    bool secondHalf_ = false;
    std::shared_ptr<rt::MovieClip> blackpatch, hand;
    Step3Morning morning_{*this};
    Step3ShoeHunt shoeHunt_{*this};
    Step3Looks looks_{*this};
    Step3DollDressup dollDressup_{*this};
    Step3ShoeShop shoeShop_{*this};
};
