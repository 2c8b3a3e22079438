// The progress record: every saved and run-only field of the player's progress, and its store.
#pragma once
#include "shell/LevelCatalogue.hpp"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace rt {
class LocalStore;
}

// One record for the whole run, owned by the shell (its `gameData`). Modules read and write the
// fields in place by their names; nothing saves by itself: whoever changes a saved field calls a save.
class GameData_SWCClass {
public:
    static constexpr const char* STORE_NAME = "Spinnet004";
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

    GameData_SWCClass();
    ~GameData_SWCClass();

    // --- coins, prices and rewards (only TotalCoins is saved) ------------------------------------
    // The balance never goes past this: far above what any player earns, far below an int's limit.
    static constexpr int MAX_COINS = 999'999'999;
    int TotalCoins = 1000;
    // Every payment into the balance goes through here; the balance stays in 0..MAX_COINS.
    void addCoins(int amount);
    int PrmGo1Price = 10;
    int ItemUnlockedReward = 10;
    int BonusPoints = 100;
    int SpinCoins = 20;
    std::vector<int> LevelPriceArray = catalogue::prices(); // by paid slot
    int LevelupRewardM = 10; // the classic module's levels

    // --- levels: one entry per level of the catalogue, printed and saved under its names --------
    struct LevelProgress {
        bool done = false;      // isLevel<N>Done
        bool paid = false;      // isStep<slot>Paid (free levels have none)
        int levelupReward = 0;  // LevelupReward<N>
        int taskupReward = 0;   // TaskupReward<N>
    };
    std::vector<LevelProgress> levels;
    // The entry of the level of that number, or null.
    LevelProgress* level(int number);
    const LevelProgress* level(int number) const;
    std::string recentlyPlayedLevel = "";
    int currentLevel = 0; // not saved: the classic level the classic module runs

    // --- level map and title screen ---------------------------------------------------------------
    bool isGotBonus = false;
    bool isBoxOpen = false;
    bool isBoxOpen1 = false;

    // --- spin wheel (times are wall-clock ms; NaN until set, 0 once a wait has ended) ------------
    // How long the wait for the next free spin lasts.
    static constexpr double FREE_SPIN_WAIT_MS = 86'400'000;
    // A free-spin wait with this long left cannot be one the game began: not a number, or more than
    // the wait's own length (begun on a clock that was wrong).
    static bool freeSpinWaitBroken(double leftMs);
    // Each spin count stays at most this, so that the two add up within an int.
    static constexpr int MAX_SPINS = MAX_COINS;
    int Free_Spin_Count = 1;
    bool Spin_Timer_Started1 = false;
    double Free_Spin_Start = NaN;
    double Free_Spin_End = NaN;
    int Video_Spin_Count = 0;
    bool Spin_Timer_Started2 = false;
    double Video_Spin_Start = NaN;
    double Video_Spin_End = NaN;

    // --- chosen shoe ------------------------------------------------------------------------------
    std::string Selected_Pemmy_Shoe = "default";

    // --- run-only -----------------------------------------------------------------------------------
    int requiredAmt = 0;
    std::string goingToUnlock; // "" while no object is offered
    bool isObjVideoAd = false;
    bool IsGameActive = true;
    bool isReturnL1 = false;

    // --- lockable objects: isFree_ (unlocked) and isStar_ (its unlock star was shown) -------------
    // Saved: the fifteen objects sold for coins.
    bool isFree_frenchtoast = false, isStar_frenchtoast = false;
    bool isFree_egg = false, isStar_egg = false;
    bool isFree_oat = false, isStar_oat = false;
    bool isFree_song4 = false, isStar_song4 = false;
    bool isFree_song5 = false, isStar_song5 = false;
    bool isFree_song6 = false, isStar_song6 = false;
    bool isFree_DGdolldresspurple = false, isStar_DGdolldresspurple = false;
    bool isFree_DGdolldressgreen = false, isStar_DGdolldressgreen = false;
    bool isFree_DGdollshoepurple = false, isStar_DGdollshoepurple = false;
    bool isFree_DGdollshoegreen = false, isStar_DGdollshoegreen = false;
    bool isFree_DGdollbagpurple = false, isStar_DGdollbagpurple = false;
    bool isFree_DGdollbaggreen = false, isStar_DGdollbaggreen = false;
    bool isFree_pemmyshoe4 = false, isStar_pemmyshoe4 = false;
    bool isFree_pemmyshoe5 = false, isStar_pemmyshoe5 = false;
    bool isFree_pemmyshoe6 = false, isStar_pemmyshoe6 = false;
    // For the run only: the objects unlocked by a video.
    bool isFree_biscuit = false, isStar_biscuit = false;
    bool isFree_chocosandwich = false, isStar_chocosandwich = false;
    bool isFree_blackforest = false, isStar_blackforest = false;
    bool isFree_rasberry = false, isStar_rasberry = false;
    bool isFree_chocolate = false, isStar_chocolate = false;
    bool isFree_song2 = false, isStar_song2 = false;
    bool isFree_song3 = false, isStar_song3 = false;
    bool isFree_propdrum = false, isStar_propdrum = false;
    bool isFree_propfan = false, isStar_propfan = false;
    bool isFree_propribbin = false, isStar_propribbin = false;
    bool isFree_grannyjuice = false; // Granny's juice has no star
    bool isFree_DGdolldressred = false, isStar_DGdolldressred = false;
    bool isFree_DGdolldresspink = false, isStar_DGdolldresspink = false;
    bool isFree_DGdollshoered = false, isStar_DGdollshoered = false;
    bool isFree_DGdollshoepink = false, isStar_DGdollshoepink = false;
    bool isFree_DGdollbagyellow = false, isStar_DGdollbagyellow = false;
    bool isFree_DGdollbagpink = false, isStar_DGdollbagpink = false;
    bool isFree_pemmyshoe2 = false, isStar_pemmyshoe2 = false;
    bool isFree_pemmyshoe3 = false, isStar_pemmyshoe3 = false;

    // --- access by built name ("isStep6Paid", "isFree_egg", "isStar_egg", any Boolean field) -----
    // The Boolean field of that name, or null when the record has none.
    bool* flag(const std::string& name);
    // The flag's value; false for a name the record does not have.
    bool getFlag(const std::string& name) const;
    // Sets the flag; false (and nothing changes) for a name the record does not have.
    bool setFlag(const std::string& name, bool value);

    // Every field by its name, for printing.
    using FieldValue = std::variant<bool, int, double, std::string, std::vector<int>>;
    std::vector<std::pair<std::string, FieldValue>> fields() const;

    // --- loading and saving -------------------------------------------------------------------
    // Opens the store in the run's data folder and loads the record, or writes the defaults into it.
    void initSharedObject();
    // Copies every saved field into the store's working copy; forces nothing.
    void updateSharedVariables();
    // Copies every saved field, then forces the write.
    void updateSharedObject();
    // Writes the shoe alone, then forces the write.
    void updatePemmyShoe();
    // Makes the working copy persistent (within a tick, at its end); false when the write failed, which
    // is logged and tried again at the next flush.
    bool flush();
    // The open store (null before initSharedObject).
    std::shared_ptr<rt::LocalStore> store() const { return store_; }
    // The saved keys whose value could not be used at the load and started again.
    const std::vector<std::string>& resetAtLoad() const { return resetAtLoad_; }

private:
    std::shared_ptr<rt::LocalStore> store_;
    std::vector<std::string> resetAtLoad_;
};
