// Level 9, the final of the ballet competition: scene B of the module "Step5". The frame's
// StoryScene runs taps, carrying, bubbles, hand, holders and the level end; this class gives the
// final's data (stage, clips, families, sounds) and hands each hook to its part: the performances,
// the results with the trophy, and the props popup with its unlocks by video.
#pragma once
#include "levels/frame/StoryScene.hpp"
#include "levels/level9/Step5BPerformances.hpp"
#include "levels/level9/Step5BProps.hpp"
#include "levels/level9/Step5BResults.hpp"

#include <functional>
#include <memory>
#include <string>

class Step5B_Spinnet2 : public StoryScene {
public:
    Step5B_Spinnet2();

    // Props popup: every prop the record marks free shows "unlocked"; the one being unlocked is chosen.
    void unlockAllThings() override;

    // --- labels the clips and tests read ---------------------------------------------------------
    const std::string& currentPemmy() { return character("pemmy").label; }
    const std::string& currentMamClip() { return character("mam").label; }

    // --- the parts of the final (the clips call the part that owns their step) --------------------
    Step5BPerformances& performances() { return performances_; }
    Step5BResults& results() { return results_; }
    Step5BProps& props() { return props_; }

protected:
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
    bool finalClipShown() override;
    void stopCarriedSounds(const std::string& proxyName) override;
    // The unlock of a prop by video names the prop asked for, and only one of the three.
    std::string unlockedFlag() override;

private:
    friend class Step5BPerformances;
    friend class Step5BResults;
    friend class Step5BProps;

    // A 15-frame pause of the story, bound to this scene: once the scene is taken down (even while
    // something still holds it) the story no longer moves.
    void pause15(std::function<void()> step);
    // A placed clip of the scene stops on the label.
    void label(const std::string& name, const std::string& frameLabel);
    // The other bubble turns to face the other way; its words stay readable.
    void mirrorOther();
    // A holder moves to a place of the stage.
    void moveTo(const std::string& holderName, double x, double y);
    // Everybody back at rest after a clap (Mom, Duz, Vez, the teacher; Duz's mother).
    void allNormal();
    // The music's volume under the dances.
    void setBGVolume(int volume);
    void stopDanceTracks();

    bool on(const std::string& target) const;
    // Lifts a character onto the finger from its holder (if named); its bubble hides when asked.
    void lift(const char* proxy, const char* holder, bool hideBubble);
    // A drop for the other bubble held: its zone (if any) blank, the bubble closed, nothing carried.
    void settle(const char* zone);

    Step5BPerformances performances_{*this};
    Step5BResults results_{*this};
    Step5BProps props_{*this};
};
