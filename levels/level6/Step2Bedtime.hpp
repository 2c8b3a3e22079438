// Level 6's bedtime: Pemmy yawns, Granny sings, both go to bed; the wind blows in, Pemmy fetches the
// blanket from the cupboard, Grandpa comes in his dress, the grandparents go out and the light goes
// off; the cat wakes and Pemmy's laugh ends the level.
#pragma once
#include "runtime/MovieClip.hpp"

#include <memory>
#include <string>

class Step2_Spinnet2;

class Step2Bedtime {
public:
    explicit Step2Bedtime(Step2_Spinnet2& scene) : s_(scene) {}

    // Makes the wind and the dark patch.
    void prepareClips();
    // The taps, pick-ups and drops of bedtime; the pick-ups and drops say whether one held.
    void tap(const std::string& name);
    bool pickUp(const std::string& name);
    // A thing carried (the blanket, Grandpa's dress), and a character carried by its proxy.
    bool dropObject();
    bool drop(const std::string& proxy);

    // The clips' callbacks.
    void afterYawn();
    void afterGrannyJingle();
    void afterWindCome();
    void afterPemmyBlanket();
    void afterGrannyBlanketDiag();
    void pickGrandpa();
    void afterPemmyGoodNight();
    void afterGrandparentsGoOut();
    void afterCatGoOut();

private:
    void windComeInside();

    Step2_Spinnet2& s_;
    std::shared_ptr<rt::MovieClip> wind, darkpatch;
};
