// Module loading: a module's code is linked into the program; its first load reads its asset
// library (with the drawing kit on the first load of any) and registers its classes.
#pragma once
#include "runtime/AssetLibrary.hpp"
#include "runtime/FileRead.hpp"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace rt {

class Lifetime;
class Runtime;

class Modules {
public:
    // The modules of the run (its options name the assets folder).
    explicit Modules(Runtime& run);
    ~Modules();
    Modules(const Modules&) = delete;
    Modules& operator=(const Modules&) = delete;

    // Loads a module: reads its library, registers its classes on the first load. The first load of
    // a module completes on a later tick, later ones at once. done("") on success, else the error.
    void load(const std::string& module, const Lifetime& owner, std::function<void(const std::string&)> done);
    // Reads a module's library without loading it: "" when it would load, else the error that
    // refuses it (file, line and why). A library that reads well is kept for the module's next load.
    std::string check(const std::string& module) const;
    // A module's library as a load reads it (its folder's files and the libraries it shares), or
    // null with the error.
    static std::shared_ptr<AssetLibrary> readLibrary(const std::string& assetsDir, const std::string& module,
                                                     std::string& error);
    // Starts reading a module's library on a thread of its own, for its first load to take instead of
    // reading it on that tick: a screen names the modules a player may open from it. A load takes
    // the library read ahead only while every file it was read from is as it was then; otherwise, and
    // when the read failed, the load reads it itself and reports what it finds.
    void readAhead(const std::string& module);
    // Waits until the libraries asked for have been read ahead (a player's pause on the screen).
    void awaitReadsAhead();
    // How many loads took a library read ahead.
    int loadsReadAhead() const { return loadsReadAhead_; }
    // Takes a module's library out of those loaded; it is kept for the module's next load.
    void unload(const std::string& module);
    // The drawing kit every module's library may use (the "kit" folder of the assets), loaded with
    // the first module and kept; false with the error when the folder has a library that fails.
    // The kit's folders, once listed, serve the module loaded with it (it names the kit's files).
    bool loadKit(std::string& error, RegularFiles& listings);
    static constexpr const char* KIT = "kit";
    // Makes the next load of the module fail with this error (tests).
    void injectLoadFailure(const std::string& module, const std::string& error) { loadFailures_[module] = error; }
    bool loadedBefore(const std::string& module) const { return loadedOnce_.count(module) > 0; }
    // Reports every picture or sound file the library names and that is not there.
    void checkFiles(const AssetLibrary& lib);

private:
    struct Ahead;

    Runtime& run_;
    std::set<std::string> loadedOnce_;
    std::set<std::string> registered_;
    std::map<std::string, std::string> loadFailures_;
    mutable std::map<std::string, std::shared_ptr<AssetLibrary>> checked_; // read by check, not loaded yet
    std::map<std::string, std::shared_ptr<AssetLibrary>> kept_;            // read by a load, for the run
    RegularFiles listings_; // the folders loads have listed, kept for the run (the kit's above all)
    std::set<std::string> askedAhead_; // each asked for once: a read taken, stale or failed is not asked again
    int loadsReadAhead_ = 0;
    std::unique_ptr<Ahead> ahead_; // the reading ahead, from the first module asked for
};

} // namespace rt
