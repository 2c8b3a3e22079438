// Level 8's scenes at their moments: the shoe, Duz's mood, the clapping count under a pause, and the
// two faults mended (countdowns that outlive their scene, unknown shoes).
#include "level8/Level8Run.hpp"
#include "shell/CustomSound.hpp"

#include <set>

namespace {

// The in-game music of the competition, at the volume its channel plays.
double competitionMusic() {
    auto& m = Step4::soundController->musics[SoundController_Step4::MUSIC_INGAME2];
    return m && m->_channel ? m->_channel->soundTransform().volume : -1;
}

} // namespace

#include "runtime/ClassRegistry.hpp"

using level8_test::Level8Run;
using level8_test::scriptSection;

TEST(Level8Shoe, TheSavedShoeShowsAndAnythingElseShowsTheFirst) {
    struct Case {
        rt::StoreValue saved;
        std::string shown;
    };
    const Case cases[] = {{std::string("pemmyshoe5"), "pemmyshoe5"},
                          {std::string("default"), "pemmyshoe1"},
                          {rt::StoreValue{}, "pemmyshoe1"}};
    for (const auto& c : cases) {
        level8_test::Stored stored{{"totalCoins", std::int32_t{1000}}};
        if (!std::holds_alternative<rt::Absent>(c.saved)) stored.push_back({"SELECTED_PEMMY_SHOE", c.saved});
        Level8Run t(stored);
        t.to("evening");
        auto* scene = t.evening();
        ASSERT_TRUE(scene);
        EXPECT_EQ(Step4::selPemmyShoe, c.shown);
        EXPECT_EQ(Level8Run::shoeOf(scene->character("pemmy").shown.get()), c.shown);
    }
}

TEST(Level8Shoe, AShoeTheLevelDoesNotKnowShowsTheFirst) {
    // Level 7 writes the record's shoe in the run; one it never offers must not reach the leg.
    Level8Run t;
    t.to("start card");
    t.record().Selected_Pemmy_Shoe = "pemmyshoe9";
    t.shell().loadRequiredGame("Step4");
    t.script("wait-for btnStart 400\ntap btnStart\nwait-for ohint 60");
    EXPECT_EQ(Step4::selPemmyShoe, "pemmyshoe1");
    EXPECT_EQ(Level8Run::shoeOf(t.evening()->character("pemmy").shown.get()), "pemmyshoe1");
    EXPECT_TRUE(t.run->misses().empty());
}

TEST(Level8Shoe, ALegToldAShoeItLacksStaysAsItIs) {
    // Strict mode fails on any missing label: the leg must not ask for one.
    Level8Run t;
    t.to("evening");
    Step4::selPemmyShoe = "pemmyshoe7";
    auto leg = rt::runtime().classes().createAs<rt::MovieClip>("PemmyShoe_Step4");
    ASSERT_TRUE(leg);
    t.frames(2);
    EXPECT_EQ(leg->currentFrame(), 1);
    EXPECT_TRUE(t.run->misses().empty());
}

TEST(Level8Shoe, EachShoeOfLevel7HasColoursOfItsOwn) {
    // A child must see on Pemmy the shoe she chose: the six frames of the leg differ in colour.
    Level8Run t;
    t.to("evening");
    auto leg = rt::runtime().libraries().findSymbol("PemmyShoe_Step4");
    ASSERT_TRUE(leg);
    std::set<std::set<std::uint32_t>> looks;
    for (int frame = 1; frame <= 6; ++frame) {
        EXPECT_EQ(leg->labels.at(frame), "pemmyshoe" + std::to_string(frame));
        std::set<std::uint32_t> fills;
        for (const auto& p : leg->placements)
            if (p.kind == rt::Placement::Kind::Shape && p.exists(frame) && p.graphic.picture.empty() &&
                p.graphic.fillAlpha > 0)
                fills.insert(p.graphic.fill);
        EXPECT_FALSE(fills.empty()) << frame;
        looks.insert(fills);
    }
    EXPECT_EQ(looks.size(), 6u);
}

