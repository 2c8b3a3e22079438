// Driver commands of the shell: what it shows, the progress record and the store "Spinnet004".
#include "app/ShellCommands.hpp"

#include "app/Driver.hpp"
#include "runtime/Adverts.hpp"
#include "runtime/LocalStore.hpp"
#include "runtime/NativeServices.hpp"
#include "shell/SWCClass.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <ostream>

namespace app {

namespace {

using Args = Driver::Args;
using nlohmann::json;

// Writes compact JSON with non-ASCII letters left readable; invalid UTF-8 in a stored text is
// replaced, where a strict dump would throw.
void printLine(Driver& driver, const json& line) {
    driver.out() << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
}

// NaN has no JSON form: it prints as null.
json number(double v) { return std::isfinite(v) ? json(v) : json(nullptr); }

// Looks the shell up anew at each call instead of keeping a pointer between commands. Callers get
// a reference and need no null check, as a missing shell leaves through DriverError.
SWCClass& shellOf(Driver& d) {
    auto* shell = findShell(d.run());
    if (!shell) throw DriverError("the shell has not started");
    return *shell;
}

// Turns whichever type the value holds into its JSON form. The lambda names json as its return
// type because std::visit needs the same type from every branch. An absent value, a NaN and an
// infinity all print as null.
json storeValue(const rt::StoreValue& value) {
    return std::visit(
        [](const auto& v) -> json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, rt::Absent>) return nullptr;
            else if constexpr (std::is_same_v<T, double>) return number(v);
            else return v;
        },
        value);
}

// Same conversion for the fields of the progress record; doubles again go through number(), so one
// that is not finite prints as null.
json fieldValue(const GameData_SWCClass::FieldValue& value) {
    return std::visit(
        [](const auto& v) -> json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, double>) return number(v);
            else return v;
        },
        value);
}

// The topmost of the shell's pop-ups, by its class.
json shownPopup(SWCClass& shell) {
    // Goes from the last child down, since later children are drawn over earlier ones; the first
    // match is the one on top. A pop-up that exists but is not a child of the shell is not
    // reported.
    for (int i = shell.numChildren() - 1; i >= 0; --i) {
        auto c = shell.getChildAt(i);
        // The addresses of the shell's own members are listed, so no pointer is copied; the null
        // test skips pop-ups that have not been made.
        for (const auto* popup : {&shell.exitScreen, &shell.videoNotAvailable, &shell.buyPopup, &shell.watchVideo})
            if (*popup && c == *popup) return c->className();
    }
    return nullptr;
}

// Every key is present in each print, with null for what is not there (no module, pop-up, screen,
// advert or dialog), so a script can test a key without first asking whether it exists.
json state(Driver& d) {
    SWCClass& shell = shellOf(d);
    json j;
    j["tick"] = d.run().tickCount();
    j["gameState"] = shell.GameState;
    j["prevGameState"] = shell.prevGameState;
    j["module"] = shell.loadedObject ? json(shell.loadedObject->className()) : json(nullptr);
    j["moduleState"] = shell.loadedObject ? json(shell.loadedObject->GameStateG) : json(nullptr);
    j["coins"] = shell.gameData->TotalCoins;
    j["popup"] = shownPopup(shell);
    j["loading"] = shell.loading != nullptr;
    j["screen"] = shell.lastScreen.empty() ? json(nullptr) : json(shell.lastScreen);
    if (auto advert = rt::showingAdvert())
        j["advert"] = {{"network", advert->network}, {"kind", advert->kind}};
    else
        j["advert"] = nullptr;
    auto native = rt::NativeServices::current();
    if (native && native->dialog())
        j["dialog"] = {{"title", native->dialog()->title},
                       {"message", native->dialog()->message},
                       {"yes", native->dialog()->yesLabel},
                       {"no", native->dialog()->noLabel}};
    else
        j["dialog"] = nullptr;
    return j;
}

