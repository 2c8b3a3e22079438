#include "links/GameURL.hpp"

#include "runtime/Settings.hpp"

namespace {

std::string settingOr(const std::string& key) {
    const auto& s = rt::settings();
    return s.has(key) ? s.get(key) : std::string();
}

} // namespace

GameURL::GameURL() {
    // Only this product's row is ever read; the maker's other products are left out.
    gamesurls["PYSpinnet2"] = {{"ZGP", settingOr("links.product.ZGP")},
                               {"PYG", ""},
                               {"GP", settingOr("links.product.GP")},
                               {"APPS", ""},
                               {"AZS", ""}};
}

std::optional<std::string> GameURL::cell(const std::string& product, const std::string& portal) const {
    auto row = gamesurls.find(product);
    if (row == gamesurls.end()) return std::nullopt;
    auto c = row->second.find(portal);
    if (c == row->second.end()) return std::nullopt;
    return c->second;
}
