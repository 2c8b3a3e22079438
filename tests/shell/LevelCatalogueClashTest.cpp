// The level catalogue refuses a row on a place another row has: it would sell or open that level.
#include "shell/LevelCatalogue.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(LevelCatalogueClash, TheGamesOwnTableHasNoTwoRowsOnOnePlace) { EXPECT_EQ(catalogue::problem(), ""); }

TEST(LevelCatalogueClash, ARowOnAnotherRowsPlaceIsRefusedNamingBoth) {
    struct Case {
        LevelRow row;
        std::string message;
    };
    const Case cases[] = {
        // A sixth story module named as its screen: classic level 2's screen.
        {{.level = 10, .screen = "Step6", .module = "Step6", .paidSlot = 9, .price = 70},
         R"(level 10 (screen "Step6") takes the screen of level 2 (screen "Step6"))"},
        {{.level = 10, .screen = "Step9", .module = "Step5", .paidSlot = 9, .price = 70},
         R"(level 10 (screen "Step9") takes the module "Step5" of level 9 (screen "Step5"))"},
        {{.level = 10, .screen = "Step9", .module = "StudiolaN", .paidSlot = 9, .price = 70},
         R"(level 10 (screen "Step9") takes the module "StudiolaN" of level 1 (screen "Level1"))"},
        {{.level = 10, .screen = "Step9", .module = "StudiolaN", .classicLevel = 2, .paidSlot = 9, .price = 70},
         R"(level 10 (screen "Step9") takes the classic level 2 of level 2 (screen "Step6"))"},
        {{.level = 10, .screen = "Step9", .module = "Step9", .paidSlot = 6, .price = 70},
         R"(level 10 (screen "Step9") takes the paid slot 6 of level 2 (screen "Step6"))"},
        {{.level = 9, .screen = "Step9", .module = "Step9", .paidSlot = 9, .price = 70},
         R"(level 9 (screen "Step9") takes the level number of level 9 (screen "Step5"))"},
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
    for (const LevelRow& row : {LevelRow{.level = 10, .screen = "Step9", .module = "StudiolaN", .classicLevel = 5},
                                LevelRow{.level = 10, .screen = "Step9", .module = "Step9"}}) {
        SCOPED_TRACE(row.module);
        EXPECT_NO_THROW(catalogue::add(row));
        EXPECT_EQ(catalogue::problem(), "");
        catalogue::remove(10);
    }
}

} // namespace
