// The items of level 7 that are sold for coins or freed by a rewarded video: the doll pieces of the
// dress-up screen and the shop's shoes. Prices and flags are read from this table only, never from
// what a screen shows.
#pragma once
#include "runtime/MovieClip.hpp"

#include <array>
#include <string>

class GameData_SWCClass;
class Step3_Spinnet2;

namespace level7 {

// A lockable item; a price of 0 means a video unlocks it.
struct Lockable {
    const char* item;
    const char* tab; // "dress", "shoes", "bag", or "shop"
    int price;
    bool inShop() const { return std::string(tab) == "shop"; }
};

// In the order the refresh visits them: the doll pieces, then the shoes.
inline constexpr std::array<Lockable, 17> unlockList{{
    {"DGdolldresspink", "dress", 0},   {"DGdolldressred", "dress", 0},   {"DGdolldresspurple", "dress", 20},
    {"DGdolldressgreen", "dress", 20}, {"DGdollshoered", "shoes", 0},    {"DGdollshoepink", "shoes", 0},
    {"DGdollshoepurple", "shoes", 20}, {"DGdollshoegreen", "shoes", 20}, {"DGdollbagyellow", "bag", 0},
    {"DGdollbagpink", "bag", 0},       {"DGdollbagpurple", "bag", 20},   {"DGdollbaggreen", "bag", 20},
    {"pemmyshoe2", "shop", 0},         {"pemmyshoe3", "shop", 0},        {"pemmyshoe4", "shop", 20},
    {"pemmyshoe5", "shop", 20},        {"pemmyshoe6", "shop", 20},
}};

// The entry of the item, or null for an item that is always free.
const Lockable* lockable(const std::string& item);
// The look an item shows when its tab or screen is shown afresh.
std::string initialLook(const std::string& item);
// A locked item shows its price on its tag.
void showPrice(rt::MovieClip& item, int price);
// A newly freed item gets its star (saved at once); the star bursts when the item is the one being
// unlocked and its screen is shown.
void starIfNew(Step3_Spinnet2& scene, GameData_SWCClass& record, const std::string& item, rt::MovieClip* shownScreen);

} // namespace level7
