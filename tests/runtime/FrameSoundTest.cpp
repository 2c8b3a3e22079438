// Sounds a library gives frames (a wish's words): said once each time the frame is shown, through
// the game's player when it has set one.
#include "runtime/SilentSound.hpp"
#include "support/TestRun.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using testing_support::TestRun;

namespace {

// Wishes stands still until a test sends it to a frame. Bubble holds its hint on frames 2 and 3
// only, so going back to frame 1 drops the hint and frame 2 makes a new one.
const char* kLibrary = R"(
# a wish on each of a and b (b's by its number), none on c; the bubble makes it afresh on frame 2
symbol Wishes labels=a,b,c stop
  frame a sound=SayA
  frame 2 sound=SayB
symbol Bubble frames=3 stops=1,3
  child hint Wishes frames=2-3
sound SayA ms=500
sound SayB ms=500
)";

// A run on the library above whose sound backend only logs, so a test can compare the sounds
// started with the names it expects.
class FrameSoundRun : public TestRun {
public:
    FrameSoundRun() : TestRun(kLibrary) {
        auto backend = std::make_unique<rt::SilentSoundBackend>();
        // The pointer is taken before the move, after which the run owns the backend. It stays
        // usable only while the run keeps that backend.
        silent = backend.get();
        run.setSoundBackend(std::move(backend));
    }
    // The sounds started since the last call, by name.
    std::vector<std::string> said() {
        std::vector<std::string> out;
        // Taking the log also empties it for the next call; entries other than "play" are dropped.
        for (const auto& e : silent->takeLog())
            if (e.event == "play") out.push_back(e.sound);
        return out;
    }
    rt::SilentSoundBackend* silent = nullptr;
};

using Said = std::vector<std::string>;

} // namespace

TEST(FrameSound, EachArrivalOnASoundingFrameSaysItOnceWhenSeen) {
    FrameSoundRun t;
    auto wishes = rt::make<rt::MovieClip>("Wishes");
    t.frames(1);
    EXPECT_EQ(t.said(), Said{}) << "made off the stage: unheard";

    struct Step {
        const char* what;
        std::function<void()> act;
        Said said;
    };
    auto& stage = t.run.stage();
    // The steps build on one another: each begins with the clip where the last one left it, so
    // their order matters.
    const Step steps[] = {
        {"comes onto the stage on a", [&] { stage.addChild(wishes); }, {"SayA"}},
        {"stays on a", [] {}, {}},
        {"goes to b", [&] { wishes->gotoAndStop("b"); }, {"SayB"}},
        {"goes to b again", [&] { wishes->gotoAndStop("b"); }, {}},
        {"goes to c, which is silent", [&] { wishes->gotoAndStop("c"); }, {}},
        {"passes a on its way to c", [&] { wishes->gotoAndStop("a"); wishes->gotoAndStop("c"); }, {}},
        {"goes to b while hidden", [&] { wishes->visible = false; wishes->gotoAndStop("b"); }, {}},
        {"is still hidden", [] {}, {}},
        {"is shown", [&] { wishes->visible = true; }, {"SayB"}},
        {"leaves and comes back on b", [&] { stage.removeChild(wishes); stage.addChild(wishes); }, {"SayB"}},
        {"leaves on a", [&] { wishes->gotoAndStop("a"); stage.removeChild(wishes); }, {}},
    };
    for (const auto& s : steps) {
        s.act();
        // Sounds are settled by the frame, not by gotoAndStop, so a label passed within one step
        // is never heard and a hidden clip says its frame once it is shown.
        t.frames(1);
        EXPECT_EQ(t.said(), s.said) << s.what;
    }
}

TEST(FrameSound, AClipMadeAfreshAndSentOnSaysOnlyWhereItLands) {
    FrameSoundRun t;
    auto bubble = rt::make<rt::MovieClip>("Bubble");
    t.run.stage().addChild(bubble);
    for (int opening = 0; opening < 2; ++opening) {
        bubble->gotoAndStop(2); // the wish is made on its frame 1 (a), then shows b
        // Sent on before any frame has run, so the new hint's first frame, a, is never seen and
        // SayA stays unsaid.
        bubble->child<rt::MovieClip>("hint")->gotoAndStop("b");
        t.frames(1);
        EXPECT_EQ(t.said(), Said{"SayB"}) << "opening " << opening;
        // Frame 3 keeps the same hint, still on b, so there is no new arrival to speak of.
        bubble->gotoAndStop(3);
        t.frames(1);
        EXPECT_EQ(t.said(), Said{}) << "the bubble grows on";
        // Drops the hint, so that the second opening makes another and says b again.
        bubble->gotoAndStop(1);
    }
}

// The newer player hears a and b while its Lifetime lasts. When the block ends, the older one
// takes over and hears only the return to a.
TEST(FrameSound, TheLatestLivingPlayerSaysThem) {
    FrameSoundRun t;
    auto wishes = rt::make<rt::MovieClip>("Wishes");
    t.run.stage().addChild(wishes);
    std::vector<std::string> first, second;
    rt::Lifetime one;
    t.run.setFrameSoundPlayer(one, [&](const std::string& s) { first.push_back(s); });
    {
        rt::Lifetime two;
        t.run.setFrameSoundPlayer(two, [&](const std::string& s) { second.push_back(s); });
        t.frames(1);
        wishes->gotoAndStop("b");
        t.frames(1);
    }
    wishes->gotoAndStop("a");
    t.frames(1);
    EXPECT_EQ(second, (Said{"SayA", "SayB"}));
    EXPECT_EQ(first, Said{"SayA"}) << "the older player once the newer one is gone";
    // With a player set, nothing reaches the backend.
    EXPECT_EQ(t.said(), Said{}) << "a player plays them its own way";
}
