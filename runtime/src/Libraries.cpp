#include "runtime/Libraries.hpp"

#include <algorithm>

namespace rt {

// The library loaded first wins, as in one shared class namespace. Every clip made asks, so the
// symbols of all loaded libraries are kept in one index, keyed by the names the libraries hold; a
// library that comes or goes changes only the entries of its own names.

void Libraries::add(std::shared_ptr<AssetLibrary> library) {
    remove(library->name);
    for (auto& [name, symbol] : library->symbols) symbolIndex_.emplace(name, symbol);
    libraries_.push_back(std::move(library));
    changed();
}

void Libraries::remove(const std::string& name) {
    auto gone = std::find_if(libraries_.begin(), libraries_.end(), [&](const auto& l) { return l->name == name; });
    if (gone == libraries_.end()) return;
    std::shared_ptr<AssetLibrary> library = std::move(*gone);
    libraries_.erase(gone);
    for (auto& [symbolName, symbol] : library->symbols) {
        auto it = symbolIndex_.find(symbolName);
        if (it == symbolIndex_.end() || it->second != symbol) continue; // another library's name
        symbolIndex_.erase(it);
        // A later library's symbol of the name, hidden until now, takes its place.
        for (auto& l : libraries_)
            if (auto other = l->symbols.find(symbolName); other != l->symbols.end()) {
                symbolIndex_.emplace(other->first, other->second);
                break;
            }
    }
    changed();
}

void Libraries::clear() {
    libraries_.clear();
    symbolIndex_.clear();
    changed();
}

void Libraries::changed() { symbolsStamp_ = ClassRegistry::freshStamp(); }

std::shared_ptr<const AssetLibrary> Libraries::find(const std::string& name) const {
    for (auto& l : libraries_)
        if (l->name == name) return l;
    return nullptr;
}

std::shared_ptr<const Symbol> Libraries::findSymbol(const std::string& className) const {
    if (auto it = symbolIndex_.find(className); it != symbolIndex_.end()) return it->second;
    return nullptr;
}

const SoundAsset* Libraries::findSound(const std::string& className) const {
    for (auto& l : libraries_)
        if (auto it = l->sounds.find(className); it != l->sounds.end()) return &it->second;
    return nullptr;
}

} // namespace rt
