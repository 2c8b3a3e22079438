// The level map as the level catalogue makes it: every row's tile sells and opens its level, and a
// level added as one row (with its tile in the map's library: the example level's) is sold, saved and
// pointed at like the rest.
#include "screens/ScreensRun.hpp"

#include "examplelevel/ExampleLevel.hpp"
#include "shell/LevelCatalogue.hpp"

#include <functional>

using screens_test::ScreensRun;

namespace {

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
    example_level::Scope example;
    const LevelRow level = example_level::row();
    const LevelRow& before = *catalogue::level(level.level - 1);
    screens_test::DataFolder folder;
    {
        ScreensRun t(folder.path.string());
        t.toTitle();
        t.record().isGotBonus = t.record().isBoxOpen = true;
        t.record().recentlyPlayedLevel = before.screen; // the level before it was played last
        t.record().TotalCoins = level.price;
        t.tap("BtnPlay");
        t.frames(1);
        EXPECT_EQ(t.label(level.screen), "locked");
        EXPECT_EQ(t.text(level.screen + ".priceTag.priceText"), std::to_string(level.price));
        EXPECT_EQ(t.label("hand1"), "click_level" + std::to_string(level.level));

        t.tap(level.screen);
        EXPECT_EQ(t.record().TotalCoins, 0);
        EXPECT_TRUE(t.record().getFlag(level.paidField()));
        EXPECT_TRUE(stored<bool>(t, level.paidKey()));
        EXPECT_FALSE(stored<bool>(t, level.doneKey()));
        EXPECT_TRUE(std::holds_alternative<bool>(t.persisted(level.doneKey())));
        ASSERT_TRUE(framesUntil(t, [&] { return t.shell().lastScreen == level.screen; }, 30));
    }
    // The next start reads it back and the tile opens at once.
    ScreensRun again(folder.path.string());
    EXPECT_TRUE(again.record().getFlag(level.paidField()));
    again.toTitle();
    again.tap("BtnPlay");
    again.frames(1);
    EXPECT_EQ(again.label(level.screen), "unlocked");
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
