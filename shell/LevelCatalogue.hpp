// The levels of the game, one row each: where a level sits on the map and what it costs, what of the
// progress record it owns, and the module and classes that run it. The shell's screens, the record's
// level fields and store keys, the map's tiles and prices and the story modules' registration are all
// read from here; a new level is a row.
#pragma once
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

// name == head + number + tail, without writing the name out: scenes ask for flags every frame.
inline bool namesNumbered(std::string_view name, std::string_view head, int number, std::string_view tail) {
    if (name.size() < head.size() + tail.size() || !name.starts_with(head) || !name.ends_with(tail)) return false;
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    return name.substr(head.size(), name.size() - head.size() - tail.size()) ==
           std::string_view(digits, static_cast<std::size_t>(end - digits));
}

// What a story module's frame draws with, where its classes differ from the rule (empty: the rule,
// e.g. "SettingPanel_" + module).
struct FrameClassNames {
    std::string logo = {};             // the start card's logo
    std::string panel = {}, coinAdd = {}, coinAddLabel = {};
    std::string rewardBackdrop = {};   // behind the reward screen
    bool rewardPanelHides = false;     // the reward panel has a class of its own that hides
    bool rewardHasTaskUp = true;       // the reward screen has a task-up form
    bool rewardClearsTaskUp = true;    // its Home clears the task-up
    int coinRestAfterReward = 19;      // where the coin clip rests once the reward is paid
    // What the shared frame library draws for this level alone.
    std::string doneButton = {};       // a Done button under the settings panel's switches
    bool pauseDarkens = true;          // the pause screen darkens the snapshot it covers
    bool rewardButtonsWait = true;     // the reward buttons stay hidden until Pemmy has thrown her diamonds
    std::string rewardShoe = {};       // the shoe clip Pemmy wears on the reward screen
};

struct LevelRow {
    int level = 0;             // its number on the map, from 1; the record's isLevel<N>Done, LevelupReward<N>
    std::string screen = {};   // the screen the shell loads, and the map tile of the same name
    std::string module = {};   // the module that screen loads
    int classicLevel = 0;      // the classic module's level it runs (0: a story module of its own)
    int paidSlot = 0;          // N of isStep<N>Paid (store key isL<N>Paid) and of LevelPriceArray; 0: free
    int price = 0;             // coins the map asks for it
    int levelupReward = -1;    // coins of its level-up screen (-1: none of its own)
    int taskupReward = -1;     // coins of its task-up screen (-1: none)
    // A story module's own classes: start card, pause and reward screens and the scenes it walks.
    std::string startCard = {}, pauseScreen = {}, rewardScreen = {};
    std::vector<std::string> scenes = {};
    FrameClassNames frame = {};

    bool story() const { return classicLevel == 0; }
    bool free() const { return paidSlot == 0; }
    std::string doneField() const { return "isLevel" + std::to_string(level) + "Done"; }
    bool isDoneField(std::string_view name) const { return namesNumbered(name, "isLevel", level, "Done"); }
    std::string doneKey() const { return "isLevel" + std::to_string(level) + "Played"; }
    std::string paidField() const { return "isStep" + std::to_string(paidSlot) + "Paid"; }
    bool isPaidField(std::string_view name) const { return namesNumbered(name, "isStep", paidSlot, "Paid"); }
    std::string paidKey() const { return "isL" + std::to_string(paidSlot) + "Paid"; }
};

namespace catalogue {

// Every level, in the order of their numbers.
const std::vector<LevelRow>& levels();
// The level of that number, or null.
const LevelRow* level(int number);
// The level whose screen (map tile) has that name, or null.
const LevelRow* byScreen(const std::string& screen);
// The story module of that name (its first level), or null.
const LevelRow* byModule(const std::string& module);
// The classic module's levels, by their classic numbers.
std::vector<const LevelRow*> classicLevels();
// The map's prices by paid slot (a slot no level has costs 0).
std::vector<int> prices();
// Why the table cannot be played, naming both rows: two of them on one level number, screen, story
// module or paid slot, or on one classic level of the classic module; "" when it can.
std::string problem();
// Adds a level kept outside the table (a test's), in the order of its number; call it before the
// record is made, and remove it once no run uses it. A row that clashes with one there is refused
// (std::invalid_argument, naming both).
void add(LevelRow row);
void remove(int number);

} // namespace catalogue
