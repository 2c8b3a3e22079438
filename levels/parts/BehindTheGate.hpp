// A level while the grown-up gate stands over it: its playing clips (a dance, a cheer, a growing
// bubble) stop where they are, and so does any clip started meanwhile; once the gate has gone they
// play on from there, and a wish that was being said is said again where its bubble still shows.
#pragma once
#include "runtime/MovieClip.hpp"

#include <memory>
#include <string>
#include <vector>

class BehindTheGate {
public:
    // The gate has come up over `level`; `lines` are the wishes' lines being said.
    void hold(rt::DisplayObjectContainer& level, std::vector<std::string> lines);
    // Once a frame while the gate is up, before the clips advance: clips started since wait too.
    void keepHolding(rt::DisplayObjectContainer& level);
    // The gate has gone: every clip it stopped plays on, unless the level moved it since; returns
    // the lines held whose bubble (a clip on that line's frame) still shows in the level.
    std::vector<std::string> release(const rt::DisplayObjectContainer& level);
    bool holding() const { return holding_; }

private:
    struct Held {
        std::weak_ptr<rt::MovieClip> clip;
        int frame;
    };
    bool holding_ = false;
    std::vector<Held> held_;
    std::vector<std::string> lines_;
};