// Equal values; a NaN equals a NaN, as it round-trips through the store.
bool sameValue(const rt::StoreValue& a, const rt::StoreValue& b) {
    // A plain comparison says NaN differs from itself, which would show a saved NaN as unsaved for
    // ever. Two doubles are settled here; other pairs go to the variant's own ==, which is false
    // when the held types differ.
    if (auto* x = std::get_if<double>(&a))
        if (auto* y = std::get_if<double>(&b)) return *x == *y || (std::isnan(*x) && std::isnan(*y));
    return a == b;
}

// Each key of the working copy, and each key on disk that the working copy dropped.
json storeState(const rt::LocalStore* store) {
    // A null store gives an empty object, not an error.
    json j = json::object();
    if (!store) return j;
    auto disk = store->persisted();
    for (const auto& key : store->keys()) {
        auto value = store->get(key);
        auto saved = disk.find(key);
        // `saved` needs the key on disk with an equal value: with 80.0 in the working copy and
        // 50.0 on disk, the entry shows 80.0 and saved false until the store is written.
        j[key] = {{"value", storeValue(value)}, {"saved", saved != disk.end() && sameValue(saved->second, value)}};
    }
    // A key removed from the working copy but still on disk is a change not yet written, so it is
    // listed with a null value and saved false.
    for (const auto& [key, value] : disk)
        if (!store->has(key)) j[key] = {{"value", nullptr}, {"saved", false}};
    return j;
}

} // namespace

// Looks only at the stage's direct children and returns the first that is a shell. The pointer is
// borrowed: the stage's child list holds the object, so do not keep it across frames or delete it.
SWCClass* findShell(rt::Runtime& run) {
    for (const auto& c : run.stage().children())
        if (auto* shell = dynamic_cast<SWCClass*>(c.get())) return shell;
    return nullptr;
}

// Each handler checks its argument count before it touches the shell, so a usage mistake is
// reported as such even when no shell has started.
void addShellCommands(Driver& driver) {
    driver.addPrint("state", "state: the shell: tick, gameState, prevGameState, module, moduleState, coins, popup, "
                             "loading, screen, advert, dialog",
                    [](Driver& d, const Args& a) {
        if (!a.empty()) throw DriverError("usage: print state");
        printLine(d, state(d));
    });
    driver.addPrint("record", "record: the progress record, every field by name",
                    [](Driver& d, const Args& a) {
        if (!a.empty()) throw DriverError("usage: print record");
        json j = json::object();
        for (const auto& [name, value] : shellOf(d).gameData->fields()) j[name] = fieldValue(value);
        printLine(d, j);
    });
    driver.addPrint("store", "store: the store \"Spinnet004\", each key with its value in the working copy and "
                             "whether that value is on disk (saved) or only in the working copy",
                    [](Driver& d, const Args& a) {
                        if (!a.empty()) throw DriverError("usage: print store");
                        // The raw pointer is used only within this statement, so a smart pointer
                        // handed back as a temporary still holds the store until the line is
                        // printed.
                        printLine(d, storeState(shellOf(d).gameData->store().get()));
                    });
    driver.addCommand("save", "save forced|copy|shoe: the record's forced save, the shell's copy, the shoe",
                      [](Driver& d, const Args& a) {
                          if (a.size() != 1) throw DriverError("usage: save forced|copy|shoe");
                          SWCClass& shell = shellOf(d);
                          // Two methods of the same name are at work: `forced` calls the one on
                          // the record, `copy` the one on the shell. Swapping them would still
                          // compile. The shell is looked up before the word is checked, so without
                          // a shell an unknown word gets the shell's error.
                          if (a[0] == "forced") shell.gameData->updateSharedObject();
                          else if (a[0] == "copy") shell.updateSharedObject();
                          else if (a[0] == "shoe") shell.updatePemmyShoe();
                          else throw DriverError("save: expected forced|copy|shoe");
                      });
}

} // namespace app
