// The example level: a small story level that exists only in the test build, wired the way a real
// level is, so that adding a level is shown (and kept working) by one that the tests play.
//
//   - ExampleLevel.cpp: its catalogue row (here made at run time: the number after the game's last
//     level, the next paid slot), its sound table, its main class (addStoryModule) and its one scene
//     (addStoryClasses). A real level writes the row into shell/LevelCatalogue.cpp instead, and its
//     code under levels/.
//   - assets/Example/: the module's library: its start card and sounds (frame.lib; the rest of the
//     frame is the one all story levels share, read with the row) and the scene's symbols
//     (level.lib). A real level's folder is assets/<module>/.
//   - assets/Selection/example-tile.lib: its tile on the level map. A real level writes the tile, its
//     placement in Step_Selection and the hand's frame for it into assets/Selection/Selection.lib;
//     here they are added to a copy of the game's assets (assetsDir()).
//   - example_level.script: the level played from the map through its level-up.
//
// The row is in the catalogue only while a test holds a Scope, or for the whole run when the
// environment has PEMMY_EXAMPLE_LEVEL=1 (the suite run again with a tenth level: no test may depend on
// there being nine).
#pragma once
#include "shell/LevelCatalogue.hpp"

#include <string>

namespace example_level {

// The example's row: the next level number and paid slot after the game's own.
LevelRow row();
// The example is in the catalogue.
bool added();
// The row is the example's: a test's table of the shipped levels may have no entry for it.
bool isExample(const LevelRow& row);
// Puts the row in the catalogue, declares its module and makes the asset folder with it and its map
// tile, which every game run of the tests then reads (support/GameAssets.hpp).
void add();
// Takes the row out and the asset folder away again.
void remove();
// The map's library with the row's tile in the first of the map's places after its grid that no
// tile has (under the gift box, else the bottom edge), and the hand's frame pointing at it.
std::string mapWithTile(const std::string& library, const LevelRow& row);

// The example in the catalogue for a scope; one already there (the whole run's) stays.
class Scope {
public:
    Scope() : mine_(!added()) {
        if (mine_) add();
    }
    ~Scope() {
        if (mine_) remove();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    bool mine_;
};

} // namespace example_level
