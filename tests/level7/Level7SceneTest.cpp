// Level 7's moods, misses, the mirror and the dressed doll, played up to the moment that shows them.
#include "level7/Level7Run.hpp"

#include <algorithm>

using level7_test::Level7Run;
using level7_test::scriptSection;

namespace {

bool played(const std::vector<rt::SoundEvent>& log, const std::string& sound) {
    return std::any_of(log.begin(), log.end(), [&](const rt::SoundEvent& e) { return e.event == "play" && e.sound == sound; });
}

// The lines of a section up to (not including) the first line that starts with `stop`.
std::string until(const std::string& section, const std::string& stop) {
    auto at = section.find("\n" + stop);
    return at == std::string::npos ? section : section.substr(0, at + 1);
}

// A new player's run into the section `from`, played on up to (not including) its line that starts
// with `stop`.
void playUntil(Level7Run& t, const std::string& from, const std::string& next, const std::string& stop) {
    t.playTo(from);
    t.script(until(scriptSection(from, next), stop));
}

// The class of the one clip a doll slot shows.
std::string pieceIn(rt::MovieClip& doll, const std::string& slot) {
    auto s = doll.child<rt::MovieClip>(slot);
    if (!s || s->numChildren() != 1) return "";
    return s->getChildAt(0)->className();
}

} // namespace

TEST(Level7Moods, PemmyInBedStepsEvery60FramesAndMomTurnsTenseOnce) {
    Level7Run t;
    t.playTo("first half");
    t.script("wait-for ohint.hint h_tray 600\nwait-for ohint end 30");
    auto* scene = t.scene();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->currentMomLabel(), "momnormalmilk");
    t.frames(60);
    EXPECT_EQ(scene->currentMomLabel(), "momnormalmilk");
    t.frames(1);
    EXPECT_EQ(scene->currentMomLabel(), "momtensemilk");
    t.frames(240);
    EXPECT_EQ(scene->currentMomLabel(), "momtensemilk"); // a grown-up stays tense

    t.script(until(scriptSection("first half", "dress-up"), "tap pemmy1\nmove 270 290"));
    t.script("wait-for hint.hint h_bathroom 1500\nwait-for hint end 30");
    ASSERT_EQ(scene->currentPemmy(), "pemmysleepnormal");
    struct Step {
        int frame;
        const char* posture;
        const char* sound;
    };
    const Step steps[] = {{61, "pemmysleepwatch", "WatchSound_Step3"},
                          {121, "pemmysleeptense", "TensedSound_Step3"},
                          {181, "pemmysleepsobbing", "SobSound_Step3"},
                          {241, "pemmysleeptense", "TensedSound_Step3"}};
    int at = 0;
    for (const auto& s : steps) {
        t.frames(s.frame - 1 - at);
        EXPECT_NE(scene->currentPemmy(), s.posture) << "a frame early at " << s.frame;
        t.takeSounds();
        t.frames(1);
        at = s.frame;
        EXPECT_EQ(scene->currentPemmy(), s.posture) << "on frame " << s.frame;
        EXPECT_TRUE(played(t.takeSounds(), s.sound)) << s.posture;
    }
}

TEST(Level7Carrying, TheFirstGlassStaysOnTheFingerUntilItReachesDuz) {
    Level7Run t;
    playUntil(t, "first half", "dress-up", "tap milktray\nmove 190 290");
    auto* scene = t.scene();
    ASSERT_TRUE(scene->demands().atEnd(Bubble::Other, "h_miaglass"));
    t.script("tap milktray");
    EXPECT_EQ(scene->carrying().imageName(), "dragmilkglass");
    EXPECT_EQ(scene->part("milktray")->currentFrame(), 2);
    t.script("move 95 290\ntap bedpemmy");
    EXPECT_FALSE(scene->carrying().flying());
    EXPECT_EQ(scene->carrying().imageName(), "dragmilkglass");
    EXPECT_EQ(scene->currentMomLabel(), "momsitnormal"); // no mood step either
    t.script("move 190 290\ntap bedmia");
    EXPECT_EQ(scene->currentDuzLabel(), "miadrinkmilk");
    EXPECT_FALSE(scene->carrying().proxy());
}

