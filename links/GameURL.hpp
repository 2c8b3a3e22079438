// The product links table: the page of each product on each portal.
#pragma once
#include <map>
#include <optional>
#include <string>

class GameURL {
public:
    using Row = std::map<std::string, std::string>; // portal key -> address ("" = no page there)

    // Builds the whole table.
    GameURL();

    std::map<std::string, Row> gamesurls; // product key -> row

    // The address of a product on a portal: null when the table has no row or no cell for it.
    std::optional<std::string> cell(const std::string& product, const std::string& portal) const;
};
