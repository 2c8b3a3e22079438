// Level 9's final: the whole level from the level map to the level-up screen, a prop unlocked by a
// video, the moods and the judge's labels, and the mends (the unlocked prop, the pauses that end
// with the scene, the pieces that lead nowhere).
#include "level9/Level9Run.hpp"

#include "runtime/Adverts.hpp"
#include "runtime/Sound.hpp"

#include <algorithm>
#include <memory>
#include <vector>

using level9_test::Level9Run;
using level9_test::scriptSection;

namespace {

std::shared_ptr<rt::MovieClip> item(Step5B_Spinnet2& scene, const std::string& prop) {
    return scene.props().popup()->child<rt::MovieClip>(prop);
}

// The last volume the second in-game music was given (played or set) in the log, or -1.
double musicVolume(const std::vector<rt::SoundEvent>& log) {
    double v = -1;
    for (const auto& e : log)
        if (e.sound == "IngameSound2_Step5" && (e.event == "play" || e.event == "volume")) v = e.volume;
    return v;
}

std::string labelOf(Step5B_Spinnet2& scene, const std::string& name) {
    auto c = scene.child<rt::MovieClip>(name);
    return c ? c->currentLabel() : "";
}

} // namespace

TEST(Level9Final, TheWholeLevelFromTheMapToTheLevelUpScreenPaysAndSaves) {
    Level9Run t;
    t.toFinal();
    const double atStart = musicVolume(t.takeSounds());
    EXPECT_EQ(t.record().TotalCoins, 815); // the task-up reward
    EXPECT_EQ(t.persisted("totalCoins"), rt::StoreValue{std::int32_t{815}});
    ASSERT_TRUE(t.final());
    EXPECT_FALSE(Step5::isTaskUp);
    // The doll's dance of the morning set the music volume for the rest of the run.
    EXPECT_EQ(Step5::BGVolume, 20);

    t.script(scriptSection("final", "duz"));
    EXPECT_EQ(Step5::BGVolume, 40); // Pemmy's dance
    const double atDance = musicVolume(t.takeSounds());
    t.script(scriptSection("duz", "trophy"));
    EXPECT_EQ(Step5::BGVolume, 90); // once Pemmy has gone over to the fallen Vez
    const double atFall = musicVolume(t.takeSounds());
    // The second music starts at 20 and is set to 40 and 90 at once, in that proportion.
    ASSERT_GT(atStart, 0);
    EXPECT_NEAR(atDance / atStart, 2.0, 1e-6);
    EXPECT_NEAR(atFall / atStart, 4.5, 1e-6);
    t.script(scriptSection("trophy", "level up"));

    // 35 frames after Granny's "happy" the level-up screen comes.
    auto* scene = t.final();
    ASSERT_TRUE(scene);
    int frames = 0;
    while (frames < 300 && labelOf(*scene, "granny1") != "happy") {
        t.frames(1);
        ++frames;
    }
    ASSERT_EQ(labelOf(*scene, "granny1"), "happy");
    t.frames(34);
    EXPECT_TRUE(t.final());
    EXPECT_FALSE(Step5::levelup);
    t.frames(1);
    EXPECT_TRUE(Step5::levelup);
    EXPECT_FALSE(t.final());
    EXPECT_TRUE(t.record().getFlag("isLevel9Done"));
    EXPECT_EQ(t.record().recentlyPlayedLevel, "Step5");

    t.script(scriptSection("level up", ""));
    EXPECT_EQ(t.persisted("isLevel9Played"), rt::StoreValue{true});
    EXPECT_EQ(t.persisted("recentlyPlayedLevel"), rt::StoreValue{std::string("Step5")});
    EXPECT_EQ(t.shell().lastScreen, "selection");
    EXPECT_EQ(t.record().TotalCoins, 830); // and the level-up reward
    EXPECT_EQ(t.persisted("totalCoins"), rt::StoreValue{std::int32_t{830}});
    EXPECT_TRUE(t.run->misses().empty()) << t.run->misses().front();
}