TEST(Level7Carrying, DuzsDressMissedFliesBackToTheBagAndMakesHerTense) {
    Level7Run t;
    playUntil(t, "second half", "shoe shop", "tap-at 770 430");
    auto* scene = t.scene();
    ASSERT_TRUE(scene->demands().atEnd(Bubble::Other, "h_miadress"));
    ASSERT_EQ(scene->currentDuzLabel(), "mianormal");
    t.script("tap-at 770 430");
    ASSERT_EQ(scene->carrying().imageName(), "dragmiadress");
    auto bag = scene->part("bag");
    EXPECT_EQ(bag->currentFrame(), 2);
    t.takeSounds();
    t.script("move 300 440\ntap-at 300 440");
    EXPECT_TRUE(scene->carrying().flying());
    EXPECT_EQ(scene->currentDuzLabel(), "miatense");
    auto log = t.takeSounds();
    EXPECT_TRUE(played(log, "DropSound_Step3"));
    EXPECT_TRUE(played(log, "DuzTensedSound_Step3"));
    t.frames(12);
    EXPECT_FALSE(scene->carrying().flying());
    EXPECT_FALSE(scene->carrying().proxy());
    EXPECT_EQ(bag->currentFrame(), 1);
    // A second miss: tense to sobbing, where she stays.
    t.script("tap-at 770 430\nmove 300 440\ntap-at 300 440\nframes 12");
    EXPECT_EQ(scene->currentDuzLabel(), "miasobbing");
    t.script("tap-at 770 430\nmove 300 440\ntap-at 300 440\nframes 12");
    EXPECT_EQ(scene->currentDuzLabel(), "miasobbing");
}

TEST(Level7Scene, TheDollWearsTheChosenPiecesInPemmysArmsAndInTheRoom) {
    Level7Run t;
    t.playTo("task up");
    // The second half's doll stands in the room in the first half's blue dress and shoes.
    t.script("wait-for btnNextTaskUp 900\ntap btnNextTaskUp");
    for (int i = 0; i < 300 && !t.scene(); ++i) t.frames(1);
    auto* scene = t.scene();
    ASSERT_TRUE(scene);
    t.frames(1);
    auto doll = scene->part("DGdoll");
    EXPECT_EQ(pieceIn(*doll, "body"), "DollDressBlue_Step3");
    EXPECT_EQ(pieceIn(*doll, "shoe1"), "DollShoeBlue_Step3");
    EXPECT_EQ(pieceIn(*doll, "bag"), "DollDefaultBag_Step3");
    EXPECT_FALSE(doll->mouseEnabled); // not to be taken in the second half
}

TEST(Level7Scene, TheHeldDollIsDressedAtDone) {
    Level7Run t;
    playUntil(t, "dress-up", "task up", "wait-for hint.hint h_givedollmia");
    auto* scene = t.scene();
    ASSERT_FALSE(scene->dollDressup().shown());
    EXPECT_FALSE(scene->dollDressup().screen());
    EXPECT_EQ(scene->currentPemmy(), "pemmynormaldoll");
    auto held = scene->character("pemmy").shown->child<rt::MovieClip>("doll");
    ASSERT_TRUE(held);
    EXPECT_EQ(pieceIn(*held, "body"), "DollDressBlue_Step3");
    EXPECT_EQ(pieceIn(*held, "shoe2"), "DollShoeBlue_Step3");
    EXPECT_EQ(pieceIn(*held, "bag"), "DollDefaultBag_Step3");
}

TEST(Level7Scene, DuzAtTheMirrorIsDoubledAndHerCombCallsTheSceneOnce) {
    Level7Run t;
    playUntil(t, "after shop", "level up", "tap comb\nmove 640 300");
    auto* scene = t.scene();
    ASSERT_TRUE(scene->demands().atEnd(Bubble::Other, "h_comb"));
    EXPECT_EQ(scene->looks().mirror()->currentLabel(), "duz");
    auto inner = scene->looks().mirror()->child<rt::MovieClip>("mirrormia");
    ASSERT_TRUE(inner && inner->numChildren() == 1);
    EXPECT_EQ(inner->getChildAt(0)->className(), "DuzNormalSit_Step3");
    t.script("tap comb\nmove 640 300\ntap duz4");
    EXPECT_EQ(scene->currentDuzLabel(), "miacombhair");
    ASSERT_EQ(inner->numChildren(), 1);
    auto copy = std::dynamic_pointer_cast<rt::MovieClip>(inner->getChildAt(0));
    EXPECT_EQ(copy->className(), "DuzCombHair_Step3");
    EXPECT_NE(copy, scene->character("duz").shown);
    t.script("wait-for ohint.hint h_miahairband 300");
    EXPECT_TRUE(scene->looks().duzCombed());
    // The copy shows the combed hair too.
    t.frames(1);
    auto mirrored = std::dynamic_pointer_cast<rt::MovieClip>(inner->getChildAt(0));
    EXPECT_EQ(mirrored->child<rt::MovieClip>("backhair")->currentFrame(), 2);
}

