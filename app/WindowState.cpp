/*
 * Keeps the window's size and full-screen flag as a small JSON file between runs, and works out
 * where a window of that size opens. Loading doubts what it reads: whatever fails a check falls
 * back to the WindowState defaults. Saving replaces the file first and only then removes the copy
 * in the former folder, so a failed write leaves that copy in place.
 */
#include "app/WindowState.hpp"

#include "runtime/FileWrite.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Stage.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {

namespace fs = std::filesystem;

std::string windowStatePath(const std::string& dir) {
    return dir.empty() ? std::string() : (fs::path(dir) / "window.json").string();
}

WindowState loadWindowState(const std::string& stateDir, const std::string& formerDir) {
    WindowState state;
    std::string path = windowStatePath(stateDir);
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link in stateDir counts as present
    // and keeps formerDir from being used.
    if (!formerDir.empty() && !fs::exists(fs::symlink_status(path, ec))) path = windowStatePath(formerDir);
    // Only a small plain file: a device or a pipe put there is not read.
    constexpr std::uintmax_t maxBytes = 4096;
    if (path.empty() || !fs::is_regular_file(path, ec) || fs::file_size(path, ec) > maxBytes || ec) return state;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, damaged text gives a discarded value, which is no object and so ends in
    // the defaults.
    auto j = nlohmann::json::parse(text.str(), nullptr, false);
    if (!j.is_object()) return state;
    auto side = [&](const char* key, int min) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return 0;
        auto v = it->get<long long>();
        return v >= min && v <= MaxWindowSide ? static_cast<int>(v) : 0;
    };
    int w = side("width", rt::Stage::WIDTH / 4), h = side("height", rt::Stage::HEIGHT / 4);
    // A size counts only as a pair: one bad side drops both, while the full-screen flag is still
    // read.
    if (w && h) {
        state.width = w;
        state.height = h;
    }
    if (auto it = j.find("fullscreen"); it != j.end() && it->is_boolean()) state.fullscreen = it->get<bool>();
    return state;
}

bool saveWindowState(const std::string& stateDir, const WindowState& state, const std::string& formerDir) {
    std::string path = windowStatePath(stateDir);
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(stateDir, ec);
    nlohmann::json j = {{"width", state.width}, {"height", state.height}, {"fullscreen", state.fullscreen}};
    std::string error;
    if (!rt::replaceFile(path, j.dump() + '\n', error)) {
        rt::Runtime::log("window: " + error);
        return false;
    }
    // Kept in the state folder now, the earlier version's copy would only stand there unread.
    if (std::string former = windowStatePath(formerDir); !former.empty() && !fs::equivalent(stateDir, formerDir, ec) &&
                                                            fs::is_regular_file(fs::symlink_status(former, ec)))
        fs::remove(former, ec);
    return true;
}

WindowPlace placeWindow(int width, int height, const WindowPlace& area) {
    WindowPlace place{0, 0, std::max(1, width), std::max(1, height)};
    if (area.width > 0 && area.height > 0 && (place.width > area.width || place.height > area.height)) {
        // The side that limits takes the area's whole length, the other its share of it.
        long long w = place.width, h = place.height;
        // Cross-multiplying compares the proportions without rounding, in long long so that the
        // products fit. For 1600x600 in an area of 1000x700, 1120000 >= 600000, so the width
        // becomes 1000 and the height 600 * 1000 / 1600 = 375.
        if (w * area.height >= h * area.width) {
            place.width = area.width;
            place.height = static_cast<int>(std::max(1LL, h * area.width / w));
        } else {
            place.height = area.height;
            place.width = static_cast<int>(std::max(1LL, w * area.height / h));
        }
    }
    place.x = area.x + (area.width - place.width) / 2;
    place.y = area.y + (area.height - place.height) / 2;
    return place;
}

} // namespace app
