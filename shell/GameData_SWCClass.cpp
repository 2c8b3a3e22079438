/*
 * Keeps the progress record in step with a key-value store and finds its fields by name. Tables of
 * member pointers, joined with the level catalogue, say which fields exist; savedKeys turns them
 * into one list of store keys, and both loading and saving walk that list through place, so a key
 * is read into the field it was written from. initSharedObject has to run first, since saving does
 * nothing while store_ is null. After that, changed fields reach the store's working copy through
 * updateSharedVariables and become persistent through flush.
 */
#include "shell/GameData_SWCClass.hpp"

#include "runtime/LocalStore.hpp"
#include "runtime/Runtime.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <variant>

namespace {

using G = GameData_SWCClass;

// A lockable object's two flags; only the objects sold for coins are saved.
struct ObjectFlags {
    // The bare object name, from which both the field name (isFree_egg) and the store key
    // (isFreeEgg) are built; changing it for a saved object loses the player's stored value.
    const char* name;
    bool G::*free;
    bool G::*star; // null: the object has no star
    bool saved;
};

// A row marked saved needs a star field, because savedKeys adds its star key without a null check
// and place would then follow a null member pointer. The one row without a star, grannyjuice, is
// not saved.
const ObjectFlags objectFlags[] = {
    {"frenchtoast", &G::isFree_frenchtoast, &G::isStar_frenchtoast, true},
    {"egg", &G::isFree_egg, &G::isStar_egg, true},
    {"oat", &G::isFree_oat, &G::isStar_oat, true},
    {"song4", &G::isFree_song4, &G::isStar_song4, true},
    {"song5", &G::isFree_song5, &G::isStar_song5, true},
    {"song6", &G::isFree_song6, &G::isStar_song6, true},
    {"DGdolldresspurple", &G::isFree_DGdolldresspurple, &G::isStar_DGdolldresspurple, true},
    {"DGdolldressgreen", &G::isFree_DGdolldressgreen, &G::isStar_DGdolldressgreen, true},
    {"DGdollshoepurple", &G::isFree_DGdollshoepurple, &G::isStar_DGdollshoepurple, true},
    {"DGdollshoegreen", &G::isFree_DGdollshoegreen, &G::isStar_DGdollshoegreen, true},
    {"DGdollbagpurple", &G::isFree_DGdollbagpurple, &G::isStar_DGdollbagpurple, true},
    {"DGdollbaggreen", &G::isFree_DGdollbaggreen, &G::isStar_DGdollbaggreen, true},
    {"pemmyshoe4", &G::isFree_pemmyshoe4, &G::isStar_pemmyshoe4, true},
    {"pemmyshoe5", &G::isFree_pemmyshoe5, &G::isStar_pemmyshoe5, true},
    {"pemmyshoe6", &G::isFree_pemmyshoe6, &G::isStar_pemmyshoe6, true},
    {"biscuit", &G::isFree_biscuit, &G::isStar_biscuit, false},
    {"chocosandwich", &G::isFree_chocosandwich, &G::isStar_chocosandwich, false},
    {"blackforest", &G::isFree_blackforest, &G::isStar_blackforest, false},
    {"rasberry", &G::isFree_rasberry, &G::isStar_rasberry, false},
    {"chocolate", &G::isFree_chocolate, &G::isStar_chocolate, false},
    {"song2", &G::isFree_song2, &G::isStar_song2, false},
    {"song3", &G::isFree_song3, &G::isStar_song3, false},
    {"propdrum", &G::isFree_propdrum, &G::isStar_propdrum, false},
    {"propfan", &G::isFree_propfan, &G::isStar_propfan, false},
    {"propribbin", &G::isFree_propribbin, &G::isStar_propribbin, false},
    {"grannyjuice", &G::isFree_grannyjuice, nullptr, false},
    {"DGdolldressred", &G::isFree_DGdolldressred, &G::isStar_DGdolldressred, false},
    {"DGdolldresspink", &G::isFree_DGdolldresspink, &G::isStar_DGdolldresspink, false},
    {"DGdollshoered", &G::isFree_DGdollshoered, &G::isStar_DGdollshoered, false},
    {"DGdollshoepink", &G::isFree_DGdollshoepink, &G::isStar_DGdollshoepink, false},
    {"DGdollbagyellow", &G::isFree_DGdollbagyellow, &G::isStar_DGdollbagyellow, false},
    {"DGdollbagpink", &G::isFree_DGdollbagpink, &G::isStar_DGdollbagpink, false},
    {"pemmyshoe2", &G::isFree_pemmyshoe2, &G::isStar_pemmyshoe2, false},
    {"pemmyshoe3", &G::isFree_pemmyshoe3, &G::isStar_pemmyshoe3, false},
};

// A row here gives access by name and says nothing about saving: isGotBonus is saved by its own
// row in savedKeys, under the key isBonus, while isObjVideoAd is not saved.
struct NamedFlag {
    const char* name;
    bool G::*field;
};

// The Boolean fields that are neither object flags nor levels' flags.
const NamedFlag otherFlags[] = {
    {"isGotBonus", &G::isGotBonus},     {"isBoxOpen", &G::isBoxOpen},
    {"isBoxOpen1", &G::isBoxOpen1},     {"Spin_Timer_Started1", &G::Spin_Timer_Started1},
    {"Spin_Timer_Started2", &G::Spin_Timer_Started2}, {"isObjVideoAd", &G::isObjVideoAd},
    {"IsGameActive", &G::IsGameActive}, {"isReturnL1", &G::isReturnL1},
};

// A saved value's place in the record.
using FieldRef = std::variant<int*, bool*, double*, std::string*>;
using Field = std::variant<int G::*, bool G::*, double G::*, std::string G::*>;

// For a level's key the field member stays a null member pointer, so level has to be tested before
// field is used. Level 0 means "not a level", so a catalogue row numbered 0 could not be saved
// this way.
struct SavedKey {
    std::string key;
    Field field;
    int level = 0;     // a level's key: the field is of that level's entry
    bool paid = false; // its paid flag rather than its done flag
    int top = G::MAX_COINS; // an int's highest value: every saved int is a count from 0
};

// The pointer for a level's key leads into the levels vector and is good until that vector grows,
// so use it at once. The level is found without a null check because such keys are made from
// catalogue rows.
FieldRef place(G& g, const SavedKey& k) {
    if (k.level) {
        auto* l = g.level(k.level);
        return k.paid ? &l->paid : &l->done;
    }
    return std::visit([&](auto member) -> FieldRef { return &(g.*member); }, k.field);
}

// Makes the object part of a store key: "egg" becomes "Egg", and "DGdollbaggreen" stays as it is.
// The cast to unsigned char is needed because toupper is undefined for negative char values.
std::string upperFirst(std::string s) {
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

// The keys of the store and the field each one holds (made at each use: the catalogue may have grown).
std::vector<SavedKey> savedKeys() {
    std::vector<SavedKey> k = {
        {"totalCoins", &G::TotalCoins},
        {"isBonus", &G::isGotBonus},
        {"recentlyPlayedLevel", &G::recentlyPlayedLevel},
        {"isGiftBoxOpen", &G::isBoxOpen},
        {"isGiftBoxOpen1", &G::isBoxOpen1},
    };
    for (const auto& l : catalogue::levels()) k.push_back({l.doneKey(), {}, l.level});
    std::vector<const LevelRow*> paid;
    for (const auto& l : catalogue::levels())
        if (!l.free()) paid.push_back(&l);
    // Paid keys go in by paid slot, not by catalogue position. Sorting pointers leaves the
    // catalogue's own order alone, which level() relies on to match row i with entry i.
    std::sort(paid.begin(), paid.end(), [](auto* a, auto* b) { return a->paidSlot < b->paidSlot; });
    for (const auto* l : paid) k.push_back({l->paidKey(), {}, l->level, true});
    // The spin counts name their own limit, the others take MAX_COINS by default. Two full counts
    // add up to 1,999,999,998, which still fits in a 32-bit int.
    std::vector<SavedKey> rest = {
        {"FreeSpinCount", &G::Free_Spin_Count, 0, false, G::MAX_SPINS},
        {"SpinTimerStarted1", &G::Spin_Timer_Started1},
        {"FreeSpinStart", &G::Free_Spin_Start},
        {"FreeSpinEnd", &G::Free_Spin_End},
        {"VideoSpinCount", &G::Video_Spin_Count, 0, false, G::MAX_SPINS},
        {"SpinTimerStarted2", &G::Spin_Timer_Started2},
        {"VideoSpinStart", &G::Video_Spin_Start},
        {"VideoSpinEnd", &G::Video_Spin_End},
        {"SELECTED_PEMMY_SHOE", &G::Selected_Pemmy_Shoe},
    };
    k.insert(k.end(), rest.begin(), rest.end());
    for (const auto& o : objectFlags)
        if (o.saved) k.push_back({"isFree" + upperFirst(o.name), o.free});
    for (const auto& o : objectFlags)
        if (o.saved) k.push_back({"isStar" + upperFirst(o.name), o.star});
    return k;
}

// The match is exact and case-sensitive. A new shoe has to be listed here too, or a player who
// chose it gets the default pair back at the next load.
bool validShoe(const std::string& shoe) {
    static const std::array<const char*, 7> shoes{"default",    "pemmyshoe1", "pemmyshoe2", "pemmyshoe3",
                                                  "pemmyshoe4", "pemmyshoe5", "pemmyshoe6"};
    for (const char* s : shoes)
        if (shoe == s) return true;
    return false;
}

// A wait that can never be reached, or that was begun on a wrong clock, counts as over.
void endBrokenWaits(G& g) {
    // A free-spin wait that is dropped leaves at least one spin to use: a count of 0 becomes 1, a
    // count of 3 stays 3. A wait already past its end has a negative time left, which is not
    // broken, so it is kept.
    if (g.Spin_Timer_Started1 && G::freeSpinWaitBroken(g.Free_Spin_End - rt::runtime().wallClockMs())) {
        g.Spin_Timer_Started1 = false;
        g.Free_Spin_Start = 0;
        g.Free_Spin_End = 0;
        g.Free_Spin_Count = std::max(g.Free_Spin_Count, 1);
    }
    // The video wait is tested for a finite end alone, with no limit on its length, and dropping
    // it gives no spin.
    if (g.Spin_Timer_Started2 && !std::isfinite(g.Video_Spin_End)) {
        g.Spin_Timer_Started2 = false;
        g.Video_Spin_Start = 0;
        g.Video_Spin_End = 0;
    }
}

} // namespace

// Called for its side effect: it makes the entries of all catalogue rows, with their rewards,
// before anyone reads levels directly.
GameData_SWCClass::GameData_SWCClass() { level(0); }

bool GameData_SWCClass::freeSpinWaitBroken(double leftMs) {
    // Exactly 86,400,000 ms left is still a good wait and one more is broken. The finite test
    // comes first so that NaN and both infinities count as broken.
    return !(std::isfinite(leftMs) && leftMs <= FREE_SPIN_WAIT_MS);
}

GameData_SWCClass::~GameData_SWCClass() = default;

GameData_SWCClass::LevelProgress* GameData_SWCClass::level(int number) {
    // One entry per row, in the catalogue's order; a row added since gets its entry now.
    const auto& rows = catalogue::levels();
    // Entries are only appended, so progress already made is kept, but new catalogue rows have to
    // come at the end: a row put in between would shift every later level onto another's entry.
    // Appending can move the vector, so don't hold a returned pointer across a growth of the
    // catalogue.
    for (std::size_t i = levels.size(); i < rows.size(); ++i)
        levels.push_back({.levelupReward = rows[i].levelupReward, .taskupReward = rows[i].taskupReward});
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].level == number) return &levels[i];
    return nullptr;
}

