// Level 9's morning: played from the level map to the task-up screen in each order of the first
// tasks, and a missed thing flying back while Pemmy and Mom sulk.
#include "level9/Level9Run.hpp"

#include <algorithm>
#include <vector>

using level9_test::Level9Run;
using level9_test::scriptSection;

namespace {

bool played(const std::vector<rt::SoundEvent>& log, const std::string& event, const std::string& sound) {
    return std::any_of(log.begin(), log.end(), [&](const rt::SoundEvent& e) { return e.event == event && e.sound == sound; });
}

// The section of the play-through that follows each first task.
std::string nextSection(const std::string& task) {
    if (task == "phone") return "swing";
    if (task == "swing") return "ball";
    return "doll";
}

} // namespace

TEST(Level9Morning, EachOrderOfTheFirstTasksLeadsToThePaidTaskUpScreen) {
    struct Order {
        const char* draws;               // queued values of the run's random source
        std::vector<std::string> tasks;  // the first tasks they give, in order
    };
    const Order orders[] = {{"0 0 0", {"phone", "swing", "ball"}},
                            {"0.5 0.6 0", {"swing", "ball", "phone"}},
                            {"0.9 0.1 0", {"ball", "phone", "swing"}}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order.draws);
        Level9Run t;
        t.toMorning(order.draws);
        auto* scene = t.morning();
        ASSERT_TRUE(scene);
        EXPECT_EQ(t.record().TotalCoins, 800); // 1000 + the welcome bonus 100 - level 9's price 300
        for (std::size_t i = 0; i < order.tasks.size(); ++i) {
            // Each section waits for its own demand: a wrong order fails here.
            t.script(scriptSection(order.tasks[i], nextSection(order.tasks[i])));
            // The ball's task ends when the third catch has played.
            for (int f = 0; f < 400 && scene->toyCount <= static_cast<int>(i); ++f) t.frames(1);
            EXPECT_EQ(scene->toyCount, static_cast<int>(i) + 1);
        }
        EXPECT_TRUE(scene->orderArray.empty());
        // Pemmy starts thinking after the third, whichever it was (the ball ends a few clips later).
        for (int i = 0; i < 400 && scene->currentPemmy() != "pemmythink"; ++i) t.frames(1);
        EXPECT_EQ(scene->currentPemmy(), "pemmythink");

        t.script(scriptSection("doll", "task up"));
        // The doll's dance has turned the music down for the rest of the run.
        EXPECT_EQ(Step5::BGVolume, 20);
        t.script("wait-for btnNextTaskUp 900");
        EXPECT_TRUE(Step5::isTaskUp);
        EXPECT_FALSE(t.morning());
        EXPECT_TRUE(t.run->misses().empty()) << t.run->misses().front();
        // Next pays the task-up reward, saves it, and leads on into the final.
        EXPECT_EQ(t.record().TotalCoins, 800);
        t.script("frames 60\ntap btnNextTaskUp");
        for (int i = 0; i < 300 && t.record().TotalCoins == 800; ++i) t.frames(1);
        EXPECT_EQ(t.record().TotalCoins, 815);
        EXPECT_EQ(t.persisted("totalCoins"), rt::StoreValue{std::int32_t{815}});
    }
}

TEST(Level9Morning, AMissedThingFliesBackAndPemmyAndMomSulk) {
    Level9Run t;
    t.toMorning("0 0 0");
    t.script(scriptSection("phone", "doll"));
    t.script("wait-for hint.hint h_doll 2000\nwait-for hint end 30");
    auto* scene = t.morning();
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->currentPemmy(), "pemmynormal");
    auto doll = scene->child<rt::MovieClip>("DGdancingdoll");

    // The doll dropped far from its stand flies back with the drop sound; Pemmy turns tense at once.
    t.script("tap DGdancingdoll");
    EXPECT_EQ(doll->currentFrame(), 2);
    t.takeSounds();
    t.script("move 420 250\ntap-at 420 250");
    EXPECT_TRUE(scene->carrying().flying());
    auto log = t.takeSounds();
    EXPECT_TRUE(played(log, "play", "DropSound_Step5"));
    EXPECT_TRUE(played(log, "play", "TensedSound_Step5"));
    EXPECT_EQ(scene->currentPemmy(), "pemmytense");
    // Presses during the flight pick nothing up.
    t.script("tap DGdress");
    EXPECT_EQ(scene->carrying().imageName(), "dragdancingdoll");
    t.script("seconds 0.5");
    EXPECT_FALSE(scene->carrying().flying());
    EXPECT_FALSE(scene->carrying().proxy());
    EXPECT_EQ(doll->currentFrame(), 1);
    EXPECT_EQ(scene->carrying().imageName(), "null");

    // A second miss makes her sob; a third leaves her sobbing.
    t.script("tap DGdancingdoll\nmove 420 250\ntap-at 420 250\nseconds 0.5");
    EXPECT_EQ(scene->currentPemmy(), "pemmysobbing");
    t.script("tap DGdancingdoll\nmove 420 250\ntap-at 420 250\nseconds 0.5");
    EXPECT_EQ(scene->currentPemmy(), "pemmysobbing");

    // On to Mom's wish: a thing dropped on Pemmy while Mom waits flies back, and Mom turns tense.
    t.script(scriptSection("doll", "mom"));
    t.script("wait-for ohint.hint h_pickmom 900\nwait-for ohint end 30");
    ASSERT_EQ(scene->currentMomClip(), "momhideshoenormal");
    t.script("tap DGcomb\nmove 420 360\ntap pemmy1");
    EXPECT_TRUE(scene->carrying().flying());
    EXPECT_EQ(scene->currentMomClip(), "momhideshoetense");
    t.script("seconds 0.5");
    EXPECT_EQ(scene->child<rt::MovieClip>("DGcomb")->currentFrame(), 1);
    // The story goes on as before.
    t.script("tap mom1\nmove 540 330\ntap dropmom");
    EXPECT_EQ(scene->currentMomClip(), "momihavesomething");
    EXPECT_TRUE(t.run->misses().empty()) << t.run->misses().front();
}
