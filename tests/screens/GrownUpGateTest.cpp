// Nothing leaves the game in a tap or two: every outside link waits behind the grown-up gate, which
// opens it only after its padlock is held three seconds.
#include "screens/ScreensRun.hpp"

#include "links/GrownUpGate.hpp"
#include "runtime/Links.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using screens_test::ScreensRun;

// The padlock's centre on the stage.
std::string padlock(ScreensRun& t) {
    auto b = t.driver->resolve("grownUpGate.btnHold")->getBounds();
    return std::to_string(b->x + b->width / 2) + " " + std::to_string(b->y + b->height / 2);
}

const rt::OpenedLink& lastLink() { return rt::Links::history().back(); }

// Asks for the store page from the title screen's "Rate us" and checks that the request waits.
void askForTheStore(ScreensRun& t) {
    t.toTitle();
    t.tap("btnRateus");
    std::size_t before = rt::Links::history().size();
    t.tap("BtnYes");
    ASSERT_EQ(rt::Links::history().size(), before + 1);
    EXPECT_FALSE(lastLink().opened);
    EXPECT_EQ(lastLink().reason, GrownUpGate::HELD_REASON);
    ASSERT_TRUE(GrownUpGate::shown());
}

std::string tenTaps() {
    std::string lines;
    for (int i = 0; i < 10; ++i) lines += "tap grownUpGate.btnHold\n";
    return lines + "frames 80";
}

TEST(GrownUpGate, WhatAChildDoesLeavesTheLinkUnopened) {
    // Each a way a small child presses about: none opens the link, and the gate stays up.
    const struct Case {
        const char* what;
        std::string lines; // %P is the padlock's centre
    } cases[] = {
        {"a tap on the padlock", "tap grownUpGate.btnHold\nframes 80"},
        {"ten quick taps", tenTaps()},
        {"held two seconds, let go, held two more", "down %P\nframes 48\nup %P\ndown %P\nframes 48\nup %P"},
        {"held, slid off the padlock, held on elsewhere", "down %P\nframes 30\nmove 250 380\nframes 60\nup 250 380"},
        {"taps all over the card and the shade", "tap-at 250 250\ntap-at 400 150\ntap-at 50 50\ntap-at 700 450\nframes 80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreensRun t;
        askForTheStore(t);
        std::string lines = c.lines, at = padlock(t);
        for (std::size_t p; (p = lines.find("%P")) != std::string::npos;) lines.replace(p, 2, at);
        t.script(lines);
        EXPECT_FALSE(lastLink().opened);
        EXPECT_TRUE(GrownUpGate::shown());
        EXPECT_EQ(t.shell().GameState, "play") << "nothing beneath the gate took the taps";
    }
}

TEST(GrownUpGate, HoldingThePadlockThreeSecondsOpensTheLinkAndCloseLeavesItShut) {
    ScreensRun t;
    askForTheStore(t);
    std::string at = padlock(t);
    t.script("down " + at + "\nframes 70");
    EXPECT_FALSE(lastLink().opened) << "not yet three seconds";
    ASSERT_TRUE(GrownUpGate::shown());
    EXPECT_EQ(GrownUpGate::shown()->child<rt::MovieClip>("btnHold")->currentFrame(), 6) << "a dot for each half second held";
    t.script("frames 2");
    EXPECT_TRUE(lastLink().opened);
    EXPECT_TRUE(lastLink().reason.empty());
    EXPECT_FALSE(GrownUpGate::shown());
    t.script("up " + at);
    std::size_t links = rt::Links::history().size();

    // Asked again, and closed: it stays unopened, and the game goes on.
    t.tap("BtnNo");
    ASSERT_TRUE(GrownUpGate::shown());
    t.tap("grownUpGate.btnClose");
    EXPECT_FALSE(GrownUpGate::shown());
    ASSERT_EQ(rt::Links::history().size(), links + 1);
    EXPECT_FALSE(lastLink().opened);
    t.script("frames 100");
    EXPECT_FALSE(lastLink().opened);
    EXPECT_EQ(t.print("links").find("\"opened\":true"), t.print("links").rfind("\"opened\":true"))
        << "only the first request opened:\n" << t.print("links");
}

TEST(GrownUpGate, TheMakersSiteFromTheMapWaitsToo) {
    ScreensRun t;
    t.toTitle();
    t.record().isGotBonus = true; // no welcome bonus over the map
    t.tap("BtnPlay");
    t.frames(17);
    std::size_t before = rt::Links::history().size();
    t.tap("circleLogo.btnLogo");
    ASSERT_EQ(rt::Links::history().size(), before + 1);
    EXPECT_FALSE(lastLink().opened);
    EXPECT_TRUE(GrownUpGate::shown());
    EXPECT_NE(t.print("links").find(GrownUpGate::HELD_REASON), std::string::npos);
}

} // namespace
