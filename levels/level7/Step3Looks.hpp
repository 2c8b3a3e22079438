// Level 7's make-up at the mirror (second half): Duz, then Pemmy, sit at the dressing table, comb
// their hair and put on a hairband or a bow, make-up and earrings; the girls' clips, and their copies
// in the mirror, show what is done, and later the new shoes.
#pragma once
#include "levels/parts/Demands.hpp"
#include "runtime/MovieClip.hpp"

#include <memory>
#include <string>

class Step3_Spinnet2;

class Step3Looks {
public:
    explicit Step3Looks(Step3_Spinnet2& scene) : s_(scene) {}

    // Finds the mirror on the scene.
    void setUp();
    // The mirror: frame 1 empty, "duz" or "pemmy" while that girl sits before it.
    const std::shared_ptr<rt::MovieClip>& mirror() const { return mirror_; }
    // A girl's clip was shown: its copy in the mirror follows, then the looks.
    void afterAddNew(const std::string& who, const std::string& label);
    // The make-up things of the wish take taps once it is open.
    void onDemandOpened(Bubble which);
    // The taps, pick-ups and drops of the make-up; true when one held.
    bool tap(const std::string& name);
    bool pickUp(const std::string& name);
    bool drop(const std::string& proxy);
    // Applies the finished make-up and shoes to the girls' clips (and their mirror copies).
    void setVisibility();
    // Duz wears the white shoes; Pemmy wears the pair from the shop.
    void wearDuzShoes() { isDuzShoe = true; }
    void wearNewShoes() { isshoedrop = true; }
    bool duzCombed() const { return isDuzCombDone; }
    bool pemmyEarrings() const { return isearringdone; }

    // The clips' callbacks.
    void afterDuzComb();
    void afterDuzMakeup();
    void afterDuzEarring();
    void afterPemmyClapForDuz();
    void afterPemmyChangePos();
    void afterPemmyComb();
    void afterPemmyMakeup();
    void afterPemmyWearEarring();

private:
    void applyPemmyLooks(rt::MovieClip& clip);
    void applyDuzLooks(rt::MovieClip& clip);
    std::shared_ptr<rt::MovieClip> mirrorHolder(const std::string& who) const;

    Step3_Spinnet2& s_;
    std::shared_ptr<rt::MovieClip> mirror_;
    bool isDuzShoe = false, isDuzCombDone = false, ishairband = false, isDuzEarring = false;
    bool ispemmycombdone = false, isbowdone = false, isearringdone = false, isshoedrop = false;
};
