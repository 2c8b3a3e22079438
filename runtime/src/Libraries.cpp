#include "runtime/Libraries.hpp"

#include <algorithm>

namespace rt {

void Libraries::add(std::shared_ptr<AssetLibrary> library) {
    remove(library->name);
    libraries_.push_back(std::move(library));
    changed();
}

void Libraries::remove(const std::string& name) {
    std::erase_if(libraries_, [&](const auto& l) { return l->name == name; });
    changed();
}

void Libraries::clear() {
    libraries_.clear();
    changed();
}

void Libraries::changed() {
    // What was found in the old set may be gone or hidden by a new library.
    symbolIndex_.clear();
    symbolsStamp_ = ClassRegistry::freshStamp();
}

std::shared_ptr<const AssetLibrary> Libraries::find(const std::string& name) const {
    for (auto& l : libraries_)
        if (l->name == name) return l;
    return nullptr;
}

std::shared_ptr<const Symbol> Libraries::findSymbol(const std::string& className) const {
    // The library loaded first wins, as in one shared class namespace. Every clip made asks, so
    // the names of all loaded libraries are kept in one index, keyed by the names the libraries
    // hold, until a library comes or goes.
    if (symbolIndex_.empty()) {
        std::size_t all = 0;
        for (auto& l : libraries_) all += l->symbols.size();
        symbolIndex_.reserve(all);
        for (auto& l : libraries_)
            for (auto& [name, symbol] : l->symbols) symbolIndex_.emplace(name, symbol);
    }
    if (auto it = symbolIndex_.find(className); it != symbolIndex_.end()) return it->second;
    return nullptr;
}

const SoundAsset* Libraries::findSound(const std::string& className) const {
    for (auto& l : libraries_)
        if (auto it = l->sounds.find(className); it != l->sounds.end()) return &it->second;
    return nullptr;
}

} // namespace rt