TEST(Level8Evening, DuzGrowsSadWhileHerChipsWaitAndAMissChangesNothing) {
    Level8Run t;
    t.to("evening");
    t.script("wait-for ohint.hint h_chips 60\nwait-for ohint end 30");
    auto* scene = t.evening();
    EXPECT_EQ(scene->currentDuz(), "mianormalsit");
    t.frames(61);
    EXPECT_EQ(scene->currentDuz(), "miatensesit");
    t.frames(60);
    EXPECT_EQ(scene->currentDuz(), "miasobbingsit");
    t.frames(60);
    EXPECT_EQ(scene->currentDuz(), "miatensesit");
    // A drop beside Duz keeps the chips on the finger, with no sound and no step.
    t.script("tap DGchips\nmove 600 300");
    t.takeSounds();
    t.script("tap-at 600 300");
    EXPECT_EQ(scene->carrying().imageName(), "dragchips");
    EXPECT_EQ(scene->currentDuz(), "miatensesit");
    EXPECT_TRUE(t.takeSounds().empty());
    t.script("move 84 345\ntap aunty.inaunty.duz1");
    EXPECT_EQ(scene->currentDuz(), "miaeatchips");
    EXPECT_EQ(scene->currentPemmy(), "pemmyhungry");
}

TEST(Level8Evening, TheClappingCountEndsWithItsScene) {
    Level8Run t;
    t.to("guitar");
    t.script("wait-for hint.hint h_guitar 300\nwait-for hint end 30\ntap DGguitar\nmove 282 345\ntap mom.lap.pemmy1");
    auto scene = std::static_pointer_cast<Step4A_Spinnet2>(t.evening()->shared_from_this());
    for (int i = 0; i < 400 && scene->counts.enterCount == 0; ++i) t.frames(1);
    ASSERT_GT(scene->counts.enterCount, 0) << "the clapping after the guitar has begun";
    // The scene is taken down while someone still holds it: Dad must not come back into it.
    const std::string dad = scene->currentDad();
    scene->removeListeners();
    t.frames(40);
    EXPECT_EQ(scene->currentDad(), dad);
}

TEST(Level8Evening, TheClappingCountRunsOnUnderThePauseScreen) {
    Level8Run t;
    t.to("guitar");
    t.script("wait-for hint.hint h_guitar 300\nwait-for hint end 30\ntap DGguitar\nmove 282 345\ntap mom.lap.pemmy1");
    auto* scene = t.evening();
    for (int i = 0; i < 400 && scene->counts.enterCount == 0; ++i) t.frames(1);
    t.level()->pauseGame();
    EXPECT_TRUE(Step4::Paused);
    t.frames(35);
    EXPECT_TRUE(scene->currentDad() == "dadcome" || scene->currentDad() == "dadnormalfood") << scene->currentDad();
}

TEST(Level8Competition, TheDancesLowerTheMusicAndPemmysFallRaisesIt) {
    Level8Run t({{"totalCoins", std::int32_t{1000}}});
    t.to("vez dances");
    EXPECT_EQ(Step4::BGVolume, 90);
    t.script("wait-for ohint.hint h_dancejas 120\nwait-for ohint end 30\ntap vez2");
    EXPECT_EQ(Step4::BGVolume, 30);
    EXPECT_NEAR(competitionMusic(), music_gain::calm * 0.30, 1e-6);
    // Rose's and Duz's dances leave it alone, to the end of Pemmy's.
    std::string rest = scriptSection("vez dances", "pemmy dances");
    t.script(rest.substr(rest.find("tap vez2") + 9));
    EXPECT_EQ(Step4::BGVolume, 30);
    EXPECT_NEAR(competitionMusic(), music_gain::calm * 0.30, 1e-6);
    // With the music off the new volume is only stored.
    t.script("tap btnSetting\ntap s1\ntap-at 400 470");
    EXPECT_TRUE(Step4::musicOff);
    t.script("wait-for hint.hint h_dancepemmy 120\nwait-for hint end 30\ntap pemmy2\nwait-for ohint.hint h_pemmymam 900");
    EXPECT_EQ(Step4::BGVolume, 90);
    EXPECT_NEAR(competitionMusic(), 0, 1e-6);
    // Switched on again, the music plays at the level's volume.
    t.script("tap btnSetting\ntap s2\ntap-at 400 470");
    t.level()->pauseGame();
    t.level()->unpauseGame();
    EXPECT_NEAR(competitionMusic(), music_gain::calm * 0.90, 1e-6);
    EXPECT_TRUE(t.run->misses().empty());
}

