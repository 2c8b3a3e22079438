// One voice at a time: a voice line waits while another is said; late lines go, a wish's line stays
// while its bubble is open, and nothing else is held back.
#include "runtime/SilentSound.hpp"
#include "runtime/Sound.hpp"
#include "support/TestRun.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using testing_support::TestRun;

namespace {

// At 24 frames a second a 450 ms line is said over 11 ticks, a 1990 ms one over 48.
const char* kLibrary = R"(
symbol Wishes labels=a,b stop
  frame a sound=Wish
sound Yes ms=450 voice
sound Long ms=1990 voice
sound Story ms=1990 voice
sound Wish ms=1000 voice
sound Laugh ms=300 voice
sound Pop ms=200
sound Tune ms=1000
)";

class VoiceRun : public TestRun {
public:
    VoiceRun() : TestRun(kLibrary) {
        auto backend = std::make_unique<rt::SilentSoundBackend>();
        silent = backend.get();
        run.setSoundBackend(std::move(backend));
        frames(1);
    }
    std::shared_ptr<rt::SoundChannel> play(const std::string& name, int loops = 0, double volume = 1) {
        return rt::Sound::create(name)->play(0, loops, {volume, 0});
    }
    // The sounds started since the last call, each with the tick it started on.
    std::vector<std::pair<std::uint64_t, std::string>> started() {
        std::vector<std::pair<std::uint64_t, std::string>> out;
        for (const auto& e : silent->takeLog())
            if (e.event == "play") out.emplace_back(e.tick, e.sound);
        return out;
    }
    std::uint64_t now() const { return run.tickCount(); }
    rt::SilentSoundBackend* silent = nullptr;
};

using Started = std::vector<std::pair<std::uint64_t, std::string>>;

TEST(VoiceQueue, ALineWaitsForTheOneSaidWhileEffectsMusicLoopsAndSilentLinesGoOn) {
    VoiceRun t;
    const auto at = t.now();
    t.play("Yes");
    auto waiting = t.play("Long");
    t.play("Pop");
    t.play("Tune", 9999);
    auto laugh = t.play("Laugh", 9999);
    t.play("Story", 0, 0); // said with the effects off: unheard, so it neither waits nor holds
    EXPECT_EQ(t.started(), (Started{{at, "Yes"}, {at, "Pop"}, {at, "Tune"}, {at, "Laugh"}, {at, "Story"}}));
    EXPECT_TRUE(waiting->waiting());
    EXPECT_TRUE(waiting->playing());
    t.frames(11);
    EXPECT_EQ(t.started(), Started{}) << "Yes is still being said";
    t.frames(1);
    EXPECT_EQ(t.started(), (Started{{at + 12, "Long"}}));
    EXPECT_FALSE(waiting->waiting());
    EXPECT_TRUE(waiting->playing());

    // The laugh loops on, and holds nothing: once Long has stopped, a line starts at once.
    waiting->stop();
    ASSERT_TRUE(laugh->playing());
    t.play("Yes");
    EXPECT_EQ(t.started(), (Started{{t.now(), "Yes"}}));
    t.play("Pop");
    EXPECT_EQ(t.started(), (Started{{t.now(), "Pop"}})) << "an effect never waits for a line";
}

// A new line takes its place behind those already waiting: while one is said, and in the moment after
// it ends, before the next one's turn has come.
TEST(VoiceQueue, ANewLineWaitsBehindTheLinesWaitingBeforeIt) {
    for (int afterFrames : {0, 11}) {
        SCOPED_TRACE(afterFrames ? "Yes has just ended" : "Yes is being said");
        VoiceRun t;
        const auto at = t.now();
        t.play("Yes");
        t.play("Long");
        t.frames(afterFrames);
        t.play("Story");
        t.frames(120);
        EXPECT_EQ(t.started(), (Started{{at, "Yes"}, {at + 12, "Long"}, {at + 60, "Story"}}));
    }
}

TEST(VoiceQueue, ALineWhoseTurnComesMoreThanAFewSecondsLateIsDropped) {
    VoiceRun t;
    const auto at = t.now();
    t.play("Long");
    t.play("Story"); // its turn comes 2 s late: said
    auto late = t.play("Yes"); // 4 s late: dropped
    t.frames(200);
    EXPECT_EQ(t.started(), (Started{{at, "Long"}, {at + 49, "Story"}}));
    EXPECT_FALSE(late->playing());
}

TEST(VoiceQueue, AWishsLineIsKeptHoweverLateWhileItsBubbleIsOpen) {
    for (bool closes : {false, true}) {
        SCOPED_TRACE(closes ? "the bubble closes before the line's turn" : "the bubble stays open");
        VoiceRun t;
        const auto at = t.now();
        t.play("Long");
        t.play("Story");
        auto wishes = rt::make<rt::MovieClip>("Wishes");
        t.run.stage().addChild(wishes); // says Wish at the end of the tick: it waits 4 s
        t.frames(1);
        if (closes) wishes->gotoAndStop("b");
        t.frames(200);
        Started expected{{at, "Long"}, {at + 49, "Story"}};
        if (!closes) expected.emplace_back(at + 97, "Wish");
        EXPECT_EQ(t.started(), expected);
    }
}

TEST(VoiceQueue, AWaitingLineStoppedOrSilencedIsNeverSaid) {
    struct Way {
        const char* what;
        std::function<void(rt::SoundChannel&)> act;
    };
    const Way ways[] = {
        {"stopped by its channel", [](rt::SoundChannel& c) { c.stop(); }},
        {"every sound stopped", [](rt::SoundChannel&) { rt::stopAllSounds(); }},
        {"silenced, as a pause or the background does", [](rt::SoundChannel& c) { c.setSoundTransform({0, 0}); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        VoiceRun t;
        t.play("Yes");
        auto waiting = t.play("Long");
        t.started();
        way.act(*waiting);
        EXPECT_FALSE(waiting->playing());
        t.frames(100);
        EXPECT_EQ(t.started(), Started{});
        t.play("Story");
        EXPECT_EQ(t.started(), (Started{{t.now(), "Story"}})) << "the queue is empty again";
    }
}

} // namespace
