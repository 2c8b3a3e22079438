#include "frame/FrameRun.hpp"
#include "support/GameAssets.hpp"
#include "support/LibraryCheck.hpp"

#include "classic/SoundController_StudiolaN.hpp"
#include "levels/level5/SoundController_Step1.hpp"
#include "levels/level6/SoundController_Step2.hpp"
#include "levels/level7/SoundController_Step3.hpp"
#include "levels/level8/SoundController_Step4.hpp"
#include "levels/level9/SoundController_Step5.hpp"
#include "levels/frame/StoryModules.hpp"
#include "shell/LevelCatalogue.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

using frame_test::FrameRun;

namespace {

// A strict run holding one story module as the shell would load it.
struct ModuleRun {
    explicit ModuleRun(const std::string& module) {
        rt::RuntimeOptions o;
        o.strict = true;
        o.assetsDir = testing_support::gameAssetsDir();
        run = std::make_unique<rt::Runtime>(o);
        run->setSoundBackend(std::make_unique<rt::SilentSoundBackend>());
        run->modules().load(module, owner, [this](const std::string& e) { error = e; });
        run->tickFrame();
    }
    rt::Lifetime owner;
    std::unique_ptr<rt::Runtime> run;
    std::string error = "not loaded";
};

} // namespace

TEST(StoryModules, EachModuleLoadsAndItsClassesFitTheirSymbols) {
    ASSERT_TRUE(storyModulesDeclared());
    for (const auto& level : catalogue::levels()) {
        if (!level.story()) continue;
        const std::string& module = level.module;
        ModuleRun m(module);
        ASSERT_EQ(m.error, "") << module;
        EXPECT_TRUE(m.run->classes().hasCode(module)) << module;
        EXPECT_EQ(testing_support::scriptsOutsideTheirSymbols(*m.run), std::vector<std::string>{}) << module;
    }
}

TEST(StoryModules, SoundTablesHaveTheirSizesEmptiesAndAssets) {
    struct Case {
        const char* module;
        std::function<std::shared_ptr<SoundController>()> make;
        std::size_t effects, musics;
        std::vector<int> empty;
    };
    std::vector<Case> cases{
        {"Step1", [] { return std::make_shared<SoundController_Step1>(); }, 64, 8, {}},
        {"Step2", [] { return std::make_shared<SoundController_Step2>(); }, 43, 1, {SoundController_Step2::SOUND_CRY}},
        {"Step3", [] { return std::make_shared<SoundController_Step3>(); }, 59, 1,
         {SoundController_Step3::SOUND_NO, SoundController_Step3::SOUND_MOUSEBUTTON}},
        {"Step4", [] { return std::make_shared<SoundController_Step4>(); }, 48, 2, {}},
        {"Step5", [] { return std::make_shared<SoundController_Step5>(); }, 66, 2, {}},
    };
    for (const auto& c : cases) {
        ModuleRun m(c.module);
        auto s = c.make(); // strict: an asset the library lacks fails here
        EXPECT_EQ(s->sounds.size(), c.effects) << c.module;
        EXPECT_EQ(s->musics.size(), c.musics) << c.module;
        for (std::size_t i = 0; i < s->sounds.size(); ++i) {
            bool expectEmpty = std::find(c.empty.begin(), c.empty.end(), static_cast<int>(i)) != c.empty.end();
            EXPECT_EQ(s->sounds[i] == nullptr, expectEmpty) << c.module << " effect " << i;
        }
        EXPECT_DOUBLE_EQ(s->_soundTransform.volume, 0.6);
    }
    EXPECT_EQ(SoundController_Step1::SOUND_GASON, SoundController_Step1::SOUND_MOUSEBUTTON);
    EXPECT_EQ(SoundController_Step5::SOUND_MOUSEBUTTON, SoundController_Step5::SOUND_COINSADDED);
    EXPECT_EQ(SoundController_Step4::SOUND_WATCH, 1);
    EXPECT_EQ(SoundController_Step4::SOUND_AMBINENCE, 0);
    ModuleRun m("Step1");
    SoundController_Step1 s;
    EXPECT_NE(s.soundEntry(SoundController_Step1::SOUND_LEVELUP_LAUGH), s.soundEntry(SoundController_Step1::SOUND_LAUGH));
    EXPECT_TRUE(s.soundEntry(SoundController_Step1::SOUND_LAUGH)->isLooping);
    EXPECT_FALSE(s.soundEntry(SoundController_Step1::SOUND_LEVELUP_LAUGH)->isLooping);
    EXPECT_DOUBLE_EQ(s.soundEntry(SoundController_Step1::SOUND_SPARKLE1)->customVolumeMax, 10);
    EXPECT_DOUBLE_EQ(s.soundEntry(SoundController_Step1::SOUND_SPARKLE)->customVolumeMax, 2);
    EXPECT_EQ(s.soundEntry(SoundController_Step1::SOUND_APPEAR)->assetName(), "AppearSound");
}

