// The two modules' placeholder libraries against their code: every symbol can be made, and no
// frame script sits on a frame its symbol does not have.
#include "support/GameAssets.hpp"
#include "support/LibraryCheck.hpp"
#include "support/TestRun.hpp"

#include <functional>

#include "screens/selection/Selection.hpp"
#include "screens/selection/SoundController_Selection.hpp"
#include "screens/welcome/SoundController_Welcome.hpp"
#include "screens/welcome/Welcome.hpp"

using testing_support::TestRun;

TEST(ScreenLibraries, EverySymbolIsMadeAndNoScriptLiesOutsideItsSymbol) {
    ASSERT_TRUE(Welcome::declared() && Selection::declared());
    for (const char* module : {"Welcome", "Selection"}) {
        SCOPED_TRACE(module);
        TestRun t;
        auto lib = testing_support::moduleLibrary(module);
        t.run.libraries().add(lib);
        testing_support::addKit(t.run);
        const auto* registrar = rt::ModuleCatalog::find(module);
        ASSERT_TRUE(registrar);
        (*registrar)(t.run.classes());
        EXPECT_EQ(testing_support::scriptsOutsideTheirSymbols(t.run), std::vector<std::string>{});
        for (const auto& [name, symbol] : lib->symbols) EXPECT_NO_THROW(t.run.classes().create(name)) << name;
    }
}

TEST(ScreenLibraries, TheSoundTablesOfBothModules) {
    struct Entry {
        int id;
        const char* asset;
        double gain;
        bool loops;
    };
    struct Table {
        const char* module;
        std::function<std::shared_ptr<SoundController>()> make;
        std::vector<Entry> sounds, musics;
    };
    using W = SoundController_Welcome;
    using S = SoundController_Selection;
    const Table tables[] = {
        {"Welcome",
         [] { return std::make_shared<W>(); },
         {{W::SOUND_CLICK, "ClickSound_Welcome", 1, false}, {W::SOUND_GIFT_BOX_OPEN, "GiftBoxOpen_Welcome", 5, false}},
         {{W::MUSIC_WELCOME, "WelcomeSound_Welcome", 0.5, true}}},
        {"Selection",
         [] { return std::make_shared<S>(); },
         {{S::SOUND_CLICK, "ClickSound_Selection", 1, false},
          {S::SOUND_COINTRAVEL, "CoinsAdded_Selection", 1, false},
          {S::SOUND_COINSADDED, "DiamondsAdded_Selection", 1, false},
          {S::SOUND_POPUP, "PopupSound_Selection", 1, false},
          {S::SOUND_WHEEL, "WheelRotate_Selection", 1, true},
          {S::SOUND_SPARKLE, "SparkleSound_Selection", 5, false},
          {S::SOUND_GIFT_BOX_OPEN, "GiftBoxOpenSound_Selection", 5, false}},
         {{S::MUSIC_INGAME1, "IngameSound1_Selection", 0.4, true}}},
    };
    for (const auto& table : tables) {
        SCOPED_TRACE(table.module);
        TestRun t;
        t.run.libraries().add(testing_support::moduleLibrary(table.module));
        auto controller = table.make();
        ASSERT_EQ(controller->sounds.size(), table.sounds.size());
        ASSERT_EQ(controller->musics.size(), table.musics.size());
        EXPECT_DOUBLE_EQ(controller->_soundTransform.volume, 0.6);
        EXPECT_DOUBLE_EQ(controller->_musicTransform.volume, 0.6);
        auto check = [](const std::shared_ptr<CustomSound>& sound, const Entry& e) {
            ASSERT_TRUE(sound) << e.asset;
            EXPECT_EQ(sound->assetName(), e.asset);
            EXPECT_DOUBLE_EQ(sound->customVolumeMax, e.gain) << e.asset;
            EXPECT_EQ(sound->isLooping, e.loops) << e.asset;
        };
        for (const auto& e : table.sounds) check(controller->soundEntry(e.id), e);
        for (const auto& e : table.musics) check(controller->musicEntry(e.id), e);
    }
}
