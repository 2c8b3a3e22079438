#pragma once
#include <string>
#include <vector>

namespace rt {

// One address the game asked to open, and what became of it.
struct OpenedLink {
    std::string url;
    bool opened = false;   // false: refused (not a web address, or the browser would not take it), or held
    std::string reason;    // why it was refused or held
    bool held = false;     // kept back until released
};

// Opening outside addresses in the system browser. Only http and https addresses are opened.
class Links {
public:
    // Opens the address (the browser in the window, a record when headless); false when refused.
    static bool openURL(const std::string& url);
    // Records an address asked for but held back, not opened, for the reason given; its place in
    // the history, for release.
    static std::size_t hold(const std::string& url, const std::string& reason);
    // Opens a held address now; its line of the history then says what became of it. False when
    // refused, or when that line is not a held address.
    static bool release(std::size_t index);
    // True for an http or https address with a host and no spaces or control characters.
    static bool isWebAddress(const std::string& url);
    // Set by the window front end: addresses go to the system browser.
    static void setUseBrowser(bool on);
    static bool useBrowser();
    // How an address reaches the browser (the window's platform layer); false with the reason when
    // it refuses. Without one, a link is only recorded, as headless.
    using Browser = bool (*)(const std::string& url, std::string& error);
    static void setBrowser(Browser open);
    // The desktop's launcher of web addresses (xdg-open) in the first folder of `path` (a PATH value)
    // that holds it as a program; "" when none does.
    static std::string browserLauncher(const std::string& path);
    // Every address asked for in this run, in order.
    static const std::vector<OpenedLink>& history();
};

} // namespace rt
