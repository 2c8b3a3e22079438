#pragma once
#include "runtime/EventDispatcher.hpp"

#include <string>

namespace rt {

// The application's own events and services: activation, deactivation, keys (the back key is
// preventable), orientation, keep-awake, exit and version.
class Application : public EventDispatcher {
public:
    static constexpr const char* ORIENTATION_CHANGING = "orientationChanging";
    static constexpr const char* ORIENTATION_CHANGE = "orientationChange";

    bool keepAwake = false;
    bool active = true;
    std::string version() const;
    // Asks the run to end after the current tick.
    void exit(int code = 0) { exitRequested_ = true; exitCode_ = code; }
    bool exitRequested() const { return exitRequested_; }
    int exitCode() const { return exitCode_; }
    // "ARM", as the devices the game was made for report it; a desktop reports its own.
    std::string cpuArchitecture() const { return "x86"; }
    std::string deviceOrientation() const { return "default"; }
    bool supportsOrientationChange() const { return false; }

private:
    bool exitRequested_ = false;
    int exitCode_ = 0;
};

} // namespace rt
