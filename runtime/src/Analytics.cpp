#include "runtime/Analytics.hpp"

#include "PerRun.hpp"
#include "runtime/FileWrite.hpp"
#include "runtime/Runtime.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace rt {

namespace {

struct AnalyticsState {
    bool supported = true;
    bool writeFailureLogged = false;
    std::vector<std::string> sent;
};

// Keeps the newest lines, about half the limit, in place of a log that reached the limit. The
// kept part is written beside it and renamed over it, so that a crash leaves one or the other.
void trim(const std::string& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size < Analytics::MaxLogBytes) return;
    std::ifstream in(path, std::ios::binary);
    const std::uintmax_t keep = Analytics::MaxLogBytes / 2;
    in.seekg(static_cast<std::streamoff>(size - keep));
    std::string tail(keep, '\0');
    in.read(tail.data(), static_cast<std::streamsize>(keep));
    tail.resize(static_cast<std::size_t>(in.gcount()));
    auto firstWhole = tail.find('\n');
    tail.erase(0, firstWhole == std::string::npos ? tail.size() : firstWhole + 1);
    std::string error;
    replaceFile(path, tail, error);
}

} // namespace

bool Analytics::isSupported() { return detail::perRun<AnalyticsState>().supported; }
void Analytics::setSupported(bool supported) { detail::perRun<AnalyticsState>().supported = supported; }

Analytics::Analytics(std::string account) : account_(std::move(account)) {}

std::string Analytics::logPath() {
    const std::string& dir = runtime().options().stateFolder();
    return dir.empty() ? std::string() : (std::filesystem::path(dir) / "analytics.log").string();
}

void Analytics::sendScreenView(const std::string& screenName) {
    auto& state = detail::perRun<AnalyticsState>();
    nlohmann::json view = {{"account", account_},
                           {"screenView", screenName},
                           {"wallClockMs", runtime().wallClockMs()},
                           {"runMs", runtime().nowMs()}};
    std::string line = view.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    state.sent.push_back(line);
    std::string path = logPath();
    if (path.empty()) return; // no data folder: kept for this run only
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    trim(path);
    std::string error;
    if (!appendToFile(path, line + '\n', error) && !state.writeFailureLogged) {
        state.writeFailureLogged = true;
        Runtime::log("analytics: " + error);
    }
}

const std::vector<std::string>& Analytics::sentThisRun() { return detail::perRun<AnalyticsState>().sent; }

} // namespace rt