const GameData_SWCClass::LevelProgress* GameData_SWCClass::level(int number) const {
    // Even this const call can append missing entries, so the record itself must not be an object
    // defined as const.
    return const_cast<GameData_SWCClass*>(this)->level(number);
}

namespace {
bool namesObject(std::string_view name, std::string_view head, const char* object) {
    // The head is tested first because substr throws when its start lies past the end of the name.
    // "isFree_egg" with the head "isFree_" leaves "egg" to compare.
    return name.starts_with(head) && name.substr(head.size()) == object;
}
} // namespace

// Takes the field name, not the store key: "isFree_egg" is found, "isFreeEgg" is not. Levels are
// searched first, and a free level's paid name or isStar_grannyjuice gives null. A level's flag
// lies in the levels vector, so the pointer is for immediate use.
bool* GameData_SWCClass::flag(const std::string& name) {
    for (const auto& l : catalogue::levels()) {
        if (l.isDoneField(name)) return &level(l.level)->done;
        if (!l.free() && l.isPaidField(name)) return &level(l.level)->paid;
    }
    for (const auto& f : otherFlags)
        if (name == f.name) return &(this->*f.field);
    for (const auto& o : objectFlags) {
        if (namesObject(name, "isFree_", o.name)) return &(this->*o.free);
        if (o.star && namesObject(name, "isStar_", o.name)) return &(this->*o.star);
    }
    return nullptr;
}

