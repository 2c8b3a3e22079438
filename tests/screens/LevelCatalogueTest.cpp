// The level map as the level catalogue makes it: every row's tile sells and opens its level, and a
// level added as one row (with its tile in the map's library) is sold, saved and pointed at like the rest.
#include "screens/ScreensRun.hpp"

#include "shell/LevelCatalogue.hpp"

#include <fstream>
#include <functional>

using screens_test::ScreensRun;

namespace {

namespace fs = std::filesystem;

bool framesUntil(ScreensRun& t, const std::function<bool()>& reached, int max) {
    for (int i = 0; i < max; ++i) {
        if (reached()) return true;
        t.frames(1);
    }
    return reached();
}

// The map with the bonus taken and the gift box open.
void openMap(ScreensRun& t, int coins) {
    t.toTitle();
    t.record().isGotBonus = t.record().isBoxOpen = true;
    t.record().TotalCoins = coins;
    t.tap("BtnPlay");
    t.frames(1);
    ASSERT_TRUE(t.front<Selection>() && t.front<Selection>()->step);
    ASSERT_FALSE(t.front<Selection>()->step->busy);
}

template <class T> T stored(ScreensRun& t, const std::string& key) {
    auto v = t.persisted(key);
    return std::holds_alternative<T>(v) ? std::get<T>(v) : T{};
}

// A copy of the game's libraries whose map has one more tile, "Step9", and a hand for a tenth level.
struct MapWithTenthTile {
    MapWithTenthTile() {
        static int serial = 0;
        dir = fs::path(::testing::TempDir()) /
              ("pemmy-tenth-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::remove_all(dir);
        fs::copy(PEMMY_TEST_DIR "/../assets", dir, fs::copy_options::recursive);
        fs::path lib = dir / "Selection" / "Selection.lib";
        std::ifstream in(lib);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        replace(text, "  child Step5 Step5Button_Selection at=440,310\n",
                "  child Step5 Step5Button_Selection at=440,310\n  child Step9 Step9Button_Selection at=440,400\n");
        replace(text, "10:click_level9 stop", "10:click_level9,11:click_level10 stop");
        text += "symbol Step9Button_Selection labels=1:locked,2:unlocked size=180x90 shape=round caption=\"\"\n"
                "  child priceTag PriceTag_Selection at=64,48 frames=locked\n";
        std::ofstream(lib) << text;
    }
    ~MapWithTenthTile() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static void replace(std::string& text, const std::string& what, const std::string& with) {
        auto at = text.find(what);
        ASSERT_NE(at, std::string::npos) << what;
        text.replace(at, what.size(), with);
    }
    fs::path dir;
};

// A tenth level in the catalogue for the test's length.
struct TenthLevel {
    TenthLevel() {
        catalogue::add({.level = 10, .screen = "Step9", .module = "Step9", .paidSlot = 9, .price = 70});
    }
    ~TenthLevel() { catalogue::remove(10); }
};

} // namespace

TEST(LevelCatalogue, EveryLevelIsSoldAtItsTileForItsPriceAndOpensItsScreen) {
    for (const auto& level : catalogue::levels()) {
        SCOPED_TRACE(level.screen);
        ScreensRun t;
        openMap(t, level.price);
        t.tap(level.screen);
        if (!level.free()) {
            EXPECT_EQ(t.record().TotalCoins, 0);
            EXPECT_TRUE(t.record().getFlag(level.paidField()));
            EXPECT_TRUE(stored<bool>(t, level.paidKey()));
            ASSERT_TRUE(framesUntil(t, [&] { return t.shell().lastScreen == level.screen; }, 30));
        }
        EXPECT_EQ(t.shell().lastScreen, level.screen);
        EXPECT_EQ(t.shell().requestedModule, level.module);
        if (!level.story()) {
            EXPECT_EQ(t.record().currentLevel, level.classicLevel);
        }
    }
}

TEST(LevelCatalogue, ATenthLevelIsOneRowAndItsTileSellsSavesAndReopensIt) {
    MapWithTenthTile assets;
    TenthLevel row;
    screens_test::DataFolder folder;
    {
        ScreensRun t(folder.path.string(), 24, assets.dir.string());
        t.toTitle();
        t.record().isGotBonus = t.record().isBoxOpen = true;
        t.record().recentlyPlayedLevel = "Step5"; // level 9 was played last
        t.record().TotalCoins = 70;
        t.tap("BtnPlay");
        t.frames(1);
        EXPECT_EQ(t.label("Step9"), "locked");
        EXPECT_EQ(t.text("Step9.priceTag.priceText"), "70");
        EXPECT_EQ(t.label("hand1"), "click_level10");

        t.tap("Step9");
        EXPECT_EQ(t.record().TotalCoins, 0);
        EXPECT_TRUE(t.record().getFlag("isStep9Paid"));
        EXPECT_TRUE(stored<bool>(t, "isL9Paid"));
        EXPECT_FALSE(stored<bool>(t, "isLevel10Played"));
        EXPECT_TRUE(std::holds_alternative<bool>(t.persisted("isLevel10Played")));
        ASSERT_TRUE(framesUntil(t, [&] { return t.shell().lastScreen == "Step9"; }, 30));
    }
    // The next start reads it back and the tile opens at once.
    ScreensRun again(folder.path.string(), 24, assets.dir.string());
    EXPECT_TRUE(again.record().getFlag("isStep9Paid"));
    again.toTitle();
    again.tap("BtnPlay");
    again.frames(1);
    EXPECT_EQ(again.label("Step9"), "unlocked");
}

TEST(LevelCatalogue, ALevelsFlagsAreFoundByTheirWholeNamesOnly) {
    GameData_SWCClass record;
    for (const auto& level : catalogue::levels()) {
        SCOPED_TRACE(level.screen);
        std::string n = std::to_string(level.level);
        EXPECT_TRUE(record.setFlag(level.doneField(), true));
        EXPECT_TRUE(record.getFlag(level.doneField()));
        for (const std::string& near : {"isLevel" + n + "Don", "isLevel0" + n + "Done", "isLevel" + n + "Done ",
                                        "IsLevel" + n + "Done", "isLevel" + n + n + "Done", std::string("isLevelDone")})
            EXPECT_FALSE(level.isDoneField(near)) << near;
        if (level.free()) continue;
        EXPECT_TRUE(record.setFlag(level.paidField(), true));
        EXPECT_TRUE(level.isPaidField(level.paidField()));
        EXPECT_FALSE(level.isPaidField("isStep" + std::to_string(level.paidSlot + 10) + "Paid"));
    }
    EXPECT_FALSE(record.setFlag("isFree_", true));
    EXPECT_FALSE(record.setFlag("isFree_eggs", true));
    EXPECT_TRUE(record.setFlag("isFree_egg", true));
    EXPECT_TRUE(record.getFlag("isFree_egg"));
}
