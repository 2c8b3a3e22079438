#include "runtime/ClassRegistry.hpp"

#include "runtime/MovieClip.hpp"
#include "runtime/Runtime.hpp"

#include <algorithm>

namespace rt {

bool ClassRegistry::define(const std::string& name, Factory factory) {
    return factories_.emplace(name, std::move(factory)).second;
}

bool ClassRegistry::isDefined(const std::string& name) const {
    return factories_.count(name) > 0 || runtime().findSymbol(name) != nullptr;
}

std::shared_ptr<DisplayObject> ClassRegistry::create(const std::string& name) const {
    if (auto it = factories_.find(name); it != factories_.end()) return it->second();
    if (runtime().findSymbol(name)) return make<MovieClip>(name);
    runtime().reportMiss("class", name);
    return nullptr;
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

} // namespace rt
