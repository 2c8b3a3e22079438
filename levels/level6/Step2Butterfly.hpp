// Level 6's butterfly: it flies in early and sits on the bed; after Pemmy's second try it comes to
// Granny, Pemmy asks for it, it flies to her and makes her laugh, and she lets it out of the window.
#pragma once
#include "runtime/MovieClip.hpp"

#include <memory>
#include <string>

class Step2_Spinnet2;

class Step2Butterfly {
public:
    explicit Step2Butterfly(Step2_Spinnet2& scene) : s_(scene) {}

    // The taps on the butterfly and on the window it goes out of; true when one held.
    bool tap(const std::string& name);
    // Pemmy, lifted, wishes for the butterfly.
    void pemmyAskForButterfly();

    // The clips' callbacks.
    void butterflyEntry();
    void butterflyComeToGranny();
    void afterButterflyGoesToPemmy();
    void afterButterflyLaugh();
    void afterOk();
    void removeButterfly();

private:
    // The butterfly's holder (the scene's character record keeps it).
    const std::shared_ptr<rt::MovieClip>& holder() const;

    Step2_Spinnet2& s_;
    int laughCount = 0; // passes of Pemmy's butterfly laugh
};
