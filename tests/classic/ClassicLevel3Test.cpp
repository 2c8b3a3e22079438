// Classic level 3 from the level map to the level-up screen, its nail painting and its music box.
#include "classic/ClassicRun.hpp"

#include "classic/levels/Step3_StudiolaN.hpp"
#include "shell/SoundController.hpp"

using classic_test::ClassicRun;

namespace {

const std::string level3 = "level3_playthrough.script";

Step3_StudiolaN* level3Of(ClassicRun& t) { return dynamic_cast<Step3_StudiolaN*>(t.level()); }

std::vector<std::string> nails() {
    std::vector<std::string> out;
    for (int i = 1; i <= 5; ++i) out.push_back("baby31.b3.cuttingAnim2.rnail" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) out.push_back("baby31.b3.cuttingAnim1.lnail" + std::to_string(i));
    return out;
}

} // namespace

TEST(ClassicLevel3, FromTheMapToTheLevelUpScreen) {
    ClassicRun t;
    t.play(level3, "", "level up");
    t.script("wait-for btnNext 900");
    EXPECT_TRUE(t.record().getFlag("isLevel3Done"));
    EXPECT_TRUE(t.record().getFlag("isStep7Paid"));
    EXPECT_EQ(t.persisted("isLevel3Played"), rt::StoreValue{true});
    EXPECT_EQ(t.persisted("recentlyPlayedLevel"), rt::StoreValue{std::string("Step7")});
    EXPECT_EQ(t.record().TotalCoins, 1060); // 1000 + the welcome bonus - level 3's price 40
    t.play(level3, "level up", "");
    EXPECT_EQ(t.record().TotalCoins, 1070);
    EXPECT_EQ(t.persisted("totalCoins"), rt::StoreValue{std::int32_t{1070}});
    EXPECT_EQ(t.shell().lastScreen, "selection");
    EXPECT_TRUE(t.run->misses().empty()) << t.run->misses().front();
}

// The settings button clicks when its tap opens or closes the panel. A tap on the shut panel while
// something is carried opens nothing: level 3 stays silent, where level 1 still clicks.
TEST(ClassicLevel3, TheSettingsButtonClicksOnlyWhenItsTapOpensOrClosesThePanel) {
    using SC = SoundController_StudiolaN;
    struct Case {
        std::string script, section, request, pickUp, carried;
        int carriedClicks;
    };
    for (const Case& c : {Case{level3, "dressing", "h_Dgift", "tap baby1.gift", "Dgift", 0},
                          Case{classic_test::level1, "into the bath", "h_baby1", "tap baby1", "Dbaby", 1}}) {
        SCOPED_TRACE(c.script);
        ClassicRun t;
        t.play(c.script, "", c.section);
        t.waitFor('H', c.request, 300);
        auto* l = t.level();
        ASSERT_TRUE(l);
        auto clicks = [&] {
            std::string click = StudiolaN::soundController->sounds[SC::SOUND_SELECTION]->assetName();
            int n = 0;
            for (const auto& e : t.takeSounds()) n += e.event == "play" && e.sound == click;
            return n;
        };
        auto panel = [&] { return std::dynamic_pointer_cast<rt::MovieClip>(l->getByPath("btnSetting"))->currentFrame(); };
        t.takeSounds();
        t.script("tap btnSetting");
        EXPECT_EQ(panel(), 2);
        EXPECT_EQ(clicks(), 1);
        t.script("tap-at 695 300"); // the open panel's foot, below its buttons
        EXPECT_EQ(panel(), 1);
        EXPECT_EQ(clicks(), 1);
        t.script(c.pickUp);
        ASSERT_EQ(l->carrying().proxyName(), c.carried);
        t.takeSounds();
        t.script("tap btnSetting");
        EXPECT_EQ(panel(), 1);
        EXPECT_EQ(clicks(), c.carriedClicks);
    }
}

TEST(ClassicLevel3, TheMusicBoxLowersTheMusicAndItStaysAt60ForTheRun) {
    ClassicRun t;
    EXPECT_EQ(StudiolaN::BGVolume, 90);
    t.play(level3, "", "jewellery and the dog");
    // Played up to "h_stopBox" inclusive: the box was started (30) and stopped (60).
    EXPECT_EQ(StudiolaN::BGVolume, 60);
    EXPECT_DOUBLE_EQ(StudiolaN::soundController->_musicTransform.volume, 0.6);
    // A pause and resume applies 60, not 90.
    t.script("back\nback");
    EXPECT_DOUBLE_EQ(StudiolaN::soundController->_musicTransform.volume, 0.6);
    // Another classic level later in the run starts at 60.
    t.script("tap btnSetting\ntap BtnHome\nwait-for Level1 400\ntap Level1\nwait-for btnStart 400");
    EXPECT_DOUBLE_EQ(StudiolaN::soundController->_musicTransform.volume, 0.6);
}