std::vector<std::pair<std::string, GameData_SWCClass::FieldValue>> GameData_SWCClass::fields() const {
    std::vector<std::pair<std::string, FieldValue>> out;
    const std::pair<const char*, int G::*> ints[] = {
        {"TotalCoins", &G::TotalCoins},         {"PrmGo1Price", &G::PrmGo1Price},
        {"ItemUnlockedReward", &G::ItemUnlockedReward}, {"BonusPoints", &G::BonusPoints},
        {"SpinCoins", &G::SpinCoins},           {"LevelupRewardM", &G::LevelupRewardM},
        {"currentLevel", &G::currentLevel},
        {"Free_Spin_Count", &G::Free_Spin_Count}, {"Video_Spin_Count", &G::Video_Spin_Count},
        {"requiredAmt", &G::requiredAmt},
    };
    for (const auto& [name, field] : ints) out.emplace_back(name, this->*field);
    for (const auto& l : catalogue::levels()) {
        const auto* p = level(l.level);
        std::string n = std::to_string(l.level);
        // A negative reward in the catalogue means the level has no such field, so it is left out;
        // a reward of 0 is still listed.
        if (l.levelupReward >= 0) out.emplace_back("LevelupReward" + n, p->levelupReward);
        if (l.taskupReward >= 0) out.emplace_back("TaskupReward" + n, p->taskupReward);
        out.emplace_back(l.doneField(), p->done);
        if (!l.free()) out.emplace_back(l.paidField(), p->paid);
    }
    out.emplace_back("LevelPriceArray", LevelPriceArray);
    const std::pair<const char*, double G::*> numbers[] = {
        {"Free_Spin_Start", &G::Free_Spin_Start}, {"Free_Spin_End", &G::Free_Spin_End},
        {"Video_Spin_Start", &G::Video_Spin_Start}, {"Video_Spin_End", &G::Video_Spin_End}};
    for (const auto& [name, field] : numbers) out.emplace_back(name, this->*field);
    const std::pair<const char*, std::string G::*> texts[] = {{"recentlyPlayedLevel", &G::recentlyPlayedLevel},
                                                              {"Selected_Pemmy_Shoe", &G::Selected_Pemmy_Shoe},
                                                              {"goingToUnlock", &G::goingToUnlock}};
    for (const auto& [name, field] : texts) out.emplace_back(name, this->*field);
    for (const auto& f : otherFlags) out.emplace_back(f.name, this->*f.field);
    for (const auto& o : objectFlags) {
        out.emplace_back(std::string("isFree_") + o.name, this->*o.free);
        if (o.star) out.emplace_back(std::string("isStar_") + o.name, this->*o.star);
    }
    return out;
}

