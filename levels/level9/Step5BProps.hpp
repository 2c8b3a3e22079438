// Level 9's props popup: before each dance the performer picks a ribbon, a drum or a fan from the
// box; a prop that is not free yet is freed by a rewarded video.
#pragma once
#include "runtime/MovieClip.hpp"

#include <array>
#include <memory>
#include <string>

class GameData_SWCClass;
class Step5B_Spinnet2;

class Step5BProps {
public:
    explicit Step5BProps(Step5B_Spinnet2& scene) : s_(scene) {}

    // Makes the popup's clips.
    void prepare();
    // The popup, whether it stands over the stage, and the prop chosen last ("null" before).
    const std::shared_ptr<rt::MovieClip>& popup() const { return propsSelection; }
    bool shown() const;
    const std::string& selected() const { return selectedProp; }
    static bool isProp(const std::string& name);
    static constexpr std::array<const char*, 3> all{"propribbin", "propdrum", "propfan"};
    // The bubbles close and the popup opens with nothing chosen.
    void open();
    // A tap on a prop: chosen, or its video asked for.
    void press(const std::string& name);
    // Done: the performer holds the chosen prop and asks to dance.
    bool button(const std::string& name);
    // The flag a watched video sets: the prop asked for, and only one of the three.
    std::string unlockedFlag() const;
    // Every prop the record marks free shows "unlocked"; the one being unlocked is chosen.
    void refreshUnlocks(GameData_SWCClass& record);

private:
    void select(const std::string& name);
    void close();

    Step5B_Spinnet2& s_;
    std::shared_ptr<rt::MovieClip> propsSelection, blackPatch;
    std::string selectedProp = "null";
};