TEST(Level7Scene, AMissedDollPieceFliesBackToItsPlaceOnThePanel) {
    Level7Run t;
    t.playTo("dress-up");
    auto* scene = t.scene();
    t.script("tap btnDShoe\ntap DGdollshoeblue");
    ASSERT_EQ(scene->carrying().imageName(), "dragdollshoeblue");
    auto item = std::dynamic_pointer_cast<rt::MovieClip>(scene->dollDressup().screen()->getByPath("inpanel.DGdollshoeblue"));
    EXPECT_EQ(item->currentLabel(), "blank"); // its empty look while carried
    t.script("move 700 440\ntap-at 700 440");
    ASSERT_TRUE(scene->carrying().flying());
    EXPECT_DOUBLE_EQ(scene->carrying().flightTarget().x, 402.9);
    EXPECT_DOUBLE_EQ(scene->carrying().flightTarget().y, 183.6);
    // Nothing else is picked up while it flies.
    t.script("tap DGdollshoered");
    EXPECT_EQ(scene->carrying().imageName(), "dragdollshoeblue");
    t.frames(12);
    EXPECT_FALSE(scene->carrying().proxy());
    EXPECT_EQ(item->currentLabel(), "unlocked");
    EXPECT_EQ(Step3DollDressup::currentDShoe, "null");
    // The Done button still waits for a piece on the doll.
    EXPECT_EQ(scene->dollDressup().screen()->child<rt::MovieClip>("btnDollDone")->currentLabel(), "blank");
}

TEST(Level7Scene, TheDollPanelsArrowsStepThroughDressesShoesAndBagsInTurn) {
    Level7Run t;
    t.playTo("dress-up");
    auto shown = [&](const std::string& path) { return std::dynamic_pointer_cast<rt::MovieClip>(t.driver->resolve(path)); };
    struct Step {
        const char* tap; // "" for the panel as it opens
        const char* tab, *prev, *next, *glowingTab;
    };
    for (auto s : {Step{"", "dress", "blank", "arrow", "btnDDress"}, Step{"btnDnext", "shoes", "arrow", "arrow", "btnDShoe"},
                   Step{"btnDnext", "bag", "arrow", "blank", "btnDBag"}, Step{"btnDprev", "shoes", "arrow", "arrow", "btnDShoe"},
                   Step{"btnDprev", "dress", "blank", "arrow", "btnDDress"}}) {
        if (*s.tap) t.tap(s.tap);
        SCOPED_TRACE(std::string(s.tap) + " to " + s.tab);
        EXPECT_EQ(shown("inpanel")->currentLabel(), s.tab);
        EXPECT_EQ(shown("btnDprev")->currentLabel(), s.prev);
        EXPECT_EQ(shown("btnDnext")->currentLabel(), s.next);
        for (const char* b : {"btnDDress", "btnDShoe", "btnDBag"})
            EXPECT_EQ(shown(b)->glow() != nullptr, std::string(b) == s.glowingTab) << b;
    }
}

// Mom at her second place stands in front of the dresser: a tap on her face takes her, not the comb
// that lies there (which drew over her face and took the tap).
TEST(Level7Carrying, MomInFrontOfTheDresserIsTakenByAFingerOnHerFace) {
    Level7Run t;
    playUntil(t, "second half", "shoe shop", "tap mom2\nmove 755 290");
    auto* scene = t.scene();
    ASSERT_TRUE(scene->demands().atEnd(Bubble::Other, "h_momgoshoe"));
    ASSERT_FALSE(scene->carrying().proxy());
    t.script("tap-at 470 250");
    ASSERT_TRUE(scene->carrying().proxy());
    EXPECT_EQ(scene->carrying().proxy()->name(), "Dmom");
}
