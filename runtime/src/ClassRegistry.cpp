#include "runtime/ClassRegistry.hpp"

#include <utility>

#include "runtime/MovieClip.hpp"
#include "runtime/Runtime.hpp"

#include <algorithm>
#include <atomic>

namespace rt {

std::uint64_t ClassRegistry::freshStamp() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

bool ClassRegistry::define(const std::string& name, Factory factory) {
    if (!factories_.emplace(name, std::move(factory)).second) return false;
    stamp_ = freshStamp();
    return true;
}

bool ClassRegistry::isDefined(const std::string& name) const {
    return factories_.count(name) > 0 || runtime().libraries().findSymbol(name) != nullptr;
}

std::shared_ptr<DisplayObject> ClassRegistry::create(const std::string& name) const {
    ClassHandle once;
    return create(name, once);
}

std::shared_ptr<DisplayObject> ClassRegistry::create(const std::string& name, ClassHandle& handle) const {
    auto& run = runtime();
    if (handle.classesAt != stamp_ || handle.symbolsAt != run.libraries().symbolsStamp()) {
        handle = ClassHandle{};
        if (auto it = factories_.find(name); it != factories_.end()) {
            handle.factory = &it->second; // a map's entries stay where they are
        } else if (auto symbol = run.libraries().findSymbol(name)) {
            handle.symbol = symbol;
        } else {
            run.reportMiss("class", name); // told each time: a miss is not kept
            return nullptr;
        }
        handle.classesAt = stamp_;
        handle.symbolsAt = run.libraries().symbolsStamp();
    }
    if (handle.factory) return (*handle.factory)();
    if (auto symbol = handle.symbol.lock()) return make<MovieClip>(std::move(symbol));
    return make<MovieClip>(name);
}

std::vector<std::string> ClassRegistry::codeClasses() const {
    std::vector<std::string> out;
    for (auto& [n, f] : factories_) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

namespace {
std::map<std::string, ModuleCatalog::Registrar>& catalog() {
    static std::map<std::string, ModuleCatalog::Registrar> modules;
    return modules;
}
} // namespace

bool ModuleCatalog::declare(const std::string& module, Registrar registrar) {
    return catalog().emplace(module, std::move(registrar)).second;
}

const ModuleCatalog::Registrar* ModuleCatalog::find(const std::string& module) {
    auto it = catalog().find(module);
    return it == catalog().end() ? nullptr : &it->second;
}

namespace {
ModuleCatalog::SharedLibraries& sharing() {
    static ModuleCatalog::SharedLibraries which;
    return which;
}
} // namespace

ModuleCatalog::SharedLibraries ModuleCatalog::shareLibraries(SharedLibraries which) {
    return std::exchange(sharing(), std::move(which));
}

std::vector<ModuleCatalog::SharedLibrary> ModuleCatalog::sharedLibraries(const std::string& module) {
    return sharing() ? sharing()(module) : std::vector<SharedLibrary>{};
}

} // namespace rt
