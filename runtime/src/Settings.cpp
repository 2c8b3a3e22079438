#include "runtime/Settings.hpp"

#include "runtime/FileRead.hpp"
#include "runtime/InstallPaths.hpp"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>

namespace rt {

namespace {

std::unique_ptr<Settings> installed;

void flatten(const nlohmann::json& node, const std::string& prefix, const std::string& path,
             std::map<std::string, std::string>& out) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
        const auto& value = *it;
        if (value.is_object())
            flatten(value, key, path, out);
        else if (value.is_string())
            out[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            out[key] = value.dump();
        else
            throw SettingsError("settings file " + path + ": key '" + key +
                                "' must hold text, a number, a Boolean or an object");
    }
}

} // namespace

Settings Settings::load(const std::string& path) {
    // A pipe would block the start for ever and a device would fill the memory.
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec))
        throw SettingsError("settings file " + path + ": not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const bool outOfHandles = errno == EMFILE || errno == ENFILE;
        throw SettingsError("settings file " + path + ": cannot be read (" + (outOfHandles ? whyUnopened(errno) : "missing?") + ")");
    }
    std::string text;
    if (!readUpTo(in, path, MaxFileBytes, text)) throw SettingsError("settings file " + path + ": read error");
    if (text.size() > MaxFileBytes)
        throw SettingsError("settings file " + path + ": larger than " + std::to_string(MaxFileBytes) + " bytes");
    nlohmann::json root;
    // Settings nest a few levels; a file nested thousands deep would overflow the stack when read.
    constexpr int maxDepth = 64;
    auto shallow = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > maxDepth)
            throw SettingsError("settings file " + path + ": nested deeper than " + std::to_string(maxDepth) + " levels");
        return true;
    };
    try {
        root = nlohmann::json::parse(text, shallow);
    } catch (const nlohmann::json::exception& e) { // a syntax error, or a number past any range
        throw SettingsError("settings file " + path + ": not valid JSON (" + e.what() + ")");
    }
    if (!root.is_object()) throw SettingsError("settings file " + path + ": must hold one JSON object");
    Settings settings;
    settings.path_ = path;
    flatten(root, "", path, settings.values_);
    return settings;
}

std::string Settings::defaultPath() {
    std::string share = installedShareDir();
    return share.empty() ? std::string(PEMMY_DEFAULT_SETTINGS) : share + "/settings.json";
}

std::string Settings::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) throw SettingsError("settings file " + path_ + ": no value for '" + key + "'");
    return it->second;
}

const Settings& settings() {
    if (!installed) loadSettings();
    return *installed;
}

const Settings& loadSettings(const std::string& path) {
    installed = std::make_unique<Settings>(Settings::load(path));
    return *installed;
}

} // namespace rt
