#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rt {

// Screen-view analytics. Views are appended as JSON lines to analytics.log in the run's state
// folder; nothing leaves the machine. A log that reaches MaxLogBytes keeps only its newest half.
class Analytics {
public:
    // Whether the device offers the service (true unless a test says otherwise).
    static bool isSupported();
    static void setSupported(bool supported);

    // The service for one account.
    explicit Analytics(std::string account);
    const std::string& account() const { return account_; }
    // Sends one screen view through the account's default tracker.
    void sendScreenView(const std::string& screenName);

    // The lines sent in this run, oldest first.
    static const std::vector<std::string>& sentThisRun();
    static std::string logPath();
    static constexpr std::uintmax_t MaxLogBytes = 256 * 1024;

private:
    std::string account_;
};

} // namespace rt