bool GameData_SWCClass::getFlag(const std::string& name) const {
    bool* f = const_cast<GameData_SWCClass*>(this)->flag(name);
    return f && *f;
}

bool GameData_SWCClass::setFlag(const std::string& name, bool value) {
    bool* f = flag(name);
    if (!f) {
        rt::Runtime::log("progress record: no flag named '" + name + "'");
        return false;
    }
    *f = value;
    return true;
}

void GameData_SWCClass::initSharedObject() {
    store_ = rt::LocalStore::open(rt::runtime().options().dataDir, STORE_NAME);
    resetAtLoad_.clear();
    // A store without a coin balance holds no saved record: this is a first start.
    if (!store_->has("totalCoins") && !store_->unreadable("totalCoins")) {
        // A balance that is there but unreadable does not lead here, because writing the defaults
        // would overwrite the other saved keys, which may still be good. The defaults go into the
        // working copy without a flush.
        updateSharedVariables();
        return;
    }
    // The store is outside input, read key by key: an absent key loads the empty value of its type;
    // a value of another type, or one out of its range, is reset alone and the grown-up is told.
    G defaults;
    // Only logs and records the key; the caller puts the usable value into the field.
    auto reset = [&](const std::string& key, const std::string& why) {
        rt::Runtime::log("progress record: the saved " + key + " " + why);
        resetAtLoad_.push_back(key);
    };
    for (const auto& saved : savedKeys()) {
        const rt::StoreValue value = store_->get(saved.key);
        // An unreadable key does not count as absent: it gets the field's default and is reported,
        // whereas an absent one gets the empty value silently.
        const bool absent = std::holds_alternative<rt::Absent>(value) && !store_->unreadable(saved.key);
        const FieldRef fallback = place(defaults, saved);
        std::visit(
            [&](auto* field) {
                using T = std::remove_pointer_t<decltype(field)>;
                using Stored = std::conditional_t<std::is_same_v<T, int>, std::int32_t, T>;
                // The stored type must match exactly, with no conversion: a coin balance held as a
                // double is treated as unusable, even when it is a whole number.
                const auto* v = std::get_if<Stored>(&value);
                if (!v) {
                    *field = absent ? T{} : *std::get<T*>(fallback);
                    // Absent times become NaN, the record's mark for "not set", instead of 0,
                    // which stands for an ended wait. Absent counts do become 0, so a missing
                    // FreeSpinCount loads as 0 although a new record starts with 1.
                    if constexpr (std::is_same_v<T, double>)
                        if (absent) *field = NaN;
                    if (!absent) reset(saved.key, "is of another type; it starts again from its default");
                } else if constexpr (std::is_same_v<T, int>) {
                    *field = std::clamp<int>(*v, 0, saved.top);
                    // A stored -5 becomes 0 and 1,500,000,000 becomes 999,999,999. The repair is
                    // made in the field; the store keeps the old value until the next save.
                    if (*field != *v) reset(saved.key, "is out of range; it is now " + std::to_string(*field));
                } else {
                    *field = *v;
                }
            },
            place(*this, saved));
    }
    // The loop accepts any text, so the name is checked here. An absent key has loaded as empty
    // text, fails the check too, and is listed among the resets.
    if (!validShoe(Selected_Pemmy_Shoe)) {
        reset("SELECTED_PEMMY_SHOE", "names no shoe; it is the default pair again");
        Selected_Pemmy_Shoe = defaults.Selected_Pemmy_Shoe;
    }
    // Comes last because it needs the timer flags, end times and spin count already loaded.
    endBrokenWaits(*this);
}

