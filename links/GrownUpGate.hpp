// The grown-up gate: before anything leaves the game (the studio's site, a store page), a grown-up
// holds the gate's padlock for three seconds. A small child who taps it, or taps about, stays in.
#pragma once
#include "runtime/Event.hpp"
#include "runtime/MovieClip.hpp"

#include <cstddef>
#include <memory>
#include <string>

class GrownUpGate : public rt::MovieClip {
public:
    static constexpr double HOLD_SECONDS = 3;
    static constexpr const char* HELD_REASON = "waiting for a grown-up";

    GrownUpGate();
    void initialize() override;

    // Holds the address back (the link history shows it not opened) and puts the gate up, above
    // everything; the address opens once the gate is passed. A gate already up serves the newer
    // address, the older one stays unopened.
    static void ask(const std::string& url);
    // The gate on the screen, or null.
    static std::shared_ptr<GrownUpGate> shown();

private:
    void onDown(rt::MouseEvent& e);
    void onUp(rt::MouseEvent& e);
    void onClick(rt::MouseEvent& e);
    void onFrame(rt::Event& e);
    void stopHolding();
    void close();

    std::size_t held_ = 0;
    bool holding_ = false;
    int heldFrames_ = 0;
};