TEST(Level9Final, APropUnlockedByVideoIsChosenPaysAtOnceAndLastsForTheRunOnly) {
    namespace fs = std::filesystem;
    const std::string data = (fs::path(::testing::TempDir()) / ("pemmy-l9-unlock-" + std::to_string(::getpid()))).string();
    fs::remove_all(data);
    {
        Level9Run t(data);
        t.script(scriptSection("", "pemmy's prop"));
        auto* scene = t.final();
        ASSERT_TRUE(scene);
        ASSERT_TRUE(scene->props().shown());
        EXPECT_EQ(item(*scene, "propfan")->currentLabel(), "video");
        EXPECT_EQ(scene->child<rt::MovieClip>("propsSelection")->child<rt::MovieClip>("btnDone")->currentLabel(),
                  "blank");

        t.script("tap propfan");
        ASSERT_TRUE(rt::showingAdvert());
        EXPECT_TRUE(t.record().isObjVideoAd);
        EXPECT_EQ(Step5::goingToUnlock, "propfan");
        // Whatever is pressed last before the video pays, the prop asked for is the one unlocked.
        scene->str = "propdrum";
        t.script("advert finish\nframes 1");
        EXPECT_TRUE(t.record().isFree_propfan);
        EXPECT_FALSE(t.record().isFree_propdrum);
        EXPECT_FALSE(t.record().isFree_propribbin);
        EXPECT_FALSE(t.record().isObjVideoAd);
        // The fan is unlocked, chosen and glowing, with Done ready.
        EXPECT_EQ(item(*scene, "propfan")->currentLabel(), "unlocked");
        EXPECT_EQ(scene->props().selected(), "propfan");
        EXPECT_TRUE(item(*scene, "propfan")->glow());
        EXPECT_FALSE(item(*scene, "propribbin")->glow());
        EXPECT_EQ(scene->props().popup()->child<rt::MovieClip>("btnDone")->currentFrame(), 1);
        // The unlock reward is in the balance and saved at once.
        EXPECT_EQ(t.record().TotalCoins, 825);
        EXPECT_EQ(t.persisted("totalCoins"), rt::StoreValue{std::int32_t{825}});
        EXPECT_EQ(Step5::addedCoin, "10");

        // A prop on "locked" can be chosen all the same; the fan is chosen again.
        item(*scene, "propdrum")->gotoAndStop("locked");
        t.script("tap propdrum");
        EXPECT_EQ(scene->props().selected(), "propdrum");
        EXPECT_TRUE(item(*scene, "propdrum")->glow());
        EXPECT_FALSE(item(*scene, "propfan")->glow());
        t.script("tap propfan");
        t.script("tap btnDone");
        EXPECT_EQ(scene->currentPemmy(), "pemmynormalpropfan");
        EXPECT_EQ(labelOf(*scene, "propbox"), "blank");
        EXPECT_FALSE(scene->child<rt::MovieClip>("propbox1")->child<rt::MovieClip>("propfan")->visible);
        // Pemmy waits with the fan: no watch step, tense on the 61st frame, sobbing 60 later.
        t.script("wait-for hint.hint h_pemmyaskdance 60\nwait-for hint end 30");
        t.frames(60);
        EXPECT_EQ(scene->currentPemmy(), "pemmynormalpropfan");
        t.frames(1);
        EXPECT_EQ(scene->currentPemmy(), "pemmytensepropfan");
        t.frames(60);
        EXPECT_EQ(scene->currentPemmy(), "pemmysobbingpropfan");
        EXPECT_TRUE(t.run->misses().empty()) << t.run->misses().front();
        EXPECT_EQ(t.persisted("isFree_propfan"), rt::StoreValue{});
    }
    // A new run on the same saved data starts with the popup's own looks again.
    {
        Level9Run again(data);
        EXPECT_FALSE(again.record().isFree_propfan);
        EXPECT_EQ(again.record().TotalCoins, 825);
    }
    fs::remove_all(data);
}

TEST(Level9Final, OnlyThePropAskedForIsEverFreed) {
    // The video pays for the prop whose unlock is under way; no other name frees anything.
    struct Case {
        const char* goingToUnlock;
        const char* lastPress;
        bool fan, drum, ribbon;
    };
    const Case cases[] = {{"propdrum", "propfan", false, true, false},
                          {"", "propfan", false, false, false},
                          {"btnSetting", "propribbin", false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goingToUnlock);
        Level9Run t;
        t.script(scriptSection("", "pemmy's prop"));
        auto* scene = t.final();
        ASSERT_TRUE(scene);
        Step5::goingToUnlock = c.goingToUnlock;
        scene->str = c.lastPress;
        t.record().isObjVideoAd = true;
        scene->addCoins();
        EXPECT_EQ(t.record().isFree_propfan, c.fan);
        EXPECT_EQ(t.record().isFree_propdrum, c.drum);
        EXPECT_EQ(t.record().isFree_propribbin, c.ribbon);
    }
}

