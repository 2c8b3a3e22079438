/*
 * Checks web addresses, passes them to a browser callback and records what became of each. openURL
 * tries an address at once, while hold records it untried and returns an index that release later
 * takes to try it. Both ways meet in tryOpen, which refuses anything isWebAddress rejects. The
 * switch and the callback are shared globals; the history is fetched through detail::perRun.
 */
#include "runtime/Links.hpp"

#include "PerRun.hpp"
#include "runtime/Runtime.hpp"

#include <cctype>
#include <filesystem>
#include <sstream>

#include <unistd.h>

namespace rt {

namespace {

bool browser = false;
Links::Browser opener = nullptr;

struct LinkState {
    std::vector<OpenedLink> history;
};

// The prefix must be in lower case, as only the text is lowered.
bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

} // namespace

bool Links::isWebAddress(const std::string& url) {
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/') return false; // no host
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

namespace {
// Opens the address, filling in what became of it.
void tryOpen(OpenedLink& link) {
    const std::string& url = link.url;
    if (!Links::isWebAddress(url)) {
        link.reason = "not a web address";
    } else if (std::string why; browser && opener && !opener(url, why)) {
        link.reason = "browser refused: " + why;
    } else {
        link.opened = true;
    }
    if (!link.opened) Runtime::log("links: refused to open '" + url + "': " + link.reason);
}
} // namespace

bool Links::openURL(const std::string& url) {
    OpenedLink link{url, false, ""};
    tryOpen(link);
    detail::perRun<LinkState>().history.push_back(link);
    return link.opened;
}

std::size_t Links::hold(const std::string& url, const std::string& reason) {
    auto& history = detail::perRun<LinkState>().history;
    history.push_back(OpenedLink{url, false, reason, true});
    // An index stays right as the history grows, where a pointer to the entry might not.
    return history.size() - 1;
}

bool Links::release(std::size_t index) {
    auto& history = detail::perRun<LinkState>().history;
    if (index >= history.size() || !history[index].held) return false;
    OpenedLink& link = history[index];
    // Cleared before the attempt, so a second release of the same index returns false and opens
    // nothing.
    link.held = false;
    link.reason.clear();
    tryOpen(link);
    return link.opened;
}

std::string Links::browserLauncher(const std::string& path) {
    std::istringstream folders(path);
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (folder.empty()) continue; // the current folder, which a desktop's launch does not mean
        const std::string program = folder + "/xdg-open";
        std::error_code ec;
        // The first folder in the list wins. The file check is needed because access also grants
        // X_OK for a folder that may be entered.
        if (std::filesystem::is_regular_file(program, ec) && ::access(program.c_str(), X_OK) == 0) return program;
    }
    return "";
}

void Links::setUseBrowser(bool on) { browser = on; }
void Links::setBrowser(Browser open) { opener = open; }
bool Links::useBrowser() { return browser; }

const std::vector<OpenedLink>& Links::history() { return detail::perRun<LinkState>().history; }

} // namespace rt
