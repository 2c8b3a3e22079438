// Tests whose data differs by level take the levels from the catalogue and keep only what the
// catalogue does not hold, in a table of their own keyed by the level (or its module). A shipped
// level the table lacks fails by name, where a count would only be one short.
#pragma once
#include "examplelevel/ExampleLevel.hpp"
#include "shell/LevelCatalogue.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {

// A screen and module name no level can have: a level's screen names its tile on the map, and a
// library line's names hold no spaces. Tests that need a name of no level use it, so that a level
// added under the next free name ("Step9") never turns them red.
inline const std::string noLevelsName = "no level";

// "level 6 (module Step2)", as a failure names it.
inline std::string levelName(const LevelRow& row) {
    return "level " + std::to_string(row.level) + " (module " + row.module + ")";
}

// The table's entry for the level under key, or null. A shipped level without one fails, naming it
// and what the table holds; the test build's example level may have none.
template <class Table, class Key>
const typename Table::mapped_type* entryFor(const Table& table, const Key& key, const LevelRow& row,
                                            const std::string& what) {
    if (auto it = table.find(key); it != table.end()) return &it->second;
    if (!example_level::isExample(row)) ADD_FAILURE() << levelName(row) << " has no entry for " << what << " here";
    return nullptr;
}

// The first level of each module of the catalogue: the classic levels share one.
inline std::vector<const LevelRow*> catalogueModules() {
    std::vector<const LevelRow*> out;
    for (const auto& row : catalogue::levels())
        if (catalogue::byModule(row.module) == &row) out.push_back(&row);
    return out;
}

} // namespace testing_support