TEST(Level9Final, TheTeacherTurnsTenseOnceAndTheJudgeNamesTheWinnerThroughHerLabels) {
    Level9Run t;
    t.toFinal();
    t.script("wait-for ohint.hint h_mamwelcome 900\nwait-for ohint end 30");
    auto* scene = t.final();
    ASSERT_TRUE(scene);
    t.frames(60);
    EXPECT_EQ(scene->currentMamClip(), "mamnormal");
    t.frames(1);
    EXPECT_EQ(scene->currentMamClip(), "mamtense");
    t.frames(180);
    EXPECT_EQ(scene->currentMamClip(), "mamtense"); // one step only

    t.script(scriptSection("final", "trophy"));
    t.script(scriptSection("trophy", "level up").substr(0, scriptSection("trophy", "level up").find("tap judge\n")));
    // The judge waits for her tap; her own label turns tense once.
    ASSERT_EQ(scene->demands().label(Bubble::Other), "h_clickjudge");
    EXPECT_EQ(labelOf(*scene, "judge"), "normal");
    t.frames(61);
    EXPECT_EQ(labelOf(*scene, "judge"), "tense");

    // The tap: "movepaper" until its piece's frame 8, "itspemmy" until its piece's frame 65, then the
    // result and the laugh.
    t.script("tap judge");
    auto framesOn = [&](const char* label) {
        int n = 0;
        for (; n < 200 && labelOf(*scene, "judge") == label; ++n) t.frames(1);
        return n;
    };
    int paper = framesOn("movepaper");
    int name = framesOn("itspemmy");
    // The runtime moves a piece made by a label on within the frame that makes it, so each label is
    // on show a little less than its piece's length (8 and 65 frames).
    EXPECT_EQ(paper, 8 - 2);
    EXPECT_EQ(name, 65 - 1);
    EXPECT_EQ(labelOf(*scene, "judge"), "laugh");
    EXPECT_EQ(scene->character("mom").label, "mompemmylaughnew");
    // The trophy demand comes on Mom's third laugh; the confetti shower, counted with her, leaves
    // on its second pass.
    t.script("wait-for ohint.hint h_trophy 300");
    EXPECT_EQ(scene->character("mom").label, "momnormalpemmy");
    for (int i = 0; i < 60 && scene->results().confettiAnim()->parent(); ++i) t.frames(1);
    EXPECT_FALSE(scene->results().confettiAnim()->parent());
    EXPECT_TRUE(t.run->misses().empty()) << t.run->misses().front();
}

TEST(Level9Final, APauseOfTheStoryEndsWithItsScene) {
    Level9Run t;
    t.toFinal();
    t.script(scriptSection("final", "pemmy's prop").substr(0, scriptSection("final", "pemmy's prop").find("# 5:")));
    // Pemmy is on the stage and the audience claps: the 15-frame pause runs. Home leaves the level.
    std::shared_ptr<rt::DisplayObject> held = t.final()->shared_from_this();
    auto* scene = t.final();
    ASSERT_EQ(scene->currentMamClip(), "mamnormal");
    t.script("tap btnSetting\nframes 2\ntap BtnHome\nframes 20");
    EXPECT_FALSE(t.final());
    // Even while something still holds the scene, its pause never moves the story on.
    EXPECT_EQ(scene->currentMamClip(), "mamnormal");
}

TEST(Level9Final, ThePiecesThatLeadNowhereAreNotPlaced) {
    Level9Run t;
    t.toFinal();
    auto* scene = t.final();
    ASSERT_TRUE(scene);
    for (const char* holder : {"granny1", "judge"}) {
        auto clip = scene->child<rt::MovieClip>(holder);
        ASSERT_TRUE(clip);
        for (int f = 1; f <= clip->totalFrames(); ++f) {
            clip->gotoAndStop(f);
            for (const auto& c : clip->children()) {
                EXPECT_NE(c->className(), "Mc_GmD1pmy5_791") << holder << " frame " << f;
                EXPECT_NE(c->className(), "mamtrophynormalD1_750") << holder << " frame " << f;
            }
        }
        clip->gotoAndStop("blank");
    }
}

TEST(Level9Final, SoundKeysAreExactAndSomeAreSilent) {
    Level9Run t;
    t.toFinal();
    auto* scene = t.final();
    ASSERT_TRUE(scene);
    struct Key {
        const char* key;
        const char* sound; // "" plays nothing
    };
    const Key keys[] = {{"FUSIONBG", "FusionBg_Step5"},      {"fusionbg", ""},
                        {"teacher_listen", ""},                {"cry", ""},
                        {"momlaugh", "MomLaughSound_Step5"}, {"appear", "AppearSound_Step5"},
                        {"pemmythanks", "ThanksSound_Step5"}, {"nosuchkey", ""}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        rt::stopAllSounds(); // so that no voice line said before holds this one back
        t.takeSounds();
        // A key outside the table is a miss (strict tests fail on it) and plays nothing.
        if (std::string(k.key) == "fusionbg" || std::string(k.key) == "nosuchkey") {
            EXPECT_THROW(scene->playEffects(k.key), rt::AssetMiss);
            t.run->setStrict(false);
        }
        scene->playEffects(k.key);
        t.run->setStrict(true);
        int plays = 0;
        for (const auto& e : t.takeSounds())
            if (e.event == "play") {
                ++plays;
                EXPECT_EQ(e.sound, k.sound);
            }
        EXPECT_EQ(plays, std::string(k.sound).empty() ? 0 : 1);
    }
}