TEST(ClassicLevel3, WhileTheBoxPlaysTheMusicIs30AndSilentWhenSwitchedOff) {
    ClassicRun t;
    t.play(level3, "", "music box");
    t.waitFor('H', "h_openBox");
    t.script("tap gift");
    t.waitFor('H', "h_startBox");
    t.script("tap btnSetting\ntap s1\ntap-at 400 470");
    EXPECT_TRUE(StudiolaN::musicOff);
    t.script("tap gift");
    EXPECT_EQ(StudiolaN::BGVolume, 30);
    EXPECT_DOUBLE_EQ(StudiolaN::soundController->_musicTransform.volume, 0);
    EXPECT_TRUE(StudiolaN::soundController->sounds[SoundController_StudiolaN::SOUND_GIFTM]->holdsChannel());
}

TEST(ClassicLevel3, TheNailsArePaintedOneATapTenACoatAndGlowUntilPainted) {
    ClassicRun t;
    t.play(level3, "", "nails");
    t.waitFor('H', "h_baby3");
    t.script("tap baby3\nwait-for hand pick_pink 100");
    auto* l = level3Of(t);
    ASSERT_TRUE(l);
    EXPECT_FALSE(l->getByPath("nPaint")->visible);
    t.script("tap pink");
    ASSERT_EQ(l->carrying().proxyName(), "Dpink");
    EXPECT_EQ(l->nailArray.size(), 10u);
    auto all = nails();
    for (const auto& n : all) EXPECT_TRUE(l->getByPath(n)->glow()) << n;
    // A tap beside every nail paints nothing.
    t.script("tap-at 400 450");
    EXPECT_EQ(l->nailCnt, 0);
    EXPECT_EQ(l->carrying().proxyName(), "Dpink");
    // The nails in any order: the last one first.
    std::vector<std::string> order(all.rbegin(), all.rend());
    for (std::size_t i = 0; i < order.size(); ++i) {
        t.script("tap " + order[i]);
        EXPECT_FALSE(l->getByPath(order[i])->glow());
        EXPECT_EQ(l->nailArray.size(), 9 - i);
        t.script("frames 12");
    }
    for (const auto& n : all) EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(l->getByPath(n))->currentFrame(), 3) << n;
    EXPECT_EQ(l->nextAction, "h_Dblack");
    EXPECT_EQ(l->nailCnt, 0);
    // The hand points at the black bottle three frames later.
    t.script("frames 4");
    EXPECT_EQ(t.label("hand"), "pick_black");
    t.script("tap black");
    for (const auto& n : all) t.script("tap " + n + "\nframes 12");
    for (const auto& n : all) EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(l->getByPath(n))->currentFrame(), 5) << n;
    EXPECT_EQ(l->nextAction, "m_mom1");
    // The close-up closes and Mom comes in.
    t.waitFor('M', "m_mom1", 100);
    EXPECT_FALSE(l->getByPath("baby31")->visible);
    EXPECT_TRUE(l->getByPath("nPaint")->visible);
}

TEST(ClassicLevel3, TheClockRunningOutWhileCarryingLocksNothing) {
    ClassicRun t;
    t.play(level3, "", "dressing");
    t.waitFor('H', "h_Dgift", 100);
    t.script("tap baby1.gift\ntap hitGift1");
    t.waitFor('H', "h_openC1");
    t.script("tap cupboard");
    t.waitFor('H', "h_Ddress");
    auto* l = level3Of(t);
    ASSERT_TRUE(l);
    t.script("tap cupboard.dress");
    ASSERT_EQ(l->carrying().proxyName(), "Ddress");
    l->clock().setLeft(1);
    t.frames(25);
    EXPECT_EQ(l->carrying().proxyName(), "");
    EXPECT_TRUE(l->canPick);
    EXPECT_TRUE(l->getByPath("cupboard.dress")->visible);
    t.script("tap cupboard.dress\ntap baby1");
    t.waitFor('H', "h_baby1");
    t.script("tap baby1\ntap hitBaby2");
    t.play(level3, "music box", "nails");
    // The clock has run out; a brush carried when it ran out would be given back, not lost.
    t.waitFor('H', "h_baby3");
    t.script("tap baby3\nwait-for hand pick_pink 100\ntap pink");
    for (const auto& n : nails()) {
        if (n == nails()[3]) {
            // Another clock end in the middle of the coat.
            l->clock().setLeft(1);
            t.frames(25);
            EXPECT_EQ(l->carrying().proxyName(), "");
            EXPECT_EQ(t.label("hand"), "pick_pink");
            t.script("tap pink");
            ASSERT_EQ(l->carrying().proxyName(), "Dpink");
            EXPECT_EQ(l->nailArray.size(), 7u);
        }
        t.script("tap " + n + "\nframes 12");
    }
    EXPECT_EQ(l->nextAction, "h_Dblack");
    t.script("wait-for hand pick_black 100\ntap black");
    for (const auto& n : nails()) t.script("tap " + n + "\nframes 12");
    t.play(level3, "Mom", "level up");
    t.script("wait-for btnNext 900");
    EXPECT_TRUE(t.record().getFlag("isLevel3Done"));
}
