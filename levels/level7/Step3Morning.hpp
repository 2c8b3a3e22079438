// Level 7's first half, the morning: Mom brings milk and wakes Pemmy, Pemmy goes to the bathroom,
// Duz comes for the day, the two play with the dancing doll, Pemmy falls while dancing, and Duz
// cheers her up by dressing the doll (the dress-up screen), which Pemmy then gives her.
#pragma once
#include "runtime/MovieClip.hpp"

#include <memory>
#include <string>

class Step3_Spinnet2;

class Step3Morning {
public:
    explicit Step3Morning(Step3_Spinnet2& scene) : s_(scene) {}

    // Makes the bathroom icon's clip.
    void prepare();
    // Pemmy asleep, Mom with the milk; the doll in its default look.
    void setUp();
    // The taps, pick-ups and drops of the morning; true when one held.
    bool tap(const std::string& name);
    bool pickUp(const std::string& name);
    bool drop(const std::string& proxy);
    // A missed milk glass or doll stays on the finger.
    bool keepsOnFinger() const;

    // The clips' callbacks.
    void afterMomCome();
    void afterMomLaugh();
    void afterMomHandRub();
    void afterEyeRub();
    void afterPemmyShakeHead();
    void afterBathroomIcon();
    void afterPemmyGotoBathroom();
    void afterMomHi();
    void afterDuzHi();
    void afterMilkDrink();
    void afterMomGo();
    void afterDollSurprise();
    void afterDollDance();
    void afterDollClap();
    void afterThink();
    void afterLookAtMe();
    void afterStartDance();
    void afterDuzLaugh();
    void afterDuzSorry();
    void afterDuzHelpPemmy();
    void afterPemmyLaughBathrob();
    void pemmyGaveDollToDuz();
    void duzSaidWowDoll();
    void afterShakeDoll() {}

private:
    // Duz knocks at the door.
    void onMomWait();
    void hideBed();

    Step3_Spinnet2& s_;
    std::shared_ptr<rt::MovieClip> bathroomIcon;
    int laughCount = 0;
};
