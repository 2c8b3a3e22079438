// The level catalogue refuses a row on a place another row has: it would sell or open that level.
#include "shell/LevelCatalogue.hpp"
#include "support/LevelTables.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// The number and the paid slot a row added after every level takes, whatever the catalogue holds.
int nextLevel() { return catalogue::levels().back().level + 1; }
int nextSlot() {
    int slot = 0;
    for (const auto& r : catalogue::levels()) slot = std::max(slot, r.paidSlot);
    return slot + 1;
}

TEST(LevelCatalogueClash, TheGamesOwnTableHasNoTwoRowsOnOnePlace) { EXPECT_EQ(catalogue::problem(), ""); }

TEST(LevelCatalogueClash, ARowOnAnotherRowsPlaceIsRefusedNamingBoth) {
    struct Case {
        LevelRow row;
        std::string message;
    };
    const int n = nextLevel(), slot = nextSlot();
    const std::string spare = testing_support::noLevelsName;
    const std::string added = "level " + std::to_string(n) + " (screen \"" + spare + "\")";
    const Case cases[] = {
        // A sixth story module named as its screen: classic level 2's screen.
        {{.level = n, .screen = "Step6", .module = "Step6", .paidSlot = slot, .price = 70},
         "level " + std::to_string(n) + R"( (screen "Step6") takes the screen of level 2 (screen "Step6"))"},
        {{.level = n, .screen = spare, .module = "Step5", .paidSlot = slot, .price = 70},
         added + R"( takes the module "Step5" of level 9 (screen "Step5"))"},
        {{.level = n, .screen = spare, .module = "StudiolaN", .paidSlot = slot, .price = 70},
         added + R"( takes the module "StudiolaN" of level 1 (screen "Level1"))"},
        {{.level = n, .screen = spare, .module = "StudiolaN", .classicLevel = 2, .paidSlot = slot, .price = 70},
         added + R"( takes the classic level 2 of level 2 (screen "Step6"))"},
        {{.level = n, .screen = spare, .module = spare, .paidSlot = 6, .price = 70},
         added + R"( takes the paid slot 6 of level 2 (screen "Step6"))"},
        {{.level = 9, .screen = spare, .module = spare, .paidSlot = slot, .price = 70},
         "level 9 (screen \"" + spare + R"(") takes the level number of level 9 (screen "Step5"))"},
    };
    const std::size_t rows = catalogue::levels().size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            catalogue::add(c.row);
            ADD_FAILURE() << "accepted";
            catalogue::remove(c.row.level);
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), "level catalogue: " + c.message);
        }
        EXPECT_EQ(catalogue::levels().size(), rows);
        EXPECT_EQ(catalogue::problem(), "");
    }
}

// Classic rows share the classic module, each on a level of its own; free rows share no slot.
TEST(LevelCatalogueClash, RowsThatOnlyLookAlikeAreTaken) {
    const int n = nextLevel();
    const std::string spare = testing_support::noLevelsName;
    for (const LevelRow& row : {LevelRow{.level = n, .screen = spare, .module = "StudiolaN", .classicLevel = 5},
                                LevelRow{.level = n, .screen = spare, .module = spare}}) {
        SCOPED_TRACE(row.module);
        EXPECT_NO_THROW(catalogue::add(row));
        EXPECT_EQ(catalogue::problem(), "");
        catalogue::remove(n);
    }
}

} // namespace