TEST(Level8Competition, BGVolumeOutlivesTheLevel) {
    // Left between Vez's dance and Pemmy's, the level keeps 30 for its next visit.
    Level8Run t({{"totalCoins", std::int32_t{1000}}});
    t.to("vez dances");
    t.script("wait-for ohint.hint h_dancejas 120\nwait-for ohint end 30\ntap vez2\nframes 5");
    t.level()->createScreen("selection");
    t.script("wait-for Step4 400\ntap Step4\nwait-for btnStart 400");
    EXPECT_EQ(Step4::BGVolume, 30);
    EXPECT_EQ(t.level()->musicVolume(), 30);
}

TEST(Level8Competition, EachChildGrowsSadWhileHerWishWaits) {
    Level8Run t({{"totalCoins", std::int32_t{1000}}});
    auto* scene = static_cast<Step4B_Spinnet2*>(nullptr);
    auto ladder = [&](const std::string& who, const std::vector<std::string>& steps) {
        std::vector<std::string> seen;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            t.frames(60);
            seen.push_back(who == "pemmy" ? scene->label("pemmy1") : scene->character(who).label);
        }
        EXPECT_EQ(seen, steps) << who;
    };
    // The play-through up to the first line that meets each wish.
    std::string all = scriptSection("competition", "results");
    auto upTo = [&](const std::string& line) {
        auto at = all.find(line);
        t.script(all.substr(0, at));
        all = all.substr(at);
    };
    t.to("competition");
    t.script("wait-for ohint 120");
    scene = t.competition();
    ASSERT_TRUE(scene);
    upTo("tap vez1");
    t.frames(1);
    ladder("vez", {"jastense", "jassobbing", "jastense"});
    upTo("tap rose1");
    t.frames(1);
    ladder("rose", {"rosetense", "rosesobbing", "rosetense"});
    upTo("tap duz1");
    t.frames(1);
    ladder("duz", {"miatense", "miasobbing", "miatense"});
    upTo("tap pemmy1");
    t.frames(1);
    // Pemmy still sits in the audience: her seat's own labels carry her moods.
    ladder("pemmy", {"watch", "tense", "sobbing", "tense"});
    t.script(all);
    EXPECT_TRUE(t.run->misses().empty());
}

TEST(Level8Competition, APauseDuringTheCheeringLetsItEndAndTheBubbleComesAfter) {
    Level8Run t({{"totalCoins", std::int32_t{1000}}});
    t.to("vez dances");
    auto* scene = t.competition();
    EXPECT_EQ(scene->currentPerformer, "vez2");
    // The 35 frames of cheering end under the pause screen and ask for Vez's dance bubble,
    // which pops up only 3 frames after the game goes on.
    t.level()->pauseGame();
    ASSERT_TRUE(Step4::Paused);
    t.frames(40);
    EXPECT_EQ(scene->currentMam(), "mamlookleft");
    EXPECT_TRUE(scene->demands().pending(Bubble::Other));
    EXPECT_FALSE(scene->demands().clip(Bubble::Other)->visible);
    t.level()->unpauseGame();
    t.frames(2);
    EXPECT_TRUE(scene->demands().pending(Bubble::Other));
    t.frames(1);
    EXPECT_FALSE(scene->demands().pending(Bubble::Other));
    t.script("wait-for ohint end 10");
    EXPECT_TRUE(scene->demands().atEnd(Bubble::Other, "h_dancejas"));
    // The dance plays on under a pause, Vez thanks the audience and the teacher's wish is asked
    // for, still waiting for the game to go on.
    t.script("tap vez2");
    t.level()->pauseGame();
    bool thanked = false;
    for (int i = 0; i < 150; ++i) {
        t.frames(1);
        thanked = thanked || scene->character("vez").label == "jasthanks";
    }
    EXPECT_TRUE(thanked);
    EXPECT_EQ(scene->character("vez").label, "jasnormal");
    EXPECT_TRUE(scene->demands().pending(Bubble::Other));
    EXPECT_EQ(scene->demands().label(Bubble::Other), "h_mam3");
    EXPECT_FALSE(scene->demands().atEnd(Bubble::Other));
    t.level()->unpauseGame();
    t.script("wait-for ohint.hint h_mam3 300");
    EXPECT_TRUE(t.run->misses().empty());
}
