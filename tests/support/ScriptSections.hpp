#pragma once
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

// The lines of a replayable driver script from its section `from` up to its section `to` ("" for
// the start or the end); sections are marked by comment lines "# == NAME ==".
inline std::string scriptSection(const std::filesystem::path& script, const std::string& from, const std::string& to) {
    std::ifstream in(script);
    std::string line, text;
    bool on = from.empty();
    while (std::getline(in, line)) {
        if (line.rfind("# == ", 0) == 0) {
            std::string name = line.substr(5, line.find(" ==", 5) - 5);
            if (!to.empty() && name == to) break;
            if (name == from) on = true;
            continue;
        }
        if (on) text += line + "\n";
    }
    return text;
}

} // namespace testing_support
