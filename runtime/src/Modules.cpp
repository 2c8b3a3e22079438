#include "runtime/Modules.hpp"

#include "runtime/ClassRegistry.hpp"
#include "runtime/FileRead.hpp"
#include "runtime/Runtime.hpp"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace rt {

namespace {
// The files a library was read from, each as it was before it was read.
using SeenFiles = std::vector<std::pair<std::string, std::optional<PathStamp>>>;

// A module's library: every *.lib file of its folder, in name order, and then the libraries it
// shares with other modules, as one library. Folders listed here are listed once for the files the
// library then names. With `seen`, each file (and the folder) is stamped before it is read.
std::shared_ptr<AssetLibrary> readModuleFiles(const std::string& folder, const std::string& module,
                                              const std::vector<ModuleCatalog::SharedLibrary>& shared,
                                              std::string& error, RegularFiles& listings, SeenFiles* seen = nullptr) {
    namespace fs = std::filesystem;
    if (seen) seen->emplace_back(folder, PathStamp::of(folder));
    std::vector<fs::path> files;
    const FolderListing* listing = listings.listing(folder);
    if (listing)
        for (std::size_t i = 0; i < listing->size(); ++i)
            // Its extension is ".lib" (a file named ".lib" alone has none).
            if (std::string_view name = listing->name(i); name.size() > 4 && name.ends_with(".lib"))
                files.push_back(fs::path(folder) / name);
    // A folder that is there but cannot be read says why (a game short of file handles, above all).
    if (const int unread = listing ? 0 : listings.unread(folder); unread && unread != ENOENT && unread != ENOTDIR) {
        error = folder + ": cannot be read: " + whyUnopened(unread);
        return nullptr;
    }
    if (!listing || files.empty()) {
        error = folder + ": no library file (*.lib) found";
        return nullptr;
    }
    std::sort(files.begin(), files.end());
    // The libraries it shares with other modules come after its own, each filled in with its values.
    const fs::path assets = fs::path(folder).parent_path();
    std::vector<const AssetLibrary::Values*> values(files.size(), nullptr);
    for (const auto& s : shared) {
        files.push_back(assets / s.file);
        values.push_back(&s.values);
    }
    auto merged = std::make_shared<AssetLibrary>();
    merged->name = module;
    merged->folder = folder;
    const auto checked = files.size() > 1 ? AssetLibrary::Checked::AsPart : AssetLibrary::Checked::Whole;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const fs::path& f = files[i];
        if (seen) seen->emplace_back(f.string(), PathStamp::of(f.string()));
        auto part = AssetLibrary::loadFile(f.string(), error, checked, values[i]);
        if (!part) return nullptr;
        // The part's entries move over whole; a name already there stays in the part, to be named
        // (the first of them as the part lists its entries).
        merged->symbols.merge(part->symbols);
        if (!part->symbols.empty()) {
            auto& [name, symbol] = *part->symbols.begin();
            error = f.string() + ":" + std::to_string(symbol->line) + ":1: symbol '" + name +
                    "' already defined in another file of " + module;
            return nullptr;
        }
        merged->sounds.merge(part->sounds);
        if (!part->sounds.empty()) {
            error = f.string() + ": sound '" + part->sounds.begin()->first + "' already defined in another file of " + module;
            return nullptr;
        }
    }
    // One file was checked whole as it was read; the parts of several are checked together.
    if (checked == AssetLibrary::Checked::AsPart) error = merged->checkStructure();
    if (!error.empty()) return nullptr;
    for (auto& [name, symbol] : merged->symbols) const_cast<Symbol&>(*symbol).library = module;
    return merged;
}

// Reports every picture or sound file the library names and that is not there.
void checkFilesIn(Runtime& run, const AssetLibrary& lib, RegularFiles& present) {
    // A file named but not there would only show (or sound) as its placeholder.
    auto check = [&](const std::vector<std::string>& files, const std::string& kind) {
        for (const auto& file : files)
            if (!present.contains(file)) run.reportMiss(kind, file);
    };
    check(lib.pictureFiles(), "picture");
    check(lib.soundFiles(), "sound file");
}
} // namespace

// One thread reads the libraries asked for ahead, one after another, each with folder listings of
// its own; a load takes its module's read out (waiting while it is under way).
struct Modules::Ahead {
    struct Read {
        std::string module, folder;
        std::vector<ModuleCatalog::SharedLibrary> shared; // asked on the game's thread, which sets them
        std::shared_ptr<AssetLibrary> library;            // null when the read failed
        SeenFiles seen;
        bool started = false, done = false;
    };
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::shared_ptr<Read>> waiting;
    std::map<std::string, std::shared_ptr<Read>> reads; // by module, until a load takes one
    bool stopping = false;
    std::thread worker{[this] { work(); }};

    ~Ahead() {
        {
            std::lock_guard held(lock);
            stopping = true;
        }
        changed.notify_all();
        worker.join();
    }

    void work() {
        std::unique_lock held(lock);
        for (;;) {
            changed.wait(held, [&] { return stopping || !waiting.empty(); });
            if (stopping) return;
            std::shared_ptr<Read> read = std::move(waiting.front());
            waiting.pop_front();
            read->started = true;
            held.unlock();
            std::string error;
            RegularFiles listings;
            auto library = readModuleFiles(read->folder, read->module, read->shared, error, listings, &read->seen);
            held.lock();
            read->library = std::move(library);
            read->done = true;
            changed.notify_all();
        }
    }

