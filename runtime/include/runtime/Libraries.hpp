// The asset libraries of the run, and the symbols and sounds they hold, found by class name.
#pragma once
#include "runtime/AssetLibrary.hpp"
#include "runtime/ClassRegistry.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

class Libraries {
public:
    // Adds the library, in place of one of the same name.
    void add(std::shared_ptr<AssetLibrary> library);
    void remove(const std::string& name);
    // Every library gone.
    void clear();
    // The library of the name, or null.
    std::shared_ptr<const AssetLibrary> find(const std::string& name) const;
    // The symbol of the class (the library loaded first wins), or null.
    std::shared_ptr<const Symbol> findSymbol(const std::string& className) const;
    const SoundAsset* findSound(const std::string& className) const;
    // Changes whenever the loaded libraries do.
    std::uint64_t symbolsStamp() const { return symbolsStamp_; }
    // The libraries in the order they were loaded.
    const std::vector<std::shared_ptr<AssetLibrary>>& all() const { return libraries_; }

private:
    void changed();

    std::vector<std::shared_ptr<AssetLibrary>> libraries_;
    std::unordered_map<std::string_view, std::shared_ptr<const Symbol>> symbolIndex_; // the name's winner
    std::uint64_t symbolsStamp_ = ClassRegistry::freshStamp();
};

} // namespace rt
