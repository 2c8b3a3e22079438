// The asset folder the tests' game runs read: the game's own, or a copy that also holds a level the
// tests added (the example level's).
#pragma once
#include <string>

namespace testing_support {

inline std::string& gameAssetsDir() {
    static std::string dir = PEMMY_TEST_DIR "/../assets";
    return dir;
}

} // namespace testing_support
