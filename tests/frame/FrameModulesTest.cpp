/*
 * Loads the story modules one at a time into a strict runtime and checks that their classes fit
 * their symbols and that their sound tables and key lists agree with themselves and with the
 * assets. The loops follow the catalogue, and what is expected of a module is looked up by its
 * name, so a new level needs entries in those tables. Level 5's change from the kitchen to its
 * cooking panels is played in a full FrameRun instead.
 */
#include "frame/FrameRun.hpp"
#include "support/GameAssets.hpp"
#include "support/LevelTables.hpp"
#include "support/LibraryCheck.hpp"
#include "support/ModuleSounds.hpp"

#include "levels/frame/StoryModules.hpp"
#include "shell/LevelCatalogue.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using frame_test::FrameRun;

namespace {

// A strict run holding one story module as the shell would load it.
struct ModuleRun {
    // The load reports through its callback, and one tick lets it finish. The callback holds this,
    // so a ModuleRun has to stay where it was built. The silent backend is set before loading.
    explicit ModuleRun(const std::string& module) {
        rt::RuntimeOptions o;
        o.strict = true;
        o.assetsDir = testing_support::gameAssetsDir();
        run = std::make_unique<rt::Runtime>(o);
        run->setSoundBackend(std::make_unique<rt::SilentSoundBackend>());
        run->modules().load(module, owner, [this](const std::string& e) { error = e; });
        run->tickFrame();
    }
    // Declared before run and so destroyed after it: the lifetime given to the load is still there
    // while the runtime is taken down.
    rt::Lifetime owner;
    std::unique_ptr<rt::Runtime> run;
    // Starts as a failure: a callback that never comes fails the test for an empty error just as a
    // reported one does.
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
        // Compared with an empty list rather than by its size, so that a failure prints the
        // classes at fault.
        EXPECT_EQ(testing_support::scriptsOutsideTheirSymbols(*m.run), std::vector<std::string>{}) << module;
    }
}

TEST(StoryModules, SoundTablesHaveTheirSizesEmptiesAndAssets) {
    // The entries in empty are effect identifiers whose place in the table holds no sound. Step2,
    // for example, has 43 effects, numbered 0 to 42, and only SOUND_CRY among them is null.
    struct Sizes {
        std::size_t effects, musics;
        std::vector<int> empty;
    };
    const std::map<std::string, Sizes> sizes{
        {"Step1", {64, 8, {}}},
        {"Step2", {43, 1, {SoundController_Step2::SOUND_CRY}}},
        {"Step3", {59, 1, {SoundController_Step3::SOUND_NO, SoundController_Step3::SOUND_MOUSEBUTTON}}},
        {"Step4", {48, 2, {}}},
        {"Step5", {66, 2, {}}},
    };
    for (const auto& level : catalogue::levels()) {
        if (!level.story()) continue;
        const std::string& module = level.module;
        const auto* c = testing_support::entryFor(sizes, module, level, "its sound table's sizes");
        const auto* code = testing_support::entryFor(testing_support::moduleSounds(), module, level,
                                                     "its sound table (support/ModuleSounds.hpp)");
        // A level without an entry is passed over here, and entryFor is given the level and a
        // description of what was looked for.
        if (!c || !code) continue;
        // Has to exist before make() and as long as the controller is used, since the sounds come
        // from the library this run has loaded.
        ModuleRun m(module);
        auto s = code->make(); // strict: an asset the library lacks fails here
        EXPECT_EQ(s->sounds.size(), c->effects) << module;
        EXPECT_EQ(s->musics.size(), c->musics) << module;
        for (std::size_t i = 0; i < s->sounds.size(); ++i) {
            bool expectEmpty = std::find(c->empty.begin(), c->empty.end(), static_cast<int>(i)) != c->empty.end();
            EXPECT_EQ(s->sounds[i] == nullptr, expectEmpty) << module << " effect " << i;
        }
        // The volume of a new controller, before any setter has been called.
        EXPECT_DOUBLE_EQ(s->_soundTransform.volume, 0.6);
    }
    // Some identifiers are two names for one row, so a change to either sound changes both.
    EXPECT_EQ(SoundController_Step1::SOUND_GASON, SoundController_Step1::SOUND_MOUSEBUTTON);
    EXPECT_EQ(SoundController_Step5::SOUND_MOUSEBUTTON, SoundController_Step5::SOUND_COINSADDED);
    EXPECT_EQ(SoundController_Step4::SOUND_WATCH, 1);
    EXPECT_EQ(SoundController_Step4::SOUND_AMBINENCE, 0);
    ModuleRun m("Step1");
    SoundController_Step1 s;
    // The laugh has two rows because one loops and the other plays once. Made into one, either the
    // level-up laugh would go on or the level's own would stop.
    EXPECT_NE(s.soundEntry(SoundController_Step1::SOUND_LEVELUP_LAUGH), s.soundEntry(SoundController_Step1::SOUND_LAUGH));
    EXPECT_TRUE(s.soundEntry(SoundController_Step1::SOUND_LAUGH)->isLooping);
    EXPECT_FALSE(s.soundEntry(SoundController_Step1::SOUND_LEVELUP_LAUGH)->isLooping);
    EXPECT_DOUBLE_EQ(s.soundEntry(SoundController_Step1::SOUND_SPARKLE1)->customVolumeMax, 10);
    EXPECT_DOUBLE_EQ(s.soundEntry(SoundController_Step1::SOUND_SPARKLE)->customVolumeMax, 2);
    EXPECT_EQ(s.soundEntry(SoundController_Step1::SOUND_APPEAR)->assetName(), "AppearSound");
}

