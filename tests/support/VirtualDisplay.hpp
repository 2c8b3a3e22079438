// Tests that open the window do it on a virtual display of their own (tests/support/virtual-display.sh).
#pragma once
#include <cstdlib>
#include <string>

namespace testing_support {

// Whether a virtual display can be had here.
inline bool virtualDisplayAvailable() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

// The words that start a shell command on a virtual display of its own, 1024x768, no window manager.
inline std::string onVirtualDisplay() { return "bash " PEMMY_TEST_DIR "/support/virtual-display.sh "; }

} // namespace testing_support