TEST(StoryModules, EachKeyOfASoundListNamesOneRowOfIt) {
    struct Case {
        const char* module;
        std::vector<SoundRow> rows;
        std::map<std::string, int> keys;
    };
    std::vector<Case> cases{
        {"Step1 effects", {STEP1_SOUNDS(PEMMY_SOUND_ROW)}, SoundController_Step1::soundKeys()},
        {"Step1 musics", {STEP1_MUSICS(PEMMY_SOUND_ROW)}, SoundController_Step1::musicKeys()},
        {"Step2", {STEP2_SOUNDS(PEMMY_SOUND_ROW)}, SoundController_Step2::soundKeys()},
        {"Step3", {STEP3_SOUNDS(PEMMY_SOUND_ROW)}, SoundController_Step3::soundKeys()},
        {"Step4", {STEP4_SOUNDS(PEMMY_SOUND_ROW)}, SoundController_Step4::soundKeys()},
        {"Step5", {STEP5_SOUNDS(PEMMY_SOUND_ROW)}, SoundController_Step5::soundKeys()},
        {"StudiolaN", {STUDIOLAN_SOUNDS(PEMMY_SOUND_ROW)}, SoundController_StudiolaN::soundKeys()},
    };
    for (const auto& c : cases) {
        // A key written on two rows would play only the first.
        auto keyed = std::count_if(c.rows.begin(), c.rows.end(), [](const SoundRow& r) { return *r.key != 0; });
        EXPECT_EQ(static_cast<std::size_t>(keyed), c.keys.size()) << c.module;
        for (const auto& [key, id] : c.keys) {
            ASSERT_GE(id, 0) << c.module << " " << key;
            ASSERT_LT(id, static_cast<int>(c.rows.size())) << c.module << " " << key;
            EXPECT_EQ(c.rows[static_cast<std::size_t>(id)].key, key) << c.module;
        }
    }
    // A key may name an identifier without a sound (it still becomes the current sound), and a loop
    // the level plays as an effect.
    EXPECT_EQ(SoundController_Step2::soundKeys().at("cry"), SoundController_Step2::SOUND_CRY);
    EXPECT_EQ(SoundController_Step4::soundKeys().at("JASBG"), SoundController_Step4::MUSIC_JASBG);
    EXPECT_EQ(SoundController_Step1::musicKeys().at("song3"), SoundController_Step1::MUSIC_SONG3);
    EXPECT_EQ(SoundController_Step5::soundKeys().at("coinsadded"), SoundController_Step5::SOUND_MOUSEBUTTON);
}

TEST(StoryModules, DanceTracksOfLevelEightAreEffects) {
    ModuleRun m("Step4");
    using S = SoundController_Step4;
    S s;
    s.setSoundVolume(80);
    s.setMusicVolume(90);
    s.playMusic(S::MUSIC_INGAME2);
    s.playSound(S::MUSIC_JASBG);
    s.setMusicVolume(0);
    s.stopAllMusics();
    EXPECT_TRUE(s.soundEntry(S::MUSIC_JASBG)->holdsChannel());
    s.stopAllSoundEffects();
    EXPECT_FALSE(s.soundEntry(S::MUSIC_JASBG)->holdsChannel());
}

namespace {

// A level-5 cooking panel standing in for the cooking subsystem's.
class FixturePanel : public StoryScreen {
public:
    explicit FixturePanel(StoryStatics& s) : StoryScreen("FixtureCoins", s) {}
    void init() override { ++inits; }
    void remove() override { ++removes; }
    static inline int inits = 0, removes = 0;
};

} // namespace

TEST(StoryModules, LevelFiveHandsOverToTheCookingAndPausesOverItsPanels) {
    FrameRun t;
    t.run->classes().define("Selection_Step1", [] {
        return std::static_pointer_cast<rt::DisplayObject>(rt::make<FixturePanel>(Step1::statics));
    });
    FixturePanel::inits = FixturePanel::removes = 0;
    t.enterLevel("Step1");
    t.tap("btnStart");
    t.frames(2);
    auto kitchen = std::dynamic_pointer_cast<StoryScene>(t.main()->scene(0));
    ASSERT_NE(kitchen, nullptr);
    EXPECT_TRUE(Step1::isSweating);
    kitchen->gameOver(0);
    EXPECT_EQ(Step1::currentLevel, 2);
    EXPECT_EQ(t.main()->scene(0), nullptr);
    EXPECT_EQ(FixturePanel::inits, 1);
    EXPECT_EQ(t.main()->sound()->currentMusicIndex, SoundController_Step1::MUSIC_INGAME2);
    EXPECT_FALSE(Step1::isSweating);

    t.back();
    EXPECT_EQ(t.main()->GameStateG, "pause");
    t.back();
    EXPECT_EQ(t.main()->GameStateG, "game") << "a resume over a panel is a scene's";
    t.back();
    EXPECT_EQ(t.main()->GameStateG, "pause") << "so the back key pauses again";
    t.back();

    auto* step1 = static_cast<Step1*>(t.main());
    Step1::selFoodgrandpa = "burger";
    Step1::cookingMiniGameDone = true;
    step1->isgrandpa = true;
    Step1::isReplayCalled = true;
    step1->startLevel1A();
    EXPECT_EQ(FixturePanel::removes, 1);
    EXPECT_EQ(Step1::selFoodgrandpa, "null");
    EXPECT_FALSE(Step1::cookingMiniGameDone);
    EXPECT_FALSE(step1->isgrandpa);
    EXPECT_TRUE(Step1::isSweating);
    EXPECT_EQ(Step1::PemmyHair, "normal_left");
    EXPECT_EQ(t.main()->sound()->currentMusicIndex, SoundController_Step1::MUSIC_INGAME1);
}