void GameData_SWCClass::addCoins(int amount) {
    // The sum is made in long long so that it cannot overflow before the clamp: 999,999,990 plus
    // 50 gives 999,999,999. A negative amount stops at 0, so 30 minus 50 gives 0 and the shortfall
    // is lost; check the balance before charging a price.
    TotalCoins = static_cast<int>(std::clamp<long long>(static_cast<long long>(TotalCoins) + amount, 0, MAX_COINS));
}

void GameData_SWCClass::updateSharedVariables() {
    if (!store_) return;
    for (const auto& saved : savedKeys()) {
        std::visit(
            [&](auto* field) {
                using T = std::remove_pointer_t<decltype(field)>;
                // Ints are stored as int32_t, the type the load asks for; under another type they
                // would be reset at the next start.
                if constexpr (std::is_same_v<T, int>)
                    store_->set(saved.key, static_cast<std::int32_t>(*field));
                else
                    store_->set(saved.key, *field);
            },
            place(*this, saved));
    }
}

void GameData_SWCClass::updateSharedObject() {
    updateSharedVariables();
    flush();
}

void GameData_SWCClass::updatePemmyShoe() {
    if (!store_) return;
    // Other changed fields are not copied here, but the flush also writes whatever an earlier
    // updateSharedVariables left waiting in the working copy.
    store_->set("SELECTED_PEMMY_SHOE", Selected_Pemmy_Shoe);
    flush();
}

bool GameData_SWCClass::flush() {
    if (!store_) return false;
    // Any status but Failed counts as success, so true means the request was accepted, not that
    // the data is already written.
    if (store_->requestFlush() != rt::FlushStatus::Failed) return true;
    // The store keeps the unwritten changes; the next flush tries them again.
    rt::Runtime::log("progress record: the write to the store failed; it is tried again at the next save");
    return false;
}