    void ask(std::string module, std::string folder, std::vector<ModuleCatalog::SharedLibrary> shared) {
        {
            std::lock_guard held(lock);
            auto read = std::make_shared<Read>(Read{module, std::move(folder), std::move(shared), {}, {}});
            reads.emplace(std::move(module), read);
            waiting.push_back(std::move(read));
        }
        changed.notify_all();
    }

    // The module's library read ahead, while its files and shared libraries are as they were read;
    // null otherwise, or when it was not asked for, not started (it is then not read) or failed.
    std::shared_ptr<AssetLibrary> take(const std::string& module, const std::vector<ModuleCatalog::SharedLibrary>& shared) {
        std::unique_lock held(lock);
        auto it = reads.find(module);
        if (it == reads.end()) return nullptr;
        std::shared_ptr<Read> read = std::move(it->second);
        reads.erase(it);
        if (!read->started) {
            waiting.erase(std::find(waiting.begin(), waiting.end(), read));
            return nullptr;
        }
        changed.wait(held, [&] { return read->done; });
        held.unlock();
        if (read->shared != shared) return nullptr;
        for (const auto& [path, stamp] : read->seen)
            if (PathStamp::of(path) != stamp) return nullptr;
        return read->library;
    }

    void awaitAll() {
        std::unique_lock held(lock);
        changed.wait(held, [&] {
            return waiting.empty() && std::all_of(reads.begin(), reads.end(), [](const auto& r) { return r.second->done; });
        });
    }
};

Modules::Modules(Runtime& run) : run_(run) {}

Modules::~Modules() = default;

void Modules::readAhead(const std::string& module) {
    if (module == KIT || kept_.count(module) || checked_.count(module) || !askedAhead_.insert(module).second) return;
    if (!ahead_) ahead_ = std::make_unique<Ahead>();
    ahead_->ask(module, run_.options().assetsDir + "/" + module, ModuleCatalog::sharedLibraries(module));
}

void Modules::awaitReadsAhead() {
    if (ahead_) ahead_->awaitAll();
}

void Modules::load(const std::string& module, const Lifetime& owner,
                   std::function<void(const std::string&)> done) {
    auto complete = [this, module, done = std::move(done)] {
        static const std::string failure = "Cannot load the specified file.";
        std::string error;
        RegularFiles& listings = listings_;
        listings.recheck();
        if (auto it = loadFailures_.find(module); it != loadFailures_.end()) {
            error = it->second;
            loadFailures_.erase(it);
            Runtime::log("module " + module + ": " + error);
            done(error);
            return;
        }
        if (!loadKit(error, listings)) {
            Runtime::log("module " + module + ": " + error);
            done(failure);
            return;
        }
        // A library is read-only once read: a later load of its module takes the one read before,
        // whose files were checked then.
        std::shared_ptr<AssetLibrary> lib;
        bool readBefore = false;
        if (auto kept = kept_.find(module); kept != kept_.end()) {
            lib = kept->second;
            readBefore = true;
        } else if (auto checked = checked_.find(module); checked != checked_.end()) {
            lib = std::move(checked->second);
            checked_.erase(checked);
        } else if (const auto shared = ModuleCatalog::sharedLibraries(module); ahead_ && (lib = ahead_->take(module, shared))) {
            ++loadsReadAhead_;
        } else {
            lib = readModuleFiles(run_.options().assetsDir + "/" + module, module, shared, error, listings);
        }
        if (!lib) {
            Runtime::log("module " + module + ": " + error);
            done(failure);
            return;
        }
        run_.libraries().add(lib);
        if (!readBefore) {
            checkFilesIn(run_, *lib, listings);
            kept_[module] = lib;
        }
        if (!registered_.count(module)) {
            registered_.insert(module);
            if (auto* registrar = ModuleCatalog::find(module)) (*registrar)(run_.classes());
        }
        loadedOnce_.insert(module);
        done("");
    };
    if (loadedOnce_.count(module)) {
        complete();
    } else {
        run_.post(owner, std::move(complete));
    }
}

std::shared_ptr<AssetLibrary> Modules::readLibrary(const std::string& assetsDir, const std::string& module,
                                                   std::string& error) {
    RegularFiles listings;
    return readModuleFiles(assetsDir + "/" + module, module, ModuleCatalog::sharedLibraries(module), error, listings);
}

std::string Modules::check(const std::string& module) const {
    std::string error;
    if (auto lib = readLibrary(run_.options().assetsDir, module, error)) checked_[module] = std::move(lib);
    else checked_.erase(module);
    return error;
}

void Modules::unload(const std::string& module) {
    if (module != KIT) run_.libraries().remove(module);
}

bool Modules::loadKit(std::string& error, RegularFiles& listings) {
    if (run_.libraries().find(KIT)) return true;
    std::string folder = run_.options().assetsDir + "/" + KIT;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return true; // a game without the kit
    auto lib = readModuleFiles(folder, KIT, ModuleCatalog::sharedLibraries(KIT), error, listings);
    if (!lib) return false;
    run_.libraries().add(lib);
    checkFilesIn(run_, *lib, listings);
    return true;
}

void Modules::checkFiles(const AssetLibrary& lib) {
    RegularFiles present;
    checkFilesIn(run_, lib, present);
}

} // namespace rt