TEST(StoryModules, EachKeyOfASoundListNamesOneRowOfIt) {
    for (const LevelRow* level : testing_support::catalogueModules()) {
        const auto* code = testing_support::entryFor(testing_support::moduleSounds(), level->module, *level,
                                                     "its sound lists (support/ModuleSounds.hpp)");
        if (!code) continue;
        for (const auto& list : code->keyed) {
            const std::string what = level->module + " " + list.name;
            // A key written on two rows would play only the first.
            auto keyed = std::count_if(list.rows.begin(), list.rows.end(), [](const SoundRow& r) { return *r.key != 0; });
            // Rows with an empty key are not counted. If two rows had the key "drop", the count
            // would be 2 and the map would hold 1.
            EXPECT_EQ(static_cast<std::size_t>(keyed), list.keys.size()) << what;
            for (const auto& [key, id] : list.keys) {
                // Asserted before the row is read: a negative identifier cast to size_t would
                // index far outside the list.
                ASSERT_GE(id, 0) << what << " " << key;
                ASSERT_LT(id, static_cast<int>(list.rows.size())) << what << " " << key;
                EXPECT_EQ(list.rows[static_cast<std::size_t>(id)].key, key) << what;
            }
        }
    }
    // A key may name an identifier without a sound (it still becomes the current sound), and a loop
    // the level plays as an effect.
    EXPECT_EQ(SoundController_Step2::soundKeys().at("cry"), SoundController_Step2::SOUND_CRY);
    // An identifier with a music's name in the list of effects: this key is played by playSound,
    // as the dance track test below does.
    EXPECT_EQ(SoundController_Step4::soundKeys().at("JASBG"), SoundController_Step4::MUSIC_JASBG);
    EXPECT_EQ(SoundController_Step1::musicKeys().at("song3"), SoundController_Step1::MUSIC_SONG3);
    // The key is "coinsadded" but the name is the mouse button's; in this table both names are the
    // same number.
    EXPECT_EQ(SoundController_Step5::soundKeys().at("coinsadded"), SoundController_Step5::SOUND_MOUSEBUTTON);
}

// The track is started with playSound next to a real music. Muting and stopping the musics must
// leave its channel held, and only stopping the effects lets it go.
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
    // The runtime makes the panel from its class name and the test never holds it, so the calls
    // are counted in statics. It borrows the fixture's coin symbol for its looks.
    explicit FixturePanel(StoryStatics& s) : StoryScreen("FixtureCoins", s) {}
    void init() override { ++inits; }
    void remove() override { ++removes; }
    static inline int inits = 0, removes = 0;
};

} // namespace

TEST(StoryModules, LevelFiveHandsOverToTheCookingAndPausesOverItsPanels) {
    FrameRun t;
    // Defined before the kitchen ends, because gameOver makes the panel by this name.
    t.run->classes().define("Selection_Step1", [] {
        return std::static_pointer_cast<rt::DisplayObject>(rt::make<FixturePanel>(Step1::statics));
    });
    // The counters are shared by the whole process, so they start again here.
    FixturePanel::inits = FixturePanel::removes = 0;
    t.enterLevel("Step1");
    t.tap("btnStart");
    t.frames(2);
    auto kitchen = std::dynamic_pointer_cast<StoryScene>(t.main()->scene(0));
    ASSERT_NE(kitchen, nullptr);
    EXPECT_TRUE(Step1::isSweating);
    // Ends the kitchen as play would: the level moves to part 2, the scene is gone, one panel has
    // been set up, the second music plays and the sweating stops.
    kitchen->gameOver(0);
    EXPECT_EQ(Step1::currentLevel, 2);
    EXPECT_EQ(t.main()->scene(0), nullptr);
    EXPECT_EQ(FixturePanel::inits, 1);
    EXPECT_EQ(t.main()->sound()->currentMusicIndex, SoundController_Step1::MUSIC_INGAME2);
    EXPECT_FALSE(Step1::isSweating);

    // Pause and resume are done twice. The second pause works only if the first resume really put
    // the state back to "game".
    t.back();
    EXPECT_EQ(t.main()->GameStateG, "pause");
    t.back();
    EXPECT_EQ(t.main()->GameStateG, "game") << "a resume over a panel is a scene's";
    t.back();
    EXPECT_EQ(t.main()->GameStateG, "pause") << "so the back key pauses again";
    t.back();

    // The cast is not checked at run time; it holds because the run entered Step1.
    auto* step1 = static_cast<Step1*>(t.main());
    // Fills in what an earlier round of cooking leaves behind, so that the checks below show
    // startLevel1A clearing it. The cleared food is the text "null", not an empty string.
    Step1::selFoodgrandpa = "burger";
    Step1::cookingMiniGameDone = true;
    step1->isgrandpa = true;
    Step1::isReplayCalled = true;
    step1->startLevel1A();
    // The panel is taken down exactly once, and the kitchen's own marks and music are back.
    EXPECT_EQ(FixturePanel::removes, 1);
    EXPECT_EQ(Step1::selFoodgrandpa, "null");
    EXPECT_FALSE(Step1::cookingMiniGameDone);
    EXPECT_FALSE(step1->isgrandpa);
    EXPECT_TRUE(Step1::isSweating);
    EXPECT_EQ(Step1::PemmyHair, "normal_left");
    EXPECT_EQ(t.main()->sound()->currentMusicIndex, SoundController_Step1::MUSIC_INGAME1);
}
