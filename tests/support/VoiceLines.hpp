#pragma once
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace testing_support {

// The kit's voice lines: the `say` entries of its sound table, by name, in the table's order.
inline std::vector<std::string> voiceLines() {
    std::ifstream table(std::filesystem::path(PEMMY_TEST_DIR) / ".." / "assets" / "kit" / "sounds.table");
    const std::regex say(R"(^([a-z][a-z0-9-]*)\s+say\s)");
    std::smatch m;
    std::vector<std::string> out;
    for (std::string line; std::getline(table, line);)
        if (std::regex_search(line, m, say)) out.push_back(m[1]);
    return out;
}

} // namespace testing_support
