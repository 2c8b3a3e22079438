// A classic level behind the grown-up gate: it waits, silent, and goes on from where it stood.
#include "classic/ClassicRun.hpp"

#include "links/GrownUpGate.hpp"
#include "shell/SoundController.hpp"

using classic_test::ClassicRun;

TEST(ClassicGate, PemmysLadderStandsStillUnderTheGateAndGoesOnAfterIt) {
    ClassicRun t;
    t.play(classic_test::level1, "", "into the bath");
    t.waitFor('H', "h_baby1", 100);
    auto& level = *t.level1();
    t.frames(10);
    t.tap("circleLogo.btnLogo");
    ASSERT_TRUE(GrownUpGate::shown());
    const int waited = level.waits().framesOf("H");
    EXPECT_EQ(StudiolaN::soundController->_musicTransform.volume, 0);
    EXPECT_EQ(StudiolaN::soundController->_soundTransform.volume, 0);
    t.frames(24 * 20);
    EXPECT_EQ(level.waits().framesOf("H"), waited);
    EXPECT_EQ(t.label("baby1"), "normal") << "no mood step behind the gate";

    t.tap("grownUpGate.btnClose");
    EXPECT_FALSE(GrownUpGate::shown());
    EXPECT_DOUBLE_EQ(StudiolaN::soundController->_musicTransform.volume, 0.9);
    EXPECT_EQ(level.waits().framesOf("H"), waited + 1);
    // Her watch comes on her 61st frame of waiting, counted without the gate's.
    t.frames(60 - waited - 1);
    EXPECT_EQ(t.label("baby1"), "normal");
    t.frames(1);
    EXPECT_EQ(t.label("baby1"), "watch");
}
