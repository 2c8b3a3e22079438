#pragma once
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>

namespace rt {

// A settings file that is missing, malformed or lacks a key; the message names the file.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The build's settings: addresses, advert identifiers, analytics account, product title, platform.
// Values are read by dotted key ("links.home.PYG"); numbers and Booleans read as their JSON text.
class Settings {
public:
    // Reads the file; throws SettingsError when it is missing, not a regular file, larger than
    // MaxFileBytes, not JSON or not an object.
    static Settings load(const std::string& path);
    // Far above any real settings file.
    static constexpr std::size_t MaxFileBytes = 1024 * 1024;
    // The file the build reads when no other is given.
    static std::string defaultPath();

    // The value under the key; throws SettingsError when there is none.
    std::string get(const std::string& key) const;
    bool has(const std::string& key) const { return values_.count(key) > 0; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::map<std::string, std::string> values_;
};

// The settings of this build: those installed by loadSettings, else the default file on first use.
const Settings& settings();
// Reads the file and makes it the build's settings; throws SettingsError.
const Settings& loadSettings(const std::string& path = Settings::defaultPath());

} // namespace rt
