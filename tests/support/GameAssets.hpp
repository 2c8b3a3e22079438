// The asset folder the tests' game runs read: the game's own, or a copy that also holds a level the
// tests added (the example level's).
#pragma once
#include <string>

namespace testing_support {

// The game's own asset folder, as it ships.
inline const std::string& shippedAssetsDir() {
    static const std::string dir = PEMMY_TEST_DIR "/../assets";
    return dir;
}

// The folder the game runs read now: the shipped one unless a test level's copy stands in for it.
inline std::string& gameAssetsDir() {
    static std::string dir = shippedAssetsDir();
    return dir;
}

} // namespace testing_support
